#pragma once

#include "AudioDataAttribute.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

// The level of the sound being played as a row of bars of rounded blocks (or a line), with a falling
// peak mark over each bar and a picture centred behind them.
//
// setAudioData takes one block of the player's wave data and its whole byte length, header included
// (NcGetAudioWaveDataSize_Player's value): a 44-byte WAV header whose u32 at byte 40 counts the sample
// bytes, then signed 16-bit little-endian samples. Nothing past the length is read; a block without
// samples is silence; a null block clears the view; blocks before the first resize or show are dropped.
class QAudioDataWidget : public QWidget
{
    Q_OBJECT

public:
    QAudioDataWidget(QWidget* parent, const AudioDataAttribute* attribute);

    void setAudioLogo(const QString& path);
    void setBackgroundColor(const QColor& colour);
    void setRefreshInterval(int milliseconds) { m_refreshInterval = milliseconds; }

    int barCount() const { return int(m_levels.size()); }
    int rowCount() const { return m_rows; }
    const std::vector<unsigned int>& levels() const { return m_levels; }
    const std::vector<int>& peaks() const { return m_peaks; }

public slots:
    bool setAudioData(unsigned char* data, int len);
    void refreshTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void makeArrays();
    void dropPeaks();

    AudioDataAttribute m_style;
    QRect m_drawRect { QPoint(0, 0), QPoint(399, 99) };
    bool m_newData = false;
    bool m_arraysMade = false;
    std::vector<int> m_peaks;
    std::vector<int> m_fallCounters;
    std::vector<unsigned int> m_levels;
    int m_rows = 0;
    int m_refreshInterval = 0;
    QElapsedTimer m_lastPaint; // since the last paint with data
    QPixmap m_logo;
    QColor m_background { Qt::transparent };
};
