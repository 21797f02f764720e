#pragma once

#include "QEditPanelBase.h"

#include <QSizeF>

class QTimer;
class Ui_QAdjustOperationForm;

// The "Adjust" tab: crop size in pixels, aspect ratio or pan and scan, quarter turns and flips of the
// segment's crop section. Every change is a request to the model; the size fields follow the crops the
// model announces, so a typed size, a box dragged in the preview, a turn or a reset all reach them the
// same way.
class QAdjustOperationForm : public QEditPanelBase
{
    Q_OBJECT

public:
    explicit QAdjustOperationForm(QWidget* parent = nullptr);
    QAdjustOperationForm(QVideoEditingSettings* settings, QWidget* parent = nullptr);
    ~QAdjustOperationForm() override;
    QVector<Column> columns() const override;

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
    // A size box's value: typed, it waits for the delay (the other side may follow); stepped, it goes at once.
    void cropSizeEdited(int pixels);
    void cropAreaChange(VECropSettings settings);
    void reset();
    void loadingSetting() override;
    void wideTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();
    // The two fields' sizes to the model, one of them just typed.
    void sizeTyped(bool widthTyped);
    void typed(bool width);
    // The size fields from the crop the model keeps.
    void showCrop();

    Ui_QAdjustOperationForm* ui;
    QTimer* m_timer = nullptr;
    bool m_widthEdited = false;
};
