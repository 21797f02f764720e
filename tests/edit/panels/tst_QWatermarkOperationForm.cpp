/*
 * Drives the watermark tab through mouse clicks and typed keys, then checks what reached the edit
 * model, the preview and a converted video. A small fixture wires player, preview, model and tab
 * together; most tests open a clip on it first, show the tab so that it loads from the model, act
 * on a control, and compare a fresh copy of the stored settings. File dialogs and refusal boxes
 * block the click that opens them, so their answers are queued before the click. The last two
 * tests convert the clip with the model's edit configuration and read pixels from a decoded frame.
 */
#include "ConvertProbe.h"
#include "EditPreviewSink.h"
#include "FileDialogPick.h"
#include "NorvaCodec.h"
#include "QMediaElementWindow.h"
#include "QMediaForm.h"
#include "QVideoEditingSettings.h"
#include "QWatermarkOperationForm.h"
#include "QYWButtonExtend.h"
#include "QYWMessageBox.h"
#include "QYWScrollBar.h"
#include "QYWTextEdit.h"
#include "QYWVideoShowWidget.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWConfigManager.h"
#include "YWPlayerManager.h"
#include "ui_QWatermarkOperationForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <functional>

// The Watermark tab on the real model, preview player and preview panel, driven with mouse and keys; the
// image file dialog and the refusal box are Qt's and the kit's own, driven through the active modal widget.
// player_counter.mp4 is 160x120 and black at its start; edit_red.png a 16x16 red square.

namespace {

constexpr int kH264 = 28;

// Member order matters: the player is built before the preview that receives its address, and
// members are destroyed in reverse, so the tab goes before the model it was given and the preview
// before the player.
struct Rig
{
    Rig()
        : preview(&player)
    {
        new EditPreviewSink(&model, &player, &model);
        preview.resize(720, 300);
        preview.setOperationType(3);
        preview.show();
        tab.setEditSettings(&model);
        tab.resize(945, 205);
    }
    // Loads the clip and hands the resulting configuration to the model. The 160x120 output size
    // set here is what the pixel coordinates in the conversion tests rely on. Wrap it in QVERIFY:
    // on false the model has received no configuration.
    bool open()
    {
        VEEditConfig config;
        config.outputWidth = 160;
        config.outputHeight = 120;
        if (!player.setPlayFile(TestEnv::fixture("player_counter.mp4"), config, 3))
            return false;
        model.setConfigSettings(config);
        return true;
    }
    // Starts from default settings and lets the model fill them, so two results taken at different
    // moments can be compared as before and after.
    VEWatermarkSettings record() const
    {
        VEWatermarkSettings w;
        model.getWatermarkSettings(w);
        return w;
    }
    Ui_QWatermarkOperationForm* ui() const { return tab.form(); }
    YWPlayerManager player;
    QMediaForm preview;
    QVideoEditingSettings model;
    QWatermarkOperationForm tab;
};

// Runs `answer` on the next modal widget of type T once it is the active one.
template <class T> void whenModal(const std::function<void(T*)>& answer)
{
    QTimer::singleShot(0, [answer] {
        T* modal = nullptr;
        QTRY_VERIFY((modal = qobject_cast<T*>(QApplication::activeModalWidget())) != nullptr);
        answer(modal);
    });
}

// Picks a file in Qt's own file dialog.
void pickFile(QWatermarkOperationForm& tab, const QString& path, bool expectRefusal = false)
{
    bool refused = false;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Queued before the file is chosen, since the refusal box opens as a result of that choice
        // and would otherwise block with nobody to answer it.
        if (expectRefusal) {
            whenModal<QYWMessageBox>([&](QYWMessageBox* box) {
                refused = true;
                box->reject();
            });
        }
        pickFile(dialog, path);
    });
    QTest::mouseClick(tab.form()->m_btnAddWKImg, Qt::LeftButton);
    // Fails when an expected box never came. A failing QCOMPARE leaves only this helper; the
    // calling test carries on to its next line.
    QCOMPARE(refused, expectRefusal);
}

