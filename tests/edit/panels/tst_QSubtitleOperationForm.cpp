/*
 * Drives the subtitle tab of the video editor as a user would and checks what it leaves in the
 * settings model and shows in its widgets. Most tests build a config, hand it to the Tab fixture,
 * act on a widget found by its object name, then read selection and style back from the model. Two
 * modes run through the tests: lossless, where tracks are ticked one by one through their flags,
 * and encoding, where a single item is chosen. The fixture fills the model before the tab receives
 * it, and a real player takes part only when a source is named. The last test leaves the tab out
 * and pins the signal order of the combo box that the tab relies on.
 */
#include "EditPreviewSink.h"
#include "FileDialogPick.h"
#include "ModalDriver.h"
#include "NorvaCodec.h"
#include "QCheckboxCombobox.h"
#include "QComboboxCheckbox.h"
#include "QCommonButtonForm.h"
#include "QMediaElementWindow.h"
#include "QSubtitleOperationForm.h"
#include "QVEInitCtrlStyle.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseButton.h"
#include "QYWBaseSlider.h"
#include "QYWLineEdit.h"
#include "QYWMessageBox.h"
#include "QYWRadioButton.h"
#include "TestEnv.h"
#include "YWPlayerManager.h"

#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <cmath>

namespace {

// One entry for a config's track list. A side-car entry also gets a made-up path, so "file1.srt"
// becomes "/subs/file1.srt"; nothing creates that file on disk.
EVSubtitleTrack track(const char* name, int kind = SubtitleTrackInfo::EmbeddedTrack, bool checked = false)
{
    EVSubtitleTrack t;
    t.bChecked = checked;
    t.trackInfo.kind = kind;
    t.trackInfo.displayName = name;
    if (kind == SubtitleTrackInfo::SideCarFile)
        t.trackInfo.filePath = std::string("/subs/") + name;
    return t;
}

// Embedded tracks go in first and files after them, so with 2 tracks and 1 file the file has list
// index 2. The choice codes follow the tests below: -1 for none, 0 for an embedded track, -2 for
// captions, -3 for a file. The index is a zero-based place in the whole list, not in the combo
// box.
VEEditConfig configWith(bool lossless, int tracks, int files, int choice = -1, int index = 0)
{
    VEEditConfig c;
    c.m_bLossless = lossless;
    for (int i = 0; i < tracks; ++i)
        c.subtitleTracks << track(qPrintable(QString("Track %1").arg(i + 1)));
    for (int i = 0; i < files; ++i)
        c.subtitleTracks << track(
            qPrintable(QString("file%1.srt").arg(i + 1)), SubtitleTrackInfo::SideCarFile);
    // The count covers the embedded tracks alone; files in the list do not raise it.
    c.programValue.subtitleCount = tracks;
    c.programValue.subtlType = choice;
    c.programValue.subtitleListIndex = index;
    return c;
}

// The texts in display order, so one comparison checks both the items and their places.
QStringList itemTexts(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// A copy by value, so a test can keep it and compare it with a later state of the model.
VEProgramValueInfo selectionOf(QVideoEditingSettings& m)
{
    VEProgramValueInfo p;
    m.getProgramValueInfo(p);
    return p;
}

VESubtitleSettings styleOf(QVideoEditingSettings& m)
{
    VESubtitleSettings s;
    m.getSubtitleSettings(s);
    return s;
}

// The edit window's use: the tab given the model, then shown.
struct Tab
{
    // With a source, the preview player plays it into its two windows, as in the edit window.
    explicit Tab(const VEEditConfig& config, const char* source = nullptr)
    {
        VEEditConfig c = config;
        if (source) {
            sourceWindow.resize(160, 120);
            previewWindow.resize(160, 120);
            player.setMediaOriginalWindow(&sourceWindow);
            player.setMediaPreviewWindow(&previewWindow);
            VEEditConfig opened;
            opened.outputWidth = 160;
            opened.outputHeight = 120;
            // The result is kept for the test to check: a failed check in here would just return
            // from the constructor, and the test would go on.
            playing = player.setPlayFile(TestEnv::fixture(source), opened, 3);
            new EditPreviewSink(&model, &player, &model);
        }
        // The model must hold the config before the tab gets it, since the tests look at what the
        // tab loads from it.
        model.setEditConfig(c);
        tab.setEditSettings(&model);
        tab.resize(968, 205);
        tab.show();
        combo = tab.findChild<QCheckboxCombobox*>("m_cbbSubtitleList");
    }
    // The result is null when the name or the type does not match, and most callers use it
    // unchecked, so renaming a widget in the tab crashes a test rather than failing it.
    template <class T> T* child(const char* name) { return tab.findChild<T*>(QLatin1String(name)); }
    // A click on an item's box in the open popup, as the user ticks it.
    void clickBox(int index)
    {
        // The boxes are clicked in the open popup, hence the wait until the box is visible. A
        // failed check leaves this helper only; the calling test is marked as failed but carries
        // on.
        combo->showPopup();
        QComboboxCheckbox* box = combo->checkbox(index);
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
    }
    // A number pasted over a field's text (one edit, as the field limits every edit), then Enter.
    void type(const char* field, const QString& text)
    {
        // Overwrites the application's clipboard. Selecting the whole text first makes the paste
        // replace the old number instead of adding to it, and Return then commits the edit.
        auto* edit = child<QYWLineEdit>(field);
        QApplication::clipboard()->setText(text);
        edit->setFocus();
        edit->selectAll();
        QTest::keySequence(edit, QKeySequence::Paste);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The order of these members matters on destruction, which runs from the last to the first:
    // the tab goes before the model it was given, and the player before the two windows it draws
    // into.
    QMediaElementWindow sourceWindow;
    QMediaElementWindow previewWindow;
    YWPlayerManager player;
    bool playing = false;
    QVideoEditingSettings model;
    QSubtitleOperationForm tab;
    QCheckboxCombobox* combo = nullptr;
};

} // namespace

class tst_QSubtitleOperationForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests, so the library's global flags and frame
    // formats are set before a player is created. The count passed with the formats must match the
    // array.
    void initTestCase()
    {
        TestEnv::isolateHome();
        static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        QVERIFY(NcSetGlobalFlags_Global(1, 1));
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
    }

    // In encoding mode the items are none, the embedded tracks, captions, then the files, so an
    // embedded track sits at list index + 1 and a file at list index + 2. In lossless mode they
    // are none, all, then the embedded tracks at list index + 2.
    void comboPerModeAndChoice_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<int>("tracks");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("current");
        const QString none = QObject::tr("No Subtitle"), all = QObject::tr("All Subtitle"),
                      cc = QObject::tr("Video Internet CC");
        QTest::newRow("no tracks, captions") << false << 0 << 0 << -2 << 0 << QStringList { none, cc } << 1;
        // List index 2 is the file; the "none" and captions items before it make that item 4.
        QTest::newRow("2 tracks + 1 file, the file")
            << false << 2 << 1 << -3 << 2 << QStringList { none, "Track 1", "Track 2", cc, "file1.srt" } << 4;
        QTest::newRow("2 tracks + 1 file, captions")
            << false << 2 << 1 << -2 << 0 << QStringList { none, "Track 1", "Track 2", cc, "file1.srt" } << 3;
        // A file already in the list is not offered in lossless mode. List index 1 is Track 2,
        // which sits at item 3 behind "none" and "all".
        QTest::newRow("lossless after files were added")
            << true << 2 << 1 << 0 << 1 << QStringList { none, all, "Track 1", "Track 2" } << 3;
        // An index outside the list leaves no current item; it is not pulled back to the nearest
        // track.
        QTest::newRow("index past the list")
            << false << 1 << 0 << 0 << 5 << QStringList { none, "Track 1", cc } << -1;
    }
    void comboPerModeAndChoice()
    {
        QFETCH(bool, lossless);
        QFETCH(int, tracks);
        QFETCH(int, files);
        QFETCH(int, choice);
        QFETCH(int, index);
        Tab t(configWith(lossless, tracks, files, choice, index));
        const VEProgramValueInfo before = selectionOf(t.model);
        // QTEST compares with the named column of the current data row, so the expected values
        // need no fetch of their own.
        QTEST(itemTexts(t.combo), "items");
        QTEST(t.combo->currentIndex(), "current");
        QCOMPARE(t.combo->isMultiCheck(), lossless);
        // With no current item there is no box to look at, and in lossless mode the boxes follow
        // the track flags, which this config leaves unset even for the current track.
        if (!lossless && t.combo->currentIndex() >= 0)
            QVERIFY(t.combo->itemCheckState(t.combo->currentIndex()));
        // Loading writes no selection.
        QCOMPARE(selectionOf(t.model), before);
        QCOMPARE(t.child<QYWBaseButton>("m_btnSetFamily")->isEnabled(), !lossless);
        // A stream copy uses none of the style: every control for it is drawn disabled, the track list
        // and the reset strip stay in use.
        for (const char* name :
            { "m_leFamilyPath", "m_btnSetSubtitleFont", "m_rbtnTop", "m_rbtnMiddle", "m_rbtnBottom",
                "m_sliderPosition", "m_lePositionValue", "m_sliderAlpha", "m_leAlphaValue", "m_sliderScale",
                "m_leScaleValue", "m_lblPosition", "m_lblMargin", "m_lblTransparency", "m_lblScale" })
            QVERIFY2(t.child<QWidget>(name)->isEnabled() == !lossless, name);
        QVERIFY(t.combo->isEnabled());
        QVERIFY(t.child<QWidget>("m_buttonFrom")->isEnabled());
    }

