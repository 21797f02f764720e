// The time and number editors: microseconds shown as hh:mm:ss.zzz, typed times taken as typed when whole
// and in the range, never held to the range while typing, arrow clicks in the section a user picked that
// carry and borrow like a clock within the range, the conversions, the kit-B based editor and the spin box.

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "KitATestSupport.h"
#include "QCustomSpinBox.h"
#include "QCustomSpinButton.h"
#include "QCustomTimeEdit.h"
#include "QEditTimeEx.h"
#include "QTextImageButton.h"
#include "QTimeEditEx.h"
#include "QTimeEditSession.h"
#include "TimeSectionPointer.h"

using namespace KitATest;

Q_DECLARE_METATYPE(QDateTimeEdit::Section)

namespace {

const unsigned long long kMs = 1000;
const unsigned long long kS = 1000 * kMs;
const unsigned long long kMin = 60 * kS;
const unsigned long long kH = 60 * kMin;

unsigned long long us(int h, int m, int s, int ms)
{
    return h * kH + m * kMin + s * kS + ms * kMs;
}

} // namespace

class tst_TimeEditors : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_up;
    QString m_down;
    QString m_frame;

    QCustomTimeEdit* editor()
    {
        auto* e = new QCustomTimeEdit;
        e->setImageForRect(m_frame, QRect(0, 0, 138, 24));
        e->setBtnMode(false);
        e->setUpAndDownBtnImage(m_up, m_down);
        e->setGeometry(100, 100, 138, 24);
        e->show();
        return e;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QDateTimeEdit::Section>();
        m_up = save(stripFixture(QSize(96, 24)), m_dir, "up.png");
        m_down = save(stripFixture(QSize(96, 24)), m_dir, "down.png");
        QImage frame(276, 48, QImage::Format_ARGB32);
        frame.fill(QColor(40, 40, 40));
        m_frame = save(frame, m_dir, "frame.png");
    }

    void conversions_data()
    {
        QTest::addColumn<qulonglong>("microseconds");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<qulonglong>("back");
        QTest::newRow("zero") << 0ULL << QTime(0, 0) << 0ULL;
        QTest::newRow("below a millisecond dropped") << 3723456789ULL << QTime(1, 2, 3, 456) << 3723456000ULL;
        QTest::newRow("last millisecond of the day")
            << (24 * kH - 1) << QTime(23, 59, 59, 999) << (24 * kH - 1000);
        QTest::newRow("24 h") << 24 * kH << QTime() << 0ULL;
        QTest::newRow("beyond 32-bit milliseconds") << 5000000 * kS << QTime() << 0ULL;
        QTest::newRow("largest") << ~0ULL << QTime() << 0ULL;
    }

    void conversions()
    {
        QFETCH(qulonglong, microseconds);
        QFETCH(QTime, time);
        QFETCH(qulonglong, back);
        const QTime converted = QCustomTimeEdit::IntConvertToTime(microseconds);
        QCOMPARE(converted.isValid(), time.isValid());
        if (time.isValid()) {
            QCOMPARE(converted, time);
            QCOMPARE(QCustomTimeEdit::TimeConvertToInt(converted), back);
        }
    }

    void editsLikeAClock_data()
    {
        QTest::addColumn<qulonglong>("start");
        QTest::addColumn<QString>("action"); // up, down or the typed text
        QTest::addColumn<QDateTimeEdit::Section>("section");
        QTest::addColumn<qulonglong>("maximum");
        QTest::addColumn<qlonglong>("emitted"); // -1: nothing
        const qulonglong end = 24 * kH - 1000;
        const auto ms = QDateTimeEdit::MSecSection;
        const auto sec = QDateTimeEdit::SecondSection;
        const auto min = QDateTimeEdit::MinuteSection;
        const auto none = QDateTimeEdit::NoSection;
        QTest::newRow("up, ms carries into seconds")
            << us(0, 0, 5, 999) << "up" << ms << end << qlonglong(us(0, 0, 6, 0));
        QTest::newRow("up, ms carries into the hour")
            << us(0, 59, 59, 999) << "up" << ms << end << qlonglong(us(1, 0, 0, 0));
        QTest::newRow("up, seconds carry")
            << us(0, 3, 59, 250) << "up" << sec << end << qlonglong(us(0, 4, 0, 250));
        QTest::newRow("up, minutes carry")
            << us(2, 59, 10, 0) << "up" << min << end << qlonglong(us(3, 0, 10, 0));
        QTest::newRow("up, no carry: the editor's step")
            << us(0, 0, 5, 500) << "up" << ms << end << qlonglong(us(0, 0, 5, 501));
        QTest::newRow("up, carry past the maximum")
            << us(0, 0, 5, 999) << "up" << ms << us(0, 0, 5, 999) << qlonglong(us(0, 0, 5, 999));
        QTest::newRow("up, carry past the day") << end + 999 << "up" << ms << end << qlonglong(end);
        QTest::newRow("down, ms borrows from the minute")
            << us(0, 1, 0, 0) << "down" << ms << end << qlonglong(us(0, 0, 59, 999));
        QTest::newRow("down, seconds borrow")
            << us(0, 5, 0, 250) << "down" << sec << end << qlonglong(us(0, 4, 59, 250));
        QTest::newRow("down, minutes borrow from the hour")
            << us(1, 0, 30, 0) << "down" << min << end << qlonglong(us(0, 59, 30, 0));
        // Nothing above to borrow from: the step stops at the day's start, as at the range's.
        QTest::newRow("down, minutes at hour 0 stop at the start")
            << us(0, 0, 30, 0) << "down" << min << end << 0LL;
        QTest::newRow("down, seconds at 00:00 stop at the start")
            << us(0, 0, 0, 400) << "down" << sec << end << 0LL;
        QTest::newRow("up, hours held to the maximum") << us(0, 0, 5, 0) << "up" << QDateTimeEdit::HourSection
                                                       << us(0, 1, 0, 0) << qlonglong(us(0, 1, 0, 0));
        QTest::newRow("down, ms at zero stays") << 0ULL << "down" << ms << end << 0LL;
        QTest::newRow("down, no borrow: the editor's step")
            << us(0, 0, 7, 20) << "down" << sec << end << qlonglong(us(0, 0, 6, 20));
        QTest::newRow("typed") << 0ULL << "01:02:03.456" << none << end << qlonglong(us(1, 2, 3, 456));
        QTest::newRow("typed, one digit after the point")
            << 0ULL << "00:00:01.4" << none << end << qlonglong(us(0, 0, 1, 4));
        QTest::newRow("typed, no milliseconds")
            << 0ULL << "00:10:00" << none << end << qlonglong(us(0, 10, 0, 0));
        QTest::newRow("typed past the maximum: not taken")
            << 0ULL << "00:05:00.000" << none << us(0, 1, 0, 0) << -1LL;
        QTest::newRow("typed 25 hours") << 0ULL << "25:00:00.000" << none << end << -1LL;
        QTest::newRow("typed minute 61") << 0ULL << "00:61:00.000" << none << end << -1LL;
        QTest::newRow("typed letters") << 0ULL << "ab:cd:ef.ghi" << none << end << -1LL;
        QTest::newRow("typed empty section") << 0ULL << "01::03.456" << none << end << -1LL;
        QTest::newRow("typed two sections") << 0ULL << "01:02" << none << end << -1LL;
        QTest::newRow("typed four ms digits") << 0ULL << "00:00:01.4567" << none << end << -1LL;
        QTest::newRow("typed non-ASCII digits")
            << 0ULL << QString::fromUtf8("٠١:٠٢:٠٣.٤٥٦") << none << end << -1LL;
        QTest::newRow("typed empty") << 0ULL << "" << none << end << -1LL;
    }

    void editsLikeAClock()
    {
        QFETCH(qulonglong, start);
        QFETCH(QString, action);
        QFETCH(QDateTimeEdit::Section, section);
        QFETCH(qulonglong, maximum);
        QFETCH(qlonglong, emitted);
        QScopedPointer<QCustomTimeEdit> e(editor());
        e->setTimeRange(0, maximum);
        e->setCurrentTime(start);
        const QString shown = e->editor()->getLindEdit()->text();
        QSignalSpy spy(e.data(), &QCustomTimeEdit::emitTimeChange);
        if (action == "up" || action == "down") {
            TimeSectionPointer::click(e->editor(), section);
            QCOMPARE(e->editor()->currentSection(), section);
            QTest::mouseClick(action == "up" ? e->upButton() : e->downButton(), Qt::LeftButton);
        } else {
            emit e->editor()->getLindEdit()->textEdited(action);
        }
        if (emitted < 0) {
            QCOMPARE(spy.count(), 0);
            QCOMPARE(e->editor()->getLindEdit()->text(), shown);
            return;
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<uint64_t>(), uint64_t(emitted));
        // The owner confirms; the current time stays what the owner set, whatever was typed or stepped.
        QCOMPARE(e->getCurrentTime(), start);
    }

    void showsMillisecondsAndKeepsMicroseconds()
    {
        QScopedPointer<QCustomTimeEdit> e(editor());
        QSignalSpy spy(e.data(), &QCustomTimeEdit::emitTimeChange);
        e->setCurrentTime(3723456789ULL);
        QCOMPARE(e->editor()->getLindEdit()->text(), QString("01:02:03.456"));
        QCOMPARE(e->getCurrentTime(), 3723456789ULL);
        QCOMPARE(spy.count(), 0);
        // 24 h or more: the microseconds are kept, the display stays.
        e->setCurrentTime(25 * kH);
        QCOMPARE(e->getCurrentTime(), 25 * kH);
        QCOMPARE(e->editor()->getLindEdit()->text(), QString("01:02:03.456"));
    }

    void typingWithTheKeyboard()
    {
        QScopedPointer<QCustomTimeEdit> e(editor());
        QSignalSpy spy(e.data(), &QCustomTimeEdit::emitTimeChange);
        e->editor()->setFocus();
        // Select the hour digits and type over them; a full section moves on to the next one.
        QTest::keyClick(e->editor(), Qt::Key_Home);
        QTest::keyClick(e->editor(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(e->editor(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(e->editor(), "010203456");
        QCOMPARE(e->editor()->getLindEdit()->text(), QString("01:02:03.456"));
        QCOMPARE(spy.last().at(0).value<uint64_t>(), uint64_t(us(1, 2, 3, 456)));
        QCOMPARE(e->lastTime(), QTime(1, 2, 3, 456));
        // The arrows now carry from what was typed.
        TimeSectionPointer::click(e->editor(), QDateTimeEdit::HourSection);
        QTest::mouseClick(e->upButton(), Qt::LeftButton);
        QCOMPARE(spy.last().at(0).value<uint64_t>(), uint64_t(us(2, 2, 3, 456)));
    }

    // An owner that answers each report at once with setCurrentTime, as the main window does: typing still
    // goes from section to section, also past a partly typed time below the range's start, and the text
    // shows the time taken once editing ends; a time that ends below the start is not taken.
    void typingWithAnOwnerThatAnswers_data()
    {
        QTest::addColumn<qulonglong>("minimum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qulonglong>("taken");
        QTest::newRow("in range") << 0ULL << "000005250" << us(0, 0, 5, 250);
        QTest::newRow("passing below the start") << us(0, 0, 1, 0) << "000003000" << us(0, 0, 3, 0);
        QTest::newRow("ending below the start") << us(0, 0, 4, 0) << "000002000" << us(0, 0, 10, 0);
    }
    void typingWithAnOwnerThatAnswers()
    {
        QFETCH(qulonglong, minimum);
        QFETCH(QString, typed);
        QFETCH(qulonglong, taken);
        QScopedPointer<QCustomTimeEdit> e(editor());
        QCustomTimeEdit* owned = e.data();
        e->setTimeRange(minimum, 10 * kS);
        e->setCurrentTime(10 * kS);
        connect(e.data(), &QCustomTimeEdit::emitTimeChange, this,
            [owned](uint64_t t) { owned->setCurrentTime(t); });
        e->editor()->setFocus();
        QTest::keyClick(e->editor(), Qt::Key_Home);
        QTest::keyClick(e->editor(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(e->editor(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(e->editor(), typed);
        QCOMPARE(e->getCurrentTime(), taken);
        emit e->editor()->getLindEdit()->editingFinished();
        QCOMPARE(e->editor()->getLindEdit()->text(),
            QCustomTimeEdit::IntConvertToTime(taken).toString("hh:mm:ss.zzz"));
    }

    // An owner that keeps a time of its own, other than the one typed, and answers with it at once: here,
    // as a segment list keeps an end at or after its start, no time below 2 s. The text stays as the user
    // types it, the cursor in its section; the time typed is taken when whole and in range, and Enter or
    // the focus leaving shows the time the owner keeps. Typing that ends outside the range asks for the
    // time from before it again (00:00:1 was asked for on the way to 00:00:12).
    void typingWithAnOwnerThatKeepsItsOwnTime_data()
    {
        QTest::addColumn<QString>("typed"); // after selecting all
        QTest::addColumn<bool>("enter"); // else the focus leaves
        QTest::addColumn<qulonglong>("kept");
        QTest::newRow("passing below what the owner keeps") << "00:00:05.250" << true << us(0, 0, 5, 250);
        QTest::newRow("ending below what the owner keeps") << "00:00:01.500" << true << us(0, 0, 2, 0);
        QTest::newRow("ending below what the owner keeps, focus leaves")
            << "00:00:01.500" << false << us(0, 0, 2, 0);
        QTest::newRow("past the range") << "00:00:12.000" << true << us(0, 0, 8, 0);
        QTest::newRow("past the range, focus leaves") << "00:00:12.000" << false << us(0, 0, 8, 0);
    }
    void typingWithAnOwnerThatKeepsItsOwnTime()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(qulonglong, kept);
        QScopedPointer<QCustomTimeEdit> e(editor());
        QCustomTimeEdit* owned = e.data();
        e->setTimeRange(0, 10 * kS);
        e->setCurrentTime(8 * kS);
        QList<uint64_t> asked;
        connect(e.data(), &QCustomTimeEdit::emitTimeChange, this, [owned, &asked](uint64_t t) {
            asked << t;
            owned->setCurrentTime(std::max<uint64_t>(t, 2 * kS));
        });
        QLineEdit other;
        other.show();
        QTimeEditEx* edit = e->editor();
        QApplication::setActiveWindow(edit->window());
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : typed)
            QTest::keyClick(edit, c.toLatin1());
        // Each key landed where the user put it.
        QCOMPARE(edit->text(), typed);
        // Nothing outside the range was asked for.
        for (uint64_t t : asked)
            QVERIFY2(t <= 10 * kS, qPrintable(QString::number(t)));
        if (enter) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            QApplication::setActiveWindow(&other);
            other.activateWindow();
            other.setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(!edit->hasFocus(), 5000);
        }
        QCOMPARE(e->getCurrentTime(), kept);
        QCOMPARE(edit->text(), QCustomTimeEdit::IntConvertToTime(kept).toString("hh:mm:ss.zzz"));
        QCOMPARE(e->lastTime(), QCustomTimeEdit::IntConvertToTime(kept));
    }

    void rangeLongerThanADayEndsAtTheLastMillisecond()
    {
        QScopedPointer<QCustomTimeEdit> e(editor());
        e->setTimeRange(kS, 30 * kH);
        QCOMPARE(e->maximumTime(), QTime(23, 59, 59, 999));
        QCOMPARE(e->minimumTime(), QTime(0, 0, 1));
    }

    // Every road of a step, on the framed editor and on the kit-B based one: the arrow buttons, the arrow
    // keys, Page Up and Page Down, the wheel (with Ctrl, ten notches' worth), after Home or End too. A step
    // is one request for the time it landed on (a clock's step in the section under the cursor, held to
    // the range), and what the owner keeps, here no time after 2:30 as a neighbour would hold it, is what
    // the field shows at once and after Enter. The toolkit's own step refused a step at the top of a
    // section and stopped a page at it (00:00:55 and Page Up gave 00:00:59).
    void stepsAskTheOwnerOnce_data()
    {
        QTest::addColumn<QString>("editor"); // "framed" or "kit B"
        QTest::addColumn<QString>("road");
        QTest::addColumn<qulonglong>("from");
        QTest::addColumn<QDateTimeEdit::Section>("section");
        QTest::addColumn<qulonglong>("asked");
        QTest::addColumn<qulonglong>("kept");
        const auto ms = QDateTimeEdit::MSecSection;
        const auto sec = QDateTimeEdit::SecondSection;
        const auto min = QDateTimeEdit::MinuteSection;
        const auto hour = QDateTimeEdit::HourSection;
        for (const QString editor : { "framed", "kit B" }) {
            const auto row = [&editor](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(editor + ", " + name)) << editor;
            };
            if (editor == "framed") {
                row("up button, seconds")
                    << "up button" << us(0, 0, 5, 0) << sec << us(0, 0, 6, 0) << us(0, 0, 6, 0);
                row("down button, ms borrow")
                    << "down button" << us(0, 1, 0, 0) << ms << us(0, 0, 59, 999) << us(0, 0, 59, 999);
            }
            row("Up key, seconds") << "key up" << us(0, 0, 5, 0) << sec << us(0, 0, 6, 0) << us(0, 0, 6, 0);
            row("Up key at the top of the seconds carries")
                << "key up" << us(0, 0, 59, 500) << sec << us(0, 1, 0, 500) << us(0, 1, 0, 500);
            row("Down key, ms borrow")
                << "key down" << us(0, 1, 0, 0) << ms << us(0, 0, 59, 999) << us(0, 0, 59, 999);
            row("Up key past what the owner keeps")
                << "key up" << us(0, 2, 0, 0) << min << us(0, 3, 0, 0) << us(0, 2, 30, 0);
            row("Page Up, ten seconds carried")
                << "page up" << us(0, 0, 55, 0) << sec << us(0, 1, 5, 0) << us(0, 1, 5, 0);
            row("Page Up, ten milliseconds")
                << "page up" << us(0, 0, 5, 0) << ms << us(0, 0, 5, 10) << us(0, 0, 5, 10);
            row("Page Down past the range's start")
                << "page down" << us(0, 2, 0, 0) << min << us(0, 0, 2, 0) << us(0, 0, 2, 0);
            row("wheel up, minutes") << "wheel up" << us(0, 1, 0, 0) << min << us(0, 2, 0, 0)
                                     << us(0, 2, 0, 0);
            row("wheel down, seconds")
                << "wheel down" << us(0, 0, 5, 0) << sec << us(0, 0, 4, 0) << us(0, 0, 4, 0);
            row("Ctrl and the wheel, ten seconds")
                << "ctrl wheel up" << us(0, 0, 5, 0) << sec << us(0, 0, 15, 0) << us(0, 0, 15, 0);
            row("Home, then Up: the hours, held to the range")
                << "home up" << us(0, 0, 5, 0) << hour << us(0, 3, 0, 0) << us(0, 2, 30, 0);
            row("End, then Down: the milliseconds")
                << "end down" << us(0, 0, 5, 0) << ms << us(0, 0, 4, 999) << us(0, 0, 4, 999);
        }
    }
    void stepsAskTheOwnerOnce()
    {
        QFETCH(QString, editor);
        QFETCH(QString, road);
        QFETCH(qulonglong, from);
        QFETCH(QDateTimeEdit::Section, section);
        QFETCH(qulonglong, asked);
        QFETCH(qulonglong, kept);
        // One face for the two editors: the Qt editor the user meets, and its owner's side.
        QScopedPointer<QWidget> owned;
        QAbstractSpinBox* spin = nullptr;
        std::function<void(uint64_t)> answer;
        std::function<uint64_t()> current;
        QList<uint64_t> requests;
        const auto owner = [&requests, &answer](uint64_t t) {
            requests << t;
            answer(std::min<uint64_t>(t, us(0, 2, 30, 0)));
        };
        if (editor == "framed") {
            QCustomTimeEdit* e = this->editor();
            owned.reset(e);
            e->setTimeRange(2 * kS, 3 * kMin);
            answer = [e](uint64_t t) { e->setCurrentTime(t); };
            current = [e] { return uint64_t(e->getCurrentTime()); };
            connect(e, &QCustomTimeEdit::emitTimeChange, this, owner);
            spin = e->editor();
        } else {
            auto* e = new QEditTimeEx;
            owned.reset(e);
            // Its default format shows no milliseconds.
            e->setDisplayFormat("hh:mm:ss.zzz");
            e->setGeometry(100, 100, 138, 24);
            e->show();
            e->setTimeRange(2 * kS, 3 * kMin);
            answer = [e](uint64_t t) { e->setCurrentTime(t); };
            current = [e] { return uint64_t(e->getCurrentTime()); };
            connect(e, &QEditTimeEx::emitTextEdited, this, owner);
            spin = e;
        }
        answer(from);
        QDateTimeEdit* edit = qobject_cast<QDateTimeEdit*>(spin);
        QVERIFY(edit);
        QApplication::setActiveWindow(spin->window());
        spin->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(spin->hasFocus(), 5000);
        const bool wheel = road.contains("wheel");
        if (road.startsWith("home") || road.startsWith("end"))
            QTest::keyClick(spin, road.startsWith("home") ? Qt::Key_Home : Qt::Key_End);
        else
            // The wheel steps where it points, whichever section was picked last.
            edit->setCurrentSection(wheel ? QDateTimeEdit::HourSection : section);
        QCOMPARE(edit->currentSection(), wheel ? QDateTimeEdit::HourSection : section);
        if (road == "up button" || road == "down button") {
            auto* e = qobject_cast<QCustomTimeEdit*>(owned.data());
            QTest::mouseClick(road == "up button" ? e->upButton() : e->downButton(), Qt::LeftButton);
        } else if (road.startsWith("key") || road.startsWith("home") || road.startsWith("end")) {
            QTest::keyClick(spin, road.endsWith("up") ? Qt::Key_Up : Qt::Key_Down);
        } else if (road.startsWith("page")) {
            QTest::keyClick(spin, road.endsWith("up") ? Qt::Key_PageUp : Qt::Key_PageDown);
        } else {
            // Over the section's digits, as the wheel steps the section under the pointer.
            TimeSectionPointer::wheel(edit, section, road.endsWith("up"),
                road.startsWith("ctrl") ? Qt::ControlModifier : Qt::NoModifier);
        }
        QCOMPARE(edit->currentSection(), section);
        QCOMPARE(requests, QList<uint64_t> { asked });
        QCOMPARE(current(), uint64_t(kept));
        const QString keptText = QCustomTimeEdit::IntConvertToTime(kept).toString(edit->displayFormat());
        QCOMPARE(edit->text(), keptText);
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(current(), uint64_t(kept));
        QCOMPARE(edit->text(), keptText);
        QCOMPARE(requests.size(), 1);
    }

    // The state both editors keep, alone. An owner's answer to a keystroke leaves the text as typed; typing
    // that ends on a text not taken (outside the range, or a time the owner refused) asks again for the time
    // from before it, unless a step came after it, which is the user's last word.
    void sessionKeepsTheUsersLastWord_data()
    {
        QTest::addColumn<QString>("last"); // typed after 00:00:01, in a range of [0, 10 s]
        QTest::addColumn<bool>("stepAfter");
        QTest::addColumn<QList<qulonglong>>("asked");
        QTest::addColumn<QTime>("shown");
        // 00:00:01 on the way to 00:00:12, past the range's end.
        QTest::newRow("typing ends untaken")
            << "00:00:12.000" << false << QList<qulonglong> { 1 * kS, 8 * kS } << QTime(0, 0, 8);
        QTest::newRow("a step after it") << "00:00:12.000" << true << QList<qulonglong> { 1 * kS, 9 * kS }
                                         << QTime(0, 0, 9);
        // The owner takes no time of 0.
        QTest::newRow("typing ends on a refused time")
            << "00:00:00.000" << false << QList<qulonglong> { 1 * kS, 0, 8 * kS } << QTime(0, 0, 8);
    }
    void sessionKeepsTheUsersLastWord()
    {
        QFETCH(QString, last);
        QFETCH(bool, stepAfter);
        QFETCH(QList<qulonglong>, asked);
        QFETCH(QTime, shown);
        QTimeEditSession session;
        QList<qulonglong> asks;
        QList<bool> shownAtOnce;
        const auto owner = [&](unsigned long long t) {
            asks << t;
            if (t == 0)
                session.refuse();
            shownAtOnce << session.keep(t == 0 ? session.current() : t);
        };
        QVERIFY(session.keep(8 * kS));
        session.type("00:00:01.000", QTime(0, 0), QTime(0, 0, 10), owner);
        session.type(last, QTime(0, 0), QTime(0, 0, 10), owner);
        QVERIFY(!shownAtOnce.contains(true));
        if (stepAfter)
            session.step(QTime(0, 0, 9), owner);
        QCOMPARE(session.end(owner), shown);
        QCOMPARE(asks, asked);
        QCOMPARE(session.current(), qulonglong(shown.msecsSinceStartOfDay()) * kMs);
        QCOMPARE(session.last(), shown);
    }

    // A wheel turn below one notch (a touchpad's) is no step and asks nothing.
    void partOfAWheelNotchAsksNothing()
    {
        QScopedPointer<QCustomTimeEdit> e(editor());
        e->setTimeRange(0, 10 * kS);
        e->setCurrentTime(5 * kS);
        QSignalSpy spy(e.data(), &QCustomTimeEdit::emitTimeChange);
        QTimeEditEx* edit = e->editor();
        edit->setCurrentSection(QDateTimeEdit::SecondSection);
        const QPoint at = edit->rect().center();
        QWheelEvent wheel(at, edit->mapToGlobal(at), QPoint(), QPoint(0, 40), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &wheel);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(edit->time(), QTime(0, 0, 5));
    }

    void layoutAndColours()
    {
        QScopedPointer<QCustomTimeEdit> e(editor());
        QCOMPARE(e->upButton()->size(), QSize(12, 12));
        QCOMPARE(e->upButton()->pos(), QPoint(138 - 12, 0));
        QCOMPARE(e->downButton()->pos(), QPoint(138 - 12, 12));
        QCOMPARE(e->editor()->geometry(), QRect(5, 2, 138 - 17, 20));
        QCustomTimeEdit free;
        free.setUpAndDownBtnImage(m_up, m_down);
        free.resize(200, 30);
        free.show();
        QCOMPARE(free.upButton()->pos(), QPoint(188, 0));
        QCOMPARE(free.editor()->geometry(), QRect(5, 2, 200 - 17, 26));
        e->setEditColor(QColor(228, 228, 228), QColor(228, 228, 228));
        QCOMPARE(e->editor()->palette().color(QPalette::Text), QColor(228, 228, 228));
        e->setEnabled(false);
        QCOMPARE(e->editor()->palette().color(QPalette::Disabled, QPalette::Text), QColor(228, 228, 228));
        QCustomTimeEdit plain;
        plain.setEnabled(false);
        QCOMPARE(plain.editor()->palette().color(QPalette::Disabled, QPalette::Text), QColor(98, 120, 120));
    }

    // Typed as into the framed editor: whole and inside the range, or nothing is asked (a time past the
    // range was clamped to it once). The time shown and kept stays the owner's.
    void kitBEditorReportsMicroseconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qlonglong>("emitted");
        QTest::newRow("valid") << "00:01:02.003" << qlonglong(us(0, 1, 2, 3));
        QTest::newRow("past the maximum") << "12:00:00.000" << -1LL;
        QTest::newRow("garbage") << "xx" << -1LL;
        QTest::newRow("hour 24") << "24:00:00.000" << -1LL;
    }

    void kitBEditorReportsMicroseconds()
    {
        QFETCH(QString, text);
        QFETCH(qlonglong, emitted);
        QEditTimeEx e;
        e.setTimeRange(0, 2 * kH);
        QCOMPARE(e.highLimit(), QTime(2, 0));
        // The toolkit's own range is the day's, so that no keystroke on the way is refused.
        QCOMPARE(e.maximumTime(), QTime(23, 59, 59, 999));
        e.setCurrentTime(us(0, 0, 1, 500) + 7);
        QCOMPARE(e.getCurrentTime(), us(0, 0, 1, 500) + 7);
        QCOMPARE(e.time(), QTime(0, 0, 1, 500));
        QCOMPARE(e.timeConvertToInt(QTime(1, 0)), us(1, 0, 0, 0));
        QSignalSpy spy(&e, &QEditTimeEx::emitTextEdited);
        emit e.emitTimeEdited(text);
        if (emitted < 0) {
            QCOMPARE(spy.count(), 0);
        } else {
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toULongLong(), qulonglong(emitted));
        }
        QCOMPARE(e.getCurrentTime(), us(0, 0, 1, 500) + 7);
    }

    // Keys typed into the kit-B based editor past its range, then Enter, with an owner that answers: the
    // time taken on the way is undone, and the field shows the time the owner keeps.
    void kitBEditorShowsTheKeptTimeWhenEditingEnds()
    {
        QEditTimeEx e;
        e.setDisplayFormat("hh:mm:ss.zzz");
        e.setGeometry(100, 100, 138, 24);
        e.show();
        e.setTimeRange(0, 10 * kS);
        e.setCurrentTime(8 * kS);
        QSignalSpy spy(&e, &QEditTimeEx::emitTextEdited);
        connect(&e, &QEditTimeEx::emitTextEdited, &e, &QEditTimeEx::setCurrentTime);
        QApplication::setActiveWindow(&e);
        e.setFocus();
        QTest::keyClick(&e, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : QString("00:00:12.000"))
            QTest::keyClick(&e, c.toLatin1());
        QCOMPARE(e.text(), QString("00:00:12.000"));
        QTest::keyClick(&e, Qt::Key_Return);
        QCOMPARE(e.text(), QString("00:00:08.000"));
        QCOMPARE(e.getCurrentTime(), 8 * kS);
        // 00:00:01 on the way was in range and asked for, nothing past the range was; the end asks for the
        // time before the typing.
        QList<qulonglong> asked;
        for (const QList<QVariant>& each : spy)
            asked << each.at(0).toULongLong();
        QVERIFY(asked.contains(1 * kS));
        QVERIFY(std::all_of(asked.begin(), asked.end(), [](qulonglong t) { return t <= 10 * kS; }));
        QCOMPARE(asked.last(), 8 * kS);
    }

    void spinBoxStaysInItsRange()
    {
        QCustomSpinBox box;
        box.setUpAndDownBtnImage(m_up, m_down);
        box.setGeometry(100, 100, 60, 22);
        box.show();
        box.setRange(0, 100);
        box.setValue(100);
        QCOMPARE(box.getValue(), 99);
        QCOMPARE(box.lineEdit()->text(), QString("99"));
        QTest::mouseClick(box.upButton(), Qt::LeftButton);
        QCOMPARE(box.getValue(), 99);
        box.setValue(-4);
        QCOMPARE(box.getValue(), 0);
        QTest::mouseClick(box.downButton(), Qt::LeftButton);
        QCOMPARE(box.getValue(), 0);
        QTest::mouseClick(box.upButton(), Qt::LeftButton);
        QTest::mouseClick(box.upButton(), Qt::LeftButton);
        QCOMPARE(box.lineEdit()->text(), QString("2"));
        QCOMPARE(box.upButton()->pos(), QPoint(44, 0));
        QCOMPARE(box.downButton()->pos(), QPoint(44, 11));
    }

    void spinBoxTyping_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a number") << 0 << 100 << "42"
                                  << "42";
        QTest::newRow("zero") << 0 << 100 << "0"
                              << "0";
        QTest::newRow("zero below the minimum") << 5 << 10 << "0"
                                                << "5";
        QTest::newRow("beyond the maximum") << 0 << 100 << "250"
                                            << "99";
        QTest::newRow("beyond int") << 0 << 100 << "99999999999999999999999"
                                    << "99";
        QTest::newRow("letters refused") << 0 << 100 << "ab"
                                         << "0";
        QTest::newRow("letters refused, minimum 3") << 3 << 100 << "x"
                                                    << "3";
    }

    void spinBoxTyping()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCustomSpinBox box;
        box.setGeometry(100, 100, 60, 22);
        box.show();
        box.setRange(minimum, maximum);
        box.lineEdit()->setFocus();
        box.lineEdit()->selectAll();
        QTest::keyClick(box.lineEdit(), Qt::Key_Backspace);
        QCOMPARE(box.lineEdit()->text(), QString::number(minimum));
        box.lineEdit()->selectAll();
        QTest::keyClicks(box.lineEdit(), typed);
        QCOMPARE(box.lineEdit()->text(), shown);
        QCOMPARE(box.getValue(), shown.toInt());
    }
};

QTEST_MAIN(tst_TimeEditors)
#include "tst_TimeEditors.moc"
