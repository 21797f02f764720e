// The keyboard focus of both kits' controls: Tab (or, for a slider, a press) gives a control the focus and
// it shows the mark in the skin's accent, which goes when the focus leaves; a click leaves no focus on a
// button; Space presses the focused check button.

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>

#include "FocusMark.h"
#include "KitATestSupport.h"
#include "QCheckButton.h"
#include "QCustomComboBox.h"
#include "QCustomTimeEdit.h"
#include "QDualSlider.h"
#include "QImageButton.h"
#include "QTextImageButton.h"
#include "QTimeEditEx.h"
#include "QYWBaseButton.h"
#include "QYWBaseSlider.h"
#include "QYWCheckBox.h"
#include "QYWComboBox.h"
#include "QYWDoubleSpinBox.h"
#include "QYWLineEdit.h"
#include "QYWRadioButton.h"
#include "QYWTextEdit.h"

using namespace KitATest;

namespace {

// Pixels of the mark's colour, allowing for its antialiased edges over the fixtures' colours (none of
// which is near the accent).
int markPixels(const QImage& image)
{
    const QColor accent = FocusMark::color();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() > 200 && near(c, accent, 30))
                ++count;
        }
    }
    return count;
}

} // namespace

class tst_FocusMark : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_strip;
    QString m_field;
    QString m_on;
    QString m_off;

    // One control of the kind, skinned from the fixtures, in host.
    QWidget* make(const QString& kind, QWidget* host)
    {
        if (kind == "kit B button") {
            auto* b = new QYWBaseButton(host);
            b->setButtonImage(m_strip, true);
            b->resize(80, 28);
            return b;
        }
        if (kind == "kit B check box" || kind == "kit B radio button") {
            QAbstractButton* b = nullptr;
            if (kind == "kit B check box") {
                auto* box = new QYWCheckBox(host);
                box->setCheckImage(m_on, m_off, QString(), false);
                b = box;
            } else {
                auto* radio = new QYWRadioButton(host);
                radio->setCheckImage(m_on, m_off, false, false);
                b = radio;
            }
            b->setText("Repeat");
            b->resize(120, 24);
            return b;
        }
        if (kind == "kit A text button") {
            auto* b = new QTextImageButton(host);
            b->setBtnImageAndText(m_strip, "OK", 12);
            b->setFixedSize(80, 28);
            b->setImgBtnRect(QRect(0, 0, 80, 28));
            return b;
        }
        if (kind == "kit A image button") {
            auto* b = new QImageButton(host);
            b->setBtnImage(m_strip);
            return b;
        }
        if (kind == "kit A check button") {
            auto* b = new QCheckButton(host);
            b->setCheckImage(m_on, m_off);
            b->setText("Minimize to Tray");
            b->resize(160, 24);
            return b;
        }
        if (kind == "kit B line edit") {
            auto* e = new QYWLineEdit(host);
            e->setBackgroundImage(m_field);
            e->resize(120, 24);
            return e;
        }
        if (kind == "kit B combo box") {
            auto* c = new QYWComboBox(host);
            c->setBackgroundImage(m_field);
            c->addItems({ "English", "Deutsch" });
            c->resize(140, 24);
            return c;
        }
        if (kind == "kit B spin box") {
            auto* s = new QYWDoubleSpinBox(host);
            s->setBackgroundImage(m_field);
            s->resize(80, 24);
            return s;
        }
        if (kind == "kit B text edit") {
            auto* t = new QYWTextEdit(host);
            t->setBackgroundImage(m_field);
            t->setEditMargins(4, 4, 4, 4);
            t->resize(140, 60);
            return t;
        }
        if (kind == "kit A combo box") {
            auto* c = new QCustomComboBox(host);
            c->setImageForRect(m_field, QRect(0, 0, 120, 24));
            c->addItems({ "High Quality", "Small Size" });
            return c;
        }
        if (kind == "kit A time edit") {
            auto* t = new QCustomTimeEdit(host);
            t->setImageForRect(m_field, QRect(0, 0, 120, 24));
            return t;
        }
        if (kind == "kit B slider") {
            auto* s = new QYWBaseSlider(host);
            s->setBottomImage(m_field);
            s->setTopImage(m_field);
            s->resize(160, 20);
            return s;
        }
        if (kind == "kit A range slider") {
            auto* s = new QDualSlider(host);
            s->setBottomImage(m_field);
            s->setTopImage(m_field);
            s->resize(200, 20);
            return s;
        }
        qFatal("unknown kind %s", qPrintable(kind));
        return nullptr;
    }

    // A shown, active window with a line edit before the control in the focus chain, which has the focus.
    QWidget* control(QWidget& host, QLineEdit*& before, const QString& kind)
    {
        host.resize(400, 120);
        before = new QLineEdit(&host);
        before->setGeometry(10, 10, 100, 24);
        QWidget* c = make(kind, &host);
        c->move(10, 44);
        host.show();
        host.activateWindow();
        if (!QTest::qWaitForWindowActive(&host))
            return nullptr;
        before->setFocus();
        return before->hasFocus() ? c : nullptr;
    }

