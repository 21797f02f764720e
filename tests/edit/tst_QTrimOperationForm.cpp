/*
 * Drives the form from outside: the tests find its child widgets by object name, send mouse and
 * key events, and compare labels, slider marks, the chapter list and the signals sent. Tests that
 * need playback build a Rig, where a request goes as a form signal to the player manager and the
 * result returns through manager signals and the shared edit model. The others use a bare form
 * with just a model, or with none. Trim asks through emitTrimChapter when chapters are listed and
 * through emitTrim when they are not. Slider values are fractions of the range in force, while
 * times are in microseconds.
 */
#include "EditPreviewSink.h"
#include "NorvaCodec.h"
#include "QTrimOperationForm.h"
#include "QVEDualSlider.h"
#include "QVESliderCtrlBtn.h"
#include "QVideoEditingSettings.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "TrimRangeMath.h"
#include "YWInfoManager.h"
#include "YWPlayerManager.h"

#include <QCheckboxCombobox.h>
#include <QYWBaseButton.h>
#include <QYWScrollBar.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTime>
#include <QVBoxLayout>
#include <QTest>

// The Trim tab wired as the edit window wires it, to the real preview player and edit model on
// h264_aac.mp4 (10 s at 25 fps, chapters 0-3 s, 3-7 s, 7-10 s), driven by mouse and keys.

