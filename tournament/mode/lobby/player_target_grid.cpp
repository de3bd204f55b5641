/*
 * Lays out the player slots of the tournament lobby and keeps scene objects in step with the
 * result. UpdateLayout picks a tuning by mode and player count, turns the counts into rows,
 * computes rectangles at full size, fits them to the viewport, then places pooled slots and links
 * each to its neighbours above. UpdateLayout_Gildburst replaces that chain with a single line or
 * one or two columns. Both share the stored mode, counts, viewport, Targets and TargetsByRow, and
 * skip work when nothing has changed until Reset is called. Rows run from the top down, while y
 * grows upwards from the bottom left corner.
 */
#include "tournament/mode/lobby/player_target_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "framework/util/proto_utility.h"
#include "tournament/mode/lobby/player_performance_card.h"
#include "tournament/mode/lobby/player_token.h"

namespace TivSuperTournament {

namespace {

// An entry of RowSchedule::Rows with this value is the centre bar and not a slot count, so code
// that adds up, evens out or draws rows has to test for it first.
constexpr int kSep = RowSchedule::kSeperatorSentinel;
// Two slots stand straight above one another when their centres are this close (points of the canvas).
constexpr float kTightDx = 0.5f;

std::string Join(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i ? "," : "") + std::to_string(values[i]);
    }
    return text;
}

}  // namespace

std::string EnumName(EGridMode mode) {
    switch (mode) {
        case EGridMode::Lobby:
            return "Lobby";
        case EGridMode::Intergame:
            return "Intergame";
        case EGridMode::Final:
            return "Final";
        case EGridMode::Off:
            return "Off";
    }
    // Reached by a value that matches no enumerator, for example one cast from an integer; it
    // prints as its number.
    return std::to_string(static_cast<int>(mode));
}

std::string PackingTuning::ToString() const {
    return tivra::Format("PackingTuning[TargetMin:{0}, TargetMax:{1} WideCount:{2} NarrowCount:{3}]", TargetMin,
                         TargetMax, WideCount, NarrowCount);
}

std::string RowSchedule::ToString() const {
    return "RowSchedule[" + Join(Rows) + "]";
}

std::string TargetLayout::ToString() const {
    std::string text;
    // One text line per row, top row first. Each slot prints as left-right,bottom-top, so a slot
    // at x 10, y 20 that is 60 wide and 50 high reads 10-70,20-70.
    for (const auto& row : RowRects) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const GridRect& r = row[i];
            line += (i ? ", " : "") + tivra::Format("{0}-{1},{2}-{3}", r.x, r.Right(), r.y, r.Top());
        }
        text += line + "\n";
    }
    return text;
}

// ---- the layout's arithmetic ----

namespace GridLayout {

// The first entry that fits wins, so the order of the list matters where ranges overlap; both ends
// of a range count as inside. With no match the first entry is used whatever its mode, and an
// empty list gives a default tuning. The result refers into the given list, which must outlive its
// use.
const PackingTuning& GetLobbyTuning(const std::vector<PackingTuning>& tunings, EGridMode mode, int count) {
    static const PackingTuning fallback;
    for (const PackingTuning& tuning : tunings) {
        if (tuning.Mode == mode && tuning.TargetMin <= count && count <= tuning.TargetMax) {
            return tuning;
        }
    }
    return tunings.empty() ? fallback : tunings.front();
}

// Deals players out to rows from the top, the last row of each side taking what is left over. With
// narrow 3, wide 4, a bar, no fixed rows and 7 players on each side, the rows become 3, 4, bar, 4,
// 3. Without a bar both counts are dealt as one run. Negative counts are taken as 0, and with a
// bar its entry is added even when a side is empty.
RowSchedule GetRowSchedule(const PackingTuning& tuning, int countTop, int countBottom) {
    RowSchedule schedule;
    bool narrow = true;
    auto count = [&](std::size_t i) {
        int c = 0;
        if (i < tuning.FixedRowsTop.size()) {
            c = tuning.FixedRowsTop[i];
        } else {
            c = narrow ? tuning.NarrowCount : tuning.WideCount;
            // Only rows beyond the fixed ones flip the flag, so the first row past them is a
            // narrow one.
            narrow = !narrow;
        }
        // A row takes at least one player; a tuned count of 0 would otherwise leave the remainder
        // unchanged and the loops below would not end.
        return std::max(1, c);
    };
    countTop = std::max(0, countTop);
    countBottom = std::max(0, countBottom);
    std::size_t i = 0;
    int remaining = tuning.HasCenterBar ? countTop : countTop + countBottom;
    while (remaining > 0) {
        const int c = std::min(count(i), remaining);
        schedule.Rows.push_back(c);
        remaining -= c;
        ++i;
    }
    if (!tuning.HasCenterBar) {
        return schedule;
    }
    schedule.Rows.push_back(kSep);
    // Flipped once more so that the row under the bar repeats the width of the row above it: after
    // 3, 4 the next flag would be narrow, and this turns it back to wide.
    narrow = !narrow;
    while (countBottom > 0) {
        const int c = std::min(count(i), countBottom);
        schedule.Rows.push_back(c);
        countBottom -= c;
        i += 2;
    }
    return schedule;
}

// Evens out rows that mirror each other about the middle of the list, moving half the difference
// from the fuller to the emptier. Rows 5, 4, 1 become 3, 4, 3. The total never changes, which the
// slot numbering depends on.
void Balance(RowSchedule& schedule) {
    // Mirrored pairs across the bar are left alone, for the same reason as in smoothing.
    std::vector<int>& rows = schedule.Rows;
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        const int j = n - 1 - i;
        const auto lo = std::min(i, j), hi = std::max(i, j);
        if (std::find(rows.begin() + lo, rows.begin() + hi + 1, kSep) != rows.begin() + hi + 1) {
            continue;
        }
        const int d = rows[i] - rows[j];
        if (std::abs(d) > 1) {
            // Integer division rounds towards zero, so the same two lines serve either sign, and
            // an odd difference such as 5 moves 2 and leaves 1. When the loop reaches the pair
            // again from its other end, nothing is left to move.
            const int h = d / 2;
            rows[i] -= h;
            rows[j] += h;
        }
    }
}

