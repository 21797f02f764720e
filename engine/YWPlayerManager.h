#pragma once

#include "CropRule.h"
#include "PanScanMode.h"
#include "VEAudioEffectSetting.h"

#include "VECropSettings.h"
#include "VEWatermarkSettings.h"
#include "YWBoxEditor.h"
#include "YWCropDrag.h"
#include "YWOverlayDrag.h"
#include "YWPlayerOpener.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>

class QMediaElementWindow;
class QMouseEvent;
class YWPlayerTransport;
class YWInfoClass;
class YWPlayerClass;
class VEEditConfig;
struct VEVideoEffectSettings;
struct VEEqualizeSettings;
struct VEAudioBackgroundSettings;
struct VEProgramValueInfo;
struct VESubtitleValue_Info;
struct VESubtitleSettings;

// Frame callbacks handed to the library's player, user = the controller: the edited picture goes to the
// preview window, the unprocessed one to the source window. They run on the library's playback thread.
unsigned VideoEditFrameLoop(void* user, void* frame);
unsigned OrignalVideEditoFrameLoop(void* user, void* frame);

// The preview player of the edit window: one player and one info handle of the segment's source,
// transport and trim playback, every live edit, the crop and overlay boxes edited with the mouse, and the
// two picture windows the player draws into (source and preview, owned by the preview panel).
//
// Threads: every operation runs on the GUI thread; only DrawVideo and the two callbacks run on the
// playback thread. They read the window pointers (atomic) and call only the windows' show functions,
// which copy the frame; they never wait on the GUI thread. A window change re-registers the callback
// through the library, which waits out a callback in progress, so once a setter returns nothing draws into
// the window it replaced. The destructor releases the player before anything else goes.
//
// The crop side is part of this class; the mouse editing of the boxes keeps its press state in a
// YWBoxEditor, and the crop and overlay boxes are dragged by a YWCropDrag and a YWOverlayDrag on the
// controller's records. Play, pause, steps, the range and the ticks are a YWPlayerTransport's, whose
// signals come out as this class's.
class YWPlayerManager : public QObject
{
    Q_OBJECT

public:
    explicit YWPlayerManager(QObject* parent = nullptr);
    ~YWPlayerManager() override;

    // ---- Player and source ----
    bool createrPlayer(bool mode);
    void setIsM4VPlayer(bool isM4V);
    bool setPlayFile(QString path, VEEditConfig config, unsigned int overlaySlots);
    bool setPlayFile(QString path, unsigned int width, unsigned int height, unsigned int overlaySlots);
    bool setPlayer(void* handle, unsigned int width, unsigned int height, unsigned int overlaySlots);
    void setMediaOriginalWindow(QMediaElementWindow* window);
    void setMediaPreviewWindow(QMediaElementWindow* window);
    void resizeVideoWindow();

    // ---- Range ----
    void setTrimTime(unsigned long long start, unsigned long long end);
    void setIsTrim(bool trim);
    bool getIsTrim() const;
    unsigned long long getPlaylength() const;
    unsigned long long getDuration() const;
    // Width in the low 32 bits, height in the high ones; 0 without a handle.
    uint64_t getVideoSize() const;
    uint64_t getResolutionSize() const;
    YWPlayerClass* getPlayerClass() const;
    void showTime(unsigned long long position);
    void showTime2(unsigned long long position);
    void basePause();
    void isNoVideoSet();
    void playFinished();

    // ---- Crop, rotation and pan-scan ----
    // A crop request of the player's own: settled by the crop rules (the typed pan-scan side steering),
    // then shown.
    void setCropSettings(VECropSettings settings);
    // A crop already settled: pushed as it is, kept for the box editing and reported.
    void showCrop(VECropSettings settled);
    // The picture the crop rules work on; empty without a handle.
    CropRule::Picture cropPicture() const;
    void cropSettings(VECropSettings settings);
    void CalcCropPanScan(VECropSettings& settings);
    void CalcCropPanScan();
    void getCropSettings(VECropSettings& settings) const;
    void setPanScanMode(PanScanMode mode);
    QSize getCropMinSize() const;
    QSize getCropVCMinSize() const;

    // ---- Overlays, sound and subtitles ----
    void setVideoEffectSettings(VEVideoEffectSettings settings);
    void setEqualizeSettings(VEEqualizeSettings settings);
    void setAudioEffectSettings(VEAudioEffectSetting settings);
    void setAudioBackgroundSettingsSource(VEAudioBackgroundSettings settings, int slot);
    void setAudioBackgroundSettingsNotSource(VEAudioBackgroundSettings settings, int slot);
    void setWatermarkSettingsSource(VEWatermarkSettings settings, int slot);
    void setWatermarkSettingsNotSource(VEWatermarkSettings settings, int slot);
    void setCurrentWatermarkSettings(VEWatermarkSettings settings, int slot, bool measure);
    void setCurrentWatermarkSettingsNotSource(VEWatermarkSettings settings, int slot, bool measure);
    int getCurrentWatermarkSettings(VEWatermarkSettings& settings, int& slot) const;
    void setWatermarkSettingsList(QList<VEWatermarkSettings> list);
    void setProgramValueInfo(VEProgramValueInfo info);
    void setSubtitleValueInfo(VESubtitleValue_Info info);
    void setSubtitleSettings(VESubtitleSettings settings);
    void setWaveFreq(unsigned int frequency);
    void setEditConfig(VEEditConfig config);

