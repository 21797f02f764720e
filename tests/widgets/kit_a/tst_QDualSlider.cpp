// The range slider: geometry from its images, percent setters that keep the thumbs apart and on the track,
// thumb drags that never cross and report where the thumbs stand, presses on the track, keys with focus.

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

#include "KitATestSupport.h"
#include "QDualSlider.h"
#include "QSliderCtrlBtn.h"

using namespace KitATest;

namespace {

// Windows here are frameless and moved to this point, so kOrigin + QPoint(x, y) is the screen
// position of the slider's own point (x, y).
const QPoint kOrigin(100, 100);

// A new QImage holds undefined pixels until fill() runs. The size counts image pixels, twice the
// layout size: the 600-px track file gives a 300-px track.
QImage flat(QSize pixels, const QColor& colour)
{
    QImage image(pixels, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Records the slider's value signals in the order they come.
struct Recorder
{
    // Both lists grow together, so values.at(i) belongs to names.at(i).
    QStringList names;
    QList<double> values;

    // The lambdas capture this and are connected without a context object, so the connections last
    // as long as the slider. A Recorder must stay in place, uncopied, for as long as its slider
    // can still emit.
    explicit Recorder(QDualSlider* s)
    {
        QObject::connect(s, &QDualSlider::sendProgressValue, [this](double v) { add("start", v); });
        QObject::connect(s, &QDualSlider::sendEndProgressValue, [this](double v) { add("end", v); });
        QObject::connect(s, &QDualSlider::sendPlayProValue, [this](double v) { add("play", v); });
        // Press and release carry no value; the 0 keeps the two lists aligned.
        QObject::connect(s, &QDualSlider::emitMousePress, [this] { add("press", 0); });
        QObject::connect(s, &QDualSlider::emitmouseRelease, [this] { add("release", 0); });
    }
    void add(const QString& name, double value)
    {
        names << name;
        values << value;
    }
};

} // namespace

// Each test builds a fresh slider, acts on it through setters or mouse events at screen positions,
// then compares pixel positions with the reported fractions. One scale links them: a start thumb's
// left edge is at its position, an end thumb's at position + 14, and a play thumb is centred on
// position + 14. Setters take percent, while getters and signals give 0 to 1.
class tst_QDualSlider : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_track;
    QString m_selection;
    QString m_thumb;
    QString m_play;

    // The cut bar's set-up: 300-px track, 14-px start and end thumbs, a 10-px play thumb at y 4.
    QDualSlider* slider(bool withPlay = true)
    {
        auto* s = new QDualSlider;
        s->setWindowFlags(Qt::FramelessWindowHint);
        s->setBottomImage(m_track);
        s->setTopImage(m_selection);
        s->setStartBtnImage(m_thumb, 0);
        s->setEndBtnImage(m_thumb);
        if (withPlay)
            s->setProgressBtnImage(m_play, 4);
        s->move(kOrigin);
        s->show();
        return s;
    }

    // Drags a thumb by a grab point 3 px inside its left edge so that its left edge goes to x.
    void drag(QSliderCtrlBtn* thumb, int x)
    {
        // Taken before the press, while the thumb is still at its old place.
        const QPoint grab = thumb->mapToGlobal(QPoint(3, 5));
        press(thumb, grab);
        move(thumb, kOrigin + QPoint(x + 3, 5), Qt::LeftButton);
        release(thumb, kOrigin + QPoint(x + 3, 5));
    }

private slots:
    // Qt Test runs this once before the other tests. The files live in m_dir, which lasts as long
    // as the test object.
    void initTestCase()
    {
        m_track = save(flat(QSize(600, 12), QColor(60, 60, 60)), m_dir, "track.png");
        m_selection = save(flat(QSize(40, 12), QColor(240, 200, 40)), m_dir, "selection.png");
        m_thumb = save(stripFixture(QSize(112, 28)), m_dir, "thumb.png");
        m_play = save(stripFixture(QSize(80, 40)), m_dir, "play.png");
    }

    void geometryAndSetters()
    {
        QScopedPointer<QDualSlider> s(slider());
        // The width is the 300-px track plus a 14-px thumb at either end: 14 + 300 + 14 = 328.
        QCOMPARE(s->size(), QSize(328, 40));
        QCOMPARE(s->endPosition(), 300.0f);
        QCOMPARE(s->startThumb()->pos(), QPoint(0, 18));
        QCOMPARE(s->endThumb()->pos(), QPoint(314, 18));
        // Position 0 is centred at x 14, and half of the 10-px play thumb is 5, so its left edge
        // is at 9.
        QCOMPARE(s->playThumb()->pos(), QPoint(14 - 5, 4));
        QSignalSpy start(s.data(), &QDualSlider::sendProgressValue);
        QSignalSpy end(s.data(), &QDualSlider::sendEndProgressValue);
        QSignalSpy play(s.data(), &QDualSlider::sendPlayProValue);
        s->setStartValue(50);
        QCOMPARE(s->startPosition(), 150.0f);
        QCOMPARE(s->getStartValue(), 0.5f);
        s->setEndValue(40);
        // 40 % would be 120, left of the start at 150, so the end is held at 150 + 2 = 152 and its
        // thumb at 14 + 152 = 166.
        QCOMPARE(s->endPosition(), 152.0f);
        QCOMPARE(s->endThumb()->x(), 166);
        s->setPlayValue(25, false);
        // 25 % is 75, which is left of the start at 150: the play position is not confined to the
        // selected range.
        QCOMPARE(s->playThumb()->x(), 75 + 14 - 5);
        // Setters stay silent, so code that follows the signals can call them without being called
        // back. Only a true second argument to setPlayValue() reports.
        QCOMPARE(start.count() + end.count() + play.count(), 0);
        s->setPlayValue(25, true);
        QCOMPARE(play.count(), 1);
        QCOMPARE(play.last().at(0).toDouble(), 0.25);
    }

    // Qt Test runs the test once for each row. Column names and types must match the QFETCH lines
    // exactly, hence the float literals. Columns s and e are positions in pixels.
    void settersKeepTheThumbsApart_data()
    {
        QTest::addColumn<float>("start");
        QTest::addColumn<float>("end");
        QTest::addColumn<float>("s");
        QTest::addColumn<float>("e");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("start 100 stops 2 px short of the end") << 100.0f << 100.0f << 298.0f << 300.0f;
        QTest::newRow("end 0 stays 2 px past the start") << 30.0f << 0.0f << 90.0f << 92.0f;
        QTest::newRow("negative start") << -20.0f << 80.0f << 0.0f << 240.0f;
        QTest::newRow("huge end") << 10.0f << 1e9f << 30.0f << 300.0f;
        // NaN counts as 0 for the start, and the end is then pushed to 0 + 2.
        QTest::newRow("NaN") << nan << nan << 0.0f << 2.0f;
        // The start is set first, while the end is still at 300, so it stops at 298. The end's 50
        // % is 150, too low, and is raised to 298 + 2 = 300.
        QTest::newRow("start beyond the end") << 120.0f << 50.0f << 298.0f << 300.0f;
    }

    void settersKeepTheThumbsApart()
    {
        QFETCH(float, start);
        QFETCH(float, end);
        QFETCH(float, s);
        QFETCH(float, e);
        QScopedPointer<QDualSlider> slider(this->slider());
        slider->setStartValue(start);
        slider->setEndValue(end);
        QCOMPARE(slider->startPosition(), s);
        QCOMPARE(slider->endPosition(), e);
        // Holds the thumbs side by side: the start's right edge may touch the end's left edge but
        // not pass it.
        QVERIFY(slider->startThumb()->x() + 14 <= slider->endThumb()->x());
        QVERIFY(slider->endThumb()->x() + 14 <= slider->width());
    }

    void startDragMovesThePlayThumbAndReportsInOrder()
    {
        QScopedPointer<QDualSlider> s(slider());
        Recorder r(s.data());
        drag(s->startThumb(), 120);
        QCOMPARE(s->startThumb()->x(), 120);
        QCOMPARE(s->startPosition(), 120.0f);
        // The play position started at 0, left of the new start, and is carried along to 120.
        QCOMPARE(s->playPosition(), 120.0f);
        QCOMPARE(s->playThumb()->x(), 120 + 14 - 5);
        QCOMPARE(r.names.join(","), QString("press,start,play,release"));
        // QCOMPARE allows doubles a difference of about one part in 10^12, so the fraction 120 /
        // 300 has to be computed in double. A float 0.4 widened to double is 0.4000000059 and
        // would fail.
        QCOMPARE(r.values.at(1), 0.4);
        QCOMPARE(r.values.at(2), 0.4);
    }

    // Columns toX and thumbX are left edges in slider coordinates: where the drag aims and where
    // the thumb ends up.
    void dragsNeverCrossOrLeaveTheTrack_data()
    {
        QTest::addColumn<bool>("startThumb");
        QTest::addColumn<int>("toX");
        QTest::addColumn<int>("thumbX");
        QTest::addColumn<double>("reported");
        // The end thumb stands at 14 + 200 = 214 after setEndValue(200 / 3 %).
        QTest::newRow("start inside") << true << 50 << 50 << 50.0 / 300;
        QTest::newRow("start snaps to 0 near the left end") << true << 6 << 0 << 0.0;
        QTest::newRow("start far left") << true << -5000 << 0 << 0.0;
        // The end thumb's left edge is at 214, so the start's left edge can reach 214 - 14 = 200.
        // Both positions are then 200: a drag may close the 2-px gap that the setters keep.
        QTest::newRow("start stops at the end thumb") << true << 207 << 200 << 200.0 / 300;
        QTest::newRow("start far right") << true << 90000 << 200 << 200.0 / 300;
        // An end thumb at 250 means position 250 - 14 = 236.
        QTest::newRow("end inside") << false << 250 << 250 << 236.0 / 300;
        // The start at 100 stops the end thumb at 100 + 14 = 114, which is position 100.
        QTest::newRow("end stops at the start thumb") << false << 40 << 114 << 100.0 / 300;
        QTest::newRow("end far left") << false << -5000 << 114 << 100.0 / 300;
        QTest::newRow("end far right") << false << 90000 << 314 << 1.0;
    }

    void dragsNeverCrossOrLeaveTheTrack()
    {
        QFETCH(bool, startThumb);
        QFETCH(int, toX);
        QFETCH(int, thumbX);
        QFETCH(double, reported);
        QScopedPointer<QDualSlider> s(slider());
        s->setStartValue(100.0f / 3);
        s->setEndValue(200.0f / 3);
        QCOMPARE(s->startThumb()->x(), 100);
        QCOMPARE(s->endThumb()->x(), 214);
        // The conditional needs both signals to have the same signature, as its two branches must
        // share one pointer type.
        QSignalSpy spy(
            s.data(), startThumb ? &QDualSlider::sendProgressValue : &QDualSlider::sendEndProgressValue);
        QSliderCtrlBtn* thumb = startThumb ? s->startThumb() : s->endThumb();
        drag(thumb, toX);
        QCOMPARE(thumb->x(), thumbX);
        // One move gives one report; press and release add none of their own.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).toDouble(), reported);
        QVERIFY(s->startThumb()->x() + 14 <= s->endThumb()->x());
        // Equality is allowed, since thumbs dragged together share one position.
        QVERIFY(s->startPosition() <= s->endPosition());
        // The reported value is where the thumb stands.
        QCOMPARE(startThumb ? s->getStartValue() : s->getEndValue(), float(reported));
    }

    // Here x is the pointer's place in the slider, so the position is x - 14 held to 0..300: 164
    // gives 150, 5 gives -9 and so 0, 325 gives 311 and so 300.
    void playThumbDragAndTrackPress_data()
    {
        QTest::addColumn<bool>("onTrack");
        QTest::addColumn<int>("x");
        QTest::addColumn<double>("fraction");
        QTest::newRow("drag centre to 164") << false << 164 << 150.0 / 300;
        QTest::newRow("drag far left") << false << -400 << 0.0;
        QTest::newRow("drag far right") << false << 4000 << 1.0;
        QTest::newRow("press at 164") << true << 164 << 150.0 / 300;
        QTest::newRow("press on the start thumb's band") << true << 5 << 0.0;
        QTest::newRow("press at the right end") << true << 325 << 1.0;
    }

    void playThumbDragAndTrackPress()
    {
        QFETCH(bool, onTrack);
        QFETCH(int, x);
        QFETCH(double, fraction);
        QScopedPointer<QDualSlider> s(slider());
        QSignalSpy play(s.data(), &QDualSlider::sendPlayProValue);
        if (onTrack) {
            press(s.data(), kOrigin + QPoint(x, 30));
            release(s.data(), kOrigin + QPoint(x, 30));
        } else {
            QSliderCtrlBtn* thumb = s->playThumb();
            // The grab is at the middle of the 10-px thumb, so the thumb's centre follows the
            // pointer without an offset.
            press(thumb, thumb->mapToGlobal(QPoint(5, 5)));
            move(thumb, kOrigin + QPoint(x, 8), Qt::LeftButton);
            release(thumb, kOrigin + QPoint(x, 8));
        }
        QCOMPARE(play.count(), 1);
        QCOMPARE(play.last().at(0).toDouble(), fraction);
        QCOMPARE(s->playThumb()->x(), int(fraction * 300) + 14 - 5);
    }

    void pullDisabledOnlyReportsThePress()
    {
        QScopedPointer<QDualSlider> s(slider());
        s->setEnabledPull(false);
        Recorder r(s.data());
        press(s.data(), kOrigin + QPoint(150, 30));
        move(s.data(), kOrigin + QPoint(200, 30), Qt::LeftButton);
        // No release has been sent yet, so the press is the only entry expected.
        QCOMPARE(r.names, QStringList({ "press" }));
        QCOMPARE(s->playPosition(), 0.0f);
        drag(s->startThumb(), 100);
        QCOMPARE(s->startThumb()->x(), 0);
        QVERIFY(!r.names.contains("start"));
    }

    void arrowKeysOnlyWithFocus()
    {
        QWidget window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        auto* edit = new QLineEdit(&window);
        auto* s = slider();
        // setParent() hands ownership to the window, so no scoped pointer is used here. It also
        // clears the window flags and hides the widget, which is why it is moved and shown again.
        s->setParent(&window);
        s->move(0, 40);
        s->show();
        window.setGeometry(kOrigin.x(), kOrigin.y(), 400, 100);
        window.show();
        QApplication::setActiveWindow(&window);
        // hasFocus() is true only in the active window, so the focus checks below depend on this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QSignalSpy previous(s, &QDualSlider::emitPreviousFrame);
        QSignalSpy next(s, &QDualSlider::emitNextFrame);
        // Keys are sent to the window, which passes them to the focus widget. This lets the test
        // tell whether the line edit or the slider receives them.
        QTest::keyClick(window.windowHandle(), Qt::Key_Left);
        QTest::keyClick(window.windowHandle(), Qt::Key_Right);
        QCOMPARE(previous.count() + next.count(), 0);
        // A press on the slider gives it the focus.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 70));
        QVERIFY(s->hasFocus());
        QTest::keyClick(window.windowHandle(), Qt::Key_Left);
        QTest::keyClick(window.windowHandle(), Qt::Key_Right);
        QTest::keyClick(window.windowHandle(), Qt::Key_Right);
        QTest::keyClick(window.windowHandle(), Qt::Key_Up);
        // One Left and two Rights are counted; Up adds to neither.
        QCOMPARE(previous.count(), 1);
        QCOMPARE(next.count(), 2);
        // So does a thumb drag, even with mouse changes off.
        edit->setFocus();
        QVERIFY(!s->hasFocus());
        s->setEnabledPull(false);
        drag(s->startThumb(), 40);
        QVERIFY(s->hasFocus());
        QTest::keyClick(window.windowHandle(), Qt::Key_Left);
        QCOMPARE(previous.count(), 2);
    }

    void zeroWidthAndNoThumbsStayFinite()
    {
        QScopedPointer<QDualSlider> s(slider());
        // With no track length a fraction would be 0 / 0, so the getters have to handle that case
        // themselves.
        s->setWidth(0);
        s->setStartValue(50);
        s->setEndValue(50);
        s->setPlayValue(50, false);
        s->setValue(50);
        for (float v : { s->getStartValue(), s->getEndValue(), s->getPlayValue(), s->getValue() })
            QVERIFY(!std::isnan(v) && !std::isinf(v));
        QCOMPARE(s->getStartValue(), 0.0f);
        // Forces a paint in this state.
        s->grab();

        // The Free Mode row's bar: no thumbs, pull off; the track's own height stays at least 40.
        QDualSlider bar;
        bar.setBottomImage(m_track);
        bar.setTopImage(m_selection);
        bar.setStartBtnImage(QString(), 0);
        bar.setEndBtnImage(QString());
        // Without thumbs no room is added at the ends, so the width is the bare 300-px track.
        QCOMPARE(bar.size(), QSize(300, 40));
        bar.setStartValue(20);
        bar.setEndValue(60);
        QCOMPARE(bar.getStartValue(), 0.2f);
        QCOMPARE(bar.getEndValue(), 0.6f);
    }

    void withoutSelectionImageOnlyThumbsShow()
    {
        QDualSlider s;
        s.setBottomImage(m_track);
        s.setStartBtnImage(m_thumb, 0);
        s.setEndBtnImage(m_thumb);
        s.setWindowFlags(Qt::FramelessWindowHint);
        s.move(kOrigin);
        s.show();
        const QImage image = render(&s);
        // The track is not painted until a selection image is set, although its own image is
        // loaded and gives the size.
        QCOMPARE(image.pixelColor(100, 20).alpha(), 0);
        // (5, 25) lies inside the start thumb, whose top left corner is at (0, 18).
        QVERIFY(near(image.pixelColor(5, 25), cellColour(0)));
        s.setTopImage(m_selection);
        QVERIFY(near(render(&s).pixelColor(100, 20), QColor(60, 60, 60)));
    }

    void hiddenStartThumbShowsWhileHovered_data()
    {
        QTest::addColumn<bool>("pull");
        QTest::newRow("pull on") << true;
        QTest::newRow("pull off") << false;
    }

    void hiddenStartThumbShowsWhileHovered()
    {
        QFETCH(bool, pull);
        QScopedPointer<QDualSlider> s(slider());
        s->setEnabledPull(pull);
        s->setBtnHide();
        QVERIFY(!s->startThumb()->isVisible());
        enter(s.data());
        // Hovering brings the thumb back only while pulling is enabled, and the cursor follows the
        // same condition.
        QCOMPARE(s->startThumb()->isVisible(), pull);
        QCOMPARE(s->cursor().shape(), pull ? Qt::PointingHandCursor : Qt::ArrowCursor);
        leave(s.data());
        QVERIFY(!s->startThumb()->isVisible());
        QVERIFY(s->endThumb()->isVisible());
    }

    void settersBeforeImages()
    {
        // Declared before the slider so that it is destroyed after it. The slider then leaves its
        // parent first, and the parent does not delete an object on the stack.
        QWidget parent;
        QDualSlider s(&parent);
        s.resize(0, 0);
        Recorder r(&s);
        s.setStartValue(50);
        s.setEndValue(20);
        s.setPlayValue(70, true);
        s.setValue(30);
        s.resetStartEndValue();
        for (float v : { s.getStartValue(), s.getEndValue(), s.getPlayValue(), s.getValue() })
            QVERIFY(std::isfinite(v));
        // Of these calls only setPlayValue() with true reports, and without a track its 70 % comes
        // out as 0.
        QCOMPARE(r.names, QStringList({ "play" }));
        QCOMPARE(r.values.at(0), 0.0);
        s.setStartBtnToolTip(QStringLiteral("start"));
        s.grab();
    }

    void secondThumbCallReplacesTheThumb()
    {
        QScopedPointer<QDualSlider> s(slider());
        s->setStartBtnImage(m_thumb, 0);
        // Start, end and play make three. The replaced thumb has to be gone when the call returns,
        // as a leftover child would make four.
        QCOMPARE(s->findChildren<QSliderCtrlBtn*>().size(), 3);
        QSignalSpy start(s.data(), &QDualSlider::sendProgressValue);
        drag(s->startThumb(), 60);
        // A second report would mean that the old thumb's connections still act on the slider.
        QCOMPARE(start.count(), 1);
    }
};

// Supplies main() with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_QDualSlider)
#include "tst_QDualSlider.moc"