// Makes one pass from the top, each step using the counts the step before it left behind. Rows 5,
// 5, 2 become 5, 4, 3: the first pair is equal, and the second differs by 3 and so moves one
// player up to down. The total is kept.
void Smooth(RowSchedule& schedule) {
    // Rows even out with the row above them, never across the bar: a slot moved over it would stand on the wrong
    // side of the cut.
    std::vector<int>& rows = schedule.Rows;
    for (int i = 0; i + 1 < static_cast<int>(rows.size()); ++i) {
        const int j = i + 1;
        if (rows[j] == kSep || rows[i] == kSep) {
            continue;
        }
        const int d = rows[j] - rows[i];
        if (std::abs(d) > 1) {
            const int h = d / 2;
            rows[j] -= h;
            rows[i] += h;
        }
    }
}

// Stacks the rows from the last one upwards at the tuning's full slot size, with b as the height
// reached so far. Slots start at x 0 and are not centred yet; BuildActualLayout does that. The bar
// already takes its width from the viewport, which is why it is left out of the later scaling.
TargetLayout BuildIdealLayout(const RowSchedule& schedule, const PackingTuning& tuning, float viewportWidth) {
    TargetLayout layout;
    const std::size_t n = schedule.Rows.size();
    layout.RowRects.resize(n);
    float b = 0;
    bool first = true;
    for (std::size_t k = n; k-- > 0;) {
        std::vector<GridRect>& row = layout.RowRects[k];
        const int count = schedule.Rows[k];
        if (count == kSep) {
            GridRect bar;
            bar.x = tuning.CenterBarPadding.x;
            bar.y = b + tuning.CenterBarPadding.y;
            bar.width = viewportWidth - tuning.CenterBarPadding.x - tuning.CenterBarPadding.z;
            bar.height = tuning.CenterBarHeight;
            row.push_back(bar);
            b = bar.y + tuning.CenterBarHeight + tuning.CenterBarPadding.w;
        } else {
            // The bottom row gets no padding beneath it, as the outer padding is accounted for
            // when the layout is fitted.
            const float y = b + (first ? 0 : tuning.Padding.y);
            for (int i = 0; i < count; ++i) {
                GridRect slot;
                slot.x = static_cast<float>(i) * (tuning.MaxSize.x + tuning.Padding.z + tuning.Padding.x);
                slot.y = y;
                slot.width = tuning.MaxSize.x;
                slot.height = tuning.MaxSize.y;
                row.push_back(slot);
            }
            b = y + tuning.MaxSize.y + tuning.Padding.w;
        }
        first = false;
    }
    return layout;
}

