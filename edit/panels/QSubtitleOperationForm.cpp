/*
 * Edits which subtitle a video gets and how it is drawn, with the model as the store. The list and
 * m_rows run in step, so an index from the list finds its row's kind and track. Style controls
 * write through changeSection and are refreshed by showStyleNumbers. List actions write the
 * selection, whose subtlType is -1 for none, -2 for closed captions, -3 for a file and 0 for
 * tracks from the list. The list's signals stay unconnected until loadingSetting has filled it
 * once.
 */
#include "QSubtitleOperationForm.h"

#include "DialogStartFolder.h"
#include "QCheckboxCombobox.h"
#include "QCommonButtonForm.h"
#include "QVEInitCtrlStyle.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseButton.h"
#include "QYWBaseSlider.h"
#include "QYWLineEdit.h"
#include "QYWNumberEdit.h"
#include "QYWMessageBox.h"
#include "QYWRadioButton.h"
#include "QYWScrollBar.h"
#include "SubtitleTabMath.h"
#include "ui_QSubtitleOperationForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSkinImage.h>

#include <cmath>

QSubtitleOperationForm::QSubtitleOperationForm(QWidget* parent)
    : QEditPanelBase(parent)
    , ui(new Ui_QSubtitleOperationForm)
{
    ui->setupUi(this);
    initControls();
}

QSubtitleOperationForm::~QSubtitleOperationForm()
{
    // The scroll bar belongs to the popup's view.
    delete ui;
}

