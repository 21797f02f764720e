/*
 * Drives a panel of eight combo boxes that show and change the encoding options of one format. A
 * format record fills the combos, and a pick that affects other lists queries the profile reader
 * again, refills everything and puts back the choices still on offer. Quality presets and stored
 * custom sets go through the same reload before they select their values. OK turns the combos into
 * the shared encode record and a stored set. A format must be loaded first, because presets,
 * stored sets and the record all use the category and id remembered from the last load.
 */
#include "QSettingDlg.h"

#include "AttributeSetting.h"
#include "EncodeChoice.h"
#include "FormatNames.h"
#include "QConverterOperate.h"
#include "QCustomComboBox.h"
#include "QIAnyUtil.h"
#include "QSkinImage.h"
#include "QNineGridDraw.h"
#include "QPlistRead.h"
#include "QTextImageButton.h"
#include "QVideoSettingXml.h"
#include "TabRowKeys.h"
#include "ui_QSettingDlg.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPalette>

#include <functional>
#include <utility>

// One record for all panels. It stays null until setFormatMode or setAttributeSetting runs, and
// the methods that test it treat null as Encoding mode.
AttributeSetting* QSettingDlg::m_attributeSetting = nullptr;

namespace {

// Must stay the same text as the reader's own "Auto", since the two are compared exactly.
const QString kAutoChoice = QStringLiteral("Auto");

// Selects the first item whose shown text (or data string, for code combos) equals the value.
bool selectFirst(QCustomComboBox* combo, const QString& value, bool byCode)
{
    for (int i = 0; i < combo->count(); ++i) {
        if ((byCode ? combo->itemDataString(i) : combo->itemText(i)) == value) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    // Without a match the current selection is left alone; applySet relies on this to keep the
    // value a reload has just chosen.
    return false;
}

// Empties the combo and fills it from the list; the last item equal to the chosen value is
// selected. Returns the shown text of the chosen item, or a null string when none matched.
QString fill(QCustomComboBox* combo, const QStringList& values, const QString& chosen,
    const std::function<QString(const QString&)>& shown)
{
    combo->clear();
    int match = -1;
    for (int i = 0; i < values.size(); ++i) {
        const QString& value = values.at(i);
        combo->addItem(shown ? shown(value) : value);
        // Where a display function is given, the raw code travels as the item's data, so the item
        // can be found by code whatever name it shows. The rate combos have no such data and are
        // read by their text.
        if (shown)
            combo->setItemDataString(i, value);
        if (value == chosen)
            match = i;
    }
    // A null string, rather than an empty one, tells loadInfo to keep the name it remembered
    // before.
    if (match < 0)
        return QString();
    combo->setCurrentIndex(match);
    return combo->itemText(match);
}

// Gives the code stored by fill, not the name on screen. A null result counts as no preference
// when passed to the reader.
QString currentCode(const QCustomComboBox* combo)
{
    const QString code = combo->itemDataString(combo->currentIndex());
    return code.isNull() ? QString() : code;
}

} // namespace

// setupUi has to run first because each later step reaches widgets through ui. InitCtrl also needs
// the two tabs, since it ends by choosing the visible page.
QSettingDlg::QSettingDlg(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_QSettingDlg)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_bgImage = QSkinImage::load(QSkinImage::resource("/image/Format_Dlg/bg_setting.png"));
    // Two image pixels count as one logical pixel, so the picture keeps its detail on dense
    // screens.
    m_bgImage.setDevicePixelRatio(2);
    InitBtn();
    InitCtrl();
    OnInitDeault();
    // Qt needs the type registered by name to carry it through a queued connection; emitChangeText
    // sends a value of this type.
    qRegisterMetaType<VideoQuality>("VideoQuality");
}

QSettingDlg::~QSettingDlg()
{
    // Frees only the structure of pointers. The widgets themselves are children of this one and
    // are deleted by the base class.
    delete ui;
}

QPlistRead* QSettingDlg::encodingReader()
{
    return QPlistRead::getPlistRead(QIAnyUtil::getResourcePath() + QStringLiteral("/profile/profiles_mac.plist"));
}

QPlistRead* QSettingDlg::losslessReader()
{
    return QPlistRead::getPlistLosslessRead(QIAnyUtil::getResourcePath() + QStringLiteral("/profile/profiles_mac_Lossless.plist"));
}

