#pragma once

#include "VECropSettings.h"
#include "VEWatermarkSettings.h"

#include <QRect>
#include <QWidget>

class QAudioDataWidget;
class QMediaBorderFrame;
class QMediaElementWindow;
class Ui_QMediaForm;
class YWPlayerManager;

// The edit window's picture area: the source picture and the edited preview side by side (the preview
// alone on the Trim tab), the crop box over the source and the two watermark boxes over the preview, or a
// level view when the media has no video. The preview player draws into the two windows and does all the
// box hit-testing; the panel only shows the boxes where the player's records put them.
class QMediaForm : public QWidget
{
    Q_OBJECT

public:
    QMediaForm(YWPlayerManager* player, QWidget* parent = nullptr);
    explicit QMediaForm(QWidget* parent = nullptr);
    // The player must be gone first: it draws into the windows from its playback thread.
    ~QMediaForm() override;

    void initControls();
    void setPlayerManager(YWPlayerManager* player);
    // The edit window's tab index; sets which children show. Nothing moves until the next resize.
    void setOperationType(int type);
    int operationType() const { return m_operationType; }
    void resetBorderFrameLocation();
    void hiddenBorderFrame();
    void setBoiderFrameRect(QRect picture, VECropSettings crop);
    void setBoiderFrameRect(QRect picture, VEWatermarkSettings watermark);
    void setBoiderFrameSize(VECropSettings crop);

    QAudioDataWidget* audioView() const { return m_audioView; }
    QMediaElementWindow* originalWindow() const { return m_originalWindow; }
    QMediaElementWindow* previewWindow() const { return m_previewWindow; }
    QMediaBorderFrame* cropFrame() const { return m_cropFrame; }
    QMediaBorderFrame* watermarkFrame() const { return m_watermarkFrame; }

public slots:
    void isHaveVideo(bool hasVideo);
    void audioData(unsigned char* data, int length);
    void playerChange();
    void CropAreaChange(VECropSettings crop);
    void originalVideoElementSizeChange(QRect picture);
    void previewVideoElementSizeChange(QRect picture);
    void watermarkRectChange(VEWatermarkSettings watermark, int slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui_QMediaForm* ui;
    bool m_hasVideo = true;
    int m_operationType = 0;
    QAudioDataWidget* m_audioView = nullptr;
    QMediaElementWindow* m_originalWindow = nullptr;
    QMediaElementWindow* m_previewWindow = nullptr;
    QMediaBorderFrame* m_cropFrame = nullptr;
    QMediaBorderFrame* m_watermarkFrame = nullptr;
    YWPlayerManager* m_player = nullptr;
};