    // ---- Box editing halves (true when the event was handled) ----
    bool WatermarkTextDown(QMouseEvent* event);
    bool WatermarkImageDown(QMouseEvent* event);
    bool WatermarkTextMove(QMouseEvent* event);
    bool WatermarkImageMove(QMouseEvent* event);
    bool WatermarkTextUp(QMouseEvent* event);
    bool WatermarkImageUp(QMouseEvent* event);
    void MoveCropPanScan();
    // On: a drag step on the crop or an overlay box is only reported (emitCropDragged,
    // emitWatermarkSettingChange), as a request to an edit model that answers with the record to show.
    // Off: the player shows each step itself.
    void setDragRequests(bool requests);

    // ---- Frames and snapshots ----
    // Playback thread: one lent frame to one window; 1 when shown.
    unsigned DrawVideo(void* frame, QMediaElementWindow* window);
    unsigned DrawVideoFrame(void* frame);
    unsigned DrawOrignalVideoFrame(void* frame);
    bool captureImage(QString path, QString format);

signals:
    void emitPlayProgress(double fraction);
    void emitStartEndProgressValue(float percent);
    void emitPlayFinish();
    void emitPlayTime(QString text);
    void emitPlayTime2(QString text);
    void emitAudioData(unsigned char* data, int length);
    void emitClosePlay();
    void emitPlayState(bool playing);
    void emitPlayState(bool playing, bool other);
    void emitIsHaveVideo(bool hasVideo);
    void emitPlayerChange();
    void emitTrimPlayState(bool playing);
    void emitTrimTimeChange(uint64_t start, uint64_t end);
    void emitCropAreaChange(VECropSettings settings);
    // A drag step on the crop box, the crop as the drag left it: a request to an edit model, whose
    // answer comes back through showCrop.
    void emitCropDragged(VECropSettings settings);
    void emitWatermarkRectChange(VEWatermarkSettings settings, int slot);
    void emitWatermarkSettingChange(VEWatermarkSettings settings, int slot);

public slots:
    void progressValueChange(double fraction);
    void beginAsyncSeek();
    void endAsyncSeek();
    void onStop();
    void onPlay();
    void onPause();
    void closePlay();
    void startPlay();
    void pausePlay();
    void onTrimPlay(float start, float end);
    void onTrimPause();
    void onPreviousStep(bool seek, float fraction);
    void onNextStep(bool seek, float fraction);
    void onTrim(uint64_t start, uint64_t end);
    void onTrimChapter(uint64_t start, uint64_t end);
    void onReset();
    void setSoundVolume(int volume);
    void setAudioRendererVolume(int volume);
    void videoPreviousStep();
    void videoNextStep();
    void updateTime();
    void updataScreen();
    void audioDataChanged();
    void mouseMoveEvent(QMouseEvent* event);
    void mousePressEvent(QMouseEvent* event);
    void mouseReleaseEvent(QMouseEvent* event);
    void mouseWatermarkMoveEvent(QMouseEvent* event);
    void mouseWatermarkPressEvent(QMouseEvent* event);
    void mouseWatermarkReleaseEvent(QMouseEvent* event);

private:
    // The wrapper when it holds a handle, else null.
    YWPlayerClass* handle() const;
    // programIndex null: the program is left to the player.
    bool openFile(const QString& path, bool isDisc, const unsigned* programIndex, unsigned overlaySlots);
    // Steps shared by opening a file and adopting a handle, once the player has the source.
    void afterOpen(unsigned int overlaySlots);
    void openFailed();
    // One overlay slot in one settings batch; records the slot as the player's.
    void applyWatermark(const VEWatermarkSettings& settings, int slot, bool withSources);
    void applyCurrentWatermark(const VEWatermarkSettings& settings, int slot, bool measure, bool withSources);
    // The crop record to the player; with calcPanScan the pan rectangle is computed first.
    void pushCrop(VECropSettings& settings, bool calcPanScan);
    // The player, preview window and sending frame an overlay box event works on.
    YWBoxEditor::Context overlayContext();

    // Window calls, in one place.
    static void setElementSize(QMediaElementWindow* window, int width, int height);
    static void setElementUpdates(QMediaElementWindow* window, bool enabled);

    bool m_bM4V = false;
    YWPlayerClass* m_pPlayer = nullptr;
    YWPlayerOpener m_opener;
    // Play, pause, steps, the range and trim playback, and the GUI-thread ticks.
    YWPlayerTransport* m_transport = nullptr;
    std::atomic<QMediaElementWindow*> m_pSourceWindow{nullptr};
    std::atomic<QMediaElementWindow*> m_pPreviewWindow{nullptr};
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    uint32_t m_volume = 100;
    uint32_t m_rendererVolume = 100;
    YWBoxEditor m_boxEditor;
    VECropSettings m_crop;
    PanScanMode m_panScanMode = PanScanAutomatic;
    bool m_dragRequests = false;
    VEWatermarkSettings m_currentOverlay;
    int m_currentOverlaySlot = -1;
    int m_playerOverlaySlot = 0;
    // The box drags edit m_crop and m_currentOverlay: declared after them.
    YWCropDrag m_cropDrag;
    YWOverlayDrag m_overlayDrag;
};