namespace {

// Times are in microseconds: 10 s is 10000000, and one frame at 25 fps is 1000000 / 25 = 40000.
constexpr quint64 kDuration = 10000000;
constexpr quint64 kFrame = 40000;

// Finds a descendant by object name and type. A missing one aborts the whole run through qFatal,
// so callers use the result without a null check; renaming a widget in the form breaks the tests
// here.
template<class T>
T* child(QWidget* form, const char* name)
{
    T* widget = form->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// Presses a handle at its centre, drags it so that its left edge lands at x (slider coordinates) and
// releases it there.
void drag(QVESliderCtrlBtn* handle, int x)
{
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // handle->x() is in the slider's coordinates, so x - handle->x() is the distance to travel. A
    // handle at 100 that should land at 250 gets a move of 150 from the grip.
    const QPoint local = grip + QPoint(x - handle->x(), 0);
    // Taken before the move is sent: the handle travels during the move, so the same local point
    // would afterwards mean another place on the screen.
    const QPoint global = handle->mapToGlobal(local);
    // Built by hand so that the event reports the left button as held, which is what tells a drag
    // from a hover.
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    // Mapped back only now, against the handle's new position, so the release falls on the same
    // screen point as the move and adds no further travel.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(global));
}

// Requests run from the form to the manager and state runs back. The form holds no pointer to the
// manager, so a connection left out here shows up as a request without effect or as a display that
// stays stale.
void wire(QTrimOperationForm& form, YWPlayerManager& manager)
{
    using F = QTrimOperationForm;
    using M = YWPlayerManager;
    QObject::connect(&form, &F::emitPreviousStep, &manager, &M::onPreviousStep);
    QObject::connect(&form, &F::emitNextStep, &manager, &M::onNextStep);
    QObject::connect(&form, &F::emitTrimPlay, &manager, &M::onTrimPlay);
    QObject::connect(&form, &F::emitTrimPause, &manager, &M::onTrimPause);
    QObject::connect(&form, &F::emitPause, &manager, &M::onPause);
    QObject::connect(&form, &F::emitStop, &manager, &M::onStop);
    QObject::connect(&form, &F::emitPlay, &manager, &M::onPlay);
    QObject::connect(&form, &F::emitSliderSendPlayProToPlay, &manager, &M::progressValueChange);
    QObject::connect(&form, &F::emitSliderMousePress, &manager, &M::beginAsyncSeek);
    QObject::connect(&form, &F::emitSliderMouseRelease, &manager, &M::endAsyncSeek);
    QObject::connect(&form, &F::emitTrim, &manager, &M::onTrim);
    QObject::connect(&form, &F::emitTrimChapter, &manager, &M::onTrimChapter);
    QObject::connect(&form, &F::emitReset, &manager, &M::onReset);
    QObject::connect(&manager, &M::emitPlayFinish, &form, &F::playFinish);
    QObject::connect(&manager, &M::emitPlayProgress, &form, &F::setPlayProcess);
    QObject::connect(&manager, &M::emitPlayTime2, &form, &F::setTime);
    // emitPlayState is overloaded, so its address is ambiguous until the bool version is picked.
    QObject::connect(&manager, QOverload<bool>::of(&M::emitPlayState), &form, &F::showPlayOrPause);
    QObject::connect(&manager, &M::emitTrimPlayState, &form, &F::showTrimPlayOrPause);
    QObject::connect(&manager, &M::emitStartEndProgressValue, &form, &F::setStartEndProgressValue);
    QObject::connect(&manager, &M::emitTrimTimeChange, &form, &F::trimTimeChange);
}

// Player, model and tab as the edit window makes them; the configuration completed with the source's
// chapters as the window's loader does.
struct Rig
{
    // With both arguments 0 the range is the whole file; an end of 0 stands for the duration.
    explicit Rig(quint64 trimStart = 0, quint64 trimEnd = 0)
    {
        new EditPreviewSink(&model, &manager, &model);
        form.setEditSettings(&model);
        wire(form, manager);
        VEEditConfig config;
        config.trimStart = trimStart;
        config.trimEnd = trimEnd;
        config.outputWidth = 320;
        config.outputHeight = 240;
        YWInfoManager info;
        info.createrPlayer();
        const QString path = TestEnv::fixture("h264_aac.mp4");
        // The && skips the player when the file's information cannot be read. A failing QVERIFY
        // would only leave this constructor, so the outcome is kept in opened and each test using
        // a Rig checks it first.
        opened = info.setMediaFile(path, 0, false) && manager.setPlayFile(path, config, 3);
        config.chapters = info.getChapterInfo();
        // The model must hold the range and the chapters before loadingSetting() below, which
        // fills the form's list and labels from it.
        model.setEditConfig(config);
        form.resize(903, 193);
        form.show();
        form.loadingSetting();
    }
    QVEDualSlider* slider() { return child<QVEDualSlider>(&form, "m_TrimDSlider"); }
    QCheckboxCombobox* chapters() { return child<QCheckboxCombobox>(&form, "m_cbbChater"); }
    // Members are destroyed in reverse order: the form goes first, while the model and the manager
    // it is tied to still exist. Keep this order when adding members.
    YWPlayerManager manager;
    QVideoEditingSettings model;
    QTrimOperationForm form;
    bool opened = false;
};

// Number of pixels a handle can travel. The start handle's left edge runs from 0 to this length,
// the end handle's from one handle width to one handle width plus this length, which is why drags
// of the end handle add that width. For example, a slider 800 wide with handles of 10 has a track
// of 780: a start at x = 195 reads 0.25, an end at x = 10 + 585 reads 0.75.
int trackLength(QVEDualSlider* slider)
{
    return slider->width() - 2 * slider->startButton()->width();
}

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase() ahead of the rest, and
// calls a slot once per row when a twin with the suffix _data exists. Each test builds its own
// widgets, so what they share is the process-wide setup from initTestCase().
class tst_QTrimOperationForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startState();
    void dragBothHandlesThenTrim();
    void resizeKeepsBothMarks();
    void preselection_data();
    void preselection();
    void trimWithAnotherChapterCurrent();
    void resetWithChapters();
    void labelsFollowTheModel();
    void frameStepsMoveTheFocusedHandle();
    void untouchedHandlesKeepTheRangeWithoutAPlayer();
    void aStartBetweenMillisecondsReadsAlike();
    void timeTexts_data();
    void timeTexts();
    void chapterLists_data();
    void chapterLists();
    void escapeAndReturnReachTheDialog();
};

// Prepares what the whole process shares. A failure here makes Qt Test skip the remaining tests
// instead of running them on a half-made setup.
void tst_QTrimOperationForm::initTestCase()
{
    TestEnv::isolateHome();
    // The spies read the ranges as values, not as empty variants.
    qRegisterMetaType<uint64_t>("uint64_t");
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
}

void tst_QTrimOperationForm::startState()
{
    QTrimOperationForm form;
    form.resize(903, 193);
    form.show();
    // isVisible() is true only once the window and all parents are shown, so the checks on the
    // buttons below need the window up.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!child<QYWBaseButton>(&form, "m_btnPlay")->isVisible());
    QVERIFY(child<QYWBaseButton>(&form, "m_btnPause")->isVisible());
    QVERIFY(!child<QYWBaseButton>(&form, "m_btnTrimPause")->isVisible());
    QVERIFY(child<QYWBaseButton>(&form, "m_btnTrimPlay")->isVisible());
    QVERIFY(!child<QCheckboxCombobox>(&form, "m_cbbChater")->isVisible());
    QCOMPARE(child<QLabel>(&form, "m_lblTime")->text(), QString("00:00:00.000 / 00:00:00.000"));
    QCOMPARE(child<QLabel>(&form, "m_lblStartTime")->text(), QString("00:00:00.000"));
    QCOMPARE(child<QYWBaseButton>(&form, "m_btnTrim")->toolTip(), QString("Trim"));
    // Without an edit model nothing asks for a range but Trim, which asks for the whole file.
    QSignalSpy trims(&form, &QTrimOperationForm::emitTrim);
    QSignalSpy resets(&form, &QTrimOperationForm::emitReset);
    // Must be harmless with no model set; the counts below show that it and Reset send no reset
    // request.
    form.loadingSetting();
    QTest::mouseClick(child<QYWBaseButton>(&form, "m_btnReset"), Qt::LeftButton);
    QCOMPARE(resets.count(), 0);
    QTest::mouseClick(child<QYWBaseButton>(&form, "m_btnTrim"), Qt::LeftButton);
    QCOMPARE(trims.count(), 1);
    QCOMPARE(trims.at(0).at(0).value<uint64_t>(), uint64_t(0));
    QCOMPARE(trims.at(0).at(1).value<uint64_t>(), uint64_t(0));

    form.setDisableSnapshot(true);
    QVERIFY(!child<QYWBaseButton>(&form, "m_btnSnapshot")->isEnabled());
    QVERIFY(!child<QYWBaseButton>(&form, "m_btnSnapshotMenu")->isEnabled());
    form.setDisableSnapshot(false);
    QVERIFY(child<QYWBaseButton>(&form, "m_btnSnapshotMenu")->isEnabled());
}

void tst_QTrimOperationForm::dragBothHandlesThenTrim()
{
    Rig rig;
    QVERIFY(rig.opened);
    QVERIFY(QTest::qWaitForWindowExposed(&rig.form));
    QVEDualSlider* slider = rig.slider();
    const int length = trackLength(slider);
    // Also what makes the tolerances below tight enough: at over 600 pixels for 10 s, one pixel is
    // less than 17 ms.
    QVERIFY(length > 600); // the slider follows the form's width
    const int startWidth = slider->startButton()->width();

    QSignalSpy chapterTrims(&rig.form, &QTrimOperationForm::emitTrimChapter);
    drag(slider->startButton(), length / 4);
    drag(slider->endButton(), startWidth + length * 3 / 4);
    const double a = slider->getStartValue();
    const double b = slider->getEndValue();
    // Two pixels of slack cover the integer division in length / 4 and the rounding to a whole
    // pixel.
    QVERIFY2(qAbs(a - 0.25) < 2.0 / length, qPrintable(QString::number(a)));
    QVERIFY2(qAbs(b - 0.75) < 2.0 / length, qPrintable(QString::number(b)));
    // The start handle's tool tip follows the drag; the labels wait for the player.
    QVERIFY2(slider->startButton()->toolTip().startsWith("00:00:02."), qPrintable(slider->startButton()->toolTip()));
    QCOMPARE(child<QLabel>(&rig.form, "m_lblStartTime")->text(), QString("00:00:00.000"));

    QTest::mouseClick(child<QYWBaseButton>(&rig.form, "m_btnTrim"), Qt::LeftButton);
    QCOMPARE(chapterTrims.count(), 1);
    // One pixel's worth of time, rounded up: a track of 800 gives 10000000 / 800 + 1 = 12501.
    const quint64 onePixel = kDuration / quint64(length) + 1;
    VEEditConfig config;
    rig.model.getEditConfig(config);
    // The slack is added on both sides rather than subtracted from the difference: these values
    // are unsigned, and a start just under 2500000 would wrap to a huge number.
    QVERIFY2(config.trimStart + onePixel > 2500000 && config.trimStart < 2500000 + onePixel,
        qPrintable(QString::number(config.trimStart)));
    QVERIFY2(config.trimEnd + onePixel > 7500000 && config.trimEnd < 7500000 + onePixel,
        qPrintable(QString::number(config.trimEnd)));
    // Exactly what the handles marked, and what the player now plays.
    QCOMPARE(config.trimStart, quint64(a * kDuration));
    // The handle's value is a float, so going to double and back loses nothing. The product is
    // formed in double and cut to whole microseconds; the exact comparison holds only while the
    // form calculates the same way.
    QCOMPARE(config.trimEnd, quint64(float(b) * double(kDuration)));
    QCOMPARE(quint64(rig.manager.getPlaylength()), config.trimEnd - config.trimStart);
    // Entry 0 of the list names the range in force; the slider spans it again.
    QCOMPARE(config.chapters.at(0).start, config.trimStart);
    QCOMPARE(config.chapters.at(0).end, config.trimEnd);
    // The list text cuts to whole seconds, so about 2.5 s and 7.5 s read as 02 and 07.
    QCOMPARE(rig.chapters()->itemText(0), QString("Current, 00:00:02-00:00:07"));
    // The values are fractions of the range in force, not of the file. After Trim the new range
    // fills the track, so the handles return to 0 and 1 although the range itself is shorter.
    QCOMPARE(slider->getStartValue(), 0.0f);
    QCOMPARE(slider->getEndValue(), 1.0f);
    QCOMPARE(child<QLabel>(&rig.form, "m_lblStartTime")->text(), TrimRangeMath::timeToString(config.trimStart));
    QCOMPARE(child<QLabel>(&rig.form, "m_lblEndTime")->text(), TrimRangeMath::timeToString(config.trimEnd));

    // A second Trim with the handles untouched keeps the range to the microsecond.
    QTest::mouseClick(child<QYWBaseButton>(&rig.form, "m_btnTrim"), Qt::LeftButton);
    VEEditConfig again;
    rig.model.getEditConfig(again);
    QCOMPARE(again.trimStart, config.trimStart);
    QCOMPARE(again.trimEnd, config.trimEnd);
}

void tst_QTrimOperationForm::resizeKeepsBothMarks()
{
    Rig rig;
    QVERIFY(rig.opened);
    QVEDualSlider* slider = rig.slider();
    const int length = trackLength(slider);
    drag(slider->startButton(), length / 5);
    drag(slider->endButton(), slider->startButton()->width() + length * 3 / 5);
    const float a = slider->getStartValue();
    const float b = slider->getEndValue();
    // Widening and then narrowing are both compared with the marks from before the first resize,
    // so rounding that adds up from one resize to the next would show.
    for (const QSize& size : {QSize(1400, 193), QSize(700, 150)}) {
        rig.form.resize(size);
        // Recalculated for each size, because a pixel is a larger fraction on a shorter track.
        const double pixel = 1.0 / trackLength(slider);
        QVERIFY2(qAbs(slider->getStartValue() - a) <= pixel, qPrintable(QString::number(slider->getStartValue())));
        QVERIFY2(qAbs(slider->getEndValue() - b) <= pixel, qPrintable(QString::number(slider->getEndValue())));
    }
}

void tst_QTrimOperationForm::preselection_data()
{
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("end");
    QTest::addColumn<int>("item");
    // The start is 999 us late and the end 999 us early. Matching on truncated milliseconds would
    // miss this row, since 6999001 gives 6999 and the chapter's end gives 7000; the distance has
    // to be compared.
    QTest::newRow("chapter 2 within 999 us") << quint64(3000999) << quint64(6999001) << 2;
    QTest::newRow("chapter 3 exactly") << quint64(7000000) << quint64(10000000) << 3;
    // One matching end is not enough: without both, entry 0, the current range, stays selected.
    QTest::newRow("only the start matches") << quint64(3000000) << quint64(6000000) << 0;
    QTest::newRow("only the end matches") << quint64(4000000) << quint64(7000000) << 0;
    QTest::newRow("whole file") << quint64(0) << quint64(0) << 0;
}

void tst_QTrimOperationForm::preselection()
{
    QFETCH(quint64, start);
    QFETCH(quint64, end);
    QFETCH(int, item);
    Rig rig(start, end);
    QVERIFY(rig.opened);
    // Entry 0 for the current range plus the three chapters, so chapter n sits at index n.
    QCOMPARE(rig.chapters()->count(), 4);
    QVERIFY(rig.chapters()->isVisible());
    QCOMPARE(rig.chapters()->currentIndex(), item);
    QVERIFY(rig.chapters()->itemCheckState(item));
    // Loading again gives the same list and asks for nothing either.
    QSignalSpy chapterTrims(&rig.form, &QTrimOperationForm::emitTrimChapter);
    // A second load has to replace the entries. If it appended them, the count and the number of
    // checkboxes would grow to 8.
    rig.form.loadingSetting();
    QCOMPARE(rig.chapters()->count(), 4);
    QCOMPARE(rig.chapters()->checkboxCount(), 4);
    QCOMPARE(rig.chapters()->currentIndex(), item);
    QCOMPARE(chapterTrims.count(), 0);
    // The preselection asks for no range: the model still has the configured one.
    QCOMPARE(quint64(rig.model.getTrimStartTime()), start);
    QCOMPARE(quint64(rig.model.getTrimEndTime()), end);
    // Labels: the end 0 shows the duration.
    QCOMPARE(child<QLabel>(&rig.form, "m_lblEndTime")->text(), TrimRangeMath::timeToString(end == 0 ? kDuration : end));
}

void tst_QTrimOperationForm::trimWithAnotherChapterCurrent()
{
    Rig rig;
    QVERIFY(rig.opened);
    QSignalSpy chapterTrims(&rig.form, &QTrimOperationForm::emitTrimChapter);
    // Choosing a chapter is itself a request: it sends the range once and the player takes it
    // over, here 7 s - 3 s = 4 s.
    rig.chapters()->setCurrentIndex(2);
    QCOMPARE(chapterTrims.count(), 1);
    QCOMPARE(chapterTrims.at(0).at(0).value<uint64_t>(), uint64_t(3000000));
    QCOMPARE(chapterTrims.at(0).at(1).value<uint64_t>(), uint64_t(7000000));
    QCOMPARE(quint64(rig.manager.getPlaylength()), quint64(4000000));

    // Trim while chapter 2 is current: the list goes to item 0 and exactly one range is asked for.
    drag(rig.slider()->endButton(), rig.slider()->startButton()->width() + trackLength(rig.slider()) / 2);
    chapterTrims.clear();
    QTest::mouseClick(child<QYWBaseButton>(&rig.form, "m_btnTrim"), Qt::LeftButton);
    // Moving the list back to entry 0 changes its index, which on its own would ask for a range as
    // well; a count of 2 would mean that request slipped through beside Trim's.
    QCOMPARE(chapterTrims.count(), 1);
    QCOMPARE(rig.chapters()->currentIndex(), 0);
    QCOMPARE(chapterTrims.at(0).at(0).value<uint64_t>(), uint64_t(3000000));
    const quint64 end = chapterTrims.at(0).at(1).value<uint64_t>();
    QVERIFY2(end > 4900000 && end < 5100000, qPrintable(QString::number(end)));
    QCOMPARE(quint64(rig.model.getTrimEndTime()), end);
}

void tst_QTrimOperationForm::resetWithChapters()
{
    // This range equals chapter 2, so Reset has to move the list back to entry 0 as well as widen
    // the range.
    Rig rig(3000000, 7000000);
    QVERIFY(rig.opened);
    QSignalSpy chapterTrims(&rig.form, &QTrimOperationForm::emitTrimChapter);
    QSignalSpy resets(&rig.form, &QTrimOperationForm::emitReset);
    QTest::mouseClick(child<QYWBaseButton>(&rig.form, "m_btnReset"), Qt::LeftButton);
    // With chapters present the form asks for the full range itself through emitTrimChapter;
    // emitReset is the route without chapters.
    QCOMPARE(resets.count(), 0);
    QCOMPARE(chapterTrims.count(), 1);
    QCOMPARE(chapterTrims.at(0).at(0).value<uint64_t>(), uint64_t(0));
    QCOMPARE(chapterTrims.at(0).at(1).value<uint64_t>(), uint64_t(kDuration));
    QCOMPARE(rig.chapters()->currentIndex(), 0);
    QCOMPARE(rig.chapters()->itemText(0), QString("Current, 00:00:00-00:00:10"));
    QCOMPARE(quint64(rig.model.getTrimEndTime()), kDuration);
    QCOMPARE(quint64(rig.manager.getPlaylength()), kDuration);
}

// The labels follow the range the model announces, alone or with a whole configuration, whoever asked for it.
void tst_QTrimOperationForm::labelsFollowTheModel()
{
    Rig rig;
    QVERIFY(rig.opened);
    const auto shows = [&rig](quint64 start, quint64 end) {
        return child<QLabel>(&rig.form, "m_lblStartTime")->text() == TrimRangeMath::timeToString(start)
            && child<QLabel>(&rig.form, "m_lblEndTime")->text() == TrimRangeMath::timeToString(end);
    };
    QVERIFY(shows(0, kDuration));
    VEEditConfig config;
    // Starts from the configuration in force, so only the two trim times differ and the chapters
    // stay as loaded.
    rig.model.getEditConfig(config);
    config.trimStart = 2000000;
    config.trimEnd = 6000000;
    rig.model.setEditConfig(config);
    QVERIFY2(shows(2000000, 6000000), "a whole configuration");
    rig.model.requestTrim(3000000, 5000000, true);
    QVERIFY2(shows(3000000, 5000000), "a range");
}

void tst_QTrimOperationForm::frameStepsMoveTheFocusedHandle()
{
    Rig rig;
    QVERIFY(rig.opened);
    QVEDualSlider* slider = rig.slider();
    const double pixel = 1.0 / trackLength(slider);
    // One frame as a fraction of the track: 40000 / 10000000 = 0.004. A pixel on a track of over
    // 600 is below 0.0017, so a tolerance of one pixel still tells a step from no step.
    const double frame = double(kFrame) / kDuration;

    // The focus starts on the start handle: Next steps it one frame on.
    QVERIFY(slider->GetFocusInStartBtn());
    QTest::mouseClick(child<QYWBaseButton>(&rig.form, "m_btnNext"), Qt::LeftButton);
    // The step travels through the player and comes back as a signal, so the new value is polled
    // for instead of read right after the click.
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(slider->getStartValue() - frame) <= pixel,
        qPrintable(QString::number(slider->getStartValue())), TestWait::kMs);
    QCOMPARE(slider->getEndValue(), 1.0f);

