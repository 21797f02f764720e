// The cut bar on real widgets: cut ranges written to the item, thumbs placed from times, the player
// asked to seek, editors limited to what keeps a segment inside its source, layout and control states.
#include "QConverterOperate.h"
#include "QCustomTimeEdit.h"
#include "QDualSlider.h"
#include "QImageButton.h"
#include "QSliderCtrlBtn.h"
#include "QTextImageButton.h"
#include "QTimeEditEx.h"
#include "QVideoCutDlg.h"
#include "SegmentFitting.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// The item and the bar count time in microseconds; only the editors' ranges are in milliseconds.
const uint64_t kSecond = 1000000;

// The bar's children by their form names.
struct CutBarParts
{
    // Looks up the controls afresh from the bar, so it can be built wherever a test needs them.
    // The pointers are borrowed from the bar and are valid only as long as it lives.
    explicit CutBarParts(const QWidget& bar)
        : m_TrimDSlider(find<QDualSlider>(bar, "m_TrimDSlider"))
        , m_btnAddFile(find<QTextImageButton>(bar, "m_btnAddFile"))
        , m_btnEndSet(find<QImageButton>(bar, "m_btnEndSet"))
        , m_btnStartSet(find<QImageButton>(bar, "m_btnStartSet"))
        , m_labStart(find<QLabel>(bar, "m_labStart"))
        , m_labEnd(find<QLabel>(bar, "m_labEnd"))
        , m_endTimeEdit(find<QCustomTimeEdit>(bar, "m_endTimeEdit"))
        , m_startTimeEdit(find<QCustomTimeEdit>(bar, "m_startTimeEdit"))
        , m_btnPlayTrim(find<QImageButton>(bar, "m_btnPlayTrim"))
        , m_btnPauseTrim(find<QImageButton>(bar, "m_btnPauseTrim"))
        , m_btnStopTrim(find<QImageButton>(bar, "m_btnStopTrim"))
        , m_btnConvert(find<QTextImageButton>(bar, "m_btnConvert"))
        , m_btnCancel(find<QTextImageButton>(bar, "m_btnCancel"))
        , m_btnFormat(find<QTextImageButton>(bar, "m_btnFormat"))
    {
    }

    // The child must match in both name and class. A missing one ends the whole run at once
    // through qFatal(), because going on with a null pointer would crash later with no hint at
    // which name was wrong.
    template <class T> static T* find(const QWidget& bar, const char* name)
    {
        T* child = bar.findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    // Declared in the order of the constructor's initialiser list, which is the order in which
    // members are set.
    QDualSlider* m_TrimDSlider;
    QTextImageButton* m_btnAddFile;
    QImageButton* m_btnEndSet;
    QImageButton* m_btnStartSet;
    QLabel* m_labStart;
    QLabel* m_labEnd;
    QCustomTimeEdit* m_endTimeEdit;
    QCustomTimeEdit* m_startTimeEdit;
    QImageButton* m_btnPlayTrim;
    QImageButton* m_btnPauseTrim;
    QImageButton* m_btnStopTrim;
    QTextImageButton* m_btnConvert;
    QTextImageButton* m_btnCancel;
    QTextImageButton* m_btnFormat;
};

// The slider gives fractions from 0 to 1, while the bar's own thumb setters and the expected
// values in the tables are percents.
double startPercent(const QVideoCutDlg& bar)
{
    return CutBarParts(bar).m_TrimDSlider->getStartValue() * 100.0;
}

double endPercent(const QVideoCutDlg& bar)
{
    return CutBarParts(bar).m_TrimDSlider->getEndValue() * 100.0;
}

// The slider keeps its end thumb 2 px right of the start thumb, so equal cut times show 2 px apart.
double endTolerance(const QVideoCutDlg& bar, const YwVideoConvertItem& item, double tolerance)
{
    // On a track of 750 pixels the extra is 2 * 100 / 750, about 0.27 percent. It is granted only
    // when both times are equal, so the check stays tight for every other range. The track is the
    // slider's width less the width of both thumbs.
    if (item.trimStart() != item.trimEnd())
        return tolerance;
    return tolerance
        + 2 * 100.0
        / (CutBarParts(bar).m_TrimDSlider->width()
            - 2 * CutBarParts(bar).m_TrimDSlider->startThumb()->width());
}

double playPercent(const QVideoCutDlg& bar)
{
    return CutBarParts(bar).m_TrimDSlider->getPlayValue() * 100.0;
}

// Editors hold milliseconds: the range of each as (minimum, maximum) in ms since midnight.
QPair<int, int> range(QCustomTimeEdit* editor)
{
    // Reading both limits as plain integers lets one comparison check the pair and print both
    // numbers when it fails.
    return { editor->minimumTime().msecsSinceStartOfDay(), editor->maximumTime().msecsSinceStartOfDay() };
}

// Cuts the rest off instead of rounding: 1,999 us is 1 ms, and 999 us is 0.
int ms(uint64_t microseconds)
{
    return int(microseconds / 1000);
}

// What the bar lets the user do, one letter per control: E enabled, d disabled, h hidden.
QString controls(const QVideoCutDlg& bar)
{
    // The result is one line of text, so a table row describes the whole bar and a failure shows
    // every control at once. Hidden is tested before enabled, since a hidden button may be enabled
    // as well. isHidden() looks at the control's own flag and does not depend on whether its
    // window is on the screen.
    const CutBarParts ui(bar);
    auto state = [](const QWidget* w) { return w->isHidden() ? 'h' : w->isEnabled() ? 'E' : 'd'; };
    QString out;
    out += QStringLiteral("slider=%1").arg(state(ui.m_TrimDSlider));
    // The play thumb has only two states here, v for shown and h for hidden.
    out += QStringLiteral(" head=%1").arg(ui.m_TrimDSlider->playThumb()->isHidden() ? 'h' : 'v');
    out += QStringLiteral(" edits=%1%2").arg(state(ui.m_startTimeEdit)).arg(state(ui.m_endTimeEdit));
    out += QStringLiteral(" set=%1%2").arg(state(ui.m_btnStartSet)).arg(state(ui.m_btnEndSet));
    out += QStringLiteral(" play=%1 pause=%2 stop=%3")
               .arg(state(ui.m_btnPlayTrim))
               .arg(state(ui.m_btnPauseTrim))
               .arg(state(ui.m_btnStopTrim));
    out += QStringLiteral(" open=%1 format=%2 start=%3 cancel=%4")
               .arg(state(ui.m_btnAddFile))
               .arg(state(ui.m_btnFormat))
               .arg(state(ui.m_btnConvert))
               .arg(state(ui.m_btnCancel));
    return out;
}

// The brightest text pixel of a time editor's field, and the strongest blue of the range slider: what a
// user sees of whether they can be used.
int brightestText(QCustomTimeEdit* editor)
{
    // Only the inner field's rectangle is grabbed, so that a bright frame or button around it
    // cannot be taken for the text.
    const QImage image = editor->grab(editor->editor()->geometry()).toImage();
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, qGray(image.pixel(x, y)));
    return best;
}

