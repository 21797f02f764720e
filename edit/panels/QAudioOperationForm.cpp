/*
 * Connects the audio controls to the editing settings model. A slider, number box, check box or
 * list slot reads the section it needs from the model, changes its own fields and hands the
 * section back; followSections then calls showLevels, so slider and box show what the model kept.
 * Track choice uses two places: tick flags go straight into the live track list, while the chosen
 * audio type and index go through the program value. loadingSetting fills the tab from the model
 * and takes the combo's links down while it rebuilds the rows, so that filling is not mistaken for
 * a user's choice.
 */
#include "QAudioOperationForm.h"

#include "AudioTrackChoice.h"
#include "DialogStartFolder.h"
#include "OverlayStartRule.h"
#include "PickedSound.h"
#include "QAudioEffectManager.h"
#include "QFrameChunk.h"
#include "QSkinImage.h"
#include "QVEInitCtrlStyle.h"
#include "QYWNumberEdit.h"
#include "QYWScrollBar.h"
#include "YwMediaTracks.h"
#include "ui_QAudioOperationForm.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QListWidget>
#include <QPainter>
#include <QStandardPaths>

#include <vector>

namespace {

// Width in pixels of the strip at the right edge. columns() paints it and resizeEvent places
// m_buttonFrom by it, so both have to share this one value.
const int kAudioStripWidth = 134;
// The music column's inner margin, and the narrowest the music field gets.
const int kMusicMargin = 13;
const int kMusicFieldMinimum = 110;

} // namespace

QAudioOperationForm::QAudioOperationForm(QWidget* parent)
    : QEditPanelBase(parent)
    , ui(new Ui_QAudioOperationForm)
{
    // setupUi creates the controls that initControls styles, connects and fills, so it has to run
    // first.
    ui->setupUi(this);
    initControls();
}

// The pack list and the combo's popup own the scroll bars they were given.
QAudioOperationForm::~QAudioOperationForm()
{
    delete ui;
}