// Turns the full-size rectangles into final ones in place, so it must be given a fresh result of
// BuildIdealLayout built from the same schedule; running it twice would scale twice. It also sets
// IsOversized and ContentHeight, which decide whether the view scrolls.
void BuildActualLayout(TargetLayout& layout, const RowSchedule& schedule, const PackingTuning& tuning, float vw,
                       float vh, bool wasOversized, bool isRelayout) {
    const std::size_t n = schedule.Rows.size();
    auto isBar = [&](std::size_t k) { return k < n && schedule.Rows[k] == kSep; };
    // 1. The slots' span with the outer padding.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (isBar(k)) {
            continue;
        }
        for (const GridRect& r : layout.RowRects[k]) {
            minX = std::min(minX, r.x);
            minY = std::min(minY, r.y);
            maxX = std::max(maxX, r.Right());
            maxY = std::max(maxY, r.Top());
            any = true;
        }
    }
    // With no slots the limits still hold their extreme starting values, and subtracting them
    // would give a meaningless span.
    if (!any) {
        minX = minY = maxX = maxY = 0;
    }
    const float W = maxX - minX + tuning.OuterPadding.x + tuning.OuterPadding.z;
    const float H = maxY - minY + tuning.OuterPadding.y + tuning.OuterPadding.w;
    const float c = tuning.HasCenterBar ? tuning.CenterBarHeight : 0;
    // 2. The scale: the width's, or the height's where the height is the tighter fit.
    const float sx = W > 0 ? vw / W : 1;
    // The bar keeps its height, so it is taken out of both sides before dividing. With a view of
    // 540, a layout of 1040 and a bar of 40, the scale is 500 / 1000 = 0.5. Where nothing but the
    // bar has height, the width's scale stands in.
    const float sy = H - c > 0 ? (vh - c) / (H - c) : sx;
    float s = sx;
    const bool keepFit = isRelayout && !wasOversized;
    if (sy < 1 && sy < sx) {
        // A height that is only a little tighter shrinks everything to fit; a much tighter one
        // keeps the width's scale and lets the view scroll. With sx at 1 and a coefficient of 0.8,
        // an sy of 0.9 shrinks the slots and an sy of 0.5 scrolls. A relayout of a view that did
        // not scroll shrinks in either case, so that it does not start scrolling.
        if (keepFit || sy > sx * tuning.YScaleCoef) {
            s = sy;
        }
    } else if (keepFit) {
        // Kept to the width's scale: a relayout of a view turned upright would otherwise draw the slots wider than
        // the view.
        s = std::min(sy, sx);
    }
    // Above 1 the scale serves only to choose this branch; slots are never enlarged.
    if (s > 1) {
        // 3. Room to spare: the slots keep their size and the gaps grow.
        const float gx = std::max(0.0f, (vw - W) / static_cast<float>(tuning.WideCount + 1));
        const float gy = std::max(0.0f, (vh - H) / static_cast<float>(n + 1));
        // One gap serves both directions, so the tighter direction limits it. A layout already too
        // wide or too high has its spare room cut to 0 above and gains no gap at all.
        const float m = std::min({gx, gy, tuning.FillMax});
        float offset = 0;
        for (std::size_t k = n; k-- > 0;) {
            if (k + 1 < n) {
                offset += (isBar(k) || (k > 0 && isBar(k - 1))) ? m / 2 : m;
            }
            auto& row = layout.RowRects[k];
            for (std::size_t i = 0; i < row.size(); ++i) {
                row[i].y += offset;
                // Each slot moves one gap further than its left neighbour: with a gap of 10 they
                // move 10, 20 and 30. The leading 10 does no harm, as step 7 centres the row
                // afterwards.
                row[i].x += m * static_cast<float>(i + 1);
            }
        }
    } else {
        // 4. Shrunk from the bottom row up; the bar keeps its height and lifts the rows above it.
        float lift = 0;
        for (std::size_t k = n; k-- > 0;) {
            for (GridRect& r : layout.RowRects[k]) {
                r.y = r.y * s + lift;
                if (!isBar(k)) {
                    r.x *= s;
                    r.width *= s;
                    r.height *= s;
                }
            }
            if (isBar(k) && !layout.RowRects[k].empty()) {
                const float h = layout.RowRects[k].front().height;
                // Rows above the bar were stacked on its full height, and scaling their y shrinks
                // that height too. A bar of 40 at scale 0.5 would leave them only 20, so the
                // missing 20 is added to every row above. The bar itself is already placed by then
                // and is not lifted by its own share.
                lift += h - s * h;
            }
        }
    }
    // 5. The vertical extent, centred on the bar when asked.
    float bottom = 0, top = 0;
    if (n > 0 && !layout.RowRects[n - 1].empty() && !layout.RowRects[0].empty()) {
        bottom = layout.RowRects[n - 1].front().y;
        top = layout.RowRects[0].front().Top();
    }
    if (tuning.CenterLayout && tuning.HasCenterBar) {
        for (std::size_t k = 0; k < n; ++k) {
            if (isBar(k) && !layout.RowRects[k].empty()) {
                const GridRect& bar = layout.RowRects[k].front();
                const float mid = bar.y + bar.height / 2;
                // Stretches the extent by the longer side so that the bar's middle is also the
                // middle of the extent. With the middle at 100, the top at 300 and the bottom at
                // 0, half is 200 and the extent becomes -100 to 300. The empty part then counts as
                // height in the test for scrolling.
                const float half = std::max(top - mid, mid - bottom);
                top = mid + half;
                bottom = mid - half;
                break;
            }
        }
    }
    const float span = top - bottom;
    // 6. Centred in a viewport it fits; from the bottom padding up in one it outgrows.
    float offset = 0;
    // An extent exactly as high as the view counts as oversized. For the extent of -100 to 300 in
    // a view of 500, the offset is 250 - 200 = 50, and the bar's middle at 100 lands on 250, half
    // the view.
    if (vh > span) {
        layout.IsOversized = false;
        layout.ContentHeight = vh;
        offset = vh / 2 - span / 2;
    } else {
        layout.IsOversized = true;
        layout.ContentHeight = span + tuning.OuterPadding.y + tuning.OuterPadding.w;
        offset = tuning.OuterPadding.w;
    }
    // 7. Every row centred across the width.
    for (auto& row : layout.RowRects) {
        if (row.empty()) {
            continue;
        }
        const float first = row.front().x;
        // Measured from the row's own first and last slot, so short rows are centred by
        // themselves. In a view of 400, a row from 10 to 210 shifts by 200 - 100 - 10 = 90 and
        // ends up from 100 to 300.
        const float shift = vw / 2 - (row.back().Right() - first) / 2 - first;
        for (GridRect& r : row) {
            r.x += shift;
            r.y += offset - bottom;
        }
    }
}

}  // namespace GridLayout

// ---- the slots ----

PlayerToken* PlayerTarget::HeldToken() const {
    return Token.TryGet();
}

// Passing null empties the slot, after which GetOpenTarget can offer it again.
void PlayerTarget::SetToken(PlayerToken* token) {
    Token = token ? tivra::Ref<PlayerToken>(token) : tivra::Ref<PlayerToken>();
}

