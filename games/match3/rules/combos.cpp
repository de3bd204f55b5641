/*
 * Turns a swap of two special gems into its combined blast. ComboSwapActivators tests both gems
 * for locks and finds the activator whose type pair matches. That activator works the blast out at
 * the moment of the swap, as a set of spaces with delays, and performs timed actions on the gems
 * that can still be taken. The actions later send events to the view and destroy gems through
 * their spaces. Locks pass from the swap's parent action to the actions made for each gem, so a
 * gem's lock must be tested just before it is used. Activators return the time until which input
 * stays blocked, or -1.
 */
#include "games/match3/rules/combos.h"

#include <algorithm>

#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"

namespace Tivra3PrimeMatch3 {

namespace {

bool Is(GemModel* gem, GemType type) {
    return gem->gemType == type;
}

// Matches the two types in either order, so an activator need not care which gem the player
// dragged.
bool Pair(GemModel* a, GemModel* b, GemType x, GemType y) {
    return (Is(a, x) && Is(b, y)) || (Is(a, y) && Is(b, x));
}

// The gate before a gem is handed to an action. Null, a gem that has left the board and a gem the
// parent may not lock are all refused, so callers can pass space->Gem without a null test of their
// own.
bool CanTake(GemModel* gem, GameAction* parent) {
    return gem && gem->CurrentSpace && gem->IsLockableBy(parent);
}

void Popup(GemModel* a, GemModel* b, int score, GemColor color) {
    Dispatch(DisplayScoreContextEvent({a->GemID, b->GemID}, score, color));
}

SpecialGemsActivator& Registry() {
    return *Gameplay()._specialGemsActivator;
}

// Destroys a gem only while its space still holds that same gem. Actions call this some time after
// they were planned, and a space that has since taken another gem must not lose the newcomer.
void DestroyOnBoard(GemModel* gem) {
    if (gem && gem->CurrentSpace && gem->CurrentSpace->Gem == gem) {
        gem->CurrentSpace->DestroyGem(true);
    }
}

// Schedules the edge event for later. The position is captured by value when the call is made, so
// the event does not depend on where the gem is, or whether it is still on the board, when the
// action fires.
void EdgeEventAt(int delay, int duration, GemPositionVO position, bool isRocket, bool atEnd) {
    if (atEnd) {
        GameActionPerformer::Perform<EndEventGA>(delay, duration, "GeneralPurposeGA", [position, isRocket] {
            Dispatch(RocketExplodeEdgeGemEvent(position, isRocket, false));
        });
    } else {
        GameActionPerformer::Perform<GeneralPurposeGA>(
            delay, duration, [position, isRocket] { Dispatch(RocketExplodeEdgeGemEvent(position, isRocket, false)); });
    }
}

}  // namespace

// The type pairs the activators accept do not overlap, so the order of this list does not decide
// which combo runs. Contexts and actions keep raw pointers to these activators, so the list must
// outlive them and must not be rebuilt during play.
ComboSwapActivators::ComboSwapActivators() {
    activators.push_back(std::make_unique<PowerXPowerActivator>());
    activators.push_back(std::make_unique<StarXStarActivator>());
    activators.push_back(std::make_unique<PowerXStarActivator>());
    activators.push_back(std::make_unique<HypercubeXSpecialActivator>());
    activators.push_back(std::make_unique<RocketXRocketActivator>());
    activators.push_back(std::make_unique<RocketXPowerActivator>());
    activators.push_back(std::make_unique<RocketXStarActivator>());
    activators.push_back(std::make_unique<HypercubeXHypercubeActivator>());
}

// Asks the same questions as ActivateComboIfSpecial but starts nothing, so it can test a swap
// beforehand. A special gem paired with a normal one matches no activator and gives false.
bool ComboSwapActivators::IsValidComboSwap(GemModel* a, GemModel* b, GameAction* parent) {
    if (!CanTake(a, parent) || !CanTake(b, parent)) {
        return false;
    }
    for (auto& activator : activators) {
        if (activator->CanActivateCombo(a, b, parent)) {
            return true;
        }
    }
    return false;
}

// Runs the one matching combo and reports whether there was one. On false nothing has been scored,
// locked or scheduled, so the caller can go on to treat the swap in another way.
bool ComboSwapActivators::ActivateComboIfSpecial(GemModel* a, GemModel* b, GameAction* parent) {
    if (!CanTake(a, parent) || !CanTake(b, parent)) {
        return false;
    }
    for (auto& activator : activators) {
        if (!activator->CanActivateCombo(a, b, parent)) {
            continue;
        }
        // One fresh context per combo, shared because the actions keep it and use it after this
        // call has returned.
        auto context = std::make_shared<SpecialGemsActivationContext>();
        context->comboSwapActivator = activator.get();
        int until = activator->ActivateCombo(a, b, parent, context);
        Gameplay()._tooltipModel->OnComboSwap();
        TheModel().BlockInputUntil(until);
        return true;
    }
    return false;
}

// Power + power.

bool PowerXPowerActivator::CanActivateCombo(GemModel* a, GemModel* b, GameAction*) {
    return Pair(a, b, GemType::Power, GemType::Power);
}

// Blasts the 5 by 5 area centred on a, not on the midpoint of the pair. The area is walked twice:
// specials are set off first, then what can still be taken is exploded as regular gems.
int PowerXPowerActivator::ActivateCombo(GemModel* a, GemModel* b, GameAction* parent, const ContextPtr& context) {
    bool jsc = Settings().JanuaryScoringChangesEnabled;
    // The centre is read before any action is performed, so both passes use the same coordinates
    // whatever happens to a.
    int x = a->CurrentSpace->X;
    int y = a->CurrentSpace->Y;
    GameActionPerformer::Perform<PowerExplodeMainGemGA>(0, a, parent, true, false);
    // With the setting off, b gets no main explosion of its own. It is then left to the second
    // pass, which treats it as a regular gem if it can still be taken.
    if (jsc) {
        GameActionPerformer::Perform<PowerExplodeMainGemGA>(0, b, parent, true, true);
    }
    Popup(a, b, Score().OnPowerXPowerSwap(), a->gemColor);
    BoardModel& board = Board();
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            SpaceModel* space = board.GetSpace(x + dx, y + dy);
            // b is kept out of this pass because its own special blast is already part of the
            // combo.
            if (space && space->Gem && space->Gem != b) {
                Registry().ActivateLockableGemIfSpecial(0, a->gemColor, space->Gem, parent, context);
            }
        }
    }
    // A second walk rather than a branch in the first, so that every special in the area has had
    // its turn before regular gems are locked.
    int sum = 0;
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            SpaceModel* space = board.GetSpace(x + dx, y + dy);
            if (space && CanTake(space->Gem, parent)) {
                // Increments are added up and scored once for the whole blast, not gem by gem.
                sum +=
                    GameActionPerformer::Perform<PowerExplodeRegularGemGA>(0, space->Gem, parent, a, this)->Increment();
            }
        }
    }
    if (sum > 0) {
        Score().OnAllRegularGemsDetonatedByPowerGem(sum);
    }
    return -1;
}

