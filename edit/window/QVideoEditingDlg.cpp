/*
 * Runs a frameless window of fixed size in which one video segment is previewed and edited on tabs
 * that share one settings model. Loading is staged: the first show starts a timer, the timer
 * creates the preview player and starts a thread that probes the source behind a blocking dialog,
 * and a queued signal brings the result back to the GUI thread, which opens the player, fills the
 * model and enables the controls. The source and configuration must be set before that timer
 * fires. Afterwards the caller reads the edits from the model and the "Apply to all" sections from
 * the stash.
 */
#include "QVideoEditingDlg.h"

#include "ui_QVideoEditingDlg.h"

#include "EditPreviewSink.h"
#include "NorvaCodecLoader.h"
#include "QAdjustOperationForm.h"
#include "QAudioOperationForm.h"
#include "QAudioTagForm.h"
#include "QCaptureSettingDlg.h"
#include "QEffectOperationForm.h"
#include "QMediaForm.h"
#include "QMessageOpacityForm.h"
#include "QPlayerOperationForm.h"
#include "QProgressIndicator.h"
#include "QSkinImage.h"
#include "QSubtitleOperationForm.h"
#include "QSubtitleSettingDlg.h"
#include "QTrimOperationForm.h"
#include "QVEInitCtrlStyle.h"
#include "QVedioEditSettingXml.h"
#include "QVideoEditTag.h"
#include "QVideoEditingSettings.h"
#include "QWaitForDlg.h"
#include "QWatermarkOperationForm.h"
#include "QWatermartTextSettingDlg.h"
#include "QYWBaseButton.h"
#include "QYWMenu.h"
#include "QYWMessageBox.h"
#include "SnapshotName.h"
#include "SnapshotNotePlace.h"
#include "TabOrder.h"
#include "TabRowKeys.h"
#include "VECommonClass.h"
#include "WindowActivation.h"
#include "YWInfoClass.h"
#include "YWInfoManager.h"
#include "YWPlayerManager.h"
#include "rectSize.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

QVideoEditingDlg::QVideoEditingDlg(QWidget* parent)
    : QYWDialog(parent)
    , ui(new Ui_QVideoEditingDlg)
{
    // The player's library loads while the window is built and shown (a no-op once loaded).
    NorvaCodecLoader::preload();
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setBackgroundImage(QSkinImage::resource(QStringLiteral("/VEditSource/background.png")), true);

    // Started by setVisible on the first show; being single-shot, it begins one load.
    m_loadingTimer = new QTimer(this);
    m_loadingTimer->setSingleShot(true);
    connect(m_loadingTimer, &QTimer::timeout, this, &QVideoEditingDlg::loadingTimer);
    // The signal is emitted on the loader thread. Queuing it makes threadComplete run on the GUI
    // thread, where the player and the widgets may be touched.
    connect(this, &QVideoEditingDlg::emitThreadComplete, this, &QVideoEditingDlg::threadComplete,
        Qt::QueuedConnection);

    // The calls further down use the tab bar, the panels and the spinner without null checks, so
    // initControls and initEditTag have to come first.
    initControls();
    initMenu();
    ininScreenshotsInfo();
    initEditTag();

    setStretchPolicy(StretchNone);
    setFixedSize(826, 546);
    m_tabBar->setHiddenTag(TabTag);
    orderTabStops();
    // The window starts in its loading state; threadComplete ends it.
    showLoading(true);

    QVEInitCtrlStyle::SetPalette(this, QPalette::WindowText, QVEInitCtrlStyle::lightText());
    QVEInitCtrlStyle::SetFont(this, 12);
    const rectSize corners { 70, 70 };
    setGridViewInfo(corners, corners, corners, corners);
    setWindowTitle(tr("Video Edit"));
    // Registered by name so that values of these types can travel through queued connections.
    qRegisterMetaType<VECropSettings>("VECropSettings");
    qRegisterMetaType<VEWatermarkSettings>("VEWatermarkSettings");
}

QVideoEditingDlg::~QVideoEditingDlg()
{
    // Only a started loader is waited for; it checks the flag between its probing steps.
    m_stopLoader = true;
    // The thread has to be over before m_infoManager is deleted, because OnExecute reads the
    // source through it.
    Stop();
    // A deleted child takes itself off its parent's list, so the base destructor does not delete
    // it again. Members that are already null, as after hideMediaForm, are harmless to delete.
    delete m_tabBar;
    delete m_infoManager;
    // The player goes before the preview panel, whose picture windows it draws into.
    delete m_player;
    m_player = nullptr;
    delete m_mediaForm;
    delete m_playerBar;
    delete m_trimForm;
    delete m_model;
    delete m_adjustForm;
    delete m_effectForm;
    delete m_watermarkForm;
    delete m_subtitleForm;
    delete m_audioForm;
    delete m_tagForm;
    delete m_snapshotMenu;
    delete m_toast;
    delete ui;
}