// Anchors and pivot all sit at the parent's bottom left corner, so the rectangle's numbers can be
// used as they are and sizeDelta is the real size. CenterPosition relies on this: with another
// pivot, adding half the size would miss the centre.
void PlayerTargetGrid::Place(tivra::RectTransform& rect, const GridRect& r) {
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.anchoredPosition = {r.x, r.y};
    rect.sizeDelta = {r.width, r.height};
}

tivra::Vec2 PlayerTargetGrid::ViewportSize() const {
    if (auto* view = ViewportRT.TryGet()) {
        // Before its first layout a rectangle has only the size it was given.
        return view->laidOut ? view->Size() : view->sizeDelta;
    }
    return {0, 0};
}

bool PlayerTargetGrid::ApproxViewport(float height) const {
    return tivra::Approximately(height, CurrentViewportHeight);
}

// Runs the whole chain for the row layouts. The order matters: the schedule feeds the rectangles,
// the rectangles place the slots, and adjacency is read back from the placed slots.
void PlayerTargetGrid::UpdateLayout(EGridMode mode, int countTop, int countBottom, bool isRelayout) {
    const tivra::Vec2 view = ViewportSize();
    // Equal arguments and an equal view height mean the slots already stand where they should.
    // Reset sets the mode to Off, which lets the next call for a real mode through.
    if (mode == CurrentMode && countTop == CurrentCountTop && countBottom == CurrentCountBottom &&
        ApproxViewport(view.y)) {
        return;
    }
    CurrentMode = mode;
    CurrentCountTop = countTop;
    CurrentCountBottom = countBottom;
    CurrentViewportHeight = view.y;
    CurrentViewportWidth = view.x;
    CurrentLobbyTuning = GridLayout::GetLobbyTuning(PackingTunings(), mode, countTop + countBottom);
    Schedule = GridLayout::GetRowSchedule(CurrentLobbyTuning, countTop, countBottom);
    if (CurrentLobbyTuning.BalanceRows) {
        GridLayout::Balance(Schedule);
    }
    if (CurrentLobbyTuning.SmoothRows) {
        GridLayout::Smooth(Schedule);
    }
    // Has to be read before ActualLayout is replaced below; it tells the fitting step whether the
    // view was scrolling until now.
    const bool wasOversized = ActualLayout.IsOversized;
    IdealLayout = GridLayout::BuildIdealLayout(Schedule, CurrentLobbyTuning, view.x);
    // Works on IdealLayout in place, so from here on both layout members hold the fitted
    // rectangles.
    GridLayout::BuildActualLayout(IdealLayout, Schedule, CurrentLobbyTuning, view.x, view.y, wasOversized, isRelayout);
    ActualLayout = IdealLayout;
    if (auto* content = ContentRT.TryGet()) {
        content->sizeDelta = {view.x, ActualLayout.ContentHeight};
    }
    EnsureTargetsForLayout(countTop + countBottom);
    UpdateTargetAdjacency();
    if (!ActualLayout.IsOversized) {
        SetScrolling(false);
        if (auto* content = ContentRT.TryGet()) {
            // Takes back the offset that earlier scrolling may have left on the content; with
            // scrolling off the player could not move it back.
            content->anchoredPosition = {0, 0};
        }
    } else {
        SetScrolling(true);
    }
    LayoutRebuild();
}

void PlayerTargetGrid::SetScrolling(bool on) {
    if (auto* scroll = ScrollRect.TryGet()) {
        scroll->vertical = on;
    }
}

// Walks the schedule and ActualLayout side by side and gives slots their numbers from left to
// right, top row first. Rows 3, 4, bar, 4 give slots 0 to 2 in row 0, 3 to 6 in row 1 and 7 to 10
// in row 2, the last four marked as after the centre. Slots are reused by number, so a token keeps
// its slot when the slot moves.
void PlayerTargetGrid::EnsureTargetsForLayout(int total) {
    for (auto& [row, list] : TargetsByRow) {
        list.clear();
    }
    int rowKey = 0;
    int index = 0;
    bool afterBar = false;
    for (std::size_t k = 0; k < Schedule.Rows.size(); ++k) {
        const auto& rects = ActualLayout.RowRects[k];
        if (Schedule.Rows[k] == kSep) {
            if (auto* bar = CenterBarRT.TryGet(); bar && !rects.empty()) {
                Place(*bar, rects.front());
            }
            afterBar = true;
            // The bar takes no row number. Rows on either side of it are therefore consecutive,
            // and adjacency links slots across it.
            continue;
        }
        for (std::size_t col = 0; col < rects.size() && index < total; ++col) {
            PlayerTarget* target = FindCreateTarget(index);
            target->Row = rowKey;
            target->Col = static_cast<int>(col);
            target->AfterCenter = afterBar;
            TargetsByRow[rowKey].push_back(tivra::Ref<PlayerTarget>(target));
            if (auto* rect = target->Owner().GetComponent<tivra::RectTransform>()) {
                Place(*rect, rects[col]);
            }
            ++index;
        }
        ++rowKey;
    }
    // Surplus slots are only switched off and stay in Targets, ready for FindCreateTarget when the
    // count grows again.
    for (std::size_t i = static_cast<std::size_t>(index); i < Targets.size(); ++i) {
        if (auto* target = Targets[i].TryGet()) {
            target->Owner().SetActive(false);
        }
    }
}