    // A press on the end handle moves the focus there; Previous steps it one frame back.
    drag(slider->endButton(), slider->startButton()->width() + trackLength(slider) / 2);
    // The focused handle decides which end a step moves, so this has to hold before Previous is
    // clicked.
    QVERIFY(!slider->GetFocusInStartBtn());
    const double end = slider->getEndValue();
    const double start = slider->getStartValue();
    QTest::mouseClick(child<QYWBaseButton>(&rig.form, "m_btnPrevious"), Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(slider->getEndValue() - (end - frame)) <= pixel,
        qPrintable(QString::number(slider->getEndValue())), TestWait::kMs);
    QCOMPARE(double(slider->getStartValue()), start);

    // The arrow keys on the slider step at the focused handle too: Right after a click on the start
    // handle moves it one frame on.
    const double before = slider->getStartValue();
    // A press and release without a move shifts only the focus; the mark must stay exactly where
    // it was.
    QTest::mouseClick(slider->startButton(), Qt::LeftButton);
    QCOMPARE(double(slider->getStartValue()), before);
    QVERIFY(slider->GetFocusInStartBtn());
    // keyClick() below delivers to the slider whether or not it has the focus, so the focus a real
    // key press depends on is checked separately.
    QTRY_VERIFY(slider->hasFocus());
    QTest::keyClick(slider, Qt::Key_Right);
    QTRY_VERIFY2_WITH_TIMEOUT(qAbs(slider->getStartValue() - (before + frame)) <= pixel,
        qPrintable(QString::number(slider->getStartValue())), TestWait::kMs);
}

