#include "YwVideoConvertItem.h"

#include "AttributeSetting.h"
#include "AudioTagKeys.h"
#include "CAVEncodeParam.h"
#include "LibraryText.h"
#include "YWAVCodecAnalysis.h"
#include "YWInfoClass.h"
#include "YwMediaTracks.h"
#include "SegmentList.h"

#include <QDebug>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The library's strings may be null; null reads as empty.
using library_text::qtext;
using library_text::text;

// Reads a decimal number from the start of text; 0 when there is none.
long leadingNumber(const char* text)
{
    if (!text)
        return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end == text ? 0 : value;
}

QString threeDigits(long value)
{
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

} // namespace

YwVideoConvertItem::YwVideoConvertItem(QObject* parent)
    : QObject(parent)
    , m_ownSegments(new SegmentList(this))
    , m_segments(m_ownSegments)
{
    m_editConfig.reset();
    connect(m_segments, &SegmentList::rangeChanged, this, &YwVideoConvertItem::segmentChanged,
        Qt::DirectConnection);
    m_segments->insert(-1, this, 0, {});
}

YwVideoConvertItem::~YwVideoConvertItem()
{
    // A listed segment leaves its list with its item.
    if (m_segments != m_ownSegments) {
        uint64_t duration = 0;
        SegmentList::Range range;
        disconnect(m_segments, nullptr, this, nullptr);
        m_segments->take(this, duration, range);
    }
    delete m_coverImage;
}

bool YwVideoConvertItem::setVideoPath(QString path, int programIndex, bool disc)
{
    YWInfoClass info;
    info.Create_Info();
    if (!info.IsCreateInfo())
        return false;
    const QByteArray utf8 = path.toUtf8();
    const bool opened = disc ? info.OpenDVD_Info(utf8.constData()) : info.Open_Info(utf8.constData());
    // The wrapper closes the handle before it releases it on every path, a failed open included, so a
    // half-opened source never outlives the probe.
    return opened && setVideoPathAndInfo(path, &info, programIndex, disc);
}

bool YwVideoConvertItem::chooseProgram(YWInfoClass* info, int programIndex)
{
    if (programIndex != -1) {
        if (!info->SetProgrIndex_Info(unsigned(programIndex)))
            return false;
        m_programIndex = programIndex;
        return true;
    }

    const int count = info->GetProgrCount_Info();
    if (count <= 0)
        return false;
    int chosen = -1;
    for (int i = 0; i < count; ++i) {
        info->SetProgrIndex_Info(unsigned(i));
        if (chosen < 0 && (info->GetVideoCount_Info() || info->GetAudioCount_Info()))
            chosen = i;
    }
    if (chosen < 0)
        return false;

    auto selectProgram = [info](int program) {
        if (!info->SetProgrIndex_Info(unsigned(program)))
            return;
        if (info->GetVideoCount_Info() > 0)
            info->SetVideoIndex_Info(0);
        if (info->GetAudioCount_Info() > 0)
            info->SetAudioIndex_Info(0);
    };
    selectProgram(chosen);
    while (!info->HasVideo_Info() && !info->HasAudio_Info()) {
        if (++chosen >= count)
            return false;
        selectProgram(chosen);
    }
    m_programIndex = chosen;
    return true;
}

void YwVideoConvertItem::setProgramIndex(YWInfoClass* info, int programIndex)
{
    if (!info || !info->SetProgrIndex_Info(unsigned(programIndex)))
        return;
    if (info->GetVideoCount_Info() > 0)
        info->SetVideoIndex_Info(0);
    if (info->GetAudioCount_Info() > 0)
        info->SetAudioIndex_Info(0);
}

