#pragma once
// The slots the players' tokens stand on in the lobby and between rounds. Rows of slots come from a row schedule,
// with a bar between the players above the cut and those below it; the grid sizes them for its viewport, scrolls
// when they outgrow it and keeps the local player's slot in view. The lobby screen decides which token stands on
// which slot (slot n is standings place n); the grid never reads the tournament itself.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_view.h"
#include "tournament/mode/simple_pool.h"

namespace tivra {
class Image;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace TivSuperTournament {

class PlayerToken;
class PlayerPerformanceCard;

enum class EGridMode : std::int32_t { Lobby = 0, Intergame = 1, Final = 2, Off = 3 };

enum class ESortPattern : std::int32_t {
    Direct = 0,
    Heapish = 1,
    Layered = 2,
    FullRowPairs = 3,
    MinimalPlayerCentric = 4,
    MeasuredPlopOut = 5,
};

// How one mode lays out a range of player counts, and how its tokens move.
struct PackingTuning {
    std::string Name;
    EGridMode Mode = EGridMode::Lobby;
    int TargetMin = 0, TargetMax = 0;
    int WideCount = 0, NarrowCount = 0;
    std::vector<int> FixedRowsTop;
    bool HasCenterBar = false;
    float CenterBarHeight = 32;
    bool CenterLayout = false;
    tivra::Vec2 MaxSize{0};
    tivra::Vec4 Padding{0};           // x and z horizontal, y and w vertical
    tivra::Vec4 OuterPadding{0};      // x and z horizontal, y the top and w the bottom
    tivra::Vec4 CenterBarPadding{0};  // x left, y below, z right, w above
    bool BalanceRows = false, SmoothRows = false;
    float FillMax = 100;
    float LocalTokenScale = 1;
    ESortPattern SortPattern = ESortPattern::Layered;
    float SortIntervalBig = 1, SortIntervalSmall = 1;
    tivra::Vec2 ScoreLerpTimeRange{0.5f, 0.5f};
    int MaxSimultaneousSwaps = 60;
    float AutoScroll_Duration = 0.6f;
    float YScaleCoef = 0.8f;
    float TokenMoveTimeCoef = 1;
    bool SuppressOtherPlayerTokenAnims = false;

    std::string ToString() const;
};
std::string EnumName(EGridMode mode);

// The fixed places of a variable-prize tournament's few tokens.
struct GildburstTuning {
    float LobbyAvatarSize = 200, PostLobbyAvatarSize = 200;
    float HorizontalGap = 250, BottomPadding = 90;
    float VerticalGap = 320, VerticalColumnOffset = -50, HorizontalColumnOffset = 0;
    float PostRevealVerticalGap = 400, PostRevealColumnOffset = 120;
};

struct LobbyTuning {
    std::vector<PackingTuning> PackingTunings;  // the first is the fallback
    // On a screen wider than tall, when given, these in place of the others.
    std::vector<PackingTuning> PackingTunings_Landscape;
    GildburstTuning GildburstLandscape, GildburstPortrait;
};

// The slot counts of the rows from the top; kSeperatorSentinel is the bar.
struct RowSchedule {
    static constexpr int kSeperatorSentinel = -1;
    std::vector<int> Rows;
    std::string ToString() const;
};

struct GridRect {
    float x = 0, y = 0, width = 0, height = 0;  // y grows upwards
    float Right() const { return x + width; }
    float Top() const { return y + height; }
};

struct TargetLayout {
    std::vector<std::vector<GridRect>> RowRects;  // one entry a schedule row
    float ContentHeight = 0;
    bool IsOversized = false;
    std::string ToString() const;
};

// The layout's arithmetic, apart from any scene object.
namespace GridLayout {
// The first tuning of the mode whose range holds the count, else the list's first (an empty list gives the
// defaults).
const PackingTuning& GetLobbyTuning(const std::vector<PackingTuning>& tunings, EGridMode mode, int count);
// A count of 0 in the tuning would never finish a row: it counts as 1.
RowSchedule GetRowSchedule(const PackingTuning& tuning, int countTop, int countBottom);
// Evens out mirrored pairs of rows (meant for schedules without the bar, which it leaves where it is).
void Balance(RowSchedule& schedule);
// Evens out each row with the one above it, top to bottom.
void Smooth(RowSchedule& schedule);
TargetLayout BuildIdealLayout(const RowSchedule& schedule, const PackingTuning& tuning, float viewportWidth);
void BuildActualLayout(TargetLayout& layout, const RowSchedule& schedule, const PackingTuning& tuning,
                       float viewportWidth, float viewportHeight, bool wasOversized, bool isRelayout);
}  // namespace GridLayout

// One slot of the grid, on its own object.
class PlayerTarget : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> Center;  // the rectangle a token centres on and takes its size from
    int GridIndex = 0;
    int Row = 0, Col = 0;      // Row counts token rows from the top, the bar not counted
    bool AfterCenter = false;  // below the bar: under the cut
    std::vector<tivra::Ref<PlayerTarget>> AboveTight;
    int AssignmentGen = 0;
    tivra::Ref<PlayerToken> Token;

    void SetToken(PlayerToken* token);
    PlayerToken* HeldToken() const;
    // The centre and the size of the slot, in the grid content's points from its bottom left.
    tivra::Vec2 CenterPosition() const;
    tivra::Vec2 CenterSize() const;
};

class PlayerTargetGrid : public tivra::Component, public tivra::PointerClickHandler {
public:
    static constexpr int kSeperatorSentinel = RowSchedule::kSeperatorSentinel;

