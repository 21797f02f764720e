// The style-sheet scroll bar, the flat scroll bar with arrow buttons, and the eliding, renaming label.

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "KitATestSupport.h"
#include "QImageButton.h"
#include "RetractLabel.h"
#include "ScrollBar.h"
#include "StyleScrollBar.h"

using namespace KitATest;

// Drives three widgets the way a user or an owning window would and compares the exact text,
// geometry, pixels and signal counts that result. Each test builds its own widgets, so no state
// passes from one test to the next. A slot ending in _data fills a table, and Qt Test then runs
// the slot of the same name once per row; QFETCH reads a column back by name, so names and types
// must agree on both sides. Within a test, ranges are set before values and sizes before texts.
class tst_ScrollBarsAndLabel : public QObject
{
    Q_OBJECT

private slots:
    // The sheet is compared character by character, so spaces and the order of the rules count as
    // well: a change to the widget's default sheet has to be repeated here.
    void styleSheetAsGiven()
    {
        StyleScrollBar bar;
        QCOMPARE(bar.styleSheet(),
            QStringLiteral(
                "QScrollBar:vertical{width:8px;background:rgba(0,0,0,0%);margin:0px,0px,0px,0px;padding-top:"
                "9px;"
                "padding-bottom:9px;}QScrollBar::handle:vertical{width:8px;background:rgba(80,80,80,100%); "
                "border-radius:4px;min-height:20;}QScrollBar::handle:vertical:hover{width:8px;background:"
                "rgba("
                "104,104,104,100%); "
                "border-radius:4px;min-height:20;}QScrollBar::add-page:vertical,QScrollBar::"
                "sub-page:vertical{background:rgba(0,0,0,10%);border-radius:4px;}"));
    }

    // Each non-empty path appends one rule, and an empty one adds nothing. The first argument is
    // the normal image and the second the hover image; up images style sub-line, down images
    // add-line.
    void arrowRules()
    {
        StyleScrollBar bar;
        const QString base = bar.styleSheet();
        bar.setImageUpallow(QString(), QString());
        bar.setImageDownallow(QString(), QString());
        QCOMPARE(bar.styleSheet(), base);
        // Backslashes must come out as forward slashes, because a backslash starts an escape in a
        // style sheet.
        bar.setImageUpallow(QStringLiteral("C:\\skin\\up.png"), QString());
        QCOMPARE(bar.styleSheet(),
            base
                + "QScrollBar::sub-line:vertical{height:9px;width:8px;border-image:url(C:/skin/up.png);"
                  "subcontrol-position:top;}");
        bar.setImageDownallow(QString(), QStringLiteral("a\\b.png"));
        QVERIFY(
            bar.styleSheet().endsWith("QScrollBar::add-line:vertical:hover{height:9px;width:8px;border-image:"
                                      "url(a/b.png);subcontrol-position:bottom;}"));
        // Calls append; they never remove earlier rules.
        bar.setImageUpallow(QStringLiteral("up2.png"), QString());
        QVERIFY(bar.styleSheet().contains("url(C:/skin/up.png)"));
        QVERIFY(bar.styleSheet().contains("url(up2.png)"));
    }