// Presses in the middle of a slider and drags past one of its ends.
void clickSliderAt(QWidget* slider, double fraction)
{
    const int y = slider->height() / 2;
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, y));
    const QPoint to(fraction < 0.5 ? -30 : slider->width() + 30, y);
    // Built by hand so that the move reports the left button as held, which is what makes it a
    // drag; the button argument itself is NoButton, as for any move event.
    QMouseEvent move(
        QEvent::MouseMove, to, slider->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
}

// Thresholds instead of pure 255, 0, 0, because scaling and the trip through YUV shift colours a
// little.
bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

// Largest luma in a rectangle of a picture.
int brightest(const QImage& image, const QRect& area)
{
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = qMax(most, qGray(image.pixel(x, y)));
    return most;
}

// The model's configuration converted through the program's converter settings.
QImage convertedPicture(const VEEditConfig& edit, const QString& output, double seconds)
{
    const ConvertProbe::Conversion run = ConvertProbe::convert(
        TestEnv::fixture("player_counter.mp4"), output, "mp4", false, 0, 0, [&](void* config) {
            NcSetVideoCodec_ConvertConfig(config, kH264);
            NcSetAudioCodec_ConvertConfig(config, -1);
            NcSetVideoSize_ConvertConfig(config, edit.outputWidth, edit.outputHeight);
            NcSetVideoQuality_ConvertConfig(config, 2);
            // Asks the encoder for the least possible loss, so that pixel checks measure the
            // watermark and not compression noise.
            NcSetOptionString_ConvertConfig(config, "crf=0");
            YWConfigManager::setEditConfig(config, edit);
        });
    if (!run.completed)
        return QImage();
    return ConvertProbe::frameAt(output, seconds);
}

} // namespace

// Qt Test calls initTestCase once before the other slots, and a slot with the _data suffix fills
// the table for its namesake. Each test builds its own form, so none depends on what another left
// behind.
class tst_QWatermarkOperationForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultsOnFirstShow();
    void typedOpacity_data();
    void typedOpacity();
    void slidersStoreTheirEnds();
    void textIsPlainBothWays();
    void trimStartFollowsWhenAsked();
    void imagePickedRefusedOrCancelled();
    void imageDialogStartsWithoutAName();
    void deleteKeepsTextAndOpacity();
    void resetClearsEverything();
    void noModelDoesNothing();
    void scrollBarBelongsToTheTextEdit();
    void layoutKeepsTheStripRight_data();
    void layoutKeepsTheStripRight();
    void imageReachesPreviewAndOutput();
    void halfOpaqueTextIsBlended();
};

void tst_QWatermarkOperationForm::initTestCase()
{
    TestEnv::isolateHome();
    // The pointer type has to be known to the meta-object system by this exact name before a
    // queued signal can carry it.
    qRegisterMetaType<unsigned char*>("unsigned char*");
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    // The count must match the array above.
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
}

// Sliders work on the 0 to 255 alpha scale while the fields show percent, so full opacity reads
// 255 in one and 100 in the other.
void tst_QWatermarkOperationForm::defaultsOnFirstShow()
{
    Rig r;
    QVERIFY(r.open());
    r.tab.show();
    QVERIFY(r.tab.isLoaded());
    QCOMPARE(r.ui()->m_sliderAlpha->value(), 255.0);
    QCOMPARE(r.ui()->m_sliderTextAlpha->value(), 255.0);
    QCOMPARE(r.ui()->m_leAlphaValue->text(), QString("100"));
    QCOMPARE(r.ui()->m_leTextAlphaValue->text(), QString("100"));
    QVERIFY(r.ui()->m_leAddWKText->textEdit()->toPlainText().isEmpty());
    QVERIFY(!r.ui()->m_btnAddWKImg->isPictureShown());
    QVERIFY(!r.ui()->m_btnDelete->isVisible());
    // Loading wrote nothing back.
    QCOMPARE(r.record(), VEWatermarkSettings());
}