// Star + star.

bool StarXStarActivator::CanActivateCombo(GemModel* a, GemModel* b, GameAction*) {
    return Pair(a, b, GemType::Star, GemType::Star);
}

// Sends out a cross three lines wide from a: rows Y-1 to Y+1 to both sides and columns X-1 to X+1
// up and down. All hits are collected before any action is made, so the shape comes from the board
// as it stood at the swap.
int StarXStarActivator::ActivateCombo(GemModel* a, GemModel* b, GameAction* parent, const ContextPtr& context) {
    GemColor color = a->gemColor;
    Popup(a, b, Score().OnStarXStarSwap(), color);
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    int X = a->CurrentSpace->X;
    int Y = a->CurrentSpace->Y;
    std::vector<GemExplodeVO> hits;
    std::vector<int> extraColumns;
    std::vector<int> extraRows;
    // Walks from the space next to the start until GetSpace returns null, which is the loop's only
    // exit. The first space has delay 0 and each further one adds 150: from column 4 of 8, columns
    // 5, 6 and 7 get 0, 150 and 300.
    auto arm = [&](int sx, int sy, int dx, int dy) {
        for (int step = 0;; ++step) {
            SpaceModel* space = board.GetSpace(sx + dx * (step + 1), sy + dy * (step + 1));
            if (!space) {
                break;
            }
            hits.push_back({150 * step, space, color, parent, RocketDirection::None});
        }
    };
    for (int r = Y - 1; r <= Y + 1; ++r) {
        if (r >= 0 && r < k.BOARD_ROWS) {
            arm(X, r, 1, 0);
            if (r != Y) {
                // The side rows are noted only in this loop, not in the leftward one, so each is
                // listed once. The side columns are handled the same way below.
                extraRows.push_back(r);
            }
        }
    }
    for (int r = Y - 1; r <= Y + 1; ++r) {
        if (r >= 0 && r < k.BOARD_ROWS) {
            arm(X, r, -1, 0);
        }
    }
    for (int q = X - 1; q <= X + 1; ++q) {
        if (q >= 0 && q < k.BOARD_COLUMNS) {
            arm(q, Y, 0, 1);
            if (q != X) {
                extraColumns.push_back(q);
            }
        }
    }
    for (int q = X - 1; q <= X + 1; ++q) {
        if (q >= 0 && q < k.BOARD_COLUMNS) {
            arm(q, Y, 0, -1);
        }
    }
    // The longest of the four distances from the centre to the board's edge sets the length. On an
    // 8 by 8 board with a at (4, 3) the distances are 3, 4, 4 and 3, so L is 600.
    int L = 150 * std::max({k.BOARD_COLUMNS - 1 - X, X, k.BOARD_ROWS - 1 - Y, Y});
    GameActionPerformer::Perform<StarGemBeginGA>(0, L + 800, a, extraColumns, extraRows);
    GameActionPerformer::Perform<StarGemEndGA>(150, L + 800, a, parent, b);
    for (const GemExplodeVO& hit : hits) {
        GemModel* gem = hit.CurrentSpace->Gem;
        // The diagonal neighbours of the centre lie on both a row arm and a column arm and so
        // appear twice in hits. Testing again here lets locks taken for earlier hits count.
        if (CanTake(gem, parent)) {
            GameActionPerformer::Perform<StarShakeDelayGemGA>(0, hit.CurrentDelay, L + 800, color, gem, parent, context,
                                                              this);
        }
    }
    // The end action's delay of 150 plus its length of L + 800; with L at 600, input is blocked
    // for 1550.
    return Now() + L + 950;
}