void QSubtitleOperationForm::initControls()
{
    for (QYWBaseSlider* s : { ui->m_sliderAlpha, ui->m_sliderPosition, ui->m_sliderScale }) {
        QVEInitCtrlStyle::SetQYWSlider(s);
        connect(s, &QYWBaseSlider::sendProgressValue, this, &QSubtitleOperationForm::progressValue);
        connect(s, &QYWBaseSlider::sendSteps, this, &QSubtitleOperationForm::sliderStepped);
    }
    // The alpha slider counts in stored units, the position slider in thousandths of the margin.
    // The values set here last only until showStyleNumbers puts in the stored ones.
    ui->m_sliderAlpha->setRange(0, 255);
    ui->m_sliderAlpha->setValue(255);
    ui->m_sliderPosition->setRange(0, 1000);
    ui->m_sliderPosition->setValue(50);
    ui->m_sliderScale->setRange(0, 4000);
    ui->m_sliderScale->setValue(2000);

    QVEInitCtrlStyle::SetLabel(ui->m_lblPosition, QObject::tr("Position:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblTrack, QObject::tr("Track:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblTransparency, QObject::tr("Transparency:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblFile, QObject::tr("File:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblMargin, QObject::tr("Margin:"), 12);
    QVEInitCtrlStyle::SetLabel(ui->m_lblScale, QObject::tr("Scale:"), 12);
    // In a stream copy the style's headings and values read as greyed as its boxes do.
    for (QLabel* label : { ui->m_lblPosition, ui->m_lblTransparency, ui->m_lblFile, ui->m_lblMargin, ui->m_lblScale }) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QVEInitCtrlStyle::disabledText());
        label->setPalette(palette);
    }

    QVEInitCtrlStyle::SetQYWLineEdit(ui->m_leFamilyPath);
    ui->m_leFamilyPath->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->m_leFamilyPath->setReadOnly(true);
    ui->m_leFamilyPath->resize(122, 22);
    // A long path keeps its start and the file name in view; the whole path is the tool tip.
    ui->m_leFamilyPath->setElideMode(Qt::ElideMiddle);

    for (QYWNumberEdit* e : { ui->m_lePositionValue, ui->m_leAlphaValue, ui->m_leScaleValue }) {
        QVEInitCtrlStyle::SetQYWLineEdit(e);
        QPalette palette = e->palette();
        palette.setColor(QPalette::Disabled, QPalette::Text, QVEInitCtrlStyle::disabledText());
        e->setPalette(palette);
        e->resize(46, 22);
        connect(e, &QYWNumberEdit::sendValue, this, &QSubtitleOperationForm::numberEdited);
    }
    // The alpha and position boxes count in whole percent while their sliders are finer: 256 alpha
    // levels share 101 box values, so several slider places show the same number.
    ui->m_lePositionValue->setRange(0, 100);
    ui->m_leAlphaValue->setRange(0, 100);
    ui->m_leScaleValue->setRange(SubtitleTabMath::kScaleMinimum, SubtitleTabMath::kScaleMaximum);
    // The slots of the sliders and boxes write only to the model; this callback brings the slider
    // and box of a pair back into step when the style section changes.
    followSections({ QVideoEditingSettings::SubtitleStyle }, [this] { showStyleNumbers(); });

    QVEInitCtrlStyle::SetRadioButton(ui->m_rbtnBottom);
    QVEInitCtrlStyle::SetRadioButton(ui->m_rbtnTop);
    QVEInitCtrlStyle::SetRadioButton(ui->m_rbtnMiddle);
    ui->m_rbtnBottom->setText(QObject::tr("Bottom"));
    ui->m_rbtnTop->setText(QObject::tr("Top"));
    ui->m_rbtnMiddle->setText(QObject::tr("Middle"));
    for (QYWRadioButton* r : { ui->m_rbtnBottom, ui->m_rbtnMiddle, ui->m_rbtnTop }) {
        // The form's width, or the text's with room for the mark when a translation is longer.
        r->resize(qMax(60, r->sizeHint().width() + 8), r->height());
        connect(r, &QRadioButton::toggled, this, &QSubtitleOperationForm::onRadioButton);
    }

    ui->m_btnSetSubtitleFont->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_text_font.png")), true);
    ui->m_btnSetSubtitleFont->setToolTip(QObject::tr("Set Font"));
    ui->m_btnSetFamily->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_family.png")), true);
    ui->m_btnSetFamily->setToolTip(QObject::tr("Open File"));

    connect(ui->m_btnSetSubtitleFont, &QYWBaseButton::clicked, this, &QSubtitleOperationForm::emitSubtitleSetting);
    connect(ui->m_btnSetFamily, &QYWBaseButton::clicked, this, &QSubtitleOperationForm::onSetFamily);
    connect(ui->m_buttonFrom, &QCommonButtonForm::emitReset, this, &QSubtitleOperationForm::reset);
    connect(ui->m_buttonFrom, &QCommonButtonForm::emitApplyToAll, this, &QSubtitleOperationForm::emitApplyToAll);

    QVEInitCtrlStyle::InitYWCheckCombox(ui->m_cbbSubtitleList);
    ui->m_cbbSubtitleList->resize(170, 22);
    QVEInitCtrlStyle::placeComboArrow(ui->m_cbbSubtitleList, 154, 8);
    // Made without a parent: the popup's view takes it over when it becomes that view's scroll
    // bar.
    m_scrollBar = new QYWScrollBar(Qt::Vertical);
    QVEInitCtrlStyle::SetQYWScrollBar(m_scrollBar);
    if (QListWidget* list = ui->m_cbbSubtitleList->popupList())
        list->setVerticalScrollBar(m_scrollBar);

    // Registered unconnected: loadingSetting connects them after the first fill.
    m_comboLinks.add([this] {
        return connect(ui->m_cbbSubtitleList, &QCheckboxCombobox::emitClickCheckbox, this,
            &QSubtitleOperationForm::SubtlCheckClick);
    });
    // Ticks set by code are reported here too, so setCheckAll keeps the tracks' flags current; the
    // click slot above decides the selection.
    m_comboLinks.add([this] {
        return connect(ui->m_cbbSubtitleList, &QCheckboxCombobox::emitStateChange, this,
            &QSubtitleOperationForm::SubtlCheckChange);
    });
    m_comboLinks.add([this] {
        return connect(ui->m_cbbSubtitleList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QSubtitleOperationForm::SubtlSelChange);
    });
    m_comboLinks.disconnectAll();
}

