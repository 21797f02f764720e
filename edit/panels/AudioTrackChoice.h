#pragma once

#include <QVector>

class VEEditConfig;

// The Audio tab's track chooser without the combo: which row is current for a stored choice, what the
// boxes of the track rows say together, and what "Reset" chooses. Rows are "No Audio", in lossless mode
// "All Audio" when there is a track, then one row per entry of the configuration's audio track list.
class AudioTrackChoice
{
public:
    AudioTrackChoice() = delete;

    // Row of the track at list position `entry`, or -1 past the list.
    static int rowOfEntry(const VEEditConfig& config, int entry);
    // List position of a row's track; -1 for "No Audio", "All Audio" and rows past the list.
    static int entryOfRow(const VEEditConfig& config, int row);
    // The row a stored choice makes current: 0 for no audio or no tracks, else the stored index + 1 (in
    // lossless mode index 0 thus shows "All Audio"); -1 when the index points past the list.
    static int currentRow(const VEEditConfig& config);

    // 1 when every track box is ticked, 2 when some are, 0 when none is. With fewer than 3 rows: 1 for
    // exactly 2 rows, else 0.
    static int selectState(const QVector<bool>& rowBoxes);

    // The default choice, written into the track flags and the program choice. Encoding: the first
    // track alone. Lossless: every track, choice 0; a single track is kept (choosing no audio would
    // leave the output without its only sound); no tracks: no audio.
    static void reset(VEEditConfig& config);
};
