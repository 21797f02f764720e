#pragma once

#include <QString>
#include <QStringList>

// The option lists and chosen values of one output format, as the profile reader builds them
// for given preferences. Rates carry their units (" fps", " kbps", " HZ"); lists that begin
// with "Auto" offer the source's own value first.
struct FormatAllInfo
{
    bool bOnlyAudio = false;
    QStringList vecVEncoder;
    QStringList vecVResolution;
    QStringList vecVFrameRate;
    QStringList vecVBitRate;
    QStringList vecAEncoder;
    QStringList vecAChannel;
    QStringList vecASampleRate;
    QStringList vecABitRate;
    QString strExt;
    QString strCategory;
    QString strFormatId;
    QString strVEncoder;
    QString strVResolution;
    QString strVBitRateLow;
    QString strVBitRateHigh;
    QString strVBitRateDefault;
    QString strVFrameRateDefault;
    QString strAEncoder;
    QString strAChannel;
    QString strABitRateLow;
    QString strABitRateHigh;
    QString strABitRateDefault;
    QString strASampleRateDefault;
    bool bAuto = false;
};