void QSubtitleOperationForm::loadingSetting()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VEEditConfig config;
    model->getEditConfig(config);
    const VESubtitleSettings& style = config.subtitleStyle;
    showStyleNumbers();

    // The reverse of the choice in onRadioButton: 0 is bottom, 16 top and 32 middle. The two must
    // change together.
    QYWRadioButton* radio = style.align == 0 ? ui->m_rbtnBottom
        : style.align == 16                  ? ui->m_rbtnTop
        : style.align == 32                  ? ui->m_rbtnMiddle
                                             : nullptr;
    if (radio) {
        // A newly checked button reports to onRadioButton, which writes the same alignment back,
        // so the stored value stays.
        radio->setChecked(true);
    } else {
        // An alignment the tab does not offer: no button stands for it.
        for (QYWRadioButton* r : { ui->m_rbtnBottom, ui->m_rbtnTop, ui->m_rbtnMiddle }) {
            // Qt refuses to uncheck the checked button of an exclusive group, so the rule is
            // lifted for each button while it is cleared.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    }

    // The current row and the ticks change while the list is emptied and filled; with the links
    // down none of that is written to the model.
    m_comboLinks.disconnectAll();
    ui->m_cbbSubtitleList->deleteAllItem();
    resetSubtlComboxData(config);
    if (config.m_bLossless) {
        // A stream copy takes the tracks as they are: no file, style, place, opacity or size applies.
        for (QWidget* w : std::initializer_list<QWidget*> { ui->m_lblFile, ui->m_leFamilyPath, ui->m_btnSetFamily,
                 ui->m_btnSetSubtitleFont, ui->m_lblPosition, ui->m_rbtnTop, ui->m_rbtnMiddle, ui->m_rbtnBottom,
                 ui->m_lblMargin, ui->m_sliderPosition, ui->m_lePositionValue, ui->m_lblTransparency,
                 ui->m_sliderAlpha, ui->m_leAlphaValue, ui->m_lblScale, ui->m_sliderScale, ui->m_leScaleValue })
            w->setEnabled(false);
    }
    // Other choices leave the field as it is; reset empties it before calling this method.
    if (config.programValue.subtlType == -3)
        showFilePath(QString::fromStdString(config.programValue.subtitleFile));
    m_comboLinks.connectAll();
}

void QSubtitleOperationForm::resetSubtlComboxData(VEEditConfig config)
{
    QCheckboxCombobox* combo = ui->m_cbbSubtitleList;
    combo->deleteAllItem();
    // Built in the same order as the items added below, because the slots use the list's index to
    // look up m_rows.
    m_rows = SubtitleComboRows::build(config);
    combo->setCheckMode(m_rows.lossless());
    for (const SubtitleComboRows::Row& row : m_rows.rows()) {
        switch (row.kind) {
        case SubtitleComboRows::NoSubtitle:
            combo->addItem(QObject::tr("No Subtitle"));
            break;
        case SubtitleComboRows::AllSubtitle:
            combo->addItem(QObject::tr("All Subtitle"));
            combo->addSeparator();
            break;
        case SubtitleComboRows::ClosedCaptions:
            combo->addItem(QObject::tr("Video Internet CC"));
            break;
        case SubtitleComboRows::Track:
            combo->addItem(row.name);
            if (m_rows.lossless())
                combo->setCheckState(combo->count() - 1, config.subtitleTracks.at(row.entry).bChecked);
            break;
        }
    }
    // A row past the items leaves no valid current item.
    combo->setCurrentIndex(m_rows.currentRow() < combo->count() ? m_rows.currentRow() : -1);
    // In a stream copy row 0 is ticked only when it is current and the stored type is -1, and row
    // 1 takes the answer of allTracksChecked. Otherwise the current row is the one ticked here.
    if (m_rows.lossless()) {
        if (m_rows.currentRow() == 0 && config.programValue.subtlType == -1)
            combo->setCheckState(0, true);
        if (combo->count() >= 2)
            combo->setCheckState(1, m_rows.allTracksChecked());
    } else {
        combo->setCheckState(combo->currentIndex(), true);
    }
}

int QSubtitleOperationForm::comboboxSelectState(QCheckboxCombobox* combo)
{
    // Answers 0 for no tick, 1 for all and 2 for some, counting from row 2 because the first two
    // rows are not tracks. Five rows hold three tracks: two ticks give 2, three give 1. With
    // exactly two rows there is nothing to count and the answer is 1.
    const int count = combo->count();
    if (count < 3)
        return count == 2 ? 1 : 0;
    int checked = 0;
    for (int i = 2; i < count; ++i)
        checked += combo->itemCheckState(i) ? 1 : 0;
    if (checked == count - 2)
        return 1;
    return checked > 0 ? 2 : 0;
}

template <class Change>
void QSubtitleOperationForm::writeSelection(Change&& change)
{
    // The stored section is read, changed and set as a whole, so fields that the change leaves
    // alone keep their values.
    changeSection(&QVideoEditingSettings::getProgramValueInfo, &QVideoEditingSettings::setProgramValueInfo,
        [&change](VEProgramValueInfo& info) { change(info); });
}

void QSubtitleOperationForm::writeStyleBack()
{
    // The change is empty: the style goes back to the model with the values it already had.
    changeSection(&QVideoEditingSettings::getSubtitleSettings, &QVideoEditingSettings::setSubtitleSettings,
        [](VESubtitleSettings&) {});
}

void QSubtitleOperationForm::showFilePath(const QString& path)
{
    ui->m_leFamilyPath->setText(path);
    ui->m_leFamilyPath->setToolTip(path);
    ui->m_leFamilyPath->setCursorPosition(0);
}

void QSubtitleOperationForm::SubtlSelChange(int index)
{
    QVideoEditingSettings* model = editSettings();
    // The index is -1 when the list has no current row, and nothing is written then.
    if (!model || index < 0 || index >= m_rows.rows().size())
        return;
    const SubtitleComboRows::Row row = m_rows.rows().at(index);
    switch (row.kind) {
    case SubtitleComboRows::NoSubtitle:
        writeSelection([](VEProgramValueInfo& info) { info.subtlType = -1; });
        return;
    case SubtitleComboRows::ClosedCaptions:
        writeSelection([](VEProgramValueInfo& info) { info.subtlType = -2; });
        return;
    case SubtitleComboRows::AllSubtitle:
        writeSelection([](VEProgramValueInfo& info) {
            info.subtlType = 0;
            info.subtitleListIndex = 0;
        });
        writeStyleBack();
        return;
    case SubtitleComboRows::Track:
        break;
    }
    // The track's kind decides the type. Outside a stream copy, entry 2 gives -3, index 2 and its
    // path when it is a side-car file, and type 0 with index 2 otherwise. In a stream copy only an
    // embedded track gives 0. Anything else, such as an entry outside the list, gives -1 and
    // leaves the stored index and file alone.
    const QList<EVSubtitleTrack>& live = model->getEditConfig()->subtitleTracks;
    const bool inList = row.entry >= 0 && row.entry < live.size();
    int choice = -1;
    std::string file;
    if (inList) {
        const SubtitleTrackInfo& track = live.at(row.entry).trackInfo;
        if (!m_rows.lossless()) {
            choice = 0;
            if (track.kind == SubtitleTrackInfo::SideCarFile) {
                choice = -3;
                file = track.filePath;
            }
        } else if (track.kind == SubtitleTrackInfo::EmbeddedTrack) {
            choice = 0;
        }
    }
    writeSelection([&](VEProgramValueInfo& info) {
        info.subtlType = choice;
        if (choice == 0 || choice == -3)
            info.subtitleListIndex = inList ? row.entry : -1;
        if (choice == -3)
            info.subtitleFile = file;
    });
    writeStyleBack();
    if (m_rows.lossless() || choice != -3)
        showFilePath(QString());
    else
        showFilePath(QString::fromStdString(file));
}

void QSubtitleOperationForm::SubtlCheckChange(int index, int state)
{
    QVideoEditingSettings* model = editSettings();
    if (!model || index < 0 || index >= m_rows.rows().size())
        return;
    const SubtitleComboRows::Row& row = m_rows.rows().at(index);
    if (row.kind != SubtitleComboRows::Track)
        return;
    // A reference into the model's own list: the flag is changed in place and no setter runs. A
    // partly checked state counts as not ticked.
    QList<EVSubtitleTrack>& live = model->getEditConfig()->subtitleTracks;
    if (row.entry >= 0 && row.entry < live.size())
        live[row.entry].bChecked = state == Qt::Checked;
}

void QSubtitleOperationForm::SubtlCheckClick(int index)
{
    QVideoEditingSettings* model = editSettings();
    if (!model || index < 0 || index >= m_rows.rows().size())
        return;
    QCheckboxCombobox* combo = ui->m_cbbSubtitleList;
    VEProgramValueInfo stored;
    model->getProgramValueInfo(stored);
    const SubtitleComboRows::Row& row = m_rows.rows().at(index);
    if (row.kind == SubtitleComboRows::AllSubtitle) {
        // Row 0 is cleared after setCheckAll, since "no subtitle" cannot stand beside ticked
        // tracks.
        combo->setCheckAll(true);
        combo->setCheckState(0, false);
        // Only a stored -1 is replaced; a choice made earlier stays the stored one.
        if (stored.subtlType == -1) {
            writeSelection([](VEProgramValueInfo& info) {
                info.subtlType = 0;
                info.subtitleListIndex = 0;
            });
        }
        return;
    }
    if (row.kind == SubtitleComboRows::NoSubtitle) {
        combo->setCheckAll(false);
        combo->setCheckState(0, true);
        writeSelection([](VEProgramValueInfo& info) { info.subtlType = -1; });
        return;
    }
    // The rows at the top follow the tracks. With three tracks and one ticked the state is 2 and
    // neither is ticked; with none ticked row 0 gets its tick back, and with all ticked the row
    // for all tracks gets one.
    const int state = comboboxSelectState(combo);
    combo->setCheckState(0, state == 0);
    if (m_rows.rows().size() > 1 && m_rows.rows().at(1).kind == SubtitleComboRows::AllSubtitle)
        combo->setCheckState(1, state == 1);
    if (row.kind == SubtitleComboRows::ClosedCaptions) {
        writeSelection([](VEProgramValueInfo& info) { info.subtlType = -2; });
        return;
    }
    if (m_rows.lossless())
        return; // the checked flags carry the ticked tracks
    const QList<EVSubtitleTrack>& live = model->getEditConfig()->subtitleTracks;
    // The flags read here are those SubtlCheckChange stores. Without a tick the type stays -1;
    // otherwise the first ticked track wins and the loop stops. With track 0 unticked, track 1 a
    // ticked side-car file and track 2 ticked too, the result is -3 with the path of track 1, and
    // the stored index is left alone.
    writeSelection([&live](VEProgramValueInfo& info) {
        info.subtlType = -1;
        for (int i = 0; i < live.size(); ++i) {
            if (!live.at(i).bChecked)
                continue;
            if (live.at(i).trackInfo.kind == SubtitleTrackInfo::SideCarFile) {
                info.subtlType = -3;
                info.subtitleFile = live.at(i).trackInfo.filePath;
            } else {
                info.subtlType = 0;
                info.subtitleListIndex = i;
            }
            break;
        }
    });
}

bool QSubtitleOperationForm::isReadableSubtitle(const QString& path) const
{
    // A folder or a missing path fails before the model is asked; without a model an existing file
    // passes.
    if (!QFileInfo(path).isFile())
        return false;
    QVideoEditingSettings* model = editSettings();
    return !model || model->isReadableSubtitle(path);
}

void QSubtitleOperationForm::onSetFamily()
{
    const QString shown = ui->m_leFamilyPath->text();
    const QString start = DialogStartFolder::forFile(shown, QString());
    const QString path = QFileDialog::getOpenFileName(this, QObject::tr("Open Subtitle File"), start,
        QObject::tr("Subtitles (*.ass *.ssa *.srt *.sub *.smi *.sami *.sup *.lrc *.vtt "
                    "*.ASS *.SSA *.SRT *.SUB *.SMI *.SAMI *.SUP *.LRC *.VTT)"),
        nullptr, QFileDialog::DontUseNativeDialog);
    // Cancelling gives an empty path, and picking the file already shown must not add a second
    // entry for it.
    if (path.isEmpty() || path == shown || !editSettings())
        return;
    // A file the edit graph would refuse is refused now, not when the conversion fails.
    if (!isReadableSubtitle(path)) {
        QYWMessageBox::ShowMessage(this,
            QObject::tr("\"%1\" cannot be used: it is not a subtitle file the program can read.")
                .arg(QFileInfo(path).fileName()),
            QObject::tr("Open Subtitle File"), QYWMessageBox::IconWarning, QYWMessageBox::ButtonsOk);
        return;
    }
    addFile(path);
}

void QSubtitleOperationForm::addFile(const QString& path)
{
    QVideoEditingSettings* model = editSettings();
    const QFileInfo file(path);
    // A file movie.en.srt becomes "movie.en (SRT)". Both values go into one arg() call, so a
    // percent sign followed by a digit in the file name is not taken for a place marker.
    const QString name = QStringLiteral("%2 (%1)").arg(file.suffix().toUpper(), file.completeBaseName());

    QList<EVSubtitleTrack>& live = model->getEditConfig()->subtitleTracks;
    // The size before the append is the position of the new entry; it serves as the track's index,
    // the row's entry and the stored subtitleListIndex.
    const int n = live.size();
    EVSubtitleTrack entry;
    entry.bChecked = false;
    entry.trackInfo.kind = SubtitleTrackInfo::SideCarFile;
    entry.trackInfo.index = n;
    entry.trackInfo.displayName = name.toStdString();
    entry.trackInfo.filePath = path.toStdString();
    live.append(entry);

    ui->m_cbbSubtitleList->addItem(name);
    const int row = m_rows.appendTrack(n, name);
    // With the links up, making the row current runs SubtlSelChange, which looks it up in m_rows
    // and in the live list, so both must hold the new entry by now.
    ui->m_cbbSubtitleList->setCurrentIndex(row);
    ui->m_cbbSubtitleList->setCheckState(row, true);

    // Written after the list's own reports, so this choice stands whatever SubtlSelChange stored;
    // in a stream copy that would have been -1.
    writeSelection([&](VEProgramValueInfo& info) {
        info.subtlType = -3;
        info.subtitleListIndex = n;
        info.subtitleFile = path.toStdString();
    });
    // The list was extended in place; a copy goes to the setter, so it is not handed the model's
    // own list as its argument.
    QList<EVSubtitleTrack> tracks = model->getEditConfig()->subtitleTracks;
    model->setSubtitleTrackList(tracks);
    VEProgramValueInfo stored;
    model->getProgramValueInfo(stored);
    showFilePath(QString::fromStdString(stored.subtitleFile));
    writeStyleBack();
}

void QSubtitleOperationForm::showStyleNumbers()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VESubtitleSettings style;
    model->getSubtitleSettings(style);
    ui->m_sliderAlpha->setValue(style.alpha);
    ui->m_leAlphaValue->setValue(SubtitleTabMath::alphaPercent(style.alpha));
    // marginV is a fraction: 0.05 puts the slider at 50 of 1000.
    ui->m_sliderPosition->setValue(style.marginV * 1000);
    ui->m_lePositionValue->setValue(SubtitleTabMath::marginPercent(style.marginV));
    // scaleX speaks for both directions, as the scale controls write the same number to scaleY.
    ui->m_sliderScale->setValue(SubtitleTabMath::scaleSliderValue(style.scaleX));
    ui->m_leScaleValue->setValue(style.scaleX);
}