// Power + star.

bool PowerXStarActivator::CanActivateCombo(GemModel* a, GemModel* b, GameAction*) {
    return Pair(a, b, GemType::Power, GemType::Star);
}

// Joins a 3 by 3 area around the power gem with the star's arms. The area is listed first with
// delay 0, so a gem that is also on an arm is offered at the earlier time first.
int PowerXStarActivator::ActivateCombo(GemModel* a, GemModel* b, GameAction* parent, const ContextPtr& context) {
    GemModel* P = Is(a, GemType::Power) ? a : b;
    GemModel* S = P == a ? b : a;
    // The colour comes from a, whichever of the two types it is.
    GemColor color = a->gemColor;
    Popup(a, b, Score().OnPowerXStarSwap(), color);
    GameActionPerformer::Perform<PowerExplodeMainGemGA>(800, P, parent, false, false);
    BoardModel& board = Board();
    std::vector<GemExplodeVO> hits;
    int px = P->CurrentSpace->X;
    int py = P->CurrentSpace->Y;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            SpaceModel* space = board.GetSpace(px + dx, py + dy);
            if (space && CanTake(space->Gem, parent)) {
                hits.push_back({0, space, color, parent, RocketDirection::None});
            }
        }
    }
    int longest = 0;
    for (const GemExplodeVO& hit : StarArms(S->CurrentSpace->X, S->CurrentSpace->Y, color, parent, longest)) {
        hits.push_back(hit);
    }
    // The time of the longest arm plus the 800 of the shake. If longest is 4, total is 1400 and
    // the value returned below is 1550 from now.
    int total = 150 * longest + 800;
    GameActionPerformer::Perform<PowerStarBeginGA>(0, total, S);
    GameActionPerformer::Perform<PowerStarEndGA>(150, total, S, parent);
    for (const GemExplodeVO& hit : hits) {
        GemModel* gem = hit.CurrentSpace->Gem;
        if (CanTake(gem, parent)) {
            GameActionPerformer::Perform<PowerStarShakeGemGA>(0, hit.CurrentDelay, total, color, gem, parent, context,
                                                              this);
        }
    }
    return Now() + total + 150;
}

