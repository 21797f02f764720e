/*
 * Checks a settings dialog along the path from a loaded profile entry to the record it fills. Most
 * tests call load() to hand a format to the dialog and pick() to trigger popup entries, then read
 * the outcome from the combos, a signal spy or the record. The record,
 * QSettingDlg::m_attributeSetting, is static and shared by the dialogs, so init() sets it up again
 * before each test function. Sets stored through QVideoSettingXml outlast the test that wrote
 * them, so the tests that store one each use a format id of their own.
 */
#include "AttributeSetting.h"
#include "FocusMark.h"
#include "QCustomComboBox.h"
#include "QIAnyUtil.h"
#include "QPlistRead.h"
#include "QSettingDlg.h"
#include "QTextImageButton.h"
#include "QVideoSettingXml.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "ui_QSettingDlg.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest/QTest>

// The parameter panel on the shipped profile lists, driven through the kit's real combos: a pick
// is a triggered popup entry, as a user's click on it.
class tst_QSettingDlg : public QObject
{
    Q_OBJECT

    static QPlistRead* encoding()
    {
        return QPlistRead::getPlistRead(QIAnyUtil::getResourcePath() + "/profile/profiles_mac.plist");
    }
    // Lossless formats come from a separate list through a separate accessor; id 3001 is looked up
    // here, the 4xxx ids in encoding().
    static QPlistRead* lossless()
    {
        return QPlistRead::getPlistLosslessRead(
            QIAnyUtil::getResourcePath() + "/profile/profiles_mac_Lossless.plist");
    }

    // Puts one profile entry into the dialog as its current format. A failed QVERIFY returns from
    // this helper only, so the calling test runs on and may report further failures after the
    // first one.
    static void load(QSettingDlg& dlg, const QString& category, const QString& id)
    {
        const auto info = encoding()->GetFormatInfoForPlist(category, id, "", "", "", "");
        // The result is tested before it is dereferenced. Audio encoders are the list to check
        // because audio formats go through here as well as video formats.
        QVERIFY(info && !info->vecAEncoder.isEmpty());
        // The dialog takes a plain pointer, which &* makes from the lookup result.
        dlg.setFormatInfoToCtrl(&*info);
    }

    // Relies on the popup holding its actions in the same order as the combo's items, so one index
    // serves both.
    static void pick(QCustomComboBox* combo, int index)
    {
        // indexOf() gives -1 for an entry that is not there, and at() must not be called with it.
        QVERIFY(index >= 0 && index < combo->count());
        combo->popup()->actions().at(index)->trigger();
        // trigger() runs directly connected handlers before it returns, so a reload caused by the
        // pick must also leave the combo on the picked entry.
        QCOMPARE(combo->currentIndex(), index);
    }

    // Finds an entry by what is shown or by the value behind it, so "H265" finds the item that
    // reads "H.265 / HEVC". The first match wins; -1 means no match, which pick() then reports as
    // a failure.
    static int indexOf(QCustomComboBox* combo, const QString& text)
    {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i) == text || combo->itemDataString(i) == text)
                return i;
        }
        return -1;
    }

    // Collects the shown texts in item order. Comparing the list with an expected one therefore
    // checks the order and the number of items too.
    static QStringList texts(QCustomComboBox* combo)
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }

    // The value behind the current item, which stays the same when the shown text is a friendlier
    // name or a translation: "2" behind "Stereo".
    static QString code(QCustomComboBox* combo) { return combo->itemDataString(combo->currentIndex()); }