void QSubtitleOperationForm::progressValue(double f)
{
    // Outside a signal there is no sender, so no control matches and the style stays as it is.
    QObject* from = sender();
    changeSection(&QVideoEditingSettings::getSubtitleSettings, &QVideoEditingSettings::setSubtitleSettings,
        [&](VESubtitleSettings& style) {
            // The fraction becomes a stored unit before it is compared: small moves of the mouse
            // can give the same alpha, and false then says that nothing changed.
            if (from == ui->m_sliderAlpha) {
                const int alpha = SubtitleTabMath::alphaFromFraction(f);
                if (style.alpha == alpha)
                    return false;
                style.alpha = alpha;
                return true;
            }
            if (from == ui->m_sliderPosition) {
                if (style.marginV == f)
                    return false;
                style.marginV = f;
                return true;
            }
            if (from == ui->m_sliderScale) {
                const int scale = int(SubtitleTabMath::scaleFromFraction(f));
                if (style.scaleX == scale)
                    return false;
                style.scaleX = style.scaleY = scale;
                return true;
            }
            return false;
        });
}

void QSubtitleOperationForm::sliderStepped(int steps)
{
    // A step goes to the number box and so counts in the box's units and range: percent for the
    // position, not the slider's thousandths.
    QObject* from = sender();
    if (from == ui->m_sliderAlpha)
        ui->m_leAlphaValue->stepBy(steps);
    else if (from == ui->m_sliderPosition)
        ui->m_lePositionValue->stepBy(steps);
    else if (from == ui->m_sliderScale)
        ui->m_leScaleValue->stepBy(steps);
}

