/*
 * Detonates special gems, lets one detonation set off others, and carries out the matches that
 * create new ones. The registry finds the activator for a gem; the activator scores it, works out
 * which cells it reaches and starts timed actions on them. Actions that destroy a gem lock it in
 * their constructor, so later steps of the same detonation can tell that it is taken. Star and
 * hypercube actions call the registry again when their delay has passed, sharing one context, and
 * that is how chains grow. PerformPostActivation must come after the activations, because it works
 * through what they reported.
 */
#include "games/match3/rules/special_gems.h"

#include <algorithm>

#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"
#include "legacy/halvex_math.h"

namespace Tivra3PrimeMatch3 {

using Tivra3PrimeLegacy::HalvexMath;

namespace {

// Read afresh on each call. When it is false, the activators pass a null combo to the scoring of
// ordinary gems.
bool JanuaryScoring() {
    return Settings().JanuaryScoringChangesEnabled;
}

// Destroys the gem with its block, when it still stands where it stood.
void DestroyGemOnBoard(GemModel* gem) {
    // The check against the space's own gem matters because actions end late: by then the cell may
    // hold another gem, which must not be destroyed in place of this one.
    if (gem && gem->CurrentSpace && gem->CurrentSpace->Gem == gem) {
        gem->CurrentSpace->DestroyGem(true);
    }
}

// Called when an action starts, while the gem itself goes when the action ends, so the block
// disappears first.
void DestroyBlockUnder(GemModel* gem) {
    if (gem && gem->CurrentSpace) {
        gem->CurrentSpace->DestroyBlock();
    }
}

// The 400 ms late pop-up of a detonation caught by another, or set off by a combo.
void MainGemPopup(const ContextPtr& context, GemModel* gem, int score) {
    // A null context is accepted and shows nothing, and neither does a detonation set off directly
    // by a match. The score has already been counted by the caller; this affects only the display.
    if (context && (context->comboSwapActivator || context->IsActivatedBySpecialGemDelay)) {
        DelayedScorePopup(400, gem->GemID, score, gem->gemColor);
    }
}

}  // namespace

// The lambda runs after the caller has returned, so it captures copies. It holds the gem's ID, not
// its pointer, and therefore still works if the gem is destroyed during the delay.
void DelayedScorePopup(int delay, const std::string& gemId, int score, GemColor color) {
    GameActionPerformer::Perform<GeneralPurposeGA>(
        delay, 1, [gemId, score, color] { Dispatch(DisplayScoreContextEvent({gemId}, score, color)); });
}

// Lists the cells of the star's row and column, leaving out the star's own cell. On an 8 by 8
// board a star at (2, 3) has 5 cells to the right, 2 to the left, 4 up and 3 down, so longestArm
// is 5. Rows count upwards, so up means a larger y.
std::vector<GemExplodeVO> StarArms(int x, int y, GemColor color, GameAction* parent, int& longestArm) {
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    std::vector<GemExplodeVO> hits;
    int right = k.BOARD_COLUMNS - 1 - x;
    int left = x;
    int up = k.BOARD_ROWS - 1 - y;
    int down = y;
    longestArm = std::max({right, left, up, down, 0});
    auto arm = [&](int dx, int dy, int length) {
        // The neighbouring cell has delay 0 and each further cell adds 150 ms, so the fifth cell
        // of an arm is hit at 600. The lengths keep the coordinates on the board, but a cell may
        // be empty, which the caller has to check.
        for (int step = 0; step < length; ++step) {
            hits.push_back({150 * step, board.GetSpace(x + dx * (step + 1), y + dy * (step + 1)), color, parent,
                            RocketDirection::None});
        }
    };
    arm(1, 0, right);
    arm(-1, 0, left);
    arm(0, 1, up);
    arm(0, -1, down);
    return hits;
}

// The registry.

SpecialGemsActivator::SpecialGemsActivator() {
    // Each activator accepts a single gem type and the types differ, so the order here does not
    // affect which one is chosen. The registry owns the activators, and reported activations point
    // to them, so it must outlive those reports.
    activators.push_back(std::make_unique<PowerGemActivator>());
    activators.push_back(std::make_unique<RocketGemActivator>());
    activators.push_back(std::make_unique<StarGemActivator>());
    activators.push_back(std::make_unique<HypercubeActivator>());
}

bool SpecialGemsActivator::ActivateLockableGemIfSpecial(int delay, GemColor color, GemModel* gem,
                                                        GameAction* parentAction, const ContextPtr& context) {
    // Gems that are missing, off the board or locked by an unrelated action are refused here, so
    // the activators may use CurrentSpace without checking it.
    if (!gem || !gem->CurrentSpace || !gem->IsLockableBy(parentAction)) {
        return false;
    }
    for (auto& activator : activators) {
        if (!activator->CanActivateGem(color, gem, parentAction)) {
            continue;
        }
        // Reported before the activator runs, because activating may call this method again for
        // neighbours. The list then holds the outer detonation ahead of those it sets off. The
        // context must not be null here.
        context->ReportActivation({delay, color, gem, parentAction, activator.get()});
        int until = activator->ActivateGem(delay, color, gem, parentAction, context);
        GameplayModel& g = Gameplay();
        g._tooltipModel->OnSpecialGemActivated();
        // The activator's return value is the clock time until which input stays blocked. The
        // power gem returns -1, which is passed on unchanged.
        TheModel().BlockInputUntil(until);
        return true;
    }
    return false;
}

void SpecialGemsActivator::ActivateLockableSpecialGems(int delay, GemColor color, const std::vector<GemModel*>& gems,
                                                       GameAction* parentAction, const ContextPtr& context) {
    for (GemModel* gem : gems) {
        // The result is ignored on purpose of flow: an earlier gem's detonation may already have
        // locked a later one in the list, which is then skipped.
        ActivateLockableGemIfSpecial(delay, color, gem, parentAction, context);
    }
}

// A query with no side effects, for asking before anything is locked. Unlike the activation
// itself, it does not accept null entries in the list.
bool SpecialGemsActivator::WillActivateSpecialGem(GemColor color, const std::vector<GemModel*>& gems,
                                                  GameAction* parentAction) {
    for (GemModel* gem : gems) {
        if (!gem->IsLockableBy(parentAction)) {
            continue;
        }
        for (auto& activator : activators) {
            if (activator->CanActivateGem(color, gem, parentAction)) {
                return true;
            }
        }
    }
    return false;
}

void SpecialGemsActivator::PerformPostActivation(const ContextPtr& context) {
    // The auto makes a copy, so the loop is unaffected if the context's own list changes while the
    // follow-up actions are created.
    auto activations = context->GetReportedActivations();
    for (const auto& a : activations) {
        a.Activator->PostActivateGem(a.Delay, a.ActivationColor, a.Gem, a.ParentAction);
    }
}

// Power gem.

bool PowerGemActivator::CanActivateGem(GemColor, GemModel* gem, GameAction*) {
    return gem->gemType == GemType::Power;
}

int PowerGemActivator::ActivateGem(int delay, GemColor color, GemModel* gem, GameAction* parent,
                                   const ContextPtr& context) {
    ScoreModel& score = Score();
    ScoreReport& report = score.GetScoreReport();
    ++report.NumberOfPowersDetonated;
    int s = score.OnSpecialGemDetonatedDuringMatch(20);
    report.PowerGemScore += s;
    MainGemPopup(context, gem, s);
    SpaceModel* center = gem->CurrentSpace;
    int x = center->X;
    int y = center->Y;
    // Performed first because its constructor locks the gem. The loops below include the centre
    // cell, and if the gem could still be locked by the parent, the registry would activate it
    // again without end.
    GameActionPerformer::Perform<PowerExplodeMainGemGA>(delay, gem, parent, false, false);
    BoardModel& board = Board();
    SpecialGemsActivator& registry = *Gameplay()._specialGemsActivator;
    // The first pass over the 3 by 3 area sets off the special gems, which lock themselves. The
    // second pass then finds the ordinary ones still free. In the opposite order, special gems
    // would be blown up as ordinary ones.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            SpaceModel* space = board.GetSpace(x + dx, y + dy);
            if (space && space->Gem) {
                registry.ActivateLockableGemIfSpecial(delay, color, space->Gem, parent, context);
            }
        }
    }
    ComboSwapActivator* combo = JanuaryScoring() ? context->comboSwapActivator : nullptr;
    int total = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            SpaceModel* space = board.GetSpace(x + dx, y + dy);
            if (!space || !space->Gem || space->Gem->IsExcludedFromSpecialGemAoE || !space->Gem->IsLockableBy(parent)) {
                continue;
            }
            auto blast = GameActionPerformer::Perform<PowerExplodeRegularGemGA>(delay, space->Gem, parent, gem, combo);
            // The action computes its score in its constructor, so the increment is available at
            // once, before the delay has passed.
            total += blast->Increment();
        }
    }
    // The total stays 0 in legacy mode and when no ordinary gem was hit, and then the group score
    // is not reported.
    if (total > 0) {
        score.OnAllRegularGemsDetonatedByPowerGem(total);
        report.PowerGemScore += total;
    }
    // A value in place of a clock time: this detonation gives no moment until which input should
    // wait.
    return -1;
}