void tst_QWatermarkOperationForm::typedOpacity_data()
{
    QTest::addColumn<bool>("image");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QString>("shown");
    QTest::newRow("image 100 is opaque") << true << "100" << 255 << "100";
    QTest::newRow("image 150 clamps") << true << "150" << 255 << "100";
    QTest::newRow("image 50") << true << "50" << 128 << "50";
    QTest::newRow("text 0") << false << "0" << 0 << "0";
    QTest::newRow("text 99") << false << "99" << 253 << "99";
}

// Typed into one field: that block's alpha, its slider, its field; the other block untouched; a reload
// shows the typed number again.
void tst_QWatermarkOperationForm::typedOpacity()
{
    QFETCH(bool, image);
    QFETCH(QString, typed);
    QFETCH(int, alpha);
    QFETCH(QString, shown);
    Rig r;
    QVERIFY(r.open());
    r.tab.show();
    QLineEdit* field = image ? r.ui()->m_leAlphaValue : r.ui()->m_leTextAlphaValue;
    QLineEdit* other = image ? r.ui()->m_leTextAlphaValue : r.ui()->m_leAlphaValue;
    // The field starts at "100", so it is emptied first; otherwise the typed digits would be added
    // to the old ones.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), shown);
    const VEWatermarkSettings w = r.record();
    QCOMPARE(image ? w.image.alpha : w.text.alpha, alpha);
    QCOMPARE(image ? w.text.alpha : w.image.alpha, 255);
    QCOMPARE((image ? r.ui()->m_sliderAlpha : r.ui()->m_sliderTextAlpha)->value(), double(alpha));
    QCOMPARE(other->text(), QString("100"));
    // Reads the fields back from the model, so the shown number now comes from the stored alpha
    // and not from what was typed.
    r.tab.loadingSetting();
    QCOMPARE(field->text(), shown);
}

// The text slider goes to 0 before 255 because it starts at 255: dragging to the top first would
// prove nothing. The image alpha is checked in between to show that the two sliders do not write
// each other's value.
void tst_QWatermarkOperationForm::slidersStoreTheirEnds()
{
    Rig r;
    QVERIFY(r.open());
    r.tab.show();
    // The drag uses the sliders' real width and height, so the window has to be laid out and on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&r.tab, TestWait::kMs));
    clickSliderAt(r.ui()->m_sliderTextAlpha, 0);
    QCOMPARE(r.record().text.alpha, 0);
    QCOMPARE(r.ui()->m_leTextAlphaValue->text(), QString("0"));
    QCOMPARE(r.record().image.alpha, 255);
    clickSliderAt(r.ui()->m_sliderTextAlpha, 1);
    QCOMPARE(r.record().text.alpha, 255);
    QCOMPARE(r.ui()->m_leTextAlphaValue->text(), QString("100"));
    clickSliderAt(r.ui()->m_sliderAlpha, 0);
    QCOMPARE(r.record().image.alpha, 0);
    QCOMPARE(r.ui()->m_leAlphaValue->text(), QString("0"));
}

// Markup is text here: a stored "<b>A</b>" shows as typed and survives an edit unchanged.
void tst_QWatermarkOperationForm::textIsPlainBothWays()
{
    Rig r;
    QVERIFY(r.open());
    VEWatermarkSettings w;
    w.text.text = "<b>A</b> & ü";
    // Stored before the tab is shown, so the text arrives through the tab's loading and not
    // through its edit signals.
    r.model.setWatermarkSettings(w, false, true);
    r.tab.show();
    QTextEdit* edit = r.ui()->m_leAddWKText->textEdit();
    QCOMPARE(edit->toPlainText(), QString("<b>A</b> & ü"));
    // Loading must not have rewritten the text. The comparison is on bytes, so the umlaut also
    // checks that UTF-8 is kept in both directions.
    QCOMPARE(r.record().text.text, std::string("<b>A</b> & ü"));
    // Puts the cursor behind the loaded text, so the typed characters are appended as the expected
    // string has them.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "<i>");
    QCOMPARE(r.record().text.text, std::string("<b>A</b> & ü<i>"));
    // Emptied: stored empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(r.record().text.text, std::string());
}