void QVideoEditingDlg::initControls()
{
    // The player and the model are created ahead of the sink, the media panel and the connections,
    // all of which need them.
    m_player = new YWPlayerManager(nullptr);
    m_infoManager = new YWInfoManager(nullptr);
    m_infoManager->createrPlayer();
    m_model = new QVideoEditingSettings(this);
    m_sink = new EditPreviewSink(m_model, m_player, this);

    ui->m_btnClose->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_close.png")), true);
    ui->m_btnMin->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_min.png")), true);
    ui->m_btnMin->setEnabled(false);
    ui->m_btnMax->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_max.png")), true);
    ui->m_btnMax->setEnabled(false);
    connect(ui->m_btnClose, &QAbstractButton::clicked, this, &QDialog::close);
    connect(ui->m_btnMin, &QAbstractButton::clicked, this, &QWidget::showMinimized);
    QVEInitCtrlStyle::SetYWButton(ui->m_btnOK, 70, 28);
    ui->m_btnOK->setText(tr("OK"));
    QVEInitCtrlStyle::SetYWButton(ui->m_btnCancel, 70, 28);
    ui->m_btnCancel->setText(tr("Cancel"));
    connect(ui->m_btnOK, &QAbstractButton::clicked, this, &QVideoEditingDlg::onOK);
    connect(ui->m_btnCancel, &QAbstractButton::clicked, this, &QDialog::close);
    setDialogButtons(ui->m_btnOK, ui->m_btnCancel);
    ui->m_btnPreviousFile->setButtonImage(
        QSkinImage::resource(QStringLiteral("/VEditSource/btn_previous.png")), true);
    ui->m_btnNextFile->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/btn_next.png")), true);
    ui->m_btnPreviousFile->hide();
    ui->m_btnNextFile->hide();
    connect(ui->m_btnPreviousFile, &QAbstractButton::clicked, this, &QVideoEditingDlg::emitPreviousFile);
    connect(ui->m_btnNextFile, &QAbstractButton::clicked, this, &QVideoEditingDlg::emitNextFile);

    m_playerBar = new QPlayerOperationForm(this);
    // The bar and the player talk to each other directly. Snapshots come to this window instead,
    // because it holds the target folder and the image format.
    connect(m_player, &YWPlayerManager::emitPlayFinish, m_playerBar, &QPlayerOperationForm::playFinish);
    connect(m_player, &YWPlayerManager::emitPlayProgress, m_playerBar, &QPlayerOperationForm::setPlayProcess);
    connect(m_player, &YWPlayerManager::emitPlayTime, m_playerBar, &QPlayerOperationForm::setTime);
    // emitPlayState is overloaded, so the bool version has to be picked explicitly.
    connect(m_player, qOverload<bool>(&YWPlayerManager::emitPlayState), m_playerBar,
        &QPlayerOperationForm::showPlayOrPause);
    connect(m_player, &YWPlayerManager::emitIsHaveVideo, this, &QVideoEditingDlg::isHaveVideo);
    connect(m_playerBar, &QPlayerOperationForm::emitPlay, m_player, &YWPlayerManager::onPlay);
    connect(m_playerBar, &QPlayerOperationForm::emitPause, m_player, &YWPlayerManager::onPause);
    connect(m_playerBar, &QPlayerOperationForm::emitStop, m_player, &YWPlayerManager::onStop);
    connect(m_playerBar, &QPlayerOperationForm::emitProgressValue, m_player, &YWPlayerManager::progressValueChange);
    connect(m_playerBar, &QPlayerOperationForm::emitSliderPress, m_player, &YWPlayerManager::beginAsyncSeek);
    connect(m_playerBar, &QPlayerOperationForm::emitSliderRelease, m_player, &YWPlayerManager::endAsyncSeek);
    connect(m_playerBar, &QPlayerOperationForm::emitSnapshot, this, &QVideoEditingDlg::onSnapshot);
    connect(m_playerBar, &QPlayerOperationForm::emitSnapshotMenu, this, &QVideoEditingDlg::onSnapshotMenu);

    m_mediaForm = new QMediaForm(m_player, this);

    m_trimForm = new QTrimOperationForm(this);
    connect(m_player, &YWPlayerManager::emitPlayFinish, m_trimForm, &QTrimOperationForm::playFinish);
    connect(m_player, &YWPlayerManager::emitPlayProgress, m_trimForm, &QTrimOperationForm::setPlayProcess);
    // The trim tab follows emitPlayTime2 where the player bar follows emitPlayTime, so the two
    // time labels are fed separately.
    connect(m_player, &YWPlayerManager::emitPlayTime2, m_trimForm, &QTrimOperationForm::setTime);
    connect(m_player, qOverload<bool>(&YWPlayerManager::emitPlayState), m_trimForm,
        &QTrimOperationForm::showPlayOrPause);
    connect(m_player, &YWPlayerManager::emitTrimPlayState, m_trimForm, &QTrimOperationForm::showTrimPlayOrPause);
    connect(m_player, &YWPlayerManager::emitStartEndProgressValue, m_trimForm,
        &QTrimOperationForm::setStartEndProgressValue);
    connect(m_trimForm, &QTrimOperationForm::emitTrimPlay, m_player, &YWPlayerManager::onTrimPlay);
    connect(m_trimForm, &QTrimOperationForm::emitPause, m_player, &YWPlayerManager::onPause);
    connect(m_trimForm, &QTrimOperationForm::emitTrimPause, m_player, &YWPlayerManager::onTrimPause);
    connect(m_trimForm, &QTrimOperationForm::emitStop, m_player, &YWPlayerManager::onStop);
    connect(m_trimForm, &QTrimOperationForm::emitPlay, m_player, &YWPlayerManager::onPlay);
    connect(m_trimForm, &QTrimOperationForm::emitSliderSendPlayProToPlay, m_player,
        &YWPlayerManager::progressValueChange);
    connect(m_trimForm, &QTrimOperationForm::emitSliderMousePress, m_player, &YWPlayerManager::beginAsyncSeek);
    connect(m_trimForm, &QTrimOperationForm::emitSliderMouseRelease, m_player, &YWPlayerManager::endAsyncSeek);
    connect(m_trimForm, &QTrimOperationForm::emitPreviousStep, m_player, &YWPlayerManager::onPreviousStep);
    connect(m_trimForm, &QTrimOperationForm::emitNextStep, m_player, &YWPlayerManager::onNextStep);
    // The range is the model's: the tab asks it, the preview follows its announcement.
    connect(m_trimForm, &QTrimOperationForm::emitTrim, this, &QVideoEditingDlg::trimRequested);
    connect(m_trimForm, &QTrimOperationForm::emitTrimChapter, this, &QVideoEditingDlg::trimRequested);
    connect(m_trimForm, &QTrimOperationForm::emitReset, this, &QVideoEditingDlg::resetRequested);
    connect(m_trimForm, &QTrimOperationForm::emitSnapshot, this, &QVideoEditingDlg::onSnapshot);
    connect(m_trimForm, &QTrimOperationForm::emitSnapshotMenu, this, &QVideoEditingDlg::onSnapshotMenu);

    m_adjustForm = new QAdjustOperationForm(this);
    // The panels' "Apply to all" signals share one slot, which tells them apart by sender();
    // another panel connected here needs its own branch there.
    connect(m_adjustForm, &QAdjustOperationForm::emitApplyToAll, this, &QVideoEditingDlg::onApplyToAll);
    m_effectForm = new QEffectOperationForm(this);
    connect(m_effectForm, &QEffectOperationForm::emitApplyToAll, this, &QVideoEditingDlg::onApplyToAll);
    m_watermarkForm = new QWatermarkOperationForm(this);
    connect(m_watermarkForm, &QWatermarkOperationForm::emitApplyToAll, this, &QVideoEditingDlg::onApplyToAll);
    connect(m_watermarkForm, &QWatermarkOperationForm::emitWatermartTextSetting, this,
        &QVideoEditingDlg::onWatermartTextSetting);
    m_subtitleForm = new QSubtitleOperationForm(this);
    connect(m_subtitleForm, &QSubtitleOperationForm::emitAddSubtitleToCmb, this,
        &QVideoEditingDlg::emitAddSubtitleToCmb);
    connect(m_subtitleForm, &QSubtitleOperationForm::emitApplyToAll, this, &QVideoEditingDlg::onApplyToAll);
    connect(m_subtitleForm, &QSubtitleOperationForm::emitSubtitleSetting, this,
        &QVideoEditingDlg::onSubtitleSetting);
    m_audioForm = new QAudioOperationForm(this);
    connect(m_audioForm, &QAudioOperationForm::emitApplyToAll, this, &QVideoEditingDlg::onApplyToAll);
    m_tagForm = new QAudioTagForm(this);

    m_spinner = new QProgressIndicator(this);
    m_spinner->setIndicatorPolicy(QProgressIndicator::Dots);
    m_spinner->resize(80, 80);
    m_spinner->setColor(QColor(157, 157, 204));
    m_spinner->hide();
    m_spinner->stopAnimation();

    // This leaves the trim panel as the one shown operation panel, which matches the tab that
    // initEditTag selects.
    for (QWidget* hidden : { static_cast<QWidget*>(m_adjustForm), static_cast<QWidget*>(m_subtitleForm),
             static_cast<QWidget*>(m_audioForm), static_cast<QWidget*>(m_effectForm),
             static_cast<QWidget*>(m_watermarkForm), static_cast<QWidget*>(m_playerBar),
             static_cast<QWidget*>(m_tagForm) })
        hidden->hide();

    m_trimForm->setEditSettings(m_model);
    for (QEditPanelBase* panel : { static_cast<QEditPanelBase*>(m_adjustForm),
             static_cast<QEditPanelBase*>(m_effectForm), static_cast<QEditPanelBase*>(m_watermarkForm),
             static_cast<QEditPanelBase*>(m_subtitleForm), static_cast<QEditPanelBase*>(m_audioForm),
             static_cast<QEditPanelBase*>(m_tagForm) })
        panel->setEditSettings(m_model);
}

