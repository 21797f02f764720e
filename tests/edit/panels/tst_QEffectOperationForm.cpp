/*
 * Drives the effect tab with mouse and key events and reads the outcome back from a real settings
 * model. Tests that need a video build a Rig, whose open() loads the fixture into the player,
 * gives the model the same output size and shows the tab last, so the tab loads from a complete
 * model. Child widgets are found by object name, and the assertions cover the model's colour
 * section, its two overlay slots and what the widgets display. Picking a pack item by output size
 * and running without a model are tested on a bare tab.
 */
#include "EditPreviewSink.h"
#include "NorvaCodec.h"
#include "QEffectOperationForm.h"
#include "QFrameChunk.h"
#include "QHorizontalListFrom.h"
#include "QHorizontalListItem.h"
#include "QMediaForm.h"
#include "QVideoEditTag.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseSlider.h"
#include "QYWLineEdit.h"
#include "QYWScrollBar.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWPlayerManager.h"

#include <QScrollArea>
#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// The Effect tab on the real model, preview player and preview panel, with the shipped packs.

namespace {

// One test's whole setup: player, preview form, settings model and the tab under test. Each test
// makes its own, so nothing stored in the model carries over to the next.
struct Rig
{
    Rig()
        : form(&manager)
    {
        new EditPreviewSink(&model, &manager, &model);
        form.setOperationType(2);
        form.resize(720, 300);
        form.show();
        // The tab has no parent widget, so the Rig owns it through a plain pointer and has to
        // delete it.
        tab = new QEffectOperationForm;
        tab->setEditSettings(&model);
        tab->resize(965, 281);
    }
    // The destructor body runs before the members are destroyed, so the tab goes while the model
    // it was given still exists.
    ~Rig() { delete tab; }
    // Returns false when the fixture can't be opened or the window isn't exposed in time; callers
    // wrap it in QVERIFY so a test stops there instead of checking a half-built tab.
    bool open()
    {
        VEEditConfig config;
        config.outputWidth = 1280;
        config.outputHeight = 720;
        if (!manager.setPlayFile(TestEnv::fixture("edit_quad.mp4"), config, 3))
            return false;
        // The model gets the same 1280 x 720 as the player, and gets it before the tab is shown.
        // That size decides which item of a pack is chosen later, for example the 16:9 Snow
        // picture.
        model.setEditConfig(config);
        tab->show();
        return QTest::qWaitForWindowExposed(tab, TestWait::kMs);
    }
    // Reads the model anew on each call and returns a copy. A value kept from before an action
    // doesn't follow it, so call this again after each click or key press.
    VEVideoEffectSettings colour() const
    {
        VEVideoEffectSettings c;
        model.getEffectSettings(c);
        return c;
    }
    VEWatermarkSettings effectSlot() const
    {
        VEWatermarkSettings s;
        model.getVideoEffectWkSettings(s);
        return s;
    }
    VEWatermarkSettings frameSlot() const
    {
        VEWatermarkSettings s;
        model.getFrameWkSettings(s);
        return s;
    }
    // Looks a widget up by object name and type. findChild returns null when either doesn't match,
    // so these strings must follow the object names set in the form.
    template <class T> T* child(const char* name) { return tab->findChild<T*>(QString::fromLatin1(name)); }
    QYWLineEdit* field(const char* name) { return child<QYWLineEdit>(name); }
    QYWBaseSlider* slider(const char* name) { return child<QYWBaseSlider>(name); }
    // Replaces a field's text as a user would. The Backspace on the selected text empties the
    // field, which the form turns into "0", and the digits typed next take the place of that zero.
    void type(QLineEdit* f, const QString& text)
    {
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
    }
    void clickSlider(QYWBaseSlider* s, double fraction)
    {
        const QRect track = s->trackRect();
        // Adding 0.5 before the cast rounds to the nearest pixel: on a track 201 wide, 0.75 gives
        // 150.75 and lands 151 pixels from the left. A fraction of 1.0 lands on left + width, one
        // pixel past QRect::right().
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(track.left() + int(fraction * track.width() + 0.5), track.center().y()));
    }
    void clickTile(const char* list, int index)
    {
        // Without a position the click goes to the tile's centre. The list has to be in view
        // first, so tests switch the tab bar before clicking a frame tile.
        QTest::mouseClick(child<QHorizontalListFrom>(list)->item(index), Qt::LeftButton);
    }