void PowerGemActivator::PostActivateGem(int delay, GemColor, GemModel* gem, GameAction*) {
    // The gem must still have its space, since the wave is placed around it. If it has already
    // left the board there is no shockwave.
    if (!gem->CurrentSpace) {
        return;
    }
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    int x = gem->CurrentSpace->X;
    int y = gem->CurrentSpace->Y;
    auto wave = [&](int cx, int r, int speed) {
        SpaceModel* space = board.GetSpace(cx, r);
        // Locked gems are left alone. As this runs after the activations, gems claimed by a
        // detonation take precedence over the wave.
        if (space && space->Gem && !space->Gem->IsLocked()) {
            GameActionPerformer::Perform<PowerShockwaveGemGA>(delay, space->Gem, cx, r, speed);
        }
    };
    // The outer columns start level with the gem, beside the blast, while the inner three start at
    // y + 2, just above it. For a gem at (3, 2) on 8 rows, columns 1 and 5 are lifted from row 2
    // and columns 2 to 4 from row 4.
    for (int r = y; r < k.BOARD_ROWS; ++r) {
        wave(x - 2, r, GameModelConstants::SHOCKWAVE_VELOCITY_FAR_SIDES_MILLIMETERS_BY_SECOND);
        wave(x + 2, r, GameModelConstants::SHOCKWAVE_VELOCITY_FAR_SIDES_MILLIMETERS_BY_SECOND);
    }
    for (int r = y + 2; r < k.BOARD_ROWS; ++r) {
        wave(x - 1, r, GameModelConstants::SHOCKWAVE_VELOCITY_SIDES_MILLIMETERS_BY_SECOND);
        wave(x + 1, r, GameModelConstants::SHOCKWAVE_VELOCITY_SIDES_MILLIMETERS_BY_SECOND);
        wave(x, r, GameModelConstants::SHOCKWAVE_VELOCITY_CENTER_MILLIMETERS_BY_SECOND);
    }
}