void tst_QTrimOperationForm::untouchedHandlesKeepTheRangeWithoutAPlayer()
{
    QVideoEditingSettings model;
    VEEditConfig config;
    // Chosen to expose a trip through float: near 3.6e9 neighbouring floats are 256 apart, so
    // 3600000123 would come back as 3600000000. The untouched handle must hand on the stored time
    // instead.
    config.trimStart = 3600000123;
    config.trimEnd = 3700000000;
    model.setConfigSettings(config);
    QTrimOperationForm form;
    form.setEditSettings(&model);
    form.resize(903, 193);
    form.show();
    // No player is connected, so the labels can come only from the model. 3700000000 us is 3700 s,
    // which is 1 h, 1 min and 40 s.
    form.loadingSetting();
    QCOMPARE(child<QLabel>(&form, "m_lblStartTime")->text(), QString("01:00:00.000"));
    QCOMPARE(child<QLabel>(&form, "m_lblEndTime")->text(), QString("01:01:40.000"));
    QSignalSpy trims(&form, &QTrimOperationForm::emitTrim);
    QTest::mouseClick(child<QYWBaseButton>(&form, "m_btnTrim"), Qt::LeftButton);
    QCOMPARE(trims.count(), 1);
    QCOMPARE(trims.at(0).at(0).value<uint64_t>(), uint64_t(3600000123));
    QCOMPARE(trims.at(0).at(1).value<uint64_t>(), uint64_t(3700000000));
    // Reset without chapters hands over to the player.
    QSignalSpy resets(&form, &QTrimOperationForm::emitReset);
    QTest::mouseClick(child<QYWBaseButton>(&form, "m_btnReset"), Qt::LeftButton);
    QCOMPARE(resets.count(), 1);
}

