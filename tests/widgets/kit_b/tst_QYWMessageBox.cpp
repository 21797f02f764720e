/*
 * Checks the message box's size, layout, buttons, results, titles, line wrapping, painting and
 * position. Boxes take their defaults from the shared project configuration and then from an
 * option callback, so init() resets both before each test. Layout tests use Box, which opens up
 * the inherited state so that it can be set or read, often without showing a window. Tests of
 * ShowMessage, which blocks until the box closes, first queue an action with whenShown(), and that
 * action inspects or presses something and closes the box from inside the modal loop.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

#include "QProjectConfig.h"
#include "QYWBaseButton.h"
#include "QYWMessageBox.h"
#include "TestWait.h"

namespace {

// The values the application sets at start-up.
void configure()
{
    QProjectConfig* config = QProjectConfig::getProjectConfig();
    config->setProjectName("Marloven Free Snipwell");
    // Many expected numbers below build on these: the margin of 4 surrounds the content on each
    // side, and the title band is 22 high.
    config->setTransparentMargins(4);
    config->setDlgTopAndBottom(22, 30);
}

void appOptions(QYWMessageBoxOption* option)
{
    // Replaces the 30 that comes from the project configuration, so the button band in the layout
    // tests is 50 high.
    option->bottomHeight = 50;
    QFont font("Tahoma");
    font.setPixelSize(12);
    option->messageFont = font;
    option->titleFont = font;
}

// Exposes the layout state to the tests.
class Box : public QYWMessageBox
{
public:
    using QYWMessageBox::calcBoxRect;
    using QYWMessageBox::m_buttons;
    using QYWMessageBox::m_displayText;
    using QYWMessageBox::m_iconImage;
    using QYWMessageBox::m_textHeight;
    using QYWMessageBox::m_textWidth;
    using QYWMessageBox::QYWMessageBox;
};

QYWBaseButton* buttonWithSign(QWidget* box, int sign)
{
    // Searches the children at all depths and returns the first match, or null when there is none.
    // The close button has sign 0 and is found this way although it is not in m_buttons.
    for (QYWBaseButton* b : box->findChildren<QYWBaseButton*>())
        if (b->getDoneSign() == sign)
            return b;
    return nullptr;
}

// A pixel of the magenta message text.
bool inked(const QImage& image, int x, int y)
{
    // The limits are loose so that partly blended glyph edges count too. White and light grey fail
    // on green, black fails on red and blue.
    const QColor c(image.pixel(x, y));
    return c.red() > 120 && c.blue() > 120 && c.green() < 90;
}

// The text rectangle of a shown box with the message in magenta; its left edge stays where it is whatever
// the message.
QImage drawnMessage(const QString& message)
{
    Box box;
    QPalette pal = box.palette();
    pal.setColor(QPalette::Text, QColor(255, 0, 255));
    box.setPalette(pal);
    box.setMessage(message);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box, TestWait::kMs))
        return QImage();
    // The null image returned on a timeout has no rows, so the caller finds no ink and fails its
    // check instead of crashing.
    return box.grab().toImage().copy(box.getTextRect());
}

// Runs the action on the message box once it is up.
void whenShown(std::function<void(QYWMessageBox*)> action)
{
    // The timer is on the heap because it has to outlive this function: it first fires once the
    // caller has entered the modal loop of ShowMessage. For that reason whenShown() must be called
    // before ShowMessage.
    QTimer* timer = new QTimer;
    timer->setInterval(10);
    // The action is captured by value, since the parameter is gone by the time the timer fires.
    QObject::connect(timer, &QTimer::timeout, [timer, action]() {
        QYWMessageBox* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up yet at the first ticks; the timer keeps running and looks again 10
        // ms later.
        if (!box || !box->isVisible())
            return;
        // Stopped before the action runs, so that an action which takes long or spins the event
        // loop is not started a second time.
        timer->stop();
        // Deleting the timer directly would destroy this running lambda together with the captured
        // action that is still to be called.
        timer->deleteLater();
        action(box);
    });
    timer->start();
}

} // namespace

class tst_QYWMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and each data row. Releasing the
        // configuration drops what an earlier test left, and setting the callback again undoes the
        // null callback of optionDefaultsComeFromTheProject().
        QProjectConfig::releaseProjectConfig();
        configure();
        QYWMessageBox::setOptionCallback(appOptions);
    }

    void minimumSize()
    {
        Box box;
        // No message, icon or button style is set, so this is the smallest size a box takes with
        // these options.
        QCOMPARE(box.size(), QSize(262, 162));
        QCOMPARE(box.windowTitle(), QString("Marloven Free Snipwell"));
        QCOMPARE(box.getTitle(), QString("Marloven Free Snipwell"));
        QVERIFY(box.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(box.stretchPolicy(), int(QBaseDrawWidget::StretchNone));
        // Equals the top margin of 4 plus the title height of 22.
        QCOMPARE(box.moveTopHeight(), 26);
        QCOMPARE(box.gridCorner(0).width, 58);
        QCOMPARE(box.gridCorner(3).height, 58);
    }

    void optionDefaultsComeFromTheProject()
    {
        // Without the callback the option shows the plain project values, such as a bottom height
        // of 30 where the other tests get 50.
        QYWMessageBox::setOptionCallback(nullptr);
        QYWMessageBoxOption option;
        QCOMPARE(option.okText, QString("OK"));
        QCOMPARE(option.yesText, QString("Yes"));
        QCOMPARE(option.titleHeight, 22);
        QCOMPARE(option.bottomHeight, 30);
        QCOMPARE(option.transparentMargins, QMargins(4, 4, 4, 4));
        QCOMPARE(option.buttonMargin, 20);
        QCOMPARE(option.buttonSpacing, 15);
        QCOMPARE(option.fixedWidth, -1);
        QVERIFY(option.closeButtonEnabled);
    }

    void layoutWithIcon()
    {
        Box box;
        box.setButtonStyle(QYWMessageBox::ButtonsOk);
        box.setMessageIcon(QYWMessageBox::IconWarning);
        // Image and text size are set by hand, so the expected numbers depend neither on the
        // resource files nor on the installed fonts.
        box.m_iconImage = QImage(96, 96, QImage::Format_ARGB32);
        box.m_textWidth = 300;
        box.m_textHeight = 40;
        box.calcBoxRect();
        // The width is 4 + 88 + 320 + 4 = 416: margins, icon column and text column. The height
        // stays at the minimum of 162.
        QCOMPARE(box.size(), QSize(416, 162));
        // The icon column is half the image width plus 40: 96 / 2 + 40 = 88.
        QCOMPARE(box.getIconRect(), QRect(4, 27, 88, 80));
        // The text column starts where the icon column ends, 4 + 88 = 92, and is the text width
        // plus 20: 300 + 20 = 320.
        QCOMPARE(box.getTextRect(), QRect(92, 27, 320, 80));
        // Called after calcBoxRect() because the button positions are measured from the right and
        // bottom edges of the final box.
        box.resetControlLocation();
        QCOMPARE(box.m_buttons.size(), 1);
        QYWBaseButton* ok = box.m_buttons.first();
        QCOMPARE(ok->width(), 80);
        QCOMPARE(ok->x(), 416 - 80 - 4 - 20);
        QCOMPARE(ok->y(), 162 - 4 - 50 + (50 - ok->height()) / 2);
        // QRect built from two points includes both: the right edge is 416 - 4 - 1 = 411, and the
        // rows 108 to 157 are the 50 of the button band.
        QCOMPARE(box.getBtnRect(), QRect(QPoint(4, 108), QPoint(411, 157)));
    }

    void iconKindWithoutImageShowsNoColumn()
    {
        Box box;
        // A kind for which no image gets loaded must not reserve the 40 extra pixels either, so
        // the text starts right at the margin.
        box.setMessageIcon(QYWMessageBox::Icon(2));
        box.setMessage("No icon here");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        QCOMPARE(box.getIconRect().width(), 0);
        QCOMPARE(box.getTextRect().left(), 4);
        QVERIFY(box.m_iconImage.isNull());
    }

    void iconLoadsFromTheResourceFolder()
    {
        Box box;
        box.setMessageIcon(QYWMessageBox::IconError);
        box.setMessage("Something failed");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        QVERIFY(!box.m_iconImage.isNull());
        QCOMPARE(box.getIconRect().width(), box.m_iconImage.width() / 2 + 40);
    }

    void yesLeftOfNo()
    {
        Box box;
        box.setButtonStyle(QYWMessageBox::ButtonsYesNo);
        box.setMessage("Continue?");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        // m_buttons is in order from left to right and does not hold the close button, hence 2 and
        // not 3.
        QCOMPARE(box.m_buttons.size(), 2);
        QYWBaseButton* yes = box.m_buttons.at(0);
        QYWBaseButton* no = box.m_buttons.at(1);
        QCOMPARE(yes->text(), QString("Yes"));
        QCOMPARE(no->text(), QString("No"));
        QCOMPARE(no->x(), box.width() - no->width() - 4 - 20);
        // Positions are worked out from the right. In a box 262 wide with buttons 80 wide, No
        // would be at 262 - 80 - 24 = 158 and Yes at 158 - 80 - 15 = 63.
        QCOMPARE(yes->x(), no->x() - yes->width() - 15);
        // The close button sits in the title band.
        QYWBaseButton* close = buttonWithSign(&box, 0);
        QVERIFY(close);
        QCOMPARE(close->pos(), QPoint(4 + 8, 4 + 5));
    }

    void wideButtonText()
    {
        Box box;
        // This is a copy, so the changed caption has to be handed back, and before
        // setButtonStyle() so that the button is made with it.
        QYWMessageBoxOption option = box.getMessageBoxOption();
        option.okText = "A rather long button caption";
        box.setMessageBoxOption(option);
        box.setButtonStyle(QYWMessageBox::ButtonsOk);
        const int textW = QFontMetrics(option.buttonFont)
                              .boundingRect(QRect(), Qt::TextSingleLine, option.okText)
                              .width();
        // The width is the text plus 21 but at least 80: a text of 59 pixels still gives 80, one
        // of 100 gives 121.
        QCOMPARE(box.m_buttons.first()->width(), qMax(80, textW + 21));
    }

    void results_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("press"); // done sign of the button to click; 0 closes; -1 Escape
        QTest::addColumn<int>("result");
        // For the real buttons the result is the done sign itself, with the same values as
        // QMessageBox's standard buttons. Only the close button, sign 0, and Escape return
        // something other than what is listed under press.
        QTest::newRow("OK") << 1 << 0x400 << 0x400;
        QTest::newRow("Cancel") << 2 << 0x400000 << 0x400000;
        QTest::newRow("Yes") << 4 << 0x4000 << 0x4000;
        QTest::newRow("No") << 4 << 0x10000 << 0x10000;
        QTest::newRow("close button") << 4 << 0 << 0x200000;
        QTest::newRow("Escape") << 1 << -1 << 0;
    }

    void results()
    {
        QFETCH(int, style);
        QFETCH(int, press);
        QFETCH(int, result);
        whenShown([press](QYWMessageBox* box) {
            // Escape goes to the box itself and not to a button; the expected 0 is
            // QDialog::Rejected.
            if (press < 0) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            QYWBaseButton* button = buttonWithSign(box, press);
            if (button)
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            else
                box->done(-99);
        });
        // Blocks until the queued action has closed the box. If the button is missing, the action
        // ends it with -99, which no row expects, so the test fails instead of hanging.
        const int code = QYWMessageBox::ShowMessage(
            nullptr, "Message", QString(), QYWMessageBox::IconWarning, QYWMessageBox::ButtonStyle(style));
        QCOMPARE(code, result);
    }

    void titles()
    {
        QString shownTitle, windowTitle;
        // Capturing locals by reference works here because ShowMessage does not return before the
        // action has closed the box.
        whenShown([&](QYWMessageBox* box) {
            shownTitle = box->getTitle();
            windowTitle = box->windowTitle();
            box->done(0);
        });
        QYWMessageBox::ShowMessage(
            nullptr, "m", QString(), QYWMessageBox::IconNone, QYWMessageBox::ButtonsOk);
        QCOMPARE(shownTitle, QString("Marloven Free Snipwell"));
        QCOMPARE(windowTitle, QString("Marloven Free Snipwell"));

        whenShown([&](QYWMessageBox* box) {
            shownTitle = box->getTitle();
            windowTitle = box->windowTitle();
            box->done(0);
        });
        QYWMessageBox::ShowMessage(
            nullptr, "m", "Convert", QYWMessageBox::IconNone, QYWMessageBox::ButtonsOk);
        // A given title changes only the title drawn in the box; the window title stays the
        // project name. With an empty title both are the project name.
        QCOMPARE(shownTitle, QString("Convert"));
        QCOMPARE(windowTitle, QString("Marloven Free Snipwell"));
    }

    void staysOnTopWithItsParent()
    {
        QWidget parent;
        // The parent is never shown: its window flags alone have to make the box stay on top.
        parent.setWindowFlags(parent.windowFlags() | Qt::WindowStaysOnTopHint);
        bool onTop = false;
        whenShown([&](QYWMessageBox* box) {
            onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
            box->done(0);
        });
        QYWMessageBox::ShowMessage(
            &parent, "m", QString(), QYWMessageBox::IconNone, QYWMessageBox::ButtonsOk);
        QVERIFY(onTop);
    }

    // Each line holds at most 500 pixels and as many words as fit: the next word would not have fitted.
    // The line before the last obeys that too, or it gave exactly its last word to a last line that would
    // otherwise have held one word alone (that word fits beside the lone one; with it back, the line was
    // full). Word counts from 20 to 80 meet both cases.
    void wrapsAt500()
    {
        // The box is not shown, because setMessage() alone already fills m_displayText and the
        // text size.
        Box box;
        const QFontMetrics fm(box.messageFont());
        const auto width = [&fm](const QString& text) {
            return fm.boundingRect(QRect(), Qt::TextSingleLine, text).width();
        };
        const auto firstWord = [](const QString& line) { return line.section(' ', 0, 0); };
        int fullBeforeLast = 0;
        int gaveOneWord = 0;
        for (int count = 20; count <= 80; ++count) {
            QString words;
            for (int i = 0; i < count; ++i)
                words += QStringLiteral("word%1 ").arg(i);
            words = words.trimmed();
            box.setMessage(words);
            const QStringList lines = box.m_displayText.split('\n');
            QVERIFY(lines.size() > 1);
            // Each break takes the place of one space, so joining the lines with spaces must give
            // back the message with no word lost or doubled.
            QCOMPARE(lines.join(' '), words);
            for (const QString& line : lines)
                QVERIFY2(width(line) <= 500, qPrintable(line));
            QVERIFY(box.m_textWidth <= 500);
            for (int i = 0; i + 2 < lines.size(); ++i)
                QVERIFY2(
                    width(lines.at(i) + ' ' + firstWord(lines.at(i + 1))) > 500, qPrintable(lines.at(i)));
            const QString& before = lines.at(lines.size() - 2);
            const QStringList last = lines.last().split(' ');
            if (width(before + ' ' + last.first()) > 500) {
                ++fullBeforeLast;
                continue;
            }
            // The line before the last had room for one more word, which is right only if that
            // word was handed down to keep a single last word company: so exactly two words there.
            QVERIFY2(last.size() == 2, qPrintable(box.m_displayText));
            QVERIFY2(
                width(before + ' ' + last.first() + ' ' + last.last()) > 500, qPrintable(box.m_displayText));
            ++gaveOneWord;
        }
        // Both cases must really occur in the loop, or one of the branches above would pass
        // without having been tested.
        QVERIFY(fullBeforeLast > 0);
        QVERIFY(gaveOneWord > 0);
    }

    // However many words, a wrapped paragraph never ends on one word alone.
    void noWordAloneOnTheLastLine()
    {
        Box box;
        QString words = QStringLiteral("Unable to connect to the update server");
        for (int i = 0; i < 40; ++i) {
            // Every third word carries a number, so the word widths vary and the line ends fall at
            // different places as the text grows.
            words += QStringLiteral(" later%1").arg(i % 3 ? QString() : QString::number(i));
            box.setMessage(words);
            const QStringList lines = box.m_displayText.split('\n');
            if (lines.size() < 2)
                continue;
            QVERIFY2(lines.last().contains(' '), qPrintable(box.m_displayText));
            QCOMPARE(lines.join(' '), words);
            const QFontMetrics fm(box.messageFont());
            for (const QString& line : lines)
                QVERIFY(fm.boundingRect(QRect(), Qt::TextSingleLine, line).width() <= 500);
        }
    }

    void breaksAWordWiderThan500()
    {
        Box box;
        const QString word(200, QChar('W'));
        box.setMessage(word);
        const QFontMetrics fm(box.messageFont());
        const QStringList lines = box.m_displayText.split('\n');
        QVERIFY(lines.size() > 1);
        for (const QString& line : lines) {
            QVERIFY(!line.isEmpty());
            QVERIFY(fm.boundingRect(QRect(), Qt::TextSingleLine, line).width() <= 500);
        }
        // Joined with nothing in between, the pieces must be the word again: no hyphen, space or
        // lost letter at the breaks.
        QCOMPARE(lines.join(QString()), word);
    }

    void keepsEmptyLines()
    {
        Box box;
        box.setMessage("First line\n\nThird line");
        QCOMPARE(box.m_displayText, QString("First line\n\nThird line"));
        // The empty line takes its room.
        const int withEmpty = box.m_textHeight;
        box.setMessage("First line\nThird line");
        QVERIFY(withEmpty > box.m_textHeight);
        // An empty message has no size at all, not the height of one empty line.
        box.setMessage(QString());
        QCOMPARE(box.m_textWidth, 0);
        QCOMPARE(box.m_textHeight, 0);
    }

    // The descenders of one line keep clear of the accents of the next: drawn, the lowest ink of the first
    // line and the highest ink of the second have blank rows between them.
    void linesHaveAVisibleGap()
    {
        // The first line alone is drawn where it is drawn with the second (the text's top stays 20 pixels
        // inside its rectangle); a second line of one space has no ink.
        const QImage both = drawnMessage(
            QString::fromUtf8("gpqy gjpqy\n\u00c9\u00c5\u00c7\u00d6 \u00c9\u00c5\u00c7\u00d6"));
        const QImage first = drawnMessage("gpqy gjpqy\n ");
        int firstBottom = -1;
        int secondTop = -1;
        for (int y = 0; y < std::min(both.height(), first.height()); ++y)
            for (int x = 0; x < std::min(both.width(), first.width()); ++x) {
                // Ink present in the first picture belongs to line one, and its last hit is the
                // lowest row. Ink found only in the other picture belongs to line two, and its
                // first hit is the highest row.
                if (inked(first, x, y))
                    firstBottom = y;
                else if (inked(both, x, y) && secondTop < 0)
                    secondTop = y;
            }
        QVERIFY(firstBottom >= 0 && secondTop >= 0);
        // Counts the blank rows in between: with the lowest ink at row 30 and the next at 33, 33 -
        // 30 - 1 = 2 just passes.
        QVERIFY2(secondTop - firstBottom - 1 >= 2,
            qPrintable(QStringLiteral("%1 %2").arg(firstBottom).arg(secondTop)));
    }

    void centresOverItsParent()
    {
        QWidget parent;
        parent.setGeometry(100, 60, 600, 400);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent, TestWait::kMs));
        Box box(&parent);
        box.setMessage("Centred");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        // For a box of the minimum size, 262 x 162, this gives 100 + 169 = 269 and 60 + 119 = 179.
        QCOMPARE(box.pos(), QPoint(100 + (600 - box.width()) / 2, 60 + (400 - box.height()) / 2));
    }

    void smallParentAtOriginGives50()
    {
        QWidget parent;
        parent.setGeometry(0, 0, 100, 80);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent, TestWait::kMs));
        Box box(&parent);
        box.setMessage("Corner");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        // Centring a box of at least 262 x 162 over this parent would give negative coordinates,
        // such as (100 - 262) / 2 = -81; the box is expected at 50, 50 instead.
        QCOMPARE(box.pos(), QPoint(50, 50));
    }

    void paintsTheMessageInTheTextColour()
    {
        Box box;
        QPalette pal = box.palette();
        pal.setColor(QPalette::Text, QColor(255, 0, 255));
        box.setPalette(pal);
        box.setMessage("MMMMMMMM");
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        const QImage out = box.grab().toImage();
        const QRect r = box.getTextRect();
        int magenta = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c(out.pixel(x, y));
                // Stricter than inked(): only nearly pure magenta counts, so the wide strokes of
                // the letter M have to be painted in the palette's text colour itself.
                if (c.red() > 200 && c.blue() > 200 && c.green() < 60)
                    ++magenta;
            }
        QVERIFY(magenta > 20);
    }
};

QTEST_MAIN(tst_QYWMessageBox)
#include "tst_QYWMessageBox.moc"
