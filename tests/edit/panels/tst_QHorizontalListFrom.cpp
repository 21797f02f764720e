/*
 * Exercises a horizontal strip of picture tiles through real mouse and key events. It tells apart
 * three things: the current tile, whose change by click or key is reported once; each tile's own
 * look, 0 normal, 1 hover or 2 selected; and the key cursor, which moves without choosing. Tests
 * watch the change signal with a spy and compare the looks of all tiles as one list. Later tests
 * cover caption widths, cut tiles, frame pictures, unreadable files and clearing.
 */
#include "QHorizontalListFrom.h"
#include "QHorizontalListItem.h"

#include "QSkinImage.h"
#include "TabChain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>

namespace {

QString thumbnail(const QString& pack)
{
    return QSkinImage::resource(QStringLiteral("/VideoEffects/%1/thumb.png").arg(pack));
}

void click(QHorizontalListItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(item, button, modifiers, item->rect().center());
}

// Collects the looks of all tiles in order, so one comparison also catches a tile that should have
// stayed as it was.
QList<int> states(const QHorizontalListFrom& strip)
{
    QList<int> out;
    for (int i = 0; i < strip.count(); ++i)
        out << strip.item(i)->getMouseState();
    return out;
}

} // namespace

class tst_QHorizontalListFrom : public QObject
{
    Q_OBJECT

private:
    // Five tiles of the shipped effect packs in a shown strip of the Effect tab's size.
    void fill(QHorizontalListFrom& strip)
    {
        // mid(3) drops the two digits and the underscore, so "01_Snow" is captioned "Snow".
        for (const QString& pack : QStringList { "00_None", "01_Snow", "02_Glitter", "03_LightLeak", "04_Bokeh" })
            strip.addListItem(thumbnail(pack), pack.mid(3));
        // Tiles are 56 wide and start at 2, so five of them end at 282 and fit into 298. Nothing
        // is cut or scrolled in tests that keep this size.
        strip.resize(298, 86);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
    }

private slots:
    void clickingTheCurrentTileEmitsNothing()
    {
        QHorizontalListFrom strip;
        fill(strip);
        QSignalSpy spy(&strip, &QHorizontalListFrom::currentIndexChanged);
        click(strip.item(1));
        QCOMPARE(spy.count(), 1);
        // takeFirst() also removes the signal from the spy, so the next count starts from zero
        // again.
        QCOMPARE(spy.takeFirst().at(0).toInt(), 1);
        QCOMPARE(states(strip), (QList<int> { 0, 2, 0, 0, 0 }));
        // A second click on the tile that is already current must neither report nor change a
        // look.
        click(strip.item(1));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(states(strip), (QList<int> { 0, 2, 0, 0, 0 }));
        click(strip.item(3));
        QCOMPARE(spy.takeFirst().at(0).toInt(), 3);
        QCOMPARE(states(strip), (QList<int> { 0, 0, 0, 2, 0 }));
    }