    // Members are built in this order and destroyed in reverse. The manager comes first because
    // the form's constructor takes its address, and it outlives both the form and the model.
    YWPlayerManager manager;
    QMediaForm form;
    QVideoEditingSettings model;
    QEffectOperationForm* tab;
};

// Builds a pack in memory with one item per size, named item0.png, item1.png and so on. The number
// in the chosen path therefore tells which size won; the paths are only compared, so no such files
// are needed.
QFrameChunk packOf(const QList<QSize>& sizes)
{
    QFrameChunk pack;
    pack.m_folderPath = QStringLiteral("/packs/p");
    int i = 0;
    for (const QSize& s : sizes) {
        FrameInfoItem item;
        item.fileName = QStringLiteral("item%1.png").arg(i++);
        item.width = s.width();
        item.height = s.height();
        pack.m_frameInfoItems << item;
    }
    return pack;
}

} // namespace

class tst_QEffectOperationForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formMatchesTheLayout();
    void sliderMiddleSnapsToNeutral();
    void typedValues_data();
    void typedValues();
    void typedValuesReloadAsTheSliderShowsThem();
    void emptiedFieldShowsZero();
    void tabBarSwitchesTheLists();
    void packsGoToTheirSlots();
    void bestFit();
    void resetBringsBackTheDefaults();
    void withoutAModelNothingHappens();
};

// Qt Test runs this once before the first test function, so the home directory and the
// process-wide codec settings are in place before a Rig opens a video.
void tst_QEffectOperationForm::initTestCase()
{
    TestEnv::isolateHome();
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
}

void tst_QEffectOperationForm::formMatchesTheLayout()
{
    Rig rig;
    QVERIFY(rig.open());
    const int w = 965, h = 281;
    // With w = 965 the button strip starts at 831 and reaches the right edge, over the full height
    // of 281.
    QCOMPARE(rig.child<QWidget>("m_buttonFrom")->geometry(), QRect(w - 134, 0, 134, h));
    QCOMPARE(rig.child<QWidget>("m_effectTag")->geometry(), QRect(389, 6, w - 530, 25));
    auto* effects = rig.child<QHorizontalListFrom>("m_effectsList");
    auto* frames = rig.child<QHorizontalListFrom>("m_frameList");
    QCOMPARE(effects->geometry(), frames->geometry());
    // The bar covers rows 6 to 30, so its bottom row is 6 + 25 - 1 and the list starts six further
    // down, at 36.
    QCOMPARE(effects->pos(), QPoint(389, 6 + 25 - 1 + 6)); // below the bar's bottom row
    QCOMPARE(rig.field("m_leHueValue")->size(), QSize(45, 22));
    QCOMPARE(rig.child<QLabel>("m_lblBrightness")->text(), QStringLiteral("Brightness:"));
    QCOMPARE(rig.child<QLabel>("m_lblContrast")->y(), rig.child<QLabel>("m_lblBrightness")->geometry().bottom() + 10);
    // The shipped packs, "None" first; the scroll bars belong to the lists' scroll areas.
    QCOMPARE(effects->count(), 5);
    QCOMPARE(frames->count(), 5);
    QCOMPARE(effects->item(0)->title(), QStringLiteral("None"));
    QVERIFY(qobject_cast<QYWScrollBar*>(effects->getScrollArea()->horizontalScrollBar()));
    QVERIFY(qobject_cast<QYWScrollBar*>(frames->getScrollArea()->horizontalScrollBar()));
    // After loading: the effect list in view, tile 0 current in both, all sliders neutral.
    QVERIFY(effects->isVisible());
    QVERIFY(!frames->isVisible());
    QCOMPARE(effects->getCurrentIndex(), 0);
    QCOMPARE(frames->getCurrentIndex(), 0);
    for (const char* s : { "m_sliderBrightness", "m_sliderContrast", "m_sliderSaturation", "m_sliderHue" })
        QCOMPARE(rig.slider(s)->value(), 100.0);
    QCOMPARE(rig.field("m_leBrightnessValue")->text(), QStringLiteral("100"));

    const QImage shot = rig.tab->grab().toImage();
    // Samples one row near the bottom, across the column edges. Column grey ends at 381, the
    // darker divider starts at 382 and the next column has begun by 384; 829 is again divider,
    // just left of the button strip at 831.
    QCOMPARE(shot.pixelColor(381, h - 2), QColor(74, 74, 74));
    QCOMPARE(shot.pixelColor(382, h - 2), QColor(51, 51, 51));
    QCOMPARE(shot.pixelColor(384, h - 2), QColor(74, 74, 74));
    QCOMPARE(shot.pixelColor(w - 136, h - 2), QColor(51, 51, 51));
}