// Follows the list the panel was last filled from, not the mode flag in the shared record, because
// the remembered category and id belong to that list.
QPlistRead* QSettingDlg::loadedReader() const
{
    return m_loadedLossless ? losslessReader() : encodingReader();
}

// These connections are matched by name at run time, so a renamed slot still compiles but is no
// longer called.
void QSettingDlg::InitBtn()
{
    ui->m_btnDefault->setBtnImage(QSkinImage::resource("/image/Format_Dlg/btn_Default.png"));
    ui->m_btnDefault->setBtnText(QString());
    ui->m_btnDefault->setToolTip(QObject::tr("Default"));
    ui->m_btnVideo->setBtnImageAndText(QSkinImage::resource("/image/Format_Dlg/btn_video.png"), QObject::tr("Video"), 11);
    ui->m_btnAudio->setBtnImageAndText(QSkinImage::resource("/image/Format_Dlg/btn_audio.png"), QObject::tr("Audio"), 11);
    for (QTextImageButton* b : { ui->m_btnVideo, ui->m_btnAudio }) {
        b->setTextColor(QColor(228, 228, 228), QColor(55, 55, 55), QColor(55, 55, 55), QColor(70, 70, 70));
        b->setFontFormat(QStringLiteral("Tahoma"));
    }
    connect(ui->m_btnVideo, SIGNAL(clicked()), this, SLOT(OnClickVideo()));
    connect(ui->m_btnAudio, SIGNAL(clicked()), this, SLOT(OnClickAudio()));
    connect(ui->m_btnDefault, SIGNAL(clicked()), this, SLOT(OnClickDefault()));
    // Video and Audio are one Tab stop, Left and Right between them; the window's Ctrl+Tab stays the
    // category row's.
    new TabRowKeys(
        ui->m_mediaTabs, [this] { return QList<QAbstractButton*> { ui->m_btnVideo, ui->m_btnAudio }; },
        [this]() -> QAbstractButton* { return ui->m_btnVideo->checkState() ? ui->m_btnVideo : ui->m_btnAudio; });
}

