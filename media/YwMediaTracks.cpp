#include "YwMediaTracks.h"

#include "LanguageTable.h"
#include "LibraryText.h"
#include "NorvaCodec.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <string>

namespace {

struct SideCarKind
{
    const char* extension;
    const char* kindName;
};

// Search order of subtitle files beside a source.
const SideCarKind kSideCarKinds[] = {
    { "ass", "ASS" },
    { "ssa", "SSA" },
    { "srt", "SRT" },
    { "idx", "VOBSUB" },
    { "sub", "SUB" },
    { "smi", "SMI" },
    { "sami", "SAMI" },
    { "sup", "SUP" },
    { "vtt", "WEBVTT" },
    { "lrc", "LRC" },
};

struct SideCarFile
{
    int position;
    QString path;
};

// The library's strings may be null; null reads as empty.
using library_text::qtext;
using library_text::text;

// The name of a language code, or empty when the table lacks it. Most files mark their tracks "und",
// so that name is shown in the user's language; the other names are the table's English ones.
QString languageName(const std::string& code)
{
    const wchar_t* name = lookup(code.c_str());
    if (!name)
        return QString();
    const QString english = QString::fromWCharArray(name);
    if (english == QLatin1String("Undefined"))
        return QCoreApplication::translate("YwMediaTracks", "Undefined");
    return english;
}

// Subtitle files named like the source, with the part after the file name's last "." replaced. A dot
// in a folder name never counts: "/a.d/movie" looks for "/a.d/movie.ass", not "/a.ass".
QList<SideCarFile> findSideCarFiles(const QString& path)
{
    QList<SideCarFile> found;
    if (path.isEmpty())
        return found;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? path.left(dot + 1) : path + QLatin1Char('.');
    for (int i = 0; i < int(sizeof(kSideCarKinds) / sizeof(kSideCarKinds[0])); ++i) {
        const QString candidate = stem + QLatin1String(kSideCarKinds[i].extension);
        if (QFileInfo(candidate).isFile())
            found.append({ i, candidate });
    }
    return found;
}

std::string removeChars(QString value, const QString& chars)
{
    for (const QChar c : chars)
        value.remove(c);
    return value.toUtf8().toStdString();
}

} // namespace

void YwMediaTracks::appendAudioLabels(void* info, QStringList& list)
{
    if (!info)
        return;
    const int count = NcGetAudioCount_Info(info);
    for (int i = 0; i < count; ++i) {
        NcSetAudioIndex_Info(info, unsigned(i));
        const std::string lang = text(NcGetAudioLanguage_Info(info));
        QString label;
        if (!lang.empty()) {
            const QString name = languageName(lang);
            label = name.isEmpty() ? QString::fromStdString(lang) : name;
        }
        const QString title = qtext(NcGetAudioTrackTitle_Info(info));
        label += QStringLiteral("(%1)").arg(title.isEmpty() ? qtext(NcGetAudioCodecName_Info(info)) : title);
        list.append(label);
    }
}

void YwMediaTracks::appendSubtitleChoices(void* info, QList<subltItemInfo>& list, const QString& path)
{
    if (!info)
        return;
    const QString none = QStringLiteral("%1").arg(QCoreApplication::translate("QObject", "No Subtitle"));
    list.append({ none.toUtf8().toStdString(), std::string() });

    const int count = NcGetSubtlCount_Info(info);
    for (int i = 0; i < count; ++i) {
        NcSetSubtlIndex_Info(info, unsigned(i));
        const std::string lang = text(NcGetSubtlLanguage_Info(info));
        const QString title = qtext(NcGetSubtlTrackTitle_Info(info));
        const QString codec = qtext(NcGetSubtlCodecName_Info(info));
        QString label;
        if (!lang.empty()) {
            const QString name = languageName(lang);
            label = QStringLiteral("%1 ").arg(name.isEmpty() ? QString::fromStdString(lang) : name);
        }
        if (!title.isEmpty())
            label += QLatin1Char('(') + title + QLatin1Char(')');
        if (!codec.isEmpty())
            label += QLatin1Char('(') + codec + QLatin1Char(')');
        list.append({ label.toUtf8().toStdString(), std::string() });
    }

    list.append({ "Video Internal CC", std::string() });

    for (const SideCarFile& file : findSideCarFiles(path)) {
        const QString label = QLatin1Char('(') + QFileInfo(file.path).baseName() + QLatin1String(")[")
            + QLatin1String(kSideCarKinds[file.position].kindName) + QLatin1Char(']');
        list.append({ label.toUtf8().toStdString(), file.path.toUtf8().toStdString() });
    }
}