// The position is stored at construction, so the event reports where the gem stood then, even if
// it starts much later.
PowerExplodeMainGemGA::PowerExplodeMainGemGA(int delay, GemModel* gem, GameAction* parent, bool powerXPower,
                                             bool secondary)
    : GameAction(delay), gem(gem), position(gem->Position()), powerXPower(powerXPower), secondary(secondary) {
    gem->Lock(this, parent);
}

void PowerExplodeMainGemGA::OnStartAction() {
    Dispatch(PowerExplodeMainGemEvent(position, powerXPower, secondary));
}

void PowerExplodeMainGemGA::OnEndAction() {
    DestroyGemOnBoard(gem);
}

PowerExplodeRegularGemGA::PowerExplodeRegularGemGA(int delay, GemModel* gem, GameAction* parent, GemModel* mainGem,
                                                   ComboSwapActivator* combo)
    : GameAction(delay), gem(gem), mainPosition(mainGem->Position()) {
    gem->Lock(this, parent);
    // Scored here and not at the start, because PowerGemActivator adds up the increments right
    // after creating the actions. Legacy mode gives 0, which also suppresses the pop-up.
    increment = Constants().IS_LEGACY ? 0 : Score().OnRegularGemDetonatedByPowerGem(combo);
}

void PowerExplodeRegularGemGA::OnStartAction() {
    Dispatch(PowerExplodeRegularGemEvent(gem->Position(), mainPosition));
    if (increment > 0) {
        DelayedScorePopup(100, gem->GemID, increment, gem->gemColor);
    }
    DestroyBlockUnder(gem);
}

void PowerExplodeRegularGemGA::OnEndAction() {
    DestroyGemOnBoard(gem);
}

// The time is that of a body thrown up and coming back, 2 * speed / acceleration, in milliseconds.
// A speed of 3200 gives 3200 * 2000 / 70000, about 91.4 before Div makes it whole. The speed must
// match the one sent in the event.
PowerShockwaveGemGA::PowerShockwaveGemGA(int delay, GemModel* gem, int column, int row, int speed)
    : GameAction(delay),
      gem(gem),
      column(column),
      row(row),
      speed(speed),
      t(HalvexMath::Div(speed * 2000, GameModelConstants::ACCELERATION_IN_MILIMETERS_BY_SECOND)) {
    gem->Lock(this, nullptr);
}

