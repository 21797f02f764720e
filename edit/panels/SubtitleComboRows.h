#pragma once

#include "VEEditConfig.h"

#include <QString>
#include <QVector>

// The rows of the Subtitle tab's track combo for one configuration, and the row the stored choice makes
// current. A track row names its entry by position in the configuration's track list, never by pointer:
// the lists copy on write, so a pointer into one goes stale.
class SubtitleComboRows
{
public:
    enum Kind
    {
        NoSubtitle,
        AllSubtitle,
        ClosedCaptions,
        Track
    };
    struct Row
    {
        Kind kind;
        // Track rows: the entry's position in the list and its name; -1 and empty otherwise.
        int entry = -1;
        QString name;
    };

    // Lossless: "No Subtitle", "All Subtitle" (when the list has entries), then the source's own tracks up
    // to the first file. Encoding: "No Subtitle", the source's tracks, the closed captions, the files.
    static SubtitleComboRows build(const VEEditConfig& config);

    bool lossless() const { return m_lossless; }
    const QVector<Row>& rows() const { return m_rows; }
    // The row the stored choice makes current; may point past the rows (then none is valid).
    int currentRow() const { return m_current; }
    // Lossless: every listed track is checked (true for none listed).
    bool allTracksChecked() const { return m_allChecked; }
    // The row of a list entry, -1 when none shows it.
    int rowOfEntry(int entry) const;

    // Appends a row for a file entry just added to the list.
    int appendTrack(int entry, const QString& name);

private:
    bool m_lossless = false;
    QVector<Row> m_rows;
    int m_current = 0;
    bool m_allChecked = true;
};