// The combos are placed before the labels are sized, because each label's width is worked out from
// its combo's position.
void QSettingDlg::InitCtrl()
{
    // In this language the codec and frame rate combos of the video page sit 22 pixels further
    // right, at 138 instead of 116, which widens their labels by the same amount.
    const bool french = QConverterOperate::getLanguageType() == 3;
    ui->m_cmbVResolution->move(357, 43);
    ui->m_cmbVFrame->move(french ? 138 : 116, 83);
    ui->m_cmbVBitRate->move(357, 83);
    ui->m_cmbVEncoder->move(french ? 138 : 116, 43);
    ui->m_cmbABitRate->move(357, 83);
    ui->m_cmbAEncoder->move(116, 43);
    ui->m_cmbASample->move(116, 83);
    ui->m_cmbAChannel->move(357, 43);
    // Each label is right-aligned against its combo and ends 5 pixels before it.
    const std::pair<QLabel*, QWidget*> rows[] = { { ui->m_labCodec, ui->m_cmbVEncoder },
        { ui->m_labFrame, ui->m_cmbVFrame }, { ui->m_labReslution, ui->m_cmbVResolution },
        { ui->m_labBitRate, ui->m_cmbVBitRate }, { ui->m_labACodec, ui->m_cmbAEncoder },
        { ui->m_labSampleRate, ui->m_cmbASample }, { ui->m_labChannel, ui->m_cmbAChannel },
        { ui->m_labABitRate, ui->m_cmbABitRate } };
    // A label starting at x 20 beside a combo at 116 becomes 116 - 5 - 20 = 91 wide and so ends at
    // 111.
    for (const auto& row : rows)
        row.first->resize(row.second->x() - 5 - row.first->x(), row.first->height());

    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    for (QLabel* label : { ui->m_labCodec, ui->m_labReslution, ui->m_labFrame, ui->m_labBitRate,
             ui->m_labACodec, ui->m_labChannel, ui->m_labSampleRate, ui->m_labABitRate }) {
        label->setFont(font);
        QPalette palette = label->palette();
        // All three groups are set so the text keeps its colour when the window loses focus or the
        // panel is disabled.
        for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            palette.setColor(g, QPalette::WindowText, QColor(246, 246, 246));
        label->setPalette(palette);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    retranslateUi();

    for (QCustomComboBox* combo : { ui->m_cmbVEncoder, ui->m_cmbVResolution, ui->m_cmbVFrame,
             ui->m_cmbVBitRate, ui->m_cmbAEncoder, ui->m_cmbAChannel, ui->m_cmbASample, ui->m_cmbABitRate }) {
        InitComboboxCtrl(combo);
        // All eight combos share one slot, which tells them apart by the sender.
        connect(combo, SIGNAL(activated(int)), this, SLOT(CmbItemChange(int)));
    }
    // The two pages overlap, for example resolution and channel both sit at 357, 43, so one of
    // them must be hidden from the start.
    ShowVideoSet(true);
}

void QSettingDlg::InitComboboxCtrl(QCustomComboBox* combo)
{
    combo->setImageForRect(QSkinImage::resource("/image/Common_bg/bg_combobox3.png"), QRect(0, 0, 120, 22));
    combo->setTextPixelSize(10);
    combo->setItemFontPointSize(11);
    const QColor text(246, 246, 246);
    combo->setTextColor(text, text, text, QColor(77, 77, 7));
    combo->setIconRect(QRect(5, 4, 15, 15));
    combo->setItemStyleSheet(QStringLiteral(
        "QMenu{background-color:%1;margin:1px;}QMenu:item{background-color:%2;color:rgb(255,255,255);"
        "font-weight:1px;margin:1px;height:18px;width:98;padding-left :5px;}QMenu:item:selected{"
        "background-color:%3;}QMenu:icon{left:20px;height:20px;}QMenu:item:!enabled{background-"
        "color:rgb(95,185,220);}QMenu::separator{height:1px;background-color:rgb(62,63,63);margin:"
        "1px 0px 1px 0px;}")
                                 .arg(QStringLiteral("rgb(105,105,105)"), QStringLiteral("rgb(74,74,74)"),
                                     QStringLiteral("rgb(105,105,105)")));
    combo->setPopupX(0);
    // The popup width comes from the video encoder combo for all eight, whatever their own width.
    combo->setItemDefaultW(ui->m_cmbVEncoder->width() - 7);
    combo->clear();
}

// Clears the snapshot that getDefaultChagen takes and setCheckValue applies.
void QSettingDlg::OnInitDeault()
{
    m_savedSet = QualitySet();
}

// Renews the fixed labels and tab captions only. Names already in the combos were translated when
// they were filled and change with the next load.
void QSettingDlg::retranslateUi()
{
    ui->m_labCodec->setText(QObject::tr("Codec:"));
    ui->m_labReslution->setText(QObject::tr("Resolution:"));
    ui->m_labFrame->setText(QObject::tr("Frame Rate:"));
    ui->m_labBitRate->setText(QObject::tr("Bit Rate:"));
    ui->m_labACodec->setText(QObject::tr("Codec:"));
    ui->m_labChannel->setText(QObject::tr("Channel:"));
    ui->m_labSampleRate->setText(QObject::tr("Sample Rate:"));
    ui->m_labABitRate->setText(QObject::tr("Bit Rate:"));
    ui->m_btnVideo->setBtnText(QObject::tr("Video"));
    ui->m_btnAudio->setBtnText(QObject::tr("Audio"));
}

// "0" and "Auto" show the same word, and a code without a name here, such as "4", is shown as it
// stands.
QString QSettingDlg::getChannelName(const QString& code)
{
    if (code == kAutoChoice || code == QLatin1String("0"))
        return kAutoChoice;
    if (code == QLatin1String("1"))
        return QObject::tr("Mono");
    if (code == QLatin1String("2"))
        return QObject::tr("Stereo");
    if (code == QLatin1String("6"))
        return QObject::tr("5.1 Surround");
    return code;
}

// Hidden combos keep their selection, and the save and reload code reads both pages whichever is
// visible.
void QSettingDlg::ShowVideoSet(bool video)
{
    ui->m_btnVideo->setCheckState(video);
    ui->m_btnAudio->setCheckState(!video);
    // The list type is spelled out because labels and combos have different pointer types, from
    // which the compiler cannot deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*> { ui->m_labCodec, ui->m_labReslution, ui->m_labFrame,
             ui->m_labBitRate, ui->m_cmbVEncoder, ui->m_cmbVResolution, ui->m_cmbVFrame, ui->m_cmbVBitRate })
        w->setVisible(video);
    for (QWidget* w :
        std::initializer_list<QWidget*> { ui->m_labACodec, ui->m_labChannel, ui->m_labSampleRate,
            ui->m_labABitRate, ui->m_cmbAEncoder, ui->m_cmbAChannel, ui->m_cmbASample, ui->m_cmbABitRate })
        w->setVisible(!video);
}

