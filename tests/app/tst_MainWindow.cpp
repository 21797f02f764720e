// The main window's start-up: the keys it stores, its size and title-band buttons, the double click,
// every connection of its wiring, and the format chooser's hook-up.

#include "AttributeSetting.h"
#include "FormatWidget.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "OpaqueSkinFrame.h"
#include "QConverterOperate.h"
#include "QFrameResizer.h"
#include "QIAnyUtil.h"
#include "QSkinImage.h"
#include "QTextImageButton.h"
#include "QVideoCutDlg.h"
#include "QVideoSettingXml.h"
#include "TestWait.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

using namespace MainWindowTestSupport;

namespace {

// One expected connection, ends given by object name and signatures as the SIGNAL() and SLOT()
// macros spell them. The macros put a code digit before the signature, which tells a signal from a
// slot, so member may also hold a signal where one signal is passed on to another.
struct Row
{
    const char* sender;
    const char* signal;
    const char* receiver;
    const char* member;
};

// Finds one end of a wiring row. findChild() searches the descendants and not the object itself,
// so "window" stands for the window in the table. A name that no child has gives null, which the
// caller must check.
QObject* byName(MainWindow& w, const char* name)
{
    if (QByteArray(name) == "window")
        return &w;
    return w.findChild<QObject*>(QLatin1String(name));
}

// Looks through the actions of the whole object tree, submenus included, for one whose text
// matches exactly. The first match wins, and null means no action has that text.
QAction* action(MainWindow& w, const QString& objectText)
{
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == objectText)
            return a;
    return nullptr;
}

} // namespace