bool YwVideoConvertItem::setVideoPathAndInfo(QString path, YWInfoClass* info, int programIndex, bool disc)
{
    if (!info)
        return false;
    if (!chooseProgram(info, programIndex))
        return false;

    m_bDisc = disc;
    m_filePath = path.replace(QLatin1Char('\\'), QLatin1Char('/'));

    m_bHasVideo = info->HasVideo_Info() != 0;
    m_bHasAudio = info->HasAudio_Info() != 0;
    if (!m_bHasVideo && !m_bHasAudio)
        return false;

    // Audible books are refused.
    const std::string majorBrand = text(info->GetMetaData_Info("major_brand"));
    QString brand = QString::fromUtf8(majorBrand.c_str());
    if (brand.isEmpty())
        brand = qtext(info->GetFormatName_Info());
    const QString lowerBrand = brand.toLower();
    if (lowerBrand == QLatin1String("aa") || lowerBrand == QLatin1String("aax "))
        return false;

    const QString fileName = m_filePath.mid(m_filePath.lastIndexOf(QLatin1Char('/')) + 1);
    if (disc) {
        m_videoName = GetProgramNameEx_Info(info, unsigned(m_programIndex));
    } else if (info->GetProgrCount_Info() >= 2) {
        m_videoName = qtext(info->GetProgrName_Info());
    }
    if (m_videoName.isEmpty())
        m_videoName = fileName;

    if (disc) {
        if (brand.compare(QLatin1String("Bluray"), Qt::CaseInsensitive) == 0)
            m_fileExt = QStringLiteral("m2ts");
        else if (brand.compare(QLatin1String("DVD"), Qt::CaseInsensitive) == 0)
            m_fileExt = QStringLiteral("vob");
        else if (brand.compare(QLatin1String("ACD"), Qt::CaseInsensitive) == 0)
            m_fileExt = QStringLiteral("wav");
    } else {
        // Taken from the file name: a program's display name says nothing about the container.
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        m_fileExt = dot >= 0 ? fileName.mid(dot + 1) : QStringLiteral("mp4");
    }

    m_formatName = QString::fromStdString(
        YWAVCodecAnalysis::formatForFormatName(text(info->GetMetaData_Info("ffmpeg_format")), majorBrand));

    m_duration = info->GetDuration_Info();
    m_width = info->GetVideoWidth_Info();
    m_height = info->GetVideoHeight_Info();

    const char* blob = info->GetMetaData_Info("cover_image");
    setCoverImage(nullptr);
    m_coverData.clear();
    m_coverSize = 0;
    if (m_width && m_height && m_bHasVideo) {
        updateCoverInfo(blob);
        if (!m_coverImage || m_coverImage->isNull())
            setCoverInfo(info);
    } else if (!m_bHasVideo && m_bHasAudio) {
        updateCoverInfo(blob);
    }

    SetDefaultSplitInfo();
    m_chapterCount = info->GetChapterCount_Info();

    m_audioNames.clear();
    getAudioList(info, m_audioNames);
    m_subtitleChoices.clear();
    getSubltList(info, m_subtitleChoices, m_filePath);

    const int subtitleCount = info->GetSubtlCount_Info();
    // Seeded afresh, so probing an item again never doubles its lists.
    m_editConfig.subtitleItems.clear();
    m_editConfig.subtitleTracks.clear();
    m_editConfig.audioTracks.clear();
    m_editConfig.isDisc = m_bDisc;
    m_editConfig.audioTrackLabels = m_audioNames;
    m_editConfig.subtitleValue.audioIndex = 0;
    m_editConfig.subtitleValue.subtitleIndex = 0;
    m_editConfig.subtitleValue.subtitleCount = subtitleCount;
    for (const subltItemInfo& choice : qAsConst(m_subtitleChoices))
        m_editConfig.subtitleItems.append({ choice.label, choice.file });
    m_editConfig.programValue.ProgramIndex = m_programIndex;
    m_editConfig.programValue.subtitleCount = subtitleCount;

    getMediaTrackInfo(info);

    for (const SubtitleTrackInfo& track : qAsConst(m_subtitleTracks))
        m_editConfig.subtitleTracks.append({ false, fromSubtitleTrackInfo(track) });
    for (const AudioTrackInfo& track : qAsConst(m_audioTracks))
        m_editConfig.audioTracks.append({ false, fromAudioTrackInfo(track) });
    // Side-car files are numbered on from the embedded tracks.
    const QList<SubtitleTrackInfo> sideCars = getOutSubtitleInfo(m_filePath);
    for (int k = 0; k < sideCars.size(); ++k) {
        EVSubtitleTrack track { false, fromSubtitleTrackInfo(sideCars.at(k)) };
        track.trackInfo.index = m_subtitleTracks.size() + k;
        m_editConfig.subtitleTracks.append(track);
    }

    readTags(info);
    return true;
}

