#pragma once

#include "VEEditConfig.h"

#include <QString>

// The sections "Apply to all" took from one edited segment, and their copy into other segments.
// A section once taken stays marked for the stash's life; taking it again overwrites it.
class EditApplyStash
{
public:
    enum Section
    {
        Crop,
        ColourEffects,
        UserWatermark,
        EffectOverlay,
        FrameOverlay,
        SubtitleSelection,
        AudioTrackSelection,
        SubtitleStyle,
        BackgroundMusic,
        Audio,
        SectionCount
    };

    // What each panel's button takes.
    static QList<Section> adjustSections() { return { Crop }; }
    static QList<Section> effectSections() { return { ColourEffects, EffectOverlay, FrameOverlay }; }
    static QList<Section> watermarkSections() { return { UserWatermark }; }
    static QList<Section> subtitleSections() { return { SubtitleSelection, SubtitleStyle }; }
    static QList<Section> audioSections() { return { AudioTrackSelection, BackgroundMusic, Audio }; }

    // Copies the sections out of the edited segment's configuration and marks them.
    void take(const VEEditConfig& from, const QList<Section>& sections);
    bool isMarked(Section section) const { return m_marked[section]; }
    bool isEmpty() const;

    // Copies the marked sections into target; everything else in it, its trim range first, stays.
    // The overlays and the music start at the target's own trim start. Track numbers mean nothing in
    // another file, so the subtitle and audio track choices go only into a target of the same source
    // and program (sameSource).
    void applyTo(VEEditConfig& target, bool sameSource = true) const;

    // The label a side-car subtitle file gets in a segment's subtitle list: "(Movie.en)[SRT]".
    static std::string subtitleLabel(const QString& path);

private:
    VEEditConfig m_stash;
    bool m_marked[SectionCount] = {};
};