void PowerStarBeginGA::OnStartAction() {
    Dispatch(PowerStarBeginEvent(star->Position(), total));
}

// Takes the star's lock on construction, well before the action starts, so nothing else can claim
// the star while the arms spread.
PowerStarEndGA::PowerStarEndGA(int delay, int total, GemModel* star, GameAction* parent)
    : GameAction(delay), total(total), star(star) {
    star->Lock(this, parent);
}

void PowerStarEndGA::OnStartAction() {
    // The position is read before the star is destroyed and goes into the event by value.
    Dispatch(PowerStarExplodeMainGemEvent(star->Position()));
    DestroyOnBoard(star);
}

void PowerStarEndGA::OnEndAction() {
    Dispatch(PowerStarEndEvent());
}

// Locks the gem when the combo is planned, not when its shake begins. remaining is what is left of
// the combo after this gem's own delay: a total of 1400 and a shake delay of 300 leave 1100.
PowerStarShakeGemGA::PowerStarShakeGemGA(int delay, int shakeDelay, int total, GemColor color, GemModel* gem,
                                         GameAction* parent, ContextPtr context, ComboSwapActivator* combo)
    : GameAction(delay),
      shakeDelay(shakeDelay),
      remaining(total - shakeDelay),
      color(color),
      gem(gem),
      context(std::move(context)),
      combo(combo) {
    gem->Lock(this, parent);
}

void PowerStarShakeGemGA::OnTriggerNewActions() {
    // The gem may have left the board between planning and this moment; then there is nothing to
    // shake or explode.
    if (!gem->CurrentSpace) {
        return;
    }
    Dispatch(PowerStarShakeGemEvent(gem->GemID, 800));
    // This action holds the gem's lock by now, so it passes itself as parent, not the swap's
    // action. A special that goes off here scores as special and skips the regular explosion.
    if (Registry().ActivateLockableGemIfSpecial(0, color, gem, this, context)) {
        Dispatch(DisplayScoreContextEvent({gem->GemID}, Score().OnSpecialGemDetonatedByPowerStarCombo(), color));
        return;
    }
    GameActionPerformer::Perform<PowerStarExplodeRegularGemGA>(remaining, gem, this, combo);
}

// The base delay of 800 equals the length sent with the shake event, so the explosion starts as
// the shake ends. The lock moves on from the shake action to this one.
PowerStarExplodeRegularGemGA::PowerStarExplodeRegularGemGA(int remaining, GemModel* gem, GameAction* parent,
                                                           ComboSwapActivator* combo)
    : GameAction(800), remaining(remaining), gem(gem), combo(combo) {
    gem->Lock(this, parent);
}

void PowerStarExplodeRegularGemGA::OnStartAction() {
    Dispatch(PowerStarExplodeRegularGemEvent(gem->Position()));
    Dispatch(DisplayScoreContextEvent({gem->GemID}, Score().OnRegularGemDetonatedByStarGem(combo), gem->gemColor));
    // The block goes at the start of the explosion and the gem only at its end, so the space stays
    // occupied while the explosion plays.
    if (gem->CurrentSpace) {
        gem->CurrentSpace->DestroyBlock();
    }
}

void PowerStarExplodeRegularGemGA::OnEndAction() {
    DestroyOnBoard(gem);
}

// Hypercube + special.

bool HypercubeXSpecialActivator::CanActivateCombo(GemModel* a, GemModel* b, GameAction*) {
    // Another hypercube is left out on purpose of the pair test, since that pair has its own
    // activator; a normal gem is not a combo at all.
    auto other = [](GemModel* g) { return Is(g, GemType::Power) || Is(g, GemType::Star) || Is(g, GemType::Rocket); };
    return (Is(a, GemType::Hypercube) && other(b)) || (Is(b, GemType::Hypercube) && other(a));
}

