/*
 * Sets up main windows for tests in a home directory of their own, cuts an imported video into
 * segments, takes snapshots of the window's state to compare, and deals with modal windows. The
 * home has to be fresh before a window is made, as the helpers that build one here see to. A modal
 * window blocks the call that opens it, so the helpers that answer one poll from timers, which
 * fire inside its nested loop; they must exist before that call.
 */
#include "MainWindowTestSupport.h"

#include "FormatWidget.h"
#include "MainWindow.h"
#include "QCustomTimeEdit.h"
#include "QSimpleTimeLine.h"
#include "QTimeEditEx.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoPlayDlg.h"
#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <chrono>
#include <thread>

namespace MainWindowTestSupport {

namespace {

// Lives until the next freshHome() or the program's end; the directory is deleted with it.
std::unique_ptr<QTemporaryDir> s_home;
QStringList s_warnings;
QtMessageHandler s_previous = nullptr;

// Picks out the warnings about failed connections and passes every message on, so the test log
// stays whole.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message.contains(QLatin1String("QObject::connect"))
            || message.contains(QLatin1String("No such signal"))
            || message.contains(QLatin1String("No such slot"))))
        s_warnings << message;
    if (s_previous)
        s_previous(type, context, message);
}

} // namespace

QString freshHome()
{
    // The earlier directory is deleted as the new one takes its place, so nothing may still need
    // files in it.
    s_home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", s_home->path().toUtf8());
    // These variables take precedence over HOME and would lead out of the temporary directory.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    return s_home->path();
}

void seed(const QString& section, const QString& key, const QString& value)
{
    QVideoSettingXml::GetItemValue(section, key, value);
    QVideoSettingXml::SetItemValue(section, key, value);
}

QString stored(const QString& section, const QString& key)
{
    return QVideoSettingXml::GetItemValue(section, key, QStringLiteral("<missing>"));
}

// Two waits in a row, each with the full time limit; the second starts only when the window has
// shown.
bool shownWithRecord(MainWindow& window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window, TestWait::kMs)
        && QTest::qWaitFor([&window] { return window.encodeRecordReady(); }, TestWait::kMs);
}

bool withOneSegment(MainWindow& window, const QString& path)
{
    // Otherwise closing the last window would ask the application to quit in the middle of the
    // tests. It is not turned back afterwards.
    QApplication::setQuitOnLastWindowClosed(false);
    window.resize(1280, 900);
    if (!shownWithRecord(window))
        return false;
    window.addImportFile(QStringList { path });
    // The row alone is not enough: the import must have ended as well before a test goes on.
    return QTest::qWaitFor(
        [&window] { return window.m_videoItemDlg->rows().size() == 1 && !window.isImporting(); },
        TestWait::kMs);
}

// The manager is reached without a window, so its items are cleared before the new window is made.
// Null when a step fails.
std::unique_ptr<MainWindow> simpleModeWindow(const QString& path)
{
    freshHome();
    YwVideoConvertManager::getConvertManagerObject(nullptr)->ClearItems();
    auto window = std::make_unique<MainWindow>();
    if (!withOneSegment(*window, path) || !cutIntoThree(*window))
        return nullptr;
    return window;
}

// Expects the one segment that withOneSegment leaves, so only the second and third are added. True
// only with three rows, the line style on and no message box shown.
bool cutIntoThree(MainWindow& window)
{
    constexpr uint64_t kSecond = 1000000;
    // Answers a box that comes up during the cutting, so that it does not block; its text then
    // makes the result false.
    MessageBoxAnswerer boxes;
    for (int k = 0; k < 3; ++k) {
        if (k > 0)
            window.OnBtnAddItem();
        // Times are in microseconds: the segments run from 0 to 2 s, 3 to 5 s and 6 to 8 s, each a
        // second apart.
        window.StartTimeChange(3 * k * kSecond);
        window.EndTimeChange((3 * k + 2) * kSecond);
    }
    QVideoCutManageDlg* list = window.m_videoItemDlg;
    if (list->rows().size() != 3)
        return false;
    if (!list->IsShowItem())
        list->OnBtnShowList();
    list->OnStyleLine();
    return list->isStyleLine() && list->timeLine()->count() == 3 && boxes.texts().isEmpty();
}

// Keeps the item pointers themselves, so a comparison also notices an item replaced by an equal
// one. They must not be followed once the items may have gone.
Work workOf(MainWindow& w)
{
    YwVideoConvertManager* items = YwVideoConvertManager::getConvertManagerObject(nullptr);
    Work work;
    for (int i = 0; i < items->GetItemCount(); ++i) {
        YwVideoConvertItem* item = items->GetItem(i);
        work.items << item;
        work.ranges << qMakePair(quint64(item->trimStart()), quint64(item->trimEnd()));
        work.volumes << item->m_editConfig.audio.volume;
    }
    work.rows = w.m_videoItemDlg->rows().size();
    work.inCutBar = w.m_videoCutToolbar->getItemInfo();
    work.path = w.m_videoPlayDlg->videoPath();
    work.length = w.m_videoPlayDlg->getPlayLength();
    work.position = w.m_videoPlayDlg->playTime();
    work.playing = w.m_videoPlayDlg->isPlaying();
    return work;
}

