// Times typed or stepped into the cut bar's and the segment rows' editors of the whole main window, as a
// user does, on a real source of 150 s. Typed: click the field, select all, type "hh:mm:ss.zzz" key by key,
// then Enter or a click into the other field. The text is the user's while typing, though the times on
// its way pass outside the range (00:00:00 on the way to 00:00:15 above a start of 5 s); a whole time
// inside the range is taken; one outside it leaves the segment's range as it was before the typing, and
// the field then shows the time kept. Stepped: click into a section, then an arrow button, an arrow key,
// Page Up or Down, or the wheel; the step is taken, held to the range, and Enter shows it. Every view
// shows what the segment stores, and nothing asks the user anything, but for a step held to the other
// bound, which would leave the segment empty and is refused as typing it is.

#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QCustomTimeEdit.h"
#include "QTextImageButton.h"
#include "QTimeEditEx.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "TimeSectionPointer.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <memory>

using namespace MainWindowTestSupport;

Q_DECLARE_METATYPE(QDateTimeEdit::Section)

namespace {

constexpr uint64_t kSecond = 1000000;

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

QString shown(uint64_t us)
{
    return QCustomTimeEdit::IntConvertToTime(us).toString(QStringLiteral("hh:mm:ss.zzz"));
}

QString text(QCustomTimeEdit* editor)
{
    return editor->editor()->getLindEdit()->text();
}

void clickInto(QCustomTimeEdit* editor)
{
    QTimeEditEx* edit = editor->editor();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
}

// A step of the section by one road, as a user takes it: a click into the section, then an arrow button,
// an arrow key or a page key (to the window, which hands it to the field), or a notch of the wheel over
// the section.
void step(QCustomTimeEdit* editor, QDateTimeEdit::Section section, const QString& road, bool up)
{
    QTimeEditEx* edit = editor->editor();
    TimeSectionPointer::click(edit, section);
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), TestWait::kMs);
    QCOMPARE(edit->currentSection(), section);
    if (road == "wheel")
        TimeSectionPointer::wheel(edit, section, up);
    else if (road == "button")
        QTest::mouseClick(up ? editor->upButton() : editor->downButton(), Qt::LeftButton);
    else if (road == "key")
        TabChain::press(edit, up ? Qt::Key_Up : Qt::Key_Down);
    else
        TabChain::press(edit, up ? Qt::Key_PageUp : Qt::Key_PageDown);
}

} // namespace

class tst_MainWindowTypedTimes : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;

    QCustomTimeEdit* barEditor(const char* name)
    {
        return m_window->m_videoCutToolbar->findChild<QCustomTimeEdit*>(name);
    }

    QVideoConvertItem* currentRow() { return m_window->m_videoItemDlg->getSelectItem(); }

    // The current segment's editor of the cut bar ("bar") or of its row.
    QCustomTimeEdit* fieldOf(const QString& where, const QString& field)
    {
        QWidget* host = where == "bar" ? static_cast<QWidget*>(m_window->m_videoCutToolbar) : currentRow();
        return host
            ? host->findChild<QCustomTimeEdit*>(field == "start" ? "m_startTimeEdit" : "m_endTimeEdit")
            : nullptr;
    }

    // The cut bar, the row, their editors and their texts show the segment's range.
    void verifyShownEverywhere(const YwVideoConvertItem* item)
    {
        QVideoConvertItem* row = currentRow();
        QVERIFY(row);
        for (QWidget* each :
            { static_cast<QWidget*>(m_window->m_videoCutToolbar), static_cast<QWidget*>(row) }) {
            auto* s = each->findChild<QCustomTimeEdit*>("m_startTimeEdit");
            auto* e = each->findChild<QCustomTimeEdit*>("m_endTimeEdit");
            QCOMPARE(text(s), shown(item->trimStart()));
            QCOMPARE(text(e), shown(item->trimEnd()));
            QCOMPARE(quint64(s->getCurrentTime()), quint64(item->trimStart()));
            QCOMPARE(quint64(e->getCurrentTime()), quint64(item->trimEnd()));
        }
    }

