#pragma once

#include "ImportOpen.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class FormatWidget;
class MainWindow;
class QCustomTimeEdit;
class QTimer;
class QWidget;
class YwVideoConvertItem;

// Runs a helper that checks with QCOMPARE/QVERIFY and leaves the test function when it failed.
#define STEP(call)                                                                                           \
    do {                                                                                                     \
        call;                                                                                                \
        if (QTest::currentTestFailed())                                                                      \
            return;                                                                                          \
    } while (false)

// Shared by the main window's tests: a fresh home folder per case, settings seeded before the window
// starts, modal dialogs driven from inside their loop, and connect warnings collected.
namespace MainWindowTestSupport {

// Points HOME at a new empty folder (and drops the XDG overrides); the folder lives until the next call.
QString freshHome();

// Reads the key (creating it with defaultValue when missing), then writes value.
void seed(const QString& section, const QString& key, const QString& value);
// The stored value, or "<missing>" when the key does not exist (it is then created with that marker).
QString stored(const QString& section, const QString& key);

// Types the time into the editor as hhmmsszzz from its first section, as a user does; with enter, Return
// ends the typing.
void typeTime(QCustomTimeEdit* editor, uint64_t us, bool enter);

// Shows the window and waits until it has painted and, after that, made the output record from the
// stored choice; false when either did not happen.
bool shownWithRecord(MainWindow& window);

// The main window as the tests of a segment's windows drive it: 1280 x 900, shown with its output record
// made, the application kept when its last window closes, and the file imported as its one segment; false
// when a step did not happen.
bool withOneSegment(MainWindow& window, const QString& path);
// A fresh home and segment list, and a main window (withOneSegment) on a source 10 s or longer, with three
// segments [0, 2], [3, 5] and [6, 8] s set with the cut bar as a user sets them, the list shown in Simple
// Mode (they fit, so nothing is asked) and the last one selected; null when a step did not happen.
std::unique_ptr<MainWindow> simpleModeWindow(const QString& path);
// The window's one segment made three as simpleModeWindow makes them; false when a step did not happen.
bool cutIntoThree(MainWindow& window);
// The first segment row's item, and the row's Edit button.
YwVideoConvertItem* firstSegment(MainWindow& window);
QWidget* firstEditButton(MainWindow& window);

// What an import must leave alone when its file does not open: the segments (their items, ranges and
// the edit of their sound), the rows, the cut bar's segment, and the source in the player.
struct Work
{
    QList<YwVideoConvertItem*> items;
    QList<QPair<quint64, quint64>> ranges;
    QList<int> volumes;
    int rows = 0;
    YwVideoConvertItem* inCutBar = nullptr;
    QString path;
    quint64 length = 0;
    quint64 position = 0;
    bool playing = false;
};
Work workOf(MainWindow& w);
// Checks with QCOMPARE: call it through STEP.
void compareWork(const Work& actual, const Work& expected);

// Holds an import's open on its thread before one step of its end, or the thread that calls hold(), once,
// until let go (or a while has passed, so that a case that never lets go fails rather than hangs).
class HeldStep
{
public:
    explicit HeldStep(ImportOpen::Step step);
    HeldStep() = default;
    ~HeldStep();

    // The first call waits there.
    void hold();
    bool reached() const { return m_reached; }
    void letGo() { m_letGo = true; }

private:
    bool m_hooked = false;
    std::atomic<bool> m_reached { false };
    std::atomic<bool> m_letGo { false };
};

// Clicks the "Format" button and runs actions on the chooser once its modal loop has begun; false when
// the chooser did not open or did not close. A chooser the actions leave open is closed.
bool openChooser(QWidget* formatButton, const std::function<void(FormatWidget*)>& actions);

// While alive, runs action once on the next modal dialog that opens (polled from the event loop).
class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(QWidget* modal)> action);
    ~ModalDriver();
    bool ran() const { return m_ran; }

private:
    std::unique_ptr<QTimer> m_timer;
    bool m_ran = false;
};

// While alive, closes every message box of the application as soon as it opens and keeps its text;
// the box returns answer (0 as for Escape, or a button's result code).
class MessageBoxAnswerer
{
public:
    explicit MessageBoxAnswerer(int answer = 0);
    ~MessageBoxAnswerer();
    QStringList texts() const { return m_texts; }

private:
    std::unique_ptr<QTimer> m_timer;
    QStringList m_texts;
};

// The rig of the tests that drive a segment's windows: a fresh home, the main window with the file as its
// one segment (withOneSegment), and every message box answered as Escape does.
class OneSegmentWindow
{
public:
    bool open(const QString& path);
    void close();
    MainWindow& window() const { return *m_window; }
    YwVideoConvertItem* segment() const { return firstSegment(*m_window); }
    QWidget* editButton() const { return firstEditButton(*m_window); }

private:
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MessageBoxAnswerer> m_boxes;
};

// Collects warnings about connections while alive.
class ConnectWarnings
{
public:
    ConnectWarnings();
    ~ConnectWarnings();
    QStringList messages() const;
};

} // namespace MainWindowTestSupport
