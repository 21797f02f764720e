#pragma once

#include "EditApplyStash.h"
#include "QUtilThread.h"
#include "QYWDialog.h"
#include "VEEditConfig.h"

#include <QImage>
#include <QList>
#include <QString>

#include <atomic>

class EditPreviewSink;
class QAction;
class QAdjustOperationForm;
class QAudioOperationForm;
class QAudioTagForm;
class QEffectOperationForm;
class QMediaForm;
class QMessageOpacityForm;
class QPlayerOperationForm;
class QProgressIndicator;
class QSubtitleOperationForm;
class QTimer;
class QTrimOperationForm;
class QVideoEditTag;
class QVideoEditingSettings;
class QWatermarkOperationForm;
class QWaitForDlg;
class QYWMenu;
class Ui_QVideoEditingDlg;
class YWInfoManager;
class YWPlayerManager;

// The modal window that edits one segment: the preview with its player bar, the Trim tab and the edit
// panels on one edit model. The first show starts a loader on a worker that only probes the file;
// the GUI thread then opens the preview and hands the model its configuration. After OK the caller
// reads getEditConfig(); after either end it hands every segment to getApplyConfig().
class QVideoEditingDlg : public QYWDialog, public QUtilThread
{
    Q_OBJECT

public:
    enum Tab
    {
        TabTrim,
        TabAdjust,
        TabEffect,
        TabWatermark,
        TabSubtitle,
        TabAudio,
        TabTag,
        TabCount
    };

    explicit QVideoEditingDlg(QWidget* parent = nullptr);
    ~QVideoEditingDlg() override;

    void setVideoFile(const QString& path, unsigned int width, unsigned int height);
    void setEditConfig(VEEditConfig& config);
    void setIsWatermarkAudioStartTime(bool follow);
    void getEditConfig(VEEditConfig& config) const;
    // The marked "Apply to all" sections into a segment of the edited source.
    void getApplyConfig(VEEditConfig& target) const;
    // The same for a segment of sourcePath: track choices only when it is the edited source and program.
    void getApplyConfig(VEEditConfig& target, const QString& sourcePath) const;
    // Stops playback before the caller goes on: player and preview panel deleted.
    void hideMediaForm();

    bool isLoaded() const { return m_loaded; }
    QVideoEditingSettings* model() const { return m_model; }
    YWPlayerManager* player() const { return m_player; }
    QVideoEditTag* tabBar() const { return m_tabBar; }
    QMediaForm* mediaForm() const { return m_mediaForm; }
    QPlayerOperationForm* playerBar() const { return m_playerBar; }
    QTrimOperationForm* trimForm() const { return m_trimForm; }
    QAdjustOperationForm* adjustForm() const { return m_adjustForm; }
    QEffectOperationForm* effectForm() const { return m_effectForm; }
    QWatermarkOperationForm* watermarkForm() const { return m_watermarkForm; }
    QSubtitleOperationForm* subtitleForm() const { return m_subtitleForm; }
    QAudioOperationForm* audioForm() const { return m_audioForm; }
    QAudioTagForm* tagForm() const { return m_tagForm; }
    bool isMarkedForAll(EditApplyStash::Section section) const { return m_stash.isMarked(section); }
    QYWMenu* snapshotMenu() const { return m_snapshotMenu; }
    QMessageOpacityForm* toast() const { return m_toast; }
    QString snapshotFolder() const { return m_saveFolder; }
    QString snapshotSuffix() const { return m_imageSuffix; }
    int selectedTab() const { return m_selectedTab; }

    static constexpr int kLoadDelayMs = 100;

signals:
    void emitAddSubtitleToCmb(QString, QString);
    void emitThreadComplete();
    void emitPreviousFile();
    void emitNextFile();
    void emitMediaCoverImage(QImage);

public slots:
    void isHaveVideo(bool hasVideo);
    void selectedTag(int index);
    void onWatermartTextSetting();
    void dlgClose() {}
    void onSubtitleSetting();
    void onApplyToAll();
    void onSnapshot();
    void onSnapshotMenu();
    void openImgPath();
    void showPathSettingDlg();
    void loadingTimer();
    void threadComplete();
    void onOK();
    void trimRequested(uint64_t start, uint64_t end);
    void resetRequested();
    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    void OnExecute() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();
    void initMenu();
    void ininScreenshotsInfo();
    void initEditTag();
    // Tab walks the window as it reads: the tab bar, the player bar or the Trim tab, the shown panel.
    void orderTabStops();
    // The Tab stops inside part, in the window's Tab order.
    QList<QWidget*> tabStopsIn(const QWidget* part) const;
    bool startPlayerCon();
    void updateMediaFormGeometry();
    // Space: the shown tab's Play or Pause.
    void togglePlayback();
    void showOpacityMsgDlg(const QString& text);
    void failOpen();
    // Until the media is open nothing but Cancel can be used: the rest is drawn disabled.
    void showLoading(bool loading);

    Ui_QVideoEditingDlg* ui;
    YWPlayerManager* m_player = nullptr;
    YWInfoManager* m_infoManager = nullptr;
    QVideoEditingSettings* m_model = nullptr;
    // The preview following the model; goes with the window.
    EditPreviewSink* m_sink = nullptr;
    QVideoEditTag* m_tabBar = nullptr;
    int m_selectedTab = 0;
    QMediaForm* m_mediaForm = nullptr;
    QPlayerOperationForm* m_playerBar = nullptr;
    QTrimOperationForm* m_trimForm = nullptr;
    QAdjustOperationForm* m_adjustForm = nullptr;
    QEffectOperationForm* m_effectForm = nullptr;
    QWatermarkOperationForm* m_watermarkForm = nullptr;
    QSubtitleOperationForm* m_subtitleForm = nullptr;
    QAudioOperationForm* m_audioForm = nullptr;
    QAudioTagForm* m_tagForm = nullptr;
    QYWMenu* m_snapshotMenu = nullptr;
    QAction* m_openFolderAction = nullptr;
    QAction* m_settingsAction = nullptr;
    QString m_imageSuffix;
    QString m_saveFolder;
    QMessageOpacityForm* m_toast = nullptr;
    EditApplyStash m_stash;
    VEEditConfig m_inputConfig;
    unsigned int m_givenWidth = 0;
    unsigned int m_givenHeight = 0;
    QString m_sourcePath;
    QTimer* m_loadingTimer = nullptr;
    QWaitForDlg* m_waitDlg = nullptr;
    QProgressIndicator* m_spinner = nullptr;
    bool m_loaded = false;
    bool m_firstShow = false;
    // Inside the first show, and a load that came due there.
    bool m_showing = false;
    bool m_loadDue = false;
    bool m_finished = false;
    // Written by the loader, read on the GUI thread after its queued completion signal.
    bool m_probeOk = false;
    // Decoding a cover picture costs a full-size frame; only done for a receiver that wants it.
    bool m_coverWanted = false;
    std::atomic<bool> m_stopLoader { false };
};
