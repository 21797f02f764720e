#include "EditBarLayout.h"

#include <algorithm>

namespace {

// The least room kept between the chapter list and the time text, the row's left margin, and the
// narrowest the chapter list becomes to keep that room.
constexpr int kTimeGap = 20;
constexpr int kRowMargin = 22;
constexpr int kMinChapterWidth = 60;

int right(const QRect& r)
{
    return r.x() + r.width() - 1;
}

} // namespace

EditBarLayout::TrimRects EditBarLayout::trimBar(
    const std::array<QSize, TrimItemCount>& sizes, const QSize& form, bool chaptersShown)
{
    TrimRects r;
    for (int i = 0; i < TrimItemCount; ++i)
        r[i] = QRect(QPoint(0, 0), sizes[i]);

    const int w = form.width();
    int total = sizes[TrimSnapshot].width() + sizes[TrimSnapshotMenu].width() + sizes[TrimApply].width()
        + sizes[TrimStop].width() + sizes[TrimSectionPause].width() + sizes[TrimNext].width()
        + sizes[TrimPrevious].width() + sizes[TrimReset].width();
    total += chaptersShown ? sizes[TrimChapters].width() + 140 : 120;

    const int x0 = (w - total) / 2;
    const int yBase = (form.height() - 66) / 2;
    const auto firstRow = [&](int item, int x) { r[item].moveTo(x, yBase + (26 - r[item].height()) / 2); };
    const auto secondRow = [&](int item, int x) { r[item].moveTo(x, yBase + 20 + (40 - r[item].height()) / 2); };

    firstRow(TrimSnapshot, x0);
    firstRow(TrimSnapshotMenu, right(r[TrimSnapshot]));
    firstRow(TrimPrevious, right(r[TrimSnapshotMenu]) + 20);
    firstRow(TrimNext, right(r[TrimPrevious]) + 20);
    firstRow(TrimSectionPause, right(r[TrimNext]) + 20);
    firstRow(TrimSectionPlay, right(r[TrimNext]) + 20);
    firstRow(TrimStop, right(r[TrimSectionPlay]) + 20);
    firstRow(TrimApply, right(r[TrimStop]) + 20);
    firstRow(TrimReset, right(r[TrimApply]) + 20);
    if (chaptersShown)
        firstRow(TrimChapters, right(r[TrimReset]) + 20);
    firstRow(TrimTime, w - 22 - r[TrimTime].width());
    // Centred, the chapter list can run into the time text (a long time, a narrow form): the row moves
    // left to keep a gap, no further than the form's margin, and the list gives up the rest of its width.
    if (chaptersShown) {
        const int limit = r[TrimTime].x() - kTimeGap;
        const int overrun = std::min(right(r[TrimChapters]) - limit, x0 - kRowMargin);
        if (overrun > 0) {
            for (int item : { TrimSnapshot, TrimSnapshotMenu, TrimPrevious, TrimNext, TrimSectionPause,
                     TrimSectionPlay, TrimStop, TrimApply, TrimReset, TrimChapters })
                r[item].translate(-overrun, 0);
        }
        if (right(r[TrimChapters]) > limit)
            r[TrimChapters].setWidth(std::max(kMinChapterWidth, limit - r[TrimChapters].x()));
    }

    secondRow(TrimPlay, 22);
    secondRow(TrimPause, 22);
    // A form narrower than the buttons leaves the slider at width 0, never negative.
    r[TrimSlider].setWidth(std::max(0, w - 48 - r[TrimPlay].width()));
    secondRow(TrimSlider, right(r[TrimPlay]) + 12);

    // The time labels start below the slider: its handles hang under the track (anywhere along it) and
    // draw only inside the slider, so nothing of them reaches a label there.
    const int labelY = r[TrimSlider].y() + r[TrimSlider].height();
    r[TrimStartTime].moveTo(r[TrimSlider].x(), labelY);
    r[TrimEndTime].moveTo(right(r[TrimSlider]) - r[TrimEndTime].width(), labelY);
    return r;
}

EditBarLayout::PlayerRects EditBarLayout::playerBar(
    const std::array<QSize, PlayerItemCount>& sizes, const QSize& bar)
{
    PlayerRects r;
    for (int i = 0; i < PlayerItemCount; ++i)
        r[i] = QRect(QPoint(0, 0), sizes[i]);
    const auto place = [&](int item, int x) { r[item].moveTo(x, (bar.height() - r[item].height()) / 2); };

    place(PlayerSnapshot, 12);
    place(PlayerSnapshotMenu, right(r[PlayerSnapshot]));
    place(PlayerPlay, right(r[PlayerSnapshotMenu]) + 12);
    place(PlayerPause, right(r[PlayerSnapshotMenu]) + 12);
    place(PlayerStop, right(r[PlayerPause]) + 12);
    place(PlayerTime, bar.width() - 12 - r[PlayerTime].width());
    r[PlayerSlider].setWidth(std::max(0, r[PlayerTime].x() - 24 - right(r[PlayerStop])));
    place(PlayerSlider, right(r[PlayerStop]) + 12);
    return r;
}