// A range starting 123 us after a whole millisecond, in force through Trim: the position and length
// read from the start as its label shows it, so a frame's instant and the end read as their own labels.
void tst_QTrimOperationForm::aStartBetweenMillisecondsReadsAlike()
{
    Rig rig(1000123, 9000000);
    QVERIFY(rig.opened);
    QLabel* time = child<QLabel>(&rig.form, "m_lblTime");
    QTest::mouseClick(child<QYWBaseButton>(&rig.form, "m_btnTrim"), Qt::LeftButton);
    // 9000000 - 1000123 = 7999877, the true length in microseconds, which the player keeps
    // unrounded.
    QCOMPARE(quint64(rig.manager.getPlaylength()), quint64(7999877));
    QCOMPARE(child<QLabel>(&rig.form, "m_lblStartTime")->text(), QString("00:00:01.000"));
    QCOMPARE(child<QLabel>(&rig.form, "m_lblEndTime")->text(), QString("00:00:09.000"));
    // Cutting 7999877 to milliseconds would read 7.999. Taking the difference of the labels, 9.000
    // - 1.000, gives 8.000, so the three texts agree.
    QCOMPARE(time->text(), QString("00:00:00.000 / 00:00:08.000"));

    // Next steps the start handle onto a frame, 40 ms apart from 0: the position reads that frame's
    // instant less the start's label.
    QTest::mouseClick(child<QYWBaseButton>(&rig.form, "m_btnNext"), Qt::LeftButton);
    // The frame arrives from the player some time after the click, so the test waits for the text
    // to leave its starting value.
    QTRY_VERIFY_WITH_TIMEOUT(time->text() != QString("00:00:00.000 / 00:00:08.000"), TestWait::kMs);
    const QStringList parts = time->text().split(QStringLiteral(" / "));
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(1), QString("00:00:08.000"));
    const QTime position = QTime::fromString(parts.at(0), QStringLiteral("hh:mm:ss.zzz"));
    // Zero must be ruled out here, because 1000 is itself a multiple of 40 and an unmoved position
    // would pass the next check.
    QVERIFY2(position.isValid() && position.msecsSinceStartOfDay() > 0, qPrintable(parts.at(0)));
    // The start's label, 1000 ms, plus the position must fall on a multiple of 40 ms. A frame at
    // 1040000 reads 40, and 1040 % 40 is 0; less the exact start it would be 39877, reading 39,
    // and 1039 fails.
    QVERIFY2((1000 + position.msecsSinceStartOfDay()) % (kFrame / 1000) == 0, qPrintable(parts.at(0)));
}

