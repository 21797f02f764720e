// The main window with the real player panel on a fixture, as an import leaves it: the player owned by a
// QPlayObject and lent to the panel. Playback moves the cut bar's play thumb; dragging that thumb with
// the mouse seeks the player; the time label follows both.

#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "NorvaCodec.h"
#include "QCustomTimeEdit.h"
#include "QDualSlider.h"
#include "QPlayObject.h"
#include "QSliderCtrlBtn.h"
#include "QTimeEditEx.h"
#include "QVideoCutDlg.h"
#include "QVideoPlayDlg.h"
#include "QYWVideoShowWidget.h"
#include "ReferenceLuma.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "VideoShowState.h"
#include "YwVideoConvertItem.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

const uint64_t kSecond = 1000000;
// The fixture runs at 25 pictures per second.
const uint64_t kFrame = kSecond / 25;

// "h:mm:ss.hh" back to microseconds; -1 when the text is not a time.
qint64 parseTime(const QString& text)
{
    static const QRegularExpression time(QStringLiteral("^(\\d+):(\\d\\d):(\\d\\d)\\.(\\d\\d)$"));
    const QRegularExpressionMatch m = time.match(text);
    if (!m.hasMatch())
        return -1;
    const qint64 ms
        = ((m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 + m.captured(3).toLongLong())
            * 1000
        + m.captured(4).toLongLong() * 10;
    return ms * 1000;
}

} // namespace