void YwVideoConvertItem::readTags(YWInfoClass* info)
{
    m_editConfig.audioTag
        = AudioTagKeys::read([info](const char* key) { return info->GetMetaData_Info(key); });
}

QString YwVideoConvertItem::GetProgramNameEx_Info(YWInfoClass* info, unsigned programIndex)
{
    if (!info)
        return QString();
    const std::string format = text(info->GetFormatName_Info());
    info->SetProgrIndex_Info(programIndex);
    QString name = qtext(info->GetProgrName_Info());
    if (format == "Bluray") {
        if (const char* clip = info->GetMetaData_Info("dvd_clip"))
            name += clipTitleSuffix(clip);
    } else if (format == "DVD" || format == "ACD") {
        name += QStringLiteral("_title_%1").arg(threeDigits(long(programIndex) + 1));
    }
    return name;
}

QString YwVideoConvertItem::clipTitleSuffix(const char* clip)
{
    const long a = leadingNumber(clip);
    // Without a "," the clip has no second number: read it as 0 rather than from past the text.
    const char* comma = clip ? std::strchr(clip, ',') : nullptr;
    const long b = comma ? leadingNumber(comma + 1) : 0;
    return QStringLiteral("_title_%1_%2").arg(threeDigits(a + 1), threeDigits(b + 1));
}

uint64_t YwVideoConvertItem::trimStart() const
{
    return m_segments->start(segmentIndex());
}

uint64_t YwVideoConvertItem::trimEnd() const
{
    return m_segments->end(segmentIndex());
}

int YwVideoConvertItem::segmentIndex() const
{
    return m_segments->indexOf(this);
}

void YwVideoConvertItem::joinSegments(SegmentList* list, int index)
{
    SegmentList* target = list ? list : m_ownSegments;
    if (target == m_segments)
        return;
    uint64_t duration = m_duration;
    SegmentList::Range range;
    m_segments->take(this, duration, range);
    disconnect(m_segments, &SegmentList::rangeChanged, this, &YwVideoConvertItem::segmentChanged);
    m_segments = target;
    // Direct: the item may belong to the import worker's thread while the GUI thread asks for changes.
    connect(m_segments, &SegmentList::rangeChanged, this, &YwVideoConvertItem::segmentChanged,
        Qt::DirectConnection);
    m_segments->insert(index, this, m_duration, range);
}

void YwVideoConvertItem::syncDuration()
{
    // The probe (or a caller) writes m_duration; the list holds the rules to the duration it has now.
    m_segments->setDuration(segmentIndex(), m_duration);
}

void YwVideoConvertItem::setCutRange(uint64_t start, uint64_t end)
{
    syncDuration();
    m_segments->requestRange(segmentIndex(), start, end);
}

void YwVideoConvertItem::setCutStart(uint64_t start)
{
    syncDuration();
    m_segments->requestStart(segmentIndex(), start);
}

void YwVideoConvertItem::setCutEnd(uint64_t end)
{
    syncDuration();
    m_segments->requestEnd(segmentIndex(), end);
}

void YwVideoConvertItem::placeCut(uint64_t start, uint64_t end)
{
    syncDuration();
    m_segments->place(segmentIndex(), { start, end });
}

void YwVideoConvertItem::segmentChanged(int index)
{
    if (index != segmentIndex())
        return;
    const uint64_t start = trimStart();
    const uint64_t end = trimEnd();
    m_editConfig.trimStart = start;
    m_editConfig.trimEnd = end;
    emit cutRangeChanged(start, end);
}

void YwVideoConvertItem::setCoverImage(QImage* image)
{
    if (image == m_coverImage)
        return;
    delete m_coverImage;
    m_coverImage = image;
}

void YwVideoConvertItem::setCover(const unsigned char* bytes, int size)
{
    QImage* image = new QImage(QImage::fromData(bytes, size));
    setCoverImage(image);
    m_coverData = QByteArray(reinterpret_cast<const char*>(bytes), size);
    m_coverSize = size;
}

