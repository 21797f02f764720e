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
class QYWLineEdit;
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
    void initLineEdit(QYWLineEdit* edit);
    void iniLabel(QLabel* label);

signals:
    void emitApplyToAll();

public slots:
    void selectedTag(int index);
    void progressValue(double fraction);
    void textEdited(QString text);
    void effectsListIndexChanged(int index);
    void frameListIndexChanged(int index);
    void reset();
    void loadingSetting() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();
    QSize sourceSize() const;
    void followTrimStart(VEWatermarkSettings& record) const;

    Ui_QEffectOperationForm* ui;
    QFrameChunkManager* m_frameManager = nullptr;
    QVideoEffectManager* m_effectManager = nullptr;
};
