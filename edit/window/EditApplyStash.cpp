/*
 * Keeps copies of chosen parts of one segment's configuration and writes them into other segments.
 * take copies the listed sections into a private configuration and marks them; applyTo later
 * copies the marked ones out and adjusts what depends on the target, namely the overlay and music
 * starts and the subtitle file's list position. Unmarked sections of the private configuration
 * hold defaults, so they must not be read without checking the mark.
 */
#include "EditApplyStash.h"

#include "OverlayStartRule.h"

#include <QFileInfo>

void EditApplyStash::take(const VEEditConfig& from, const QList<Section>& sections)
{
    for (Section section : sections) {
        // Marks add up over several calls: taking the subtitle sections after the audio ones
        // leaves both marked.
        m_marked[section] = true;
        switch (section) {
        case Crop:
            m_stash.crop = from.crop;
            break;
        case ColourEffects:
            m_stash.videoEffect = from.videoEffect;
            break;
        case UserWatermark:
            m_stash.watermark = from.watermark;
            break;
        case EffectOverlay:
            m_stash.effectOverlay = from.effectOverlay;
            break;
        case FrameOverlay:
            m_stash.frameOverlay = from.frameOverlay;
            break;
        case SubtitleSelection:
            // The track choice is spread over subtitleValue, programValue and the track list; the
            // three are taken together so that they keep agreeing with one another.
            m_stash.subtitleValue.subtitleIndex = from.subtitleValue.subtitleIndex;
            m_stash.subtitleValue.subtitleFile = from.subtitleValue.subtitleFile;
            m_stash.programValue.subtitleListIndex = from.programValue.subtitleListIndex;
            m_stash.programValue.subtlType = from.programValue.subtlType;
            m_stash.programValue.subtitleFile = from.programValue.subtitleFile;
            m_stash.subtitleTracks = from.subtitleTracks;
            break;
        case AudioTrackSelection:
            m_stash.subtitleValue.audioIndex = from.subtitleValue.audioIndex;
            m_stash.programValue.audioType = from.programValue.audioType;
            m_stash.programValue.audioListIndex = from.programValue.audioListIndex;
            m_stash.audioTracks = from.audioTracks;
            break;
        case SubtitleStyle:
            m_stash.subtitleStyle = from.subtitleStyle;
            break;
        case BackgroundMusic:
            m_stash.backgroundAudio = from.backgroundAudio;
            break;
        case Audio:
            m_stash.audio = from.audio;
            break;
        // The count is no section; the case is here so that the switch covers the whole enum.
        case SectionCount:
            break;
        }
    }
}

bool EditApplyStash::isEmpty() const
{
    for (bool marked : m_marked) {
        if (marked)
            return false;
    }
    return true;
}

std::string EditApplyStash::subtitleLabel(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    // The two-argument arg fills both markers in one pass, so a file name that itself contains
    // "%1" stays as it is. "Movie.en.srt" splits at its last dot into "Movie.en" and "SRT".
    return QStringLiteral("(%2)[%1]").arg(info.suffix().toUpper(), base).toStdString();
}

void EditApplyStash::applyTo(VEEditConfig& target, bool sameSource) const
{
    if (m_marked[Crop])
        target.crop = m_stash.crop;
    if (m_marked[ColourEffects])
        target.videoEffect = m_stash.videoEffect;
    if (m_marked[UserWatermark]) {
        target.watermark = m_stash.watermark;
        // Runs after the copy, which has just overwritten the target's own start values with those
        // of the edited segment.
        OverlayStartRule::appliedTo(target.watermark, target);
    }
    if (m_marked[EffectOverlay]) {
        target.effectOverlay = m_stash.effectOverlay;
        OverlayStartRule::appliedTo(target.effectOverlay, target);
    }
    if (m_marked[FrameOverlay]) {
        target.frameOverlay = m_stash.frameOverlay;
        OverlayStartRule::appliedTo(target.frameOverlay, target);
    }
    if (m_marked[SubtitleSelection] && sameSource) {
        target.subtitleValue.subtitleIndex = m_stash.subtitleValue.subtitleIndex;
        target.subtitleValue.subtitleFile = m_stash.subtitleValue.subtitleFile;
        // The index is a position in the edited segment's list, and the target's list may differ,
        // so a side-car file is looked up by its path. With an empty path the copied index stands.
        const std::string& file = m_stash.subtitleValue.subtitleFile;
        if (!file.empty()) {
            int found = -1;
            for (int i = 0; i < target.subtitleItems.size(); ++i) {
                if (target.subtitleItems.at(i).file == file) {
                    found = i;
                    break;
                }
            }
            // The target does not list the file yet: it goes to the end. With two entries present
            // it becomes the third, and the index is 2 whatever it was in the edited segment.
            if (found < 0) {
                VESubltItemInfo item;
                item.label = subtitleLabel(QString::fromStdString(file));
                item.file = file;
                target.subtitleItems.append(item);
                found = target.subtitleItems.size() - 1;
            }
            target.subtitleValue.subtitleIndex = found;
        }
        target.programValue.subtitleListIndex = m_stash.programValue.subtitleListIndex;
        target.programValue.subtlType = m_stash.programValue.subtlType;
        target.programValue.subtitleFile = m_stash.programValue.subtitleFile;
        target.subtitleTracks = m_stash.subtitleTracks;
    }
    if (m_marked[AudioTrackSelection] && sameSource) {
        target.subtitleValue.audioIndex = m_stash.subtitleValue.audioIndex;
        target.programValue.audioType = m_stash.programValue.audioType;
        target.programValue.audioListIndex = m_stash.programValue.audioListIndex;
        target.audioTracks = m_stash.audioTracks;
    }
    // The style names no track, so it also goes into targets of another source.
    if (m_marked[SubtitleStyle])
        target.subtitleStyle = m_stash.subtitleStyle;
    if (m_marked[BackgroundMusic]) {
        target.backgroundAudio = m_stash.backgroundAudio;
        OverlayStartRule::appliedTo(target.backgroundAudio, target);
    }
    if (m_marked[Audio])
        target.audio = m_stash.audio;
}