void YwVideoConvertItem::updateCoverInfo(const char* blob)
{
    if (!blob)
        return;
    const unsigned char* bytes = YWInfoClass::GetMetaDataBlobData_Info(blob);
    const uint32_t size = YWInfoClass::GetMetaDataBlobSize_Info(blob);
    if (!bytes || !size)
        return;
    const QImage decoded = QImage::fromData(bytes, int(size));
    if (!decoded.isNull()) {
        setCover(bytes, int(size));
        return;
    }

    // Not a picture Qt reads: let the media library decode it.
    YWInfoClass info;
    info.Create_Info();
    if (info.OpenMemory_Info(bytes, size))
        setCoverInfo(&info);
}

void YwVideoConvertItem::setCoverInfo(YWInfoClass* info)
{
    unsigned char* picture = info->GetVideoImage_Info(m_duration / 3, YWInfoClass::kImageEncoded, 0, 0, 0);
    if (picture) {
        const unsigned size = info->GetVideoImageSize_Info(picture);
        setCover(picture, int(size));
    }
    info->FreeVideoImage_Info(picture);
}

void YwVideoConvertItem::getAudioList(YWInfoClass* info, QStringList& list)
{
    YwMediaTracks::appendAudioLabels(info, list);
}

void YwVideoConvertItem::getSubltList(YWInfoClass* info, QList<subltItemInfo>& list, const QString& path)
{
    YwMediaTracks::appendSubtitleChoices(info, list, path);
}

void YwVideoConvertItem::getMediaTrackInfo(YWInfoClass* info)
{
    if (!info)
        return;
    if (!info->HasVideo_Info() && !info->HasAudio_Info())
        return;
    m_videoTracks = YwMediaTracks::videoTracks(info);
    m_audioTracks = YwMediaTracks::audioTracks(info);
    m_subtitleTracks = YwMediaTracks::subtitleTracks(info);
}

QList<SubtitleTrackInfo> YwVideoConvertItem::getOutSubtitleInfo(const QString& path)
{
    return YwMediaTracks::sideCarSubtitles(path);
}

VEAudioTrackInfo YwVideoConvertItem::fromAudioTrackInfo(const AudioTrackInfo& info)
{
    return info;
}

VESubtitleTrackInfo YwVideoConvertItem::fromSubtitleTrackInfo(const SubtitleTrackInfo& info)
{
    return info;
}

bool YwVideoConvertItem::setVideoConvertItem(YwVideoConvertItem* source, int)
{
    if (!source)
        return false;
    m_videoName = source->m_videoName;
    m_fileExt = source->m_fileExt;
    m_formatName = source->m_formatName;
    m_filePath = source->m_filePath;
    m_programIndex = source->m_programIndex;
    m_bHasVideo = source->m_bHasVideo;
    m_bHasAudio = source->m_bHasAudio;
    m_duration = source->m_duration;
    m_width = source->m_width;
    m_height = source->m_height;
    m_chapterCount = source->m_chapterCount;
    m_audioNames = source->m_audioNames;
    m_subtitleChoices.append(source->m_subtitleChoices);
    m_subtitleTracks = source->m_subtitleTracks;
    m_audioTracks = source->m_audioTracks;
    m_videoTracks = source->m_videoTracks;
    m_bSelected = true;
    SetDefaultSplitInfo();

    m_editConfig.audioTrackLabels = m_audioNames;
    m_editConfig.subtitleValue.audioIndex = 0;
    m_editConfig.subtitleValue.subtitleIndex = 0;
    m_editConfig.subtitleValue.subtitleCount = source->m_editConfig.subtitleValue.subtitleCount;
    for (const subltItemInfo& choice : qAsConst(m_subtitleChoices))
        m_editConfig.subtitleItems.append({ choice.label, choice.file });
    m_editConfig.programValue.ProgramIndex = m_programIndex;
    m_editConfig.programValue.subtitleCount = source->m_editConfig.programValue.subtitleCount;
    m_editConfig.audioTracks = source->m_editConfig.audioTracks;
    m_editConfig.subtitleTracks = source->m_editConfig.subtitleTracks;
    // Every segment writes the source's metadata into its output, not only the first one.
    m_editConfig.audioTag = source->m_editConfig.audioTag;
    return true;
}

