// Placeholder until the player branch lands.
#pragma once

#include "QImageWidget.h"

#include <cstdint>

// The player panel as the main window sees it: the signals and slots it wires, the calls it makes.
class QVideoPlayDlg : public QImageWidget
{
    Q_OBJECT

public:
    explicit QVideoPlayDlg(QWidget* parent = nullptr);
    ~QVideoPlayDlg() override;

    void retranslateUi();
    void IsStartConverterSet(bool start);

signals:
    void emitTrimDSliderEnable(bool enable);
    void emitPlayProValue(double percent);
    void emitPausePlayTrim();
    void emitStopPlayTrim();
    void emitAddFileName(QString str);
    void emitAddFileNames(QStringList str);

public slots:
    void PlayProValueChange(double fraction);
    void PlaySeek(uint64_t time);
    void OnBtnPause();
    void OnBtnStop();
};
