// Placeholder until the cutbar branch lands.
#pragma once

#include "QImageWidget.h"

#include <cstdint>

// The cut bar as the main window sees it: the signals and slots it wires, the calls it makes.
class QVideoCutDlg : public QImageWidget
{
    Q_OBJECT

public:
    explicit QVideoCutDlg(QWidget* parent = nullptr);
    ~QVideoCutDlg() override;

    void retranslateUi();
    void IsStartConverterSet(bool start);

signals:
    void OnBtnAdd();
    void sendPlayProToPlay(double fraction);
    void sendStartTimeChange(uint64_t time);
    void emitStartValueChange(double fraction);
    void emitEndValueChange(double fraction);
    void emitSliderMousePress();
    void emitSliderMouseRelease();
    void emitStartTimeChange(uint64_t time);
    void emitEndTimeChange(uint64_t time);
    void emitOnBtnStartSet();
    void emitOnBtnEndSet();
    void emitPlaySelect();
    void emitPauseSelect();
    void emitStopSelect();
    void emitOnConvert();
    void emitStopConvert();
    void emitShowFormatDlg();

public slots:
    void TrimDSliderEnable(bool enable);
    void videoPlayPro(double percent);
    void OnPauseTrim();
    void OnStopTrim();
};