private slots:
    void init()
    {
        freshHome();
        items()->ClearItems();
        m_window = std::make_unique<MainWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get(), TestWait::kMs));
        m_window->addImportFile(QStringList { TestEnv::fixture("sparse_keys.mp4") });
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
        QCOMPARE(items()->GetItemCount(), 1);
        QCOMPARE(items()->GetItem(0)->m_duration, 150 * kSecond);
        // Clicks give the focus in the active window only.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get(), TestWait::kMs));
    }

    void cleanup()
    {
        m_window.reset();
        items()->ClearItems();
    }

    void typedTimesAreTakenWhenWholeAndInRange_data()
    {
        QTest::addColumn<QString>("where"); // the cut bar or the current segment's row
        QTest::addColumn<int>("segment"); // the first, [5 s, 60 s], or a second one, [30 s, 60 s]
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter"); // else a click into the other field ends the typing
        QTest::addColumn<int>("start"); // the segment's range afterwards, in seconds
        QTest::addColumn<int>("end");
        QTest::newRow("bar: end above the start") << "bar" << 0 << "end"
                                                  << "00:00:15.000" << true << 5 << 15;
        QTest::newRow("row: end above the start") << "row" << 0 << "end"
                                                  << "00:00:15.000" << true << 5 << 15;
        QTest::newRow("row: end above the start, focus leaves") << "row" << 0 << "end"
                                                                << "00:00:15.000" << false << 5 << 15;
        QTest::newRow("bar: second segment's end") << "bar" << 1 << "end"
                                                   << "00:00:42.000" << true << 30 << 42;
        QTest::newRow("row: second segment's end") << "row" << 1 << "end"
                                                   << "00:00:42.000" << true << 30 << 42;
        QTest::newRow("bar: end at the source's end") << "bar" << 0 << "end"
                                                      << "00:02:30.000" << true << 5 << 150;
        QTest::newRow("bar: start below the end") << "bar" << 0 << "start"
                                                  << "00:00:45.000" << true << 45 << 60;
        QTest::newRow("row: start below the end") << "row" << 0 << "start"
                                                  << "00:00:45.000" << true << 45 << 60;
        QTest::newRow("bar: end below the start") << "bar" << 0 << "end"
                                                  << "00:00:03.000" << true << 5 << 60;
        QTest::newRow("row: end below the start, focus leaves") << "row" << 0 << "end"
                                                                << "00:00:03.000" << false << 5 << 60;
        QTest::newRow("row: second segment's end below its start") << "row" << 1 << "end"
                                                                   << "00:00:12.000" << true << 30 << 60;
        QTest::newRow("bar: end past the source") << "bar" << 0 << "end"
                                                  << "00:03:00.000" << true << 5 << 60;
        // 00:02:00 and 00:02:4 on the way are inside the source: the end moves there, and back.
        QTest::newRow("row: end past the source, times inside on the way")
            << "row" << 0 << "end"
            << "00:02:45.000" << true << 5 << 60;
        QTest::newRow("bar: start after the end") << "bar" << 0 << "start"
                                                  << "00:01:30.000" << true << 5 << 60;
        QTest::newRow("row: start after the end, focus leaves") << "row" << 0 << "start"
                                                                << "00:01:30.000" << false << 5 << 60;
    }

    void typedTimesAreTakenWhenWholeAndInRange()
    {
        QFETCH(QString, where);
        QFETCH(int, segment);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(int, start);
        QFETCH(int, end);
        MainWindow& w = *m_window;
        MessageBoxAnswerer boxes;
        // The ranges as the window's own requests leave them.
        w.EndTimeChange(60 * kSecond);
        w.StartTimeChange(5 * kSecond);
        if (segment == 1) {
            w.OnBtnAddItem();
            QCOMPARE(items()->GetItemCount(), 2);
            w.EndTimeChange(60 * kSecond);
            w.StartTimeChange(30 * kSecond);
        }
        YwVideoConvertItem* item = items()->GetItem(segment);
        QCOMPARE(w.m_videoCutToolbar->getItemInfo(), item);
        QCOMPARE(item->trimStart(), (segment == 1 ? 30 : 5) * kSecond);
        QCOMPARE(item->trimEnd(), 60 * kSecond);
        QVideoConvertItem* row = currentRow();
        QVERIFY(row);
        QCOMPARE(row->getItemInfo(), item);

        QWidget* host = where == "bar" ? static_cast<QWidget*>(w.m_videoCutToolbar) : row;
        auto* typedInto
            = host->findChild<QCustomTimeEdit*>(field == "start" ? "m_startTimeEdit" : "m_endTimeEdit");
        auto* other
            = host->findChild<QCustomTimeEdit*>(field == "start" ? "m_endTimeEdit" : "m_startTimeEdit");
        QVERIFY(typedInto && other);
        // A row added to the shown list shows once the event loop has run.
        QTRY_VERIFY_WITH_TIMEOUT(typedInto->isVisible(), TestWait::kMs);
        QVERIFY(typedInto->isEnabled());
        clickInto(typedInto);
        QTRY_VERIFY_WITH_TIMEOUT(typedInto->editor()->hasFocus(), TestWait::kMs);
        QTest::keyClick(typedInto->editor(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : typed)
            QTest::keyClick(typedInto->editor(), c.toLatin1());
        // The text is the user's, in range or not.
        QCOMPARE(text(typedInto), typed);
        if (enter) {
            QTest::keyClick(typedInto->editor(), Qt::Key_Return);
        } else {
            clickInto(other);
            QTRY_VERIFY_WITH_TIMEOUT(!typedInto->editor()->hasFocus(), TestWait::kMs);
        }

        QCOMPARE(item->trimStart(), uint64_t(start) * kSecond);
        QCOMPARE(item->trimEnd(), uint64_t(end) * kSecond);
        // The field typed into, the other one and the other editor pair show the range stored.
        STEP(verifyShownEverywhere(item));
        QTest::qWait(0);
        QCOMPARE(boxes.texts(), QStringList());
    }

    // A step by each road, in the cut bar and in the current segment's row, from the segment [5 s, 60 s]:
    // the segment takes it, held to the editor's range (the source, the other bound), and the field shows
    // the segment's time after Enter: a key or the wheel steps the segment, never the field alone, so Enter
    // keeps the stepped time.
    void stepsAreTakenByEveryRoad_data()
    {
        QTest::addColumn<QString>("where"); // the cut bar or the current segment's row
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("road"); // button, key, page or wheel
        QTest::addColumn<bool>("up");
        QTest::addColumn<QDateTimeEdit::Section>("section");
        QTest::addColumn<int>("start"); // the segment's range afterwards, in milliseconds
        QTest::addColumn<int>("end");
        const auto ms = QDateTimeEdit::MSecSection;
        const auto sec = QDateTimeEdit::SecondSection;
        const auto min = QDateTimeEdit::MinuteSection;
        const auto hour = QDateTimeEdit::HourSection;
        QTest::newRow("bar: end, up arrow, seconds") << "bar"
                                                     << "end"
                                                     << "button" << true << sec << 5000 << 61000;
        QTest::newRow("row: end, down arrow, seconds") << "row"
                                                       << "end"
                                                       << "button" << false << sec << 5000 << 59000;
        QTest::newRow("bar: end, Up key, minutes") << "bar"
                                                   << "end"
                                                   << "key" << true << min << 5000 << 120000;
        QTest::newRow("row: end, Up key, minutes") << "row"
                                                   << "end"
                                                   << "key" << true << min << 5000 << 120000;
        QTest::newRow("bar: start, Down key, milliseconds") << "bar"
                                                            << "start"
                                                            << "key" << false << ms << 4999 << 60000;
        QTest::newRow("row: end, Down key, seconds") << "row"
                                                     << "end"
                                                     << "key" << false << sec << 5000 << 59000;
        QTest::newRow("bar: start, Page Up, seconds") << "bar"
                                                      << "start"
                                                      << "page" << true << sec << 15000 << 60000;
        QTest::newRow("row: start, Page Down past the source's start")
            << "row"
            << "start"
            << "page" << false << sec << 0 << 60000;
        QTest::newRow("bar: end, Page Up past the source's end") << "bar"
                                                                 << "end"
                                                                 << "page" << true << min << 5000 << 150000;
        QTest::newRow("row: end, Page Down, seconds") << "row"
                                                      << "end"
                                                      << "page" << false << sec << 5000 << 50000;
        QTest::newRow("bar: end, wheel down, seconds") << "bar"
                                                       << "end"
                                                       << "wheel" << false << sec << 5000 << 59000;
        QTest::newRow("row: end, wheel up, minutes") << "row"
                                                     << "end"
                                                     << "wheel" << true << min << 5000 << 120000;
        QTest::newRow("bar: start, wheel up, seconds") << "bar"
                                                       << "start"
                                                       << "wheel" << true << sec << 6000 << 60000;
        QTest::newRow("row: end, Up key, hours: the source's end") << "row"
                                                                   << "end"
                                                                   << "key" << true << hour << 5000 << 150000;
        QTest::newRow("bar: end, Down key, minutes: held to the start")
            << "bar"
            << "end"
            << "key" << false << min << 5000 << 5000;
    }

    void stepsAreTakenByEveryRoad()
    {
        QFETCH(QString, where);
        QFETCH(QString, field);
        QFETCH(QString, road);
        QFETCH(bool, up);
        QFETCH(QDateTimeEdit::Section, section);
        QFETCH(int, start);
        QFETCH(int, end);
        MainWindow& w = *m_window;
        MessageBoxAnswerer boxes;
        w.EndTimeChange(60 * kSecond);
        w.StartTimeChange(5 * kSecond);
        YwVideoConvertItem* item = items()->GetItem(0);
        QCOMPARE(item->trimStart(), 5 * kSecond);
        QCOMPARE(item->trimEnd(), 60 * kSecond);
        QCustomTimeEdit* editor = fieldOf(where, field);
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), TestWait::kMs);
        QVERIFY(editor->isEnabled());
        STEP(step(editor, section, road, up));
        QCOMPARE(editor->editor()->currentSection(), section);
        TabChain::press(editor, Qt::Key_Return);

        const bool empty = start == end;
        if (empty) {
            // The end held to the start would empty the segment: refused, and the range stays.
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 1, TestWait::kMs);
            start = 5000;
            end = 60000;
        }
        QCOMPARE(item->trimStart(), uint64_t(start) * 1000);
        QCOMPARE(item->trimEnd(), uint64_t(end) * 1000);
        STEP(verifyShownEverywhere(item));
        if (!empty) {
            QTest::qWait(0);
            QCOMPARE(boxes.texts(), QStringList());
        }
    }

    // A step past the other bound (held to it) would leave the segment empty: it is refused as a time typed
    // there is, on the cut bar as on the row, and the segment keeps its times. A start of 0 is no exception:
    // the end stepped down past it is refused too, not held at the first millisecond as a segment of 1 ms
    // (the list reads an end of 0 as the source's end).
    void stepsPastTheOtherBoundAreRefused_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("field"); // the end steps down, the start up
        QTest::addColumn<QString>("road"); // key, page or wheel
        QTest::addColumn<QDateTimeEdit::Section>("section");
        QTest::addColumn<int>("start"); // the segment's range, in milliseconds, before and after
        QTest::addColumn<int>("end");
        const auto ms = QDateTimeEdit::MSecSection;
        const auto sec = QDateTimeEdit::SecondSection;
        const auto min = QDateTimeEdit::MinuteSection;
        const auto hour = QDateTimeEdit::HourSection;
        for (const char* where : { "bar", "row" }) {
            QTest::addRow("%s: end, Page Down past a start of 0", where) << where << "end"
                                                                         << "page" << sec << 0 << 1500;
            QTest::addRow("%s: end, Down key past a start of 0", where) << where << "end"
                                                                        << "key" << min << 0 << 1500;
            QTest::addRow("%s: end, wheel down past a start of 0", where) << where << "end"
                                                                          << "wheel" << hour << 0 << 1500;
            QTest::addRow("%s: end, Down key onto a start of 0", where) << where << "end"
                                                                        << "key" << ms << 0 << 1;
            QTest::addRow("%s: end, Page Down past the start", where) << where << "end"
                                                                      << "page" << sec << 5000 << 8000;
            QTest::addRow("%s: end, wheel down past the start", where) << where << "end"
                                                                       << "wheel" << min << 5000 << 8000;
            QTest::addRow("%s: start, Page Up past the end", where) << where << "start"
                                                                    << "page" << sec << 5000 << 8000;
            QTest::addRow("%s: start, Up key past the end", where) << where << "start"
                                                                   << "key" << min << 0 << 1500;
        }
    }

    void stepsPastTheOtherBoundAreRefused()
    {
        QFETCH(QString, where);
        QFETCH(QString, field);
        QFETCH(QString, road);
        QFETCH(QDateTimeEdit::Section, section);
        QFETCH(int, start);
        QFETCH(int, end);
        MainWindow& w = *m_window;
        MessageBoxAnswerer boxes;
        w.EndTimeChange(uint64_t(end) * 1000);
        w.StartTimeChange(uint64_t(start) * 1000);
        YwVideoConvertItem* item = items()->GetItem(0);
        QCOMPARE(item->trimStart(), uint64_t(start) * 1000);
        QCOMPARE(item->trimEnd(), uint64_t(end) * 1000);
        QList<uint64_t> ends;
        connect(
            item, &YwVideoConvertItem::cutRangeChanged, this, [&ends](uint64_t, uint64_t e) { ends << e; });
        QCustomTimeEdit* editor = fieldOf(where, field);
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), TestWait::kMs);
        STEP(step(editor, section, road, field == "start"));
        // A step is a whole change: refused at once, and Enter does not bring it back.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 1, TestWait::kMs);
        QVERIFY2(
            boxes.texts().first().startsWith("A segment cannot be empty"), qPrintable(boxes.texts().first()));
        // The window takes the activation back from the message box (no window manager does it here), and
        // with it the field its focus.
        m_window->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(editor->editor()->hasFocus(), TestWait::kMs);
        TabChain::press(editor, Qt::Key_Return);

        QCOMPARE(item->trimStart(), uint64_t(start) * 1000);
        QCOMPARE(item->trimEnd(), uint64_t(end) * 1000);
        // The source's end mark is never reached on the way.
        QVERIFY2(!ends.contains(0), qPrintable(QString::number(ends.indexOf(0))));
        STEP(verifyShownEverywhere(item));
        QTest::qWait(0);
        QCOMPARE(boxes.texts().size(), 1);
    }

    // The segment list reads an end of 0 as the source's end, so that an end typed as 00:00:00.000 with
    // the start at 0 took the whole source while it was typed. The mark is out of the user's reach: with
    // the start at 0, the end typed as 0 is not taken (the segment keeps the end it had before the typing),
    // and a step there is refused (stepsPastTheOtherBoundAreRefused).
    void endNeverReachesTheSourceEndMark_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("bar: typed") << "bar";
        QTest::newRow("row: typed") << "row";
    }

    void endNeverReachesTheSourceEndMark()
    {
        QFETCH(QString, where);
        MainWindow& w = *m_window;
        MessageBoxAnswerer boxes;
        w.StartTimeChange(0);
        w.EndTimeChange(1500 * 1000);
        YwVideoConvertItem* item = items()->GetItem(0);
        QCOMPARE(item->trimStart(), uint64_t(0));
        QCOMPARE(item->trimEnd(), uint64_t(1500 * 1000));
        QList<uint64_t> ends;
        connect(
            item, &YwVideoConvertItem::cutRangeChanged, this, [&ends](uint64_t, uint64_t e) { ends << e; });
        QCustomTimeEdit* editor = fieldOf(where, "end");
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), TestWait::kMs);
        clickInto(editor);
        QTRY_VERIFY_WITH_TIMEOUT(editor->editor()->hasFocus(), TestWait::kMs);
        QTest::keyClick(editor->editor(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : QString("00:00:00.000"))
            QTest::keyClick(editor->editor(), c.toLatin1());
        QTest::keyClick(editor->editor(), Qt::Key_Return);

        QVERIFY2(!ends.contains(0), qPrintable(QString::number(ends.indexOf(0))));
        QCOMPARE(item->trimStart(), uint64_t(0));
        QCOMPARE(item->trimEnd(), uint64_t(1500 * 1000));
        STEP(verifyShownEverywhere(item));
        QTest::qWait(0);
        QCOMPARE(boxes.texts(), QStringList());
    }
};

QTEST_MAIN(tst_MainWindowTypedTimes)
#include "tst_MainWindowTypedTimes.moc"