void QSubtitleOperationForm::numberEdited(int value)
{
    QObject* from = sender();
    changeSection(&QVideoEditingSettings::getSubtitleSettings, &QVideoEditingSettings::setSubtitleSettings,
        [&](VESubtitleSettings& style) {
            if (from == ui->m_leAlphaValue) {
                const int alpha = SubtitleTabMath::alphaFromPercent(value);
                if (style.alpha == alpha)
                    return false;
                style.alpha = alpha;
                return true;
            }
            if (from == ui->m_lePositionValue) {
                // Dividing by 100.0 keeps the fraction: 5 becomes 0.05, where whole numbers would
                // give 0.
                const double margin = SubtitleTabMath::clampPercent(value) / 100.0;
                if (style.marginV == margin)
                    return false;
                style.marginV = margin;
                return true;
            }
            if (from == ui->m_leScaleValue) {
                const int scale = SubtitleTabMath::clampScale(value);
                if (style.scaleX == scale)
                    return false;
                style.scaleX = style.scaleY = scale;
                return true;
            }
            return false;
        });
}

void QSubtitleOperationForm::onRadioButton()
{
    auto* from = qobject_cast<QYWRadioButton*>(sender());
    // The button being unchecked reports too; the one checked decides.
    if (!from || !from->isChecked())
        return;
    const int align = from == ui->m_rbtnTop ? 16 : from == ui->m_rbtnMiddle ? 32 : 0;
    changeSection(&QVideoEditingSettings::getSubtitleSettings, &QVideoEditingSettings::setSubtitleSettings,
        [align](VESubtitleSettings& style) { style.align = align; });
}