void QSettingDlg::OnClickVideo()
{
    ShowVideoSet(true);
}

void QSettingDlg::OnClickAudio()
{
    ShowVideoSet(false);
}

// Besides reloading the values this leaves Customized mode, so later picks are again compared with
// a preset.
void QSettingDlg::OnClickDefault()
{
    setVideoQuality(HighQuality);
}

void QSettingDlg::setFormatInfoToCtrl(const FormatAllInfo* info)
{
    loadInfo(info, false);
}

void QSettingDlg::setFormatInfoToCtrlLossLess(const FormatAllInfo* info)
{
    loadInfo(info, true);
}

// Every fill of the panel ends up here. The names remembered along the way are what CmbItemChange
// compares a pick with to decide whether a reload is needed. A null record changes nothing.
void QSettingDlg::loadInfo(const FormatAllInfo* info, bool lossless)
{
    if (!info)
        return;
    // Set before the combos are filled, so a later loadedReader call returns the same list the
    // codec names below are taken from.
    m_loadedLossless = lossless;
    const QPlistRead* names = lossless ? losslessReader() : encodingReader();
    m_bOnlyAudio = info->bOnlyAudio;
    ui->m_btnVideo->setVisible(!m_bOnlyAudio);
    // An audio-only format has no Video tab to return from, so the audio page must be opened here.
    // A later format with video keeps the page that was open.
    if (m_bOnlyAudio)
        ShowVideoSet(false);
    // Must follow the change of visibility, because the row is measured from the tabs now shown.
    placeTopRow();
    m_strLoadedCategory = info->strCategory;
    m_strLoadedFormatId = info->strFormatId;

    auto codecName = [names](const QString& code) {
        const QString name = names->getCodecsForKey(code);
        return name.isEmpty() ? code : name;
    };
    QString shown = fill(ui->m_cmbVEncoder, info->vecVEncoder, info->strVEncoder, codecName);
    if (!shown.isNull())
        m_strVEncoderName = shown;
    shown = fill(ui->m_cmbVResolution, info->vecVResolution, info->strVResolution, FormatNames::shown);
    if (!shown.isNull())
        m_strVResolution = shown;
    fill(ui->m_cmbVFrame, info->vecVFrameRate, info->strVFrameRateDefault, nullptr);
    // The high rate is preselected here and for audio below, while the frame and sample rates
    // start at the profile's default. setVideoQuality changes the video rate afterwards for
    // SmallSize.
    fill(ui->m_cmbVBitRate, info->vecVBitRate, info->strVBitRateHigh, nullptr);
    shown = fill(ui->m_cmbAEncoder, info->vecAEncoder, info->strAEncoder, codecName);
    if (!shown.isNull())
        m_strAEncoderName = shown;
    shown = fill(ui->m_cmbAChannel, info->vecAChannel, info->strAChannel, getChannelName);
    if (!shown.isNull())
        m_strAChannelName = shown;
    fill(ui->m_cmbASample, info->vecASampleRate, info->strASampleRateDefault, nullptr);
    fill(ui->m_cmbABitRate, info->vecABitRate, info->strABitRateHigh, nullptr);
    update();
}

// Preferences are taken by value because the rounds below clear the ones not on offer. An encoder
// without a params entry also leaves no resolution to match, so both are dropped in the same
// round.
std::optional<FormatAllInfo> QSettingDlg::offeredInfo(
    const QPlistRead& reader, QString vEncoder, QString resolution, QString aEncoder, QString channel) const
{
    auto info = reader.GetFormatInfoForPlist(
        m_strLoadedCategory, m_strLoadedFormatId, vEncoder, resolution, aEncoder, channel);
    // A preference the format no longer offers would leave the rate lists empty: drop it and ask
    // again (each round settles one more value, so three rounds are enough).
    for (int round = 0; info && round < 3; ++round) {
        bool changed = false;
        auto drop = [&changed](QString& pref, const QStringList& offered) {
            // Empty and "Auto" are skipped because the reader already takes them as no preference.
            // A cleared value is therefore never reported as changed again, which lets the loop
            // end early.
            if (!pref.isEmpty() && pref != kAutoChoice && !offered.contains(pref)) {
                pref.clear();
                changed = true;
            }
        };
        // An audio-only record has empty video lists, and testing against them would only cost
        // another query.
        if (!info->bOnlyAudio) {
            drop(vEncoder, info->vecVEncoder);
            drop(resolution, info->vecVResolution);
        }
        drop(aEncoder, info->vecAEncoder);
        drop(channel, info->vecAChannel);
        if (!changed)
            break;
        info = reader.GetFormatInfoForPlist(
            m_strLoadedCategory, m_strLoadedFormatId, vEncoder, resolution, aEncoder, channel);
    }
    return info;
}