void tst_QEffectOperationForm::sliderMiddleSnapsToNeutral()
{
    Rig rig;
    QVERIFY(rig.open());
    rig.clickSlider(rig.slider("m_sliderBrightness"), 0.75);
    // The text is compared with the slider's real fraction and not with 150, because the click is
    // rounded to a whole pixel and may miss 0.75 slightly.
    QCOMPARE(rig.field("m_leBrightnessValue")->text().toInt(), getTextValue(rig.slider("m_sliderBrightness")->fraction()));
    QVERIFY(rig.colour().brightness > 100);
    // The middle of the track has to give exactly 100 in the field and 0 in the model, whatever
    // the pixel rounding does to the fraction.
    rig.clickSlider(rig.slider("m_sliderBrightness"), 0.5);
    QCOMPARE(rig.field("m_leBrightnessValue")->text(), QStringLiteral("100"));
    QCOMPARE(rig.colour().brightness, 0);

    // The ends of the scale differ per quantity in the model: saturation 0 at the left, hue 180
    // and contrast 300 at the right, while the fields show 0 to 200 for all of them.
    rig.clickSlider(rig.slider("m_sliderSaturation"), 0.0);
    QCOMPARE(rig.colour().saturation, 0);
    QCOMPARE(rig.field("m_leSaturationValue")->text(), QStringLiteral("0"));
    rig.clickSlider(rig.slider("m_sliderHue"), 1.0);
    QCOMPARE(rig.colour().hue, 180);
    rig.clickSlider(rig.slider("m_sliderContrast"), 1.0);
    QCOMPARE(rig.colour().contrast, 300);
}

// Each row pairs what is typed with three results: the text after Return, the value in the model
// and the slider position. Field and slider share the 0 to 200 scale, the model has its own: hue
// 0, 200 become -180, 180, contrast 150 becomes 200 and brightness 200 becomes 254. Two rows type
// more than 200 and expect it to be held there.
void tst_QEffectOperationForm::typedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // once the edit ends
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("slider");
    QTest::newRow("contrast 150") << "m_leConstrastValue" << "150" << "150" << "contrast" << 200 << 150;
    QTest::newRow("hue 200") << "m_leHueValue" << "200" << "200" << "hue" << 180 << 200;
    QTest::newRow("hue 0") << "m_leHueValue" << "0" << "0" << "hue" << -180 << 0;
    QTest::newRow("hue 999 held to 200") << "m_leHueValue" << "999" << "200" << "hue" << 180 << 200;
    QTest::newRow("brightness 250 held to 200") << "m_leBrightnessValue" << "250" << "200" << "brightness" << 254 << 200;
    QTest::newRow("saturation 30") << "m_leSaturationValue" << "30" << "30" << "saturation" << 30 << 30;
}