void QVideoEditingDlg::initMenu()
{
    m_openFolderAction = new QAction(tr("Open Folder"), this);
    m_settingsAction = new QAction(tr("Settings"), this);
    m_snapshotMenu = new QYWMenu(this);
    m_snapshotMenu->setFrameWidth(1);
    m_snapshotMenu->setFrameColor(QColor(74, 74, 74));
    m_snapshotMenu->setAreaColor(QColor(51, 51, 51));
    m_snapshotMenu->setItemColor(QColor(51, 51, 51));
    m_snapshotMenu->setItemTextColor(QColor(246, 246, 246));
    m_snapshotMenu->setItemSelectColor(QColor(105, 105, 105));
    m_snapshotMenu->setItemTextSelectColor(QColor(246, 246, 246));
    m_snapshotMenu->setItemTextEabledColor(QColor(89, 104, 130));
    m_snapshotMenu->setItemEabledColor(QColor(51, 51, 51));
    m_snapshotMenu->setSeparatorColor(QColor(74, 74, 74));
    m_snapshotMenu->addAction(m_openFolderAction);
    m_snapshotMenu->addAction(m_settingsAction);
    QVEInitCtrlStyle::SetFont(m_snapshotMenu, 12);
    // Queued: the file manager opens after the menu has closed.
    connect(m_openFolderAction, &QAction::triggered, this, &QVideoEditingDlg::openImgPath, Qt::QueuedConnection);
    connect(m_settingsAction, &QAction::triggered, this, &QVideoEditingDlg::showPathSettingDlg);
}

