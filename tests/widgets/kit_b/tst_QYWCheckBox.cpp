/*
 * Checks the image-skinned check box and radio button by painting them and reading single pixels
 * back. The images are solid blocks of colour, so the colour found at a point tells which image,
 * or which frame of it, was drawn. They go in as QImage pointers or as files written to a
 * temporary directory; clicks, keys and events are then sent and the state, signals and pixels
 * compared. Most widgets are never shown, since grab() renders them anyway, but the Tab stop test
 * shows its window because moving the focus needs an active one.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include "QYWCheckBox.h"
#include "QYWRadioButton.h"

namespace {

QImage solid(int width, int height, QRgb colour)
{
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

// Left half one colour, right half another: an enabled and a disabled frame.
QImage twoFrames(int width, int height, QRgb enabled, QRgb disabled)
{
    QImage img(width, height, QImage::Format_ARGB32);
    // With a width of 72, columns 0 to 35 get the enabled colour and 36 to 71 the disabled one.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            img.setPixel(x, y, x < width / 2 ? enabled : disabled);
    return img;
}

// Each state lights a different colour channel, so a pixel read back can belong to one image only.
const QRgb kOn = qRgb(0, 160, 0);
const QRgb kOff = qRgb(160, 0, 0);
const QRgb kPartial = qRgb(0, 0, 160);

// Renders the widget afresh on each call, so a state change made just before is seen without
// running the event loop. The point counts image pixels, which equal widget coordinates at a
// device pixel ratio of 1.
QColor at(QWidget& w, const QPoint& p)
{
    return QColor(w.grab().toImage().pixel(p));
}

void click(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(w, button, Qt::NoModifier, pos);
}

} // namespace

class tst_QYWCheckBox : public QObject
{
    Q_OBJECT

private slots:
    // The box is half the image in each direction: 36 gives 18 and 28 gives 14. With two frames
    // the width is first split between them, so 72 becomes 36 and then 18, while the height is
    // only halved.
    void boxGeometryFromImages_data()
    {
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<bool>("frames");
        QTest::addColumn<QSize>("box");
        QTest::newRow("single 36x36") << QSize(36, 36) << false << QSize(18, 18);
        QTest::newRow("two frames 72x36") << QSize(72, 36) << true << QSize(18, 18);
        QTest::newRow("single 28x28") << QSize(28, 28) << false << QSize(14, 14);
    }

    void boxGeometryFromImages()
    {
        QFETCH(QSize, imageSize);
        QFETCH(bool, frames);
        QFETCH(QSize, box);
        QYWCheckBox b;
        b.resize(120, 30);
        const QImage on = solid(imageSize.width(), imageSize.height(), kOn);
        const QImage off = solid(imageSize.width(), imageSize.height(), kOff);
        // A null third image is accepted: a box that never goes partial needs just the two others.
        QVERIFY(b.setCheckImage(&on, &off, nullptr, frames, false));
        // The rectangle is reported at the origin, although the pixels below show the box painted
        // lower down, in the middle of the 30 pixel high widget.
        QCOMPARE(b.boxRect(), QRect(QPoint(0, 0), box));
        // Five pixels separate box and text, so an 18 wide box puts the text at x 23.
        QCOMPARE(b.textRect().left(), box.width() + 5);
        QVERIFY(b.isCustomDraw());
        // Vertically centred in the owner.
        QCOMPARE(at(b, QPoint(box.width() / 2, 15)), QColor(kOff));
        // This is the row just above the painted box. For a height of 18 the box starts at row (30
        // - 18) / 2 = 6, so row 5 must still show the window colour.
        QCOMPARE(at(b, QPoint(box.width() / 2, (30 - box.height()) / 2 - 1)),
            QColor(b.palette().color(QPalette::Window)));
    }

    void shortOwnerGrowsToTheBox()
    {
        QYWCheckBox b;
        b.resize(80, 10);
        const QImage on = solid(36, 36, kOn);
        const QImage off = solid(36, 36, kOff);
        b.setCheckImage(&on, &off, nullptr, false, true);
        // Only the height is raised, from 10 to the 18 the box needs; the width of 80 already has
        // room and stays.
        QCOMPARE(b.size(), QSize(80, 18));
    }

    void imageByState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("unchecked") << int(Qt::Unchecked) << kOff;
        QTest::newRow("partial") << int(Qt::PartiallyChecked) << kPartial;
        QTest::newRow("checked") << int(Qt::Checked) << kOn;
    }

    void imageByState()
    {
        QFETCH(int, state);
        QFETCH(QRgb, colour);
        QYWCheckBox b;
        b.resize(60, 18);
        b.setTristate(true);
        const QImage on = solid(36, 36, kOn), off = solid(36, 36, kOff), part = solid(36, 36, kPartial);
        b.setCheckImage(&on, &off, &part, false, true);
        b.setCheckState(Qt::CheckState(state));
        // The widget is exactly as high as the box, so no centring offset applies and (9, 9) is
        // the middle of the picture.
        QCOMPARE(at(b, QPoint(9, 9)), QColor(colour));
    }

    void disabledUsesTheRightFrame()
    {
        QYWCheckBox b;
        b.resize(60, 18);
        // The disabled halves are darker shades of the same channel, so one pixel tells both the
        // state and the frame.
        const QImage on = twoFrames(72, 36, kOn, qRgb(0, 60, 0));
        const QImage off = twoFrames(72, 36, kOff, qRgb(60, 0, 0));
        b.setCheckImage(&on, &off, nullptr, true, true);
        QCOMPARE(b.boxRect().size(), QSize(18, 18));
        QCOMPARE(at(b, QPoint(9, 9)), QColor(kOff));
        // The images are not set again, so the frame has to be chosen from the enabled state when
        // painting.
        b.setEnabled(false);
        QCOMPARE(at(b, QPoint(9, 9)), QColor(60, 0, 0));
    }

    void imagesAreHeldByValue()
    {
        QYWCheckBox b;
        b.resize(60, 18);
        {
            QImage on = solid(36, 36, kOn), off = solid(36, 36, kOff);
            b.setCheckImage(&on, &off, nullptr, false, false);
            // The local images are overwritten and then destroyed before the first paint. A widget
            // that had kept the pointers would read dead objects, and one sharing the pixels would
            // show black.
            on.fill(Qt::black);
            off.fill(Qt::black);
        }
        QCOMPARE(at(b, QPoint(9, 9)), QColor(kOff));
    }

    void missingFilesKeepTheCurrentSkin()
    {
        QTemporaryDir dir;
        const QString on = dir.filePath("on.png"), off = dir.filePath("off.png");
        QVERIFY(solid(36, 36, kOn).save(on));
        QVERIFY(solid(36, 36, kOff).save(off));
        QYWCheckBox b;
        b.resize(60, 18);
        QVERIFY(b.setCheckImage(on, off, QString(), false));
        // Each call names one missing file, first the checked image and then the unchecked one. A
        // failed load must return false without replacing the other half of the pair, which is why
        // both states are painted afterwards.
        QVERIFY(!b.setCheckImage(dir.filePath("missing.png"), off, QString(), false));
        QVERIFY(!b.setCheckImage(on, dir.filePath("missing.png"), QString(), false));
        QVERIFY(b.isCustomDraw());
        QCOMPARE(at(b, QPoint(9, 9)), QColor(kOff));
        b.setChecked(true);
        QCOMPARE(at(b, QPoint(9, 9)), QColor(kOn));
    }

    void adjustSizeFitsBoxAndText()
    {
        QYWCheckBox b;
        const QImage on = solid(36, 36, kOn), off = solid(36, 36, kOff);
        b.setCheckImage(&on, &off, nullptr, false, true);
        b.setText("Mute");
        b.adjustSize();
        const QFontMetrics fm(b.font());
        // Box, gap and text advance add up: a text 30 pixels wide gives 18 + 5 + 30 = 53.
        QCOMPARE(b.width(), 18 + 5 + fm.horizontalAdvance("Mute"));
        QCOMPARE(b.height(), std::max(18, fm.height()));
        b.setText(QString());
        b.adjustSize();
        // Without text the gap goes too, leaving 18 and not 23.
        QCOMPARE(b.width(), 18);
    }

    void clickAnywhereToggles_data()
    {
        // The whole 200 by 30 widget is the hit area. The points lie on the box, beyond the text
        // start at x 23, and far to the right near the edge.
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("on the box") << QPoint(9, 9);
        QTest::newRow("on the text") << QPoint(40, 9);
        QTest::newRow("empty space") << QPoint(190, 15);
    }

    void clickAnywhereToggles()
    {
        QFETCH(QPoint, pos);
        QYWCheckBox b;
        b.resize(200, 30);
        const QImage on = solid(36, 36, kOn), off = solid(36, 36, kOff);
        b.setCheckImage(&on, &off, nullptr, false, true);
        b.setText("Mute");
        // The spies are created after the set-up, so they count only what the click causes: one
        // click and one state change.
        QSignalSpy clicked(&b, &QAbstractButton::clicked);
        QSignalSpy state(&b, &QCheckBox::stateChanged);
        click(&b, pos);
        QVERIFY(b.isChecked());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(state.count(), 1);
        QCOMPARE(state.at(0).at(0).toInt(), int(Qt::Checked));
        click(&b, pos);
        QVERIFY(!b.isChecked());
    }

    void keyboardTogglesWithSpace()
    {
        QYWCheckBox b;
        const QImage on = solid(36, 36, kOn), off = solid(36, 36, kOff);
        b.setCheckImage(&on, &off, nullptr, false, true);
        // The key goes straight to the widget, so it needs neither focus nor a visible window.
        QTest::keyClick(&b, Qt::Key_Space);
        QVERIFY(b.isChecked());
    }

    void textIsDrawnInTheWindowTextColour()
    {
        QYWCheckBox b;
        b.resize(200, 18);
        const QImage on = solid(36, 36, kOn), off = solid(36, 36, kOff);
        b.setCheckImage(&on, &off, nullptr, false, true);
        QPalette pal = b.palette();
        pal.setColor(QPalette::Window, Qt::black);
        // Pure yellow occurs neither in the skin nor in the black background, so finding it proves
        // that text was drawn.
        pal.setColor(QPalette::WindowText, qRgb(255, 255, 0));
        b.setPalette(pal);
        b.setAutoFillBackground(true);
        b.setText("MMMM");
        const QImage out = b.grab().toImage();
        bool yellow = false;
        // The text starts at 18 + 5 = 23. Glyph edges may be blended with the background, so a
        // single pixel of exact yellow is enough. Column 20, checked further down, lies in the gap
        // between box and text.
        for (int x = 23; x < 60; ++x)
            for (int y = 0; y < 18; ++y)
                yellow |= QColor(out.pixel(x, y)) == QColor(255, 255, 0);
        QVERIFY(yellow);
        // Nothing of the text left of its rectangle.
        for (int y = 0; y < 18; ++y)
            QVERIFY(QColor(out.pixel(20, y)) != QColor(255, 255, 0));
    }

    void radioBoxMode()
    {
        QTemporaryDir dir;
        const QString on = dir.filePath("on.png"), off = dir.filePath("off.png");
        QVERIFY(solid(28, 28, kOn).save(on));
        QVERIFY(solid(28, 28, kOff).save(off));
        QWidget parent;
        // Radio buttons exclude one another only among siblings, so both need the same parent. It
        // is declared first and so destroyed last, after the buttons have detached themselves from
        // it.
        QYWRadioButton a(&parent), b(&parent);
        for (QYWRadioButton* r : { &a, &b }) {
            QVERIFY(r->setCheckImage(on, off, false, false));
            r->resize(100, 20);
            r->setText("Track");
        }
        // 28 halves to 14. In a widget 20 high that box covers rows 3 to 16, so (7, 10) is inside
        // it.
        QCOMPARE(a.QYWBaseBoxDraw::boxRect().size(), QSize(14, 14));
        QCOMPARE(at(a, QPoint(7, 10)), QColor(kOff));
        // x 60 is far outside the box, yet it has to select the button just as the click on the
        // box of b does.
        click(&a, QPoint(60, 10));
        QVERIFY(a.isChecked());
        QCOMPARE(at(a, QPoint(7, 10)), QColor(kOn));
        click(&b, QPoint(7, 10));
        QVERIFY(b.isChecked());
        QVERIFY(!a.isChecked());
    }

    void radioPushButtonMode()
    {
        QTemporaryDir dir;
        const QString stripFile = dir.filePath("strip.png");
        QImage strip(320, 40, QImage::Format_ARGB32);
        // The strip holds four cells of 80 by 40, and x / 80 picks the cell: columns 0 to 79 are
        // cell 0, columns 240 to 319 cell 3.
        const QRgb cells[4] = { qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(90, 90, 90) };
        for (int x = 0; x < 320; ++x)
            for (int y = 0; y < 40; ++y)
                strip.setPixel(x, y, cells[x / 80]);
        QVERIFY(strip.save(stripFile));

        QWidget parent;
        QYWRadioButton a(&parent), b(&parent);
        for (QYWRadioButton* r : { &a, &b })
            QVERIFY(r->setCheckImage(stripFile, QString(), true, false));
        QVERIFY(a.isPushButtonMode());
        // The button takes the size of one cell at half scale: 80 by 40 becomes 40 by 20.
        QCOMPARE(a.size(), QSize(40, 20));
        QCOMPARE(at(a, QPoint(20, 10)), QColor(cells[0]));

        QSignalSpy toggled(&a, &QAbstractButton::toggled);
        // Press and release are sent apart, because a click could not show which of the two checks
        // the button.
        QTest::mousePress(&a, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        // Checked on the press, before any release.
        QVERIFY(a.isChecked());
        QCOMPARE(toggled.count(), 1);
        QTest::mouseRelease(&a, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        QVERIFY(a.isChecked());
        // The chosen button shows the pressed cell.
        QCOMPARE(at(a, QPoint(20, 10)), QColor(cells[2]));
        // A press on the checked one leaves it checked.
        click(&a, QPoint(20, 10));
        QVERIFY(a.isChecked());
        click(&b, QPoint(20, 10));
        QVERIFY(b.isChecked());
        QVERIFY(!a.isChecked());
        // Released while checked, a is left in the hover look until the pointer leaves it.
        QCOMPARE(at(a, QPoint(20, 10)), QColor(cells[1]));
        // No pointer moves in this test, so the leave event is sent by hand to end the hover look.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&a, &leave);
        QCOMPARE(at(a, QPoint(20, 10)), QColor(cells[0]));
    }

    // The one Tab stop of a set of radio buttons is the chosen one, whether a click, a key or the program
    // chose it (a click leaves no focus, so Qt would keep the stop where the focus last was).
    void radioTabStopIsTheChosenOne()
    {
        QWidget window;
        // Qt's default Tab order follows the order of creation, so the box before, the group with
        // its radios and the box after must be created in this sequence.
        auto* before = new QYWCheckBox(&window);
        auto* group = new QWidget(&window);
        QYWRadioButton* radios[3] = { new QYWRadioButton(group), new QYWRadioButton(group),
            new QYWRadioButton(group) };
        auto* after = new QYWCheckBox(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        auto* column = new QVBoxLayout(group);
        for (QYWRadioButton* r : radios) {
            r->setText(QStringLiteral("r"));
            column->addWidget(r);
        }
        layout->addWidget(group);
        layout->addWidget(after);
        radios[0]->setChecked(true);
        window.show();
        window.activateWindow();
        // Focus changes and Tab handling need an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Puts the focus on a widget, sends one key and returns where the focus ended up. The key
        // goes to the native window, which exists only once the widget is shown, so it reaches the
        // focus widget as real input would.
        const auto stopAfter = [&](QWidget* from, Qt::Key key) {
            from->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(window.windowHandle(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            return QApplication::focusWidget();
        };
        QCOMPARE(stopAfter(before, Qt::Key_Tab), radios[0]);
        // Chosen by a click: the focus stays where it was.
        QTest::mouseClick(radios[2], Qt::LeftButton);
        QVERIFY(radios[2]->isChecked());
        QCOMPARE(stopAfter(before, Qt::Key_Tab), radios[2]);
        QCOMPARE(stopAfter(after, Qt::Key_Backtab), radios[2]);
        QCOMPARE(stopAfter(radios[2], Qt::Key_Tab), after);
        // Chosen by the program.
        radios[1]->setChecked(true);
        QCOMPARE(stopAfter(before, Qt::Key_Tab), radios[1]);
        // Chosen by an arrow on the group's stop.
        QTest::keyClick(window.windowHandle(), Qt::Key_Up);
        // The arrow starts from radios[1], which the Tab check just before left focused; without
        // that step the key would go elsewhere.
        QVERIFY(radios[0]->isChecked());
        QCOMPARE(stopAfter(after, Qt::Key_Backtab), radios[0]);
    }

    void radioForwardsToTheModeMixin()
    {
        QYWRadioButton r;
        // Without a strip the radio is in box mode, so the alignment lands in the box base.
        r.setAlignment(Qt::AlignRight);
        QCOMPARE(r.QYWBaseBoxDraw::alignment(), Qt::Alignment(Qt::AlignRight));
        QTemporaryDir dir;
        QImage strip(320, 40, QImage::Format_ARGB32);
        strip.fill(Qt::red);
        QVERIFY(strip.save(dir.filePath("s.png")));
        r.setCheckImage(dir.filePath("s.png"), QString(), true, false);
        r.setAlignment(Qt::AlignLeft);
        QCOMPARE(r.QYWBaseButtonDraw::alignment(), Qt::Alignment(Qt::AlignLeft));
        // The strip switched the mode, so the second call changed the button base alone and the
        // box base keeps its earlier value.
        QCOMPARE(r.QYWBaseBoxDraw::alignment(), Qt::Alignment(Qt::AlignRight));
        const QSize before = r.size();
        r.setText("long text that would widen a box");
        r.adjustSize();
        // In push button mode the size comes from the strip's cell, so a longer text must not
        // widen the button.
        QCOMPARE(r.size(), before);
    }
};

QTEST_MAIN(tst_QYWCheckBox)
#include "tst_QYWCheckBox.moc"