void PowerShockwaveGemGA::OnStartAction() {
    Dispatch(PowerShockwaveRegularGemEvent(gem->GemID, column, row,
                                           GameModelConstants::ACCELERATION_IN_MILIMETERS_BY_SECOND, speed, t));
}

void PowerShockwaveGemGA::OnEndAction() {
    // Under constant acceleration a thrown gem comes back with the speed it left with, so that
    // speed is recorded as its latest fall, together with the present time.
    gem->lastFallInfo.LastFallTime = Now();
    gem->lastFallInfo.LastFallVf_inMilimetersPerSecond = speed;
}

// Star gem.

bool StarGemActivator::CanActivateGem(GemColor, GemModel* gem, GameAction*) {
    return gem->gemType == GemType::Star;
}

// The star outlasts the gems it reaches. With a longest arm of 5, L is 750: the begin event
// carries 1550, the end action 1700, and input is blocked for 1700 ms after the delay.
int StarGemActivator::ActivateGem(int delay, GemColor color, GemModel* star, GameAction* parent,
                                  const ContextPtr& context) {
    ScoreModel& score = Score();
    ScoreReport& report = score.GetScoreReport();
    ++report.NumberOfStarsDetonated;
    int s = score.OnSpecialGemDetonatedDuringMatch(20);
    report.StarGemScore += s;
    MainGemPopup(context, star, s);
    int longest = 0;
    std::vector<GemExplodeVO> hits = StarArms(star->CurrentSpace->X, star->CurrentSpace->Y, color, parent, longest);
    int L = 150 * longest;
    GameActionPerformer::Perform<StarGemBeginGA>(delay, L + 800, star, std::vector<int>{}, std::vector<int>{});
    GameActionPerformer::Perform<StarGemEndGA>(delay, L + 950, star, parent, nullptr);
    // Hits on empty cells, excluded gems and gems already taken are dropped, but the star's length
    // still follows the full arm, so gaps do not shorten the effect.
    for (const GemExplodeVO& hit : hits) {
        GemModel* gem = hit.CurrentSpace ? hit.CurrentSpace->Gem : nullptr;
        if (!gem || gem->IsExcludedFromSpecialGemAoE || !gem->IsLockableBy(parent)) {
            continue;
        }
        GameActionPerformer::Perform<StarShakeDelayGemGA>(delay, hit.CurrentDelay, L + 800, color, gem, parent, context,
                                                          nullptr);
    }
    return Now() + delay + L + 800 + 150;
}

// Unlike the end action, this one does not lock the star. It serves to announce the beam, with
// extra rows and columns for callers that want a wider one.
StarGemBeginGA::StarGemBeginGA(int delay, int duration, GemModel* star, std::vector<int> extraColumns,
                               std::vector<int> extraRows)
    : GameAction(delay),
      duration(duration),
      star(star),
      extraColumns(std::move(extraColumns)),
      extraRows(std::move(extraRows)) {}

void StarGemBeginGA::OnStartAction() {
    Dispatch(StarGemBeginEvent(star->Position(), duration, extraColumns, extraRows));
}

StarGemEndGA::StarGemEndGA(int delay, int duration, GemModel* star, GameAction* parent, GemModel* secondStar)
    : GameAction(delay), duration(duration), star(star), secondStar(secondStar) {
    // Both stars are locked at construction when there are two, which keeps them on hand until
    // Explode removes them.
    star->Lock(this, parent);
    if (secondStar) {
        secondStar->Lock(this, parent);
    }
}

void StarGemEndGA::Explode(GemModel* gem) {
    // A star that has already gone produces no event. The event comes before the destruction
    // because the position is read from the gem.
    if (gem->CurrentSpace && gem->CurrentSpace->Gem == gem) {
        Dispatch(StarExplodeMainGemEvent(gem->Position()));
        DestroyGemOnBoard(gem);
    }
}

void StarGemEndGA::OnStartAction() {
    // With two stars both explode at the start; a single star waits until the end. The closing
    // event is sent at the end in both cases.
    if (secondStar) {
        Explode(star);
        Explode(secondStar);
    }
}

void StarGemEndGA::OnEndAction() {
    if (!secondStar) {
        Explode(star);
    }
    Dispatch(StarGemEndEvent());
}