void tst_QEffectOperationForm::typedValues()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, quantity);
    QFETCH(int, stored);
    QFETCH(int, slider);
    Rig rig;
    QVERIFY(rig.open());
    QYWLineEdit* f = rig.field(field.toLatin1().constData());
    rig.type(f, typed);
    // Return ends the edit; only then is an oversized number such as 999 expected to read 200.
    QTest::keyClick(f, Qt::Key_Return);
    QCOMPARE(f->text(), shown);
    const VEVideoEffectSettings c = rig.colour();
    const int value = quantity == "contrast" ? c.contrast
        : quantity == "hue"                  ? c.hue
        : quantity == "brightness"           ? c.brightness
                                             : c.saturation;
    QCOMPARE(value, stored);
    // Derives the slider's object name from the field's, so m_leHueValue gives m_sliderHue. The
    // last replacement is needed because the contrast field's name is spelled "Constrast" and its
    // slider's is not. QFETCH made a local copy, so the data row is not altered.
    const QString sliderName = field.replace("m_le", "m_slider").replace("Value", "").replace("Constrast", "Contrast");
    QCOMPARE(rig.slider(sliderName.toLatin1().constData())->value(), double(slider));
}

void tst_QEffectOperationForm::typedValuesReloadAsTheSliderShowsThem()
{
    Rig rig;
    QVERIFY(rig.open());
    rig.type(rig.field("m_leConstrastValue"), "150");
    // No Return follows, so the 250 must already have reached the model held to its limit while
    // typing; the second tab then reads it back as 200.
    rig.type(rig.field("m_leBrightnessValue"), "250");
    // A second tab on the same model loads the stored values: each shows as the number it was stored from.
    QEffectOperationForm again;
    // The model is set before show(), since the first show is what loads the values.
    again.setEditSettings(&rig.model);
    again.show();
    QCOMPARE(again.findChild<QYWLineEdit*>("m_leConstrastValue")->text(), QStringLiteral("150"));
    QCOMPARE(again.findChild<QYWBaseSlider*>("m_sliderContrast")->value(), 150.0);
    QCOMPARE(again.findChild<QYWLineEdit*>("m_leBrightnessValue")->text(), QStringLiteral("200"));
    QCOMPARE(again.findChild<QYWBaseSlider*>("m_sliderBrightness")->value(), 200.0);
}

void tst_QEffectOperationForm::emptiedFieldShowsZero()
{
    Rig rig;
    QVERIFY(rig.open());
    // Pointers to members let one loop check all four quantities. The stored column is what a
    // shown 0 means in each: the lowest brightness is -254 and the lowest hue -180, while contrast
    // and saturation store a plain 0.
    const struct
    {
        const char* field;
        int VEVideoEffectSettings::*member;
        int stored;
    } rows[] = {
        { "m_leBrightnessValue", &VEVideoEffectSettings::brightness, -254 },
        { "m_leConstrastValue", &VEVideoEffectSettings::contrast, 0 },
        { "m_leSaturationValue", &VEVideoEffectSettings::saturation, 0 },
        { "m_leHueValue", &VEVideoEffectSettings::hue, -180 },
    };
    for (const auto& row : rows) {
        QYWLineEdit* f = rig.field(row.field);
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QCOMPARE(f->text(), QStringLiteral("0"));
        QCOMPARE(rig.colour().*row.member, row.stored);
        // End puts the cursor behind the zero, the place where a plain line edit would make "05"
        // of the next digit. The field has to read "5".
        QTest::keyClick(f, Qt::Key_End);
        QTest::keyClicks(f, "5");
        QCOMPARE(f->text(), QStringLiteral("5"));
    }
    rig.type(rig.field("m_leHueValue"), "abc");
    QCOMPARE(rig.field("m_leHueValue")->text(), QStringLiteral("0")); // letters refused, the field emptied
}