// Only the first call makes the pool; the amount of a later call is ignored while it exists. The
// new slot's own rectangle becomes its Center, which the position methods read.
void PlayerTargetGrid::InitializePool(int amount) {
    if (targetPool.Made()) {
        return;
    }
    tivra::SceneObject* parent = GridRectRT.TryGet() ? &GridRectRT->Owner() : &Owner();
    // The pool keeps the maker function, so the grid is held through a reference that is checked
    // at each use. A slot made without a grid or a look is still complete, just undecorated.
    tivra::Ref<PlayerTargetGrid> self(this);
    targetPool = SuperTournamentSimplePool<PlayerTarget>(
        [self](tivra::SceneObject& under) {
            tivra::SceneObject* object = under.CreateChild("Target");
            object->AddComponent<tivra::RectTransform>();
            auto* made = object->AddComponent<PlayerTarget>();
            made->Center = tivra::Ref<tivra::RectTransform>(object->GetComponent<tivra::RectTransform>());
            if (PlayerTargetGrid* grid = self.TryGet(); grid && grid->targetLook) {
                grid->targetLook(*object);
            }
            return made;
        },
        amount, *parent);
}

void PlayerTargetGrid::CleanUnusedPoolTargets() {
    targetPool.Clear();
}

// Removes every child under the slots' parent, whether or not it is a slot. The stored mode and
// counts stay as they were, so Reset is needed before the same layout can be built again.
void PlayerTargetGrid::ClearGrid() {
    targetPool.Clear();
    Targets.clear();
    TargetsByRow.clear();
    tivra::SceneObject* parent = GridRectRT.TryGet() ? &GridRectRT->Owner() : &Owner();
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        tivra::Destroy(parent->Child(i));
    }
}

// Returns the slot with this number, active and under the right parent. The number may be at most
// the size of Targets, since a new slot goes on the end; both layout methods keep to this by
// counting up from 0.
PlayerTarget* PlayerTargetGrid::FindCreateTarget(int index) {
    tivra::SceneObject* parent = GridRectRT.TryGet() ? &GridRectRT->Owner() : &Owner();
    PlayerTarget* target = nullptr;
    if (static_cast<std::size_t>(index) < Targets.size()) {
        target = Targets[static_cast<std::size_t>(index)].TryGet();
    }
    if (!target) {
        // A slot wanted before the screens made the pool: room for a large tournament.
        InitializePool(128);
        target = targetPool.Get(parent);
        // The number is known but its object is gone: the new slot takes over the old place, so
        // the numbers of the others do not shift.
        if (static_cast<std::size_t>(index) < Targets.size()) {
            Targets[static_cast<std::size_t>(index)] = tivra::Ref<PlayerTarget>(target);
        } else {
            Targets.push_back(tivra::Ref<PlayerTarget>(target));
        }
    } else if (target->Owner().Parent() != parent) {
        target->Owner().SetParent(parent);
    }
    target->Owner().SetActive(true);
    target->GridIndex = index;
    return target;
}

tivra::Vec2 PlayerTarget::CenterPosition() const {
    if (auto* rect = Center.TryGet()) {
        return rect->anchoredPosition + rect->sizeDelta * 0.5f;
    }
    return {0, 0};
}

tivra::Vec2 PlayerTarget::CenterSize() const {
    if (auto* rect = Center.TryGet()) {
        return rect->sizeDelta;
    }
    return {0, 0};
}

// Fills AboveTight with the slots of the next row up that touch this one: those straight above
// first, then the nearest to the left and the nearest to the right. For a centre at 100 under
// centres at 40, 100 and 160, the order is 100, 40, 160. In a staggered row under 70 and 130 it is
// 70, 130. Row 0 has nothing above it.
void PlayerTargetGrid::UpdateTargetAdjacency() {
    // Goes through Targets and not the rows, so that switched-off slots, which are in no row, lose
    // their old links too.
    for (auto& ref : Targets) {
        if (auto* target = ref.TryGet()) {
            target->AboveTight.clear();
        }
    }
    for (auto& [row, list] : TargetsByRow) {
        if (row == 0) {
            continue;
        }
        auto above = TargetsByRow.find(row - 1);
        if (above == TargetsByRow.end()) {
            continue;
        }
        for (auto& ref : list) {
            PlayerTarget* target = ref.TryGet();
            if (!target || !target->Owner().ActiveInHierarchy()) {
                continue;
            }
            const float x = target->CenterPosition().x;
            PlayerTarget* left = nullptr;
            PlayerTarget* right = nullptr;
            float leftDx = std::numeric_limits<float>::lowest(), rightDx = std::numeric_limits<float>::max();
            for (auto& upRef : above->second) {
                PlayerTarget* up = upRef.TryGet();
                if (!up) {
                    continue;
                }
                const float dx = up->CenterPosition().x - x;
                if (dx >= -kTightDx && dx <= kTightDx) {
                    target->AboveTight.push_back(upRef);
                } else if (dx < 0 && dx > leftDx) {
                    leftDx = dx;
                    left = up;
                } else if (dx > 0 && dx < rightDx) {
                    rightDx = dx;
                    right = up;
                }
            }
            if (left) {
                target->AboveTight.push_back(tivra::Ref<PlayerTarget>(left));
            }
            if (right && right != left) {
                target->AboveTight.push_back(tivra::Ref<PlayerTarget>(right));
            }
        }
    }
}