// Converts every normal gem of the special's colour that can be taken into a gem of the special's
// type. The hypercube's own colour plays no part.
int HypercubeXSpecialActivator::ActivateCombo(GemModel* a, GemModel* b, GameAction* parent, const ContextPtr&) {
    GemModel* H = Is(a, GemType::Hypercube) ? a : b;
    GemModel* S = H == a ? b : a;
    GemColor color = S->gemColor;
    GemType conversion = S->gemType;
    Popup(a, b, Score().OnHypercubeXSpecialSwap(), color);
    GameActionPerformer::Perform<HypercubeStartGA>(0, parent, H, true, conversion);
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    std::vector<GemModel*> targets;
    // Targets are taken from the bottom row up and from right to left in each row. This order
    // fixes the delays, 50 apart. Each space within the board's bounds must exist, as the result
    // of GetSpace is used unchecked.
    for (int y = 0; y < k.BOARD_ROWS; ++y) {
        for (int x = k.BOARD_COLUMNS - 1; x >= 0; --x) {
            GemModel* gem = board.GetSpace(x, y)->Gem;
            if (CanTake(gem, parent) && gem->gemType == GemType::Normal && gem->gemColor == color) {
                targets.push_back(gem);
            }
        }
    }
    int A = int(targets.size());
    GameActionPerformer::Perform<HypercubeXSpecialEndGA>(0, 50 * A + 600);
    for (int i = 0; i < A; ++i) {
        GameActionPerformer::Perform<HypercubeXSpecialHighlightGemGA>(0, 50 * i, color, targets[size_t(i)], H, parent,
                                                                      conversion);
    }
    // With 12 targets the last highlight has a delay of 550 and input is blocked for 1200. With no
    // targets the combo still takes 600.
    return Now() + 50 * A + 600;
}

void HypercubeXSpecialEndGA::OnEndAction() {
    Dispatch(HypercubeXSpecialEndEvent());
}

// The colour parameter is not stored; the gem was already chosen by colour. The lock keeps a gem
// waiting for its highlight from being taken by something else.
HypercubeXSpecialHighlightGemGA::HypercubeXSpecialHighlightGemGA(int delay, int consumeDelay, GemColor, GemModel* gem,
                                                                 GemModel* cube, GameAction* parent, GemType conversion)
    : GameAction(delay), consumeDelay(consumeDelay), gem(gem), cube(cube), conversion(conversion) {
    gem->Lock(this, parent);
}

void HypercubeXSpecialHighlightGemGA::OnTriggerNewActions() {
    if (!gem->CurrentSpace) {
        return;
    }
    Dispatch(HypercubeXSpecialHighlightGemEvent(gem->Position(), cube->Position(), 500));
    switch (conversion) {
        case GemType::Power:
            GameActionPerformer::Perform<PowerGemCreationGA>(gem, this);
            break;
        case GemType::Star:
            GameActionPerformer::Perform<StarGemCreationGA>(gem, this);
            break;
        // CanActivateCombo lets through only power, star and rocket, so the default case stands
        // for the rocket.
        default:
            GameActionPerformer::Perform<RocketGemCreationGA>(gem, this);
            break;
    }
}

// Rocket + rocket.

bool RocketXRocketActivator::CanActivateCombo(GemModel* a, GemModel* b, GameAction*) {
    return Pair(a, b, GemType::Rocket, GemType::Rocket);
}

