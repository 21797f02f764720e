/*
 * Checks the thickness, the painted colours and the arrow pictures of a scroll bar and its style,
 * largely by reading single pixels. Tests on a live widget change a copy of its style attributes,
 * hand the copy back, grab the widget and sample points placed relative to the handle's rectangle,
 * which the same style computes. The hover and pressed states are painted straight into an image
 * through a hand-built style option, so they need no mouse events. Each test builds its own
 * objects, so no state passes from one to the next.
 */
#include <QApplication>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QtTest/QTest>

#include "QYWScrollBar.h"
#include "QYWScrollBarStyle.h"

namespace {

// The value stays at the minimum, so the handle sits at the upper end and the groove below it is
// free for sampling.
struct Bar
{
    Bar()
        : bar(Qt::Vertical)
    {
        bar.setRange(0, 100);
        bar.setPageStep(40);
        bar.setValue(0);
        bar.resize(10, 200);
    }

    // Centre of the handle, and a point of the groove well below it.
    QRect handle()
    {
        // QScrollBar::initStyleOption is protected, so the option is filled here from the public
        // getters.
        QStyleOptionSlider opt;
        opt.initFrom(&bar);
        opt.orientation = bar.orientation();
        opt.minimum = bar.minimum();
        opt.maximum = bar.maximum();
        opt.sliderPosition = bar.sliderPosition();
        opt.sliderValue = bar.value();
        opt.pageStep = bar.pageStep();
        opt.singleStep = bar.singleStep();
        opt.subControls = QStyle::SC_All;
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &bar);
    }

    QYWScrollBar bar;
};

} // namespace