    // In a stream copy the style's controls are disabled, and none of them keeps its colour: the text style
    // button's underline and the checked position's mark fade as the sliders beside them do.
    void losslessControlsLoseTheirColour()
    {
        // The most colourful pixel a widget draws: its largest spread between channels.
        const auto colour = [](QWidget* w) {
            // Grey, black and white pixels have a spread of 0, while a pixel of 200, 80, 40 has
            // 160. Taking the largest spread finds a thin underline or a small mark that an
            // average over the widget would drown.
            const QImage drawn = w->grab().toImage();
            int most = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor c(drawn.pixel(x, y));
                    most = std::max(most,
                        std::max({ c.red(), c.green(), c.blue() })
                            - std::min({ c.red(), c.green(), c.blue() }));
                }
            return most;
        };
        // The two tabs differ in the mode alone, so a difference in colour comes from the disabled
        // state and not from other values.
        Tab encoding(configWith(false, 1, 0));
        Tab lossless(configWith(true, 1, 0));
        for (const char* name : { "m_btnSetSubtitleFont", "m_rbtnBottom", "m_sliderAlpha" }) {
            QWidget* enabled = encoding.child<QWidget>(name);
            QWidget* disabled = lossless.child<QWidget>(name);
            QVERIFY(enabled->isEnabled() && !disabled->isEnabled());
            // An unchecked button draws no mark, so its low colour would prove nothing about
            // fading.
            QVERIFY2(lossless.child<QAbstractButton>("m_rbtnBottom")->isChecked(), name);
            const int bright = colour(enabled);
            const int faded = colour(disabled);
            // The enabled widget must show real colour, or two grey widgets would pass. With a
            // spread of 100 enabled, the disabled one may have up to 50.
            QVERIFY2(bright >= 100 && faded * 2 <= bright,
                qPrintable(QStringLiteral("%1: %2 enabled, %3 disabled").arg(name).arg(bright).arg(faded)));
        }
    }

    void tickingAllAndNoneInLossless()
    {
        Tab t(configWith(true, 3, 0, -1, 0));
        // No track is flagged in this config, so the tab starts with the "none" box ticked.
        QVERIFY(t.combo->itemCheckState(0));
        // Items 2 to 4 are the three tracks, behind "none" at 0 and "all" at 1. Ticking the last
        // of them must tick "all" and clear "none" without a click on either.
        for (int i = 2; i < 5; ++i)
            t.clickBox(i);
        QVERIFY(t.combo->itemCheckState(1));
        QVERIFY(!t.combo->itemCheckState(0));
        for (const EVSubtitleTrack& e : t.model.getEditConfig()->subtitleTracks)
            QVERIFY(e.bChecked);
        const VEProgramValueInfo ticked = selectionOf(t.model);
        // A second click on each box unticks it, and the two summary boxes must swap back.
        for (int i = 2; i < 5; ++i)
            t.clickBox(i);
        QVERIFY(t.combo->itemCheckState(0));
        QVERIFY(!t.combo->itemCheckState(1));
        for (const EVSubtitleTrack& e : t.model.getEditConfig()->subtitleTracks)
            QVERIFY(!e.bChecked);
        // Unticking writes no selection: the flags carry it.
        QCOMPARE(selectionOf(t.model), ticked);

        // "All Subtitle" ticks every track and, from "none", chooses the tracks.
        t.clickBox(1);
        for (const EVSubtitleTrack& e : t.model.getEditConfig()->subtitleTracks)
            QVERIFY(e.bChecked);
        QCOMPARE(selectionOf(t.model).subtlType, 0);
        // Clicking "none" has to do both: set the choice to -1 and clear the flags of the tracks.
        t.clickBox(0);
        QCOMPARE(selectionOf(t.model).subtlType, -1);
        QVERIFY(!t.model.getEditConfig()->subtitleTracks.at(1).bChecked);
    }

    void choosingInEncodingMode()
    {
        Tab t(configWith(false, 2, 1));
        // Item 4 is the file: none, Track 1, Track 2, captions, file1.srt. The model gets its list
        // index 2, not the item number.
        t.combo->setCurrentIndex(4);
        VEProgramValueInfo p = selectionOf(t.model);
        QCOMPARE(p.subtlType, -3);
        QCOMPARE(p.subtitleListIndex, 2);
        QCOMPARE(p.subtitleFile, std::string("/subs/file1.srt"));
        QCOMPARE(t.child<QYWLineEdit>("m_leFamilyPath")->text(), QStringLiteral("/subs/file1.srt"));
        // The single choice's box follows into the model's live list.
        QVERIFY(t.model.getEditConfig()->subtitleTracks.at(2).bChecked);
        QVERIFY(!t.model.getEditConfig()->subtitleTracks.at(0).bChecked);
        // Item 2 is Track 2, list index 1. Moving from a file to an embedded track must also empty
        // the path field.
        t.combo->setCurrentIndex(2);
        p = selectionOf(t.model);
        QCOMPARE(p.subtlType, 0);
        QCOMPARE(p.subtitleListIndex, 1);
        QVERIFY(t.child<QYWLineEdit>("m_leFamilyPath")->text().isEmpty());
        t.combo->setCurrentIndex(3);
        QCOMPARE(selectionOf(t.model).subtlType, -2);
        t.combo->setCurrentIndex(0);
        QCOMPARE(selectionOf(t.model).subtlType, -1);
    }

    void addingAFile()
    {
        QTemporaryDir dir;
        // The path has a space, letters outside ASCII and a second dot in the file name, so
        // encoding slips and a cut at the first dot would show up below.
        QVERIFY(QDir().mkpath(dir.filePath("a b/Ünï")));
        const QString path = dir.filePath("a b/Ünï/Movie.Part1.srt");
        QVERIFY(QFile::copy(TestEnv::fixture("edit_cue.srt"), path));
        Tab t(configWith(false, 2, 0), "counter.mp4");
        QVERIFY(t.playing);
        // The handler is set up before the click, because the click opens a modal dialog. The file
        // name is captured by value, as the handler runs later than the call that made it. Both
        // lower and upper case patterns are checked in the filters.
        const auto pick = [&](const QString& file) {
            whenModal<QFileDialog>([file](QFileDialog* d) {
                QVERIFY(d->nameFilters().join(' ').contains("*.vtt"));
                QVERIFY(d->nameFilters().join(' ').contains("*.SRT"));
                pickFile(d, file);
            });
            QTest::mouseClick(t.child<QYWBaseButton>("m_btnSetFamily"), Qt::LeftButton);
        };
        pick(path);
        // The label keeps "Movie.Part1" whole and takes only the last suffix as the type.
        QCOMPARE(t.combo->itemText(4), QStringLiteral("Movie.Part1 (SRT)"));
        QCOMPARE(t.combo->currentIndex(), 4);
        QVERIFY(t.combo->itemCheckState(4));
        const QList<EVSubtitleTrack> tracks = t.model.getSubtitleTrackList();
        QCOMPARE(tracks.size(), 3);
        QCOMPARE(tracks.at(2).trackInfo.kind, int(SubtitleTrackInfo::SideCarFile));
        QCOMPARE(tracks.at(2).trackInfo.index, 2);
        QCOMPARE(QString::fromStdString(tracks.at(2).trackInfo.filePath), path);
        const VEProgramValueInfo p = selectionOf(t.model);
        QCOMPARE(p.subtlType, -3);
        QCOMPARE(p.subtitleListIndex, 2);
        // fromStdString reads UTF-8, so the comparison holds only if the model stored the path in
        // that encoding.
        QCOMPARE(QString::fromStdString(p.subtitleFile), path);
        QCOMPARE(t.child<QYWLineEdit>("m_leFamilyPath")->text(), path);

        // The same file again while shown: nothing.
        pick(path);
        QCOMPARE(t.model.getSubtitleTrackList().size(), 3);

        // Files the media library cannot use are refused with a message; the choice stays.
        QFile empty(dir.filePath("empty.srt"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QFile noise(dir.filePath("noise.srt"));
        QVERIFY(noise.open(QIODevice::WriteOnly));
        QByteArray bytes(4096, 0);
        // A fixed pattern, the same on each run: it starts with 13, 151, and goes through the
        // values 0 to 250 once in every 251 bytes. It looks like no subtitle text despite the .srt
        // name.
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) % 251);
        noise.write(bytes);
        noise.close();
        // (A missing file the file dialog refuses itself.)
        for (const QString& bad : { empty.fileName(), noise.fileName() }) {
            bool told = false;
            // The handler for the message box is set up inside the one for the file dialog, before
            // the dialog is accepted, because the message appears only after that. Rejecting the
            // box lets the click return.
            whenModal<QFileDialog>([bad, &told](QFileDialog* d) {
                whenModal<QYWMessageBox>([&told](QYWMessageBox* box) {
                    told = true;
                    box->reject();
                });
                d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(bad);
                // accept() is protected in QFileDialog but public in QDialog. The call through the
                // base is virtual, so the file dialog's own checks still run.
                static_cast<QDialog*>(d)->accept();
            });
            QTest::mouseClick(t.child<QYWBaseButton>("m_btnSetFamily"), Qt::LeftButton);
            QVERIFY2(told, qPrintable(bad));
            QCOMPARE(t.model.getSubtitleTrackList().size(), 3);
            QCOMPARE(QString::fromStdString(selectionOf(t.model).subtitleFile), path);
        }
    }

    // Each row gives the text typed, the text the field then shows and the number the model
    // stores. Scale is held to 25 to 400, and opacity stops at 100 percent.
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored"); // alpha, margin percent or scale
        QTest::newRow("scale 1000") << "m_leScaleValue"
                                    << "1000"
                                    << "400" << 400;
        QTest::newRow("scale 10") << "m_leScaleValue"
                                  << "10"
                                  << "25" << 25;
        QTest::newRow("scale 200") << "m_leScaleValue"
                                   << "200"
                                   << "200" << 200;
        QTest::newRow("opacity 100") << "m_leAlphaValue"
                                     << "100"
                                     << "100" << 255;
        // Percent is turned into an alpha of 0 to 255: 50 percent is 127.5, which rounds up to
        // 128.
        QTest::newRow("opacity 50") << "m_leAlphaValue"
                                    << "50"
                                    << "50" << 128;
        QTest::newRow("opacity 150") << "m_leAlphaValue"
                                     << "150"
                                     << "100" << 255;
        QTest::newRow("margin 20") << "m_lePositionValue"
                                   << "20"
                                   << "20" << 20;
    }
    void typedNumbers()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        Tab t(configWith(false, 0, 0));
        t.type(qPrintable(field), typed);
        QCOMPARE(t.child<QYWLineEdit>(qPrintable(field))->text(), shown);
        const VESubtitleSettings s = styleOf(t.model);
        if (field == "m_leScaleValue") {
            QCOMPARE(s.scaleX, stored);
            QCOMPARE(s.scaleY, stored);
            // The scale slider is logarithmic, 1000 steps for each doubling, with 100 percent at
            // 2000. So 25 gives 0, 200 gives 3000 and 400 gives 4000.
            QCOMPARE(int(t.child<QYWBaseSlider>("m_sliderScale")->value()),
                2000 + int(std::lround(1000 * std::log2(stored / 100.0))));
        } else if (field == "m_leAlphaValue") {
            QCOMPARE(s.alpha, stored);
            QCOMPARE(int(t.child<QYWBaseSlider>("m_sliderAlpha")->value()), stored);
        } else {
            // The model keeps the margin as a fraction and the slider counts tenths of a percent:
            // 20 typed is 0.2 in the model and 200 on the slider. Rounding absorbs the binary
            // error of 0.2.
            QCOMPARE(qRound(s.marginV * 100), stored);
            QCOMPARE(int(t.child<QYWBaseSlider>("m_sliderPosition")->value()), stored * 10);
        }
    }

    void loadedNumbersAndAlignment()
    {
        VEEditConfig c = configWith(false, 0, 0);
        // 254 of 255 is 99.6 percent and must show as 99, so anything short of full opacity never
        // reads as 100.
        c.subtitleStyle.alpha = 254;
        // 0.29 has no exact binary form, and cutting off 0.29 times 100 can give 28; the field
        // must show 29.
        c.subtitleStyle.marginV = 0.29;
        c.subtitleStyle.scaleX = c.subtitleStyle.scaleY = 400;
        // This value matches none of the three position buttons. None may be checked, and loading
        // must leave the value as it is until the user clicks a button.
        c.subtitleStyle.align = 8;
        Tab t(c);
        QCOMPARE(t.child<QYWLineEdit>("m_leAlphaValue")->text(), QStringLiteral("99"));
        QCOMPARE(t.child<QYWLineEdit>("m_lePositionValue")->text(), QStringLiteral("29"));
        QCOMPARE(t.child<QYWLineEdit>("m_leScaleValue")->text(), QStringLiteral("400"));
        QCOMPARE(int(t.child<QYWBaseSlider>("m_sliderScale")->value()), 4000);
        for (const char* r : { "m_rbtnTop", "m_rbtnMiddle", "m_rbtnBottom" })
            QVERIFY(!t.child<QYWRadioButton>(r)->isChecked());
        QCOMPARE(styleOf(t.model).align, 8);
        QTest::mouseClick(t.child<QYWRadioButton>("m_rbtnMiddle"), Qt::LeftButton);
        QCOMPARE(styleOf(t.model).align, 32);
        QTest::mouseClick(t.child<QYWRadioButton>("m_rbtnTop"), Qt::LeftButton);
        QCOMPARE(styleOf(t.model).align, 16);
    }

    // Reset in lossless mode ticks all the tracks and chooses list index 1, which is Track 2 at
    // item 3. The style goes back to its defaults as well, though its controls are disabled in
    // this mode.
    void resetInLosslessWithThreeTracks()
    {
        VEEditConfig c = configWith(true, 3, 0, -1, 0);
        c.subtitleStyle.alpha = 10;
        Tab t(c);
        QTest::mouseClick(t.child<QYWBaseButton>("m_btnReset"), Qt::LeftButton);
        for (const EVSubtitleTrack& e : t.model.getEditConfig()->subtitleTracks)
            QVERIFY(e.bChecked);
        const VEProgramValueInfo p = selectionOf(t.model);
        QCOMPARE(p.subtlType, 0);
        QCOMPARE(p.subtitleListIndex, 1);
        QCOMPARE(t.combo->currentIndex(), 3);
        QVERIFY(t.combo->itemCheckState(1));
        QCOMPARE(styleOf(t.model).alpha, 255);
        QCOMPARE(t.child<QYWLineEdit>("m_leAlphaValue")->text(), QStringLiteral("100"));
    }

    // Starts with the file chosen, so the test shows that the choice, the stored file and the path
    // field are all cleared. Reset in lossless mode ticks the tracks instead.
    void resetInEncodingChoosesNone()
    {
        Tab t(configWith(false, 2, 1, -3, 2));
        QTest::mouseClick(t.child<QYWBaseButton>("m_btnReset"), Qt::LeftButton);
        const VEProgramValueInfo p = selectionOf(t.model);
        QCOMPARE(p.subtlType, -1);
        QVERIFY(p.subtitleFile.empty());
        QCOMPARE(t.combo->currentIndex(), 0);
        QVERIFY(t.child<QYWLineEdit>("m_leFamilyPath")->text().isEmpty());
    }

    // The tab can be shown before it is given a model: typing and reset must then run without one,
    // and the track list stays empty.
    void withoutAModelNothingIsWritten()
    {
        QSubtitleOperationForm tab;
        tab.resize(968, 205);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        auto* scale = tab.findChild<QYWLineEdit*>("m_leScaleValue");
        QTest::keyClicks(scale, "3");
        QTest::mouseClick(tab.findChild<QYWBaseButton*>("m_btnReset"), Qt::LeftButton);
        QCOMPARE(tab.findChild<QComboBox*>("m_cbbSubtitleList")->count(), 0);
    }

    void buttonsBecomeSignals()
    {
        Tab t(configWith(false, 0, 0));
        // A spy records only what is emitted after it is made, so both come before the clicks.
        QSignalSpy font(&t.tab, &QSubtitleOperationForm::emitSubtitleSetting);
        QSignalSpy all(&t.tab, &QSubtitleOperationForm::emitApplyToAll);
        QTest::mouseClick(t.child<QYWBaseButton>("m_btnSetSubtitleFont"), Qt::LeftButton);
        QTest::mouseClick(t.child<QYWBaseButton>("m_btnApplyToAll"), Qt::LeftButton);
        QCOMPARE(font.count(), 1);
        QCOMPARE(all.count(), 1);
        QCOMPARE(t.child<QYWBaseButton>("m_btnSetSubtitleFont")->toolTip(), QObject::tr("Set Font"));
    }

    // The tab takes the current item's box in single choice as the choice: the box is ticked before
    // currentIndexChanged is reported.
    void singleChoiceTicksBeforeTheIndexChange()
    {
        // The combo box is used alone here, so the recorded order is its own and not a result of
        // the tab's handlers.
        QCheckboxCombobox combo;
        QVEInitCtrlStyle::InitYWCheckCombox(&combo);
        combo.setCheckMode(false);
        // The items are added before the signals are connected, because a QComboBox selects its
        // first item on its own and that change would end up in the recorded order.
        combo.addItem("a");
        combo.addItem("b");
        QStringList order;
        connect(&combo, &QCheckboxCombobox::emitStateChange, this,
            [&](int i, int state) { order << QString("tick %1 %2").arg(i).arg(state == Qt::Checked); });
        connect(&combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [&](int i) { order << QString("index %1").arg(i); });
        combo.setCurrentIndex(1);
        QVERIFY2(order.contains("tick 1 1"), qPrintable(order.join(", ")));
        QCOMPARE(order.last(), QStringLiteral("index 1"));
        // And back: the old box is cleared, the new one ticked, then the index reported.
        order.clear();
        combo.setCurrentIndex(0);
        QCOMPARE(order, QStringList({ "tick 1 0", "tick 0 1", "index 0" }));
    }
};

QTEST_MAIN(tst_QSubtitleOperationForm)
#include "tst_QSubtitleOperationForm.moc"