// The context parameter has been moved from by the time combo is set, hence this->context. It
// relies on context being declared before combo in the class, since members are initialised in
// declaration order. In a plain star detonation remaining is at least 950: the farthest hit comes
// at L - 150 and starDuration is L + 800.
StarShakeDelayGemGA::StarShakeDelayGemGA(int delay, int shakeDelay, int starDuration, GemColor color, GemModel* gem,
                                         GameAction* parent, ContextPtr context, ComboSwapActivator* combo)
    : GameAction(delay),
      shakeDelay(shakeDelay),
      remaining(starDuration - shakeDelay),
      color(color),
      gem(gem),
      context(std::move(context)),
      combo(JanuaryScoring() && this->context ? this->context->comboSwapActivator : combo) {
    gem->Lock(this, parent);
}

void StarShakeDelayGemGA::OnTriggerNewActions() {
    if (!gem->CurrentSpace) {
        return;
    }
    Dispatch(StarShakeGemEvent(gem->GemID, 800));
    // The flag stays set on the shared context, so main gems detonated from now on in this chain
    // get the 400 ms late pop-up.
    context->IsActivatedBySpecialGemDelay = true;
    // This action holds the lock, so it passes itself as the parent; with the original parent the
    // gem might not be lockable. If the gem is special, its own activator takes over and the
    // ordinary explosion below is skipped.
    if (Gameplay()._specialGemsActivator->ActivateLockableGemIfSpecial(0, color, gem, this, context)) {
        ScoreModel& score = Score();
        int s = score.OnSpecialGemDetonatedByStarGem(combo);
        score.GetScoreReport().StarGemScore += s;
        Dispatch(DisplayScoreContextEvent({gem->GemID}, s, color));
        return;
    }
    GameActionPerformer::Perform<StarExplodeRegularGemGA>(remaining, gem, this, combo);
}

// The base delay of 800 equals the shake time sent in StarShakeGemEvent, so the explosion follows
// the shake. The lock passes from the shaking action to this one.
StarExplodeRegularGemGA::StarExplodeRegularGemGA(int remaining, GemModel* gem, GameAction* parent,
                                                 ComboSwapActivator* combo)
    : GameAction(800), remaining(remaining), gem(gem), combo(combo) {
    gem->Lock(this, parent);
}

void StarExplodeRegularGemGA::OnStartAction() {
    Dispatch(StarExplodeRegularGemEvent(gem->Position()));
    ScoreModel& score = Score();
    int s = score.OnRegularGemDetonatedByStarGem(combo);
    score.GetScoreReport().StarGemScore += s;
    Dispatch(DisplayScoreContextEvent({gem->GemID}, s, gem->gemColor));
    DestroyBlockUnder(gem);
}

void StarExplodeRegularGemGA::OnEndAction() {
    DestroyGemOnBoard(gem);
}

// Rocket gem.

bool RocketGemActivator::CanActivateGem(GemColor, GemModel* gem, GameAction*) {
    return gem->gemType == GemType::Rocket;
}