// With following off, the show times 7 and 9 survive edits made in the tab. With it on, both
// blocks take the trim start 1000000 as their start and 0 as their end.
void tst_QWatermarkOperationForm::trimStartFollowsWhenAsked()
{
    for (bool follow : { false, true }) {
        Rig r;
        QVERIFY(r.open());
        r.model.setIsWatermarkAudioStartTime(follow);
        r.model.trimTimeChange(1000000, 2000000);
        QCOMPARE(r.model.getTrimStartTime(), quint64(1000000));
        VEWatermarkSettings w;
        r.model.getWatermarkSettings(w);
        // Small marker times that differ from both the defaults and the trim range, so a kept
        // value cannot be mistaken for a rewritten one.
        w.text.showStart = w.image.showStart = 7;
        w.text.showEnd = w.image.showEnd = 9;
        r.model.setWatermarkSettings(w, false, false);
        r.tab.show();
        QTest::keyClicks(r.ui()->m_leAddWKText->textEdit(), "T");
        pickFile(r.tab, TestEnv::fixture("edit_red.png"));
        const VEWatermarkSettings after = r.record();
        const quint64 start = follow ? 1000000 : 7;
        const quint64 end = follow ? 0 : 9;
        QCOMPARE(after.text.showStart, start);
        QCOMPARE(after.text.showEnd, end);
        QCOMPARE(after.image.showStart, start);
        QCOMPARE(after.image.showEnd, end);
    }
}