void QSettingDlg::loadFrom(const QPlistRead& reader, const std::optional<FormatAllInfo>& info)
{
    if (!info)
        return;
    // The mode is recognised by the reader's address, so callers must pass one of the two shared
    // readers and not a copy.
    loadInfo(&*info, &reader == losslessReader());
}

// Picks the first item, which is "Auto" in the lists the reader started with it. setVideoQuality
// calls this only for formats that offer automatic values. Empty combos are skipped.
void QSettingDlg::ResetValue()
{
    for (QCustomComboBox* combo : { ui->m_cmbVEncoder, ui->m_cmbVResolution, ui->m_cmbVFrame,
             ui->m_cmbVBitRate, ui->m_cmbAEncoder, ui->m_cmbAChannel, ui->m_cmbASample, ui->m_cmbABitRate }) {
        if (combo->count() > 0)
            combo->setCurrentIndex(0);
    }
}

// Records positions, not texts, so it is only comparable with a signature taken from the same
// lists. That is why setVideoQuality takes a new one after each preset reload.
QSettingDlg::Signature QSettingDlg::SaveCurrValue() const
{
    return { ui->m_cmbVEncoder->currentIndex(), ui->m_cmbVResolution->currentIndex(),
        ui->m_cmbVFrame->currentIndex(), ui->m_cmbVBitRate->currentIndex(), ui->m_cmbAEncoder->currentIndex(),
        ui->m_cmbAChannel->currentIndex(), ui->m_cmbASample->currentIndex(),
        ui->m_cmbABitRate->currentIndex() };
}

// Only switches the flag in the shared record and loads nothing into the combos. While it is set,
// setVideoQuality and SetDefaultValue stop before touching them.
void QSettingDlg::setFormatMode(bool lossless)
{
    m_attributeSetting = AttributeSetting::createShared();
    m_attributeSetting->bLossless = lossless;
}

// Customized applies the stored set of the loaded format. Without one, the combos get the
// HighQuality values while m_videoQuality stays Customized. A preset keeps the current encoders,
// resolution and channel as far as they are offered and resets the rates.
void QSettingDlg::setVideoQuality(VideoQuality quality)
{
    m_videoQuality = quality;
    m_changeQuality = quality;
    if (quality == Customized) {
        if (SetDefaultValue(m_strLoadedFormatId))
            return;
        quality = HighQuality;
    }
    // In High-Speed mode the quality is remembered above, but the combos stay as they are.
    if (m_attributeSetting && m_attributeSetting->bLossless)
        return;
    // The query below goes to the Encoding list, so a category and id loaded from the other list
    // must not reach it.
    if (m_loadedLossless || m_strLoadedCategory.isEmpty())
        return;
    const QPlistRead& reader = *encodingReader();
    const auto info = offeredInfo(reader, currentCode(ui->m_cmbVEncoder), currentCode(ui->m_cmbVResolution),
        currentCode(ui->m_cmbAEncoder), currentCode(ui->m_cmbAChannel));
    if (!info)
        return;
    loadFrom(reader, info);
    // Such a format has "Auto" in front of its lists, and each preset selects that instead of a
    // fixed rate.
    if (info->bAuto)
        ResetValue();
    else if (quality == SmallSize)
        selectFirst(ui->m_cmbVBitRate, info->strVBitRateLow, false);
    else
        selectFirst(ui->m_cmbVBitRate, info->strVBitRateHigh, false);
    // Taken last, when the selection has settled, so CmbItemChange can tell whether the user has
    // come back to the preset.
    m_presetSignature = SaveCurrValue();
}