void QAudioOperationForm::initControls()
{
    QVEInitCtrlStyle::SetCheckBox(ui->m_cbxRepeat);
    ui->m_cbxRepeat->setText(tr("Repeat"));
    // As wide as its text: the music field takes the rest of the row.
    ui->m_cbxRepeat->adjustSize();
    // Keeps the width adjustSize found and fixes the height at 22 pixels. resizeEvent later
    // subtracts this width to find the room left for the music field.
    ui->m_cbxRepeat->resize(ui->m_cbxRepeat->width(), 22);
    QVEInitCtrlStyle::SetLabel(ui->m_lblFile, tr("File:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblSoundEffects, tr("Sound effects:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblTrack, tr("Track:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblWeight, tr("Weight:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblVolume, tr("Volume:"), 12);
    ui->m_btnSetBgVoice->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_family.png")), false);
    ui->m_btnSetBgVoice->setToolTip(tr("Open File"));
    QVEInitCtrlStyle::SetQYWLineEdit(ui->m_leBgVoicePath);
    ui->m_leBgVoicePath->setReadOnly(true);
    ui->m_leBgVoicePath->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A long path keeps its start and the file name in view; the whole path is the tool tip.
    ui->m_leBgVoicePath->setElideMode(Qt::ElideMiddle);
    // Weight runs from 0 to 100 and volume from 0 to 200. The same limits stand in the two boxes,
    // the two sliders and the factors of progressValue, so a limit changed in one of them must
    // change in the others.
    QVEInitCtrlStyle::SetQYWLineEdit(ui->m_leBgVoiceValue);
    ui->m_leBgVoiceValue->setRange(0, 100);
    QVEInitCtrlStyle::SetQYWLineEdit(ui->m_leVolumeValue);
    ui->m_leVolumeValue->setRange(0, 200);
    QVEInitCtrlStyle::SetQYWSlider(ui->m_sliderBgVoice);
    ui->m_sliderBgVoice->setRange(0, 100);
    ui->m_sliderBgVoice->setValue(100);
    QVEInitCtrlStyle::SetQYWSlider(ui->m_sliderVolume);
    ui->m_sliderVolume->setRange(0, 200);
    ui->m_sliderVolume->setValue(100);

    auto* packBar = new QYWScrollBar(Qt::Horizontal, nullptr);
    QVEInitCtrlStyle::SetQYWScrollBar(packBar);
    ui->m_effectsList->setHorizontalScrollBar(packBar);
    ui->m_effectsList->setBackgroundColor(QColor(74, 74, 74));

    auto* popupBar = new QYWScrollBar(Qt::Vertical, nullptr);
    QVEInitCtrlStyle::SetQYWScrollBar(popupBar);
    QVEInitCtrlStyle::InitYWCheckCombox(ui->m_cbbAudioList);
    ui->m_cbbAudioList->resize(164, 22);
    QVEInitCtrlStyle::placeComboArrow(ui->m_cbbAudioList, 148, 8);
    // The bar goes to the combo's own popup list when there is one, otherwise to the standard
    // view; one of the two takes it over.
    if (QListWidget* popup = ui->m_cbbAudioList->popupList())
        popup->setVerticalScrollBar(popupBar);
    else
        ui->m_cbbAudioList->view()->setVerticalScrollBar(popupBar);

    connect(ui->m_cbxRepeat, &QAbstractButton::clicked, this, &QAudioOperationForm::onRepeat);
    connect(ui->m_btnSetBgVoice, &QAbstractButton::clicked, this, &QAudioOperationForm::onSetBgVoice);
    for (QYWNumberEdit* box : { ui->m_leBgVoiceValue, ui->m_leVolumeValue })
        connect(box, &QYWNumberEdit::sendValue, this, &QAudioOperationForm::numberEdited);
    // A change to one of these sections, from here or elsewhere, redraws only the levels. The
    // music path, loop box, pack and track rows are refreshed by loadingSetting or by the slot
    // that changes them.
    followSections({ QVideoEditingSettings::Audio, QVideoEditingSettings::BackgroundAudio,
                       QVideoEditingSettings::Volume },
        [this] { showLevels(); });
    for (QYWBaseSlider* slider : { ui->m_sliderBgVoice, ui->m_sliderVolume }) {
        connect(slider, &QYWBaseSlider::sendProgressValue, this, &QAudioOperationForm::progressValue);
        connect(slider, &QYWBaseSlider::sendSteps, this, &QAudioOperationForm::sliderStepped);
    }
    connect(ui->m_effectsList, &QHorizontalListFrom::currentIndexChanged, this,
        &QAudioOperationForm::effectsCurrentIndexChanged);
    connect(ui->m_buttonFrom, &QCommonButtonForm::emitReset, this, &QAudioOperationForm::reset);
    connect(ui->m_buttonFrom, &QCommonButtonForm::emitApplyToAll, this, &QAudioOperationForm::emitApplyToAll);

    // Building the rows writes nothing: these links are down while the combo is refilled.
    QCheckboxCombobox* combo = ui->m_cbbAudioList;
    // Each entry is a function that makes its connection and returns the handle, so that the link
    // can be cut and made again as often as the combo is refilled.
    m_comboLinks.add([this, combo] {
        return connect(combo, &QCheckboxCombobox::emitStateChange, this, &QAudioOperationForm::AudioCheckChange);
    });
    m_comboLinks.add([this, combo] {
        return connect(combo, &QCheckboxCombobox::emitClickCheckbox, this, &QAudioOperationForm::AudioCheckClick);
    });
    m_comboLinks.add([this, combo] {
        return connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QAudioOperationForm::AudioSelChange);
    });
    // The links stay down from here until loadingSetting has filled the combo for the first time.
    m_comboLinks.disconnectAll();

    // The pack list keeps the order of getFrameChunklist, because effectsCurrentIndexChanged uses
    // a row's index to find its pack in that same list.
    m_effects = new QAudioEffectManager(this);
    ui->m_effectsList->clear();
    for (const QFrameChunk* pack : m_effects->getFrameChunklist())
        ui->m_effectsList->addListItem(pack->getThumbnailImage(), pack->shownName());
}

// Fills every control from the model and does nothing without one. Most values come from the copy
// in config; showLevels reads the live configuration itself.
void QAudioOperationForm::loadingSetting()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEEditConfig config;
    model->getEditConfig(config);
    showLevels();
    ui->m_cbxRepeat->setChecked(config.backgroundAudio.loop != 0);
    showMusicPath(QString::fromStdString(config.backgroundAudio.file));
    ui->m_effectsList->setCurrentIndex(config.audio.effectIndex);

    // Setting a current row emits currentIndexChanged, which would reach AudioSelChange and write
    // a choice the user never made. The links come back only after the last row is in place.
    m_comboLinks.disconnectAll();
    resetAudioComboxData(config);
    ui->m_cbbAudioList->setEnabled(true);
    m_comboLinks.connectAll();
}