private slots:
    void initTestCase()
    {
        // A selected text's highlight far from the accent, so that only the mark counts.
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Highlight, QColor(200, 200, 0));
        QApplication::setPalette(palette);
        m_strip = save(stripFixture(QSize(320, 56)), m_dir, "strip.png");
        m_field = save(flatFixture(QSize(60, 40), QColor(45, 45, 45)), m_dir, "field.png");
        m_on = save(flatFixture(QSize(28, 28), QColor(0, 200, 0)), m_dir, "on.png");
        m_off = save(flatFixture(QSize(28, 28), QColor(200, 0, 0)), m_dir, "off.png");
    }

    void focusedControlShowsTheMark_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byTab");
        for (const char* kind : { "kit B button", "kit B check box", "kit B radio button", "kit A text button",
                 "kit A image button", "kit A check button", "kit B line edit", "kit B combo box",
                 "kit B spin box", "kit B text edit", "kit A time edit", "kit B slider", "kit A combo box" })
            QTest::newRow(kind) << QString(kind) << true;
        // Taken by a press only; its arrow keys then step the handle.
        QTest::newRow("kit A range slider") << QString("kit A range slider") << false;
    }

    void focusedControlShowsTheMark()
    {
        QFETCH(QString, kind);
        QFETCH(bool, byTab);
        QWidget host;
        QLineEdit* before = nullptr;
        QWidget* c = control(host, before, kind);
        QVERIFY(c);
        QCOMPARE(markPixels(c->grab().toImage()), 0);

        if (byTab)
            QTest::keyClick(host.windowHandle(), Qt::Key_Tab);
        else
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
        QTRY_VERIFY(!before->hasFocus());
        QVERIFY(c->hasFocus() || c->isAncestorOf(QApplication::focusWidget()));
        // About one line along the control's or its box's edges.
        const int marked = markPixels(c->grab().toImage());
        QVERIFY2(marked > 40, qPrintable(QString::number(marked)));

        before->setFocus();
        QTRY_COMPARE(markPixels(c->grab().toImage()), 0);
    }

    // The ring takes the accent wherever it shows against what it surrounds, and on a face like the accent
    // (a checked button's) the light or the dark colour, whichever stands out on the ground around the
    // control (the light one where no ground is read); drawn at both pixel ratios, read on its straight
    // sides.
    void theRingStandsOutOnWhatItSurrounds_data()
    {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<bool>("accentEdge");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<QColor>("ring");
        const QColor accent = FocusMark::color();
        const QColor light = FocusMark::lightColor();
        const QColor dark = FocusMark::darkColor();
        const QColor none(Qt::transparent);
        // A chosen tab has the accent along one side only.
        const struct
        {
            const char* name;
            QColor face;
            bool accentEdge;
            QColor ground;
            QColor ring;
        } faces[] = { { "dark face", QColor(74, 74, 74), false, none, accent },
            { "light face", QColor(220, 220, 220), false, none, accent },
            { "nothing beneath", none, false, none, accent },
            { "accent edge", QColor(60, 60, 60), true, none, accent },
            { "accent face", accent, false, none, light },
            { "a lighter accent face", accent.lighter(115), false, none, light },
            { "accent face on a light ground", accent, false, QColor(214, 214, 214), dark },
            { "accent face on a dark ground", accent, false, QColor(48, 48, 48), light },
            { "light face on a light ground", QColor(220, 220, 220), false, QColor(214, 214, 214), accent } };
        for (int ratio : { 1, 2 }) {
            for (const auto& f : faces)
                QTest::addRow("%s, ratio %d", f.name, ratio)
                    << ratio << f.face << f.accentEdge << f.ground << f.ring;
        }
    }

    void theRingStandsOutOnWhatItSurrounds()
    {
        QFETCH(int, ratio);
        QFETCH(QColor, face);
        QFETCH(bool, accentEdge);
        QFETCH(QColor, ground);
        QFETCH(QColor, ring);
        // The control as a window's backing store holds it: its parent's ground drawn around it first.
        const int margin = ground.alpha() ? 4 : 0;
        const QRectF area(margin, margin, 80, 30);
        QImage image((80 + 2 * margin) * ratio, (30 + 2 * margin) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(ground.alpha() ? ground : QColor(Qt::transparent));
        QPainter painter(&image);
        painter.fillRect(area, face);
        if (accentEdge)
            painter.fillRect(QRectF(margin, margin, 3, 30), FocusMark::color());
        FocusMark::draw(painter, area);
        painter.end();
        // The middle of each side, on the ring's first device pixel.
        const int m = margin * ratio;
        const int w = image.width() - 2 * m;
        const int h = image.height() - 2 * m;
        for (const QPoint& side : { QPoint(m + w / 2, m), QPoint(m + w / 2, m + h - 1), QPoint(m, m + h / 2),
                 QPoint(m + w - 1, m + h / 2) })
            QCOMPARE(QColor::fromRgba(image.pixel(side)), ring);
    }

    void clickLeavesNoFocusOnAButton_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : { "kit B button", "kit B check box", "kit B radio button", "kit A text button",
                 "kit A image button", "kit A check button" })
            QTest::newRow(kind) << QString(kind);
    }

    void clickLeavesNoFocusOnAButton()
    {
        QFETCH(QString, kind);
        QWidget host;
        QLineEdit* before = nullptr;
        QWidget* c = control(host, before, kind);
        QVERIFY(c);
        const QMetaMethod clicked = c->metaObject()->method(c->metaObject()->indexOfSignal("clicked()") >= 0
                ? c->metaObject()->indexOfSignal("clicked()")
                : c->metaObject()->indexOfSignal("clicked(bool)"));
        QSignalSpy spy(c, clicked);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() / 2));
        QCOMPARE(spy.count(), 1);
        // Space and Enter still reach the field the user left, which shows it; the button shows nothing.
        QVERIFY(before->hasFocus());
        QCOMPARE(markPixels(c->grab().toImage()), 0);
    }

    void spacePressesTheFocusedCheckButton()
    {
        QWidget host;
        QLineEdit* before = nullptr;
        auto* c = qobject_cast<QCheckButton*>(control(host, before, "kit A check button"));
        QVERIFY(c);
        QSignalSpy clicked(c, &QCheckButton::clicked);
        QTest::keyClick(host.windowHandle(), Qt::Key_Tab);
        QTRY_VERIFY(c->hasFocus());
        QTest::keyClick(host.windowHandle(), Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(c->isChecked());
        QTest::keyClick(host.windowHandle(), Qt::Key_Space);
        QCOMPARE(clicked.count(), 2);
        QVERIFY(!c->isChecked());
    }
};

QTEST_MAIN(tst_FocusMark)
#include "tst_FocusMark.moc"