// The stored set is looked up by the id passed in, but the lists come from the loaded format, so
// the two must be the same format. True means a set was found and applied, even if some of its
// values are no longer offered.
bool QSettingDlg::SetDefaultValue(const QString& formatId)
{
    if (m_attributeSetting && m_attributeSetting->bLossless)
        return false;
    const std::optional<QualitySet> set = QVideoSettingXml::GetDefaultFormat(formatId);
    if (!set || m_strLoadedCategory.isEmpty())
        return false;
    const QPlistRead& reader = *encodingReader();
    // The lists depend on the stored encoders, resolution and channel, so they are reloaded for
    // those first; only then can the stored rates be found in them.
    loadFrom(reader, offeredInfo(reader, set->V_Encoder, set->V_Resolution, set->A_Encoder, set->A_Channel));
    applySet(*set);
    return true;
}

void QSettingDlg::applySet(const QualitySet& set)
{
    // Encoders, the resolution and the channel are kept as codes: matched by code, so the pick sticks
    // even when the shown name differs. Values no longer offered leave the reload's default in place.
    if (!set.OnlyAudio) {
        selectFirst(ui->m_cmbVEncoder, set.V_Encoder, true);
        selectFirst(ui->m_cmbVResolution, set.V_Resolution, true);
        selectFirst(ui->m_cmbVFrame, set.V_FrameRate, false);
        selectFirst(ui->m_cmbVBitRate, set.V_BitRate, false);
    }
    selectFirst(ui->m_cmbAEncoder, set.A_Encoder, true);
    selectFirst(ui->m_cmbAChannel, set.A_Channel, true);
    selectFirst(ui->m_cmbASample, set.A_SampleRate, false);
    selectFirst(ui->m_cmbABitRate, set.A_BitRate, false);
}

// Encoders, resolution and channel are taken as codes and the rates as shown text with their unit,
// which is how applySet searches for them. The quality field is left for the caller to fill.
QualitySet QSettingDlg::currentSet() const
{
    QualitySet set;
    set.OnlyAudio = m_bOnlyAudio;
    set.V_Encoder = currentCode(ui->m_cmbVEncoder);
    set.V_Resolution = currentCode(ui->m_cmbVResolution);
    set.V_FrameRate = ui->m_cmbVFrame->currentText();
    set.V_BitRate = ui->m_cmbVBitRate->currentText();
    set.A_Encoder = currentCode(ui->m_cmbAEncoder);
    set.A_Channel = currentCode(ui->m_cmbAChannel);
    set.A_SampleRate = ui->m_cmbASample->currentText();
    set.A_BitRate = ui->m_cmbABitRate->currentText();
    return set;
}

// Must run before a reload, which empties the combos; setCheckValue then puts back what the new
// lists still contain.
void QSettingDlg::getDefaultChagen()
{
    m_savedSet = currentSet();
}

void QSettingDlg::setCheckValue()
{
    applySet(m_savedSet);
}

void QSettingDlg::CmbItemChange(int)
{
    // If the preset's signature has the bit rate at index 3, picking index 1 reports Customized
    // and going back to 3 reports the preset again. m_videoQuality itself does not change here,
    // and in Customized mode nothing is reported.
    if (m_videoQuality != Customized) {
        m_changeQuality = SaveCurrValue() == m_presetSignature
            ? (m_videoQuality == HighQuality ? HighQuality : SmallSize)
            : Customized;
        emit emitChangeText(m_changeQuality);
    }

    // Only the encoders, the resolution and the channel drive other lists, and only when the pick
    // differs from what the last load chose.
    QObject* from = sender();
    // The sender is set only during a signal; a direct call gets null and leaves through the last
    // branch without a reload.
    if (from == ui->m_cmbVEncoder) {
        if (ui->m_cmbVEncoder->currentText() == m_strVEncoderName)
            return;
    } else if (from == ui->m_cmbVResolution) {
        if (ui->m_cmbVResolution->currentText() == m_strVResolution)
            return;
    } else if (from == ui->m_cmbAEncoder) {
        if (ui->m_cmbAEncoder->currentText() == m_strAEncoderName)
            return;
    } else if (from == ui->m_cmbAChannel) {
        if (ui->m_cmbAChannel->currentText() == m_strAChannelName)
            return;
    } else {
        return;
    }
    // The reload asks for all four current values, not just the picked one: the user's earlier
    // picks (an encoder, say) stay, and the lists shown are the ones of what is selected. A value
    // the new lists no longer offer falls back to the profile's default.
    const QString vEncoder = currentCode(ui->m_cmbVEncoder);
    const QString resolution = currentCode(ui->m_cmbVResolution);
    const QString aEncoder = currentCode(ui->m_cmbAEncoder);
    const QString channel = currentCode(ui->m_cmbAChannel);
    // The lists come from the list the panel was loaded from, High-Speed or Encoding.
    const QPlistRead& reader = *loadedReader();
    const auto info = offeredInfo(reader, vEncoder, resolution, aEncoder, channel);
    // The order matters: snapshot, reload, restore. A frame or bit rate the new lists still hold
    // survives, and otherwise the value loadInfo selected stays. Without a record the reload does
    // nothing and the same values are selected again.
    getDefaultChagen();
    loadFrom(reader, info);
    setCheckValue();
}