void QAudioOperationForm::InitComboxList(const VEEditConfig& config)
{
    resetAudioComboxData(config);
}

// Leaves m_comboLinks as they are, so the caller has to have them down, as loadingSetting does.
void QAudioOperationForm::resetAudioComboxData(const VEEditConfig& config)
{
    if (config.m_bLossless)
        resetAudioComboxDataLossless(config);
    else
        resetAudioComboxDataNoLossless(config);
}

// Builds a list with several ticks allowed. With three tracks the rows are No Audio at 0, All
// Audio at 1 and the tracks at 2, 3 and 4; without tracks only No Audio is there. AudioTrackChoice
// converts between rows and track entries, so its mapping must follow this order.
void QAudioOperationForm::resetAudioComboxDataLossless(const VEEditConfig& config)
{
    QCheckboxCombobox* combo = ui->m_cbbAudioList;
    combo->deleteAllItem();
    combo->setCheckMode(true);
    combo->addItem(tr("No Audio"), 0);
    if (!config.audioTracks.isEmpty()) {
        combo->addItem(tr("All Audio"), 0);
        combo->setItemSeparator(1, true);
    }
    for (int i = 0; i < config.audioTracks.size(); ++i) {
        const EVAudioTrack& track = config.audioTracks.at(i);
        combo->addItem(YwMediaTracks::shownName(track.trackInfo));
        combo->setCheckState(AudioTrackChoice::rowOfEntry(config, i), track.bChecked);
    }
    // An audio type of -1 means no audio: row 0 becomes current and ticked, and the early return
    // leaves the All Audio row without a tick.
    if (config.programValue.audioType == -1) {
        combo->setCurrentIndex(0);
        combo->setCheckState(0, true);
        return;
    }
    const int row = AudioTrackChoice::currentRow(config);
    combo->setCurrentIndex(row);
    // All Audio exists only when there are tracks. Without this test an empty track list would
    // count as all checked, and a row that is not there would be ticked.
    if (combo->count() >= 2) {
        bool all = true;
        for (const EVAudioTrack& t : config.audioTracks)
            all = all && t.bChecked;
        combo->setCheckState(1, all);
    }
}

// Builds a single-choice list without an All Audio row, so the first track stands at row 1 here,
// where lossless mode has All Audio.
void QAudioOperationForm::resetAudioComboxDataNoLossless(const VEEditConfig& config)
{
    QCheckboxCombobox* combo = ui->m_cbbAudioList;
    combo->deleteAllItem();
    combo->setCheckMode(false);
    combo->addItem(tr("No Audio"), 0);
    for (const EVAudioTrack& track : config.audioTracks)
        combo->addItem(YwMediaTracks::shownName(track.trackInfo));
    const int row = AudioTrackChoice::currentRow(config);
    combo->setCurrentIndex(row);
    // currentRow may give a negative row; the combo then has no selection and there is no row to
    // tick.
    if (row >= 0)
        combo->setCheckState(row, true);
}

// Passes the boxes of all rows in row order, No Audio and All Audio included; selectState has to
// tell those from the tracks.
int QAudioOperationForm::comboboxSelectState(QCheckboxCombobox* combo)
{
    QVector<bool> boxes;
    for (int i = 0; i < combo->count(); ++i)
        boxes << combo->itemCheckState(i);
    return AudioTrackChoice::selectState(boxes);
}

// Row 1 is All Audio only in a multi-check list with more than one row. In a single-choice list
// row 1 is the first track and must not be taken for it.
bool QAudioOperationForm::isAllAudioRow(int row) const
{
    return row == 1 && ui->m_cbbAudioList->isMultiCheck() && ui->m_cbbAudioList->count() > 1;
}

// Stores a tick directly in the live track list, without a model setter. Rows that stand for no
// track give a negative entry and are ignored.
void QAudioOperationForm::AudioCheckChange(int row, int state)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEEditConfig* live = model->getEditConfig();
    const int entry = AudioTrackChoice::entryOfRow(*live, row);
    if (entry >= 0)
        live->audioTracks[entry].bChecked = state == Qt::Checked;
}