// Qt Test calls the private slots in the order they stand, and a slot with a _data partner once
// per row. Each test builds its own MainWindow after seeding what that window is to read. The
// settings and the static members of MainWindow, AttributeSetting and QConverterOperate are
// reached without a window, so they are not tied to one window's lifetime.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Many windows come and go in this one process. By default Qt asks the application to quit
    // when the last visible one closes, which would disturb the event loops of the tests that
    // follow.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Runs before each test function and again before each data row. The tests rely on it for
    // settings that hold nothing but what they seed themselves, so seed() belongs inside the test,
    // ahead of the window.
    void init() { freshHome(); }

    void firstStartStoresTheStartUpKeys()
    {
        MainWindow w;
        // The format's keys are the chooser's, read once the window has painted.
        QVERIFY(shownWithRecord(w));
        QCOMPARE(stored("LOSSLESS_ITEM", "Lossless_convert"), QString("N"));
        QCOMPARE(stored("FormatSet", "Format_cate"), QString("General Video"));
        // The id is the chooser's to store when it takes the format; the window reads it second.
        QCOMPARE(stored("Open_path", "Open_path_value"), QString("."));
        // "1" is the value that storedQualityReachesTheRecord expects to become quality 90.
        QCOMPARE(stored("VIDEO_QUALITY_ITEM", "quality_value"), QString("1"));
        // The closing slash is part of the stored value: both the key and getConverterPath() are
        // compared with this text as strings, and a path without the slash would fail.
        const QString output = QIAnyUtil::getDocumentPath() + "/Converted/";
        QCOMPARE(stored("OutPut_path", "path_value"), output);
        QVERIFY(QDir(output).exists());
        QCOMPARE(QConverterOperate::getConverterPath(), output);
        QCOMPARE(stored("Language_item", "Language_Name"), QString("English"));
        QCOMPARE(MainWindow::open_path, QString("."));
    }

    void storedLosslessBecomesEncodingMode()
    {
        // Must be stored before the window is made, because the constructor is what turns it back
        // to "N". The next check reads the key before the window is shown, so a reset left to the
        // first paint would fail here.
        seed("LOSSLESS_ITEM", "Lossless_convert", "Y");
        MainWindow w;
        QCOMPARE(stored("LOSSLESS_ITEM", "Lossless_convert"), QString("N"));
        QVERIFY(shownWithRecord(w));
        QVERIFY(AttributeSetting::shared());
        QVERIFY(!AttributeSetting::shared()->bLossless);
        // Beyond the mode, the record must carry a format: an empty fileFormat would mean that it
        // was made without the chooser's choice being taken.
        QVERIFY(!AttributeSetting::shared()->fileFormat.isEmpty());
    }

    void storedQualityReachesTheRecord_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("quality");
        QTest::newRow("high") << "1" << 90;
        QTest::newRow("small") << "0" << 50;
        // Text that does not parse must give the same quality as "0", not the first-start value
        // "1": "x" is expected to end at 50, not 90.
        QTest::newRow("not a number is small size") << "x" << 50;
    }

    void storedQualityReachesTheRecord()
    {
        QFETCH(QString, value);
        QFETCH(int, quality);
        seed("VIDEO_QUALITY_ITEM", "quality_value", value);
        MainWindow w;
        QVERIFY(shownWithRecord(w));
        QCOMPARE(AttributeSetting::shared()->nQuality, quality);
    }

    // The format chooser is a window of its own that the first paint does not need, and nor does its
    // record: the record is made after the first paint (or sooner for an import, whose rows read it),
    // the chooser only when it is opened.
    void formatChooserWaitsForItsOpening()
    {
        {
            // The inner scope destroys this window before the second one is built, so the import
            // case below starts with a window that has neither record nor chooser.
            MainWindow w;
            QVERIFY(!w.encodeRecordReady());
            // Running the event loop is not enough to make the record while the window is hidden.
            // The check after it fails if the work is started by a plain zero timer in the
            // constructor and not by the paint.
            QCoreApplication::processEvents();
            QVERIFY(!w.encodeRecordReady());
            QVERIFY(shownWithRecord(w));
            QVERIFY(AttributeSetting::shared());
            QCOMPARE(AttributeSetting::shared()->fileExtend, QString("mp4"));
            QVERIFY(!w.formatChooserReady());
            // The chooser is opened through the toolbar's own button, so the path from the click
            // to the dialog is covered too. The callback presses Cancel, since the dialog has to
            // be closed before openChooser() can come back; Cancel is enough for the chooser to
            // count as made.
            QVERIFY(openChooser(w.m_videoCutToolbar->findChild<QTextImageButton*>("m_btnFormat"),
                [](FormatWidget* chooser) { chooser->m_btnCancel->click(); }));
            QVERIFY(w.formatChooserReady());
        }
        MainWindow w;
        QVERIFY(!w.encodeRecordReady());
        // No event loop runs between this call and the next check, so the record has to be made
        // inside addImportFile() itself. The path names no real file, which shows that the record
        // does not depend on the import succeeding.
        w.addImportFile(QStringLiteral("/nonexistent/source.mp4"));
        QVERIFY(w.encodeRecordReady());
        QVERIFY(!w.formatChooserReady());
    }

    // Start-up completes whatever the user's files hold.
    void badInputStillStarts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("corrupt settings file") << "settings";
        QTest::newRow("unknown language") << "language";
        QTest::newRow("output root cannot be made") << "output";
    }

    void badInputStillStarts()
    {
        QFETCH(QString, kind);
        const QString home = QDir::homePath();
        if (kind == "settings") {
            QFile file(QVideoSettingXml::settingFilePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The text breaks off inside a tag, so it is not well-formed XML. It still contains a
            // "Y" for the lossless key, and the check for "N" further down shows that this value
            // is not carried over.
            file.write("<ROOTITEM><LOSSLESS_ITEM Lossless_convert=\"Y\"><broken");
        } else if (kind == "language") {
            seed("Language_item", "Language_Name", "Klingon");
        } else {
            // A plain file takes the name of the Documents folder, so Documents/Converted cannot
            // be created beneath it. The file stays on disk after the QFile goes out of scope,
            // which keeps the way blocked while the window starts.
            QFile blocker(home + "/Documents");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QCOMPARE(w.size(), QSize(720, 530));
        QCOMPARE(stored("LOSSLESS_ITEM", "Lossless_convert"), QString("N"));
        if (kind == "language") {
            // A language name that is not known falls back to type 0, and the menu must still
            // carry its English text "Home".
            QCOMPARE(QConverterOperate::getLanguageType(), 0);
            QCOMPARE(action(w, "Home") != nullptr, true);
        }
        // The path is stored even though the folder could not be made, so a stored output path
        // does not prove that the folder exists.
        if (kind == "output")
            QVERIFY(!QDir(stored("OutPut_path", "path_value")).exists());
    }

    void sizeTitleAndButtons()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QCOMPARE(w.size(), QSize(720, 530));
        // The minimum height is 10 pixels less than the start height, while the width starts at
        // its minimum. A change to the start size must keep within this limit.
        QCOMPARE(w.minimumSize(), QSize(720, 520));
        QCOMPARE(w.windowTitle(), QString("Marloven Free Snipwell"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(w.m_videoCutToolbar->height(), 110);
        QVERIFY(w.m_videoPlayDlg->height() >= 300);

        QVERIFY(w.m_btnClose->isVisible() && w.m_btnClose->isEnabled());
        QVERIFY(w.m_btnMin->isVisible() && w.m_btnMin->isEnabled());
        // The maximise button is shown but disabled; the window is maximised by a double click in
        // the title band, which has a test of its own.
        QVERIFY(w.m_btnMax->isVisible() && !w.m_btnMax->isEnabled());
        QVERIFY(!w.m_btnRestore->isVisible());
        // The buttons are 16 pixels wide and step by 20, which leaves 4 pixels between them: 6,
        // 26, 46.
        QCOMPARE(w.m_btnClose->geometry(), QRect(6, 5, 16, 16));
        QCOMPARE(w.m_btnMin->geometry(), QRect(26, 5, 16, 16));
        QCOMPARE(w.m_btnMax->geometry(), QRect(46, 5, 16, 16));

        // The spy tells a click that never reached the button from a click whose slot did nothing.
        // The state itself is polled, because the window system may report it later.
        QSignalSpy minimised(w.m_btnMin, SIGNAL(clicked()));
        QTest::mouseClick(w.m_btnMin, Qt::LeftButton);
        QCOMPARE(minimised.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(w.isMinimized(), TestWait::kMs);
    }

    // The title stands inside the skin's title band (below its 3-pixel rim, above the panels at 22),
    // level with the title buttons, whatever the font's line height.
    void titleSitsInTheTitleBand()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        const QImage shot = w.grab().toImage();
        int first = -1, last = -1;
        // Notes the first and last row that hold a pixel of the title colour. The 150 columns at
        // either end are left out to keep the buttons from counting as ink: at a width of 720,
        // columns 150 to 569 are read. One matching pixel settles a row, hence the break.
        for (int y = 0; y < 40; ++y) {
            for (int x = 150; x < shot.width() - 150; ++x) {
                const QColor c = shot.pixelColor(x, y);
                // The title colour, 245 grey; the rim and its surround are darker.
                if (qAbs(c.red() - 245) <= 8 && qAbs(c.green() - 245) <= 8 && qAbs(c.blue() - 245) <= 8) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
            }
        }
        const QString ink = QString("title ink from row %1 to %2").arg(first).arg(last);
        // If no ink was found, first is still -1 and fails the lower limit, so a missing title
        // cannot pass.
        QVERIFY2(first >= 3 && last <= 22, qPrintable(ink));
        // The button covers rows 5 to 20 and QRect rounds its centre down to 12, so buttonCentre
        // is 12.5. Ink in rows 9 to 16 has its middle at (9 + 16 + 1) / 2 = 13, which is 0.5 away
        // and within the 2.5 allowed.
        const double buttonCentre = w.m_btnClose->geometry().center().y() + 0.5;
        QVERIFY2(qAbs((first + last + 1) / 2.0 - buttonCentre) <= 2.5, qPrintable(ink));
    }

    void menuButtonWithoutANativeMenuBar()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        auto* bar = w.findChild<QMenuBar*>();
        QVERIFY(bar);
        // Where the platform shows the menus in its own bar, the rest does not apply; QSKIP leaves
        // the function here.
        if (bar->isNativeMenuBar())
            QSKIP("a native menu bar carries the menus here");
        QVERIFY(!bar->isVisible());
        QVERIFY(w.m_btnMenu->isVisible());
        // QRect::right() is the last column inside the rectangle, so at a width of 720 the button
        // ends at 711 and 8 columns stay free. The same distance must hold at 900 straight after
        // the resize, with no event loop in between.
        QCOMPARE(w.m_btnMenu->geometry().right(), w.width() - 9);
        QCOMPARE(w.m_btnMenu->y(), 5);
        w.resize(900, 600);
        QCOMPARE(w.m_btnMenu->geometry().right(), 900 - 9);

        // The menu is known by its number of actions, and the separator counts as one. Adding or
        // removing an entry therefore means changing the 6 here as well as the list below.
        QMenu* menu = nullptr;
        for (QMenu* m : w.findChildren<QMenu*>())
            if (m->actions().size() == 6)
                menu = m;
        QVERIFY(menu);
        QStringList entries;
        for (QAction* a : menu->actions())
            entries << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(entries, QStringList({ "Preferences", "About", "-", "Help", "Home", "Check for Updates" }));

        // Opened from the title band's right end, it stays inside the window, below the button.
        const QPoint button = w.m_btnMenu->mapToGlobal(w.m_btnMenu->rect().center());
        // A click sent by QTest does not move the real pointer. It is put on the button first, as
        // it would be for a user, so that code reading QCursor::pos() sees the right place.
        QCursor::setPos(button);
        QTest::mouseClick(w.m_btnMenu, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), TestWait::kMs);
        // Menu and window are both top-level, so their geometries are in screen coordinates and
        // can be compared directly. The button lies at the right end, so a menu that simply opened
        // rightwards from it would run past the window's edge.
        QVERIFY(menu->geometry().right() <= w.geometry().right());
        QVERIFY(menu->geometry().left() >= w.geometry().left());
        QVERIFY(menu->geometry().top() > w.m_btnMenu->mapToGlobal(QPoint(0, w.m_btnMenu->height())).y());
        menu->close();
    }

    void doubleClickInTheTopBandMaximisesAndRestores()
    {
        MainWindow w;
        w.move(30, 30);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        const QRect normal = w.geometry();
        QSignalSpy restored(&w, SIGNAL(emitRestoreDlg()));

        // Where the user double-clicks: the title band belongs to the central widget, which passes the
        // clicks on.
        QWidget* band = w.childAt(300, 10);
        QVERIFY(band);
        // The events are sent to the child found at this point, so the position has to be in that
        // child's coordinates.
        const QPoint at = band->mapFrom(&w, QPoint(300, 10));
        // A user's double click reaches a widget as a whole click followed by the double-click
        // event, so press and release are sent first. Code that starts a window drag on the press
        // is exercised by this as well.
        auto doubleClick = [&] {
            QTest::mousePress(band, Qt::LeftButton, {}, at);
            QTest::mouseRelease(band, Qt::LeftButton, {}, at);
            QTest::mouseDClick(band, Qt::LeftButton, {}, at);
        };
        doubleClick();
        QVERIFY(w.isMaxSize());
        // The frame fills the screen's area; the skin's cut margin lies beyond its edges.
        QCOMPARE(w.geometry().marginsRemoved(OpaqueSkinFrame::margins(QSkinImage::load(
                     QSkinImage::resource(QStringLiteral("/image/backgroud.png"))))),
            QFrameResizer::maximisedGeometry(0));
        // emitRestoreDlg belongs to the way back only: maximising must leave the count at 0, and
        // restoring raises it to 1.
        QCOMPARE(restored.count(), 0);
        doubleClick();
        QVERIFY(!w.isMaxSize());
        QCOMPARE(w.geometry(), normal);
        QCOMPARE(restored.count(), 1);

        // Below the band a double click changes nothing.
        QWidget* panel = w.childAt(300, 200);
        const QPoint low = panel->mapFrom(&w, QPoint(300, 200));
        QTest::mousePress(panel, Qt::LeftButton, {}, low);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, low);
        QTest::mouseDClick(panel, Qt::LeftButton, {}, low);
        QVERIFY(!w.isMaxSize());
        QCOMPARE(w.geometry(), normal);
    }

    void everyRowOfTheWiringIsConnected()
    {
        // Has to exist before the window. A string-based connect() with a wrong signature still
        // compiles and only warns at run time, and the constructor is where such warnings would
        // appear.
        ConnectWarnings warnings;
        MainWindow w;
        QCOMPARE(warnings.messages(), QStringList());

        // The wiring the window must have, one entry per connection. A connection added to the
        // window is not noticed here until it gets an entry, while one removed or renamed fails
        // the test. Signatures must be in the form the macros yield, without parameter names.
        static const Row rows[] = {
            { "window", SIGNAL(emitAddFileNames(QStringList)), "window", SLOT(addImportFile(QStringList)) },
            { "m_videoPlayDlg", SIGNAL(emitTrimDSliderEnable(bool)), "m_videoCutToolbar",
                SLOT(TrimDSliderEnable(bool)) },
            { "m_videoPlayDlg", SIGNAL(emitPlayProValue(double)), "m_videoCutToolbar",
                SLOT(videoPlayPro(double)) },
            { "m_videoCutToolbar", SIGNAL(sendPlayProToPlay(double)), "m_videoPlayDlg",
                SLOT(PlayProValueChange(double)) },
            { "m_videoPlayDlg", SIGNAL(emitPausePlayTrim()), "m_videoCutToolbar", SLOT(OnPauseTrim()) },
            { "m_videoPlayDlg", SIGNAL(emitStopPlayTrim()), "m_videoCutToolbar", SLOT(OnStopTrim()) },
            { "window", SIGNAL(emitStopPlay()), "m_videoPlayDlg", SLOT(OnBtnStop()) },
            { "window", SIGNAL(emitPausePlay()), "m_videoPlayDlg", SLOT(OnBtnPause()) },
            { "m_videoCutToolbar", SIGNAL(emitStartValueChange(double)), "window",
                SLOT(StartValueChange(double)) },
            { "m_videoCutToolbar", SIGNAL(emitEndValueChange(double)), "window",
                SLOT(EndValueChange(double)) },
            { "m_videoCutToolbar", SIGNAL(emitSliderMousePress()), "window", SLOT(sliderMousePress()) },
            { "m_videoCutToolbar", SIGNAL(emitSliderMouseRelease()), "window", SLOT(sliderMouseRelease()) },
            { "m_videoCutToolbar", SIGNAL(emitOnBtnStartSet()), "window", SLOT(OnBtnStartSet()) },
            { "m_videoCutToolbar", SIGNAL(emitOnBtnEndSet()), "window", SLOT(OnBtnEndSet()) },
            { "m_videoCutToolbar", SIGNAL(emitOnConvert()), "m_videoItemDlg", SLOT(OnConvert()) },
            { "m_videoCutToolbar", SIGNAL(emitStopConvert()), "m_videoItemDlg", SLOT(OnStopConvert()) },
            { "m_videoCutToolbar", SIGNAL(emitShowFormatDlg()), "window", SLOT(OnFormatDlg()) },
            { "m_videoCutToolbar", SIGNAL(emitPlaySelect()), "window", SLOT(OnPlayTrim()) },
            { "m_videoCutToolbar", SIGNAL(emitPauseSelect()), "window", SLOT(OnPauseTrim()) },
            { "m_videoCutToolbar", SIGNAL(emitStopSelect()), "window", SLOT(OnStopPlayTrim()) },
            { "m_videoPlayDlg", SIGNAL(emitPlayProValue(double)), "m_videoItemDlg",
                SLOT(videoPlayPro(double)) },
            { "m_videoCutToolbar", SIGNAL(sendPlayProToPlay(double)), "m_videoItemDlg",
                SLOT(playProValueChange(double)) },
            { "m_videoItemDlg", SIGNAL(sendPlayProToPlay(uint64_t)), "m_videoPlayDlg",
                SLOT(PlaySeek(uint64_t)) },
            { "m_videoItemDlg", SIGNAL(emitStartTimeChange(uint64_t)), "window",
                SLOT(StartTimeChange(uint64_t)) },
            { "m_videoItemDlg", SIGNAL(emitEndTimeChange(uint64_t)), "window",
                SLOT(EndTimeChange(uint64_t)) },
            { "m_videoItemDlg", SIGNAL(emitBtnAdd()), "window", SLOT(OnBtnAddItem()) },
            { "m_videoItemDlg", SIGNAL(emitSelectItemChange()), "window", SLOT(SelectItemChange()) },
            { "m_videoItemDlg", SIGNAL(seedIsAddItem(bool)), "window", SLOT(IsAddVideoFile(bool)) },
            { "m_videoItemDlg", SIGNAL(emitIsStartConverter(bool)), "window",
                SLOT(IsStartToConverter(bool)) },
            { "m_videoItemDlg", SIGNAL(emitVideoImageChange()), "window", SLOT(itemVideoImageChange()) },
            { "m_videoItemDlg", SIGNAL(emitTimeLineMousePress()), "window", SLOT(sliderMousePress()) },
            { "m_videoItemDlg", SIGNAL(emitTimeLineMouseRelease()), "window", SLOT(sliderMouseRelease()) },
            { "m_videoItemDlg", SIGNAL(emitStopPlay()), "window", SIGNAL(emitStopPlay()) },
            { "m_videoItemDlg", SIGNAL(emitPausePlay()), "window", SIGNAL(emitPausePlay()) },
            { "m_videoItemDlg", SIGNAL(emitProgressValueChanged(double)), "window",
                SLOT(progressValueChanged(double)) },
            { "m_videoItemDlg", SIGNAL(emitChangeHeight(int, bool)), "window",
                SLOT(showVideoList(int, bool)) },
            { "window", SIGNAL(emitLosslessChange()), "m_videoItemDlg", SIGNAL(emitFormatChanged()) },
            { "m_videoCutToolbar", SIGNAL(OnBtnAdd()), "window", SLOT(OnAddFile()) },
            { "window", SIGNAL(emitRestoreDlg()), "window", SLOT(RestoreDlg()) },
            { "window", SIGNAL(seedAddComplete(bool)), "window", SLOT(AddFileComplete(bool)) },
            { "window", SIGNAL(seedConvertItem(YwVideoConvertItem*)), "window",
                SLOT(addConvertItem(YwVideoConvertItem*)) },
            { "m_btnClose", SIGNAL(clicked()), "window", SLOT(OnClose()) },
            { "m_btnMenu", SIGNAL(clicked()), "window", SLOT(OnMenu()) },
            { "m_btnMin", SIGNAL(clicked()), "window", SLOT(showMinimized()) },
        };
        // Only a label for the failure text: the first entry is reported as row 2.
        int row = 2;
        // Each check takes its connection down, so the window loses its wiring as the loop goes on
        // and cannot be used for behaviour afterwards. disconnect() removes all matching
        // connections at once, so a connection made twice passes like one made once, and a
        // repeated entry in the table would fail.
        for (const Row& r : rows) {
            QObject* sender = byName(w, r.sender);
            QObject* receiver = byName(w, r.receiver);
            QVERIFY2(sender && receiver, r.signal);
            // A connection exists exactly when it can be taken down.
            QVERIFY2(QObject::disconnect(sender, r.signal, receiver, r.member),
                qPrintable(QString("row %1: %2 -> %3").arg(row).arg(r.signal, r.member)));
            ++row;
        }

        // findChild() gives a single timer, and the checks need it to be the one wired to
        // showTimer(). A second QTimer in the window's object tree could be returned in its place.
        auto* timer = w.findChild<QTimer*>();
        QVERIFY(timer);
        QVERIFY(!timer->isActive());
        QVERIFY(QObject::disconnect(timer, SIGNAL(timeout()), &w, SLOT(showTimer())));

        const char* actions[][2]
            = { { "Home", SLOT(ActOnHome()) }, { "Help", SLOT(ActOnHelp()) }, { "About", SLOT(ActOnAbout()) },
                  { "Preferences", SLOT(ActOnPreferDlg()) }, { "Check for Updates", SLOT(ActOnUpdates()) } };
        for (const auto& a : actions) {
            QAction* act = action(w, QString::fromLatin1(a[0]));
            QVERIFY2(act, a[0]);
            QVERIFY2(QObject::disconnect(act, SIGNAL(triggered()), &w, a[1]), a[0]);
        }
        // Looked at again because the disconnect() calls above have run since the first look.
        QCOMPARE(warnings.messages(), QStringList());
    }

    // Each coordinate is the window's plus half the difference in size, and a result below 1
    // becomes 50. First row: 100 + (720 - 325) / 2 = 100 + 197 = 297 and 80 + (530 - 170) / 2 =
    // 260.
    void dialogsAreCentredOverTheWindow_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QSize>("dialog");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("centred") << QRect(100, 80, 720, 530) << QSize(325, 170) << QPoint(297, 260);
        QTest::newRow("odd halves truncate") << QRect(0, 0, 721, 531) << QSize(300, 100) << QPoint(210, 215);
        // The two coordinates are corrected separately: x is -400 + 50 = -350 and becomes 50,
        // while y stays at 100 + 100 = 200.
        QTest::newRow("left of the screen")
            << QRect(-400, 100, 300, 300) << QSize(200, 100) << QPoint(50, 200);
        QTest::newRow("above the screen") << QRect(100, -300, 300, 300) << QSize(100, 100) << QPoint(200, 50);
        // A dialog larger than its window gives negative halves: (300 - 628) / 2 = -164 and (200 -
        // 488) / 2 = -144, so both coordinates become 50.
        QTest::newRow("dialog larger") << QRect(0, 0, 300, 200) << QSize(628, 488) << QPoint(50, 50);
        // The edge of the rule: 1 is kept and not replaced by 50.
        QTest::newRow("exactly 1") << QRect(1, 1, 100, 100) << QSize(100, 100) << QPoint(1, 1);
    }

    void dialogsAreCentredOverTheWindow()
    {
        QFETCH(QRect, window);
        QFETCH(QSize, dialog);
        QFETCH(QPoint, expected);
        QCOMPARE(MainWindow::centredPosition(window, dialog), expected);
    }

    // The chooser opened from "Format": only a real change of mode is reported to the segment rows.
    void formatChooserReportsOnlyAModeChange()
    {
        MainWindow w;
        w.move(40, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QSignalSpy changed(&w, SIGNAL(emitLosslessChange()));
        QSignalSpy relayed(w.m_videoItemDlg, SIGNAL(emitFormatChanged()));

        // Opens the chooser, presses one button and returns where the dialog stood. The driver
        // must be set up before OnFormatDlg(), which does not return until the modal dialog
        // closes. The button is given as the name of the dialog's slot; a wrong name makes
        // invokeMethod() return false. QVERIFY inside the lambda leaves only the lambda.
        auto run = [&](const char* button) {
            QPoint shownAt;
            ModalDriver driver([&shownAt, button](QWidget* modal) {
                shownAt = modal->pos();
                QVERIFY(QMetaObject::invokeMethod(modal, button));
            });
            w.OnFormatDlg();
            return shownAt;
        };

        // First close after start-up, Cancel: nothing changed, nothing reported.
        const QPoint at = run("OnBtnCancel");
        QCOMPARE(changed.count(), 0);
        // With the window at (40, 40) and 720 by 530 in size this is (86, 61): 40 + (720 - 628) /
        // 2 and 40 + (530 - 488) / 2.
        QCOMPARE(at, MainWindow::centredPosition(w.geometry(), QSize(628, 488)));

        // OK in encoding mode again: the same mode.
        run("OnBtnOk");
        QCOMPARE(changed.count(), 0);

        // Only the preset differs: no mode change.
        seed("VIDEO_QUALITY_ITEM", "quality_value", "0");
        run("OnBtnOk");
        QCOMPARE(changed.count(), 0);

        // High-Speed mode stored (as only an earlier run could leave it): confirmed, reported once.
        QVideoSettingXml::SetItemValue("LOSSLESS_ITEM", "Lossless_convert", "Y");
        run("OnBtnOk");
        QCOMPARE(changed.count(), 1);
        QVERIFY(AttributeSetting::shared()->bLossless);
        // The same stored mode confirmed again is no change, so the count stays at 1.
        run("OnBtnOk");
        QCOMPARE(changed.count(), 1);

        QVideoSettingXml::SetItemValue("LOSSLESS_ITEM", "Lossless_convert", "N");
        // Cancel reports as well when the stored mode differs from the one in the record: what
        // counts is the change of mode, not the button that closed the dialog.
        run("OnBtnCancel");
        QCOMPARE(changed.count(), 2);
        QVERIFY(!AttributeSetting::shared()->bLossless);
        // The window's signal is connected to the segment list's own signal, so each of the two
        // reports must arrive there once.
        QCOMPARE(relayed.count(), 2);
    }

    void convertingStateFollowsTheSegmentList()
    {
        MainWindow w;
        QVERIFY(!MainWindow::isConverting());
        // The signal is emitted by hand in place of a real conversion. Both objects live in this
        // thread, so the window's slot has run before the next line reads the static state.
        emit w.m_videoItemDlg->emitIsStartConverter(true);
        QVERIFY(MainWindow::isConverting());
        emit w.m_videoItemDlg->emitIsStartConverter(false);
        QVERIFY(!MainWindow::isConverting());
    }
};

// The windows need a QApplication, which this macro creates before it runs the tests; a main
// without a GUI would not do here.
QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
