/*
 * Keeps the single process-wide record of encode parameters and prints it for debugging. The
 * pointer starts null and only createShared sets it, so callers of shared have to handle null, as
 * getConvertPath does.
 */
#include "AttributeSetting.h"

#include <QDebug>

AttributeSetting* AttributeSetting::s_shared = nullptr;

AttributeSetting* AttributeSetting::shared()
{
    return s_shared;
}

AttributeSetting* AttributeSetting::createShared()
{
    // A second call finds the pointer set, so values already filled in survive.
    if (!s_shared)
        s_shared = new AttributeSetting();
    return s_shared;
}

void AttributeSetting::PrintValueText() const
{
    const char* stars = "-***************************************-";
    qDebug() << stars;
    // QString fields print in quotes, so an empty one still shows on its line.
    qDebug() << "bOnlyAudio-----:" << bOnlyAudio;
    qDebug() << "bLossless-----:" << bLossless;
    qDebug() << "nQuality-----:" << nQuality;
    qDebug() << "fileFormat----" << fileFormat;
    qDebug() << "fileExtend---:" << fileExtend;
    qDebug() << "VEncoder---:" << VEncoder;
    qDebug() << "VCodecsId---:" << VCodecsId;
    qDebug() << "VWidth---:" << VWidth;
    qDebug() << "VHeight---:" << VHeight;
    qDebug() << "VFrameRate_fps---:" << VFrameRate_fps;
    qDebug() << "VFrameRate_scale---:" << VFrameRate_scale;
    qDebug() << "VBitRate---:" << VBitRate;
    qDebug() << "AEncoder---:" << AEncoder;
    qDebug() << "ACodecsId---:" << ACodecsId;
    qDebug() << "AChannel---:" << AChannel;
    qDebug() << "ASampleRate---:" << ASampleRate;
    qDebug() << "ABitRate---:" << ABitRate;
    qDebug() << stars;
}