int YwVideoConvertItem::getVideoWidth(const AttributeSetting& setting)
{
    if (setting.bOnlyAudio)
        return 0;
    return setting.VWidth ? setting.VWidth : m_width;
}

int YwVideoConvertItem::getVideoHeight(const AttributeSetting& setting)
{
    if (setting.bOnlyAudio)
        return 0;
    return setting.VHeight ? setting.VHeight : m_height;
}

int YwVideoConvertItem::getVideoWidth()
{
    const AttributeSetting* setting = AttributeSetting::shared();
    return getVideoWidth(setting ? *setting : AttributeSetting());
}

int YwVideoConvertItem::getVideoHeight()
{
    const AttributeSetting* setting = AttributeSetting::shared();
    return getVideoHeight(setting ? *setting : AttributeSetting());
}

QString YwVideoConvertItem::getOutFormat(AttributeSetting* setting)
{
    if (!setting)
        return QString();
    if (setting->bLossless && setting->fileFormat == QLatin1String("Original"))
        return m_formatName;
    return setting->fileFormat;
}

QString YwVideoConvertItem::getOutExtentName(AttributeSetting* setting)
{
    if (!setting)
        return QString();
    if (setting->bLossless && setting->fileFormat == QLatin1String("Original"))
        return m_fileExt;
    return setting->fileExtend;
}

void YwVideoConvertItem::setEditConfigBLossless(AttributeSetting* setting)
{
    if (setting)
        m_editConfig.m_bLossless = setting->bLossless;
}

void YwVideoConvertItem::setEditConfigFormat(AttributeSetting* setting)
{
    if (setting)
        m_editConfig.m_fileFormat = getOutFormat(setting).toLower();
}

bool YwVideoConvertItem::getEncodeParam(CAVEncodeParam* param)
{
    const AttributeSetting* shared = AttributeSetting::shared();
    return getEncodeParam(param, shared ? *shared : AttributeSetting());
}

bool YwVideoConvertItem::getEncodeParam(CAVEncodeParam* param, const AttributeSetting& setting)
{
    if (!param)
        return false;
    AttributeSetting copy = setting;
    const QString format = getOutFormat(&copy);
    param->videoCodecId = 0;
    param->width = param->height = 0;
    param->frameRate = param->frameRateNum = param->frameRateDen = 0;
    param->videoBitRate = param->videoQuality = 0;
    param->audioCodecId = param->sampleRate = param->channels = 0;
    param->audioBitRate = param->audioQuality = 0;
    param->optionString.clear();

    param->isLossless = setting.bLossless;
    qDebug().noquote() << "------format:" + format;
    param->setFormatName(format.toLower().toUtf8().constData());
    param->videoCodecId = setting.bOnlyAudio ? -1 : setting.VCodecsId;
    param->audioCodecId = setting.ACodecsId;
    const QString upper = format.toUpper();
    param->containerFlag = (upper == QLatin1String("AVI") || upper == QLatin1String("MPEG1VIDEO")
                               || upper == QLatin1String("MPEGTS"))
        ? 1
        : 0;
    param->height = getVideoHeight(setting);
    param->width = getVideoWidth(setting);
    param->videoBitRate = setting.VBitRate;
    param->frameRate = 0;
    param->frameRateNum = int(setting.VFrameRate_fps);
    param->frameRateDen = int(setting.VFrameRate_scale);
    param->videoQuality = setting.nQuality;
    param->channels = setting.AChannel;
    param->sampleRate = setting.ASampleRate;
    param->audioBitRate = setting.ABitRate;
    // Vorbis at low sample rates refuses high bit rates.
    if (setting.AEncoder == QLatin1String("OGG") && setting.ASampleRate <= 31999 && setting.ABitRate > 160)
        param->audioBitRate = 160;
    param->audioQuality = setting.nQuality;

    param->isDisc = m_bDisc;
    const uint64_t start = trimStart();
    const uint64_t end = trimEnd();
    param->cutStart = start;
    param->cutEnd = end;
    param->cutLength = 0;
    param->editConfig = m_editConfig;
    param->optionString.clear();
    if (end == 0)
        return true;
    // An end at or before the start would wrap into a huge length (or read as "to the end").
    if (end <= start)
        return false;
    param->cutLength = end - start;
    return true;
}