void QSubtitleOperationForm::reset()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    // A freshly constructed style stands for the defaults. It is stored before the config is read,
    // so the copy below has it too.
    VESubtitleSettings style;
    model->setSubtitleSettings(style);

    VEEditConfig config;
    model->getEditConfig(config);
    QCheckboxCombobox* combo = ui->m_cbbSubtitleList;
    const int count = config.programValue.subtitleCount;
    // The boxes report to SubtlCheckChange, which keeps the tracks' checked flags in step.
    if (!config.m_bLossless) {
        // Row 0 is set after setCheckAll so that its own state is the one that stays.
        combo->setCheckAll(false);
        combo->setCheckState(0, true);
    } else if (count < 2) {
        combo->setCheckState(0, true);
    } else {
        combo->setCheckAll(true);
        combo->setCheckState(0, false);
    }
    // A stream copy with three tracks ends with type 0 and index 1; with fewer than two, or
    // outside a stream copy, type and index are both -1.
    writeSelection([&](VEProgramValueInfo& info) {
        info.subtitleFile.clear();
        if (config.m_bLossless && count >= 2) {
            info.subtlType = 0;
            info.subtitleListIndex = 1;
        } else {
            info.subtlType = -1;
            info.subtitleListIndex = -1;
        }
    });
    showFilePath(QString());
    // Rebuilds the list and the controls from what was just stored, so it has to come last.
    loadingSetting();
}