    // The strip after Tab, its keys going to the window: the cursor starts on the current tile and shows
    // the ring there; the arrows move it without choosing; Space takes the tile under it as a click does,
    // reported once, not again on the current tile, again once the selection was cleared. A click brings
    // the cursor to its tile.
    void keysTakeTilesAsAClickDoes()
    {
        QWidget window;
        // The line edit gives Tab a place to come from and to return to. It is added first, so one
        // Tab leads from it to the strip and the next one wraps back.
        auto* edit = new QLineEdit(&window);
        auto* strip = new QHorizontalListFrom(&window);
        for (const QString& pack :
            QStringList { "00_None", "01_Snow", "02_Glitter", "03_LightLeak", "04_Bokeh" })
            strip->addListItem(thumbnail(pack), pack.mid(3));
        strip->setFixedSize(298, 86);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(strip);
        window.show();
        window.activateWindow();
        // Keyboard focus needs an active window, so exposure alone isn't enough here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Set before the strip has focus, so that the cursor can be seen to start on tile 1 and
        // not on tile 0.
        strip->setCurrentIndex(1);
        edit->setFocus();
        QSignalSpy spy(strip, &QHorizontalListFrom::currentIndexChanged);
        // The selected frame has some of the mark's colour of its own: each tile against itself unmarked.
        const int current = TabChain::markPixels(strip->item(1));
        // Taken while the strip has no focus, as the baseline for tile 3. The ring counts as shown
        // when there are over 20 more pixels of the mark's colour than this.
        const int unmarked = TabChain::markPixels(strip->item(3));
        TabChain::press(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), strip);
        QCOMPARE(strip->keyCursor(), 1);
        // The wait is needed because the ring may be drawn only after events have been processed.
        QTRY_VERIFY(TabChain::markPixels(strip->item(1)) > current + 20);
        TabChain::press(&window, Qt::Key_Right);
        TabChain::press(&window, Qt::Key_Right);
        // Two steps right from tile 1 lead to tile 3. The spy is still empty and tile 1 keeps the
        // selected look, so moving the cursor chose nothing.
        QCOMPARE(strip->keyCursor(), 3);
        QTRY_VERIFY(TabChain::markPixels(strip->item(3)) > unmarked + 20);
        QCOMPARE(TabChain::markPixels(strip->item(1)), current);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(states(*strip), (QList<int> { 0, 2, 0, 0, 0 }));
        TabChain::press(&window, Qt::Key_Space);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 3);
        QCOMPARE(states(*strip), (QList<int> { 0, 0, 0, 2, 0 }));
        TabChain::press(&window, Qt::Key_Space);
        QCOMPARE(spy.count(), 1);
        // This leaves no tile current but keeps the cursor on tile 3, so the next Space selects
        // that tile again and is reported as the second signal.
        strip->clearSelectState();
        TabChain::press(&window, Qt::Key_Space);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(states(*strip), (QList<int> { 0, 0, 0, 2, 0 }));
        // A click takes its tile and brings the cursor there.
        click(strip->item(0));
        QCOMPARE(QApplication::focusWidget(), strip);
        QCOMPARE(strip->keyCursor(), 0);
        QCOMPARE(spy.count(), 3);
        TabChain::press(&window, Qt::Key_Right);
        QCOMPARE(strip->keyCursor(), 1);
        TabChain::press(&window, Qt::Key_Right);
        TabChain::press(&window, Qt::Key_Space);
        QCOMPARE(spy.count(), 4);
        // The fourth signal in the spy, after two from Space on tile 3 and one from the click on
        // tile 0. From there two steps right make it tile 2.
        QCOMPARE(spy.at(3).at(0).toInt(), 2);
        // Leaving the strip takes the ring away.
        const int marked = TabChain::markPixels(strip->item(2));
        TabChain::press(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit);
        QTRY_VERIFY(TabChain::markPixels(strip->item(2)) < marked - 20);
    }

    void setCurrentIndexThenClick()
    {
        QHorizontalListFrom strip;
        fill(strip);
        QSignalSpy spy(&strip, &QHorizontalListFrom::currentIndexChanged);
        // Choosing a tile from code is silent, yet it moves the same current index the click
        // handler compares with. That is why the click on tile 2 reports nothing and the one on
        // tile 0 does.
        strip.setCurrentIndex(2);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(strip.getCurrentIndex(), 2);
        QCOMPARE(states(strip), (QList<int> { 0, 0, 2, 0, 0 }));
        click(strip.item(2));
        QCOMPARE(spy.count(), 0);
        click(strip.item(0));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), 0);
        // Tile 2 shows the normal frame again, tile 0 the selected one.
        const QImage frames = strip.item(2)->coverImage();
        QCOMPARE(strip.item(2)->currentFrame(), QHorizontalListItem::stateFrame(frames, 0));
        QCOMPARE(strip.item(0)->currentFrame(), QHorizontalListItem::stateFrame(frames, 2));
    }

    void afterClearSelectStateAnyTileEmits()
    {
        QHorizontalListFrom strip;
        fill(strip);
        QSignalSpy spy(&strip, &QHorizontalListFrom::currentIndexChanged);
        click(strip.item(4));
        QCOMPARE(spy.count(), 1);
        strip.clearSelectState();
        // The index is -1 while no tile is current, so even tile 4, chosen just before, counts as
        // a change when it is clicked again.
        QCOMPARE(strip.getCurrentIndex(), -1);
        QCOMPARE(states(strip), (QList<int> { 0, 0, 0, 0, 0 }));
        click(strip.item(4));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 4);
    }

    // Valid indexes are 0 to 4, so 5 is the first one past the end.
    void outOfRangeIndexesAreIgnored_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("count") << 5;
        QTest::newRow("far") << 1000;
    }

    // A valid index is set first, because an ignored call can only be told from one that clears
    // the selection when there is something to keep.
    void outOfRangeIndexesAreIgnored()
    {
        QFETCH(int, index);
        QHorizontalListFrom strip;
        fill(strip);
        strip.setCurrentIndex(1);
        strip.setCurrentIndex(index);
        QCOMPARE(strip.getCurrentIndex(), 1);
        QCOMPARE(states(strip), (QList<int> { 0, 2, 0, 0, 0 }));
        // The current tile is still tile 1: clicking it emits nothing.
        QSignalSpy spy(&strip, &QHorizontalListFrom::currentIndexChanged);
        click(strip.item(1));
        QCOMPARE(spy.count(), 0);
    }

    // Shows that a selected look and the current index are separate: after two Ctrl clicks three
    // tiles have look 2 while getCurrentIndex() is still 0.
    void modifiedClicks()
    {
        QHorizontalListFrom strip;
        fill(strip);
        strip.setCurrentIndex(0);
        QSignalSpy spy(&strip, &QHorizontalListFrom::currentIndexChanged);
        // Ctrl toggles one tile's selected look; the current tile stays.
        click(strip.item(2), Qt::ControlModifier);
        click(strip.item(3), Qt::ControlModifier);
        QCOMPARE(states(strip), (QList<int> { 2, 0, 2, 2, 0 }));
        // The second Ctrl click on tile 2 takes its look back to 0 and leaves tile 3 as it is.
        click(strip.item(2), Qt::ControlModifier);
        QCOMPARE(states(strip), (QList<int> { 2, 0, 0, 2, 0 }));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(strip.getCurrentIndex(), 0);
        // Shift alone changes nothing; Shift with Ctrl counts as a plain click.
        click(strip.item(1), Qt::ShiftModifier);
        QCOMPARE(states(strip), (QList<int> { 2, 0, 0, 2, 0 }));
        QCOMPARE(spy.count(), 0);
        // The next plain click clears every other selected look.
        click(strip.item(4), Qt::ShiftModifier | Qt::ControlModifier);
        // Tile 0 was current and tile 3 had only been toggled; both lose the look, so a plain
        // choice has to go through all tiles and not just the previous current one.
        QCOMPARE(states(strip), (QList<int> { 0, 0, 0, 0, 2 }));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), 4);
        // A right press selects the tile as a plain one does; a middle press does nothing.
        click(strip.item(1), Qt::NoModifier, Qt::RightButton);
        QCOMPARE(spy.takeFirst().at(0).toInt(), 1);
        click(strip.item(3), Qt::NoModifier, Qt::MiddleButton);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(states(strip), (QList<int> { 0, 2, 0, 0, 0 }));
    }

    void hoverShowsTheHoverFrame()
    {
        QHorizontalListFrom strip;
        fill(strip);
        // Tile 1 is selected up front, so the end of the test can check that hovering doesn't
        // overwrite a selected look.
        strip.setCurrentIndex(1);
        QHorizontalListItem* tile = strip.item(3);
        // The mouse moves onto tile 3, then onto tile 4.
        QTest::mouseMove(tile, tile->rect().center());
        // Enter and leave events arrive through the event loop, hence the retrying compare. The
        // cast makes both sides int, as the compare macros want one type.
        QTRY_COMPARE(int(tile->getMouseState()), 1);
        QCOMPARE(tile->currentFrame(), QHorizontalListItem::stateFrame(tile->coverImage(), 1));
        QTest::mouseMove(strip.item(4), strip.item(4)->rect().center());
        QTRY_COMPARE(int(tile->getMouseState()), 0);
        QCOMPARE(tile->currentFrame(), QHorizontalListItem::stateFrame(tile->coverImage(), 0));
        QCOMPARE(int(strip.item(4)->getMouseState()), 1);
        // The selected tile keeps its look under the mouse and after it.
        QTest::mouseMove(strip.item(1), strip.item(1)->rect().center());
        // Tile 1 doesn't change when the mouse reaches it, so tile 4 losing its hover look is the
        // sign that the move has been handled.
        QTRY_COMPARE(int(strip.item(4)->getMouseState()), 0);
        QTest::mouseMove(strip.item(0), strip.item(0)->rect().center());
        // Waiting for tile 0 to light up makes sure the mouse has left tile 1 before that tile's
        // look is read.
        QTRY_COMPARE(int(strip.item(0)->getMouseState()), 1);
        QCOMPARE(int(strip.item(1)->getMouseState()), 2);
    }

    void captions()
    {
        QHorizontalListFrom strip;
        const QString longCaption = QStringLiteral("Warm Evening Light Leak");
        strip.addListItem(thumbnail("01_Snow"), QStringLiteral("Snow"));
        strip.addListItem(thumbnail("03_LightLeak"), longCaption);
        strip.resize(298, 86);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QCOMPARE(strip.item(0)->shownTitle(), QStringLiteral("Snow"));
        QHorizontalListItem* tile = strip.item(1);
        QVERIFY(tile->shownTitle() != longCaption);
        // An elided caption is a beginning of the full text plus one ellipsis character, U+2026.
        // Chopping that one character must leave a prefix of the original.
        QVERIFY(tile->shownTitle().endsWith(QChar(0x2026)));
        QVERIFY(longCaption.startsWith(tile->shownTitle().chopped(1)));
        // The full text stays reachable in the tooltip and through title(), and only shownTitle()
        // is shortened.
        QCOMPARE(tile->findChild<QWidget*>("m_lblTitle")->toolTip(), longCaption);
        QCOMPARE(tile->title(), longCaption);
    }

    // A tile the strip's edge cuts shows no caption; scrolling brings it back whole with its caption and
    // takes it from the tile cut at the other edge.
    void captionsOfCutTiles()
    {
        QHorizontalListFrom strip;
        fill(strip);
        strip.resize(200, 86);
        // Gives the resize and the layout a chance to take effect before the captions are read.
        QCoreApplication::processEvents();
        // Tiles at 2, 58, 114, 170 and 226: the fourth is cut at 200, the fifth is out of sight.
        const auto shown = [&strip] {
            // A tile counts as showing its caption when shownTitle() isn't empty.
            QList<bool> s;
            for (int i = 0; i < strip.count(); ++i)
                s << !strip.item(i)->shownTitle().isEmpty();
            return s;
        };
        QCOMPARE(shown(), (QList<bool> { true, true, true, false, false }));
        QScrollBar* bar = strip.getScrollArea()->horizontalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        // Tile 4 ends at 282, so seeing it whole in 200 pixels takes a scroll of at least 82. That
        // cuts tile 1, which starts at 58, while tile 2 at 114 is still whole.
        QCOMPARE(shown(), (QList<bool> { false, false, true, true, true }));
        strip.resize(298, 86);
        QCoreApplication::processEvents();
        bar->setValue(0);
        QCoreApplication::processEvents();
        QCOMPARE(shown(), (QList<bool> { true, true, true, true, true }));
    }

    // Tiles widen together to the widest caption, up to twice the frame's width; a caption wider still
    // is elided inside its own tile. Neighbouring captions keep a gap however long their texts.
    void captionsWidenTheTiles()
    {
        QHorizontalListFrom strip;
        for (const QString& caption :
            { QStringLiteral("Mehr Bass"), QStringLiteral("Mehr Höhen"), QStringLiteral("ii") })
            strip.addListItem(thumbnail("01_Snow"), caption);
        // Widths are measured with the caption label's own font; the application's font could give
        // other numbers.
        const QFont font = strip.item(0)->findChild<QLabel*>()->font();
        const int widest = QFontMetrics(font).horizontalAdvance(QStringLiteral("Mehr Höhen"));
        // A precondition of the test: if this caption fitted a normal tile, no tile would have to
        // widen and the checks below would show nothing.
        QVERIFY2(widest + QHorizontalListItem::kCaptionGap > QHorizontalListItem::kTileWidth,
            "the caption fits a frame");
        // Even the tile captioned "ii" takes the width of the widest one, as the tiles are kept
        // equal.
        for (int i = 0; i < strip.count(); ++i)
            QCOMPARE(strip.item(i)->width(), widest + QHorizontalListItem::kCaptionGap);
        // Twenty wide letters go past the limit, so all four tiles stop at twice the frame's width
        // and only this caption is elided.
        strip.addListItem(thumbnail("01_Snow"), QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
        // Room for four tiles of double width and some margin. A tile cut by the edge would show
        // no caption at all and spoil the checks.
        strip.resize(4 * 2 * QHorizontalListItem::kTileWidth + 20, 86);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        for (int i = 0; i < strip.count(); ++i) {
            QHorizontalListItem* tile = strip.item(i);
            QCOMPARE(tile->width(), 2 * QHorizontalListItem::kTileWidth);
            // The frame stays centred in the wider tile.
            QCOMPARE(tile->frameGeometry().center().x(), tile->rect().center().x());
            // Caption rectangles are relative to their own tile; moving them by the tile's
            // position makes neighbours comparable.
            const QRect text = tile->captionTextGeometry().translated(tile->pos());
            QVERIFY(QFontMetrics(font).horizontalAdvance(tile->shownTitle()) <= text.width());
            if (i + 1 < strip.count()) {
                QHorizontalListItem* next = strip.item(i + 1);
                const QRect nextText = next->captionTextGeometry().translated(next->pos());
                // QRect::right() is the last column inside, so 1 is subtracted to count the free
                // ones: right 99 and left 104 leave 4 columns, 100 to 103.
                QVERIFY(nextText.left() - text.right() - 1 >= QHorizontalListItem::kCaptionGap);
            }
        }
        QCOMPARE(strip.item(1)->shownTitle(), QStringLiteral("Mehr Höhen"));
        QCOMPARE(strip.item(2)->shownTitle(), QStringLiteral("ii"));
        QVERIFY(strip.item(3)->shownTitle().endsWith(QChar(0x2026)));
    }

    void tileGeometryFollowsTheFrameImage()
    {
        QHorizontalListFrom strip;
        fill(strip);
        QHorizontalListItem* tile = strip.item(0);
        QCOMPARE(tile->width(), 56);
        const QImage frames = tile->coverImage();
        QVERIFY(!frames.isNull());
        // The picture holds four states side by side and a tile shows one of them at half size, so
        // the width is divided by 4 and by 2, the height by 2 only.
        const QSize frame(frames.width() / 8, frames.height() / 2);
        QCOMPARE(tile->frameGeometry().size(), frame);
        QCOMPARE(tile->findChild<QWidget*>("m_wdgImage")->geometry(), tile->frameGeometry());
        QCOMPARE(tile->captionGeometry().width(), frame.width() + 2);
        QCOMPARE(tile->captionGeometry().top(), tile->frameGeometry().bottom() + 2);
        // Every tile holds the one decoded frame image.
        QCOMPARE(strip.item(4)->coverImage().constBits(), frames.constBits());
        // The frame image's quarters: normal, hover, selected, other.
        QImage four(8, 2, QImage::Format_RGB32);
        const QRgb colours[] = { qRgb(1, 0, 0), qRgb(2, 0, 0), qRgb(3, 0, 0), qRgb(4, 0, 0) };
        // x / 2 maps the eight columns to four colours, two columns each, so every state's cell is
        // a 2 x 2 block of one colour.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 2; ++y)
                four.setPixel(x, y, colours[x / 2]);
        for (int state = 0; state < 6; ++state) {
            const QImage cell = QHorizontalListItem::stateFrame(four, state);
            QCOMPARE(cell.size(), QSize(2, 2));
            // States 0 to 3 pick their own quarter, and 4 and 5 fall back to the last one through
            // qMin.
            QCOMPARE(cell.pixel(1, 1), colours[qMin(state, 3)]);
        }
    }

    // An undecodable file, a missing file and an empty path must all end the same way: no
    // thumbnail, but a tile that still draws its frame and can be clicked.
    void badPicturesGiveATileWithoutPicture()
    {
        QTemporaryDir dir;
        const QString broken = dir.filePath("thumb.png");
        QFile f(broken);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a png");
        // Closing flushes the text to disk, so the strip really finds a file with the wrong
        // content and not an empty one.
        f.close();
        QHorizontalListFrom strip;
        strip.addListItem(broken, QStringLiteral("Broken"));
        strip.addListItem(dir.filePath("missing.png"), QStringLiteral("Missing"));
        strip.addListItem(QString(), QStringLiteral("None"));
        strip.resize(298, 86);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(strip.item(i)->thumbnailImage().isNull());
            QVERIFY(!strip.item(i)->currentFrame().isNull());
        }
        // A missing frame image keeps the one loaded before.
        const QRect frame = strip.item(0)->frameGeometry();
        strip.item(0)->setCoverImage(dir.filePath("missing.png"));
        QCOMPARE(strip.item(0)->frameGeometry(), frame);
        QSignalSpy spy(&strip, &QHorizontalListFrom::currentIndexChanged);
        click(strip.item(2));
        QCOMPARE(spy.count(), 1);
    }

    void clearForgetsTheCurrentTile()
    {
        QHorizontalListFrom strip;
        fill(strip);
        // Tile 0 is made current on purpose. If clear() kept that index, the click on the new tile
        // 0 would look like a repeat and report nothing.
        click(strip.item(0));
        strip.clear();
        QCOMPARE(strip.count(), 0);
        strip.addListItem(thumbnail("01_Snow"), QStringLiteral("Snow"));
        // A tile added to a strip that is already shown may become visible only after events are
        // processed, and the click needs it visible.
        QTRY_VERIFY(strip.item(0)->isVisible());
        QSignalSpy spy(&strip, &QHorizontalListFrom::currentIndexChanged);
        click(strip.item(0));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
    }

    void emptyStripPaintsItsBackground()
    {
        QHorizontalListFrom strip;
        strip.setBackgroundColor(QColor(40, 90, 60));
        strip.resize(200, 86);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        const QImage image = strip.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The two opposite corners and the middle of the 200 x 86 strip: the colour has to reach
        // the edges, with no border or scroll bar over it.
        for (const QPoint& p : { QPoint(0, 0), QPoint(100, 43), QPoint(199, 85) })
            QCOMPARE(QColor(image.pixel(p)), QColor(40, 90, 60));
        QCOMPARE(strip.backgroundColor(), QColor(40, 90, 60));
    }
};

QTEST_MAIN(tst_QHorizontalListFrom)
#include "tst_QHorizontalListFrom.moc"