// Runs at construction and again when the capture settings dialog is accepted, so the next
// snapshot uses the new folder and format.
void QVideoEditingDlg::ininScreenshotsInfo()
{
    m_imageSuffix = QVedioEditSettingXml::getCaptureImgSuffix();
    m_saveFolder = QVedioEditSettingXml::getCaptrueImaSavePath().replace(QLatin1Char('\\'), QLatin1Char('/'));
}

void QVideoEditingDlg::initEditTag()
{
    m_tabBar = new QVideoEditTag(this);
    m_tabBar->resize(width(), 25);
    // The texts stand in the same order as panels[] in selectedTag, which finds a panel by its tab
    // index. Adding or moving a tab means changing both.
    m_tabBar->createTag({ tr("Trim"), tr("Adjust"), tr("Effect"), tr("Watermark"), tr("Subtitle"), tr("Audio"),
        tr("Tag") });
    m_tabBar->setBackgroundColor(QColor(74, 74, 74));
    m_tabBar->show();
    // Selected before the signal is connected, so selectedTag does not run during construction;
    // the initial visibility comes from initControls.
    m_tabBar->setSelectedTag(TabTrim);
    connect(m_tabBar, &QVideoEditTag::emitSelectedTag, this, &QVideoEditingDlg::selectedTag);
    m_tabBar->keys()->switchFromWindow();
}

void QVideoEditingDlg::orderTabStops()
{
    // The window's parts as they read, top to bottom; each keeps its own order inside. Cancel and OK
    // come last (DialogKeys), as they stand at the foot.
    QWidget* const parts[] = { m_tabBar, m_mediaForm, m_playerBar, m_trimForm, m_adjustForm, m_effectForm,
        m_watermarkForm, m_subtitleForm, m_audioForm, m_tagForm };
    QList<QWidget*> stops;
    for (QWidget* part : parts) {
        // tabStopsIn leaves out the part itself, so a part that takes Tab on its own is added
        // here, ahead of its children.
        if (part->focusPolicy() & Qt::TabFocus)
            stops << part;
        stops << tabStopsIn(part);
    }
    // The list is complete before the chain is rewired; relinking part by part would change the
    // order that tabStopsIn is still reading.
    TabOrder::chain(stops);
}

QList<QWidget*> QVideoEditingDlg::tabStopsIn(const QWidget* part) const
{
    QList<QWidget*> stops;
    // The focus chain is a ring through the window's widgets, so the walk ends when it comes back
    // to the window. Collecting in chain order preserves the order a part has set up inside
    // itself.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && part->isAncestorOf(w))
            stops << w;
    }
    return stops;
}

// Stores the values for the loader. A width or height of 0 stands for the probed one, and the two
// are decided independently.
void QVideoEditingDlg::setVideoFile(const QString& path, unsigned int width, unsigned int height)
{
    m_sourcePath = path;
    m_givenWidth = width;
    m_givenHeight = height;
}

void QVideoEditingDlg::setEditConfig(VEEditConfig& config)
{
    // A copy: the loader completes it with output size, audio tag and chapters, and the model
    // receives it once the player has opened the file.
    m_inputConfig = config;
}

void QVideoEditingDlg::setIsWatermarkAudioStartTime(bool follow)
{
    m_model->setIsWatermarkAudioStartTime(follow);
}

// Reads the model, which carries the user's edits; m_inputConfig stays as it was when loading
// ended.
void QVideoEditingDlg::getEditConfig(VEEditConfig& config) const
{
    m_model->getEditConfig(config);
}

void QVideoEditingDlg::getApplyConfig(VEEditConfig& target) const
{
    // Treats the target as the same source and program, so subtitle and audio track choices are
    // copied too.
    m_stash.applyTo(target, true);
}

void QVideoEditingDlg::getApplyConfig(VEEditConfig& target, const QString& sourcePath) const
{
    // Both the path and the program have to match for track choices to go along. Two programs of
    // one disc share the path, yet the second gets the crop, effects and style without the tracks.
    m_stash.applyTo(target,
        sourcePath == m_sourcePath && target.programValue.ProgramIndex == m_inputConfig.programValue.ProgramIndex);
}

