#pragma once

#include "QEditPanelBase.h"

class QPaintEvent;
class QResizeEvent;
class Ui_QWatermarkOperationForm;

// The "Watermark" tab: the user's own image and text over the segment (overlay slot 3 of the
// configuration), their opacities, and the request for the text style dialog that the window opens.
class QWatermarkOperationForm : public QEditPanelBase
{
    Q_OBJECT

public:
    explicit QWatermarkOperationForm(QWidget* parent = nullptr);
    ~QWatermarkOperationForm() override;
    QVector<Column> columns() const override;

    Ui_QWatermarkOperationForm* form() const { return ui; }

signals:
    void emitApplyToAll();
    void emitReset();
    void emitWatermartTextSetting();
    // Around the image file dialog: true before it opens, false after it closes.
    void emitOpenDlg(bool open);

public slots:
    void loadingSetting() override;
    void onSetAddWKImg();
    void onDeleteImage();
    // A slider moved by the mouse.
    void progressValue(double fraction);
    // Steps asked for by a slider's keys or the wheel: its number box takes them.
    void sliderStepped(int steps);
    void wkTextEdited();
    // An opacity box's percentage, typed or stepped.
    void numberEdited(int percent);
    void reset();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();
    void showThumbnail(const QImage& image);
    // The thumbnail's shorter side in pixels, for the well's size.
    int thumbnailSize() const;
    // The folder of the image now set, else the user's pictures.
    QString startFolder() const;
    // The image's (or the text's) opacity to the model.
    void requestAlpha(bool image, int alpha);
    // The sliders and boxes from the opacities the model keeps.
    void showOpacity();

    Ui_QWatermarkOperationForm* ui;
    Links m_links;
};