// A failing QCOMPARE returns from this function only; the calling test runs on unless it checks
// for the failure itself.
void compareWork(const Work& actual, const Work& expected)
{
    QCOMPARE(actual.items, expected.items);
    QCOMPARE(actual.ranges, expected.ranges);
    QCOMPARE(actual.volumes, expected.volumes);
    QCOMPARE(actual.rows, expected.rows);
    QCOMPARE(actual.inCutBar, expected.inCutBar);
    QCOMPARE(actual.path, expected.path);
    QCOMPARE(actual.length, expected.length);
    QCOMPARE(actual.position, expected.position);
    QCOMPARE(actual.playing, expected.playing);
}

// The hook holds this object's address, so the destructor has to take it out again.
HeldStep::HeldStep(ImportOpen::Step step)
    : m_hooked(true)
{
    ImportOpen::setStepHook([this, step](ImportOpen::Step reached) {
        if (reached == step)
            hold();
    });
}

HeldStep::~HeldStep()
{
    if (m_hooked)
        ImportOpen::setStepHook(nullptr);
}

// Blocks the thread that reaches the step, until it is let go or the time limit is over. The
// exchange lets only the first arrival wait; later ones pass straight through.
void HeldStep::hold()
{
    if (m_reached.exchange(true))
        return;
    QElapsedTimer held;
    held.start();
    while (!m_letGo.load() && held.elapsed() < TestWait::kMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// There must be a row already, as at(0) does not allow an empty list.
YwVideoConvertItem* firstSegment(MainWindow& window)
{
    return window.m_videoItemDlg->rows().at(0)->getItemInfo();
}

QWidget* firstEditButton(MainWindow& window)
{
    return window.m_videoItemDlg->rows().at(0)->findChild<QWidget*>(QStringLiteral("m_btnEdit"));
}

ModalDriver::ModalDriver(std::function<void(QWidget* modal)> action)
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(5);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the action, which may run an event loop of its own and would otherwise be
        // started again from there.
        m_timer->stop();
        m_ran = true;
        action(modal);
    });
    m_timer->start();
}

// The connection goes with the timer, so the action cannot start once the driver has gone.
ModalDriver::~ModalDriver() = default;

// Keeps polling after an answer, unlike ModalDriver, so several boxes in a row are each noted and
// closed. Other modal windows are left alone.
MessageBoxAnswerer::MessageBoxAnswerer(int answer)
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(5);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this, answer] {
        auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_texts << box->getMessage();
        box->done(answer);
    });
    m_timer->start();
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

// Only one may exist at a time: the list is shared, and a second one would record collect as its
// own previous handler.
ConnectWarnings::ConnectWarnings()
{
    s_warnings.clear();
    s_previous = qInstallMessageHandler(collect);
}

ConnectWarnings::~ConnectWarnings()
{
    qInstallMessageHandler(s_previous);
}

QStringList ConnectWarnings::messages() const
{
    return s_warnings;
}

void typeTime(QCustomTimeEdit* editor, uint64_t us, bool enter)
{
    const uint64_t ms = us / 1000;
    // Two digits each for hours, minutes and seconds, three for milliseconds: 3725250000 us gives
    // "010205250".
    const QString digits = QString("%1%2%3%4")
                               .arg(ms / 3600000, 2, 10, QChar('0'))
                               .arg(ms / 60000 % 60, 2, 10, QChar('0'))
                               .arg(ms / 1000 % 60, 2, 10, QChar('0'))
                               .arg(ms % 1000, 3, 10, QChar('0'));
    QTimeEditEx* edit = editor->editor();
    edit->setFocus();
    // Home and two steps with Shift select the two hour digits, so the typing replaces from the
    // front. The digits come without separators.
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(edit, digits);
    if (enter)
        QTest::keyClick(edit, Qt::Key_Return);
}

// The click returns only when the modal chooser has closed, so the driver is set up first and the
// actions run inside the click. Any other modal window is closed and the result is false.
bool openChooser(QWidget* formatButton, const std::function<void(FormatWidget*)>& actions)
{
    bool ran = false;
    ModalDriver driver([&](QWidget* modal) {
        auto* chooser = qobject_cast<FormatWidget*>(modal);
        if (!chooser) {
            modal->close();
            return;
        }
        ran = true;
        actions(chooser);
        // Closed from the loop, so a failing case does not hang.
        if (chooser->isVisible())
            QTimer::singleShot(0, chooser, [chooser] { chooser->done(0); });
    });
    QTest::mouseClick(formatButton, Qt::LeftButton, Qt::NoModifier,
        QPoint(formatButton->width() / 2, formatButton->height() / 2));
    return ran && !FormatWidget::getFormatWidget(nullptr)->isVisible();
}

} // namespace MainWindowTestSupport

namespace MainWindowTestSupport {

// The answerer is there before the import starts and stays until close(), so a message box in
// between does not block the test.
bool OneSegmentWindow::open(const QString& path)
{
    freshHome();
    m_window = std::make_unique<MainWindow>();
    m_boxes = std::make_unique<MessageBoxAnswerer>();
    return withOneSegment(*m_window, path);
}

void OneSegmentWindow::close()
{
    m_boxes.reset();
    m_window.reset();
}

} // namespace MainWindowTestSupport