    tivra::Ref<tivra::ScrollView> ScrollRect;
    tivra::Ref<tivra::RectTransform> ViewportRT, ContentRT, GridRectRT, CenterBarRT, TopRT;
    std::vector<tivra::Ref<tivra::Image>> GreenScrims;
    tivra::Color clr_PassDefault = tivra::Color::Hex(0xff5d7a), clr_PassCash = tivra::Color::Hex(0x3ccf7a);
    tivra::AnimationCurve ScrollCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The interface's own tuning (a value it holds), which outlives the grid it builds.
    const LobbyTuning* lobbyTuning = nullptr;
    // Hidden when tracking starts and, after three drag events, asked to hide by a drag (which it ignores).
    tivra::Ref<PlayerPerformanceCard> performanceCard;
    // Dresses a new slot's object (an empty seat), when set.
    std::function<void(tivra::SceneObject&)> targetLook;

    std::vector<tivra::Ref<PlayerTarget>> Targets;  // every target made, by GridIndex
    std::map<int, std::vector<tivra::Ref<PlayerTarget>>> TargetsByRow;
    EGridMode CurrentMode = EGridMode::Lobby;
    int CurrentCountTop = 0, CurrentCountBottom = 0;
    float CurrentViewportHeight = 0, CurrentViewportWidth = 0;
    TargetLayout IdealLayout, ActualLayout;
    RowSchedule Schedule;
    PackingTuning CurrentLobbyTuning;
    bool isInTheMoneyRound = false;
    bool IsTracking = false, IsScrolling = false, SnapToTarget = false;
    float ScrollTimeAccum = 0, lastPlayerY = 0;
    bool isDragging = false;
    int DragFrameCount = 0;

    tivra::Event<> LayoutRebuild;

    // Makes the pool the slots come from, `amount` of them ready (once).
    void InitializePool(int amount);
    void UpdateLayout(EGridMode mode, int countTop, int countBottom, bool isRelayout);
    void UpdateLayout_Gildburst(EGridMode mode, int count, int cutIndex);
    PlayerTarget* GetTarget(int rank);
    int ActiveTargetCount() const;
    void Reset();
    void ResetForNextRound() { SnapToTarget = true; }
    void BeginTracking();
    void ScrollToLocalPlayerTarget(PlayerToken* localToken, float deltaTime);
    void HandleLayoutResize(tivra::Vec2 oldViewport, tivra::Vec2 newViewport);
    void ColorizeCenterBar(bool isMoneyRound);
    const GildburstTuning& Gildburst() const;
    // The packing tunings for the screen's shape.
    const std::vector<PackingTuning>& PackingTunings() const;
    std::vector<tivra::Vec2> ComputeGildburstPostRevealRects(int count) const;
    tivra::Vec2 GildburstPostRevealPoint(int i, int count) const;
    float GildburstPostRevealSize(int count) const;
    // The share a variable-prize column of `count` slots is drawn at so that it fits the view's height (1 when it
    // fits as tuned).
    float GildburstColumnFit(float side, float gap, float offset, int count) const;
    // The variable-prize column's shape: five tokens or more stand in two columns, the first half of the places on
    // the left, their rows apart by what a token drawn small takes with its texts kept readable, so that no name
    // meets the next row and each results row's place and prize keep clear of the tokens beside them.
    struct GildburstColumns {
        int columns = 1, rows = 0;
        float k = 1, side = 0, gap = 0;
    };
    GildburstColumns GildburstShape(float side, float gap, float offset, int count) const;
    // Where the token of place `i` of `count` stands in a column of that shape, its lower-left corner.
    tivra::Vec2 GildburstPoint(const GildburstColumns& shape, float offset, float columnOffset, int i) const;
    // A results row runs this many token sides wide behind its token.
    static constexpr float kGildburstResultRowWidth = 2.6f;
    // and at least keeps this much room, in the standings' units, either side of a small token for its place and its
    // prize at their least sizes, beside the middle that the token's score box takes at its least size.
    static constexpr float kGildburstResultSideLeast = 66, kGildburstResultMiddleLeast = 100;
    // The variable-prize column stands opened out for its results rows (set once it has moved there; the lobby's
    // row clears it).
    bool PostRevealLayout = false;
    void NotifyLayoutMoved() { LayoutRebuild(); }
    PlayerTarget* GetOpenTarget();
    // Empties the pool of the slots no layout has taken (once the lobby has closed, none will be wanted).
    void CleanUnusedPoolTargets();
    std::size_t IdlePoolTargets() const { return targetPool.Idle(); }
    // Forgets every slot and destroys everything under the grid's rectangle.
    void ClearGrid();
    tivra::Vec2 ViewportSize() const;

    // The scroll view's drags, which end tracking until it begins again.
    void OnBeginDrag();
    void OnDrag();
    void OnEndDrag() { isDragging = false; }
    // A tap on the grid between the tokens.
    std::function<void()> backgroundClicked;
    void OnPointerClick(tivra::PointerEvent&) override {
        if (backgroundClicked) {
            backgroundClicked();
        }
    }

    // The slot of the grid's target object for tests and the screens: its place in the content.
    static void Place(tivra::RectTransform& rect, const GridRect& r);

private:
    PlayerTarget* FindCreateTarget(int index);
    SuperTournamentSimplePool<PlayerTarget> targetPool;
    void EnsureTargetsForLayout(int total);
    void UpdateTargetAdjacency();
    void SetScrolling(bool on);
    bool ApproxViewport(float height) const;
};

}  // namespace TivSuperTournament