namespace {
// The screen's shape, not the grid's: a portrait grid made low by a banner stays a portrait grid.
bool ScreenIsWide() {
    return tivra::Display::Width() > tivra::Display::Height();
}
}  // namespace

const GildburstTuning& PlayerTargetGrid::Gildburst() const {
    static const LobbyTuning kNone;
    const LobbyTuning& lobby = lobbyTuning ? *lobbyTuning : kNone;
    return ScreenIsWide() ? lobby.GildburstLandscape : lobby.GildburstPortrait;
}

const std::vector<PackingTuning>& PlayerTargetGrid::PackingTunings() const {
    static const LobbyTuning kNone;
    const LobbyTuning& lobby = lobbyTuning ? *lobbyTuning : kNone;
    // A wide screen without packing entries of its own falls back to the common list. Like the
    // tuning above, the result refers into the shared tuning or a static default, so nothing is
    // copied here.
    return ScreenIsWide() && !lobby.PackingTunings_Landscape.empty() ? lobby.PackingTunings_Landscape
                                                                     : lobby.PackingTunings;
}

// Places slots without the row schedule: one horizontal line in Lobby mode, columns in the others.
// Schedule, ActualLayout and TargetsByRow are still filled in, so the methods that read them keep
// working. The view's width is part of the early test because the positions are worked out from
// it.
void PlayerTargetGrid::UpdateLayout_Gildburst(EGridMode mode, int count, int cutIndex) {
    const tivra::Vec2 view = ViewportSize();
    if (mode == CurrentMode && count == CurrentCountTop && CurrentCountBottom == 0 && ApproxViewport(view.y) &&
        tivra::Approximately(view.x, CurrentViewportWidth)) {
        return;
    }
    count = std::max(0, count);
    if (mode == EGridMode::Lobby) {
        PostRevealLayout = false;
    }
    CurrentMode = mode;
    CurrentCountTop = count;
    CurrentCountBottom = 0;
    CurrentViewportHeight = view.y;
    CurrentViewportWidth = view.x;
    CurrentLobbyTuning = GridLayout::GetLobbyTuning(PackingTunings(), EGridMode::Lobby, count);
    const GildburstTuning& g = Gildburst();
    const float a = mode != EGridMode::Lobby ? g.PostLobbyAvatarSize : g.LobbyAvatarSize;
    if (auto* content = ContentRT.TryGet()) {
        content->sizeDelta = view;
        content->anchoredPosition = {0, 0};
    }
    SetScrolling(false);
    for (auto& [row, list] : TargetsByRow) {
        list.clear();
    }
    TargetLayout layout;
    layout.ContentHeight = view.y;
    Schedule.Rows.clear();
    const float n = static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float fi = static_cast<float>(i);
        GridRect r;
        r.width = r.height = a;
        PlayerTarget* target = FindCreateTarget(i);
        if (mode == EGridMode::Lobby) {
            // HorizontalGap is the step from one left edge to the next and not the space between
            // slots. With a view of 400, a size of 60, a gap of 100 and 3 slots, the line is 260
            // long and starts at 70, 170 and 270, leaving 70 free on both sides.
            r.x = view.x / 2 - (a + g.HorizontalGap * (n - 1)) / 2 + g.HorizontalGap * fi;
            r.y = g.BottomPadding;
            target->Row = 0;
            target->Col = i;
        } else {
            const GildburstColumns shape = GildburstShape(a, g.VerticalGap, g.VerticalColumnOffset, count);
            const tivra::Vec2 at = GildburstPoint(shape, g.VerticalColumnOffset, g.HorizontalColumnOffset, i);
            r.width = r.height = shape.side;
            r.x = at.x;
            r.y = at.y;
            // Once the column has opened out for its results, a new layout (a resized view) keeps it open.
            if (PostRevealLayout) {
                const tivra::Vec2 spread = GildburstPostRevealPoint(i, count);
                r.x = spread.x;
                r.y = spread.y;
                r.width = r.height = GildburstPostRevealSize(count);
            }
            // Row is the slot's number from the top, even when the slots stand in two columns.
            target->Row = i;
            target->Col = 0;
        }
        // A cut index of 0 or less means there is no cut, and no slot is marked.
        target->AfterCenter = cutIndex > 0 && i >= cutIndex;
        target->AboveTight.clear();
        TargetsByRow[target->Row].push_back(tivra::Ref<PlayerTarget>(target));
        if (auto* rect = target->Owner().GetComponent<tivra::RectTransform>()) {
            Place(*rect, r);
        }
        // One entry per slot keeps RowRects and Schedule equally long. In Lobby mode the slots
        // share row 0 of TargetsByRow all the same.
        layout.RowRects.push_back({r});
        Schedule.Rows.push_back(1);
    }
    for (std::size_t i = static_cast<std::size_t>(count); i < Targets.size(); ++i) {
        if (auto* target = Targets[i].TryGet()) {
            target->Owner().SetActive(false);
        }
    }
    ActualLayout = IdealLayout = layout;
    LayoutRebuild();
}