    // A step is 20 and stops at the ends of the range 0 to 100: 25 - 20 = 5, but 3 - 20 gives 0
    // and 90 + 20 gives 100. The rows from 20 and 80 land exactly on an end, the one from 21 stays
    // one short of it.
    void steps_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("UP 25") << true << 25 << 5;
        QTest::newRow("UP 21") << true << 21 << 1;
        QTest::newRow("UP 20") << true << 20 << 0;
        QTest::newRow("UP 3") << true << 3 << 0;
        QTest::newRow("DOWN 50") << false << 50 << 70;
        QTest::newRow("DOWN max - 10") << false << 90 << 100;
        QTest::newRow("DOWN max - 20") << false << 80 << 100;
    }

    void steps()
    {
        QFETCH(bool, up);
        QFETCH(int, from);
        QFETCH(int, to);
        ScrollBar bar;
        bar.setRange(0, 100);
        bar.setValue(from);
        if (up)
            bar.UP();
        else
            bar.DOWN();
        QCOMPARE(bar.value(), to);
    }

    void arrowButtonsStep()
    {
        QTemporaryDir dir;
        const QString strip = save(stripFixture(QSize(64, 16)), dir, "arrow.png");
        ScrollBar bar;
        bar.setRange(0, 100);
        bar.setValue(50);
        bar.setImageUpallow(strip);
        // The second call with the same image must reuse the up button: two buttons are expected
        // below, one for each direction, not three.
        bar.setImageUpallow(strip);
        bar.setImageDownallow(strip);
        QCOMPARE(bar.findChildren<QImageButton*>().size(), 2);
        // The 64 x 16 strip gives an 8 x 8 button, an eighth of its width and half of its height.
        QCOMPARE(bar.upButton()->size(), QSize(8, 8));
        bar.resize(20, 200);
        bar.show();
        // One click up takes 50 to 30; the two clicks down then take it to 50 and 70.
        QTest::mouseClick(bar.upButton(), Qt::LeftButton);
        QCOMPARE(bar.value(), 30);
        QTest::mouseClick(bar.downButton(), Qt::LeftButton);
        QTest::mouseClick(bar.downButton(), Qt::LeftButton);
        QCOMPARE(bar.value(), 70);
    }

    // The handle takes the page's share of range plus page: 200 * 10 / (90 + 10) = 20 pixels. The
    // other 180 are its travel, so value 45 of 90 puts its top at 90. With range and page both 0
    // there is nothing to divide by and no handle; with range 0 and a page it fills the bar.
    void flatPainting_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("pageStep");
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("handle");
        QTest::newRow("max 90, page 10, at 45") << 90 << 10 << 45 << QRect(0, 90, 10, 20);
        QTest::newRow("max 0, page 0: no handle") << 0 << 0 << 0 << QRect();
        QTest::newRow("max 0, page 10: full") << 0 << 10 << 0 << QRect(0, 0, 10, 200);
    }

    void flatPainting()
    {
        QFETCH(int, maximum);
        QFETCH(int, pageStep);
        QFETCH(int, value);
        QFETCH(QRect, handle);
        ScrollBar bar;
        bar.setRange(0, maximum);
        bar.setPageStep(pageStep);
        bar.setValue(value);
        bar.resize(10, 200);
        QCOMPARE(bar.handleRect(), handle);
        const QImage out = render(&bar);
        const QColor track(214, 214, 214);
        const QColor thumb(174, 176, 164);
        // Samples the middle column every 7 pixels; a handle covering rows 90 to 109 is hit at 91,
        // 98 and 105. An empty QRect contains no point, so without a handle each sample has to be
        // the track colour.
        for (int y = 0; y < 200; y += 7)
            QCOMPARE(out.pixelColor(5, y), handle.contains(5, y) ? thumb : track);
    }

    void elision_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("fits") << "clip.mp4" << 200 << false;
        QTest::newRow("too long") << "a-very-long-file-name-that-cannot-fit-here.mp4" << 120 << true;
        QTest::newRow("non-ASCII") << QString::fromUtf8("Überlänge-Aufnahme-ßäöü-来自相机的视频.mov") << 100
                                   << true;
        // Word wrap finds no place to break this name, so it overflows in width and not in height;
        // the check on width is what catches it.
        QTest::newRow("one long word") << QString(400, QLatin1Char('x')) << 150 << true;
    }

    void elision()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(bool, shortened);
        RetractLabel label;
        label.resize(width, 20);
        label.setText(name);
        QCOMPARE(label.getName(), name);
        const QFontMetrics metrics(label.font());
        // QFont::family() returns the family asked for, not the one the system substituted, so
        // this holds on machines without Tahoma too.
        QCOMPARE(label.font().family(), QString("Tahoma"));
        QCOMPARE(label.font().pixelSize(), 13);
        if (!shortened) {
            QCOMPARE(label.text(), name);
            QCOMPARE(label.toolTip(), QString());
        } else {
            QVERIFY(label.text().endsWith("..."));
            QVERIFY(name.startsWith(label.text().chopped(3)));
            QCOMPARE(label.toolTip(), name);
            // Measures as wrapped text: the rectangle fixes only the width, and the height grows
            // with the number of lines. A text fits when it stays within the label's 20 pixels of
            // height and no single word sticks out sideways.
            auto fits = [&](const QString& text) {
                const QRect needed = metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text);
                return needed.height() <= 20 && needed.width() <= width;
            };
            // The text shown is n characters of the name plus three dots, so size() - 2 in the
            // next check is n + 1 characters. The two checks together prove that the cut is the
            // longest that fits.
            QVERIFY(fits(label.text()));
            // One more character would not fit.
            QVERIFY(!fits(name.left(label.text().size() - 2) + "..."));
        }
        // The width reported is that of the text shown, not of the full name.
        QCOMPARE(label.getTextWidth(),
            metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, label.text()).width());
    }

    void elisionEndsWhenNothingFits()
    {
        // Not even "..." fits in 1 pixel of width: the loop ends and shows "...".
        RetractLabel label;
        label.resize(1, 20);
        label.setText("name.mp4");
        QCOMPARE(label.text(), QString("..."));
        QCOMPARE(label.toolTip(), QString("name.mp4"));
    }

    // With no height the name is still kept, but nothing is displayed or measured: the text stays
    // empty and the width is -1.
    void tooLowStoresOnly()
    {
        RetractLabel label;
        label.resize(100, 0);
        label.setText("clip.mp4");
        QCOMPARE(label.getName(), QString("clip.mp4"));
        QCOMPARE(label.text(), QString());
        QCOMPARE(label.getTextWidth(), -1);
    }

    // The split is at the last dot, and the dot belongs to the extension, so base plus extension
    // gives the name back: a.b.mkv is a.b and .mkv. A name with only a leading dot has an empty
    // base.
    void nameParts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plain") << "clip.mp4"
                               << "clip"
                               << ".mp4";
        QTest::newRow("no dot") << "clip"
                                << "clip"
                                << "";
        QTest::newRow("only a dot") << "."
                                    << ""
                                    << ".";
        QTest::newRow("leading dot") << ".hidden"
                                     << ""
                                     << ".hidden";
        QTest::newRow("two dots") << "a.b.mkv"
                                  << "a.b"
                                  << ".mkv";
        QTest::newRow("non-ASCII") << QString::fromUtf8("vidéo.mov") << QString::fromUtf8("vidéo") << ".mov";
    }

    void nameParts()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        QFETCH(QString, extension);
        QCOMPARE(RetractLabel::baseName(name), base);
        QCOMPARE(RetractLabel::extension(name), extension);
    }

    void renameFlows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keepExtension");
        QTest::addColumn<QString>("typed"); // replaces the selected text; empty: no change
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("emitted");
        QTest::newRow("rename keeps the extension") << "clip.mp4" << true << "holiday"
                                                    << "holiday.mp4" << 1;
        QTest::newRow("no change, protected: nothing") << "clip.mp4" << true << ""
                                                       << "clip.mp4" << 0;
        // Without protection, Return reports even an unchanged name, while the protected row above
        // stays silent.
        QTest::newRow("no change, unprotected: emitted") << "clip.mp4" << false << ""
                                                         << "clip.mp4" << 1;
        QTest::newRow("unprotected edits the whole name") << "clip.mp4" << false << "new.mkv"
                                                          << "new.mkv" << 1;
        QTest::newRow("no dot: no extension") << "clip" << true << "other"
                                              << "other" << 1;
        QTest::newRow("leading dot") << ".hidden" << true << "shown"
                                     << "shown.hidden" << 1;
        QTest::newRow("non-ASCII") << "clip.mp4" << true << QString::fromUtf8("Ünïcødé")
                                   << QString::fromUtf8("Ünïcødé.mp4") << 1;
        // Typed key by key, each refused character is dropped on its own and the letters around it
        // stay.
        QTest::newRow("refused characters dropped") << "clip.mp4" << true << "a/b\\c:d*e?f\"g<h>i|j"
                                                    << "abcdefghij.mp4" << 1;
    }

    void renameFlows()
    {
        QFETCH(QString, name);
        QFETCH(bool, keepExtension);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, emitted);
        QWidget window;
        auto* label = new RetractLabel(&window);
        label->setGeometry(10, 10, 200, 20);
        label->setIgnoreExten(keepExtension);
        label->setText(name);
        // isVisible() is true only when the parents are shown as well, so the window has to be up
        // before the editor is checked.
        window.show();
        QSignalSpy changed(label, &RetractLabel::emitChangeName);
        label->setCanEditText(true);
        QLineEdit* editor = label->editor();
        QVERIFY(editor && editor->isVisible());
        // With the extension protected, the editor offers the base alone, and the extension is put
        // back on Return. For .hidden it therefore starts empty, and typing "shown" gives
        // shown.hidden.
        QCOMPARE(editor->text(), keepExtension ? RetractLabel::baseName(name) : name);
        // Everything is preselected, so what is typed below replaces the old text instead of
        // adding to it.
        QCOMPARE(editor->selectedText(), editor->text());
        // The Latin-1 and UTF-8 bytes are equal only for pure ASCII, so other names take the
        // insert() branch.
        if (typed.toLatin1() == typed.toUtf8())
            QTest::keyClicks(editor, typed);
        else
            editor->insert(typed); // QTest types Latin-1 only
        // Return fires returnPressed and editingFinished: one change all the same.
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!editor->isVisible());
        QCOMPARE(changed.count(), emitted);
        QCOMPARE(label->getName(), after);
        // Losing the focus after the rename must not report it a second time.
        editor->clearFocus();
        QCOMPARE(changed.count(), emitted);
    }

    // Inserted text is taken or refused as a whole: x/y leaves "ok" untouched and does not slip in
    // as xy, unlike typed keys, which are judged one at a time.
    void pastedRefusedCharacterIsRefused()
    {
        RetractLabel label;
        label.resize(200, 20);
        label.setText("clip.mp4");
        label.setCanEditText(true);
        label.editor()->insert("ok");
        QCOMPARE(label.editor()->text(), QString("ok"));
        label.editor()->insert("x/y");
        QCOMPARE(label.editor()->text(), QString("ok"));
        label.editor()->insert("\\");
        QCOMPARE(label.editor()->text(), QString("ok"));
    }

    void deactivationHidesTheEditorWithoutRenaming()
    {
        RetractLabel label;
        label.resize(200, 20);
        label.setText("clip.mp4");
        label.show();
        QSignalSpy changed(&label, &RetractLabel::emitChangeName);
        label.setCanEditText(true);
        label.editor()->setText("other");
        // The event is sent straight to the label, so the test does not depend on a window manager
        // moving the activation.
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(&label, &deactivate);
        QVERIFY(!label.editor()->isVisible());
        // Once the editor is hidden the edit is over, so a late confirmation must neither emit nor
        // take over the "other" left in the editor.
        label.RenameOK();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(label.getName(), QString("clip.mp4"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(tst_ScrollBarsAndLabel)
#include "tst_ScrollBarsAndLabel.moc"