// Fires the rockets past each other along their shared line and then clears the two board sides
// they reach. The rockets' own stored directions are ignored; the layout of the swap decides.
int RocketXRocketActivator::ActivateCombo(GemModel* a, GemModel* b, GameAction* parent, const ContextPtr& context) {
    GemColor color = a->gemColor;
    Popup(a, b, Score().OnRocketXRocketSwap(), color);
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    std::vector<GemExplodeVO> hits;
    int d = 0;
    int f = 0;
    // Starts on the rocket's own space and counts gems, not spaces: an empty space is passed
    // without adding delay. The count goes back to the caller, who needs it for the time of the
    // final hits.
    auto sweep = [&](int sx, int sy, int dx, int dy, RocketDirection dir, int& count) {
        for (int cx = sx, cy = sy; cx >= 0 && cy >= 0 && cx < k.BOARD_COLUMNS && cy < k.BOARD_ROWS;
             cx += dx, cy += dy) {
            SpaceModel* space = board.GetSpace(cx, cy);
            if (space->Gem) {
                hits.push_back({80 * count, space, color, parent, dir});
                ++count;
            }
        }
    };
    bool vertical = a->CurrentSpace->X == b->CurrentSpace->X;
    if (vertical) {
        GemModel* lower = a->CurrentSpace->Y < b->CurrentSpace->Y ? a : b;
        GemModel* upper = lower == a ? b : a;
        // The lower rocket flies up and the upper one down, so each crosses the other's space and
        // together they cover the whole column.
        sweep(lower->CurrentSpace->X, lower->CurrentSpace->Y, 0, 1, RocketDirection::Up, d);
        sweep(upper->CurrentSpace->X, upper->CurrentSpace->Y, 0, -1, RocketDirection::Down, f);
        GameActionPerformer::Perform<RocketExplodeGemGA>(0, lower, true, RocketDirection::Up, parent, nullptr);
        GameActionPerformer::Perform<RocketExplodeGemGA>(0, upper, true, RocketDirection::Down, parent, nullptr);
        // One step after the longer flight. In a full column of 8 with rockets at rows 2 and 3, d
        // is 6 and f is 4, so both end rows are hit at 560.
        int c = 80 * std::max(d, f) + 80;
        for (int j = 0; j < k.BOARD_COLUMNS; ++j) {
            for (int row : {k.BOARD_ROWS - 1, 0}) {
                SpaceModel* space = board.GetSpace(j, row);
                if (space->Gem) {
                    hits.push_back({c, space, color, parent, RocketDirection::None});
                }
            }
        }
    } else {
        GemModel* right = a->CurrentSpace->X > b->CurrentSpace->X ? a : b;
        GemModel* left = right == a ? b : a;
        sweep(right->CurrentSpace->X, right->CurrentSpace->Y, -1, 0, RocketDirection::Left, d);
        sweep(left->CurrentSpace->X, left->CurrentSpace->Y, 1, 0, RocketDirection::Right, f);
        GameActionPerformer::Perform<RocketExplodeGemGA>(0, right, true, RocketDirection::Left, parent, nullptr);
        GameActionPerformer::Perform<RocketExplodeGemGA>(0, left, true, RocketDirection::Right, parent, nullptr);
        int c = 80 * std::max(d, f) + 80;
        for (int j = 0; j < k.BOARD_ROWS; ++j) {
            for (int column : {0, k.BOARD_COLUMNS - 1}) {
                SpaceModel* space = board.GetSpace(column, j);
                if (space->Gem) {
                    hits.push_back({c, space, color, parent, RocketDirection::None});
                }
            }
        }
    }
    int last = 0;
    for (const GemExplodeVO& hit : hits) {
        GemModel* gem = hit.CurrentSpace->Gem;
        last = std::max(last, hit.CurrentDelay);
        // The column or row ends appear twice, from the flight and from the final hits, with the
        // earlier delay first. A gem already claimed is passed over here.
        if (!CanTake(gem, parent)) {
            continue;
        }
        if (IsSpecial(gem->gemType)) {
            Registry().ActivateLockableGemIfSpecial(hit.CurrentDelay, color, gem, parent, context);
        } else {
            GameActionPerformer::Perform<RocketExplodeGemGA>(hit.CurrentDelay, gem, false, hit.rocketDirection, parent,
                                                             this);
        }
    }
    // The time of the final hits plus 100, which is 660 in the example of a 560 delay.
    return Now() + 80 * std::max(d, f) + 80 + 100;
}

// Rocket + power.

bool RocketXPowerActivator::CanActivateCombo(GemModel* a, GemModel* b, GameAction*) {
    return Pair(a, b, GemType::Rocket, GemType::Power);
}

