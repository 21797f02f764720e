#pragma once

#include "EffectColourScale.h"
#include "QEditPanelBase.h"

#include <QSize>
#include <QString>

class QFrameChunk;
class QFrameChunkManager;
class QVideoEffectManager;
class Ui_QEffectOperationForm;
class QYWBaseSlider;
class QYWNumberEdit;
class QLabel;

// The "Effect" tab: brightness, contrast, saturation and hue on one 0..200 scale, and an effect pack
// (overlay slot 1) and a frame pack (overlay slot 2) from two thumbnail strips behind a two-tab bar.
class QEffectOperationForm : public QEditPanelBase
{
    Q_OBJECT

public:
    explicit QEffectOperationForm(QWidget* parent = nullptr);
    ~QEffectOperationForm() override;
    QVector<Column> columns() const override;

    // Fills the record's image path, type and crop from the effect pack at the index, fitted to the size.
    void getVideoEffectPath(int index, QSize outputSize, VEWatermarkSettings& record);
    // The pack's overlay picture that best fits the size; empty for a pack without items.
    QString getVideoEffectPath(QFrameChunk* pack, QSize outputSize);

    void initSlider(QYWBaseSlider* slider);
    void initLineEdit(QYWNumberEdit* edit);
    void iniLabel(QLabel* label);

signals:
    void emitApplyToAll();

public slots:
    void selectedTag(int index);
    // A slider moved by the mouse.
    void progressValue(double fraction);
    // Steps asked for by a slider's keys or the wheel: its number box takes them.
    void sliderStepped(int steps);
    // A number box's value, typed or stepped.
    void numberEdited(int value);
    void effectsListIndexChanged(int index);
    void frameListIndexChanged(int index);
    void reset();
    void loadingSetting() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();
    // The four colour rows: slider, number box and the stored quantity with its scale.
    struct Row
    {
        QYWBaseSlider* slider;
        QYWNumberEdit* box;
        int VEVideoEffectSettings::*stored;
        int (*fromValue)(int);
        int (*valueOf)(int);
    };
    QVector<Row> rows() const;
    // One row's scale value (0..200) to the model.
    void requestValue(const Row& row, int value);
    // The sliders and boxes from the colour section the model keeps.
    void showColour();
    QSize sourceSize() const;
    void followTrimStart(VEWatermarkSettings& record) const;

    Ui_QEffectOperationForm* ui;
    QFrameChunkManager* m_frameManager = nullptr;
    QVideoEffectManager* m_effectManager = nullptr;
};