// Deletes the preview rather than hiding it, the player first because it draws into the panel's
// windows. Both pointers become null, which is why later uses of m_mediaForm test it.
void QVideoEditingDlg::hideMediaForm()
{
    delete m_player;
    m_player = nullptr;
    delete m_mediaForm;
    m_mediaForm = nullptr;
}

void QVideoEditingDlg::selectedTag(int index)
{
    m_selectedTab = index;
    // Read before any panel is hidden, since Qt moves the focus away from a widget that
    // disappears.
    QWidget* const focused = focusWidget();
    if (m_mediaForm) {
        m_mediaForm->show();
        m_mediaForm->setOperationType(index);
    }
    // An index outside the tabs changes no panel; the selected index and the media panel have
    // already taken it by then.
    if (index >= 0 && index < TabCount) {
        QWidget* panels[TabCount] = { m_trimForm, m_adjustForm, m_effectForm, m_watermarkForm, m_subtitleForm,
            m_audioForm, m_tagForm };
        for (int i = 0; i < TabCount; ++i) {
            if (panels[i])
                panels[i]->setVisible(i == index);
        }
        // The trim panel has play controls of its own and the tag tab shows no preview, so the bar
        // serves the tabs between them.
        m_playerBar->setVisible(index != TabTrim && index != TabTag);
        if (m_mediaForm)
            m_mediaForm->setVisible(index != TabTag);
        // The keys were in a part that went (Ctrl+Tab from a panel): on to the shown tab's first stop, as a
        // tabbed window hands them on, rather than wherever the chain would go next.
        if (focused && !focused->isVisible()) {
            // Searched after the panels have switched, so that isVisible() already describes the
            // new tab. A panel without a usable stop hands the keys to the tab bar.
            const QList<QWidget*> stops = tabStopsIn(panels[index]);
            const auto usable = std::find_if(stops.cbegin(), stops.cend(),
                [](const QWidget* w) { return w->isVisible() && w->isEnabled(); });
            if (usable != stops.cend())
                (*usable)->setFocus(Qt::TabFocusReason);
            else
                m_tabBar->setFocus(Qt::TabFocusReason);
        }
    }
    // The lower edge of the preview depends on the selected tab, so it is laid out again after the
    // switch.
    updateMediaFormGeometry();
}

void QVideoEditingDlg::isHaveVideo(bool hasVideo)
{
    if (!hasVideo) {
        // These tabs work on the picture, which an audio-only source lacks. A true value leaves
        // the tabs as they are.
        for (int tab : { TabAdjust, TabEffect, TabWatermark, TabSubtitle })
            m_tabBar->setHiddenTag(tab);
    }
    m_trimForm->setDisableSnapshot(!hasVideo);
    // The player bar's snapshot button would save nothing either.
    if (auto* snapshot = m_playerBar->findChild<QWidget*>(QStringLiteral("m_btnSnapshot")))
        snapshot->setEnabled(hasVideo);
    // Found by object name inside the bar; if the name changes there, the lookup yields null and
    // the button keeps its state.
    if (auto* menu = m_playerBar->findChild<QWidget*>(QStringLiteral("m_btnSnapshotMenu")))
        menu->setEnabled(hasVideo);
}

void QVideoEditingDlg::onWatermartTextSetting()
{
    QWatermartTextSettingDlg dialog(this);
    dialog.setEditSettings(m_model);
    connect(&dialog, &QWatermartTextSettingDlg::emitDlgClose, this, &QVideoEditingDlg::dlgClose);
    dialog.exec();
}

void QVideoEditingDlg::onSubtitleSetting()
{
    QSubtitleSettingDlg dialog(this);
    // The dialog gets the same model as the panels, so nothing has to be copied back once exec
    // returns.
    dialog.setEditSettings(m_model);
    dialog.exec();
}

// Takes a copy of the current state. Edits made afterwards reach the other segments when the
// button is pressed again, and getApplyConfig hands the copy out.
void QVideoEditingDlg::onApplyToAll()
{
    VEEditConfig current;
    m_model->getEditConfig(current);
    // sender() is set while a signal is being delivered; called directly, this method would find
    // no matching panel and take nothing.
    const QObject* from = sender();
    if (from == m_subtitleForm)
        m_stash.take(current, EditApplyStash::subtitleSections());
    else if (from == m_adjustForm)
        m_stash.take(current, EditApplyStash::adjustSections());
    else if (from == m_effectForm)
        m_stash.take(current, EditApplyStash::effectSections());
    else if (from == m_watermarkForm)
        m_stash.take(current, EditApplyStash::watermarkSections());
    else if (from == m_audioForm)
        m_stash.take(current, EditApplyStash::audioSections());
}