// Reads the whole program value first, so its other fields survive the write.
void QAudioOperationForm::writeChoice(int audioType, int audioIndex)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEProgramValueInfo choice;
    model->getProgramValueInfo(choice);
    choice.audioType = audioType;
    // With no audio the previous list index is kept and audioIndex is ignored. Callers can
    // therefore pass 0, or the -1 of a failed search, along with type -1.
    if (audioType != -1)
        choice.audioListIndex = audioIndex;
    model->setProgramValueInfo(choice);
}

// Reads the flags that AudioCheckChange stores in the live list, so those have to be up to date
// before this runs. If the first checked track has index 2 the choice becomes type 0, index 2;
// with none checked it becomes type -1.
void QAudioOperationForm::writeFirstCheckedChoice()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    const int first = model->getEditConfig()->firstCheckedAudioIndex();
    writeChoice(first < 0 ? -1 : 0, first);
}

// Keeps the two special rows consistent with the track rows after a click, then writes the choice.
// No Audio clears the other ticks, and All Audio sets them all and clears row 0.
void QAudioOperationForm::AudioCheckClick(int row)
{
    QCheckboxCombobox* combo = ui->m_cbbAudioList;
    if (!editSettings())
        return;
    if (row == 0) {
        combo->setCheckAll(false);
        combo->setCheckState(0, true);
        writeChoice(-1, 0);
        return;
    }
    if (isAllAudioRow(row)) {
        combo->setCheckAll(true);
        combo->setCheckState(0, false);
        writeChoice(0, 0);
        return;
    }
    // A track row was clicked: No Audio is ticked when no track is, All Audio when every track is.
    // With two of three tracks ticked the state is 2, and both special rows lose their ticks.
    const int state = comboboxSelectState(combo);
    combo->setCheckState(0, state == 0);
    if (combo->count() > 1)
        combo->setCheckState(1, state == 1);
    writeFirstCheckedChoice();
}

// A negative row means the combo has no selection, which is no choice to store. Unlike
// AudioCheckClick this leaves the ticks alone and writes only the program value.
void QAudioOperationForm::AudioSelChange(int row)
{
    if (!editSettings() || row < 0)
        return;
    if (row == 0)
        writeChoice(-1, 0);
    else if (isAllAudioRow(row))
        writeChoice(0, 0);
    else
        writeFirstCheckedChoice();
}

// Stores the index in the subtitle section, not in the program value. An unchanged index returns
// early, so the model gets no needless write.
void QAudioOperationForm::audioSelectedChanged(int index)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VESubtitleValue_Info info;
    model->getSubtitleInfo(info);
    if (info.audioIndex == index)
        return;
    info.audioIndex = index;
    model->setSubtitleInfo(info);
}

void QAudioOperationForm::showLevels()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    const VEEditConfig* config = model->getEditConfig();
    ui->m_sliderVolume->setValue(config->audio.volume);
    ui->m_leVolumeValue->setValue(config->audio.volume);
    ui->m_sliderBgVoice->setValue(config->backgroundAudio.weight);
    ui->m_leBgVoiceValue->setValue(config->backgroundAudio.weight);
}

void QAudioOperationForm::requestVolume(int volume)
{
    if (QVideoEditingSettings* model = editSettings())
        model->requestVolume(volume);
}

// The weight is one field of the music section, so the section is read first and its file and loop
// flag are kept. An equal weight writes nothing.
void QAudioOperationForm::requestWeight(int weight)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEAudioBackgroundSettings background;
    model->getAudioBackgroundSettings(background);
    if (background.weight != weight) {
        background.weight = weight;
        model->setAudioBackgroundSettings(background, false);
    }
}

// Scales the slider's fraction to the control's range and drops the decimals: 0.5 gives volume 100
// or weight 50, and 0.999 gives volume 199. The sender decides which, so this only works as a slot
// of these two sliders.
void QAudioOperationForm::progressValue(double fraction)
{
    if (sender() == ui->m_sliderVolume)
        requestVolume(int(fraction * 200));
    else if (sender() == ui->m_sliderBgVoice)
        requestWeight(int(fraction * 100));
}