float PlayerTargetGrid::GildburstColumnFit(float side, float gap, float offset, int count) const {
    return GildburstShape(side, gap, offset, count).k;
}

// Works out columns, rows and one scale k that shrinks size and gap together until the column
// fits; k never exceeds 1. With size 100, gap 100, no offset, 4 slots and a view 352 high, 400 is
// needed and 320 is free, so k is 0.8 and size and gap are both 80.
PlayerTargetGrid::GildburstColumns PlayerTargetGrid::GildburstShape(float side, float gap, float offset,
                                                                    int count) const {
    // A token drawn at half its size or less keeps its name, score and badges readable by drawing them larger than
    // its own proportions (at most two and a half times): two columns' rows leave it that much room.
    constexpr float kTwoColumnPitch = 1.45f;
    GildburstColumns shape;
    count = std::max(0, count);
    shape.columns = count >= 5 ? 2 : 1;
    // Rounds up, so 5 slots in two columns give 3 rows: three in the first column and two in the
    // second.
    shape.rows = (count + shape.columns - 1) / shape.columns;
    if (shape.columns > 1) {
        gap = std::max(gap, side * kTwoColumnPitch);
    }
    // The offset counts twice because it moves a centred column to one side, and the same room
    // must stay free on both. A view without height yet gives no room, and k then stays at 1.
    const float needed = side + gap * static_cast<float>(std::max(0, shape.rows - 1)) + 2 * std::fabs(offset);
    // The view's edges are rounded and masked: the last token's score box keeps clear of them.
    const tivra::Vec2 view = ViewportSize();
    const float room = view.y - 32;
    float k = needed > room && needed > 0 && room > 0 ? room / needed : 1.0f;
    if (shape.columns > 1 && side > 0 && view.x > 0) {
        // Each column's results rows stand side by side, clear of the view's edges and of each other.
        const float across = (view.x / static_cast<float>(shape.columns) - 12) / kGildburstResultRowWidth;
        // The row width is a multiple of the slot's size, so across is the largest size whose
        // results row still fits its column. The tighter of height and width decides.
        k = std::min(k, across / side);
    }
    shape.k = k;
    shape.side = side * k;
    shape.gap = gap * k;
    return shape;
}

// Gives the bottom left corner of slot i. The shape's size and gap are already scaled, while
// offset comes in unscaled and is multiplied by k here. With size and gap 80, 4 rows and a view
// 352 high, row 0 stands at 176 - 160 + 240 = 256 and row 3 at 16.
tivra::Vec2 PlayerTargetGrid::GildburstPoint(const GildburstColumns& shape, float offset, float columnOffset,
                                             int i) const {
    const tivra::Vec2 view = ViewportSize();
    const int rows = std::max(1, shape.rows);
    const float column = static_cast<float>(i / rows), row = static_cast<float>(i % rows);
    const float n = static_cast<float>(rows), columns = static_cast<float>(std::max(1, shape.columns));
    // Each column is centred in its equal share of the width: two columns in a view of 400 have
    // their middles at 100 and 300. The sideways offset applies to a single column only, as it
    // would push one of two off its share.
    const float middle = view.x * (2 * column + 1) / (2 * columns) + (shape.columns == 1 ? columnOffset : 0);
    return {middle - shape.side / 2,
            view.y / 2 - (shape.side + shape.gap * (n - 1)) / 2 + offset * shape.k + shape.gap * (n - 1 - row)};
}

// Must use the same inputs as GildburstPostRevealPoint, or the size would not match the spacing of
// the points.
float PlayerTargetGrid::GildburstPostRevealSize(int count) const {
    const GildburstTuning& g = Gildburst();
    return GildburstShape(g.PostLobbyAvatarSize, g.PostRevealVerticalGap, g.PostRevealColumnOffset, count).side;
}

tivra::Vec2 PlayerTargetGrid::GildburstPostRevealPoint(int i, int count) const {
    const GildburstTuning& g = Gildburst();
    // A column taller than the view (a banner has made it low) is drawn smaller to fit it.
    const GildburstColumns shape =
        GildburstShape(g.PostLobbyAvatarSize, g.PostRevealVerticalGap, g.PostRevealColumnOffset, count);
    return GildburstPoint(shape, g.PostRevealColumnOffset, 0, i);
}

// The points are bottom left corners in slot order; their common size comes from
// GildburstPostRevealSize. A count of 0 or less gives an empty list.
std::vector<tivra::Vec2> PlayerTargetGrid::ComputeGildburstPostRevealRects(int count) const {
    std::vector<tivra::Vec2> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(GildburstPostRevealPoint(i, count));
    }
    return points;
}

// An index out of range logs a warning and returns null; a slot whose object is gone returns null
// without one. A slot that is switched off is still returned, so callers check both for null and
// for activity.
PlayerTarget* PlayerTargetGrid::GetTarget(int rank) {
    if (rank < 0 || static_cast<std::size_t>(rank) >= Targets.size()) {
        tivra::Log::Warning(
            tivra::Format("PlayerTargetGrid.GetTarget - rank: {0} is invalid v {1}", rank, Targets.size()));
        return nullptr;
    }
    return Targets[static_cast<std::size_t>(rank)].TryGet();
}