void tst_QEffectOperationForm::tabBarSwitchesTheLists()
{
    Rig rig;
    QVERIFY(rig.open());
    auto* bar = rig.child<QVideoEditTag>("m_effectTag");
    // The bar's buttons are taken by position: 0 shows the effect list and 1 the frame list.
    const auto buttons = bar->findChildren<QAbstractButton*>();
    QCOMPARE(buttons.size(), 2);
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QVERIFY(rig.child<QWidget>("m_frameList")->isVisible());
    QVERIFY(!rig.child<QWidget>("m_effectsList")->isVisible());
    QTest::mouseClick(buttons.at(0), Qt::LeftButton);
    QVERIFY(rig.child<QWidget>("m_effectsList")->isVisible());
    // The bar has two tags, so 7 matches neither list and the one in view must stay.
    rig.tab->selectedTag(7); // nothing
    QVERIFY(rig.child<QWidget>("m_effectsList")->isVisible());
}

void tst_QEffectOperationForm::packsGoToTheirSlots()
{
    Rig rig;
    QVERIFY(rig.open());
    // The overlay is to start where the trimmed range starts, so a trim start other than zero is
    // set before the tile is clicked. Below, showStart is compared with what the model reports and
    // not with the literal.
    rig.model.setIsWatermarkAudioStartTime(true);
    rig.manager.setTrimTime(500000, 0);
    // Kept from before the click to show which part of the slot survives: the file, crop and
    // selection change, the mix mode doesn't.
    VEWatermarkSettings before = rig.effectSlot();
    rig.clickTile("m_effectsList", 1);
    VEWatermarkSettings effect = rig.effectSlot();
    QVERIFY(QString::fromStdString(effect.image.file).endsWith("/VideoEffects/01_Snow/snow_16x9.png"));
    QCOMPARE(effect.selectionB, 1);
    QCOMPARE(effect.image.mixMode, before.image.mixMode); // the slot's screen blend stays
    QCOMPARE(QRectF(effect.image.cropX, effect.image.cropY, effect.image.cropWidth, effect.image.cropHeight),
        QRectF(0, 0, 1, 1));
    QCOMPARE(effect.text.showStart, rig.model.getTrimStartTime());

    // The current tile again: nothing is written.
    VEWatermarkSettings changed = effect;
    // The 99 is written past the tab as a marker. If it is still there after the second click,
    // that click left the slot alone.
    changed.image.alpha = 99;
    rig.model.setVideoEffectWkSettings(changed);
    rig.clickTile("m_effectsList", 1);
    QCOMPARE(rig.effectSlot().image.alpha, 99);

    // The frame list starts hidden, so the second button has to bring it into view before its
    // tiles can be clicked.
    QTest::mouseClick(rig.child<QVideoEditTag>("m_effectTag")->findChildren<QAbstractButton*>().at(1), Qt::LeftButton);
    rig.clickTile("m_frameList", 2);
    VEWatermarkSettings frame = rig.frameSlot();
    QVERIFY(QString::fromStdString(frame.image.file).contains("/VideoFrames/02_"));
    QVERIFY(QFile::exists(QString::fromStdString(frame.image.file)));
    QCOMPARE(frame.selectionB, 2);
    // None: no overlay.
    rig.clickTile("m_frameList", 0);
    QVERIFY(rig.frameSlot().image.file.empty());
}

