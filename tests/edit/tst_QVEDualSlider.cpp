/*
 * Drives a real QVEDualSlider with mouse and key events and checks the handle positions, the
 * fractions it signals and the order of the signals. The expected numbers rest on a start handle S
 * pixels wide and a track of L = width - 2 * S pixels: the start handle counts from its left edge,
 * the end handle from its left edge minus S, the play handle from its centre minus S. init builds
 * a new slider for each test row and attaches a Recorder to it; drag then moves a handle, and the
 * test compares the recorded signals with pixels worked out by hand.
 */
#include "QVEDualSlider.h"
#include "QVEInitCtrlStyle.h"
#include "QVESliderCtrlBtn.h"

#include <QSkinImage.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <memory>

// The Trim tab's range slider under the mouse: real handles from the built images, pressed, dragged
// and released as a user does.
namespace {

// With handles 11 pixels wide the track is 401 - 22 = 379 pixels long, the divisor written out in
// trackPress_data.
const int kWidth = 401;

// What the slider signals, in order: "start", "end", "play", "press", "release".
struct Recorder
{
    // Parallel to values: entry i of one list belongs to entry i of the other, so press and
    // release store a 0 to keep the lengths equal.
    QStringList names;
    QList<double> values;

    // The lambdas hold this Recorder's address, so it must stay in place while the slider lives.
    // The connections end when the slider, their sender, is destroyed.
    void attach(QVEDualSlider* slider)
    {
        QObject::connect(slider, &QVEDualSlider::sendProgressValue, [this](double v) { add("start", v); });
        QObject::connect(slider, &QVEDualSlider::sendEndProgressValue, [this](double v) { add("end", v); });
        QObject::connect(slider, &QVEDualSlider::sendPlayProValue, [this](double v) { add("play", v); });
        QObject::connect(slider, &QVEDualSlider::emitMousePress, [this] { add("press", 0); });
        QObject::connect(slider, &QVEDualSlider::emitmouseRelease, [this] { add("release", 0); });
    }
    void add(const QString& name, double value)
    {
        names << name;
        values << value;
    }
    // Takes the newest entry of that name. The name must have been recorded: otherwise lastIndexOf
    // gives -1, which values.at does not accept.
    double last(const QString& name) const { return values.at(names.lastIndexOf(name)); }
    void clear()
    {
        names.clear();
        values.clear();
    }
};

// Set up as the Trim tab does, then widened and the end put back to 100 %, as after a resize.
void build(QVEDualSlider* slider, int width = kWidth)
{
    slider->setBottomImage(QSkinImage::resource("/VEditSource/slider_bottom.png"));
    slider->setTopImage(QSkinImage::resource("/VEditSource/slider_top.png"));
    slider->setStartBtnImage(QSkinImage::resource("/VEditSource/btn_silder_start.png"), 2);
    slider->setEndBtnImage(QSkinImage::resource("/VEditSource/btn_silder_end.png"));
    slider->setProgressBtnImage(QSkinImage::resource("/VEditSource/btn_silder_proess.png"), 7);
    slider->setCircle(true);
    slider->setCircleLenght(1);
    slider->setPlayValue(0, false);
    slider->setStartValue(0);
    slider->setEndValue(100);
    slider->resize(width, slider->height());
    // A percentage stands for a pixel position at the current width, so it is set again after the
    // resize: 100 % of 401 pixels puts the end handle's left edge at 401 - 11 = 390.
    slider->setEndValue(100);
}

// Presses a handle at its centre, drags it so that its left edge lands at x (slider coordinates) and
// releases it there.
void drag(QVEDualSlider* slider, QVESliderCtrlBtn* handle, int x)
{
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // Moving the cursor by x minus the handle's present position cancels the grip offset, so the
    // left edge and not the cursor lands on x. From 0 to 250 the cursor travels 250 pixels.
    const QPoint local = grip + QPoint(x - handle->x(), 0);
    // The global point is fixed before the move is sent, because the handle then shifts and the
    // same local point would mean another place. The release maps the global point back and so
    // adds no further movement.
    const QPoint global = handle->mapToGlobal(local);
    // Built by hand so that LeftButton is among the held buttons while the event's own button is
    // NoButton, as in a real drag.
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(global));
}

} // namespace