int RocketGemActivator::ActivateGem(int delay, GemColor color, GemModel* rocket, GameAction* parent,
                                    const ContextPtr& context) {
    ScoreModel& score = Score();
    ScoreReport& report = score.GetScoreReport();
    ++report.NumberOfRocketsDetonated;
    int s = score.OnSpecialGemDetonatedDuringMatch(20);
    report.RocketGemScore += s;
    MainGemPopup(context, rocket, s);
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    int x = rocket->CurrentSpace->X;
    int y = rocket->CurrentSpace->Y;
    RocketDirection d = rocket->rocketDirection;
    // A direction is needed before the walk below: with None both steps would be 0 and the loop
    // would never leave the starting cell.
    if (d == RocketDirection::None) {
        rocket->SetRocketDirection();
        d = rocket->rocketDirection;
    }
    int dx = d == RocketDirection::Right ? 1 : (d == RocketDirection::Left ? -1 : 0);
    int dy = d == RocketDirection::Up ? 1 : (d == RocketDirection::Down ? -1 : 0);
    std::vector<GemExplodeVO> hits;
    int n = 0;
    int ex = x;
    int ey = y;
    // Starts at the rocket's own cell and ends at the border, leaving the last valid cell in ex
    // and ey. Only occupied cells advance n, so gaps cost no time. From column 3 of a full row of
    // 8, heading right, five hits fall at 0, 80, 160, 240 and 320.
    for (int cx = x, cy = y; cx >= 0 && cy >= 0 && cx < k.BOARD_COLUMNS && cy < k.BOARD_ROWS; cx += dx, cy += dy) {
        ex = cx;
        ey = cy;
        SpaceModel* space = board.GetSpace(cx, cy);
        if (space->Gem) {
            hits.push_back({80 * n, space, color, parent, d});
            ++n;
        }
    }
    SpaceModel* edge = board.GetSpace(ex, ey);
    for (int ox = -1; ox <= 1; ++ox) {
        for (int oy = -1; oy <= 1; ++oy) {
            SpaceModel* space = board.GetSpace(ex + ox, ey + oy);
            if (space && space->Gem) {
                // The 3 by 3 area around the border cell goes off together, one step after the
                // path: 480 ms for five path hits. Some cells are listed twice; the earlier hit
                // locks the gem, so the later one finds it taken.
                hits.push_back({80 * n + 80, space, color, parent, d});
            }
        }
    }
    GameActionPerformer::Perform<RocketExplodeGemGA>(delay, rocket, true, d, parent, nullptr);
    bool edgeIsOwn = edge == rocket->CurrentSpace;
    // A rocket already at the border and pointing outwards has no path, so the edge event goes out
    // at once, with its second argument true to mark this case.
    if (edgeIsOwn) {
        GemPositionVO position = rocket->Position();
        GameActionPerformer::Perform<GeneralPurposeGA>(
            delay, 1, [position] { Dispatch(RocketExplodeEdgeGemEvent(position, true, false)); });
    }
    bool edgeSent = edgeIsOwn;
    SpecialGemsActivator& registry = *Gameplay()._specialGemsActivator;
    ComboSwapActivator* combo = JanuaryScoring() ? context->comboSwapActivator : nullptr;
    for (const GemExplodeVO& hit : hits) {
        // The gem is read from the cell again instead of being remembered from the search, so it
        // may be null by now.
        GemModel* gem = hit.CurrentSpace->Gem;
        // The border cell can appear twice in the list; the flag lets only its first hit send the
        // event.
        if (hit.CurrentSpace == edge && !edgeSent) {
            edgeSent = true;
            GemPositionVO position = gem ? gem->Position() : GemPositionVO{edge->X, edge->Y, ""};
            GameActionPerformer::Perform<GeneralPurposeGA>(delay + hit.CurrentDelay, 1, [position] {
                Dispatch(RocketExplodeEdgeGemEvent(position, false, false));
            });
        }
        if (!gem || gem->IsExcludedFromSpecialGemAoE || !gem->IsLockableBy(parent)) {
            continue;
        }
        // Special gems detonate in their own way at the moment the rocket reaches them; the others
        // get the plain explosion.
        if (IsSpecial(gem->gemType)) {
            registry.ActivateLockableGemIfSpecial(delay + hit.CurrentDelay, color, gem, parent, context);
        } else {
            GameActionPerformer::Perform<RocketExplodeGemGA>(delay + hit.CurrentDelay, gem, false, d, parent, combo);
        }
    }
    return Now() + 80 * n + 180;
}

RocketExplodeGemGA::RocketExplodeGemGA(int delay, GemModel* gem, bool isRocket, RocketDirection direction,
                                       GameAction* parent, ComboSwapActivator* combo)
    : GameAction(delay), gem(gem), isRocket(isRocket), direction(direction), combo(combo) {
    gem->Lock(this, parent);
}

void RocketExplodeGemGA::OnStartAction() {
    // A null combo gives false, and so does any combo other than the rocket with star.
    bool rocketXStar = combo && dynamic_cast<RocketXStarActivator*>(combo);
    Dispatch(RocketExplodeGemEvent(gem->Position(), isRocket, direction, rocketXStar));
    // The rocket itself was scored in ActivateGem, so counting it here would score it twice.
    if (!isRocket) {
        ScoreModel& score = Score();
        int s = score.OnRegularGemDetonatedByRocketGem(combo);
        score.GetScoreReport().RocketGemScore += s;
        Dispatch(DisplayScoreContextEvent({gem->GemID}, s, gem->gemColor));
    }
    DestroyBlockUnder(gem);
}

void RocketExplodeGemGA::OnEndAction() {
    DestroyGemOnBoard(gem);
}

// Hypercube.

bool HypercubeActivator::CanActivateGem(GemColor, GemModel* gem, GameAction*) {
    return gem->gemType == GemType::Hypercube;
}