// Three waves: the 3 by 3 area around the power gem at once, the rocket's line gem by gem, then a
// 3 by 3 area around the space where the rocket leaves the board. Here the rocket's stored
// direction is used.
int RocketXPowerActivator::ActivateCombo(GemModel* a, GemModel* b, GameAction* parent, const ContextPtr& context) {
    GemModel* R = Is(a, GemType::Rocket) ? a : b;
    GemModel* P = R == a ? b : a;
    GemColor color = a->gemColor;
    Popup(a, b, Score().OnRocketXPowerSwap(), color);
    RocketDirection dir = R->rocketDirection;
    GameActionPerformer::Perform<PowerExplodeMainGemGA>(0, P, parent, false, false);
    GameActionPerformer::Perform<RocketExplodeGemGA>(0, R, true, dir, parent, nullptr);
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    std::vector<GemExplodeVO> hits;
    int px = P->CurrentSpace->X;
    int py = P->CurrentSpace->Y;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            SpaceModel* space = board.GetSpace(px + dx, py + dy);
            if (space && CanTake(space->Gem, parent)) {
                hits.push_back({0, space, color, parent, dir});
            }
        }
    }
    // Exactly one of the two steps is non-zero for a real direction; both are zero for None.
    int ddx = dir == RocketDirection::Right ? 1 : (dir == RocketDirection::Left ? -1 : 0);
    int ddy = dir == RocketDirection::Up ? 1 : (dir == RocketDirection::Down ? -1 : 0);
    int x = R->CurrentSpace->X;
    int y = R->CurrentSpace->Y;
    int n = 0;
    int ex = x;
    int ey = y;
    for (int cx = x, cy = y; cx >= 0 && cy >= 0 && cx < k.BOARD_COLUMNS && cy < k.BOARD_ROWS; cx += ddx, cy += ddy) {
        ex = cx;
        ey = cy;
        SpaceModel* space = board.GetSpace(cx, cy);
        if (space->Gem) {
            // Counted before use, so the first gem, on the rocket's own space, has delay 80 and
            // not 0. A rocket at column 5 of 8 flying right along a full row gives 80, 160 and
            // 240.
            ++n;
            hits.push_back({80 * n, space, color, parent, dir});
        }
        // Without a direction the position never changes and the loop would not end; the rocket's
        // own space then serves as the edge.
        if (ddx == 0 && ddy == 0) {
            break;
        }
    }
    SpaceModel* edge = board.GetSpace(ex, ey);
    for (int ox = -1; ox <= 1; ++ox) {
        for (int oy = -1; oy <= 1; ++oy) {
            SpaceModel* space = board.GetSpace(ex + ox, ey + oy);
            if (space && space->Gem) {
                // For n at 3 this is 400, and input is released at 500, again 100 after the last
                // wave.
                hits.push_back({80 * (n + 1) + 80, space, color, parent, dir});
            }
        }
    }
    // A rocket already at the edge has no flight, so its edge event goes out at once, marked as
    // the rocket's.
    if (edge == R->CurrentSpace) {
        Dispatch(RocketExplodeEdgeGemEvent(R->Position(), true, false));
    }
    for (const GemExplodeVO& hit : hits) {
        GemModel* gem = hit.CurrentSpace->Gem;
        if (!CanTake(gem, parent)) {
            continue;
        }
        if (IsSpecial(gem->gemType)) {
            Registry().ActivateLockableGemIfSpecial(hit.CurrentDelay, color, gem, parent, context);
        } else {
            GameActionPerformer::Perform<RocketExplodeGemGA>(hit.CurrentDelay, gem, false, dir, parent, this);
        }
        if (hit.CurrentSpace == edge) {
            EdgeEventAt(hit.CurrentDelay, 1, gem->Position(), false, false);
        }
    }
    return Now() + 80 * (n + 1) + 180;
}

// Rocket + star.

bool RocketXStarActivator::CanActivateCombo(GemModel* a, GemModel* b, GameAction*) {
    return Pair(a, b, GemType::Rocket, GemType::Star);
}

