#pragma once

#include "AudioTrackInfo.h"
#include "Split_Info.h"
#include "SubtitleTrackInfo.h"
#include "VEAudioTrackInfo.h"
#include "VEEditConfig.h"
#include "VESubtitleTrackInfo.h"
#include "VideoTrackInfo.h"
#include "subltItemInfo.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

class YWInfoClass;
class CAVEncodeParam;
class QImage;
class SegmentList;
struct AttributeSetting;

// One source file, or one segment of it: what the probe learnt about the source and the segment's edit
// configuration. Its cut range is read from the segment list that owns it. The item keeps no codec
// handle.
class YwVideoConvertItem : public QObject
{
    Q_OBJECT

public:
    explicit YwVideoConvertItem(QObject* parent = nullptr);
    ~YwVideoConvertItem() override;

    // Probes a file (or, with disc, a DVD or Blu-ray folder). programIndex -1 picks the first program
    // with video or audio. False when the source cannot be opened, has no usable program or is refused.
    bool setVideoPath(QString path, int programIndex, bool disc);
    // The probe proper on a handle the caller opened and keeps.
    bool setVideoPathAndInfo(QString path, YWInfoClass* info, int programIndex, bool disc);
    // Display name of a disc program: its name with "_title_NNN" (and the clip for Blu-ray).
    QString GetProgramNameEx_Info(YWInfoClass* info, unsigned programIndex);
    // "_title_AAA_BBB" of a Blu-ray clip value "a,b", numbers counted from 1; a missing second number
    // reads as 0.
    static QString clipTitleSuffix(const char* clip);
    // Cover from the "cover_image" metadata value: decoded directly, else through a memory stream.
    void updateCoverInfo(const char* blob);
    // Cover from the picture at one third of the duration.
    void setCoverInfo(YWInfoClass* info);
    void setProgramIndex(YWInfoClass* info, int programIndex);

    // Track lists of the chosen program; the list builders append.
    void getAudioList(YWInfoClass* info, QStringList& list);
    void getSubltList(YWInfoClass* info, QList<subltItemInfo>& list, const QString& path);
    void getMediaTrackInfo(YWInfoClass* info);
    // Subtitle files lying beside the source, in search order.
    QList<SubtitleTrackInfo> getOutSubtitleInfo(const QString& path);

    static VEAudioTrackInfo fromAudioTrackInfo(const AudioTrackInfo& info);
    static VESubtitleTrackInfo fromSubtitleTrackInfo(const SubtitleTrackInfo& info);

    // Makes this new item a further segment of source's file without probing again.
    bool setVideoConvertItem(YwVideoConvertItem* source, int);

    void setIndex(int index) { m_index = index; }
    int Index() const { return m_index; }

    // Output picture size for the chosen output; 0 for audio-only output.
    int getVideoWidth();
    int getVideoHeight();
    int getVideoWidth(const AttributeSetting& setting);
    int getVideoHeight(const AttributeSetting& setting);
    QString getOutFormat(AttributeSetting* setting);
    QString getOutExtentName(AttributeSetting* setting);
    void setEditConfigBLossless(AttributeSetting* setting);
    void setEditConfigFormat(AttributeSetting* setting);
    // Fills param for converting this segment from the process-wide output setting and the item.
    // False (the segment must not be converted) when the cut ends at or before its start.
    bool getEncodeParam(CAVEncodeParam* param);
    bool getEncodeParam(CAVEncodeParam* param, const AttributeSetting& setting);

    void setDefaultEditConfig();
    void SetDefaultSplitInfo();
    QString getFilePath() const { return m_filePath; }

    // Takes ownership of image (may be null) and frees the previous cover picture.
    void setCoverImage(QImage* image);

    // The segment's cut range (microseconds; an end of 0 is the end of the source), read from the
    // segment list that owns it: the process-wide list once the item is listed, else a list of its own.
    uint64_t trimStart() const;
    uint64_t trimEnd() const;
    SegmentList* segments() const { return m_segments; }
    int segmentIndex() const;
    // The item's entry moves into list (at index, -1 appending) with its range; null takes it back
    // into a list of the item's own.
    void joinSegments(SegmentList* list, int index);

    // Requests to the segment list (see SegmentList::requestRange); cutRangeChanged follows every
    // change of this segment, whoever asked.
    void setCutRange(uint64_t start, uint64_t end);
    void setCutStart(uint64_t start);
    void setCutEnd(uint64_t end);
    // The range stored as it is (SegmentList::place).
    void placeCut(uint64_t start, uint64_t end);

    // Pieces of the split plan, each as (start, length) in microseconds.
    QVector<QPair<uint64_t, uint64_t>> splitPieces() const { return m_splitPieces; }

signals:
    void cutRangeChanged(uint64_t start, uint64_t end);

public slots:
    void resetTrackData();
    void setSplitInfo(Split_Info info);

public:
    QString m_formatName;
    QString m_fileExt;
    QString m_filePath;
    QString m_videoName;
    int m_width = 0;
    int m_height = 0;
    bool m_bHasVideo = true;
    bool m_bHasAudio = true;
    // Owned; null when there is no cover. Replace it with setCoverImage.
    QImage* m_coverImage = nullptr;
    QByteArray m_coverData;
    int m_coverSize = 0;
    bool m_bDisc = false;
    int m_programIndex = 0;
    uint64_t m_duration = 0;
    bool m_bSelected = false;
    QList<subltItemInfo> m_subtitleChoices;
    QStringList m_audioNames;
    Split_Info m_splitInfo;
    int m_chapterCount = 0;
    QList<SubtitleTrackInfo> m_subtitleTracks;
    QList<AudioTrackInfo> m_audioTracks;
    QList<VideoTrackInfo> m_videoTracks;
    // Its trimStart and trimEnd follow the segment's range, as the edit window opens on them.
    VEEditConfig m_editConfig;
    int m_index = -1;

private:
    bool chooseProgram(YWInfoClass* info, int programIndex);
    void setCover(const unsigned char* bytes, int size);
    void readTags(YWInfoClass* info);
    void RefreshSplitSet();
    void EverySplit();
    void IntoSplit();
    void ChaptersSplit();
    void syncDuration();
    void segmentChanged(int index);

    QVector<QPair<uint64_t, uint64_t>> m_splitPieces;
    SegmentList* m_ownSegments;
    SegmentList* m_segments;
};
