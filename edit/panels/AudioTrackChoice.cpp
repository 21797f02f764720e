/*
 * Maps between the track chooser's rows and the audio track list, and sums up or resets the
 * choice. The row offset depends on lossless mode, so row conversions go through firstTrackRow;
 * currentRow instead adds 1 to the stored index in both modes.
 */
#include "AudioTrackChoice.h"

#include "VEEditConfig.h"

namespace {

int firstTrackRow(const VEEditConfig& config)
{
    // Lossless mode has "All Audio" before the tracks when there is one.
    return config.m_bLossless && !config.audioTracks.isEmpty() ? 2 : 1;
}

} // namespace

int AudioTrackChoice::rowOfEntry(const VEEditConfig& config, int entry)
{
    if (entry < 0 || entry >= config.audioTracks.size())
        return -1;
    return firstTrackRow(config) + entry;
}

int AudioTrackChoice::entryOfRow(const VEEditConfig& config, int row)
{
    const int entry = row - firstTrackRow(config);
    return entry >= 0 && entry < config.audioTracks.size() ? entry : -1;
}

int AudioTrackChoice::currentRow(const VEEditConfig& config)
{
    const VEProgramValueInfo& choice = config.programValue;
    if (choice.audioType == -1 || config.audioTracks.isEmpty())
        return 0;
    if (choice.audioListIndex < 0 || choice.audioListIndex >= config.audioTracks.size())
        return -1;
    // In lossless mode a stored index of 1 gives row 2, which entryOfRow maps to list entry 0.
    return choice.audioListIndex + 1;
}

int AudioTrackChoice::selectState(const QVector<bool>& rowBoxes)
{
    if (rowBoxes.size() < 3)
        return rowBoxes.size() == 2 ? 1 : 0;
    // Counting starts at row 2, past "No Audio" and "All Audio": five boxes with two of the last
    // three ticked give 2.
    int ticked = 0;
    for (int i = 2; i < rowBoxes.size(); ++i)
        ticked += rowBoxes.at(i) ? 1 : 0;
    if (ticked == rowBoxes.size() - 2)
        return 1;
    return ticked > 0 ? 2 : 0;
}

void AudioTrackChoice::reset(VEEditConfig& config)
{
    VEProgramValueInfo& choice = config.programValue;
    QList<EVAudioTrack>& tracks = config.audioTracks;
    if (tracks.isEmpty()) {
        choice.audioType = -1;
        choice.audioListIndex = -1;
        return;
    }
    for (int i = 0; i < tracks.size(); ++i)
        tracks[i].bChecked = config.m_bLossless || i == 0;
    choice.audioType = 0;
    choice.audioListIndex = 0;
}