void QVideoEditingDlg::onSnapshot()
{
    // A missing folder is reported, not created.
    if (!QDir(m_saveFolder).exists()) {
        showOpacityMsgDlg(QStringLiteral("\"%1\"%2").arg(m_saveFolder, tr("is not exists")));
        return;
    }
    // The player is null once hideMediaForm has run.
    if (!m_player)
        return;
    const QString path = SnapshotName::path(m_saveFolder, m_imageSuffix, QDateTime::currentDateTime());
    showOpacityMsgDlg(m_player->captureImage(path, m_imageSuffix) ? tr("Snapshot successfully!")
                                                                 : tr("Snapshot failed!"));
}

void QVideoEditingDlg::onSnapshotMenu()
{
    // A click opens the menu at the pointer; a key, with the pointer elsewhere, under the button.
    const auto* bar = qobject_cast<const QWidget*>(sender());
    // The sender is the player bar or the trim panel. If no button of that name is found in it,
    // the menu opens at the pointer.
    const QWidget* button = bar ? bar->findChild<QWidget*>(QStringLiteral("m_btnSnapshotMenu")) : nullptr;
    const QPoint pointer = QCursor::pos();
    if (button && !QRect(button->mapToGlobal(QPoint(0, 0)), button->size()).contains(pointer))
        m_snapshotMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
    else
        m_snapshotMenu->popup(pointer - QPoint(2, 0));
}

void QVideoEditingDlg::openImgPath()
{
    VECommonClass::setOpenFinder(m_saveFolder);
}

void QVideoEditingDlg::showPathSettingDlg()
{
    QCaptureSettingDlg dialog;
    dialog.setWindowFlags(windowFlags());
    connect(&dialog, &QCaptureSettingDlg::emitDlgClose, this, &QVideoEditingDlg::dlgClose);
    // Cancelling keeps the folder and format read earlier.
    if (dialog.exec() == QDialog::Accepted)
        ininScreenshotsInfo();
}

void QVideoEditingDlg::showOpacityMsgDlg(const QString& text)
{
    // One note is created at the first message and reused, so a new message replaces the one still
    // showing.
    if (!m_toast)
        m_toast = new QMessageOpacityForm(this);
    m_toast->setBackgroundImage(QSkinImage::resource(QStringLiteral("/VEditSource/bg_3.png")), false);
    m_toast->setMessageText(text);
    m_toast->startOpacity();
    m_toast->setShowlink(0, 0, false);
    m_toast->setCheckShow(false);
    // Over this window, inside the available area of its screen (panels excluded).
    QScreen* screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    m_toast->move(SnapshotNotePlace::topLeft(frameGeometry(), m_toast->size(), screen->availableGeometry()));
    m_toast->show();
}

// Starts the load and stays inside the wait dialog's event loop until it has succeeded, failed or
// been abandoned.
void QVideoEditingDlg::loadingTimer()
{
    m_loadingTimer->stop();
    // The window was closed during the delay, so there is nothing left to load.
    if (m_finished)
        return;
    // Still inside the show: starting the modal loop here would hold the show up. The request is
    // noted and setVisible repeats it.
    if (m_showing) {
        m_loadDue = true;
        return;
    }
    m_player->createrPlayer(true);
    m_waitDlg = new QWaitForDlg(this);
    m_stopLoader = false;
    // Asked on the GUI thread before the loader starts, so the loader reads a plain flag. Without
    // a listener no thumbnail is made.
    m_coverWanted = isSignalConnected(QMetaMethod::fromSignal(&QVideoEditingDlg::emitMediaCoverImage));
    // The loader may finish at once, but its signal is queued, so threadComplete waits until this
    // thread processes events again.
    Start();
    WindowActivation keys(this);
    // The keys come back as the blocker goes (its window is gone by then, so nothing blocks this one),
    // before the rest of the load's end and of the blocker's loop runs: a key met meanwhile finds this
    // window holding them. A load that failed, or a window closed while loading, ends the blocker by
    // rejecting it and gets nothing back.
    connect(m_waitDlg, &QDialog::accepted, this, [&keys] { keys.handBack(); });
    // Returns after threadComplete accepts the dialog, or after failOpen or done rejects it.
    m_waitDlg->exec();
    delete m_waitDlg;
    m_waitDlg = nullptr;
    // Repeated here for a failed or abandoned load, which does not reach showLoading(false).
    m_spinner->hide();
    m_spinner->stopAnimation();
}

// Runs on the loader thread. It fills m_probeOk and m_inputConfig without a lock, and
// threadComplete reads them after stopping the thread. The stop flag is tested before each further
// step, so closing the window waits for the step in progress and skips the rest.
void QVideoEditingDlg::OnExecute()
{
    // Probing only: the player is opened on the GUI thread afterwards, so nothing here waits on it.
    m_probeOk = m_infoManager->setMediaFile(
        m_sourcePath, static_cast<unsigned int>(m_inputConfig.programValue.ProgramIndex), m_inputConfig.isDisc);
    if (m_probeOk && !m_stopLoader) {
        const QSize video = m_infoManager->getInfoClass() ? QSize(m_infoManager->getInfoClass()->GetVideoWidth_Info(),
                                                                m_infoManager->getInfoClass()->GetVideoHeight_Info())
                                                          : QSize();
        // Each side falls back on its own: a given width of 1280 and height of 0 for a 1920x1080
        // source results in 1280x1080.
        m_inputConfig.outputHeight = m_givenHeight ? int(m_givenHeight) : video.height();
        m_inputConfig.outputWidth = m_givenWidth ? int(m_givenWidth) : video.width();
    }
    // Emitted from the loader thread; copy() gives the receiver image data of its own.
    if (m_probeOk && !m_stopLoader && m_coverWanted)
        emit emitMediaCoverImage(m_infoManager->getThumbnail(120).copy());
    if (m_probeOk && !m_stopLoader)
        m_inputConfig.audioTag = m_infoManager->getAudioTagInfo();
    // Chapters that came with the configuration win over those found in the source.
    if (m_probeOk && !m_stopLoader && m_inputConfig.chapters.isEmpty())
        m_inputConfig.chapters = m_infoManager->getChapterInfo();
    // Sent after a failed or stopped probe as well, since the wait dialog depends on it to end.
    emit emitThreadComplete();
}