// Goes through the number box, whose stepped value arrives in numberEdited and from there in the
// model, so steps and typed values take the same path.
void QAudioOperationForm::sliderStepped(int steps)
{
    if (sender() == ui->m_sliderVolume)
        ui->m_leVolumeValue->stepBy(steps);
    else if (sender() == ui->m_sliderBgVoice)
        ui->m_leBgVoiceValue->stepBy(steps);
}

void QAudioOperationForm::numberEdited(int value)
{
    if (sender() == ui->m_leVolumeValue)
        requestVolume(value);
    else if (sender() == ui->m_leBgVoiceValue)
        requestWeight(value);
}

// Offers the dialog the path now in the field, with the user's music folder as the fallback.
QString QAudioOperationForm::startFolder() const
{
    return DialogStartFolder::forFile(
        ui->m_leBgVoicePath->text(), QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
}

// The model is looked up after the dialog closes. A cancelled dialog or the file already shown
// changes nothing.
void QAudioOperationForm::onSetBgVoice()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Audio File"), startFolder(),
        tr("Audio files (*.wav *.mp3 *.aac *.m4a *.wma *.ogg *.ape *.flac *.WAV *.MP3 *.AAC *.M4A *.WMA *.OGG "
           "*.APE *.FLAC);;Video files (*.avi *.mp4 *.mov *.3gp *.flv *.mkv *.rmvb *.wmv *.mpg *.mpeg *.ts "
           "*.trp *.AVI *.MP4 *.MOV *.3GP *.FLV *.MKV *.RMVB *.WMV *.MPG *.MPEG *.TS *.TRP);;All files (*)"));
    QVideoEditingSettings* model = editSettings();
    if (path.isEmpty() || path == ui->m_leBgVoicePath->text() || !model)
        return;
    // Music the edit graph cannot mix would fail the conversion later: refuse it now.
    if (!PickedSound::hasSound(path)) {
        PickedSound::refuse(this, path);
        return;
    }
    // The current section is the starting point, so the loop flag and weight carry over to the new
    // file.
    VEAudioBackgroundSettings s;
    model->getAudioBackgroundSettings(s);
    s.file = path.toStdString();
    if (model->getIsWatermarkAudioStartTime())
        OverlayStartRule::picked(s, model->getTrimStartTime());
    // The field is set by hand because showLevels, which runs on model changes, does not touch the
    // path.
    showMusicPath(path);
    // The second argument is true where the music file is replaced, here and in reset, and false
    // where only the loop flag or weight changes.
    model->setAudioBackgroundSettings(s, true);
}

void QAudioOperationForm::onRepeat()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEAudioBackgroundSettings s;
    model->getAudioBackgroundSettings(s);
    s.loop = ui->m_cbxRepeat->isChecked() ? 1 : 0;
    model->setAudioBackgroundSettings(s, false);
}

// The index may be negative or past the end, so it is checked before it picks a pack.
void QAudioOperationForm::effectsCurrentIndexChanged(int index)
{
    const QList<QFrameChunk*> packs = m_effects->getFrameChunklist();
    if (index < 0 || index >= packs.size())
        return;
    const QFrameChunk* pack = packs.at(index);
    changeSection(&QVideoEditingSettings::getAudioSettings, &QVideoEditingSettings::setAudioSettings,
        [pack, index](VEAudioSettings& s) {
            // One loop fills both arrays, so the frequency and gain of a band share an index:
            // bands 60 at 3 and 1000 at -2 become hz {60, 1000} and db {3, -2}. The pack's index
            // is stored too, which lets loadingSetting select it again.
            s.rate = pack->m_rate;
            std::vector<double> hz;
            std::vector<double> db;
            for (auto it = pack->m_eqMap.cbegin(); it != pack->m_eqMap.cend(); ++it) {
                hz.push_back(it.key());
                db.push_back(it.value());
            }
            s.equalize.setBands(hz.data(), db.data(), int(hz.size()));
            s.effectIndex = index;
        });
}