QList<VideoTrackInfo> YwMediaTracks::videoTracks(void* info)
{
    QList<VideoTrackInfo> tracks;
    if (!info)
        return tracks;
    const int videoCount = NcGetVideoCount_Info(info);
    for (int i = 0; i < videoCount; ++i) {
        NcSetVideoIndex_Info(info, unsigned(i));
        VideoTrackInfo track;
        track.index = i;
        track.title = text(NcGetVideoTrackTitle_Info(info));
        track.codecName = text(NcGetVideoCodecName_Info(info));
        track.codecId = NcGetVideoCodecId_Info(info);
        track.width = NcGetVideoWidth_Info(info);
        track.height = NcGetVideoHeight_Info(info);
        track.paramA = NcGetVideoTrackParamA_Info(info);
        track.paramB = NcGetVideoTrackParamB_Info(info);
        track.value64 = NcGetVideoTrackValue64_Info(info);
        track.aspectX = NcGetVideoAspectRatioX_Info(info);
        track.aspectY = NcGetVideoAspectRatioY_Info(info);
        track.paramC = NcGetVideoTrackParamC_Info(info);
        track.frameRateNum = NcGetVideoFrameRateNum_Info(info);
        track.frameRateDen = NcGetVideoFrameRateDen_Info(info);
        track.setExtraData(NcGetVideoExtraData_Info(info), NcGetVideoExtraDataSize_Info(info));
        const std::string lang = text(NcGetVideoLanguage_Info(info));
        QString languagePart;
        if (!lang.empty()) {
            const QString name = languageName(lang);
            languagePart = QStringLiteral("(%1)").arg(name.isEmpty() ? QString::fromStdString(lang) : name);
        }
        const std::string& base = track.title.empty() ? track.codecName : track.title;
        track.displayName = base + " " + languagePart.toUtf8().toStdString();
        track.language = removeChars(languagePart, QStringLiteral("()"));
        tracks.append(track);
    }
    return tracks;
}

QList<AudioTrackInfo> YwMediaTracks::audioTracks(void* info)
{
    QList<AudioTrackInfo> tracks;
    if (!info)
        return tracks;
    const int audioCount = NcGetAudioCount_Info(info);
    for (int i = 0; i < audioCount; ++i) {
        NcSetAudioIndex_Info(info, unsigned(i));
        AudioTrackInfo track;
        track.index = i;
        track.title = text(NcGetAudioTrackTitle_Info(info));
        track.codecName = text(NcGetAudioCodecName_Info(info));
        track.paramA = NcGetAudioTrackParamA_Info(info);
        track.paramB = NcGetAudioTrackParamB_Info(info);
        track.paramC = NcGetAudioTrackParamC_Info(info);
        track.paramD = NcGetAudioTrackParamD_Info(info);
        track.paramE = NcGetAudioTrackParamE_Info(info);
        track.value64 = NcGetAudioTrackValue64_Info(info);
        track.setExtraData(NcGetAudioExtraData_Info(info), NcGetAudioExtraDataSize_Info(info));
        const std::string lang = text(NcGetAudioLanguage_Info(info));
        const std::string name = lang.empty() ? std::string() : languageName(lang).toUtf8().toStdString();
        const std::string base = (track.title.empty() ? track.codecName : track.title) + " ";
        if (track.title.empty() && !name.empty())
            track.displayName
                = name + " (" + removeChars(QString::fromStdString(base), QStringLiteral(" ")) + ")";
        else
            track.displayName = base;
        track.language = name;
        tracks.append(track);
    }
    return tracks;
}

QList<SubtitleTrackInfo> YwMediaTracks::subtitleTracks(void* info)
{
    QList<SubtitleTrackInfo> tracks;
    if (!info)
        return tracks;
    const int subtitleCount = NcGetSubtlCount_Info(info);
    for (int i = 0; i < subtitleCount; ++i) {
        NcSetSubtlIndex_Info(info, unsigned(i));
        SubtitleTrackInfo track;
        track.kind = SubtitleTrackInfo::EmbeddedTrack;
        track.index = i;
        track.title = text(NcGetSubtlTrackTitle_Info(info));
        track.codecName = text(NcGetSubtlCodecName_Info(info));
        track.codecId = NcGetSubtlCodecId_Info(info);
        track.value64 = NcGetSubtlTrackValue64_Info(info);
        track.setExtraData(NcGetSubtlExtraData_Info(info), NcGetSubtlExtraDataSize_Info(info));
        const std::string lang = text(NcGetSubtlLanguage_Info(info));
        QString languagePart;
        if (!lang.empty()) {
            const QString name = languageName(lang);
            languagePart = QStringLiteral("%1 ").arg(name.isEmpty() ? QString::fromStdString(lang) : name);
        }
        QString label = languagePart;
        if (!track.title.empty())
            label += QLatin1Char('(') + QString::fromStdString(track.title) + QLatin1Char(')');
        if (!label.isEmpty())
            label += QLatin1Char('(') + QString::fromStdString(track.codecName) + QLatin1Char(')');
        else
            label = QString::fromStdString(track.codecName);
        track.displayName = label.toUtf8().toStdString();
        track.language = removeChars(languagePart, QStringLiteral(" "));
        tracks.append(track);
    }
    return tracks;
}

QList<SubtitleTrackInfo> YwMediaTracks::sideCarSubtitles(const QString& path)
{
    QList<SubtitleTrackInfo> records;
    for (const SideCarFile& file : findSideCarFiles(path)) {
        SubtitleTrackInfo track;
        track.kind = SubtitleTrackInfo::SideCarFile;
        track.index = file.position;
        track.filePath = file.path.toUtf8().toStdString();
        const QString baseName = QFileInfo(file.path).baseName();
        const QString kindName = QLatin1String(kSideCarKinds[file.position].kindName);
        track.displayName
            = (baseName.isEmpty() ? kindName : baseName + QLatin1Char('(') + kindName + QLatin1Char(')'))
                  .toUtf8()
                  .toStdString();
        records.append(track);
    }
    return records;
}