bool QVideoEditingDlg::startPlayerCon()
{
    // Without a player this returns false, and threadComplete treats that as a failed open.
    return m_player && m_player->setPlayFile(m_sourcePath, m_inputConfig, 3);
}

// The GUI half of the load, run from the wait dialog's event loop.
void QVideoEditingDlg::threadComplete()
{
    Stop();
    // The queued signal can still arrive after the window has been closed; opening the player then
    // would be pointless.
    if (m_finished)
        return;
    // A failed probe short-circuits, so the player is not asked to open a source that could not be
    // read.
    if (!m_probeOk || !startPlayerCon()) {
        failOpen();
        return;
    }
    // The model is filled before the trim panel loads its settings, because the panel was given
    // this model as its source.
    m_model->setEditConfig(m_inputConfig);
    m_trimForm->loadingSetting();
    showLoading(false);
    // Both time labels read the length from the start, before the first tick of playback.
    m_player->showTime(0);
    m_player->showTime2(0);
    // accept() also triggers the handing back of the keys, through the connection made in
    // loadingTimer.
    if (m_waitDlg)
        m_waitDlg->accept();
    if (m_player)
        m_player->onPlay();
    m_tabBar->setSelectedTag(TabTrim);
    // Until this is set, keyPressEvent swallows Escape and does not let Space toggle playback.
    m_loaded = true;
}

void QVideoEditingDlg::failOpen()
{
    // Ends the blocker before the message appears. loadingTimer deletes it later, once its exec
    // has returned, so it must not be deleted here.
    if (m_waitDlg)
        m_waitDlg->reject();
    QYWMessageBox::ShowMessage(this, QObject::tr("Open file failed. "), QString(), QYWMessageBox::IconError,
        QYWMessageBox::ButtonsOk);
    // Leads to done(), which marks the window as finished.
    reject();
}

void QVideoEditingDlg::showLoading(bool loading)
{
    m_tabBar->setEnabled(!loading);
    // The tabs' texts keep one colour in every state: the whole bar fades instead.
    if (loading) {
        // The tab bar takes ownership of the effect and deletes it when another one, or null, is
        // set, so no delete is needed here.
        auto* faded = new QGraphicsOpacityEffect(m_tabBar);
        faded->setOpacity(0.45);
        m_tabBar->setGraphicsEffect(faded);
    } else {
        m_tabBar->setGraphicsEffect(nullptr);
    }
    m_trimForm->setLoading(loading);
    m_playerBar->setEnabled(!loading);
    // Cancel and the close button stay enabled, as a window that is still loading may be given up.
    ui->m_btnOK->setEnabled(!loading);
    // The spinner turns from the window's first frame on, before the loading itself starts.
    m_spinner->setVisible(loading);
    if (loading)
        m_spinner->startAnimation();
    else
        m_spinner->stopAnimation();
}

void QVideoEditingDlg::onOK()
{
    // Both panels are called before accept(), because the caller reads the result from the model
    // once the window has ended.
    m_trimForm->onTrim();
    m_adjustForm->saveEditingSettings();
    accept();
}

// Serves the plain trim and the chapter trim alike.
void QVideoEditingDlg::trimRequested(uint64_t start, uint64_t end)
{
    m_model->requestTrim(start, end, true);
}

void QVideoEditingDlg::resetRequested()
{
    // A reset takes the same path as a trim: an empty range, with the last argument false instead
    // of true.
    m_model->requestTrim(0, 0, false);
}

void QVideoEditingDlg::done(int result)
{
    // A loading window ends too: the wait dialog's loop returns first, then the window's.
    m_finished = true;
    // Stops a load that has not begun. For one already on its way, m_finished makes loadingTimer
    // and threadComplete return early.
    m_loadingTimer->stop();
    // Ends the exec in loadingTimer, which still owns the dialog and deletes it.
    if (m_waitDlg)
        m_waitDlg->reject();
    QYWDialog::done(result);
}

void QVideoEditingDlg::keyPressEvent(QKeyEvent* event)
{
    // The base dialog would close on Escape, so the key is consumed until loading has finished.
    if (event->key() == Qt::Key_Escape && !m_loaded) {
        event->accept();
        return;
    }
    // Space that no focused control took pauses or resumes the preview, as the shown Play or Pause does.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // Holding Space down toggles once: the repeats are consumed below without effect.
        if (m_loaded && !event->isAutoRepeat())
            togglePlayback();
        event->accept();
        return;
    }
    QYWDialog::keyPressEvent(event);
}

