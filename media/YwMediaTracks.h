#pragma once

#include "AudioTrackInfo.h"
#include "SubtitleTrackInfo.h"
#include "VideoTrackInfo.h"
#include "subltItemInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

class YWInfoClass;

// The tracks of a probed source's chosen program as the media list shows and converts them: the
// records of its video, audio and subtitle tracks and the labels of its audio and subtitle choices, read
// from an open info handle, and the subtitle files lying beside the source. Reading moves the handle's
// track indexes; a null handle reads as no tracks.
//
// Languages are named with the language table's English names whatever language is in force, so what
// the probe stores never carries the language of its time; a list shows a record through shownName.
class YwMediaTracks
{
public:
    // The record's label in the language in force now: its stored label, with the name of an undefined
    // language ("und", what most files carry) translated.
    static QString shownName(const VideoTrackInfo& track);
    static QString shownName(const AudioTrackInfo& track);
    static QString shownName(const SubtitleTrackInfo& track);

    // Appends one label per audio track: its language's name (or code), then its title or codec in
    // brackets.
    static void appendAudioLabels(YWInfoClass* info, QStringList& list);
    // Appends "No Subtitle", one choice per embedded track, "Video Internal CC", then the side-car files
    // of path with their file paths. Nothing at all for a null handle.
    static void appendSubtitleChoices(YWInfoClass* info, QList<subltItemInfo>& list, const QString& path);
    static QList<VideoTrackInfo> videoTracks(YWInfoClass* info);
    static QList<AudioTrackInfo> audioTracks(YWInfoClass* info);
    static QList<SubtitleTrackInfo> subtitleTracks(YWInfoClass* info);
    // Subtitle files named like the source, in search order, numbered by their kind's place in it.
    static QList<SubtitleTrackInfo> sideCarSubtitles(const QString& path);
};