// Writes default music and audio sections, resets the track choice and then reloads the tab from
// the result.
void QAudioOperationForm::reset()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEEditConfig config;
    model->getEditConfig(config);
    VEAudioBackgroundSettings background;
    showMusicPath(QString());
    model->setAudioBackgroundSettings(background, true);
    VEAudioSettings audio;
    model->setAudioSettings(audio);
    // The tracks' flags live in the live list; the choice goes through the model.
    VEEditConfig* live = model->getEditConfig();
    // Resets the live list first; the type and index it leaves there are then copied into the
    // program value and sent through the setter.
    AudioTrackChoice::reset(*live);
    VEProgramValueInfo choice;
    model->getProgramValueInfo(choice);
    choice.audioType = live->programValue.audioType;
    choice.audioListIndex = live->programValue.audioListIndex;
    model->setProgramValueInfo(choice);
    loadingSetting();
    // Comes after loadingSetting, which sets the list's current pack from the configuration and
    // would otherwise undo the clearing.
    ui->m_effectsList->clearSelectState();
}

// Both ends of a column are inclusive and two pixels stay free between neighbours. At a width of
// 700 the columns are 0 to 189, 192 to 320, 323 to 563 and 566 to 699.
QVector<QEditPanelBase::Column> QAudioOperationForm::columns() const
{
    const int w = width();
    return { { 0, 189 }, { 192, musicColumnRight() }, { w - 377, w - 137 }, { w - kAudioStripWidth, w - 1 } };
}

void QAudioOperationForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintColumns(painter, size(), columns());
}

// The first two columns are laid out from the left edge, the effects and the button strip from the
// right. Most controls are placed from the geometry of one already moved, so the order of the
// lines matters.
void QAudioOperationForm::resizeEvent(QResizeEvent* event)
{
    QEditPanelBase::resizeEvent(event);
    const int w = width();
    ui->m_lblTrack->move(13, 12);
    ui->m_cbbAudioList->move(13, ui->m_lblTrack->geometry().bottom() + 10);
    ui->m_lblVolume->move(13, ui->m_cbbAudioList->geometry().bottom() + 10);
    ui->m_sliderVolume->move(7, ui->m_lblVolume->geometry().bottom() + 10);
    ui->m_leVolumeValue->move(ui->m_sliderVolume->geometry().right() + 6, ui->m_sliderVolume->y());
    ui->m_lblFile->move(205, 12);
    // The music field takes the music column's width that its button and the loop box leave.
    const int fieldRoom = musicColumnRight() - kMusicMargin - ui->m_cbxRepeat->width() - 6
        - ui->m_btnSetBgVoice->width() - 205;
    // With a width of 860, a loop box of 60 and a button of 22, the room is 480 - 13 - 60 - 6 - 22
    // - 205 = 174 pixels. At 750 it would be 64, and the minimum of 110 applies.
    ui->m_leBgVoicePath->resize(qMax(kMusicFieldMinimum, fieldRoom), 22);
    ui->m_leBgVoicePath->move(205, ui->m_lblFile->geometry().bottom() + 10);
    // Beside the field, not over its edge: the field's focus mark shows on all four sides, the button's too.
    ui->m_btnSetBgVoice->move(ui->m_leBgVoicePath->geometry().right() + 1, ui->m_leBgVoicePath->y());
    ui->m_cbxRepeat->move(ui->m_btnSetBgVoice->geometry().right() + 6, ui->m_leBgVoicePath->y());
    ui->m_lblWeight->move(205, ui->m_leBgVoicePath->geometry().bottom() + 10);
    ui->m_sliderBgVoice->move(199, ui->m_lblWeight->geometry().bottom() + 10);
    ui->m_leBgVoiceValue->move(ui->m_sliderBgVoice->geometry().right() + 6, ui->m_sliderBgVoice->y());
    ui->m_lblSoundEffects->move(w - 366, 12);
    ui->m_effectsList->resize(231, ui->m_effectsList->height());
    ui->m_effectsList->move(w - 371, ui->m_lblSoundEffects->geometry().bottom() + 8);
    ui->m_buttonFrom->resize(kAudioStripWidth, height());
    ui->m_buttonFrom->move(w - kAudioStripWidth, 0);
}

int QAudioOperationForm::musicColumnRight() const
{
    return width() - 380;
}

void QAudioOperationForm::showMusicPath(const QString& path)
{
    ui->m_leBgVoicePath->setText(path);
    ui->m_leBgVoicePath->setToolTip(path);
    // QLineEdit leaves the cursor at the end after setText, which would scroll a long path to its
    // tail.
    ui->m_leBgVoicePath->setCursorPosition(0);
}
