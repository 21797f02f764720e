/*
 * Tests a line edit, a text edit wrapper and a double spin box: number filtering, placeholder
 * colours, shortening of long paths, skins, and arrow buttons that step and repeat. Table-driven
 * slots take their rows from the slot of the same name ending in _data. Focus tests need a shown
 * window and wait for the focus to arrive, while repeat tests skip real time by sending timer
 * events straight to the widget. Geometry is checked after show(), since Qt holds back resize
 * events for a hidden widget.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimerEvent>
#include <QValidator>
#include <QtTest/QTest>

#include "QYWBaseButton.h"
#include "QYWDoubleSpinBox.h"
#include "QYWLineEdit.h"
#include "QYWTextEdit.h"
#include "TestWait.h"

namespace {

// Returning the path lets a call be written inside the argument list of an image setter: the file
// is saved before the setter runs. The suffix in the name selects the file format.
QString saveSolid(const QTemporaryDir& dir, const QString& name, int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
}

// Stands in for one timeout of the running timer. sendEvent delivers at once and does not take
// ownership, so the event can live on the stack. The widget has to get the id it reports in
// repeatTimerId(), or the tick is not its own.
void sendTick(QObject* target, int timerId)
{
    QTimerEvent ev(timerId);
    QApplication::sendEvent(target, &ev);
}

} // namespace

class tst_QYWLineEdit : public QObject
{
    Q_OBJECT

private slots:
    // Acceptable is a finished number above zero, with leading zeros allowed. Empty and all-zero
    // texts are Intermediate because a further digit can still complete them, as "0" becomes "07".
    // A sign, point, space or letter makes the text Invalid, since no more typing could mend it.
    void positiveWholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("1") << "1" << int(QValidator::Acceptable);
        QTest::newRow("007") << "007" << int(QValidator::Acceptable);
        QTest::newRow("120") << "120" << int(QValidator::Acceptable);
        QTest::newRow("empty") << "" << int(QValidator::Intermediate);
        QTest::newRow("0") << "0" << int(QValidator::Intermediate);
        QTest::newRow("000") << "000" << int(QValidator::Intermediate);
        QTest::newRow("-5") << "-5" << int(QValidator::Invalid);
        QTest::newRow("1.5") << "1.5" << int(QValidator::Invalid);
        QTest::newRow("1 2") << "1 2" << int(QValidator::Invalid);
        QTest::newRow("12a") << "12a" << int(QValidator::Invalid);
    }

    void positiveWholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        QYWLineEdit edit;
        edit.onlyInputNumber();
        QVERIFY(edit.validator());
        // validate() takes both arguments by reference and may change them, so it needs variables
        // and not temporaries.
        QString t = text;
        int pos = 0;
        QCOMPARE(int(edit.validator()->validate(t, pos)), state);
    }

    void typingIsFiltered()
    {
        QYWLineEdit edit;
        edit.onlyInputNumber();
        QTest::keyClicks(&edit, "12a");
        QCOMPARE(edit.text(), QString("12"));
        edit.clear();
        // QLineEdit drops a key whose result would be Invalid: the minus is refused and the 5 is
        // then typed into an empty field.
        QTest::keyClicks(&edit, "-5");
        QCOMPARE(edit.text(), QString("5"));
        edit.clear();
        QSignalSpy finished(&edit, &QLineEdit::editingFinished);
        QTest::keyClicks(&edit, "0");
        QCOMPARE(edit.text(), QString("0"));
        QTest::keyClick(&edit, Qt::Key_Return);
        // Return gives editingFinished only for Acceptable input. "0" is Intermediate, so nothing
        // is sent; adding 7 makes "07", and the next Return is reported.
        QCOMPARE(finished.count(), 0);
        QTest::keyClicks(&edit, "7");
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(finished.count(), 1);
    }

    void skinMakesTheEditTransparent()
    {
        QTemporaryDir dir;
        QYWLineEdit edit;
        QVERIFY(!edit.setBackgroundImage(dir.filePath("missing.png")));
        QCOMPARE(edit.styleSheet(), QString());
        QVERIFY(edit.setBackgroundImage(saveSolid(dir, "bg.png", 40, 40, qRgb(38, 38, 38))));
        QVERIFY(edit.styleSheet().contains("background-color:transparent"));
        // These margins come from setting the skin, as the test sets none itself.
        QCOMPARE(edit.textMargins(), QMargins(3, 0, 2, 0));
        edit.resize(100, 22);
        const QImage out = edit.grab().toImage();
        // The middle of an empty 100 by 22 field has no text over it, so the skin's colour must
        // show through the transparent edit.
        QCOMPARE(QColor(out.pixel(50, 11)), QColor(38, 38, 38));
        // A later missing file keeps the skin.
        QVERIFY(!edit.setBackgroundImage(dir.filePath("missing.png")));
        QVERIFY(edit.isCustomDraw());
    }

    void placeholderModeSwitchesColours()
    {
        // The window is declared before its children so that they are destroyed first and leave
        // it; otherwise it would try to delete objects on the stack.
        QWidget window;
        QYWLineEdit edit(&window);
        QLineEdit other(&window);
        QPalette pal = edit.palette();
        pal.setColor(QPalette::Text, QColor(246, 246, 246));
        edit.setPalette(pal);
        // The editing colour is taken from the palette, so the palette must be set before the
        // placeholder colour replaces its Text entry below.
        QCOMPARE(edit.editTextColor(), QColor(246, 246, 246));
        edit.setPlaceholderText("Width");
        edit.setPlaceholderTextColor(QColor(120, 120, 120), true);
        // The field is empty and has no focus, so its Text colour is the placeholder's at once,
        // without waiting for a focus change.
        QCOMPARE(edit.palette().color(QPalette::Text), QColor(120, 120, 120));
        QCOMPARE(edit.placeholderText(), QString("Width"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, TestWait::kMs));
        edit.setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(edit.hasFocus(), TestWait::kMs);
        QCOMPARE(edit.palette().color(QPalette::Text), QColor(246, 246, 246));
        // Focus clears the placeholder text as well as switching the colour, and leaving the empty
        // field has to bring both back.
        QCOMPARE(edit.placeholderText(), QString());
        other.setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(!edit.hasFocus(), TestWait::kMs);
        QCOMPARE(edit.palette().color(QPalette::Text), QColor(120, 120, 120));
        QCOMPARE(edit.placeholderText(), QString("Width"));
        // With text, leaving keeps the editing colour.
        edit.setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(edit.hasFocus(), TestWait::kMs);
        edit.setText("640");
        other.setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(!edit.hasFocus(), TestWait::kMs);
        QCOMPARE(edit.palette().color(QPalette::Text), QColor(246, 246, 246));
    }

    // A path wider than the field shows the end of its name after one ellipsis (and a piece of its start
    // before it where there is room) while the field has no focus, and whole (for the cursor and selection) with it; text() stays the whole path throughout.
    void middleElisionOfLongTexts()
    {
        QWidget window;
        // Both edits are on the heap and owned by the window, which deletes them.
        auto* edit = new QYWLineEdit(&window);
        auto* other = new QYWLineEdit(&window);
        other->move(0, 40);
        edit->resize(110, 22);
        edit->setReadOnly(true);
        const QString path = QStringLiteral("/home/user/Music/Holiday Collection/Summer Theme.mp3");
        edit->setText(path);
        QCOMPARE(edit->shownText(), path); // no elision asked for
        edit->setElideMode(Qt::ElideMiddle);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, TestWait::kMs));
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window, TestWait::kMs));
        // Gives the focus to the second field, because the first shows its shortened text only
        // without it.
        other->setFocus();
        const QString shown = edit->shownText();
        const int dots = shown.indexOf(QChar(0x2026));
        // The first and last ellipsis must be the same one, and something must follow it. It may
        // stand at index 0, where the start piece is empty and the startsWith check below holds
        // trivially.
        QVERIFY2(dots >= 0 && dots == shown.lastIndexOf(QChar(0x2026)) && dots < shown.size() - 1, qPrintable(shown));
        QVERIFY(path.startsWith(shown.left(dots)));
        QVERIFY(path.endsWith(shown.mid(dots + 1)));
        QVERIFY(QFontMetrics(edit->font()).horizontalAdvance(shown) < edit->width());
        QCOMPARE(edit->text(), path);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QCOMPARE(edit->shownText(), path);
        // A text that fits is never elided.
        other->setFocus();
        QTRY_VERIFY(!edit->hasFocus());
        edit->setText(QStringLiteral("/tmp/a.mp3"));
        QCOMPARE(edit->shownText(), edit->text());
    }

    // Paths elided at widths around the one that just holds "<start>…<last name>".
    void elidePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name"); // the last name with the separator before it
        QTest::addColumn<int>("spare"); // pixels over or under the width of "/…" + name
        const QString file = QStringLiteral("/home/user/Music/Holiday Collection/Summer Theme.mp3");
        const QString folder = QStringLiteral("/home/user/Pictures/Snapshots/");
        QTest::newRow("file, room for a start") << file << QStringLiteral("/Summer Theme.mp3") << 30;
        QTest::newRow("file, room for the name only") << file << QStringLiteral("/Summer Theme.mp3") << -1;
        QTest::newRow("file, less than the name") << file << QStringLiteral("/Summer Theme.mp3") << -40;
        QTest::newRow("folder, room for a start") << folder << QStringLiteral("/Snapshots/") << 20;
        QTest::newRow("folder, less than the name") << folder << QStringLiteral("/Snapshots/") << -20;
        QTest::newRow("bare name") << QStringLiteral("A very long file name without folders.mp3")
                                   << QStringLiteral("A very long file name without folders.mp3") << -30;
    }
    void elidePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(int, spare);
        const QFontMetrics metrics(QApplication::font());
        const QString dots(QChar(0x2026));
        const int width = metrics.horizontalAdvance("/" + dots + name) + spare;
        const QString shown = QYWLineEdit::elidePath(metrics, path, width);
        QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
        // One ellipsis splits the result, and what stands on either side must be a true start and
        // end of the path, so no character is changed or moved.
        QCOMPARE(shown.count(dots), 1);
        const int at = shown.indexOf(dots);
        QVERIFY(path.startsWith(shown.left(at)));
        QVERIFY(path.endsWith(shown.mid(at + 1)));
        if (spare >= 0 && name != path) {
            // The whole name after a piece of the start.
            QVERIFY2(shown.endsWith(dots + name) && at > 0, qPrintable(shown));
        } else {
            // As much of the name's end as fits.
            QVERIFY2(shown.startsWith(dots), qPrintable(shown));
            // Proves that the shown end is the longest possible. The shown text has one ellipsis,
            // so path.right(shown.size()) is one character longer than the end displayed: for
            // "…/Summer Theme.mp3", 18 characters, it yields "n/Summer Theme.mp3", which must be
            // too wide.
            QVERIFY(metrics.horizontalAdvance(dots + path.right(shown.size())) > width);
        }
        // A width exactly equal to the path's own is enough, so the limit is inclusive and the
        // path comes back whole.
        QCOMPARE(QYWLineEdit::elidePath(metrics, path, metrics.horizontalAdvance(path)), path);
    }

    void textEditFollowsItsMargins()
    {
        QYWTextEdit edit;
        edit.resize(200, 100);
        edit.show();
        edit.setEditMargins(5, 5, 5, 5);
        // QRect built from two points includes both corners: 200 - 5 - 5 = 190 pixels starting at
        // 5 end at 194, and 90 rows end at 94.
        QCOMPARE(edit.textEdit()->geometry(), QRect(QPoint(5, 5), QPoint(194, 94)));
        // A resize moves the inner edit at once, not at the next paint.
        edit.resize(300, 60);
        QCOMPARE(edit.textEdit()->geometry(), QRect(QPoint(5, 5), QPoint(294, 54)));
        // QTextEdit's own textChanged has no argument; the wrapper's signal carries the plain
        // text, which is what the spy records.
        QSignalSpy changed(&edit, SIGNAL(textChanged(QString)));
        edit.textEdit()->setPlainText("hello");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("hello"));
    }

    void textEditSkin()
    {
        QTemporaryDir dir;
        QYWTextEdit edit;
        QVERIFY(edit.setBackgroundImage(saveSolid(dir, "bg.png", 40, 40, qRgb(38, 38, 38))));
        // The inner edit has to be transparent, or its own background would cover the picture.
        QVERIFY(edit.textEdit()->styleSheet().contains("transparent"));
    }

    void spinArrowsArePlacedAtTheRight()
    {
        QTemporaryDir dir;
        QYWDoubleSpinBox spin;
        spin.resize(80, 24);
        QVERIFY(spin.setUpAndDownBtnImage(saveSolid(dir, "up.png", 128, 24, qRgb(200, 0, 0)),
            saveSolid(dir, "down.png", 128, 24, qRgb(0, 200, 0)), true));
        spin.show();
        QYWBaseButton* up = spin.upButton();
        QYWBaseButton* down = spin.downButton();
        // A picture of 128 by 24 gives a button of 16 by 12 here, and the positions below follow
        // from that: 80 - 16 = 64, and 12 for the lower button.
        QCOMPARE(up->size(), QSize(16, 12));
        QCOMPARE(up->pos(), QPoint(64, 0));
        QCOMPARE(down->pos(), QPoint(64, 12));
        // The column follows the right edge when the spin box is widened.
        spin.resize(120, 24);
        QCOMPARE(up->pos(), QPoint(104, 0));
        QCOMPARE(down->pos(), QPoint(104, 12));
        // Default margins: -1 on the left means no fixed left place, so the column is measured
        // from the right edge.
        QCOMPARE(spin.btnMargins(), QMargins(-1, 0, 0, 0));
        // Fixed margins place it where asked; stretched buttons fill the column.
        spin.setBtnMargins(10, 2, 30, 2);
        QCOMPARE(up->pos(), QPoint(10, 2));
        QCOMPARE(down->pos(), QPoint(10, 24 - 2 - 12));
        spin.setUpAndDownBtnImage(dir.filePath("up.png"), dir.filePath("down.png"), false);
        // Gives the button a wrong size on purpose, so that the final check passes only if the
        // layout has run again. The button is fetched anew because setting images may replace it.
        spin.upButton()->resize(16, 12);
        // Qt sends no resize event when the size stays the same, so the box goes to 121 and back
        // to 120 to force a new layout.
        spin.resize(121, 24);
        spin.resize(120, 24);
        // Stretched, each button takes the width between the margins, 120 - 10 - 30 = 80, and half
        // the height left, (24 - 4) / 2 = 10.
        QCOMPARE(spin.upButton()->geometry(), QRect(10, 2, 120 - 10 - 30, (24 - 4) / 2));
    }

    void missingUpImageRemovesTheArrows()
    {
        QTemporaryDir dir;
        QYWDoubleSpinBox spin;
        // Both arrows use the same file. Arguments are evaluated before the call, so up.png exists
        // by the time it is loaded.
        spin.setUpAndDownBtnImage(
            saveSolid(dir, "up.png", 128, 24, qRgb(200, 0, 0)), dir.filePath("up.png"), true);
        QVERIFY(spin.upButton());
        QVERIFY(!spin.setUpAndDownBtnImage(dir.filePath("missing.png"), dir.filePath("up.png"), true));
        // The down image is valid here, yet both buttons go: a missing up image removes the pair.
        QVERIFY(!spin.upButton());
        QVERIFY(!spin.downButton());
    }

    void arrowClicksStep()
    {
        QTemporaryDir dir;
        QYWDoubleSpinBox spin;
        spin.resize(80, 24);
        spin.setRange(0, 10);
        spin.setSingleStep(0.5);
        spin.setUpAndDownBtnImage(saveSolid(dir, "up.png", 128, 24, qRgb(200, 0, 0)),
            saveSolid(dir, "down.png", 128, 24, qRgb(0, 200, 0)), true);
        spin.show();
        QTest::mouseClick(spin.upButton(), Qt::LeftButton);
        QCOMPARE(spin.value(), 0.5);
        QTest::mouseClick(spin.downButton(), Qt::LeftButton);
        QCOMPARE(spin.value(), 0.0);
        QTest::mouseClick(spin.downButton(), Qt::LeftButton);
        // The value is already at the minimum of the range, so a further click down leaves it at 0
        // and does not wrap.
        QCOMPARE(spin.value(), 0.0);
        // The keyboard still steps as in the toolkit.
        QTest::keyClick(&spin, Qt::Key_Up);
        QCOMPARE(spin.value(), 0.5);
    }

    void heldArrowRepeats_data()
    {
        QTest::addColumn<bool>("upward");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<double>("value");
        // 100 ms ticks: the first repeat on the seventh tick (about 700 ms), then one per tick;
        // the release over the button adds the click's own step.
        QTest::newRow("up, 6 ticks") << true << 6 << 6.0;
        // The one repeat takes 5 to 6 and the release makes it 7. With 6 ticks only the release
        // counts, giving 6.
        QTest::newRow("up, 7 ticks") << true << 7 << 7.0;
        // Ticks 7 to 10 give four repeats, 5 to 9, and the release makes 10.
        QTest::newRow("up, 10 ticks") << true << 10 << 10.0;
        // Ticks 7 to 9 give three steps down, 5 to 2, and the release makes 1.
        QTest::newRow("down, 9 ticks") << false << 9 << 1.0;
    }

    void heldArrowRepeats()
    {
        QFETCH(bool, upward);
        QFETCH(int, ticks);
        QFETCH(double, value);
        QTemporaryDir dir;
        QYWDoubleSpinBox spin;
        spin.resize(80, 24);
        spin.setRange(0, 100);
        // Whole numbers with the default step of 1 let the value count the steps directly.
        spin.setDecimals(0);
        spin.setValue(5);
        spin.setUpAndDownBtnImage(saveSolid(dir, "up.png", 128, 24, qRgb(200, 0, 0)),
            saveSolid(dir, "down.png", 128, 24, qRgb(0, 200, 0)), true);
        spin.show();
        QYWBaseButton* button = upward ? spin.upButton() : spin.downButton();
        QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 6));
        // The id is kept because the release resets repeatTimerId() to 0, and the late tick at the
        // end needs the old one.
        const int timer = spin.repeatTimerId();
        QVERIFY(timer != 0);
        for (int i = 0; i < ticks; ++i)
            sendTick(&spin, timer);
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 6));
        QCOMPARE(spin.repeatTimerId(), 0);
        QCOMPARE(spin.value(), value);
        // After the release the old timer no longer steps.
        sendTick(&spin, timer);
        QCOMPARE(spin.value(), value);
    }

    void skinnedSpinBoxPaintsItsSkin()
    {
        QTemporaryDir dir;
        QYWDoubleSpinBox spin;
        spin.resize(80, 24);
        QVERIFY(spin.setBackgroundImage(saveSolid(dir, "bg.png", 40, 40, qRgb(38, 38, 38))));
        QVERIFY(spin.styleSheet().contains("QDoubleSpinBox"));
        // Keeps the value's text clear of the first 3 columns, so the pixel read at (2, 2) can
        // only be skin.
        spin.setTextMargins(3, 0, 0, 0);
        const QImage out = spin.grab().toImage();
        QCOMPARE(QColor(out.pixel(2, 2)), QColor(38, 38, 38));
    }
};

// Supplies main() with a QApplication, which widgets and fonts need. The .moc include after it
// brings in the meta-object code for the class, as a Q_OBJECT class declared in a source file
// requires.
QTEST_MAIN(tst_QYWLineEdit)
#include "tst_QYWLineEdit.moc"