class tst_QYWScrollBar : public QObject
{
    Q_OBJECT

private slots:
    void thicknessAndExtent()
    {
        QYWScrollBar vertical(Qt::Vertical);
        QCOMPARE(vertical.minimumWidth(), 10);
        QCOMPARE(vertical.maximumWidth(), 10);
        // The style's extent is separate from the widget's fixed thickness: 11 here against 10
        // above.
        QCOMPARE(vertical.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &vertical), 11);
        QYWScrollBar horizontal(Qt::Horizontal);
        QCOMPARE(horizontal.maximumHeight(), 10);
        // This is a copy; the bar sees the new extent only once it is handed back.
        QYWScrollBarStyleAttribute a = vertical.styleAttribute();
        a.extent = 14;
        vertical.setStyleAttribute(a);
        QCOMPARE(vertical.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &vertical), 14);
        // Without an orientation argument the bar gets no fixed thickness, but it still uses its
        // own style object.
        QYWScrollBar plain;
        QCOMPARE(plain.maximumWidth(), QWIDGETSIZE_MAX);
        QCOMPARE(plain.style(), static_cast<QStyle*>(plain.scrollBarStyle()));
    }

    void plainLook()
    {
        Bar b;
        const QRect h = b.handle();
        QVERIFY(h.height() > 20);
        // Widget coordinates serve as image coordinates below, which holds at a device pixel ratio
        // of 1.
        const QImage out = b.bar.grab().toImage();
        QCOMPARE(QColor(out.pixel(5, h.center().y())), QColor(96, 96, 96));
        QCOMPARE(QColor(out.pixel(0, h.center().y())), QColor(96, 96, 96));
        QCOMPARE(QColor(out.pixel(5, h.bottom() + 20)), QColor(240, 240, 240));
        // Rounded with radius 5: the handle's corner pixel is mostly groove.
        QVERIFY(QColor(out.pixel(0, h.top())).red() > 150);
    }

    void alwaysShowTrack()
    {
        Bar b;
        QYWScrollBarStyleAttribute a = b.bar.styleAttribute();
        a.alwaysShowTrack = true;
        a.handleInset = 1;
        b.bar.setStyleAttribute(a);
        const QRect h = b.handle();
        const QImage out = b.bar.grab().toImage();
        QCOMPARE(QColor(out.pixel(5, h.bottom() + 20)), QColor(149, 149, 153));
        // The inset handle is 8 pixels wide: the track shows at its sides.
        QCOMPARE(QColor(out.pixel(1, h.center().y())), QColor(96, 96, 96));
        // With an inset of 1 the handle covers columns 1 to 8 of 10, so columns 0 and 9 show the
        // track.
        QCOMPARE(QColor(out.pixel(8, h.center().y())), QColor(96, 96, 96));
        QCOMPARE(QColor(out.pixel(0, h.center().y())), QColor(149, 149, 153));
        QCOMPARE(QColor(out.pixel(9, h.center().y())), QColor(149, 149, 153));
    }

    void tooLargeInsetIsDroppedInThePlainLook()
    {
        Bar b;
        QYWScrollBarStyleAttribute a = b.bar.styleAttribute();
        // An inset of 6 on both sides would leave 10 - 12 = -2 pixels, so the handle is expected
        // at full width, from column 0 to 9.
        a.handleInset = 6;
        b.bar.setStyleAttribute(a);
        const QRect h = b.handle();
        const QImage out = b.bar.grab().toImage();
        QCOMPARE(QColor(out.pixel(0, h.center().y())), QColor(96, 96, 96));
        QCOMPARE(QColor(out.pixel(9, h.center().y())), QColor(96, 96, 96));
    }

    void emptyRangeShowsOnlyTheGroove()
    {
        Bar b;
        // With minimum equal to maximum there is nothing to scroll, and this wins over
        // alwaysShowTrack.
        b.bar.setRange(0, 0);
        QYWScrollBarStyleAttribute a = b.bar.styleAttribute();
        a.alwaysShowTrack = true;
        b.bar.setStyleAttribute(a);
        const QImage out = b.bar.grab().toImage();
        for (int y = 0; y < out.height(); y += 5) {
            QCOMPARE(QColor(out.pixel(5, y)), QColor(240, 240, 240));
        }
    }

    void hoverAndPressedHandle_data()
    {
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("onHandle");
        QTest::addColumn<bool>("sunken");
        QTest::addColumn<QColor>("handle");
        QTest::addColumn<QColor>("track");
        const QColor plain(96, 96, 96), hover(10, 200, 10), pressed(200, 10, 10);
        QTest::newRow("mouse away") << false << false << false << plain << QColor(240, 240, 240);
        QTest::newRow("over the bar") << true << false << false << plain << QColor(149, 149, 153);
        QTest::newRow("over the handle") << true << true << false << hover << QColor(149, 149, 153);
        QTest::newRow("handle pressed") << true << true << true << pressed << QColor(149, 149, 153);
    }

    void hoverAndPressedHandle()
    {
        QFETCH(bool, hovered);
        QFETCH(bool, onHandle);
        QFETCH(bool, sunken);
        QFETCH(QColor, handle);
        QFETCH(QColor, track);
        // Declared before the bar that uses it, so it is destroyed after it; setStyle does not
        // take ownership.
        QYWScrollBarStyle style;
        style.attribute()->handleHoverColor = QColor(10, 200, 10);
        style.attribute()->handlePressedColor = QColor(200, 10, 10);
        QScrollBar reference(Qt::Vertical);
        reference.setStyle(&style);
        QStyleOptionSlider opt;
        opt.initFrom(&reference);
        opt.rect = QRect(0, 0, 10, 200);
        opt.orientation = Qt::Vertical;
        opt.minimum = 0;
        opt.maximum = 100;
        opt.pageStep = 40;
        opt.sliderPosition = opt.sliderValue = 0;
        opt.subControls = QStyle::SC_All;
        // Replaces the state taken over by initFrom, so only the row's flags decide the look.
        opt.state = QStyle::State_Enabled;
        if (hovered)
            opt.state |= QStyle::State_MouseOver;
        if (sunken)
            opt.state |= QStyle::State_Sunken;
        // This alone separates the pointer being over the bar from it being over the handle.
        opt.activeSubControls = onHandle ? QStyle::SC_ScrollBarSlider : QStyle::SC_None;
        QImage image(10, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is read.
            QPainter p(&image);
            style.drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, nullptr);
        }
        const QRect h = style.subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, nullptr);
        QCOMPARE(QColor(image.pixel(5, h.center().y())), handle);
        QCOMPARE(QColor(image.pixel(5, h.bottom() + 20)), track);
    }

    void arrowImage()
    {
        QYWScrollBarStyle style;
        const QImage up = style.createImage(QSize(12, 12), QYWScrollBarStyle::ArrowUp, Qt::red, true);
        QCOMPARE(up.size(), QSize(12, 12));
        QCOMPARE(QColor(up.pixel(0, 0)), QColor(Qt::red));
        // QColor built from a pixel value ignores alpha, so transparency is checked on the raw
        // value.
        QCOMPARE(qAlpha(up.pixel(3, 2)), 0);
        QCOMPARE(QColor(up.pixel(6, 7)), QColor(Qt::red));
    }
};

QTEST_MAIN(tst_QYWScrollBar)
#include "tst_QYWScrollBar.moc"