private slots:
    void initTestCase()
    {
        // Comes before the first use of the readers and of QVideoSettingXml, because later tests
        // write settings.
        TestEnv::isolateHome();
        // If a list did not load, every lookup in it would fail later with a less direct message,
        // so both are checked up front.
        QVERIFY(!encoding()->getCategories().isEmpty());
        QVERIFY(!lossless()->getCategories().isEmpty());
    }

    // QtTest calls this before each test function. Clearing bLossless matters because
    // signatureTellsLargeIndexesApart leaves it on, and presets do not move the combos while it is
    // set.
    void init()
    {
        QSettingDlg::m_attributeSetting = AttributeSetting::createShared();
        QSettingDlg::m_attributeSetting->bLossless = false;
    }

    // Each row pairs a channel code from a profile with the name to show. "Auto" and "0" both give
    // "Auto".
    void channelNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("Auto") << "Auto"
                              << "Auto";
        QTest::newRow("0") << "0"
                           << "Auto";
        QTest::newRow("1") << "1"
                           << "Mono";
        QTest::newRow("2") << "2"
                           << "Stereo";
        QTest::newRow("6") << "6"
                           << "5.1 Surround";
        // A code without a name of its own is shown unchanged, so "4" stays "4".
        QTest::newRow("4") << "4"
                           << "4";
    }

    void channelNames()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(QSettingDlg::getChannelName(code), name);
    }

    // Checks shown text and stored value side by side: the user reads "H.264" while the item
    // carries "H264".
    void loadShowsNamesKeepsCodes()
    {
        QSettingDlg dlg;
        load(dlg, "General Video", "4002");
        Ui_QSettingDlg* ui = dlg.form();
        QCOMPARE(ui->m_cmbVEncoder->currentText(), QString("H.264"));
        QCOMPARE(code(ui->m_cmbVEncoder), QString("H264"));
        QCOMPARE(ui->m_cmbVResolution->currentText(), QString("Original"));
        // Bit rates start on the profile's high value.
        QCOMPARE(ui->m_cmbVBitRate->currentText(), QString("4000 kbps"));
        QCOMPARE(texts(ui->m_cmbAChannel), QStringList({ "Mono", "Stereo", "5.1 Surround" }));
        // The third item, shown as "5.1 Surround", still carries the channel count.
        QCOMPARE(ui->m_cmbAChannel->itemDataString(2), QString("6"));
        QCOMPARE(ui->m_cmbAChannel->currentText(), QString("Stereo"));
        QCOMPARE(ui->m_cmbABitRate->currentText(), QString("192 kbps"));
        // The dialog is never shown here, so the size must already hold after construction and
        // loading.
        QCOMPARE(ui->m_cmbVEncoder->geometry().size(), QSize(120, 22));
    }

    // In another language the resolution list shows its words translated; the profile's value stays
    // what the lists are read by and what the record is made from.
    void resolutionShownInTheLanguage()
    {
        QTranslator japanese;
        QVERIFY(japanese.load(QIAnyUtil::getResourcePath() + "/Language/FreeSnipwell_ja.qm"));
        // Installed before the dialog is built and filled, so its texts are looked up with the
        // translator in place.
        QCoreApplication::installTranslator(&japanese);
        QSettingDlg dlg;
        load(dlg, "General Video", "4002");
        Ui_QSettingDlg* ui = dlg.form();
        QCOMPARE(ui->m_cmbVResolution->currentText(), QString::fromUtf8("オリジナル"));
        QCOMPARE(code(ui->m_cmbVResolution), QString("Original"));
        pick(ui->m_cmbVResolution, indexOf(ui->m_cmbVResolution, "1280*720"));
        QVERIFY(dlg.setAttributeSetting());
        // The width is the part of "1280*720" before the star.
        QCOMPARE(QSettingDlg::m_attributeSetting->VWidth, 1280);
        // The shown word is Japanese at this point, so indexOf() finds this entry through its item
        // data.
        pick(ui->m_cmbVResolution, indexOf(ui->m_cmbVResolution, "Original"));
        QCOMPARE(ui->m_cmbVResolution->currentText(), QString::fromUtf8("オリジナル"));
        // Bit rates are looked up by resolution. Using the translated word as the key would match
        // no profile value and could leave this list empty.
        QVERIFY(!texts(ui->m_cmbVBitRate).isEmpty());
        QVERIFY(dlg.setAttributeSetting());
        // "Original" names no size, so the record carries width 0 in place of the 1280 written
        // before.
        QCOMPARE(QSettingDlg::m_attributeSetting->VWidth, 0);
        // Other tests compare English texts such as "Stereo", so the translator must not stay
        // installed.
        QCoreApplication::removeTranslator(&japanese);
    }

    // A default that is not in the list must still leave a valid selection, index 0 and not -1.
    void unlistedChoiceKeepsFirstItem()
    {
        QSettingDlg dlg;
        auto info = encoding()->GetFormatInfoForPlist("General Video", "4002", "", "", "", "");
        info->strVEncoder = "ZZZZ";
        dlg.setFormatInfoToCtrl(&*info);
        QCOMPARE(dlg.form()->m_cmbVEncoder->currentIndex(), 0);
    }

    // For 4002 the small preset lowers the video rate from 4000 to 1000 kbps and leaves audio at
    // 192 kbps; the high preset brings 4000 back.
    void presets()
    {
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        load(dlg, "General Video", "4002");
        dlg.setVideoQuality(SmallSize);
        QCOMPARE(ui->m_cmbVBitRate->currentText(), QString("1000 kbps"));
        QCOMPARE(ui->m_cmbABitRate->currentText(), QString("192 kbps"));
        dlg.setVideoQuality(HighQuality);
        QCOMPARE(ui->m_cmbVBitRate->currentText(), QString("4000 kbps"));
        // A format with "Auto" items: every combo on its first item.
        load(dlg, "General Video", "4000");
        dlg.setVideoQuality(SmallSize);
        for (QCustomComboBox* c :
            { ui->m_cmbVEncoder, ui->m_cmbVResolution, ui->m_cmbVFrame, ui->m_cmbVBitRate, ui->m_cmbAEncoder,
                ui->m_cmbAChannel, ui->m_cmbASample, ui->m_cmbABitRate }) {
            QCOMPARE(c->currentIndex(), 0);
            QCOMPARE(c->currentText(), QString("Auto"));
        }
    }

    // The panel reports Customized once a combo leaves the preset's state, and the preset again
    // once the combos match it. The way there does not matter, only the resulting selection.
    void presetTracking()
    {
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        load(dlg, "General Video", "4002");
        dlg.setVideoQuality(HighQuality);
        // Created after the preset is applied, so only signals caused by the picks are counted.
        QSignalSpy spy(&dlg, SIGNAL(emitChangeText(VideoQuality)));
        // Read after setVideoQuality(), so this index belongs to the preset and returning to it
        // restores a full match.
        const int original = ui->m_cmbVFrame->currentIndex();
        pick(ui->m_cmbVFrame, original + 1);
        pick(ui->m_cmbVFrame, original);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).value<VideoQuality>(), Customized);
        QCOMPARE(spy.at(1).at(0).value<VideoQuality>(), HighQuality);
        QCOMPARE(dlg.getChangeQuality(), HighQuality);
    }

    void signatureTellsLargeIndexesApart()
    {
        // Indexes above 15 once spilled into the neighbouring field: 16 in the sample-rate combo
        // looked like 1 in the channel combo.
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        FormatAllInfo info;
        info.strCategory = "General Video";
        info.strFormatId = "4002";
        // Twenty entries make index 16 a valid pick: the sample rates run from 8000 to 8019 HZ,
        // and index 16 is 8016 HZ.
        for (int i = 0; i < 20; ++i) {
            info.vecASampleRate << QString("%1 HZ").arg(8000 + i);
            info.vecABitRate << QString("%1 kbps").arg(64 + i);
        }
        info.vecAChannel = QStringList { "1", "2" };
        info.vecAEncoder = QStringList { "AAC" };
        dlg.setFormatInfoToCtrl(&info);
        QSettingDlg::m_attributeSetting->bLossless = true; // presets leave the combos alone
        dlg.setVideoQuality(HighQuality);
        QSignalSpy spy(&dlg, SIGNAL(emitChangeText(VideoQuality)));
        pick(ui->m_cmbASample, 16);
        pick(ui->m_cmbAChannel, 1);
        // Only the last signal is compared, as it describes the state with both picks in place.
        QCOMPARE(spy.last().at(0).value<VideoQuality>(), Customized);
    }

    // A reload would select defaults again. The video bit rate and frame rate are compared after
    // the audio picks, so a reload set off by a later pick would show up as a lost index.
    void ratePicksDoNotReload()
    {
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        load(dlg, "General Video", "4002");
        pick(ui->m_cmbVBitRate, 0);
        pick(ui->m_cmbVFrame, 2);
        pick(ui->m_cmbASample, 0);
        pick(ui->m_cmbABitRate, 0);
        QCOMPARE(ui->m_cmbVBitRate->currentIndex(), 0);
        QCOMPARE(ui->m_cmbVFrame->currentIndex(), 2);
    }

    void encoderPickCascades()
    {
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        load(dlg, "General Video", "4009"); // FLV: the filter pairs audio with video
        QCOMPARE(code(ui->m_cmbVEncoder), QString("flv1"));
        QCOMPARE(texts(ui->m_cmbAEncoder), QStringList({ "MP3" }));
        // H264 allows more audio encoders than flv1, so this pick alone must widen the audio list
        // from MP3 to AAC and MP3.
        pick(ui->m_cmbVEncoder, indexOf(ui->m_cmbVEncoder, "H264"));
        QCOMPARE(texts(ui->m_cmbAEncoder), QStringList({ "AAC", "MP3" }));
        // A new resolution brings that pair's rates.
        load(dlg, "HD Video", "4100");
        pick(ui->m_cmbVEncoder, indexOf(ui->m_cmbVEncoder, "H265"));
        QCOMPARE(texts(ui->m_cmbVResolution), QStringList({ "3840*2160", "1920*1080", "1280*720" }));
        // Index 0 is 3840*2160 in the list just checked, and its rates must include 25000 kbps.
        pick(ui->m_cmbVResolution, 0);
        QVERIFY(texts(ui->m_cmbVBitRate).contains("25000 kbps"));
        // The resolution pick refilled the rates but must not have moved the encoder.
        QCOMPARE(code(ui->m_cmbVEncoder), QString("H265"));
    }

    void encoderPickSticks()
    {
        // The encoder and channel combos are re-selected by code after a reload that another
        // combo caused, so the user's encoder does not fall back to the profile's default.
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        load(dlg, "General Video", "4002");
        pick(ui->m_cmbVEncoder, indexOf(ui->m_cmbVEncoder, "H265"));
        QCOMPARE(ui->m_cmbVEncoder->currentText(), QString("H.265 / HEVC"));
        // This pick comes from another combo, so the H265 chosen before has to survive the reload
        // it causes.
        pick(ui->m_cmbVResolution, indexOf(ui->m_cmbVResolution, "1280*720"));
        QCOMPARE(code(ui->m_cmbVEncoder), QString("H265"));
        QCOMPARE(ui->m_cmbVResolution->currentText(), QString("1280*720"));
        pick(ui->m_cmbAEncoder, indexOf(ui->m_cmbAEncoder, "AC3"));
        QCOMPARE(code(ui->m_cmbVEncoder), QString("H265"));
        QCOMPARE(code(ui->m_cmbAEncoder), QString("AC3"));
        // Found by its code, since the item reads "5.1 Surround". The earlier picks are compared
        // again afterwards because each new one may reload the lists.
        pick(ui->m_cmbAChannel, indexOf(ui->m_cmbAChannel, "6"));
        QCOMPARE(code(ui->m_cmbAEncoder), QString("AC3"));
        QCOMPARE(code(ui->m_cmbAChannel), QString("6"));
        QCOMPARE(code(ui->m_cmbVEncoder), QString("H265"));
        // And the record follows the picks.
        QVERIFY(dlg.setAttributeSetting());
        QCOMPARE(QSettingDlg::m_attributeSetting->VEncoder, QString("H265"));
        QCOMPARE(QSettingDlg::m_attributeSetting->VWidth, 1280);
        // The audio encoder is recorded as a number, 86019 for the AC3 pick, whereas the video
        // encoder is recorded by its text code.
        QCOMPARE(QSettingDlg::m_attributeSetting->ACodecsId, 86019);
        QCOMPARE(QSettingDlg::m_attributeSetting->AChannel, 6);
    }

    void audioOnlyFormat()
    {
        QSettingDlg dlg;
        dlg.resize(754, 309);
        load(dlg, "General Audio", "4400");
        dlg.show();
        // isVisible() is true only when the window and all parents are shown, so the checks below
        // need the dialog on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg, TestWait::kMs));
        // Rendering the dialog brings pending layout up to date, so the positions read next are
        // the final ones.
        dlg.grab();
        Ui_QSettingDlg* ui = dlg.form();
        QVERIFY(!ui->m_btnVideo->isVisible());
        QVERIFY(ui->m_cmbAEncoder->isVisible());
        QVERIFY(!ui->m_cmbVEncoder->isVisible());
        // A lone Audio button is centred. mapTo() gives its position in dialog coordinates,
        // whichever parent it sits in.
        QCOMPARE(ui->m_btnAudio->mapTo(&dlg, QPoint()).x(), (dlg.width() - ui->m_btnAudio->width()) / 2);
        QCOMPARE(ui->m_btnDefault->x(), dlg.width() - ui->m_btnDefault->width() - 4);
        load(dlg, "General Video", "4002");
        dlg.grab();
        QVERIFY(ui->m_btnVideo->isVisible());
        // With both buttons present they meet at the middle: in a dialog 754 wide, Audio starts at
        // 377 and Video ends there.
        QCOMPARE(ui->m_btnAudio->mapTo(&dlg, QPoint()).x(), dlg.width() / 2);
        QCOMPARE(ui->m_btnVideo->mapTo(&dlg, QPoint()).x(), dlg.width() / 2 - ui->m_btnVideo->width());
        // The audio page may still be in front after the switch of format, so a click brings up
        // the video page before its combo is checked.
        QTest::mouseClick(ui->m_btnVideo, Qt::LeftButton);
        QVERIFY(ui->m_cmbVEncoder->isVisible());
        QVERIFY(ui->m_btnVideo->checkState());
    }

    // Video and Audio are one Tab stop, its chosen tab marked; Left and Right choose as a click does, and a
    // format without video leaves Audio alone there.
    void videoAudioRowByKeys()
    {
        QSettingDlg dlg;
        dlg.resize(754, 309);
        load(dlg, "General Video", "4002");
        dlg.show();
        dlg.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dlg, TestWait::kMs));
        Ui_QSettingDlg* ui = dlg.form();
        // Back from the default button, the stop after the row.
        ui->m_btnDefault->setFocus();
        // Keys go to the window and not to a chosen widget, so they take the same route through
        // focus as real typing.
        QTest::keyClick(dlg.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Focus rests on the row itself, not on either button; FocusMark shows which button the
        // row stands on.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui->m_mediaTabs));
        QVERIFY(FocusMark::shown(ui->m_btnVideo));
        QVERIFY(!FocusMark::shown(ui->m_btnAudio));
        QTest::keyClick(dlg.windowHandle(), Qt::Key_Right);
        QVERIFY(ui->m_btnAudio->checkState());
        QVERIFY(!ui->m_btnVideo->checkState());
        QVERIFY(FocusMark::shown(ui->m_btnAudio));
        QVERIFY(ui->m_cmbAEncoder->isVisible());
        QVERIFY(!ui->m_cmbVEncoder->isVisible());
        QTest::keyClick(dlg.windowHandle(), Qt::Key_Left);
        QVERIFY(ui->m_btnVideo->checkState());
        QVERIFY(ui->m_cmbVEncoder->isVisible());
        // Changing the page with the arrows must not carry focus out of the row.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui->m_mediaTabs));
        // The format changes while the row has focus, so the mark has to move from Video to Audio
        // without a key press.
        load(dlg, "General Audio", "4400");
        // Left and Home both lead toward Video, the first tab, and must do nothing while that tab
        // is not offered.
        QTest::keyClick(dlg.windowHandle(), Qt::Key_Left);
        QTest::keyClick(dlg.windowHandle(), Qt::Key_Home);
        QVERIFY(ui->m_btnAudio->checkState());
        QVERIFY(ui->m_cmbAEncoder->isVisible());
        QVERIFY(FocusMark::shown(ui->m_btnAudio));
    }

    // Stores a set from one dialog and applies it in a second one, so the values can only arrive
    // through the stored settings.
    void savedSetRoundTrip()
    {
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        load(dlg, "General Video", "4002");
        dlg.setVideoQuality(SmallSize);
        pick(ui->m_cmbVEncoder, indexOf(ui->m_cmbVEncoder, "VP9"));
        pick(ui->m_cmbAEncoder, indexOf(ui->m_cmbAEncoder, "OGG"));
        pick(ui->m_cmbABitRate, 0);
        QSignalSpy customized(&dlg, SIGNAL(emitIsCustomized(bool)));
        dlg.OnOkSet();
        QCOMPARE(customized.count(), 1);
        const auto stored = QVideoSettingXml::GetDefaultFormat("4002");
        QVERIFY(stored.has_value());
        QCOMPARE(stored->V_Encoder, QString("VP9"));
        QCOMPARE(stored->A_Encoder, QString("OGG"));
        // The preset chosen before the picks is stored along with them; the picks do not turn it
        // into Customized.
        QCOMPARE(stored->V_A_Quality, int(SmallSize));

        QSettingDlg other;
        load(other, "General Video", "4002");
        // Choosing Customized is what applies the stored set; loading the format alone selects the
        // profile's defaults.
        other.setVideoQuality(Customized);
        Ui_QSettingDlg* o = other.form();
        QCOMPARE(code(o->m_cmbVEncoder), QString("VP9"));
        QCOMPARE(code(o->m_cmbAEncoder), QString("OGG"));
        QCOMPARE(o->m_cmbABitRate->currentText(), ui->m_cmbABitRate->currentText());
        QCOMPARE(other.getChangeQuality(), Customized);
    }

    // No test here stores a set for 4001, so Customized has nothing to apply and takes the high
    // preset's values, 4000 kbps for video, while still reporting Customized.
    void customizedWithoutSetActsAsHighQuality()
    {
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        load(dlg, "General Video", "4001");
        dlg.setVideoQuality(Customized);
        QCOMPARE(ui->m_cmbVBitRate->currentText(), QString("4000 kbps"));
        QCOMPARE(dlg.getChangeQuality(), Customized);
        QSignalSpy spy(&dlg, SIGNAL(emitChangeText(VideoQuality)));
        pick(ui->m_cmbVFrame, 1);
        // The quality was Customized already, so a further pick changes nothing worth a signal.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(dlg.getChangeQuality(), Customized);
    }

    // The stored values stand for choices the format does not offer. Encoders and channel must go
    // back to the profile's own defaults, for example channel "8" to "2".
    void staleSavedSetFallsBackToDefaults()
    {
        QualitySet set;
        set.V_Encoder = "WMV3";
        set.V_Resolution = "999*999";
        set.V_FrameRate = "7 fps";
        set.A_Encoder = "AMRN";
        set.A_Channel = "8";
        QVideoSettingXml::SetDefaultFormat("4006", set);
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        load(dlg, "General Video", "4006");
        dlg.setVideoQuality(Customized);
        QCOMPARE(code(ui->m_cmbVEncoder), QString("H264"));
        QCOMPARE(code(ui->m_cmbAEncoder), QString("AAC"));
        QCOMPARE(code(ui->m_cmbAChannel), QString("2"));
        // The rate lists depend on the encoder and resolution in use. Had the stale values served
        // as keys, these lists could have come out empty.
        for (QCustomComboBox* c : { ui->m_cmbVFrame, ui->m_cmbVBitRate, ui->m_cmbASample, ui->m_cmbABitRate })
            QVERIFY(c->count() > 0);
    }

    // In this mode neither a preset, SetDefaultValue() nor the default button may move the combos.
    // A set is stored first, so there would be something to apply for 4010.
    void highSpeedModeLeavesCombos()
    {
        QualitySet set;
        set.V_Encoder = "VP9";
        QVideoSettingXml::SetDefaultFormat("4010", set);
        QSettingDlg dlg;
        Ui_QSettingDlg* ui = dlg.form();
        load(dlg, "General Video", "4010");
        dlg.setFormatMode(true);
        pick(ui->m_cmbVBitRate, 0);
        dlg.setVideoQuality(HighQuality);
        QCOMPARE(ui->m_cmbVBitRate->currentIndex(), 0);
        // The false result tells the caller that no default was applied, even though a stored set
        // exists.
        QVERIFY(!dlg.SetDefaultValue("4010"));
        QTest::mouseClick(ui->m_btnDefault, Qt::LeftButton);
        QCOMPARE(ui->m_cmbVBitRate->currentIndex(), 0);
    }

    void losslessRecord()
    {
        QSettingDlg dlg;
        dlg.setFormatMode(true);
        const auto info = lossless()->GetFormatInfoForPlist("General Video", "3001", "", "", "", "");
        dlg.setFormatInfoToCtrlLossLess(&*info);
        Ui_QSettingDlg* ui = dlg.form();
        QCOMPARE(ui->m_cmbVEncoder->currentText(), QString("Auto"));
        QVERIFY(dlg.setAttributeSetting());
        // setAttributeSetting() fills this same record on each call, so r shows the result of the
        // first and then of the second.
        AttributeSetting* r = QSettingDlg::m_attributeSetting;
        // Nothing stored yet: the default lossless choice, the source's own container.
        QCOMPARE(r->fileFormat, QString("Original"));
        QCOMPARE(r->VCodecsId, 0);
        QCOMPARE(r->ACodecsId, 0);
        // Only the stored id changes between the two calls, not the combos, so the container must
        // be read from the settings each time the record is made.
        QVideoSettingXml::SetItemValue("FormatSet", "Format_ID_lossless", "3001");
        QVERIFY(dlg.setAttributeSetting());
        QCOMPARE(r->fileFormat, QString("matroska"));
        QCOMPARE(r->fileExtend, QString("mkv"));
        // The streams are copied, never dropped.
        QCOMPARE(r->VCodecsId, 0);
        QCOMPARE(r->ACodecsId, 0);
        QCOMPARE(r->VWidth, 0);
        QVERIFY(r->bLossless);
        // Stored settings outlive this test, so 3001 is not left as the chosen lossless format.
        QVideoSettingXml::SetItemValue("FormatSet", "Format_ID_lossless", "3000");
    }

    void refusedBeforeLoad()
    {
        QSettingDlg dlg;
        AttributeSetting* r = AttributeSetting::createShared();
        // A marker value: a refused call must return false and leave it as it is. The dialog has
        // been given no format, so there is nothing to make a record from.
        r->fileFormat = "kept";
        QVERIFY(!dlg.setAttributeSetting());
        QCOMPARE(r->fileFormat, QString("kept"));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_QSettingDlg)
#include "tst_QSettingDlg.moc"