// Targets keeps surplus slots after a smaller layout, so its size is not the number of slots in
// use.
int PlayerTargetGrid::ActiveTargetCount() const {
    int count = 0;
    for (const auto& ref : Targets) {
        if (auto* target = ref.TryGet(); target && target->Owner().ActiveSelf()) {
            ++count;
        }
    }
    return count;
}

// Searches in slot order, so free places fill from the top row down and from left to right. Null
// means that every active slot holds a token.
PlayerTarget* PlayerTargetGrid::GetOpenTarget() {
    for (auto& ref : Targets) {
        if (auto* target = ref.TryGet(); target && target->Owner().ActiveInHierarchy() && !target->HeldToken()) {
            return target;
        }
    }
    return nullptr;
}

// Clears only what the early tests of the layout methods compare. Slots, tokens and the last
// layout stay until the next layout call.
void PlayerTargetGrid::Reset() {
    CurrentMode = EGridMode::Off;
    CurrentCountTop = CurrentCountBottom = 0;
}

// Scrolling starts at once, without waiting for the player's slot to move, and the curve runs from
// its beginning.
void PlayerTargetGrid::BeginTracking() {
    IsTracking = true;
    IsScrolling = true;
    ScrollTimeAccum = 0;
    if (auto* card = performanceCard.TryGet()) {
        card->Hide(PlayerPerformanceCard::EHideReason::StartTracking);
    }
}

void PlayerTargetGrid::OnBeginDrag() {
    isDragging = true;
    DragFrameCount = 0;
}

void PlayerTargetGrid::OnDrag() {
    ++DragFrameCount;
    // The first two drag calls leave the card up, so a slight slip of the finger does not close
    // it.
    if (DragFrameCount >= 3) {
        if (auto* card = performanceCard.TryGet(); card && card->isShown) {
            card->Hide(PlayerPerformanceCard::EHideReason::Drag);
        }
    }
}

// Meant to be called repeatedly with the time passed; each call moves the view part of the way to
// the player's slot. Nothing happens while the layout fits its view or the token has no slot.
void PlayerTargetGrid::ScrollToLocalPlayerTarget(PlayerToken* token, float deltaTime) {
    if (!ActualLayout.IsOversized || !token || !token->Target.TryGet()) {
        return;
    }
    if (isDragging) {
        // A drag by the player ends the following altogether; only BeginTracking takes it up
        // again.
        IsTracking = IsScrolling = false;
        return;
    }
    if (!IsTracking) {
        return;
    }
    const float y = token->Target->CenterPosition().y;
    if (!IsScrolling) {
        // After a finished scroll, the slot has to move by more than 1 from the last noted height
        // to start another, so tiny shifts do not set the view in motion. The new height is noted
        // only when that happens.
        if (std::abs(y - lastPlayerY) <= 1) {
            return;
        }
        ScrollTimeAccum = 0;
        IsScrolling = true;
        lastPlayerY = y;
    }
    const float vh = ViewportSize().y;
    const float content = ActualLayout.ContentHeight;
    tivra::ScrollView* scroll = ScrollRect.TryGet();
    if (!scroll || content <= vh) {
        return;
    }
    // 0 with the content's bottom in view, 1 with its top; the scroll view counts from the top.
    const float goal = tivra::Clamp01((y - vh / 2) / (content - vh));
    // With content of 1000 and a view of 400, a slot centred at 500 gives a goal of (500 - 200) /
    // 600 = 0.5. Slots near either end are held to 0 or 1, so the view does not run past the
    // content.
    const float current = 1 - scroll->NormalizedPosition().y;
    float f = TivProto::ProtoUtility::ProgressiveLerpCurve(ScrollTimeAccum, &ScrollCurve, deltaTime,
                                                           CurrentLobbyTuning.AutoScroll_Duration);
    // A snap lasts for one step. The returns above leave the request standing until a step is
    // really made.
    if (SnapToTarget) {
        f = 1;
        SnapToTarget = false;
    }
    // The position is read afresh on each call, so f is a share of the distance still left: from
    // 0.1 to a goal of 0.5, an f of 0.25 moves to 0.2.
    const float next = current + tivra::Clamp01(f) * (goal - current);
    scroll->SetNormalizedPosition({0, 1 - next});
    if (f >= 1) {
        // Tracking stays on, so a later move of the slot can start a new scroll.
        IsScrolling = false;
    }
}

// Acts only on a scrolling layout whose view became lower. Going from 600 to 500 moves the content
// by -100; a higher view leaves it alone.
void PlayerTargetGrid::HandleLayoutResize(tivra::Vec2 oldViewport, tivra::Vec2 newViewport) {
    if (!ActualLayout.IsOversized || newViewport.y >= oldViewport.y) {
        return;
    }
    // The content hangs from the view's top, so a lower view keeps the tracked slot where it was.
    if (auto* content = ContentRT.TryGet()) {
        content->anchoredPosition.y += newViewport.y - oldViewport.y;
    }
}

// Notes the kind of round and paints the scrims for it. Either value sets a full colour, so calls
// may repeat or alternate, and scrims that are gone are skipped.
void PlayerTargetGrid::ColorizeCenterBar(bool isMoneyRound) {
    isInTheMoneyRound = isMoneyRound;
    for (auto& ref : GreenScrims) {
        if (auto* image = ref.TryGet()) {
            image->color = isMoneyRound ? clr_PassCash : clr_PassDefault;
        }
    }
}

}  // namespace TivSuperTournament