int HypercubeActivator::ActivateGem(int delay, GemColor color, GemModel* cube, GameAction* parent,
                                    const ContextPtr& context) {
    ScoreModel& score = Score();
    ScoreReport& report = score.GetScoreReport();
    ++report.NumberOfHypercubesDetonated;
    int b = score.OnHypercubeActivated();
    report.HypercubeScore += b;
    bool late = context->comboSwapActivator || context->IsActivatedBySpecialGemDelay;
    DelayedScorePopup(late ? 400 : 1, cube->GemID, b, color);
    // Locks the cube before the board is searched, so that the test for lockable gems below
    // already sees it as held by its own action.
    GameActionPerformer::Perform<HypercubeStartGA>(delay, parent, cube);
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    std::vector<GemModel*> targets;
    // Goes from the bottom row up and from right to left, which is also the order in which the
    // gems light up. A colour of None takes gems of any colour. Each cell inside the dimensions
    // must exist, since the space is used without a check.
    for (int y = 0; y < k.BOARD_ROWS; ++y) {
        for (int x = k.BOARD_COLUMNS - 1; x >= 0; --x) {
            GemModel* gem = board.GetSpace(x, y)->Gem;
            if (gem && gem->IsLockableBy(parent) && (color == GemColor::None || gem->gemColor == color)) {
                targets.push_back(gem);
            }
        }
    }
    // The gems are collected before any action is made, because each action needs the total time.
    // Ten gems give 10 * 50 + 600 = 1100 ms; the last lights up at 450 and has 650 remaining. With
    // no targets the total is 600.
    int A = int(targets.size());
    int total = A * 50 + 600;
    GameActionPerformer::Perform<HypercubeEndGA>(delay, total);
    for (int i = 0; i < A; ++i) {
        GameActionPerformer::Perform<HypercubeHighlightDelayGemGA>(delay, 50 * i, total, context, color,
                                                                   targets[size_t(i)], cube, parent);
    }
    return Now() + delay + total;
}

HypercubeStartGA::HypercubeStartGA(int delay, GameAction* parent, GemModel* hypercube, bool comboSwap,
                                   GemType conversion)
    : GameAction(delay), hypercube(hypercube), comboSwap(comboSwap), conversion(conversion) {
    hypercube->Lock(this, parent);
}

void HypercubeStartGA::OnStartAction() {
    GemPositionVO p = hypercube->Position();
    if (comboSwap) {
        Dispatch(HypercubeXSpecialStartEvent(hypercube->GemID, p.Column, p.Row, conversion));
    } else {
        Dispatch(HypercubeStartEvent(hypercube->GemID, p.Column, p.Row));
    }
}

void HypercubeStartGA::OnEndAction() {
    GemPositionVO p = hypercube->Position();
    // Sent before the gem is destroyed, because the event needs its position and ID.
    Dispatch(HypercubeExplodeMainGemEvent(p.Column, p.Row, hypercube->GemID, comboSwap));
    DestroyGemOnBoard(hypercube);
}

HypercubeHighlightDelayGemGA::HypercubeHighlightDelayGemGA(int delay, int consumeDelay, int total, ContextPtr context,
                                                           GemColor color, GemModel* gem, GemModel* hypercube,
                                                           GameAction* parent)
    : GameAction(delay),
      consumeDelay(consumeDelay),
      remaining(total - consumeDelay),
      context(std::move(context)),
      color(color),
      gem(gem),
      hypercube(hypercube) {
    gem->Lock(this, parent);
}

void HypercubeHighlightDelayGemGA::OnTriggerNewActions() {
    if (!gem->CurrentSpace) {
        return;
    }
    Dispatch(HypercubeHighlightGemEvent(gem->Position(), hypercube->Position(), 500));
    // Without the January scoring a hypercube caught by another is consumed like an ordinary gem;
    // with it, the caught cube sets off its own detonation. Other special gems are activated in
    // both cases.
    if (gem->gemType != GemType::Hypercube || JanuaryScoring()) {
        context->IsActivatedBySpecialGemDelay = true;
        if (Gameplay()._specialGemsActivator->ActivateLockableGemIfSpecial(0, color, gem, this, context)) {
            ScoreModel& score = Score();
            int s = score.OnSpecialGemDetonatedByHypercube();
            score.GetScoreReport().HypercubeScore += s;
            Dispatch(DisplayScoreContextEvent({gem->GemID}, s, color));
            return;
        }
    }
    GameActionPerformer::Perform<HypercubeConsumeGemGA>(remaining, gem, this);
}

// The base delay of 500 equals the highlight time in the event sent just before. Column and row
// are taken from CurrentSpace now, so the gem must still be on the board, which the highlight
// action has checked.
HypercubeConsumeGemGA::HypercubeConsumeGemGA(int remaining, GemModel* gem, GameAction* parent)
    : GameAction(500), remaining(remaining), gem(gem), col(gem->CurrentSpace->X), row(gem->CurrentSpace->Y) {
    gem->Lock(this, parent);
}

