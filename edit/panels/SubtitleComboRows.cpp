/*
 * Lists the subtitle choices of a configuration and finds the current row. Row 0 is always "no
 * subtitle"; the mode decides which rows follow, and so how far a track's index lies from its row.
 */
#include "SubtitleComboRows.h"

#include "YwMediaTracks.h"

SubtitleComboRows SubtitleComboRows::build(const VEEditConfig& config)
{
    SubtitleComboRows r;
    r.m_lossless = config.m_bLossless;
    const QList<EVSubtitleTrack>& tracks = config.subtitleTracks;
    const VEProgramValueInfo& choice = config.programValue;
    r.m_rows.append({ NoSubtitle, -1, QString() });
    if (r.m_lossless) {
        if (!tracks.isEmpty())
            r.m_rows.append({ AllSubtitle, -1, QString() });
        for (int i = 0; i < tracks.size(); ++i) {
            const EVSubtitleTrack& t = tracks.at(i);
            // Ends the list rather than skipping one track, so track i is always row i + 2, as
            // m_current below expects.
            if (t.trackInfo.kind == SubtitleTrackInfo::SideCarFile)
                break;
            r.m_rows.append({ Track, i, YwMediaTracks::shownName(t.trackInfo) });
            if (!t.bChecked)
                r.m_allChecked = false;
        }
        if (choice.subtlType == -1)
            r.m_current = 0;
        else
            r.m_current = tracks.isEmpty() ? 0 : choice.subtitleListIndex + 2;
        return r;
    }
    bool captionsAdded = false;
    for (int i = 0; i < tracks.size(); ++i) {
        const EVSubtitleTrack& t = tracks.at(i);
        if (t.trackInfo.kind == SubtitleTrackInfo::SideCarFile && !captionsAdded) {
            r.m_rows.append({ ClosedCaptions, -1, QString() });
            captionsAdded = true;
        }
        r.m_rows.append({ Track, i, YwMediaTracks::shownName(t.trackInfo) });
    }
    if (!captionsAdded)
        r.m_rows.append({ ClosedCaptions, -1, QString() });
    // With tracks A, B and side-car C the rows are none, A, B, captions, C. A subtitleCount of 2
    // gives captions row 3; index 1 with type 0 gives B at 2; index 2 otherwise gives C at 4, past
    // the captions row.
    switch (choice.subtlType) {
    case -1:
        r.m_current = 0;
        break;
    case -2:
        r.m_current = choice.subtitleCount + 1;
        break;
    case 0:
        r.m_current = choice.subtitleListIndex + 1;
        break;
    default:
        r.m_current = choice.subtitleListIndex + 2;
        break;
    }
    return r;
}

int SubtitleComboRows::rowOfEntry(int entry) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).kind == Track && m_rows.at(i).entry == entry)
            return i;
    }
    // Reached for a track that has no row, such as a side-car file in lossless mode.
    return -1;
}

int SubtitleComboRows::appendTrack(int entry, const QString& name)
{
    m_rows.append({ Track, entry, name });
    return m_rows.size() - 1;
}