void tst_QTrimOperationForm::timeTexts_data()
{
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("end");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("endText");
    // 90061001000 us is 25 h, 1 min, 1 s and 1 ms. A time-of-day type would wrap after 24 hours,
    // and the value also lies beyond the file's 10 s, so it must not be clamped to the duration.
    QTest::newRow("hours not wrapped") << quint64(90061001000) << quint64(90061001000) << "25:01:01.001"
                                       << "25:01:01.001";
    QTest::newRow("zero, end shows the duration") << quint64(0) << quint64(0) << "00:00:00.000" << "00:00:10.000";
    QTest::newRow("duration") << quint64(kDuration) << quint64(kDuration) << "00:00:10.000" << "00:00:10.000";
}

void tst_QTrimOperationForm::timeTexts()
{
    QFETCH(quint64, start);
    QFETCH(quint64, end);
    QFETCH(QString, startText);
    QFETCH(QString, endText);
    Rig rig;
    QVERIFY(rig.opened);
    // Called directly, bypassing the model and the player, so the texts depend on these two
    // arguments and, for an end of 0, on the duration.
    rig.form.trimTimeChange(start, end);
    QCOMPARE(child<QLabel>(&rig.form, "m_lblStartTime")->text(), startText);
    QCOMPARE(child<QLabel>(&rig.form, "m_lblEndTime")->text(), endText);
    QCOMPARE(rig.slider()->startButton()->toolTip(), startText);
    QCOMPARE(rig.slider()->endButton()->toolTip(), endText);
}