int strongestBlue(QDualSlider* slider)
{
    // The track and its selection, without the thumbs laid over them.
    QImage image(slider->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill, any place the slider leaves unpainted
    // could give a chance result.
    image.fill(Qt::black);
    // The render flags leave out DrawChildren, and the thumbs are child widgets.
    slider->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Blue minus red is 0 for black, white and every grey, so only a bluish colour counts,
            // and a paler one counts less.
            const QRgb p = image.pixel(x, y);
            best = std::max(best, qBlue(p) - qRed(p));
        }
    return best;
}

} // namespace

// Each test, and each row of a table, gets a new bar from init() and loses it in cleanup(). Tests
// call the bar's slots directly, where the main window would call them, and read the result from
// the item, the thumbs, the editors and the signals.
class tst_QVideoCutDlg : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QVideoCutDlg> m_bar;
    std::unique_ptr<YwVideoConvertItem> m_item;

    // The test keeps ownership and the bar only gets the pointer. A second call deletes the item
    // made before, so a pointer from an earlier call must not be used after it.
    YwVideoConvertItem* item(uint64_t duration)
    {
        m_item.reset(new YwVideoConvertItem);
        m_item->m_duration = duration;
        return m_item.get();
    }

    // The start may go from 0 to the current end, and the end from the current start to the
    // source's length. A failed comparison returns from this helper only, so the calling test is
    // marked as failed but runs on.
    void verifyEditorLimits()
    {
        const CutBarParts ui(*m_bar);
        QCOMPARE(range(ui.m_startTimeEdit), qMakePair(0, ms(m_item->trimEnd())));
        // The end editor starts at the start: a step held there leaves the segment empty, which is refused
        // (an end of 0, the source's end mark, is never written).
        const int start = ms(m_item->trimStart());
        // The larger of the two is taken so that the expected range can never be upside down.
        QCOMPARE(range(ui.m_endTimeEdit), qMakePair(start, std::max(ms(m_item->m_duration), start)));
        // The editors must give back the exact microseconds although their ranges are whole
        // milliseconds: a start of 1,999 us reads as 1,999, not as 1,000. Otherwise just showing a
        // time would shorten it.
        QCOMPARE(ui.m_startTimeEdit->getCurrentTime(), m_item->trimStart());
        QCOMPARE(ui.m_endTimeEdit->getCurrentTime(), m_item->trimEnd());
    }

