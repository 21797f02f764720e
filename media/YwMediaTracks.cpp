#include "YwMediaTracks.h"

#include "LanguageTable.h"
#include "LibraryText.h"
#include "YWInfoClass.h"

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

// What the table names the code "und", which most files give their tracks.
const char kUndefined[] = "Undefined";

// The table's English name of a language code, or empty when the table lacks it. The records keep
// this name whatever the language in force; a list translates it when it shows the record.
QString languageName(const std::string& code)
{
    const wchar_t* name = lookup(code.c_str());
    return name ? QString::fromWCharArray(name) : QString();
}

// The name or code in a label: the table's name, the code itself when the table lacks it.
QString nameOrCode(const std::string& code)
{
    const QString name = languageName(code);
    return name.isEmpty() ? QString::fromStdString(code) : name;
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

// The record labels, from a track's facts and its language's name (empty without a language code).
QString videoLabel(const std::string& title, const std::string& codecName, const QString& name)
{
    const QString languagePart = name.isEmpty() ? QString() : QStringLiteral("(%1)").arg(name);
    return QString::fromStdString(title.empty() ? codecName : title) + QLatin1Char(' ') + languagePart;
}

QString audioLabel(const std::string& title, const std::string& codecName, const QString& name)
{
    const QString base = QString::fromStdString(title.empty() ? codecName : title) + QLatin1Char(' ');
    if (!title.empty() || name.isEmpty())
        return base;
    return QStringLiteral("%1 (%2)").arg(name, QString::fromStdString(removeChars(base, QStringLiteral(" "))));
}

QString subtitleLabel(const std::string& title, const std::string& codecName, const QString& name)
{
    QString label = name.isEmpty() ? QString() : name + QLatin1Char(' ');
    if (!title.empty())
        label += QLatin1Char('(') + QString::fromStdString(title) + QLatin1Char(')');
    if (label.isEmpty())
        return QString::fromStdString(codecName);
    return label + QLatin1Char('(') + QString::fromStdString(codecName) + QLatin1Char(')');
}

QString undefinedShown()
{
    return QCoreApplication::translate("YwMediaTracks", "Undefined");
}

} // namespace

void YwMediaTracks::appendAudioLabels(YWInfoClass* info, QStringList& list)
{
    if (!info)
        return;
    const int count = info->GetAudioCount_Info();
    for (int i = 0; i < count; ++i) {
        info->SetAudioIndex_Info(unsigned(i));
        const std::string lang = text(info->GetAudioLanguage_Info());
        QString label = lang.empty() ? QString() : nameOrCode(lang);
        const QString title = qtext(info->GetAudioTrackTitle_Info());
        label += QStringLiteral("(%1)").arg(title.isEmpty() ? qtext(info->GetAudioCodecName_Info()) : title);
        list.append(label);
    }
}