class tst_MainWindowPlayback : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QPlayObject> m_owner;
    std::unique_ptr<MainWindow> m_window;

    QDualSlider* slider() { return m_window->m_videoCutToolbar->findChild<QDualSlider*>("m_TrimDSlider"); }
    QLabel* timeLabel() { return m_window->m_videoPlayDlg->findChild<QLabel*>("m_labPlayTime"); }
    uint64_t playTime() { return NcGetPlayTime_Player(m_owner->m_player); }
    uint64_t duration() { return NcGetDuration_Player(m_owner->m_player); }
    int uploaded()
    {
        auto* surface = m_window->m_videoPlayDlg->findChild<QYWVideoShowWidget*>();
        return surface ? surface->state().uploadedFrames : 0;
    }

    // The label's position and duration, in microseconds.
    qint64 labelPosition() { return parseTime(timeLabel()->text().section(QStringLiteral(" / "), 0, 0)); }
    qint64 labelDuration() { return parseTime(timeLabel()->text().section(QStringLiteral(" / "), 1, 1)); }

    // Where the play thumb's centre stands, as a fraction of the track (the slider's own measure).
    double thumbFraction()
    {
        QDualSlider* s = slider();
        const int sw = s->startThumb()->width();
        const QSliderCtrlBtn* play = s->playThumb();
        const double centre = play->x() + play->width() / 2 - sw;
        return centre / double(s->width() - 2 * sw);
    }
    // One pixel of the track as a fraction.
    double pixel()
    {
        QDualSlider* s = slider();
        return 1.0 / double(s->width() - 2 * s->startThumb()->width());
    }

    // The number of the picture on screen: each picture of the fixture is grey at luma 3 x its number,
    // which the surface shows at video range (16 to 235). -1 when the surface shows nothing readable.
    int shownPicture()
    {
        auto* surface = m_window->m_videoPlayDlg->findChild<QYWVideoShowWidget*>();
        if (!surface || !surface->isVisible())
            return -1;
        const QImage picture = surface->grabFramebuffer();
        if (picture.isNull())
            return -1;
        const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        const double luma = c.green() * 219.0 / 255.0 + 16.0;
        return int(std::lround(luma / 3.0));
    }

    // The planar picture the surface shows; null while it shows none.
    const VideoFrameCopy* shownPlanar()
    {
        auto* surface = m_window->m_videoPlayDlg->findChild<QYWVideoShowWidget*>();
        if (!surface || !surface->isVisible())
            return nullptr;
        const VideoFrameCopy& shown = surface->state().shownFrame;
        return shown.isClear() || shown.layout != VideoFrameCopy::Planar ? nullptr : &shown;
    }

    // Opens a fixture on the owner and lends it to the panel, as the window's import does.
    bool load(const QString& fixture)
    {
        const QString path = TestEnv::fixture(fixture);
        return m_owner->SetVideoFile(path, 0, 0)
            && m_window->m_videoPlayDlg->SetVideoPlay(path, m_owner->m_player);
    }

    // Presses the play thumb at its centre, moves it so that its centre lands at the track fraction
    // `to`, and releases it there.
    void dragPlayThumb(double to)
    {
        QDualSlider* s = slider();
        QSliderCtrlBtn* thumb = s->playThumb();
        const int sw = s->startThumb()->width();
        const QPoint grip(thumb->width() / 2, thumb->height() / 2);
        const int targetX = sw + int(std::lround(to * (s->width() - 2 * sw)));
        // The thumbs are not necessarily the slider's children: map through the screen.
        const QPoint target(thumb->mapFromGlobal(s->mapToGlobal(QPoint(targetX, 0))).x(), grip.y());
        // Screen points fixed before the press: the thumb moves under the pointer during the drag.
        const QPoint from = thumb->mapToGlobal(grip);
        const QPoint dropAt = thumb->mapToGlobal(target);
        QTest::mousePress(thumb, Qt::LeftButton, Qt::NoModifier, grip);
        // Two steps, as a hand moves; QTest only moves the cursor, so the moves are sent as events.
        for (const QPoint& global : { (from + dropAt) / 2, dropAt }) {
            QMouseEvent move(QEvent::MouseMove, thumb->mapFromGlobal(global), global, Qt::NoButton,
                Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(thumb, &move);
        }
        QTest::mouseRelease(thumb, Qt::LeftButton, Qt::NoModifier, thumb->mapFromGlobal(dropAt));
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        freshHome();
        m_window.reset(new MainWindow);
        m_owner.reset(new QPlayObject);
        m_window->move(40, 40);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestWait::kMs));
    }

    // The owner closes its player before the window goes, as the window's own clean-up does.
    void cleanup()
    {
        m_owner.reset();
        m_window.reset();
    }

    // The clock differs by source: the sound's when there is sound, the pictures' without.
    void playbackMovesThePlayThumb_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("pictures and sound") << "player_counter.mp4";
        QTest::newRow("pictures only") << "player_counter_video.mp4";
        QTest::newRow("sound only") << "audio.m4a";
    }

    void playbackMovesThePlayThumb()
    {
        QFETCH(QString, fixture);
        QSignalSpy progress(m_window->m_videoPlayDlg, SIGNAL(emitPlayProValue(double)));
        QVERIFY(load(fixture));
        QVERIFY(slider()->isEnabled());
        QCOMPARE(thumbFraction(), 0.0);
        QCOMPARE(labelDuration() / 10000, qint64(duration() / 10000));
        // The player's clock runs on while a loaded machine sets up the picture surface on the GUI thread,
        // past the samples or to the end of the 3 s: the samples start from a replay once the first
        // picture is shown.
        if (NcHasVideo_Player(m_owner->m_player))
            QTRY_VERIFY_WITH_TIMEOUT(uploaded() > 0, TestWait::kMs);
        m_window->m_videoPlayDlg->OnBtnStop();
        QCOMPARE(thumbFraction(), 0.0);
        progress.clear();
        m_window->m_videoPlayDlg->OnBtnPlay();

        // Sampled at a few ticks: the thumb only goes right, and stands where the last tick put it,
        // beside the time the label shows.
        double last = 0;
        for (uint64_t until : { kSecond / 2, kSecond, 2 * kSecond }) {
            // Waited for on the reports: on a busy machine the player's clock runs on while a tick waits.
            auto lastReport
                = [&] { return progress.isEmpty() ? 0.0 : progress.last().at(0).toDouble() / 100.0; };
            QTRY_VERIFY2_WITH_TIMEOUT(lastReport() * double(duration()) > double(until),
                qPrintable(QString("reported %1 of %2 us, waiting for %3 us")
                               .arg(lastReport())
                               .arg(duration())
                               .arg(until)),
                TestWait::kMs);
            const double reported = progress.last().at(0).toDouble() / 100.0;
            const double at = thumbFraction();
            QVERIFY2(std::abs(at - reported) <= 1.5 * pixel(),
                qPrintable(QString("thumb %1, reported %2").arg(at).arg(reported)));
            QVERIFY(at >= last);
            last = at;
            const double shown = double(labelPosition()) / double(duration());
            QVERIFY2(std::abs(shown - reported) <= 1.5 * pixel() + 0.01 * kSecond / double(duration()),
                qPrintable(timeLabel()->text()));
        }
        QVERIFY(last > 0.5);

        // The end of the source puts the thumb and the label back at the start.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_window->m_videoPlayDlg->findChild<QWidget*>("m_btnPlay")->isVisible(), TestWait::kMs);
        QCOMPARE(thumbFraction(), 0.0);
        QCOMPARE(labelPosition(), qint64(0));
    }

    // Target fraction of the track, whether the source plays during the drag, and where the thumb (and
    // so the player) must end up.
    void draggingThePlayThumbSeeks_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<double>("lands");
        const QString video = QStringLiteral("player_counter.mp4");
        QTest::newRow("paused, to a quarter") << video << 0.25 << false << 0.25;
        QTest::newRow("paused, to 80 %") << video << 0.8 << false << 0.8;
        QTest::newRow("paused, left of the track") << video << -0.3 << false << 0.0;
        QTest::newRow("paused, right of the track") << video << 1.4 << false << 1.0;
        QTest::newRow("playing, back to a tenth") << video << 0.1 << true << 0.1;
        QTest::newRow("sound only, paused, to 60 %") << "audio.m4a" << 0.6 << false << 0.6;
    }

    void draggingThePlayThumbSeeks()
    {
        QFETCH(QString, fixture);
        QFETCH(double, to);
        QFETCH(bool, playing);
        QFETCH(double, lands);
        QVERIFY(load(fixture));
        QPlayObject* owner = m_owner.get();
        // Start from a position away from every target.
        QTRY_VERIFY_WITH_TIMEOUT(NcGetPlayTime_Player(owner->m_player) > kSecond, TestWait::kMs);
        if (!playing)
            m_window->m_videoPlayDlg->OnBtnPause();
        const uint64_t before = playTime();
        const uint64_t d = duration();

        QSignalSpy progress(m_window->m_videoPlayDlg, SIGNAL(emitPlayProValue(double)));
        dragPlayThumb(to);
        const uint64_t target = uint64_t(lands * double(d));
        QVERIFY2(
            std::abs(thumbFraction() - lands) <= 1.5 * pixel(), qPrintable(QString::number(thumbFraction())));

        if (!playing) {
            // The label shows the drop once the seek has landed (without waiting for a tick).
            const qint64 near = qint64(1.5 * pixel() * d) + 10000;
            QTRY_VERIFY2_WITH_TIMEOUT(std::abs(labelPosition() - qint64(target)) <= near,
                qPrintable(timeLabel()->text()), TestWait::kMs);
            // Paused: the player holds the dropped position, within a picture or two.
            QTRY_VERIFY2_WITH_TIMEOUT(std::abs(qint64(playTime()) - qint64(target)) <= qint64(2 * kFrame),
                qPrintable(QString("at %1, dropped at %2, before %3").arg(playTime()).arg(target).arg(before)),
                TestWait::kMs);
            QTest::qWait(200);
            QVERIFY2(std::abs(qint64(playTime()) - qint64(target)) <= qint64(2 * kFrame),
                qPrintable(QString("at %1, dropped at %2").arg(playTime()).arg(target)));
            QVERIFY(playTime() != before);
            // And the picture on screen is the one of that time (pictures below luma 16 all look black).
            const int expected = int(target / kFrame);
            if (fixture == QLatin1String("player_counter.mp4") && expected > 6) {
                QTRY_VERIFY2_WITH_TIMEOUT(qAbs(shownPicture() - expected) <= 2,
                    qPrintable(QString("picture %1 shown, %2 expected").arg(shownPicture()).arg(expected)),
                    TestWait::kMs);
            }
            return;
        }
        // Playing: the next tick reports a position just after the drop, not the one before it.
        progress.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), TestWait::kMs);
        const double next = progress.first().at(0).toDouble() / 100.0 * double(d);
        QVERIFY2(next + 2 * kFrame >= target && next < double(before),
            qPrintable(QString("next %1, dropped at %2, before %3").arg(next).arg(target).arg(before)));
    }

    // A source whose picture starts after its sound (picture_after_sound.mkv: a 64 x 48 counter from 6 s
    // on), opened after another: while the lead of sound plays, the panel shows the new source's first
    // picture, as the output holds it there; neither the previous source's picture nor nothing until the
    // picture starts.
    void leadOfSoundShowsTheFirstPicture()
    {
        const QString late = QStringLiteral("picture_after_sound.mkv");
        const QByteArray first = ReferenceLuma::firstPicture(TestEnv::fixture(late), 64, 48);
        QVERIFY(!first.isEmpty());
        QVERIFY(load(QStringLiteral("player_counter.mp4")));
        m_window->m_videoPlayDlg->OnBtnPause();
        m_window->m_videoPlayDlg->PlaySeek(2800000);
        QTRY_COMPARE_WITH_TIMEOUT(shownPicture(), 70, TestWait::kMs);

        QVERIFY(load(late));
        // The first picture the surface shows after the open.
        QTRY_VERIFY_WITH_TIMEOUT(shownPlanar(), TestWait::kMs);
        const uint64_t shownAt = playTime();
        const VideoFrameCopy& shown = *shownPlanar();
        QCOMPARE(QSize(shown.width, shown.height), QSize(64, 48));
        QVERIFY(ReferenceLuma::matches(shown.plane0.get(), shown.lineSize0, 64, 48, first));
        // Shown while the lead plays, long before the picture's start.
        QVERIFY(!NcIsPause_Player(m_owner->m_player));
        QVERIFY2(shownAt < 5 * kSecond, qPrintable(QString::number(shownAt)));
    }

    // Typing a start time into the cut bar as fast as the keys come: each character shows at once, and
    // the player, its picture, the time label and the segment's cover end on the time typed last, even
    // where it lies before the times typed on the way.
    void typingAStartTimeShowsItsPicture_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("to 2.48 s") << "0:0:2.480"
                                   << "00:00:02.480";
        QTest::newRow("to 2.36 s") << "0:0:2.360"
                                   << "00:00:02.360";
        QTest::newRow("back under a second") << "0:0:0.920"
                                             << "00:00:00.920";
    }

    void typingAStartTimeShowsItsPicture()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const QString path = TestEnv::fixture("player_counter.mp4");
        m_window->addImportFile(path);
        YwVideoConvertItem* item = m_window->m_videoCutToolbar->getItemInfo();
        QVERIFY(item);
        // The panel plays the test's player from here, as it played the import's.
        QVERIFY(load(QStringLiteral("player_counter.mp4")));
        void* player = m_owner->m_player;
        m_window->m_videoPlayDlg->OnBtnPause();
        QTRY_VERIFY_WITH_TIMEOUT(NcIsPause_Player(player), TestWait::kMs);
        // Away from every target first: the picture of 1.2 s.
        emit m_window->m_videoCutToolbar->emitStartTimeChange(1200000);
        QTRY_COMPARE_WITH_TIMEOUT(NcGetVideoTime_Player(player), uint64_t(1200000), TestWait::kMs);

        auto* start = m_window->m_videoCutToolbar->findChild<QCustomTimeEdit*>("m_startTimeEdit");
        QTimeEditEx* editor = start->editor();
        QSignalSpy reports(start, &QCustomTimeEdit::emitTimeChange);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        for (const QChar c : typed)
            QTest::keyClick(editor, c.toLatin1());
        QCOMPARE(editor->text(), shown);
        const uint64_t target = QCustomTimeEdit::TimeConvertToInt(QTime::fromString(shown, "hh:mm:ss.zzz"));
        // Several times on the way, each a seek asked for.
        QVERIFY2(reports.count() >= 3, qPrintable(QString::number(reports.count())));
        QCOMPARE(reports.last().at(0).value<uint64_t>(), target);
        QCOMPARE(item->trimStart(), target);

        const uint64_t picture = target / kFrame * kFrame;
        QTRY_COMPARE_WITH_TIMEOUT(NcGetVideoTime_Player(player), picture, TestWait::kMs);
        QTRY_COMPARE_WITH_TIMEOUT(shownPicture(), int(target / kFrame), TestWait::kMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->m_videoPlayDlg->isSeeking(), TestWait::kMs);
        // No seek of a time typed on the way lands afterwards; the label shows where the last one landed.
        QCOMPARE(NcGetVideoTime_Player(player), picture);
        QCOMPARE(shownPicture(), int(target / kFrame));
        QVERIFY2(std::abs(labelPosition() - qint64(target)) <= 10000, qPrintable(timeLabel()->text()));
        // The cover is the picture of the new start: grey at the picture's number (3 x n at video range).
        const int grey = int(std::lround((3.0 * double(target / kFrame) - 16.0) * 255.0 / 219.0));
        auto coverGrey = [item] {
            if (!item->m_coverImage || item->m_coverImage->isNull())
                return -1;
            const QImage& c = *item->m_coverImage;
            return qGray(c.pixel(c.width() / 2, c.height() / 2));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(coverGrey() - grey) <= 8,
            qPrintable(QString("cover grey %1, %2 expected").arg(coverGrey()).arg(grey)), TestWait::kMs);
    }
};

QTEST_MAIN(tst_MainWindowPlayback)
#include "tst_MainWindowPlayback.moc"