void QSubtitleOperationForm::subtitleSelectedChanged(int index)
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    VESubtitleValue_Info info;
    model->getSubtitleInfo(info);
    if (info.subtitleIndex == index)
        return;
    info.subtitleIndex = index;
    const QString path = ui->m_cbbSubtitleList->itemData(index).toString();
    info.subtitleFile = path.toStdString();
    model->setSubtitleInfo(info);
    showFilePath(path);
    writeStyleBack();
}

int QSubtitleOperationForm::columnOffset() const
{
    // Gives the width of each of the two flexible columns: 206 and 134 pixels are fixed and three
    // gaps take 2 each, 346 in all. A form 766 wide gives (766 - 346) / 2 = 210; at 767 it is
    // still 210, and the spare pixel widens the last gap.
    return (width() - 1 - 345) / 2;
}

void QSubtitleOperationForm::resizeEvent(QResizeEvent* event)
{
    QEditPanelBase::resizeEvent(event);
    // The bottom and right of a QRect are the last pixels inside it, so + 10 leaves 9 pixels free.
    // The path field at x 18, 122 wide, ends at 139, and the button after it starts at 140.
    const auto bottom = [](QWidget* w) { return w->geometry().bottom(); };
    const auto right = [](QWidget* w) { return w->geometry().right(); };
    ui->m_lblTrack->move(18, 12);
    ui->m_cbbSubtitleList->move(18, bottom(ui->m_lblTrack) + 10);
    ui->m_lblFile->move(18, bottom(ui->m_cbbSubtitleList) + 10);
    ui->m_leFamilyPath->move(18, bottom(ui->m_lblFile) + 10);
    // Beside the field, not over its edge: the field's focus mark shows on all four sides, the button's too.
    ui->m_btnSetFamily->move(right(ui->m_leFamilyPath) + 1, ui->m_leFamilyPath->y());
    ui->m_btnSetSubtitleFont->move(right(ui->m_btnSetFamily) + 6, ui->m_leFamilyPath->y());

    ui->m_lblPosition->move(226, 12);
    ui->m_rbtnTop->move(226, bottom(ui->m_lblPosition) + 10);
    ui->m_rbtnMiddle->move(right(ui->m_rbtnTop), ui->m_rbtnTop->y());
    ui->m_rbtnBottom->move(right(ui->m_rbtnMiddle) + 12, ui->m_rbtnTop->y());
    ui->m_lblMargin->move(226, bottom(ui->m_rbtnTop) + 10);
    ui->m_sliderPosition->move(220, bottom(ui->m_lblMargin) + 10);
    ui->m_lePositionValue->move(right(ui->m_sliderPosition) + 6, ui->m_sliderPosition->y());

    // The third column starts at c + 210 and its contents move with it: the headings keep 18
    // pixels from its edge, the sliders 12.
    const int c = columnOffset();
    ui->m_lblTransparency->move(c + 228, 12);
    ui->m_sliderAlpha->move(c + 222, bottom(ui->m_lblTransparency) + 10);
    ui->m_leAlphaValue->move(right(ui->m_sliderAlpha) + 6, ui->m_sliderAlpha->y());
    ui->m_lblScale->move(c + 228, bottom(ui->m_leAlphaValue) + 10);
    ui->m_sliderScale->move(c + 222, bottom(ui->m_lblScale) + 10);
    ui->m_leScaleValue->move(right(ui->m_sliderScale) + 6, bottom(ui->m_lblScale) + 10);

    // Fills the last column, so the 134 must match the one in columns().
    ui->m_buttonFrom->resize(134, height());
    ui->m_buttonFrom->move(width() - 134, 0);
}

QVector<QEditPanelBase::Column> QSubtitleOperationForm::columns() const
{
    const int c = columnOffset();
    // At a width of 766 these are 0..205, 208..417, 420..629 and 632..765. The fixed positions in
    // resizeEvent rest on the same edges.
    return { { 0, 205 }, { 208, c + 207 }, { c + 210, 2 * c + 209 }, { width() - 134, width() - 1 } };
}

void QSubtitleOperationForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintColumns(painter, size(), columns());
}