void YwMediaTracks::appendSubtitleChoices(YWInfoClass* info, QList<subltItemInfo>& list, const QString& path)
{
    if (!info)
        return;
    const QString none = QStringLiteral("%1").arg(QCoreApplication::translate("QObject", "No Subtitle"));
    list.append({ none.toUtf8().toStdString(), std::string() });

    const int count = info->GetSubtlCount_Info();
    for (int i = 0; i < count; ++i) {
        info->SetSubtlIndex_Info(unsigned(i));
        const std::string lang = text(info->GetSubtlLanguage_Info());
        const QString title = qtext(info->GetSubtlTrackTitle_Info());
        const QString codec = qtext(info->GetSubtlCodecName_Info());
        QString label = lang.empty() ? QString() : nameOrCode(lang) + QLatin1Char(' ');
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

QList<VideoTrackInfo> YwMediaTracks::videoTracks(YWInfoClass* info)
{
    QList<VideoTrackInfo> tracks;
    if (!info)
        return tracks;
    const int videoCount = info->GetVideoCount_Info();
    for (int i = 0; i < videoCount; ++i) {
        info->SetVideoIndex_Info(unsigned(i));
        VideoTrackInfo track;
        track.index = i;
        track.title = text(info->GetVideoTrackTitle_Info());
        track.codecName = text(info->GetVideoCodecName_Info());
        track.codecId = info->GetVideoCodecId_Info();
        track.width = info->GetVideoWidth_Info();
        track.height = info->GetVideoHeight_Info();
        track.paramA = info->GetVideoTrackParamA_Info();
        track.paramB = info->GetVideoTrackParamB_Info();
        track.value64 = info->GetVideoTrackValue64_Info();
        track.aspectX = info->GetVideoAspectRatioX_Info();
        track.aspectY = info->GetVideoAspectRatioY_Info();
        track.paramC = info->GetVideoTrackParamC_Info();
        track.frameRateNum = info->GetVideoFrameRateNum_Info();
        track.frameRateDen = info->GetVideoFrameRateDen_Info();
        track.setExtraData(info->GetVideoExtraData_Info(), info->GetVideoExtraDataSize_Info());
        const std::string lang = text(info->GetVideoLanguage_Info());
        const QString name = lang.empty() ? QString() : nameOrCode(lang);
        track.displayName = videoLabel(track.title, track.codecName, name).toUtf8().toStdString();
        track.language = removeChars(name, QStringLiteral("()"));
        tracks.append(track);
    }
    return tracks;
}

QList<AudioTrackInfo> YwMediaTracks::audioTracks(YWInfoClass* info)
{
    QList<AudioTrackInfo> tracks;
    if (!info)
        return tracks;
    const int audioCount = info->GetAudioCount_Info();
    for (int i = 0; i < audioCount; ++i) {
        info->SetAudioIndex_Info(unsigned(i));
        AudioTrackInfo track;
        track.index = i;
        track.title = text(info->GetAudioTrackTitle_Info());
        track.codecName = text(info->GetAudioCodecName_Info());
        track.paramA = info->GetAudioTrackParamA_Info();
        track.paramB = info->GetAudioTrackParamB_Info();
        track.paramC = info->GetAudioTrackParamC_Info();
        track.paramD = info->GetAudioTrackParamD_Info();
        track.paramE = info->GetAudioTrackParamE_Info();
        track.value64 = info->GetAudioTrackValue64_Info();
        track.setExtraData(info->GetAudioExtraData_Info(), info->GetAudioExtraDataSize_Info());
        const std::string lang = text(info->GetAudioLanguage_Info());
        const QString name = lang.empty() ? QString() : languageName(lang);
        track.displayName = audioLabel(track.title, track.codecName, name).toUtf8().toStdString();
        track.language = name.toUtf8().toStdString();
        tracks.append(track);
    }
    return tracks;
}

QList<SubtitleTrackInfo> YwMediaTracks::subtitleTracks(YWInfoClass* info)
{
    QList<SubtitleTrackInfo> tracks;
    if (!info)
        return tracks;
    const int subtitleCount = info->GetSubtlCount_Info();
    for (int i = 0; i < subtitleCount; ++i) {
        info->SetSubtlIndex_Info(unsigned(i));
        SubtitleTrackInfo track;
        track.kind = SubtitleTrackInfo::EmbeddedTrack;
        track.index = i;
        track.title = text(info->GetSubtlTrackTitle_Info());
        track.codecName = text(info->GetSubtlCodecName_Info());
        track.codecId = info->GetSubtlCodecId_Info();
        track.value64 = info->GetSubtlTrackValue64_Info();
        track.setExtraData(info->GetSubtlExtraData_Info(), info->GetSubtlExtraDataSize_Info());
        const std::string lang = text(info->GetSubtlLanguage_Info());
        const QString name = lang.empty() ? QString() : nameOrCode(lang);
        track.displayName = subtitleLabel(track.title, track.codecName, name).toUtf8().toStdString();
        track.language = removeChars(name, QStringLiteral(" "));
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

QString YwMediaTracks::shownName(const VideoTrackInfo& track)
{
    if (track.language != kUndefined)
        return QString::fromStdString(track.displayName);
    return videoLabel(track.title, track.codecName, undefinedShown());
}

QString YwMediaTracks::shownName(const AudioTrackInfo& track)
{
    if (track.language != kUndefined)
        return QString::fromStdString(track.displayName);
    return audioLabel(track.title, track.codecName, undefinedShown());
}

QString YwMediaTracks::shownName(const SubtitleTrackInfo& track)
{
    if (track.kind != SubtitleTrackInfo::EmbeddedTrack || track.language != kUndefined)
        return QString::fromStdString(track.displayName);
    return subtitleLabel(track.title, track.codecName, undefinedShown());
}