private slots:
    // The language is set before the bar is built, because it decides the sizes of some controls,
    // and it is set every time because sizesByLanguage() leaves another one behind. At a width of
    // 796 the slider is 776 wide.
    void init()
    {
        QConverterOperate::setLanguageType(QStringLiteral("English"));
        m_bar.reset(new QVideoCutDlg);
        m_bar->resize(796, 110);
        m_bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_bar.get(), TestWait::kMs));
    }

    // The bar goes first, so it is never left showing an item that has already been deleted.
    void cleanup()
    {
        m_bar.reset();
        m_item.reset();
    }

    // With a source loaded, Tab from Open walks the bottom row as it reads (the start and end times,
    // Format, Start), then the buttons that set the ends and play the segment, and comes round through
    // the range slider above; a button hidden (Stop, before a run) or disabled (the segment's Stop, while
    // it does not play) is passed over.
    void tabWalksTheRowAsItReads()
    {
        // The same calls, in the same order, as the step "load" in states(), so the bar is as it
        // would be with a source open.
        m_bar->OnStopTrim();
        m_bar->setCtrlEnable(true);
        m_bar->setVideoItemInfo(item(10 * kSecond));
        m_bar->TrimDSliderEnable(true);
        m_bar->activateWindow();
        // Only the active window has a focus widget, and the key presses below are sent to that
        // widget.
        QVERIFY(QTest::qWaitForWindowActive(m_bar.get(), TestWait::kMs));
        m_bar->findChild<QWidget*>("m_btnAddFile")->setFocus(Qt::TabFocusReason);
        // Cancel is in this list although it must be skipped: if it took the focus by mistake, its
        // name would then show up in the walk.
        const QStringList named { "m_btnAddFile", "m_startTimeEdit", "m_endTimeEdit", "m_btnFormat",
            "m_btnConvert", "m_btnCancel", "m_btnStartSet", "m_btnEndSet", "m_btnPlayTrim", "m_TrimDSlider" };
        // A time field takes a Tab for each of its sections before the next control.
        QStringList walked;
        // The walk ends when it is back at Open. On the first pass the list is empty and value(-1)
        // gives an empty string, so the loop starts; the limit of 30 ends it if the focus never
        // comes round.
        for (int i = 0; i < 30 && walked.value(walked.size() - 1) != "m_btnAddFile"; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* at = QApplication::focusWidget();
            // The focus can be on an inner part, such as the field inside a time editor, so the
            // search climbs to the nearest ancestor that has one of the names.
            while (at && !named.contains(at->objectName()))
                at = at->parentWidget();
            const QString name = at ? at->objectName() : QStringLiteral("(none)");
            // Several Tabs inside one control count as one stop, since a name is added only if it
            // differs from the last.
            if (walked.isEmpty() || walked.last() != name)
                walked << name;
        }
        QVERIFY(!m_bar->findChild<QWidget*>("m_btnCancel")->isVisibleTo(m_bar.get()));
        const QStringList expected { "m_startTimeEdit", "m_endTimeEdit", "m_btnFormat", "m_btnConvert",
            "m_btnStartSet", "m_btnEndSet", "m_btnPlayTrim", "m_TrimDSlider" };
        // Joined into one string, so a failure prints both orders in full. Open stands last
        // because the walk closes its circle there.
        QCOMPARE(walked.join(", "), (expected + QStringList { "m_btnAddFile" }).join(", "));
    }

    // Times are in microseconds. The zeros are written as uint64_t(0) because a value must have
    // exactly the type of its column, and a plain 0 would be an int.
    void setTrimTime_data()
    {
        QTest::addColumn<uint64_t>("duration");
        QTest::addColumn<uint64_t>("oldStart"); // a range shown before; oldEnd 0 = none
        QTest::addColumn<uint64_t>("oldEnd");
        QTest::addColumn<uint64_t>("start");
        QTest::addColumn<uint64_t>("end");
        QTest::addColumn<uint64_t>("storedStart");
        QTest::addColumn<uint64_t>("storedEnd");
        QTest::addColumn<double>("startThumb"); // percent; negative: not checked
        QTest::addColumn<double>("endThumb");

        const uint64_t d = 10 * kSecond;
        // An end of 0 is stored as the full length, 10 s, which puts the end thumb at 100.
        QTest::newRow("end 0 is the source's end") << d << uint64_t(0) << uint64_t(0) << 2 * kSecond
                                                   << uint64_t(0) << 2 * kSecond << d << 20.0 << 100.0;
        QTest::newRow("duration 0: end thumb at 100")
            << uint64_t(0) << uint64_t(0) << uint64_t(0) << uint64_t(0) << uint64_t(0) << uint64_t(0)
            << uint64_t(0) << 0.0 << 100.0;
        // 999 us is 0 whole milliseconds, so there is nothing to divide by and the thumbs take the
        // two ends of the track. The item still keeps 300 and 700 exactly.
        QTest::newRow("under 1 ms: thumbs at 0 and 100")
            << uint64_t(999) << uint64_t(0) << uint64_t(0) << uint64_t(300) << uint64_t(700) << uint64_t(300)
            << uint64_t(700) << 0.0 << 100.0;
        // This row and the next move the range past the old one in opposite directions. Moving the
        // start to 60 while the end still stands at 20 would have one thumb block the other, as
        // would the reverse order in the next row, so the bar has to cope with both.
        QTest::newRow("new range beyond the old end")
            << d << kSecond << 2 * kSecond << 6 * kSecond << 8 * kSecond << 6 * kSecond << 8 * kSecond << 60.0
            << 80.0;
        QTest::newRow("new range before the old start")
            << d << 6 * kSecond << 8 * kSecond << kSecond << 2 * kSecond << kSecond << 2 * kSecond << 10.0
            << 20.0;
        // Thumbs are placed from whole milliseconds: 1,999 us counts as 1 of 10,000 ms, which is
        // 0.01 percent, while the stored time keeps its 999 us.
        QTest::newRow("1,999 us of 10 s is 0.01 %")
            << d << uint64_t(0) << uint64_t(0) << uint64_t(1999) << 5 * kSecond << uint64_t(1999)
            << 5 * kSecond << 0.01 << 50.0;
        QTest::newRow("whole ms: 5,000,999 us is 50 %")
            << d << uint64_t(0) << uint64_t(0) << uint64_t(0) << uint64_t(5000999) << uint64_t(0)
            << uint64_t(5000999) << 0.0 << 50.0;
        // Both times become 10 s. The start thumb is not checked, because it is kept apart from an
        // end thumb at the same time.
        QTest::newRow("past the source: clamped")
            << d << uint64_t(0) << uint64_t(0) << 12 * kSecond << 15 * kSecond << d << d << -1.0 << 100.0;
        QTest::newRow("start after end: start clamped")
            << d << uint64_t(0) << uint64_t(0) << 7 * kSecond << 3 * kSecond << 3 * kSecond << 3 * kSecond
            << -1.0 << 30.0;
    }

    void setTrimTime()
    {
        QFETCH(uint64_t, duration);
        QFETCH(uint64_t, oldStart);
        QFETCH(uint64_t, oldEnd);
        QFETCH(uint64_t, start);
        QFETCH(uint64_t, end);
        // The old range is placed and shown first, and the spy is created after that, so the seeks
        // it counts can come only from setTrimTime().
        m_bar->TrimDSliderEnable(true);
        YwVideoConvertItem* it = item(duration);
        it->placeCut(oldStart, oldEnd);
        m_bar->setVideoItemInfo(it);
        QSignalSpy seeks(m_bar.get(), &QVideoCutDlg::sendPlayProToPlay);
        const double play = playPercent(*m_bar);

        m_bar->setTrimTime(start, end);

        // The stored values are checked before the thumbs, and the bar's own getters have to agree
        // with the item.
        QTEST(it->trimStart(), "storedStart");
        QTEST(it->trimEnd(), "storedEnd");
        QCOMPARE(m_bar->getStartTime(), it->trimStart());
        QCOMPARE(m_bar->getEndTime(), it->trimEnd());
        QFETCH(double, startThumb);
        QFETCH(double, endThumb);
        // The tolerance of 0.001 percent is much less than a pixel, about 0.13 percent on this
        // track, so the slider has to keep the value it was given and not one read back from the
        // thumb's position.
        if (startThumb >= 0)
            QVERIFY2(std::abs(startPercent(*m_bar) - startThumb) < 1e-3,
                qPrintable(QString::number(startPercent(*m_bar))));
        QVERIFY2(std::abs(endPercent(*m_bar) - endThumb) < endTolerance(*m_bar, *it, 1e-3),
            qPrintable(QString::number(endPercent(*m_bar))));
        // Showing a range neither moves the play thumb nor seeks.
        QCOMPARE(playPercent(*m_bar), play);
        QCOMPARE(seeks.count(), 0);
        verifyEditorLimits();
    }

    void hundredHourSource()
    {
        // Editors hold one day; the item and the thumbs keep the whole source.
        const uint64_t hour = 3600 * kSecond;
        m_bar->TrimDSliderEnable(true);
        YwVideoConvertItem* it = item(100 * hour);
        // Half of 100 hours is far past the 24 hours a QTime can hold, so any path that sent the
        // value through a QTime would lose days.
        it->placeCut(50 * hour, it->trimEnd());
        m_bar->setVideoItemInfo(it);
        QCOMPARE(it->trimEnd(), 100 * hour);
        QVERIFY(std::abs(startPercent(*m_bar) - 50) < 1e-3);
        QCOMPARE(endPercent(*m_bar), 100.0);
        const CutBarParts ui(*m_bar);
        QCOMPARE(ui.m_endTimeEdit->getCurrentTime(), 100 * hour);
        // The limit is the last millisecond of the day, while getCurrentTime() above still returns
        // all 100 hours. For this reason the range check of verifyEditorLimits() is not used here.
        QCOMPARE(ui.m_endTimeEdit->maximumTime(), QTime(23, 59, 59, 999));
        QSignalSpy seeks(m_bar.get(), &QVideoCutDlg::sendPlayProToPlay);
        // 75 of 100 hours is the fraction 0.75, and that fraction is what the player is asked to
        // seek to. It has to be worked out from the real length, not from the editor's one day.
        m_bar->startTimeChange(75 * hour);
        QCOMPARE(it->trimStart(), 75 * hour);
        QCOMPARE(seeks.count(), 1);
        QVERIFY(std::abs(seeks.first().at(0).toDouble() - 0.75) < 1e-3);
        m_bar->endValueChange(0.8);
        QCOMPARE(it->trimEnd(), 80 * hour);
    }

    // Half of 1,000,001 us is 500,000.5 and is stored as 500,000. Fractions outside 0 to 1 are
    // held to the ends of the source, and NaN leaves the time as it was.
    void fractionsTruncateToMicroseconds_data()
    {
        QTest::addColumn<uint64_t>("duration");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("isStart");
        QTest::addColumn<uint64_t>("expected");
        QTest::newRow("0.5 of 1,000,001 us") << uint64_t(1000001) << 0.5 << true << uint64_t(500000);
        QTest::newRow("end 0.5 of 1,000,001 us") << uint64_t(1000001) << 0.5 << false << uint64_t(500000);
        QTest::newRow("above 1 is the end") << 10 * kSecond << 1.5 << false << 10 * kSecond;
        QTest::newRow("below 0 is the start") << 10 * kSecond << -0.5 << true << uint64_t(0);
        QTest::newRow("NaN changes nothing") << 10 * kSecond << double(NAN) << true << kSecond;
    }

    void fractionsTruncateToMicroseconds()
    {
        QFETCH(uint64_t, duration);
        QFETCH(double, fraction);
        QFETCH(bool, isStart);
        YwVideoConvertItem* it = item(duration);
        // The start begins at 1 s so that the NaN row can show it unchanged and the row below 0
        // can show it moving to 0. The end given as 0 stands for the source's end.
        it->placeCut(isStart ? kSecond : 0, 0);
        m_bar->setVideoItemInfo(it);
        if (isStart)
            m_bar->startValueChange(fraction);
        else
            m_bar->endValueChange(fraction);
        QTEST(isStart ? it->trimStart() : it->trimEnd(), "expected");
        verifyEditorLimits();
    }

    // In the operation column several steps are separated by semicolons, each a name and, where
    // needed, a number. startValue and endValue take fractions, setStartValue and setEndValue
    // percents, startTime and endTime microseconds.
    void operationsMoveThumbsAndSeek_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<double>("play"); // play thumb percent before the operation
        QTest::addColumn<uint64_t>("expectStart");
        QTest::addColumn<uint64_t>("expectEnd");
        QTest::addColumn<double>("startThumb"); // percent after
        QTest::addColumn<double>("endThumb");
        QTest::addColumn<double>("playThumb");
        QTest::addColumn<int>("seeks");

        // Every row starts from 2 s .. 8 s of 10 s with the thumbs where setTrimTime put them.
        QTest::newRow("startValueChange moves nothing")
            << "startValue 0.3" << 50.0 << 3 * kSecond << 8 * kSecond << 20.0 << 80.0 << 50.0 << 0;
        QTest::newRow("endValueChange moves nothing")
            << "endValue 0.7" << 50.0 << 2 * kSecond << 7 * kSecond << 20.0 << 80.0 << 50.0 << 0;
        QTest::newRow("startTimeChange moves start and play, seeks")
            << "startTime 3000000" << 50.0 << 3 * kSecond << 8 * kSecond << 30.0 << 80.0 << 30.0 << 1;
        // The first end change after a range was shown does not touch the play thumb; the next one
        // moves it and seeks. The row after this needs two steps to see that, and counts one seek,
        // not two.
        QTest::newRow("first endTimeChange after setTrimTime keeps play")
            << "endTime 7000000" << 50.0 << 2 * kSecond << 7 * kSecond << 20.0 << 70.0 << 50.0 << 0;
        QTest::newRow("second endTimeChange moves play, seeks")
            << "endTime 7500000;endTime 7000000" << 50.0 << 2 * kSecond << 7 * kSecond << 20.0 << 70.0 << 70.0
            << 1;
        // 9 s is past the end at 8 s, so the start becomes 8 s, and the play thumb and the seek
        // follow the corrected time, not the one asked for.
        QTest::newRow("startTimeChange after end: clamped to end")
            << "startTime 9000000" << 50.0 << 8 * kSecond << 8 * kSecond << -1.0 << 80.0 << 80.0 << 1;
        QTest::newRow("endTimeChange before start: clamped to start")
            << "endTime 1000000" << 50.0 << 2 * kSecond << 2 * kSecond << -1.0 << 20.0 << 50.0 << 0;
        QTest::newRow("endTimeChange past the source: clamped to it")
            << "endTime 30000000" << 50.0 << 2 * kSecond << 10 * kSecond << 20.0 << 100.0 << 50.0 << 0;
        // Set Start and Set End take the time under the play thumb, 50 percent of 10 s = 5 s. The
        // player is already there, so no seek is sent.
        QTest::newRow("Set Start at play position")
            << "setStart" << 50.0 << 5 * kSecond << 8 * kSecond << 50.0 << 80.0 << 50.0 << 0;
        QTest::newRow("Set Start after the end gives the end")
            << "setStart" << 90.0 << 8 * kSecond << 8 * kSecond << -1.0 << 80.0 << 90.0 << 0;
        QTest::newRow("Set End at play position")
            << "setEnd" << 50.0 << 2 * kSecond << 5 * kSecond << 20.0 << 50.0 << 50.0 << 0;
        QTest::newRow("Set End before the start gives the start")
            << "setEnd" << 10.0 << 2 * kSecond << 2 * kSecond << -1.0 << 20.0 << 10.0 << 0;
        // These setters serve the display alone: the thumbs go to 40 and 60 while the item keeps 2
        // s and 8 s.
        QTest::newRow("thumb setters move only their thumb")
            << "setStartValue 40;setEndValue 60" << 50.0 << 2 * kSecond << 8 * kSecond << 40.0 << 60.0 << 50.0
            << 0;
    }

    void operationsMoveThumbsAndSeek()
    {
        QFETCH(QString, operation);
        QFETCH(double, play);
        m_bar->TrimDSliderEnable(true);
        YwVideoConvertItem* it = item(10 * kSecond);
        it->placeCut(2 * kSecond, 8 * kSecond);
        m_bar->setVideoItemInfo(it);
        // The play thumb is placed before the spy exists, so this call cannot add to the count of
        // seeks.
        m_bar->videoPlayPro(play);
        QSignalSpy seeks(m_bar.get(), &QVideoCutDlg::sendPlayProToPlay);

        // A step without a number, such as setStart, gets 0, which is not used. An unknown name
        // fails the test, so that a misspelt row cannot pass by doing nothing.
        for (const QString& step : operation.split(';')) {
            const QStringList parts = step.split(' ');
            const QString name = parts.value(0);
            const double value = parts.value(1).toDouble();
            if (name == "startValue")
                m_bar->startValueChange(value);
            else if (name == "endValue")
                m_bar->endValueChange(value);
            else if (name == "startTime")
                m_bar->startTimeChange(uint64_t(value));
            else if (name == "endTime")
                m_bar->endTimeChange(uint64_t(value));
            else if (name == "setStart")
                m_bar->OnBtnStartTimeSet();
            else if (name == "setEnd")
                m_bar->OnBtnEndTimeSet();
            else if (name == "setStartValue")
                m_bar->setStartValue(value);
            else if (name == "setEndValue")
                m_bar->setEndValue(float(value));
            else
                QFAIL(qPrintable(name));
        }

        QTEST(it->trimStart(), "expectStart");
        QTEST(it->trimEnd(), "expectEnd");
        QFETCH(double, startThumb);
        QFETCH(double, endThumb);
        QFETCH(double, playThumb);
        // Thumbs stand on pixels: a percent of a 750 px track is exact to well under 0.2.
        if (startThumb >= 0)
            QVERIFY2(std::abs(startPercent(*m_bar) - startThumb) < 0.2,
                qPrintable(QString::number(startPercent(*m_bar))));
        QVERIFY2(std::abs(endPercent(*m_bar) - endThumb) < endTolerance(*m_bar, *it, 0.2),
            qPrintable(QString::number(endPercent(*m_bar))));
        QVERIFY2(std::abs(playPercent(*m_bar) - playThumb) < 0.2,
            qPrintable(QString::number(playPercent(*m_bar))));
        // QTEST needs both sides to have the same type, and the column is an int.
        QTEST(int(seeks.count()), "seeks");
        // Whenever a seek was sent, its fraction has to match where the play thumb stands, or
        // picture and bar would show different times.
        if (!seeks.isEmpty())
            QVERIFY(std::abs(seeks.last().at(0).toDouble() * 100 - playThumb) < 0.2);
        verifyEditorLimits();
    }

    void editorsWriteAndRelayTheUsersTimes()
    {
        YwVideoConvertItem* it = item(10 * kSecond);
        it->placeCut(2 * kSecond, 8 * kSecond);
        // The editors start out disabled and would take no keys without this.
        m_bar->setCtrlEnable(true);
        m_bar->setVideoItemInfo(it);
        QSignalSpy starts(m_bar.get(), &QVideoCutDlg::emitStartTimeChange);
        QSignalSpy ends(m_bar.get(), &QVideoCutDlg::emitEndTimeChange);
        QTimeEditEx* editor = CutBarParts(*m_bar).m_startTimeEdit->editor();
        editor->setFocus();
        // Home goes to the front of the field, and the two shifted steps select both digits of the
        // hours so that typing replaces them. The nine digits then fill all sections in turn: 00
        // hours, 00 minutes, 05 seconds, 250 ms, which is 5,250,000 us.
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(editor, "000005250");
        // A report may go out for each digit typed, so only the last one is compared.
        QVERIFY(!starts.isEmpty());
        QCOMPARE(starts.last().at(0).value<uint64_t>(), uint64_t(5250000));
        // The bar asks the item itself; the main window hears of it, and the end stays.
        QCOMPARE(it->trimStart(), uint64_t(5250000));
        QCOMPARE(it->trimEnd(), 8 * kSecond);
        QCOMPARE(ends.count(), 0);
    }

    // The widths go up, down and up again without the range being set anew. If a thumb's value
    // were read back from its rounded pixel each time, the errors would add up over the four
    // steps.
    void resizeKeepsPercents()
    {
        m_bar->TrimDSliderEnable(true);
        YwVideoConvertItem* it = item(10 * kSecond);
        it->placeCut(6 * kSecond, 7 * kSecond);
        m_bar->setVideoItemInfo(it);
        m_bar->videoPlayPro(65);
        QSignalSpy seeks(m_bar.get(), &QVideoCutDlg::sendPlayProToPlay);
        for (int width : { 1600, 500, 796, 2000 }) {
            m_bar->resize(width, 110);
            QCOMPARE(CutBarParts(*m_bar).m_TrimDSlider->width(), width - 20);
            // One pixel of the shortest track is 0.25 %.
            QVERIFY2(std::abs(startPercent(*m_bar) - 60) < 0.25, qPrintable(QString::number(width)));
            QVERIFY2(std::abs(endPercent(*m_bar) - 70) < 0.25, qPrintable(QString::number(width)));
            QVERIFY2(std::abs(playPercent(*m_bar) - 65) < 0.25, qPrintable(QString::number(width)));
        }
        // Thumbs that move only because the bar was resized must not send the player anywhere.
        QCOMPARE(seeks.count(), 0);
    }

    void layoutAtOddWidth()
    {
        // An odd width shows how the centre is rounded: 801 / 2 gives 400. Play begins 6 pixels
        // right of it and Set End finishes 6 pixels left of it, at 406 and 394.
        m_bar->resize(801, 110);
        const CutBarParts ui(*m_bar);
        QCOMPARE(ui.m_btnPlayTrim->x(), 406);
        // Pause has the same place as Play, since only one of the two is shown at a time.
        QCOMPARE(ui.m_btnPauseTrim->x(), 406);
        QCOMPARE(ui.m_btnEndSet->x() + ui.m_btnEndSet->width(), 394);
        QCOMPARE(ui.m_btnStopTrim->x(), 406 + ui.m_btnPlayTrim->width() + 12);
        // The outer buttons keep 5 pixels from the sides, 801 - 5 = 796, and the slider 10, which
        // leaves it 801 - 20 = 781.
        QCOMPARE(ui.m_btnConvert->x() + ui.m_btnConvert->width(), 796);
        QCOMPARE(ui.m_btnAddFile->x(), 5);
        QCOMPARE(ui.m_TrimDSlider->geometry(), QRect(10, 5, 781, 38));
        // The second row is centred on C - F, F half the Format button.
        QCOMPARE(ui.m_btnFormat->width(), 60);
        QCOMPARE(ui.m_labEnd->x(), 400 - 30 + 6);
        QCOMPARE(ui.m_startTimeEdit->x() + ui.m_startTimeEdit->width(), 400 - 30 - 6);
    }

    // Each of the last three rows differs from English in one width: Start and Cancel in German,
    // the time editors in French, Open in Japanese.
    void sizesByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("editWidth");
        QTest::addColumn<int>("openWidth");
        QTest::addColumn<int>("convertWidth");
        QTest::newRow("English") << "English" << 138 << 77 << 77;
        QTest::newRow("Chinese") << "Chinese" << 138 << 77 << 77;
        QTest::newRow("German") << "German" << 138 << 77 << 87;
        QTest::newRow("French") << "French" << 114 << 77 << 77;
        QTest::newRow("Japanese") << "Japanese" << 138 << 87 << 77;
    }

    void sizesByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, editWidth);
        QFETCH(int, openWidth);
        QFETCH(int, convertWidth);
        QConverterOperate::setLanguageType(language);
        // Setting the language does not change a bar that already exists; retranslateUi() has to
        // be called to apply the new sizes and lay the controls out.
        m_bar->retranslateUi();
        const CutBarParts ui(*m_bar);
        QCOMPARE(ui.m_startTimeEdit->size(), QSize(editWidth, 24));
        QCOMPARE(ui.m_endTimeEdit->size(), QSize(editWidth, 24));
        QCOMPARE(ui.m_btnAddFile->size(), QSize(openWidth, 58));
        QCOMPARE(ui.m_btnConvert->size(), QSize(convertWidth, 58));
        // Cancel must be as wide as Start in every language, because one replaces the other when a
        // run begins or ends.
        QCOMPARE(ui.m_btnCancel->size(), QSize(convertWidth, 58));
        // Laid out again with the new sizes.
        QCOMPARE(ui.m_btnConvert->x(), m_bar->width() - convertWidth - 5);
        QCOMPARE(ui.m_labStart->x() + ui.m_labStart->width() + 8, ui.m_startTimeEdit->x());
        // The same English text is expected in all rows, so this tooltip does not depend on the
        // language set here.
        QCOMPARE(ui.m_btnStopTrim->toolTip(), QStringLiteral("Stop Segment"));
    }

    // The steps are run by states() in order, and the expected text has the form that controls()
    // builds. Steps that lead back to a stopped segment all share the text for "loaded", so any
    // control left in the wrong state shows up.
    void states_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        const QString empty = "slider=d head=h edits=dd set=dd play=d pause=h stop=d open=E format=E start=d "
                              "cancel=h";
        const QString loaded
            = "slider=E head=v edits=EE set=EE play=E pause=h stop=d open=E format=E start=E "
              "cancel=h";
        QTest::newRow("empty") << "" << empty;
        QTest::newRow("loaded") << "load" << loaded;
        QTest::newRow("segment playing") << "load;Play"
                                         << "slider=E head=v edits=EE set=EE play=h pause=E stop=E open=E "
                                            "format=E start=E cancel=h";
        // Pausing brings Play back but leaves Stop enabled, as there is still a segment to stop.
        QTest::newRow("segment paused") << "load;Play;Pause"
                                        << "slider=E head=v edits=EE set=EE play=E pause=h stop=E open=E "
                                           "format=E start=E cancel=h";
        QTest::newRow("segment stopped") << "load;Play;Stop" << loaded;
        QTest::newRow("player ends the segment") << "load;Play;playerStop" << loaded;
        // Starting a run while a segment plays also ends that playing: Pause gives way to a
        // disabled Play. Start is hidden and Cancel is the only button that can be used.
        QTest::newRow("converting") << "load;Play;convert on"
                                    << "slider=d head=v edits=dd set=dd play=d pause=h stop=d open=d "
                                       "format=d start=h cancel=E";
        QTest::newRow("converted") << "load;convert on;convert off" << loaded;
        // The end of a run enables the slider again but does not bring back the play thumb, which
        // was hidden by turning the slider off before the run.
        QTest::newRow("converted with the slider off")
            << "load;slider off;convert on;convert off"
            << "slider=E head=h edits=EE set=EE play=E pause=h stop=d open=E format=E start=E cancel=h";
        // A reset disables the editors and the segment's buttons but leaves the slider enabled
        // with its play thumb, which is how it differs from the empty bar.
        QTest::newRow("reset") << "load;Play;reset"
                               << "slider=E head=v edits=dd set=dd play=d pause=h stop=d open=E format=E "
                                  "start=d cancel=h";
    }

    void states()
    {
        QFETCH(QString, steps);
        const CutBarParts ui(*m_bar);
        YwVideoConvertItem* it = item(10 * kSecond);
        // The row "empty" has no steps at all; without SkipEmptyParts its empty string would count
        // as one unknown step and fail.
        for (const QString& step : steps.split(';', Qt::SkipEmptyParts)) {
            if (step == "load") {
                // As the main window does after opening an item in the player.
                m_bar->OnStopTrim();
                m_bar->setCtrlEnable(true);
                m_bar->setVideoItemInfo(it);
                m_bar->TrimDSliderEnable(true);
            } else if (step == "Play") {
                // The segment's buttons are clicked and not called as slots, so a button that is
                // wrongly hidden or not connected is noticed as well.
                QTest::mouseClick(ui.m_btnPlayTrim, Qt::LeftButton);
            } else if (step == "Pause") {
                QTest::mouseClick(ui.m_btnPauseTrim, Qt::LeftButton);
            } else if (step == "Stop") {
                QTest::mouseClick(ui.m_btnStopTrim, Qt::LeftButton);
            } else if (step == "playerStop") {
                m_bar->OnStopTrim();
            } else if (step == "convert on") {
                m_bar->IsStartConverterSet(true);
            } else if (step == "convert off") {
                m_bar->IsStartConverterSet(false);
            } else if (step == "slider off") {
                m_bar->TrimDSliderEnable(false);
            } else if (step == "reset") {
                m_bar->resetCutDlg();
            } else {
                QFAIL(qPrintable(step));
            }
        }
        QTEST(controls(*m_bar), "expected");
    }

    // What cannot be used looks it: the editors' times and the range fade with nothing loaded and while
    // a run converts, as the buttons beside them do.
    void disabledControlsLookDisabled()
    {
        const CutBarParts ui(*m_bar);
        // Measures both at once. It is called three times on the same bar, before loading, after
        // loading and during a run, so the loaded look serves as the measure for the other two.
        auto look
            = [&] { return qMakePair(brightestText(ui.m_startTimeEdit), strongestBlue(ui.m_TrimDSlider)); };
        const auto empty = look();
        m_bar->setCtrlEnable(true);
        m_bar->setVideoItemInfo(item(10 * kSecond));
        m_bar->TrimDSliderEnable(true);
        const auto loaded = look();
        m_bar->IsStartConverterSet(true);
        const auto converting = look();
        // The loaded state is checked first, since a dim text or a slider without blue there would
        // make the comparisons below meaningless.
        QVERIFY2(loaded.first >= 200, qPrintable(QString::number(loaded.first)));
        QVERIFY(loaded.second > 0);
        // The text has a fixed limit, but the blue is compared with the loaded slider: it must
        // fall below half of it.
        for (const auto& dim : { empty, converting }) {
            QVERIFY2(dim.first <= 130, qPrintable(QString::number(dim.first)));
            QVERIFY2(dim.second * 2 < loaded.second,
                qPrintable(QStringLiteral("%1 against %2").arg(dim.second).arg(loaded.second)));
        }
    }

    void ownSlotRunsBeforeTheRelay()
    {
        m_bar->setCtrlEnable(true);
        const CutBarParts ui(*m_bar);
        bool pauseShownWhenHeard = false;
        // The flag is set inside the handler because after the click both the bar's own slot and
        // the relay have run, and their order could no longer be seen. A listener that asks the
        // bar for its state has to find Pause already shown.
        connect(m_bar.get(), &QVideoCutDlg::emitPlaySelect, this,
            [&] { pauseShownWhenHeard = !ui.m_btnPauseTrim->isHidden(); });
        QSignalSpy plays(m_bar.get(), &QVideoCutDlg::emitPlaySelect);
        QTest::mouseClick(ui.m_btnPlayTrim, Qt::LeftButton);
        QCOMPARE(plays.count(), 1);
        QVERIFY(pauseShownWhenHeard);
    }

    // After a reset the thumbs span the whole track, the play thumb is at 0 and both editors allow
    // nothing but 0. The player is not asked to seek, as there is no source left to seek in.
    void resetCutDlg()
    {
        m_bar->TrimDSliderEnable(true);
        YwVideoConvertItem* it = item(10 * kSecond);
        it->placeCut(2 * kSecond, 8 * kSecond);
        m_bar->setVideoItemInfo(it);
        m_bar->videoPlayPro(50);
        QSignalSpy seeks(m_bar.get(), &QVideoCutDlg::sendPlayProToPlay);
        m_bar->resetCutDlg();
        QCOMPARE(startPercent(*m_bar), 0.0);
        QCOMPARE(endPercent(*m_bar), 100.0);
        QCOMPARE(playPercent(*m_bar), 0.0);
        QCOMPARE(seeks.count(), 0);
        const CutBarParts ui(*m_bar);
        QCOMPARE(range(ui.m_startTimeEdit), qMakePair(0, 0));
        QCOMPARE(range(ui.m_endTimeEdit), qMakePair(0, 0));
        QCOMPARE(ui.m_endTimeEdit->getCurrentTime(), uint64_t(0));
    }

    void deletedItemReadsAsNone()
    {
        // Made with new and not through item(), since the test has to delete it itself while the
        // bar is still showing it.
        auto* it = new YwVideoConvertItem;
        it->m_duration = 10 * kSecond;
        it->placeCut(it->trimStart(), 4 * kSecond);
        m_bar->TrimDSliderEnable(true);
        m_bar->setVideoItemInfo(it);
        QCOMPARE(m_bar->getItemInfo(), it);
        delete it;
        QSignalSpy seeks(m_bar.get(), &QVideoCutDlg::sendPlayProToPlay);
        QCOMPARE(m_bar->getItemInfo(), nullptr);
        QCOMPARE(m_bar->getStartTime(), uint64_t(0));
        QCOMPARE(m_bar->getEndTime(), uint64_t(0));
        // The end thumb stands at 40 percent at this point. It is remembered because deleting the
        // item does not reset the slider, and none of the calls below may move it.
        const double end = endPercent(*m_bar);
        // Every way of changing a time is called in turn; each has to notice that the item is gone
        // and return without writing or seeking.
        m_bar->startTimeChange(kSecond);
        m_bar->endTimeChange(2 * kSecond);
        m_bar->startValueChange(0.5);
        m_bar->endValueChange(0.5);
        m_bar->OnBtnStartTimeSet();
        m_bar->OnBtnEndTimeSet();
        m_bar->setTrimTime(kSecond, 2 * kSecond);
        QCOMPARE(seeks.count(), 0);
        QCOMPARE(endPercent(*m_bar), end);
    }

    // The bar follows its item whoever writes it: Simple Mode's fitting moves the start of the segment
    // the bar shows, and the bar shows the moved start without seeking. Once the bar shows another
    // item, the first one's changes no longer reach it.
    void followsItsItemWrittenElsewhere()
    {
        YwVideoConvertItem* shown = item(10 * kSecond);
        shown->placeCut(2 * kSecond, 8 * kSecond);
        // This item is never given to the bar. It lies before the shown one in the list and ends
        // at 4 s, so it overlaps the shown segment, which starts at 2 s.
        YwVideoConvertItem before;
        before.m_duration = 10 * kSecond;
        before.placeCut(before.trimStart(), 4 * kSecond);
        m_bar->setVideoItemInfo(shown);
        QSignalSpy seeks(m_bar.get(), &QVideoCutDlg::sendPlayProToPlay);

        QList<int> moved;
        // The shown item has index 1 in the list, and it is the one moved. Its start goes to one
        // microsecond after the other's end, 4,000,001 us; the end stays at 8 s.
        QCOMPARE(SegmentFitting::fit({ &before, shown }, &moved), QList<int>());
        QCOMPARE(moved, QList<int> { 1 });
        const CutBarParts ui(*m_bar);
        QCOMPARE(quint64(ui.m_startTimeEdit->getCurrentTime()), quint64(4 * kSecond + 1));
        QCOMPARE(quint64(ui.m_endTimeEdit->getCurrentTime()), quint64(8 * kSecond));
        // The extra microsecond is lost in whole milliseconds, 4,000 of 10,000, so the thumb
        // stands at 40.
        QVERIFY2(
            std::abs(startPercent(*m_bar) - 40) < 1e-3, qPrintable(QString::number(startPercent(*m_bar))));
        verifyEditorLimits();
        QCOMPARE(seeks.count(), 0);

        YwVideoConvertItem other;
        other.m_duration = 10 * kSecond;
        other.placeCut(other.trimStart(), 5 * kSecond);
        m_bar->setVideoItemInfo(&other);
        // Written after the bar has changed to the other item, so the editors must keep that
        // item's 0 and 5 s.
        shown->setCutRange(kSecond, 9 * kSecond);
        QCOMPARE(quint64(ui.m_startTimeEdit->getCurrentTime()), quint64(0));
        QCOMPARE(quint64(ui.m_endTimeEdit->getCurrentTime()), quint64(5 * kSecond));
        // The other item is a local variable and ends with this function, so the bar is given back
        // the item the test class owns, which lives until cleanup().
        m_bar->setVideoItemInfo(m_item.get());
    }

    // A null pointer does not clear the bar; it keeps the item it has, and its times can still be
    // read. Clearing is the task of resetCutDlg().
    void nullItemChangesNothing()
    {
        YwVideoConvertItem* it = item(10 * kSecond);
        it->placeCut(it->trimStart(), 4 * kSecond);
        m_bar->setVideoItemInfo(it);
        m_bar->setVideoItemInfo(nullptr);
        QCOMPARE(m_bar->getItemInfo(), it);
        QCOMPARE(m_bar->getEndTime(), 4 * kSecond);
    }

    void sliderDragsAreRelayed()
    {
        m_bar->TrimDSliderEnable(true);
        YwVideoConvertItem* it = item(10 * kSecond);
        m_bar->setVideoItemInfo(it);
        QSignalSpy starts(m_bar.get(), &QVideoCutDlg::emitStartValueChange);
        QSignalSpy presses(m_bar.get(), &QVideoCutDlg::emitSliderMousePress);
        QSignalSpy releases(m_bar.get(), &QVideoCutDlg::emitSliderMouseRelease);
        QSignalSpy seeks(m_bar.get(), &QVideoCutDlg::sendPlayProToPlay);
        QWidget* thumb = CutBarParts(*m_bar).m_TrimDSlider->startThumb();
        // The thumb is gripped near its lower end, in the middle of its width. Moving 200 pixels
        // on a track of about 750 gives roughly 0.27, safely above the 0.2 asked for below.
        const QPoint grip(thumb->width() / 2, thumb->height() - 4);
        const QPoint to = grip + QPoint(200, 0);
        QTest::mousePress(thumb, Qt::LeftButton, Qt::NoModifier, grip);
        // QTest only moves the cursor; the drag needs the move event itself.
        QMouseEvent move(
            QEvent::MouseMove, to, thumb->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(thumb, &move);
        QTest::mouseRelease(thumb, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(presses.count(), 1);
        QCOMPARE(releases.count(), 1);
        QVERIFY(!starts.isEmpty());
        QVERIFY(starts.last().at(0).toDouble() > 0.2);
        // The drag seeks by itself, so the picture follows the thumb even before anything has been
        // written to the item.
        QVERIFY(!seeks.isEmpty());
        // The bar writes the item only when the main window calls back.
        QCOMPARE(it->trimStart(), uint64_t(0));
    }
};

// The bar is a widget, so the generated main() creates a QApplication before running the slots;
// the included moc file supplies the meta-object of the class above.
QTEST_MAIN(tst_QVideoCutDlg)
#include "tst_QVideoCutDlg.moc"