// A usable picture is stored and shown; a file the library cannot take is refused with the kit's box and
// the previous image stays; a cancelled dialog and the same file again change nothing.
void tst_QWatermarkOperationForm::imagePickedRefusedOrCancelled()
{
    // The space and the umlauts are deliberate: the path has to come through the dialog, the
    // stored std::string and the image loading unharmed.
    QTemporaryDir dir(QDir::tempPath() + "/wm äö XXXXXX");
    const QString red = dir.filePath("röt bild.png");
    QVERIFY(QFile::copy(TestEnv::fixture("edit_red.png"), red));
    const QString junk = dir.filePath("junk.png");
    {
        // The surrounding block closes the file, which flushes the bytes before the form tries to
        // read them.
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes(4096, 0);
        // A fixed formula instead of random numbers, so the same junk is tested on every run: byte
        // 0 is 13, byte 1 is 7932 & 0xff = 252.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) & 0xff);
        f.write(bytes);
    }
    const QString empty = dir.filePath("empty.jpg");
    QVERIFY(QFile(empty).open(QIODevice::WriteOnly));
    const QString truncated = dir.filePath("half.png");
    {
        QFile in(TestEnv::fixture("edit_red.png"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        // Keeps the real beginning of a PNG and drops the rest, so a look at the first bytes alone
        // would accept it.
        QFile out(truncated);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(in.readAll().left(int(in.size() / 2)));
    }

    Rig r;
    QVERIFY(r.open());
    r.tab.show();
    QSignalSpy opened(&r.tab, &QWatermarkOperationForm::emitOpenDlg);
    pickFile(r.tab, red);
    QCOMPARE(r.record().image.file, red.toStdString());
    QVERIFY(r.ui()->m_btnAddWKImg->isPictureShown());
    // The picture fills its well, not a corner of it.
    QCOMPARE(r.ui()->m_btnAddWKImg->pictureRect(), r.ui()->m_btnAddWKImg->rect());
    QVERIFY(r.ui()->m_btnDelete->isVisible());
    // One signal with true before the dialog and one with false after it.
    QCOMPARE(opened.count(), 2);
    QCOMPARE(opened.at(0).at(0).toBool(), true);
    QCOMPARE(opened.at(1).at(0).toBool(), false);

    // The red picture is already in place, so each refusal has to leave both the stored path and
    // the shown picture alone.
    for (const QString& bad : { junk, empty, truncated }) {
        pickFile(r.tab, bad, true);
        QCOMPARE(r.record().image.file, red.toStdString());
        QVERIFY(r.ui()->m_btnAddWKImg->isPictureShown());
    }
    const VEWatermarkSettings before = r.record();
    pickFile(r.tab, QString());
    QCOMPARE(r.record(), before);
    QSignalSpy changes(&r.model, &QVideoEditingSettings::emitWatermarkSettingsChange);
    pickFile(r.tab, red);
    QCOMPARE(r.record(), before);
}

// A fresh account has no Pictures folder: the dialog opens in a folder that exists, with no file name typed
// in for the user to clear.
void tst_QWatermarkOperationForm::imageDialogStartsWithoutAName()
{
    // Precondition for the case: if the isolated home had a Pictures folder, the fallback would go
    // untested.
    QVERIFY(!QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
    Rig r;
    QVERIFY(r.open());
    r.tab.show();
    // Starts as a marker text, so a dialog that never opened fails the later comparison with a
    // readable reason instead of passing as an empty name.
    QString typed = QStringLiteral("(no dialog)");
    QString folder;
    whenModal<QFileDialog>([&](QFileDialog* dialog) {
        // The object name Qt gives the name field in its own widget dialog; a native dialog would
        // have no such child.
        const QLineEdit* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        typed = name ? name->text() : QStringLiteral("(no name field)");
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    QTest::mouseClick(r.ui()->m_btnAddWKImg, Qt::LeftButton);
    QCOMPARE(typed, QString());
    QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    QCOMPARE(r.record().image.file, std::string());
}

// Delete removes only the image file. Text and image opacity are set to non-default values first
// (40 % is alpha 102), so keeping them differs visibly from a reset.
void tst_QWatermarkOperationForm::deleteKeepsTextAndOpacity()
{
    Rig r;
    QVERIFY(r.open());
    r.tab.show();
    QTest::keyClicks(r.ui()->m_leAddWKText->textEdit(), "Kept");
    pickFile(r.tab, TestEnv::fixture("edit_red.png"));
    r.ui()->m_leAlphaValue->selectAll();
    QTest::keyClicks(r.ui()->m_leAlphaValue, "40");
    const VEWatermarkSettings before = r.record();
    QTest::mouseClick(r.ui()->m_btnDelete, Qt::LeftButton);
    const VEWatermarkSettings after = r.record();
    QVERIFY(after.image.file.empty());
    QCOMPARE(after.text.text, std::string("Kept"));
    QCOMPARE(after.image.alpha, before.image.alpha);
    QCOMPARE(after.text.alpha, 255);
    QVERIFY(!r.ui()->m_btnDelete->isVisible());
    QVERIFY(!r.ui()->m_btnAddWKImg->isPictureShown());
}

void tst_QWatermarkOperationForm::resetClearsEverything()
{
    Rig r;
    QVERIFY(r.open());
    r.tab.show();
    QTest::keyClicks(r.ui()->m_leAddWKText->textEdit(), "Gone");
    pickFile(r.tab, TestEnv::fixture("edit_red.png"));
    r.ui()->m_leTextAlphaValue->selectAll();
    QTest::keyClicks(r.ui()->m_leTextAlphaValue, "10");
    // Looked up by object name because the button is a child of the strip widget and not a member
    // of the form's ui.
    QWidget* resetButton = r.ui()->m_buttonFrom->findChild<QWidget*>("m_btnReset");
    QVERIFY(resetButton);
    QTest::mouseClick(resetButton, Qt::LeftButton);
    VEWatermarkSettings defaults;
    QCOMPARE(r.record().text.text, defaults.text.text);
    QCOMPARE(r.record().image.file, defaults.image.file);
    QCOMPARE(r.record().text.alpha, 255);
    QCOMPARE(r.ui()->m_leTextAlphaValue->text(), QString("100"));
    QVERIFY(r.ui()->m_leAddWKText->textEdit()->toPlainText().isEmpty());
    QVERIFY(!r.ui()->m_btnDelete->isVisible());
    QVERIFY(!r.ui()->m_btnAddWKImg->isPictureShown());
}

// No model is set, so every handler has to cope with its absence. The first three actions pass
// simply by not crashing.
void tst_QWatermarkOperationForm::noModelDoesNothing()
{
    QWatermarkOperationForm tab;
    tab.show();
    QTest::keyClicks(tab.form()->m_leAddWKText->textEdit(), "x");
    QTest::keyClicks(tab.form()->m_leAlphaValue, "5");
    QTest::mouseClick(tab.form()->m_btnDelete, Qt::LeftButton);
    // The dialog still opens; its answer is dropped.
    pickFile(tab, TestEnv::fixture("edit_red.png"));
    QVERIFY(!tab.form()->m_btnAddWKImg->isPictureShown());
}

void tst_QWatermarkOperationForm::scrollBarBelongsToTheTextEdit()
{
    // QPointer turns null when the object is destroyed, so it can be read safely after the tab has
    // gone.
    QPointer<QScrollBar> bar;
    {
        QWatermarkOperationForm tab;
        bar = tab.form()->m_leAddWKText->textEdit()->verticalScrollBar();
        QVERIFY(qobject_cast<QYWScrollBar*>(bar.data()));
    }
    // Deleted once, by its owner.
    QVERIFY(bar.isNull());
}

void tst_QWatermarkOperationForm::layoutKeepsTheStripRight_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("form width") << 945;
    QTest::newRow("wide") << 1400;
    QTest::newRow("narrow") << 700;
}

void tst_QWatermarkOperationForm::layoutKeepsTheStripRight()
{
    QFETCH(int, width);
    QWatermarkOperationForm tab;
    tab.resize(width, 205);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab, TestWait::kMs));
    // The strip is 134 pixels wide and stays at the right edge: at width 945 it starts at x = 811,
    // at 700 it starts at 566.
    QCOMPARE(tab.form()->m_buttonFrom->geometry(), QRect(width - 134, 0, 134, 205));
    const QImage shot = tab.grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    // Takes widget coordinates and scales them, since pixel() counts device pixels and a
    // high-density screen has several per widget pixel. Samples lie on row 2.
    auto at = [&](int x) { return QColor(shot.pixel(int(x * dpr), int(2 * dpr))); };
    QCOMPARE(at(width - 136), QColor(51, 51, 51));
    QCOMPARE(at(width - 135), QColor(51, 51, 51));
    QCOMPARE(at(width - 134), QColor(74, 74, 74));
    // These two columns do not depend on the width, so the left part must stay put while the form
    // is resized.
    QCOMPARE(at(387), QColor(51, 51, 51));
    QCOMPARE(at(390), QColor(74, 74, 74));
    // The delete badge sits over the image button's top right corner.
    const QRect add = tab.form()->m_btnAddWKImg->geometry();
    const QRect del = tab.form()->m_btnDelete->geometry();
    QCOMPARE(del.top(), add.top());
    // The badge ends one pixel inside the button's right edge.
    QCOMPARE(del.right(), add.right() - 1);
}

// edit_red.png picked through the tab: red at its box in the preview picture and in the converted output.
void tst_QWatermarkOperationForm::imageReachesPreviewAndOutput()
{
    Rig r;
    QVERIFY(r.open());
    QVERIFY(QTest::qWaitForWindowExposed(&r.preview, TestWait::kMs));
    VEWatermarkSettings w;
    r.model.getWatermarkSettings(w);
    // Set before the picture is picked, so the test also shows that picking keeps the stored
    // position. Half of 160x120 is the point (80, 60).
    w.image.posX = 0.5;
    w.image.posY = 0.5;
    r.model.setWatermarkSettings(w, false, false);
    r.tab.show();
    pickFile(r.tab, TestEnv::fixture("edit_red.png"));

    // Preview: the picture window shows the 160x120 output scaled; red at the box, dark elsewhere.
    QYWVideoShowWidget* surface = r.preview.previewWindow()->videoElement();
    // Takes fractions of the surface, whatever its size. A null grab counts as not red, so a
    // negative check means something only after a positive one has succeeded.
    auto previewRed = [&](double fx, double fy) {
        const QImage shot = surface->grabFramebuffer();
        if (shot.isNull())
            return false;
        return isRed(shot.pixel(int(fx * shot.width()), int(fy * shot.height())));
    };
    // Polled because the picture appears only once a new frame has been drawn.
    QTRY_VERIFY_WITH_TIMEOUT(previewRed(0.55, 0.56), TestWait::kMs);
    QVERIFY(!previewRed(0.25, 0.25));

    QTemporaryDir dir;
    VEEditConfig edit;
    r.model.getEditConfig(edit);
    const QImage out = convertedPicture(edit, dir.filePath("out.mp4"), 0.0);
    QCOMPARE(out.size(), QSize(160, 120));
    // With its corner at (80, 60), a 16x16 picture at its own size covers 80 to 95 and 60 to 75,
    // which contains (88, 67). Centred on that point it would end at 87 and miss. The preview
    // fractions 0.55 and 0.56 hit the same spot: 88 and 67.2.
    QVERIFY(isRed(out.pixel(88, 67)));
    QVERIFY(!isRed(out.pixel(40, 30)));
    QVERIFY(!isRed(out.pixel(70, 50)));

    // Reset takes the picture off the preview too, not only off the record the output is made from.
    QWidget* resetButton = r.ui()->m_buttonFrom->findChild<QWidget*>("m_btnReset");
    QVERIFY(resetButton);
    QTest::mouseClick(resetButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!previewRed(0.55, 0.56), TestWait::kMs);
    // The configuration has to be fetched again, as the earlier one was filled before the reset.
    r.model.getEditConfig(edit);
    QVERIFY(!isRed(convertedPicture(edit, dir.filePath("reset.mp4"), 0.0).pixel(88, 67)));
}

// Text at 50 % over a black picture: clearly drawn but at about half the brightness of opaque text.
void tst_QWatermarkOperationForm::halfOpaqueTextIsBlended()
{
    Rig r;
    QVERIFY(r.open());
    r.tab.show();
    QTest::keyClicks(r.ui()->m_leAddWKText->textEdit(), "MMMM");
    VEWatermarkSettings w = r.record();
    // The brightness limits below hold only for white text, so the default colour is checked
    // first; -1 has all bits set and is white as well.
    QVERIFY(w.text.color == -1 || (uint(w.text.color) & 0xffffff) == 0xffffff);
    QTemporaryDir dir;
    VEEditConfig edit;
    r.model.getEditConfig(edit);
    // Converted before the opacity is changed, to give the reference. The frame at 0.0 is black,
    // so its brightest pixel belongs to the text.
    const QImage opaque = convertedPicture(edit, dir.filePath("opaque.mp4"), 0.0);
    QVERIFY(!opaque.isNull());
    r.ui()->m_leTextAlphaValue->selectAll();
    QTest::keyClicks(r.ui()->m_leTextAlphaValue, "50");
    QCOMPARE(r.record().text.alpha, 128);
    r.model.getEditConfig(edit);
    const QImage half = convertedPicture(edit, dir.filePath("half.mp4"), 0.0);
    QVERIFY(!half.isNull());
    const QRect all(0, 0, 160, 120);
    const int full = brightest(opaque, all);
    const int blended = brightest(half, all);
    QVERIFY2(full > 200, qPrintable(QString::number(full)));
    // White at alpha 128 over black comes to about 128; the wide window allows for conversion and
    // glyph edges yet excludes both opaque and missing text.
    QVERIFY2(blended > 90 && blended < 170, qPrintable(QString::number(blended)));
}

// The .moc include below is needed because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(tst_QWatermarkOperationForm)
#include "tst_QWatermarkOperationForm.moc"