// Gathers the combos into one choice and has the shared record computed from it. Returns false
// without touching the record when no format has been loaded.
bool QSettingDlg::setAttributeSetting()
{
    if (m_strLoadedCategory.isEmpty() || m_strLoadedFormatId.isEmpty())
        return false;
    m_attributeSetting = AttributeSetting::createShared();
    EncodeChoice c;
    c.category = m_strLoadedCategory;
    c.formatId = m_strLoadedFormatId;
    c.onlyAudio = m_bOnlyAudio;
    // This is the quality set through setVideoQuality, not the one CmbItemChange last reported.
    c.preset = m_videoQuality;
    c.vEncoder = currentCode(ui->m_cmbVEncoder);
    c.vResolution = currentCode(ui->m_cmbVResolution);
    c.vFrameRate = ui->m_cmbVFrame->currentText();
    c.vBitRate = ui->m_cmbVBitRate->currentText();
    c.aEncoder = currentCode(ui->m_cmbAEncoder);
    c.aChannel = currentCode(ui->m_cmbAChannel);
    c.aSampleRate = ui->m_cmbASample->currentText();
    c.aBitRate = ui->m_cmbABitRate->currentText();
    // The mode comes from the shared record, where setFormatMode puts it, and not from the list
    // the panel was filled from.
    c.lossless = m_attributeSetting->bLossless;
    if (c.lossless) {
        // The High-Speed format is read from the key store, not from this panel, so a new choice
        // must be stored before this call. "General Video" and "3000" are used when the store has
        // none.
        c.losslessCategory = QVideoSettingXml::GetItemValue(QStringLiteral("FormatSet"),
            QStringLiteral("Format_cate_lossless"), QStringLiteral("General Video"));
        c.losslessFormatId = QVideoSettingXml::GetItemValue(
            QStringLiteral("FormatSet"), QStringLiteral("Format_ID_lossless"), QStringLiteral("3000"));
    }
    // Both readers are passed in either mode, so the first call loads any list not yet read.
    return computeAttributeSetting(c, *encodingReader(), *losslessReader(), *m_attributeSetting);
}

// Updates the shared record first, then stores the combos under the format's id, together with the
// quality that currentSet leaves out, and finally announces that the format has custom settings.
void QSettingDlg::OnOkSet()
{
    setAttributeSetting();
    QualitySet set = currentSet();
    set.V_A_Quality = m_videoQuality;
    QVideoSettingXml::SetDefaultFormat(m_strLoadedFormatId, set);
    emit emitIsCustomized(true);
}

void QSettingDlg::placeTopRow()
{
    // Video ends at the middle and Audio begins there; Audio alone stands in the middle.
    const int w = width();
    // The row fits the tabs shown now (the Video tab goes for a format without video).
    ui->m_mediaTabsLayout->activate();
    ui->m_mediaTabs->adjustSize();
    // In a panel 480 wide with tabs of 60, the row starts at 240 - 60 = 180; with Audio alone it
    // starts at (480 - 60) / 2 = 210.
    const int left = m_bOnlyAudio ? (w - ui->m_btnAudio->width()) / 2 : w / 2 - ui->m_btnVideo->width();
    ui->m_mediaTabs->move(left, 8);
    ui->m_btnDefault->move(w - ui->m_btnDefault->width() - 4, 18);
}

void QSettingDlg::resizeEvent(QResizeEvent*)
{
    // The positions depend on the width, so they are worked out again on each resize, just as
    // loadInfo does when the set of tabs changes.
    placeTopRow();
}

void QSettingDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // When the picture could not be loaded, no background is painted.
    if (!m_bgImage.isNull())
        QNineGridDraw::drawThirds(painter, size(), m_bgImage);
}
