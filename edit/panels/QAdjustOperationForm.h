#pragma once

#include "QEditPanelBase.h"

#include <QSizeF>

class QTimer;
class Ui_QAdjustOperationForm;

// The "Adjust" tab: crop size in pixels, aspect ratio or pan and scan, quarter turns and flips of the
// segment's crop section. Every change goes to the model, which applies it to the preview; the size
// fields follow what the player reports back, so a box dragged in the preview, a turn or a reset all
// reach them the same way.
class QAdjustOperationForm : public QEditPanelBase
{
    Q_OBJECT

public:
    explicit QAdjustOperationForm(QWidget* parent = nullptr);
    QAdjustOperationForm(QVideoEditingSettings* settings, QWidget* parent = nullptr);
    ~QAdjustOperationForm() override;

    // Follows the model's player's crop reports.
    void setEditSettings(QVideoEditingSettings* settings) override;
    // On OK: applies a size still waiting for its debounce.
    void saveEditingSettings();
    void setAspectRatio(int index);
    // Shows a width and a height fraction of the video in pixels.
    void setCropAreaSize(QSizeF fractions);

signals:
    void emitApplyToAll();

public slots:
    void aspectRatioChanged(int index);
    void onRotate_R_90();
    void onRotate_L_90();
    void onFlipH();
    void onFlipV();
    void cropAreaChanged(QString text);
    void cropAreaChangedW(QString text);
    void cropAreaChangedH(QString text);
    void cropAreaChange(VECropSettings settings);
    void reset();
    void loadingSetting() override;
    void wideTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();
    void widthChanged(int width);
    void heightChanged(int height);
    void typed(bool width);

    Ui_QAdjustOperationForm* ui;
    QTimer* m_timer = nullptr;
    bool m_widthEdited = false;
    QMetaObject::Connection m_playerLink;
};