void QVideoEditingDlg::togglePlayback()
{
    // On the tag tab the player bar is hidden, so Space does nothing there. isVisibleTo asks for
    // the bar's own state relative to this window.
    if (m_selectedTab == TabTrim)
        m_trimForm->togglePlay();
    else if (m_playerBar->isVisibleTo(this))
        m_playerBar->togglePlay();
}

void QVideoEditingDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class is not called, so a double click triggers none of its handling.
    event->ignore();
}

void QVideoEditingDlg::mouseMoveEvent(QMouseEvent* event)
{
    QYWDialog::mouseMoveEvent(event);
    // Done after the base class has handled the move, so the frame is placed by the position the
    // window has by then.
    if (m_mediaForm)
        m_mediaForm->resetBorderFrameLocation();
}

void QVideoEditingDlg::setVisible(bool visible)
{
    // The loading delay counts from the start of the first show, so that it runs while the preview's
    // surface is set up (the first one in a process loads the OpenGL driver) rather than after it.
    // Loading never starts inside the show itself (the platform may run events there), only after it.
    if (visible && !m_firstShow) {
        // Hiding the window and showing it again does not load a second time.
        m_firstShow = true;
        m_loadingTimer->start(kLoadDelayMs);
    }
    // Covers the base call below, during which the timer may fire; loadingTimer then sets
    // m_loadDue instead of loading.
    m_showing = visible;
    QYWDialog::setVisible(visible);
    m_showing = false;
    if (m_loadDue) {
        m_loadDue = false;
        // Called through the event loop, not directly: loadingTimer blocks until the load is over,
        // and setVisible has to return to its caller first.
        QTimer::singleShot(0, this, &QVideoEditingDlg::loadingTimer);
    }
}

void QVideoEditingDlg::updateMediaFormGeometry()
{
    if (!m_mediaForm)
        return;
    // The preview fills the space from the tab bar's lower edge (22 + 25 = 47) to the top of the
    // control below it. At a height of 546 the trim panel starts at 404, leaving 357; the player
    // bar starts at 330, leaving 283.
    const int bottom = m_selectedTab != TabTrim ? m_playerBar->y() : m_trimForm->y();
    m_mediaForm->setGeometry(0, 47, width(), bottom - 47);
}

void QVideoEditingDlg::resizeEvent(QResizeEvent* event)
{
    QYWDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_spinner->setGeometry((w - 80) / 2, (h - 80) / 2, 80, 80);
    ui->m_btnClose->move(5, 5);
    ui->m_btnMin->move(ui->m_btnClose->x() + ui->m_btnClose->width() + 8, 5);
    ui->m_btnMax->move(ui->m_btnMin->x() + ui->m_btnMin->width() + 8, 5);
    // 70 wide unless a translation needs more room.
    ui->m_btnOK->resize(QVEInitCtrlStyle::textFitWidth(ui->m_btnOK, 70), 28);
    // The foot is 50 high and the buttons 28, so they sit 11 below its top edge: 546 - 50 + 11 =
    // 507.
    ui->m_btnOK->move(w - ui->m_btnOK->width() - 15, h - 50 + (50 - 28) / 2);
    ui->m_btnCancel->resize(QVEInitCtrlStyle::textFitWidth(ui->m_btnCancel, 70), 28);
    // Placed from OK's left edge, so OK has to be sized and moved first. With both 70 wide in a
    // window of 826, OK stands at 741 and Cancel at 656.
    ui->m_btnCancel->move(ui->m_btnOK->x() - ui->m_btnCancel->width() - 15, h - 50 + (50 - 28) / 2);
    ui->m_btnPreviousFile->move(15, h - 50 + (50 - ui->m_btnPreviousFile->height()) / 2);
    // One pixel of overlap lets the two buttons share an edge.
    ui->m_btnNextFile->move(ui->m_btnPreviousFile->x() + ui->m_btnPreviousFile->width() - 1,
        h - 50 + (50 - ui->m_btnNextFile->height()) / 2);
    m_tabBar->setGeometry(0, 22, w, 25);
    // The 56 is the foot's 50 plus a gap of 6, which the other operation panels keep as well.
    m_trimForm->setGeometry(6, h - 86 - 56, w - 12, 86);
    m_tagForm->setGeometry(0, 47, w, h - 97);
    for (QWidget* panel : { static_cast<QWidget*>(m_adjustForm), static_cast<QWidget*>(m_effectForm),
             static_cast<QWidget*>(m_watermarkForm), static_cast<QWidget*>(m_subtitleForm),
             static_cast<QWidget*>(m_audioForm) })
        panel->setGeometry(6, h - 128 - 56, w - 12, 128);
    // Sits 6 above the operation panels and reads their position from m_adjustForm, so it comes
    // after the loop.
    m_playerBar->setGeometry(6, m_adjustForm->y() - 26 - 6, w - 12, 26);
    // Last, because it reads the new positions of the player bar and the trim panel.
    updateMediaFormGeometry();
}