void YwVideoConvertItem::resetTrackData()
{
    VEProgramValueInfo& program = m_editConfig.programValue;
    if (m_editConfig.m_bLossless) {
        // A stream copy keeps every track.
        program.subtlType = program.subtitleCount > 0 ? 0 : -1;
        program.audioType = 0;
        program.subtitleListIndex = 0;
        for (EVAudioTrack& track : m_editConfig.audioTracks)
            track.bChecked = true;
        for (EVSubtitleTrack& track : m_editConfig.subtitleTracks)
            track.bChecked = true;
    } else {
        program.subtlType = -1;
        program.audioType = 0;
        program.audioListIndex = 0;
        program.subtitleListIndex = 0;
        for (int i = 0; i < m_editConfig.audioTracks.size(); ++i)
            m_editConfig.audioTracks[i].bChecked = i == 0;
        for (EVSubtitleTrack& track : m_editConfig.subtitleTracks)
            track.bChecked = false;
    }
}

void YwVideoConvertItem::setDefaultEditConfig()
{
    m_editConfig.reset();
    m_editConfig.trimStart = trimStart();
    m_editConfig.trimEnd = trimEnd();
}

void YwVideoConvertItem::SetDefaultSplitInfo()
{
    m_splitInfo = Split_Info();
}

void YwVideoConvertItem::setSplitInfo(Split_Info info)
{
    // Splitting by chapters needs chapters; the other fields are always taken.
    if (info.mode != 3 || m_chapterCount > 0)
        m_splitInfo.mode = info.mode;
    m_splitInfo.every = info.every;
    m_splitInfo.minutes = info.minutes;
    m_splitInfo.parts = info.parts;
    RefreshSplitSet();
}

void YwVideoConvertItem::RefreshSplitSet()
{
    m_splitPieces.clear();
    switch (m_splitInfo.mode) {
    case 1:
        EverySplit();
        break;
    case 2:
        IntoSplit();
        break;
    case 3:
        ChaptersSplit();
        break;
    default:
        break;
    }
}

void YwVideoConvertItem::EverySplit()
{
    if (m_splitInfo.every <= 0 || m_duration == 0)
        return;
    const uint64_t unit = m_splitInfo.minutes ? 60ull * 1000000ull : 3600ull * 1000000ull;
    const uint64_t length = uint64_t(m_splitInfo.every) * unit;
    for (uint64_t start = 0; start < m_duration; start += length)
        m_splitPieces.append({ start, qMin(length, m_duration - start) });
}

void YwVideoConvertItem::IntoSplit()
{
    if (m_splitInfo.parts <= 0 || m_duration == 0)
        return;
    const uint64_t parts = uint64_t(m_splitInfo.parts);
    uint64_t start = 0;
    for (uint64_t i = 0; i < parts; ++i) {
        // The last piece takes the remainder of the division.
        const uint64_t end = i + 1 == parts ? m_duration : m_duration * (i + 1) / parts;
        m_splitPieces.append({ start, end - start });
        start = end;
    }
}

void YwVideoConvertItem::ChaptersSplit()
{
    YWInfoClass info;
    info.Create_Info();
    if (!info.IsCreateInfo())
        return;
    const QByteArray path = m_filePath.toUtf8();
    const bool opened = m_bDisc ? info.OpenDVD_Info(path.constData()) : info.Open_Info(path.constData());
    if (opened && info.SetProgrIndex_Info(unsigned(m_programIndex))) {
        const int count = info.GetChapterCount_Info();
        for (int i = 0; i < count; ++i)
            m_splitPieces.append(
                { info.GetChapterStartTime_Info(unsigned(i)), info.GetChapterDuration_Info(unsigned(i)) });
    }
}