void tst_QEffectOperationForm::bestFit()
{
    QEffectOperationForm tab;
    QFrameChunk wideAndTall = packOf({ QSize(1920, 1080), QSize(1080, 1920) });
    // 1280 x 720 has the ratio 1.78 of the 1920 x 1080 item, and 720 x 1280 the ratio 0.56 of the
    // 1080 x 1920 one. Shape decides, as neither output has an item's exact size.
    QCOMPARE(tab.getVideoEffectPath(&wideAndTall, QSize(1280, 720)), QStringLiteral("/packs/p/item0.png"));
    QCOMPARE(tab.getVideoEffectPath(&wideAndTall, QSize(720, 1280)), QStringLiteral("/packs/p/item1.png"));
    QFrameChunk none = packOf({});
    QVERIFY(tab.getVideoEffectPath(&none, QSize(1280, 720)).isEmpty());
    // A width of 0 gives no usable ratio, so the item can't be chosen and the path stays empty.
    QFrameChunk zero = packOf({ QSize(0, 1080) });
    QVERIFY(tab.getVideoEffectPath(&zero, QSize(1280, 720)).isEmpty()); // a tile without picture, no crash

    // The shipped Snow pack on a square output: the square item, whole.
    VEWatermarkSettings record;
    // A value other than zero is planted so that the next call's 0 is seen to be written and not
    // just left over.
    record.image.reservedA = 5;
    tab.getVideoEffectPath(1, QSize(720, 720), record);
    QVERIFY(QString::fromStdString(record.image.file).endsWith("snow_1x1.png"));
    QCOMPARE(record.image.reservedA, 0);
    QCOMPARE(record.image.cropHeight, 1.0);
    // No output size and no source: the first item, whole; no NaN.
    tab.getVideoEffectPath(1, QSize(0, 0), record);
    QVERIFY(QString::fromStdString(record.image.file).endsWith("snow_16x9.png"));
    QVERIFY(std::isfinite(record.image.cropX) && std::isfinite(record.image.cropWidth));
    // "None" has no item: empty path, the type kept.
    record.image.reservedA = 5;
    tab.getVideoEffectPath(0, QSize(1280, 720), record);
    QVERIFY(record.image.file.empty());
    QCOMPARE(record.image.reservedA, 5);
    tab.getVideoEffectPath(99, QSize(1280, 720), record); // out of range: no overlay
    QVERIFY(record.image.file.empty());
}

void tst_QEffectOperationForm::resetBringsBackTheDefaults()
{
    Rig rig;
    QVERIFY(rig.open());
    // One change of each kind comes first, a typed value, a slider, an effect and a frame, so that
    // Reset has something to undo in the colour section and in both slots.
    rig.type(rig.field("m_leHueValue"), "30");
    rig.clickSlider(rig.slider("m_sliderBrightness"), 0.9);
    rig.clickTile("m_effectsList", 2);
    QTest::mouseClick(rig.child<QVideoEditTag>("m_effectTag")->findChildren<QAbstractButton*>().at(1), Qt::LeftButton);
    rig.clickTile("m_frameList", 3);
    QTest::mouseClick(rig.child<QWidget>("m_buttonFrom")->findChild<QAbstractButton*>("m_btnReset"), Qt::LeftButton);
    // Compares the whole section with a default-constructed one, so fields this test never touched
    // have to be at their defaults too.
    QCOMPARE(rig.colour(), VEVideoEffectSettings());
    QVERIFY(rig.effectSlot().image.file.empty());
    QVERIFY(rig.frameSlot().image.file.empty());
    QCOMPARE(rig.effectSlot().selectionB, 0);
    QCOMPARE(rig.child<QHorizontalListFrom>("m_effectsList")->getCurrentIndex(), 0);
    QCOMPARE(rig.child<QHorizontalListFrom>("m_frameList")->getCurrentIndex(), 0);
    for (const char* s : { "m_sliderBrightness", "m_sliderContrast", "m_sliderSaturation", "m_sliderHue" })
        QCOMPARE(rig.slider(s)->value(), 100.0);
    QCOMPARE(rig.field("m_leHueValue")->text(), QStringLiteral("100"));
}

void tst_QEffectOperationForm::withoutAModelNothingHappens()
{
    QEffectOperationForm tab;
    tab.resize(965, 281);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab, TestWait::kMs));
    QTest::keyClicks(tab.findChild<QYWLineEdit*>("m_leHueValue"), "5");
    // The handlers are called directly because the lists aren't in view without a load and their
    // tiles can't be clicked. Each has to return without a model to write to.
    tab.reset();
    tab.effectsListIndexChanged(1);
    tab.frameListIndexChanged(1);
    tab.progressValue(0.3);
    QVERIFY(!tab.findChild<QWidget*>("m_effectsList")->isVisible()); // never loaded
}

QTEST_MAIN(tst_QEffectOperationForm)
#include "tst_QEffectOperationForm.moc"