class tst_QVEDualSlider : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_host;
    // A child of m_host, deleted with it in cleanup. Data functions run before init, so they must
    // not use this pointer.
    QVEDualSlider* m_slider = nullptr;
    Recorder m_record;

    int S() const { return m_slider->startButton()->width(); }
    // The distance over which a fraction runs from 0 to 1. It turns negative when the slider is
    // narrower than two handles.
    int L() const { return m_slider->width() - 2 * S(); }

private slots:
    void init()
    {
        m_host.reset(new QWidget);
        m_host->resize(kWidth + 40, 80);
        m_slider = new QVEDualSlider(m_host.get());
        m_slider->move(20, 20);
        build(m_slider);
        // Assignment empties the lists in place. Attaching after build keeps whatever the set-up
        // signals out of the exact lists the tests compare.
        m_record = Recorder();
        m_record.attach(m_slider);
        m_host->show();
        QApplication::setActiveWindow(m_host.get());
        // Keyboard focus needs an active window, so the tests that check hasFocus or send keys
        // depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    }

    void cleanup() { m_host.reset(); }

    void handlesFromImages()
    {
        QVESliderCtrlBtn* start = m_slider->startButton();
        QVERIFY(start && m_slider->endButton() && m_slider->playButton());
        // The image is a strip of 8 columns by 2 rows, and the handle is as big as one cell.
        QCOMPARE(start->size(), QSize(start->image().width() / 8, start->image().height() / 2));
        QVERIFY(start->width() > 0);
        QCOMPARE(m_slider->height(), 40);
        QCOMPARE(start->pos(), QPoint(0, m_slider->handleRowY()));
        QCOMPARE(m_slider->handleRowY(), 2 + (40 - start->height()) / 2 + 5);
        QCOMPARE(m_slider->endButton()->x(), kWidth - m_slider->endButton()->width());
        // At fraction 0 the play handle is centred on x = S, the left end of the track: 11 - 5 =
        // 6.
        QCOMPARE(m_slider->playButton()->pos(), QPoint(S() - m_slider->playButton()->width() / 2, 7));
        QCOMPARE(m_slider->getStartValue(), 0.0f);
        QCOMPARE(m_slider->getEndValue(), 1.0f);
        QCOMPARE(m_slider->focusPolicy(), Qt::StrongFocus);
    }

    void percentSettersKeepTwoPixels()
    {
        m_slider->setStartValue(100);
        // The percent setters leave 2 free pixels between the handles, 11 + 2 = 13 from left edge
        // to left edge. Dragging allows the handles to touch, as handlesStopAtEachOther shows.
        QCOMPARE(m_slider->endButton()->x() - m_slider->startButton()->x(), S() + 2);
        m_slider->setStartValue(0);
        m_slider->setEndValue(0);
        QCOMPARE(m_slider->endButton()->x(), S() + 2);
    }

    // Dropped where it is, an end handle keeps the time setEndValue gives its position.
    void endDragFractionEqualsSetEndValue()
    {
        QVESliderCtrlBtn* end = m_slider->endButton();
        drag(m_slider, end, 250);
        QCOMPARE(end->x(), 250);
        const double dragged = m_record.last("end");
        QCOMPARE(dragged, double(250 - S()) / L());

        QWidget otherHost;
        auto* other = new QVEDualSlider(&otherHost);
        build(other);
        // A round trip: (250 - 11) / 379 = 0.6306 goes in as 63.06 percent and must come back to
        // pixel 250 exactly. The fraction gets a tolerance of 1e-5 because it passes through
        // float.
        other->setEndValue(float(dragged * 100));
        QCOMPARE(other->endButton()->x(), 250);
        QVERIFY(qAbs(other->getEndValue() - dragged) < 1e-5);
    }

    void endDragToRightIsWhole()
    {
        drag(m_slider, m_slider->endButton(), 200);
        // The target 431 lies past the slider, so the handle stops at 401 - 11 = 390, and (390 -
        // 11) / 379 = 1. The drag to 200 before it makes sure the handle has to move.
        drag(m_slider, m_slider->endButton(), kWidth + 30);
        QCOMPARE(m_record.last("end"), 1.0);
        QCOMPARE(m_slider->endButton()->x(), kWidth - S());
    }

    void startDragNearStartSnapsToZero()
    {
        QVESliderCtrlBtn* start = m_slider->startButton();
        drag(m_slider, start, 100);
        QCOMPARE(m_record.last("start"), 100.0 / L());
        // With S = 11 the target is 4, less than half a handle from the left end, so the result is
        // 0 and not 4 / 379.
        drag(m_slider, start, S() / 2 - 1);
        QCOMPARE(start->x(), 0);
        QCOMPARE(m_record.last("start"), 0.0);
    }

    // Each handle stops touching the other; the two fractions then agree to a pixel.
    void handlesStopAtEachOther()
    {
        QVESliderCtrlBtn* start = m_slider->startButton();
        QVESliderCtrlBtn* end = m_slider->endButton();
        drag(m_slider, end, 300);
        // The end handle at 300 stops the start handle at 300 - 11 = 289. Both fractions are then
        // 289 / 379, since the end handle's count leaves out S.
        drag(m_slider, start, 380);
        QCOMPARE(start->x() + start->width(), end->x());
        QVERIFY(qAbs(m_record.last("start") - m_record.last("end")) <= 1.0 / L() + 1e-9);

        drag(m_slider, start, 100);
        // The mirror case: the start handle at 100 stops the end handle at 111, and (111 - 11) /
        // 379 = 100 / 379.
        drag(m_slider, end, 20);
        QCOMPARE(end->x(), start->x() + start->width());
        QVERIFY(qAbs(m_record.last("start") - m_record.last("end")) <= 1.0 / L() + 1e-9);
    }

    // The play handle follows a dragged start or end handle, signalled right after it.
    void playFollowsDraggedHandle_data()
    {
        QTest::addColumn<bool>("startHandle");
        QTest::newRow("start") << true;
        QTest::newRow("end") << false;
    }

    void playFollowsDraggedHandle()
    {
        QFETCH(bool, startHandle);
        QVESliderCtrlBtn* handle = startHandle ? m_slider->startButton() : m_slider->endButton();
        drag(m_slider, handle, 150);
        const QString name = startHandle ? "start" : "end";
        // The whole list is compared, so a second signal for the one move, or play before the
        // handle, fails.
        QCOMPARE(m_record.names, QStringList({ "press", name, "play", "release" }));
        QVERIFY(qAbs(m_record.values.at(2) - m_record.values.at(1)) < 1e-6);
        // The play handle's centre stands on the handle's position along the track (to a pixel: float).
        QVESliderCtrlBtn* play = m_slider->playButton();
        const int centre = play->x() + play->width() / 2;
        // For the start handle 150 + 11 = 161, for the end handle 150 - 11 + 11 = 150.
        const int expected = (startHandle ? 150 : 150 - S()) + S();
        QVERIFY2(qAbs(centre - expected) <= 1, qPrintable(QString("%1 vs %2").arg(centre).arg(expected)));
        QCOMPARE(m_slider->GetFocusInStartBtn(), startHandle);
        QTRY_VERIFY(m_slider->hasFocus());
    }

    void playHandleDrag()
    {
        QVESliderCtrlBtn* play = m_slider->playButton();
        drag(m_slider, play, 200);
        QCOMPARE(play->x(), 200);
        // The fraction of the handle's centre along the track.
        QCOMPARE(m_record.last("play"), double(200 + play->width() / 2 - S()) / L());
        // A target left of the track is held at fraction 0 instead of going negative.
        drag(m_slider, play, -40);
        QCOMPARE(m_record.last("play"), 0.0);
        QVERIFY(!m_slider->GetFocusInStartBtn());
    }

    void trackPress_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("fraction");
        // Play handle starts at 0; S = 11, P / 2 = 5.
        QTest::newRow("inside centres the handle") << 200 << (200.0 - 11) / 379;
        // The 11 and 379 are written out because no slider exists yet to ask for S() or L();
        // trackPress checks S() first, so a new handle image fails there. Here x = 8 lies between
        // 11 - 5 = 6 and the track's start at 11, hence 0.
        QTest::newRow("between S - P/2 and S leaves it") << 8 << 0.0;
        // 398 is past the track's right end at 401 - 11 = 390, so the fraction is held at 1.
        QTest::newRow("right end") << kWidth - 3 << 1.0;
    }

    void trackPress()
    {
        QFETCH(int, x);
        QFETCH(double, fraction);
        QCOMPARE(S(), 11);
        // y = 3 is above the play handle, whose top is at 7, so the press meets the bare track.
        QTest::mousePress(m_slider, Qt::LeftButton, {}, QPoint(x, 3));
        QCOMPARE(m_record.names, QStringList({ "press", "play" }));
        QCOMPARE(m_record.values.at(1), fraction);
        QTest::mouseRelease(m_slider, Qt::LeftButton, {}, QPoint(x, 3));
        QCOMPARE(m_record.names.last(), QStringLiteral("release"));
    }

    void draggingDisabled()
    {
        m_slider->setEnabledPull(false);
        QVESliderCtrlBtn* start = m_slider->startButton();
        drag(m_slider, start, 100);
        QCOMPARE(start->x(), 0);
        QVERIFY(!m_record.names.contains("start"));
        // Cleared so that the list below holds just what the track press signals.
        m_record.clear();
        QTest::mousePress(m_slider, Qt::LeftButton, {}, QPoint(200, 3));
        QCOMPARE(m_record.names, QStringList({ "press" }));
        QCOMPARE(m_slider->getPlayValue(), 0.0f);
    }

    void handleStates()
    {
        QVESliderCtrlBtn* start = m_slider->startButton();
        QTest::mousePress(start, Qt::LeftButton, {}, start->rect().center());
        QCOMPARE(start->state(), int(QVESliderCtrlBtn::StatePressed));
        QTest::mouseRelease(start, Qt::LeftButton, {}, start->rect().center());
        QCOMPARE(start->state(), int(QVESliderCtrlBtn::StateNormal));
        start->setEnabled(false);
        QCOMPARE(start->state(), int(QVESliderCtrlBtn::StateDisabled));
        start->setEnabled(true);
        QCOMPARE(start->state(), int(QVESliderCtrlBtn::StateNormal));
    }

    void arrowKeysStepFrames()
    {
        QSignalSpy previous(m_slider, &QVEDualSlider::emitPreviousFrame);
        QSignalSpy next(m_slider, &QVEDualSlider::emitNextFrame);
        m_slider->setFocus();
        QTest::keyClick(m_slider, Qt::Key_Left);
        QTest::keyClick(m_slider, Qt::Key_Right);
        QTest::keyClick(m_slider, Qt::Key_Right);
        QCOMPARE(previous.size(), 1);
        QCOMPARE(next.size(), 2);
    }

    // Other keys reach the dialog around a focused slider: Escape closes it, Return presses its default.
    void dialogKeysPassThrough_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
        QTest::newRow("Return") << int(Qt::Key_Return) << int(QDialog::Accepted);
    }

    void dialogKeysPassThrough()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* slider = new QVEDualSlider;
        build(slider);
        layout->addWidget(slider);
        auto* ok = new QPushButton("OK");
        ok->setDefault(true);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Focus comes from a click on a handle, as for a user.
        QVESliderCtrlBtn* end = slider->endButton();
        QTest::mouseClick(end, Qt::LeftButton, {}, end->rect().center());
        QTRY_VERIFY(slider->hasFocus());
        QVERIFY(!slider->GetFocusInStartBtn());
        QTest::keyClick(slider, Qt::Key(key));
        // QDialog::Rejected is 0, which is also the result of a dialog not yet finished, so the
        // Escape row rests on the dialog having closed.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
    }

    // A slider narrower than its handles and a track of length 0 report 0 and never divide by zero.
    void narrowerThanHandles()
    {
        // Two handles need 22 pixels, so L() is 15 - 22 = -7 here. Dividing by that would give
        // negative fractions, which the comparisons with 0 reject.
        m_slider->resize(15, 40);
        m_slider->setStartValue(40);
        m_slider->setEndValue(60);
        m_slider->setPlayValue(50, true);
        drag(m_slider, m_slider->endButton(), 3);
        drag(m_slider, m_slider->startButton(), 9);
        QTest::mousePress(m_slider, Qt::LeftButton, {}, QPoint(7, 3));
        for (double value : m_record.values)
            QCOMPARE(value, 0.0);
        QCOMPARE(m_slider->getStartValue(), 0.0f);
        QCOMPARE(m_slider->getEndValue(), 0.0f);
        QCOMPARE(m_slider->getPlayValue(), 0.0f);
        m_slider->repaint();
    }

    // Images that do not load: 0 x 0 handles, nothing drawn, positions and fractions still kept.
    void missingImages()
    {
        QVESliderCtrlBtn button;
        // setBtnImage returns true even for a path that does not load; the 0 x 0 size is what
        // tells.
        QVERIFY(button.setBtnImage("/no/such/image.png"));
        QCOMPARE(button.size(), QSize(0, 0));
        button.repaint();

        QWidget host;
        auto* slider = new QVEDualSlider(&host);
        slider->setBottomImage("/no/such/bottom.png");
        slider->setTopImage("/no/such/top.png");
        slider->setStartBtnImage("/no/such/start.png", 2);
        slider->setEndBtnImage("/no/such/end.png");
        slider->setProgressBtnImage("/no/such/play.png", 7);
        QCOMPARE(slider->startButton()->size(), QSize(0, 0));
        QCOMPARE(slider->height(), 40);
        slider->resize(200, 40);
        // With S = 0 the track is the full 200 pixels, so 25 % is pixel 50 and 75 % pixel 150. The
        // end goes to 100 first to leave the start handle room.
        slider->setEndValue(100);
        slider->setStartValue(25);
        slider->setEndValue(75);
        QCOMPARE(slider->getStartValue(), 0.25f);
        QCOMPARE(slider->getEndValue(), 0.75f);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage drawn = slider->grab().toImage();
        QVERIFY(!drawn.isNull());
    }

    void toolTipsOnHandles()
    {
        m_slider->setStartBtnToolTip("00:00:01.000");
        m_slider->setEndBtnToolTip("00:00:09.000");
        QCOMPARE(m_slider->startButton()->toolTip(), QStringLiteral("00:00:01.000"));
        QCOMPARE(m_slider->endButton()->toolTip(), QStringLiteral("00:00:09.000"));
        QVEDualSlider bare;
        // Without a start image there is no start handle, and setting its tip does not create one.
        bare.setStartBtnToolTip("x");
        QVERIFY(!bare.startButton());
    }

    // The highlight (column 10 of the top image) lies between the handles, the bare track outside.
    void highlightBetweenHandles()
    {
        drag(m_slider, m_slider->startButton(), 100);
        drag(m_slider, m_slider->endButton(), 300);
        const QImage image = m_slider->grab().toImage();
        const int y = (m_slider->height() - 4) / 2 + 1;
        const qreal ratio = image.devicePixelRatio();
        // x = 200 lies midway between the handles and x = 50 left of both; the play handle has
        // followed the end handle to 300 and covers neither. The grab is in device pixels, so at a
        // ratio of 2 logical 200 is column 400.
        const QColor inside = image.pixelColor(int(200 * ratio), int(y * ratio));
        const QColor outside = image.pixelColor(int(50 * ratio), int(y * ratio));
        QVERIFY2(inside != outside, qPrintable(inside.name() + " " + outside.name()));
        const QImage top(QSkinImage::resource("/VEditSource/slider_top.png"));
        const QColor accent = top.pixelColor(20, top.height() / 2);
        QVERIFY2(qAbs(inside.red() - accent.red()) <= 3 && qAbs(inside.green() - accent.green()) <= 3
                && qAbs(inside.blue() - accent.blue()) <= 3,
            qPrintable(inside.name() + " " + accent.name()));
    }
};

// Supplies main with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp.
QTEST_MAIN(tst_QVEDualSlider)
#include "tst_QVEDualSlider.moc"