// Sends four single-width arms from the star, each ending in a 3 by 3 burst at the board's edge.
// Unlike the other combos it keeps hits and edges in the activator, so the results of a previous
// swap are still there on entry.
int RocketXStarActivator::ActivateCombo(GemModel* a, GemModel* b, GameAction* parent, const ContextPtr& context) {
    GemModel* R = Is(a, GemType::Rocket) ? a : b;
    GemModel* S = R == a ? b : a;
    GemColor color = a->gemColor;
    Popup(a, b, Score().OnRocketXStarSwap(), color);
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    // The activator is reused for each such swap, so old hits must go first. The four edges need
    // no reset, as the arms overwrite every slot.
    hits.clear();
    int X = S->CurrentSpace->X;
    int Y = S->CurrentSpace->Y;
    // Lists length spaces beyond the star, then the burst around the edge space. With 5 spaces to
    // the right the arm has delays 0 to 600 and the burst 750. A star on the edge has length 0,
    // and its burst surrounds the star itself at delay 0.
    auto arm = [&](int dx, int dy, int length, int ex, int ey, int slot) {
        for (int step = 0; step < length; ++step) {
            hits.push_back({150 * step, board.GetSpace(X + dx * (step + 1), Y + dy * (step + 1)), color, parent,
                            RocketDirection::None});
        }
        edges[slot] = board.GetSpace(ex, ey);
        for (int ox = -1; ox <= 1; ++ox) {
            for (int oy = -1; oy <= 1; ++oy) {
                SpaceModel* space = board.GetSpace(ex + ox, ey + oy);
                if (space) {
                    hits.push_back({150 * length, space, color, parent, RocketDirection::None});
                }
            }
        }
    };
    int right = k.BOARD_COLUMNS - 1 - X;
    int up = k.BOARD_ROWS - 1 - Y;
    // Edge slots: top, left, right, bottom.
    arm(1, 0, right, k.BOARD_COLUMNS - 1, Y, 2);
    arm(-1, 0, X, 0, Y, 1);
    arm(0, 1, up, X, k.BOARD_ROWS - 1, 0);
    arm(0, -1, Y, X, 0, 3);
    int L = 150 * std::max({right, X, up, Y});
    GameActionPerformer::Perform<StarGemBeginGA>(0, L + 800, S, std::vector<int>{}, std::vector<int>{});
    GameActionPerformer::Perform<StarGemEndGA>(150, L + 800, S, parent, nullptr);
    GameActionPerformer::Perform<RocketExplodeGemGA>(0, R, true, R->rocketDirection, parent, this);
    auto isEdge = [&](SpaceModel* space) {
        return std::find(std::begin(edges), std::end(edges), space) != std::end(edges);
    };
    if (isEdge(R->CurrentSpace)) {
        Dispatch(RocketExplodeEdgeGemEvent(R->Position(), true, false));
    }
    if (isEdge(S->CurrentSpace)) {
        // Uses the same delay and length as the star's end action above, so the edge event belongs
        // to the star's own explosion.
        EdgeEventAt(150, L + 800, S->Position(), false, true);
    }
    for (const GemExplodeVO& hit : hits) {
        GemModel* gem = hit.CurrentSpace ? hit.CurrentSpace->Gem : nullptr;
        if (!CanTake(gem, parent)) {
            continue;
        }
        // Special and regular gems both go through this action; there is no separate branch as in
        // the rocket combos.
        GameActionPerformer::Perform<StarShakeDelayGemGA>(0, hit.CurrentDelay, L + 800, color, gem, parent, context,
                                                          this);
        if (isEdge(hit.CurrentSpace)) {
            // A regular gem's edge event is given the 800 of a shake, while a special's gets the
            // shortest length, 1.
            EdgeEventAt(hit.CurrentDelay, IsSpecial(gem->gemType) ? 1 : 800, gem->Position(), false, true);
        }
    }
    return Now() + L + 950;
}

// Hypercube + hypercube.

bool HypercubeXHypercubeActivator::CanActivateCombo(GemModel* a, GemModel* b, GameAction*) {
    return Pair(a, b, GemType::Hypercube, GemType::Hypercube);
}

// Only a is handed to the special gem registry, with no colour to aim at; b serves just to
// recognise the pair. There is no popup here and no time to block input for.
int HypercubeXHypercubeActivator::ActivateCombo(GemModel* a, GemModel*, GameAction* parent, const ContextPtr& context) {
    Registry().ActivateLockableGemIfSpecial(0, GemColor::None, a, parent, context);
    // Must follow the activation, since both work on the same context and this step finishes what
    // the first one recorded there.
    Registry().PerformPostActivation(context);
    return -1;
}

}  // namespace Tivra3PrimeMatch3
