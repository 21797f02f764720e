#pragma once

#include <QRect>
#include <QSize>

#include <array>

// Where the Trim tab and the player bar place their controls, from the controls' sizes (which the button
// images decide) and the bar's size. Plain arithmetic: integer division toward zero, right(x) is x's last
// pixel column, so neighbours joined at right() overlap by one pixel.
class EditBarLayout
{
public:
    EditBarLayout() = delete;

    enum TrimItem
    {
        TrimSnapshot,
        TrimSnapshotMenu,
        TrimPrevious,
        TrimNext,
        TrimSectionPause,
        TrimSectionPlay,
        TrimStop,
        TrimApply,
        TrimReset,
        TrimChapters,
        TrimTime,
        TrimPlay,
        TrimPause,
        TrimSlider,
        TrimStartTime,
        TrimEndTime,
        TrimItemCount
    };
    using TrimRects = std::array<QRect, TrimItemCount>;

    // The Trim tab: a button row centred over the slider row. The slider's width follows the form; the
    // chapter list takes part only when shown (its rectangle is left as given otherwise).
    static TrimRects trimBar(const std::array<QSize, TrimItemCount>& sizes, const QSize& form, bool chaptersShown);

    enum PlayerItem
    {
        PlayerSnapshot,
        PlayerSnapshotMenu,
        PlayerPlay,
        PlayerPause,
        PlayerStop,
        PlayerSlider,
        PlayerTime,
        PlayerItemCount
    };
    using PlayerRects = std::array<QRect, PlayerItemCount>;

    // The player bar: one row, every control centred vertically; the slider fills what the buttons and the
    // time label leave, 12 pixels from each.
    static PlayerRects playerBar(const std::array<QSize, PlayerItemCount>& sizes, const QSize& bar);
};