void tst_QTrimOperationForm::chapterLists_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one chapter") << 1;
    QTest::newRow("a hundred") << 100;
}

// Media of length 0 with one chapter or a hundred: the list fills, a hundred scroll, choosing one
// asks for its range, and nothing divides.
void tst_QTrimOperationForm::chapterLists()
{
    QFETCH(int, count);
    QVideoEditingSettings model;
    VEEditConfig config;
    // Entry 0 spans all chapters and entry i runs from second i - 1 to second i: with 100 chapters
    // the last is 99 s to 100 s. The test on i keeps i - 1 from wrapping at 0.
    for (int i = 0; i <= count; ++i) {
        VEChapterInfo entry;
        entry.number = i;
        entry.start = i == 0 ? 0 : quint64(i - 1) * 1000000;
        entry.end = i == 0 ? quint64(count) * 1000000 : quint64(i) * 1000000;
        entry.title = i == 0 ? "Current" : QString("Chapter %1").arg(i).toStdString();
        entry.text = entry.title;
        config.chapters << entry;
    }
    model.setConfigSettings(config);
    QTrimOperationForm form;
    form.setEditSettings(&model);
    form.resize(903, 193);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.loadingSetting();
    QCheckboxCombobox* list = child<QCheckboxCombobox>(&form, "m_cbbChater");
    QCOMPARE(list->count(), count + 1);
    QVERIFY(list->isVisible());
    // The list sits in the button row, right of Reset.
    QYWBaseButton* reset = child<QYWBaseButton>(&form, "m_btnReset");
    // x + width - 1 is the last pixel column of Reset, as QRect::right() counts it, and the list
    // starts 20 further on.
    QCOMPARE(list->x(), reset->x() + reset->width() - 1 + 20);

    // The rows and the scroll bar get their geometry only when the popup is open, so the
    // measurements below have to come before hidePopup().
    list->showPopup();
    auto* bar = qobject_cast<QYWScrollBar*>(list->view()->verticalScrollBar());
    QVERIFY(bar);
    QTRY_VERIFY(list->view()->isVisible());
    if (count == 100) {
        QTRY_VERIFY(bar->maximum() > 0);
        // Every row ends left of the scroll bar, its text whole.
        QTRY_VERIFY(bar->isVisible());
        // Both edges are mapped into the view's coordinates, so that they can be compared.
        const int barLeft = bar->mapTo(list->view(), QPoint(0, 0)).x();
        for (int i = 0; i < list->count(); ++i) {
            QWidget* row = list->view()->indexWidget(list->view()->model()->index(i, 0));
            // A row may hold its own widget or be painted by the view. QRect::right() is the last
            // column inside, so 1 is added to match x + width: a row from 0 with width 180 ends at
            // 180 either way.
            const int rowRight = row ? row->mapTo(list->view(), QPoint(row->width(), 0)).x()
                                     : list->view()->visualRect(list->view()->model()->index(i, 0)).right() + 1;
            QVERIFY2(rowRight <= barLeft, qPrintable(QString("row %1 ends at %2, the bar starts at %3")
                                                      .arg(i).arg(rowRight).arg(barLeft)));
        }
    }
    list->hidePopup();

    QSignalSpy chapterTrims(&form, &QTrimOperationForm::emitTrimChapter);
    // Picks the last chapter. With one chapter that is 0 s to 1 s; with a hundred it is 99 s to
    // 100 s.
    list->setCurrentIndex(count);
    QCOMPARE(chapterTrims.count(), 1);
    QCOMPARE(chapterTrims.at(0).at(0).value<uint64_t>(), uint64_t(count - 1) * 1000000);
    // Nothing is connected to the form here, so it must rewrite entry 0 by itself when a chapter
    // is chosen.
    QCOMPARE(list->itemText(0),
        TrimRangeMath::chapterText("Current", quint64(count - 1) * 1000000, quint64(count) * 1000000));
    // Trim with no player (length 0) keeps entry 0's range.
    QTest::mouseClick(child<QYWBaseButton>(&form, "m_btnTrim"), Qt::LeftButton);
    // The spy was not cleared, so 2 means one request from the choice above and one from Trim.
    QCOMPARE(chapterTrims.count(), 2);
}

void tst_QTrimOperationForm::escapeAndReturnReachTheDialog()
{
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        // The dialog is on the stack and owns the widgets created with it as parent, so each key
        // gets a fresh dialog and nothing needs deleting.
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* form = new QTrimOperationForm(&dialog);
        form->setMinimumSize(903, 193);
        layout->addWidget(form);
        auto* ok = new QPushButton("OK", &dialog);
        // QDialog answers Return by clicking the default button and Escape by rejecting, so the
        // two keys end with different results.
        ok->setDefault(true);
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVEDualSlider* slider = child<QVEDualSlider>(form, "m_TrimDSlider");
        // A press on a handle gives the slider the focus, as a user's drag does.
        drag(slider->startButton(), 10);
        QTRY_VERIFY(slider->hasFocus());
        // The slider handles arrow keys itself and must leave these two unaccepted; only then does
        // Qt pass them up through the parents to the dialog.
        QTest::keyClick(slider, Qt::Key(key));
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), key == Qt::Key_Escape ? int(QDialog::Rejected) : int(QDialog::Accepted));
    }
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_QTrimOperationForm)
#include "tst_QTrimOperationForm.moc"