void HypercubeConsumeGemGA::OnStartAction() {
    Dispatch(HypercubeExplodeRegularGemEvent(gem->GemID, col, row));
    ScoreModel& score = Score();
    int s = score.OnRegularGemDetonatedByHypercube();
    score.GetScoreReport().HypercubeScore += s;
    Dispatch(DisplayScoreContextEvent({gem->GemID}, s, gem->gemColor));
    DestroyBlockUnder(gem);
}

void HypercubeConsumeGemGA::OnEndAction() {
    DestroyGemOnBoard(gem);
}

// Creation and absorption.

GemCreationGA::GemCreationGA(GemModel* gem, GameAction* parentAction, GemType type, const char* name, int duration)
    : gem(gem), type(type), name(name), duration(duration) {
    gem->Lock(this, parentAction);
}

// Three types convert the existing gem, which keeps its place. The default branch, used for the
// hypercube, replaces the gem with a new object.
void GemCreationGA::OnStartAction() {
    GemPositionVO p = gem->Position();
    switch (type) {
        case GemType::Power:
            gem->ConvertGemToType(GemType::Power);
            Dispatch(PowerGemCreationEvent(p));
            break;
        case GemType::Star:
            gem->ConvertGemToType(GemType::Star);
            Dispatch(StarGemCreationEvent(p));
            break;
        case GemType::Rocket:
            gem->ConvertGemToType(GemType::Rocket);
            // The direction is read after the conversion, so the event carries the one the
            // finished rocket has.
            Dispatch(RocketGemCreationEvent(gem->Position(), gem->rocketDirection));
            break;
        default: {
            // Space and ID are saved before the old gem is destroyed, since neither should be read
            // from it afterwards.
            SpaceModel* space = gem->CurrentSpace;
            std::string oldId = gem->GemID;
            space->DestroyGem(false);
            Dispatch(GemDestructionEvent(oldId, false));
            GemModel* cube = GemsWarehouseModel::GetWarehouse().CreateGem(GemColor::None, GemType::Hypercube, true);
            // The new cube is locked before it is placed, so it is not free on the board for other
            // actions to claim. The member is then pointed at it, because the old gem is gone.
            cube->Lock(this, nullptr);
            space->SetGem(cube);
            gem = cube;
            Dispatch(HypercubeCreationEvent(cube->GemID, space->X, space->Y, 0));
            break;
        }
    }
}

void HypercubeEndGA::OnEndAction() {
    Dispatch(HypercubeEndEvent());
}

// The special gem is left out of the list, so it is neither locked nor destroyed here and can
// become the new special gem.
GemAbsorbGA::GemAbsorbGA(GemModel* special, const std::vector<GemModel*>& gems, GameAction* parentAction, GemType type)
    : special(special), type(type) {
    for (GemModel* gem : gems) {
        if (gem == special) {
            continue;
        }
        gem->Lock(this, parentAction);
        this->gems.push_back(gem);
    }
}

std::string GemAbsorbGA::GetName() const {
    switch (type) {
        case GemType::Power:
            return "PowerGemMatchGA";
        case GemType::Star:
            return "StarGemMatchGA";
        case GemType::Rocket:
            return "RocketGemMatchGA";
        // Covers any type other than the three above, in step with the default branch of
        // OnStartAction.
        default:
            return "HypercubeMatch";
    }
}

void GemAbsorbGA::OnStartAction() {
    std::vector<GemPositionVO> positions;
    for (GemModel* gem : gems) {
        positions.push_back(gem->Position());
    }
    // The special gem may be null, in which case the event carries an empty position.
    GemPositionVO main = special ? special->Position() : GemPositionVO{};
    switch (type) {
        case GemType::Power:
            Dispatch(PowerGemMatchEvent(main, positions));
            break;
        case GemType::Star:
            Dispatch(StarGemMatchEvent(main, positions));
            break;
        case GemType::Rocket:
            Dispatch(RocketGemMatchEvent(main, positions));
            break;
        default:
            Dispatch(HypercubeMatchEvent(main, positions));
            break;
    }
    for (GemModel* gem : gems) {
        DestroyBlockUnder(gem);
    }
}

void GemAbsorbGA::OnEndAction() {
    for (GemModel* gem : gems) {
        DestroyGemOnBoard(gem);
    }
}

}  // namespace Tivra3PrimeMatch3
