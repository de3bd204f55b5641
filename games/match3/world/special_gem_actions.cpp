/*
 * Plays the board's side of special gems: events about hypercubes, power gems, rockets and stars
 * become gem animations, board effects, sounds and vibration. Each component registers its
 * handlers once through AddEventHandlers, and the handlers look gems up by id when an event comes,
 * since a gem may be gone by then. Match events draw gems into a special one, creation events
 * convert a gem, and explosion events shatter gems and take them out of the warehouse. Components
 * whose detonations can overlap count starts against ends, so the board darkens with the first and
 * clears with the last.
 */
#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/common/world/while_alive.h"
#include "games/match3/rules/model.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"
#include "games/match3/world/listen.h"

namespace Tivra3PrimeMatch3 {

using tivra::Ease;
using tivra::Vec2;
using Tivra3PrimeCommon::WhileAlive;

namespace {

constexpr auto kHeavy = Tivra3PrimeAPI::Tivra3VibrationType::Heavy;

// Null when there is no world or it has no warehouse. The world is found afresh on every call, so
// a delayed callback works with what exists when it runs.
GemsWarehouse* Gems() {
    GameProtoWorld* w = GameProtoWorld::Find();
    return w ? w->gemsWarehouse.TryGet() : nullptr;
}

Gem* GemOf(const std::string& id) {
    GemsWarehouse* gems = Gems();
    return gems ? gems->GetGem(id) : nullptr;
}

BoardEffects* Effects() {
    GameProtoWorld* w = GameProtoWorld::Find();
    return w ? w->VFXManager.TryGet() : nullptr;
}

// Null without a current game as well as without a world, since the frame is reached through the
// game.
GameBoardUI* Frame() {
    GameProtoWorld* w = GameProtoWorld::Find();
    return w && w->currentGame ? w->currentGame->gameboard.TryGet() : nullptr;
}

// The colour's number is its index into the skin's list, clamped to the ends: with seven colours,
// 9 gives entry 6 and a negative number entry 0. White stands in when there is no world or the
// list is empty, which also keeps the clamp's upper bound from falling below zero.
tivra::Color SkinColor(GemColor color) {
    GameProtoWorld* w = GameProtoWorld::Find();
    if (!w || w->skin.GemColors.empty()) {
        return tivra::Color::White();
    }
    const int i = std::clamp(int(color), 0, int(w->skin.GemColors.size()) - 1);
    return w->skin.GemColors[size_t(i)];
}

}  // namespace

// ---- What the components share

void SpecialGemAction::AbsorbGems(const GemPositionVO& specialGem,
                                  const std::vector<GemPositionVO>& gemsToIncorporate) {
    for (const GemPositionVO& entry : gemsToIncorporate) {
        // The order is from column, to column, from row, to row: a gem at column 2, row 5 absorbed
        // at column 4, row 3 gives 2, 4, 5, 3.
        GemMovementVO m{entry.Column, specialGem.Column, entry.Row, specialGem.Row, entry.GemId, kAbsorbMs};
        TweenGemUtils::TweenMovement(this, 0, m, GemOf(entry.GemId), Ease::InOutCubic);
    }
    // The removal waits as long as the slide takes, so the gems are not taken away before they
    // arrive. The list is captured by copy because the caller's event need not live that long.
    tivra::DelayedCall(this, kAbsorbMs / 1000.0f, [gemsToIncorporate] {
        for (const GemPositionVO& entry : gemsToIncorporate) {
            if (GemsWarehouse* w = Gems()) {
                w->DestroyGem(entry.GemId, true);
            }
        }
    });
}

// The animation starts while the warehouse still holds the gem, and only then is the gem given up.
// An id that finds no gem is ignored. Gems() is used without a check because GemOf has just found
// the gem through it.
void SpecialGemAction::ShatterGem(const std::string& gemId) {
    if (Gem* gem = GemOf(gemId)) {
        gem->PlayShatterAnim();
        Gems()->DestroyGem(gemId, false);
    }
}

// Same steps as ShatterGem, but the special state is cleared before the shatter animation starts.
void SpecialGemAction::ShatterSpecialGem(const std::string& gemId) {
    if (Gem* gem = GemOf(gemId)) {
        gem->ClearSpecialGem();
        gem->PlayShatterAnim();
        Gems()->DestroyGem(gemId, false);
    }
}

void SpecialGemAction::DarkenBoard() {
    if (GameBoardUI* f = Frame()) {
        f->DarkenBoard(kDarkeningSeconds);
    }
}

void SpecialGemAction::ClearDarkening() {
    if (GameBoardUI* f = Frame()) {
        f->ClearDarkening(kDarkeningSeconds);
    }
}

void SpecialGemAction::ShakeGem(const std::string& gemId, int duration) {
    Gem* gem = GemOf(gemId);
    if (!gem) {
        return;
    }
    gem->SetSortingGroupEnabled(true);
    // One pass lasts a thirtieth of the duration and there are 30 passes, so 600 ms gives 30
    // passes of 0.02 s. The 30 in the division and the one in SetLoops must change together. Yoyo
    // plays every other pass backwards, so the offset swings between -0.01 and 0.01 of a cell
    // without a jump.
    tivra::TweenFromTo<float>(this, -0.01f, 0.01f, float(duration) / 1000.0f / 30.0f,
                              WhileAlive(gem,
                                         [](Gem& g, float t) {
                                             const Vec2 p = g.currentPositionInCells;
                                             // A coin toss on each update puts the offset on one
                                             // axis, so the gem jitters both ways instead of
                                             // sliding along one line.
                                             if (tivra::UnseededRandom::Value() < 0.5f) {
                                                 g.SetPositionInCells(p.x + t, p.y);
                                             } else {
                                                 g.SetPositionInCells(p.x, p.y + t);
                                             }
                                         }))
        .SetLoops(30, tivra::LoopType::Yoyo);
}

namespace {

// A hypercube's strike of one more gem: in the gem-to-gem look a line from the cube, or from one of the last three
// gems it struck (the oldest a quarter of the time, the middle one a quarter, the newest half), and beside another
// special gem a bolt along it too; the list keeps the last three. Returns the gem struck, or null.
Gem* StrikeFromList(std::vector<GemPositionVO>& list, const GemPositionVO& gemVO, const GemPositionVO& cubeVO,
                    bool bolt) {
    // The cube seeds an empty list, so the first two strikes start from it while the list grows
    // from [cube] to [cube, A] and [cube, A, B]. The third strike draws among those three, then C
    // pushes the cube out, and from the fourth on the lines start from struck gems.
    if (list.empty()) {
        list.push_back(cubeVO);
    }
    GemPositionVO source = list.front();
    if (list.size() == 3) {
        const float r = tivra::UnseededRandom::Value();
        // A draw of 0.8 picks the oldest entry, 0.6 the middle one and 0.3 the newest.
        source = r > 0.75f ? list[0] : r > 0.5f ? list[1] : list[2];
    }
    Gem* target = GemOf(gemVO.GemId);
    if (target) {
        target->SetSortingGroupEnabled(true);
        if (Gem* from = GemOf(source.GemId)) {
            from->HighlightTargetGem(target->WorldPosition(), target->gemColor);
            if (bolt) {
                from->StartUpgradeBoltAnim(target->WorldPosition());
            }
        }
    }
    // The gem is listed even when it was not found. A later strike may then pick a source that
    // GemOf cannot find; it draws no line but still raises and returns its own target.
    list.push_back(gemVO);
    if (list.size() > 3) {
        list.erase(list.begin());
    }
    return target;
}

// Chooses between the two looks: true when struck gems act towards the cube, false when lines run
// outwards from the cube and on from gem to gem.
bool GemToHypercube(GameProtoWorld* world) {
    return world && world->skin.HypercubeComboBehavior == HypercubeComboBehaviorType::GemToHypercube;
}

}  // namespace

// ---- Hypercubes

void HypercubeMatchAction::AddEventHandlers() {
    // Makes a repeated call do nothing. Registering again would answer each event twice, with
    // doubled sounds and animations. The other components' AddEventHandlers keep the same rule.
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, HypercubeMatchEvent::ID, &HypercubeMatchAction::OnHypercubeMatch);
    ListenTo(this, HypercubeCreationEvent::ID, &HypercubeMatchAction::OnHypercubeCreation);
}

void HypercubeMatchAction::OnHypercubeMatch(const HypercubeMatchEvent& e) {
    AbsorbGems(e.mainGem, e.gemsToIncorporate);
}

void HypercubeMatchAction::OnHypercubeCreation(const HypercubeCreationEvent& e) {
    World()->PlaySound("SoundHypercubeCreation");
    if (Gem* gem = GemOf(e.gemId)) {
        // The gem is placed and converted before it is activated, so one that was inactive comes
        // into view as a cube in its cell.
        gem->SetPositionInCells(float(e.spaceX), float(e.spaceY));
        gem->ConvertToHypercube();
        gem->Owner().SetActive(true);
    }
}

void HypercubeExplosionAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, HypercubeStartEvent::ID, &HypercubeExplosionAction::OnHypercubeStart);
    ListenTo(this, HypercubeHighlightGemEvent::ID, &HypercubeExplosionAction::OnHypercubeGemHighlight);
    ListenTo(this, HypercubeExplodeRegularGemEvent::ID, &HypercubeExplosionAction::OnHypercubeRegularGemExplosion);
    // HypercubeXSpecialComboAction listens to this event too; isComboSwap decides which of the two
    // removes the cube.
    ListenTo(this, HypercubeExplodeMainGemEvent::ID, &HypercubeExplosionAction::OnHypercubeMainGemExplosion);
    ListenTo(this, HypercubeEndEvent::ID, &HypercubeExplosionAction::OnHypercubeEnd);
}

void HypercubeExplosionAction::OnHypercubeStart(const HypercubeStartEvent& e) {
    // Cubes can overlap, and only the first start darkens the board. With two of them the count
    // runs 1, 2, 1, 0, and OnHypercubeEnd clears the darkening at 0.
    if (++numberOfStartedHypercubes <= 1) {
        DarkenBoard();
    }
    if (Gem* cube = GemOf(e.hypercubeGemId)) {
        cube->SetSortingGroupEnabled(true);
        // Kept for OnHypercubeGemHighlight, which sends struck gems to this point without looking
        // the cube up again, so the start event has to come before the highlights.
        hypercubePosition = cube->WorldPosition();
        if (BoardEffects* fx = Effects()) {
            fx->SpawnBlackHole(cube->currentPositionInCells);
        }
    }
    World()->PlaySound("SoundHypercubeDetonation");
    World()->Vibrate(kHeavy);
}

void HypercubeExplosionAction::OnHypercubeGemHighlight(const HypercubeHighlightGemEvent& e) {
    GameProtoWorld* world = World();
    if (!GemToHypercube(world)) {
        // Each cube has its own strike list, keyed by its gem id and created empty by the map on
        // the cube's first strike.
        StrikeFromList(highlightedGemsPerHypercube[e.hypercubeGem.GemId], e.gem, e.hypercubeGem, false);
    } else if (Gem* target = GemOf(e.gem.GemId)) {
        // The struck gem flies into the cube that is going off.
        target->HighlightTargetGem(hypercubePosition, target->gemColor);
        target->MovePieceToTarget(hypercubePosition);
        target->SetSortingGroupEnabled(true);
    }
    world->PlaySound("SoundHypercubeHighlightGem");
}

void HypercubeExplosionAction::OnHypercubeRegularGemExplosion(const HypercubeExplodeRegularGemEvent& e) {
    GameProtoWorld* world = World();
    Gem* gem = GemOf(e.gemId);
    // Drawn into the cube, the gem is already gone from view.
    if (gem && !GemToHypercube(world)) {
        gem->PlayShatterAnim();
    }
    // Both looks end here with the gem leaving the warehouse; they differ only in whether it
    // shatters first.
    if (GemsWarehouse* w = Gems()) {
        w->DestroyGem(e.gemId, false);
    }
    const int64_t frame = tivra::Time::FrameCount();
    // Gems that explode in the same frame share one sound: the first stores the frame number, and
    // the others find it equal and stay silent.
    if (lastSoundHypercubeExplodeGem < frame) {
        world->PlaySound("SoundHypercubeExplodeGem");
        lastSoundHypercubeExplodeGem = frame;
    }
}

void HypercubeExplosionAction::OnHypercubeMainGemExplosion(const HypercubeExplodeMainGemEvent& e) {
    // The cube of a combo swap is the combo's to remove.
    if (!e.isComboSwap) {
        ShatterSpecialGem(e.gemId);
    }
}

void HypercubeExplosionAction::OnHypercubeEnd(const HypercubeEndEvent&) {
    // The strike lists go only with the last cube, because another cube still running picks its
    // sources from them.
    if (--numberOfStartedHypercubes <= 0) {
        ClearDarkening();
        highlightedGemsPerHypercube.clear();
    }
}

void HypercubeXSpecialComboAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, HypercubeXSpecialStartEvent::ID, &HypercubeXSpecialComboAction::OnHypercubeStart);
    ListenTo(this, HypercubeXSpecialHighlightGemEvent::ID, &HypercubeXSpecialComboAction::OnHypercubeGemHighlight);
    ListenTo(this, HypercubeExplodeMainGemEvent::ID, &HypercubeXSpecialComboAction::OnHypercubeMainGemExplosion);
    ListenTo(this, HypercubeXSpecialEndEvent::ID, &HypercubeXSpecialComboAction::OnHypercubeEnd);
}

void HypercubeXSpecialComboAction::OnHypercubeStart(const HypercubeXSpecialStartEvent& e) {
    // This count is the component's own, apart from the one HypercubeExplosionAction keeps for
    // plain detonations.
    if (++numberOfStartedCombos <= 1) {
        DarkenBoard();
    }
    if (Gem* cube = GemOf(e.hypercubeGemId)) {
        cube->SetSortingGroupEnabled(true);
        if (BoardEffects* fx = Effects()) {
            fx->SpawnBlackHole(cube->currentPositionInCells);
        }
    }
    World()->PlaySound("SoundHypercubeDetonation");
    World()->Vibrate(kHeavy);
}

void HypercubeXSpecialComboAction::OnHypercubeGemHighlight(const HypercubeXSpecialHighlightGemEvent& e) {
    GameProtoWorld* world = World();
    auto& list = highlightedGemsPerHypercube[e.hypercubeGem.GemId];
    if (!GemToHypercube(world)) {
        StrikeFromList(list, e.gem, e.hypercubeGem, true);
    } else {
        // No line and no flight: the struck gem sends its bolt to the cube and stays to turn.
        if (Gem* target = GemOf(e.gem.GemId)) {
            target->SetSortingGroupEnabled(true);
            const Gem* cube = GemOf(e.hypercubeGem.GemId);
            // The cube is looked up again on each strike. If it is not found, the bolt's end falls
            // on the struck gem's own place.
            target->StartUpgradeBoltAnim(cube ? cube->WorldPosition() : target->WorldPosition());
        }
        // In this look the list ends each strike with one entry, the newest gem: [cube, A] loses
        // the cube, and on the next strike [A, B] loses A.
        if (list.empty()) {
            list.push_back(e.hypercubeGem);
        }
        list.push_back(e.gem);
        list.erase(list.begin());
    }
    world->PlaySound("SoundHypercubeHighlightGem");
}

void HypercubeXSpecialComboAction::OnHypercubeMainGemExplosion(const HypercubeExplodeMainGemEvent& e) {
    // The opposite of the test in HypercubeExplosionAction, so that one exploding cube is not
    // shattered by both components.
    if (e.isComboSwap) {
        ShatterSpecialGem(e.gemId);
    }
}

void HypercubeXSpecialComboAction::OnHypercubeEnd(const HypercubeXSpecialEndEvent&) {
    if (--numberOfStartedCombos <= 0) {
        ClearDarkening();
        highlightedGemsPerHypercube.clear();
    }
}

// ---- Power gems

void PowerGemMatchAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, PowerGemMatchEvent::ID, &PowerGemMatchAction::OnPowerGemMatch);
    ListenTo(this, PowerGemCreationEvent::ID, &PowerGemMatchAction::OnPowerGemCreation);
}

void PowerGemMatchAction::OnPowerGemMatch(const PowerGemMatchEvent& e) {
    AbsorbGems(e.powerGem, e.gemsToIncorporate);
}

void PowerGemMatchAction::OnPowerGemCreation(const PowerGemCreationEvent& e) {
    if (Gem* gem = GemOf(e.powerGem.GemId)) {
        gem->ConvertToPower();
    }
    World()->PlaySound("SoundPowergemCreation");
}

void PowerGemExplosionAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, PowerExplodeMainGemEvent::ID, &PowerGemExplosionAction::OnExplodePowerGem);
    ListenTo(this, PowerExplodeRegularGemEvent::ID, &PowerGemExplosionAction::OnExplodeRegularGem);
    ListenTo(this, PowerShockwaveRegularGemEvent::ID, &PowerGemExplosionAction::OnShockwaveRegularGem);
    ListenTo(this, GemFallEvent::ID, &PowerGemExplosionAction::OnGemFall);
}

void PowerGemExplosionAction::OnExplodePowerGem(const PowerExplodeMainGemEvent& e) {
    // The cell is read before the shatter below gives the gem up. When the gem is not found, the
    // event's own column and row place the fireball.
    Gem* gem = GemOf(e.gemSpacePosition.GemId);
    const Vec2 at =
        gem ? gem->currentPositionInCells : Vec2(float(e.gemSpacePosition.Column), float(e.gemSpacePosition.Row));
    ShatterSpecialGem(e.gemSpacePosition.GemId);
    // The second main gem of a swap of two power gems shatters silently under the first one's fireball.
    if (!e.isSecondaryMainGemFromComboSwap) {
        if (BoardEffects* fx = Effects()) {
            fx->SpawnFireball(at, e.isPowerXPowerComboSwap ? 2 : 1);
        }
        World()->PlaySound("SoundPowergemDetonation");
        World()->Vibrate(kHeavy);
    }
}

void PowerGemExplosionAction::OnExplodeRegularGem(const PowerExplodeRegularGemEvent& e) {
    ShatterGem(e.gemPositionVO.GemId);
}

void PowerGemExplosionAction::OnShockwaveRegularGem(const PowerShockwaveRegularGemEvent& e) {
    // A new shockwave replaces a running one, since two tweens would both write the gem's
    // position. This comes before the gem lookup, so the entry of a gem that no longer exists is
    // dropped as well.
    if (auto it = shockwaveGemXTween.find(e.gemId); it != shockwaveGemXTween.end()) {
        it->second.Kill();
        shockwaveGemXTween.erase(it);
    }
    Gem* gem = GemOf(e.gemId);
    if (!gem) {
        return;
    }
    const float T = float(e.t_inMilliseconds) / 1000.0f;
    const float vo = float(e.vo_inSpaceBySecond), a = float(e.a_inSpaceBySecondSQ);
    const float x = float(e.x_column), y = float(e.y_row);
    // A copy, because the completion callback runs after the event reference has ended.
    const std::string id = e.gemId;
    auto settle = WhileAlive(gem, [x, y](Gem& g) { g.SetPositionInCells(x, y); });
    // The tween's value v goes from 0 to T and feeds a throw: the row is y + (vo * v - a * v * v /
    // 2) / 1000, while the column stays at x. With vo 4000 and a 8000, v = 0.5 gives (2000 - 1000)
    // / 1000, one row above y, and v = 1 gives 0, back on y.
    shockwaveGemXTween[id] =
        tivra::TweenFromTo<float>(
            this, 0.0f, T, T,
            WhileAlive(
                gem, [x, y, vo, a](Gem& g, float v) { g.SetPositionInCells(x, y + (vo * v - a * v * v / 2) / 1000); }))
            .OnComplete([this, settle, id] {
                // Puts the gem exactly on its cell at the end. The formula returns to y by itself
                // only when T equals 2 * vo / a.
                settle();
                // Removing the entry keeps finished tweens out of the map, so OnGemFall finds
                // nothing to kill for a gem at rest.
                shockwaveGemXTween.erase(id);
            });
}

void PowerGemExplosionAction::OnGemFall(const GemFallEvent& e) {
    // The fall owns the gem's place from now on.
    if (auto it = shockwaveGemXTween.find(e.gemId); it != shockwaveGemXTween.end()) {
        // Left running, the shockwave would keep writing its old column and row while the gem
        // falls. The gem is not settled on its cell here, as it is about to leave it.
        it->second.Kill();
        shockwaveGemXTween.erase(it);
    }
}

void PowerStarComboAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, PowerStarBeginEvent::ID, &PowerStarComboAction::OnPowerStarBegin);
    ListenTo(this, PowerStarShakeGemEvent::ID, &PowerStarComboAction::OnPowerStarShakeGem);
    ListenTo(this, PowerStarExplodeRegularGemEvent::ID, &PowerStarComboAction::OnExplodeRegularGem);
    ListenTo(this, PowerStarExplodeMainGemEvent::ID, &PowerStarComboAction::OnExplodeMainGem);
    ListenTo(this, PowerStarEndEvent::ID, &PowerStarComboAction::OnPowerStarEnd);
}

void PowerStarComboAction::OnPowerStarBegin(const PowerStarBeginEvent& e) {
    ++numberOfBegunCombos;
    Gem* main = GemOf(e.mainGem.GemId);
    // When the main gem is not found the effects still play, in the skin's yellow and at the
    // event's cell.
    const tivra::Color c = SkinColor(main ? main->gemColor : GemColor::Yellow);
    const float d = float(e.duration) * 0.001f;
    if (BoardEffects* fx = Effects()) {
        fx->SpawnLightningRow(float(e.mainGem.Row), c, d);
        fx->SpawnLightningColumn(float(e.mainGem.Column), c, d);
        fx->SpawnNebulaExplosion(main ? main->currentPositionInCells
                                      : Vec2(float(e.mainGem.Column), float(e.mainGem.Row)));
    }
    // The count was raised at the top of the handler, so the first of several overlapping combos
    // finds 1 here and later ones find more.
    if (numberOfBegunCombos <= 1) {
        DarkenBoard();
    }
    if (main) {
        main->SetSortingGroupEnabled(true);
    }
    World()->PlaySound("SoundStargemDetonation");
    World()->Vibrate(kHeavy);
}

void PowerStarComboAction::OnPowerStarShakeGem(const PowerStarShakeGemEvent& e) {
    ShakeGem(e.gemId, e.duration);
}

void PowerStarComboAction::OnExplodeRegularGem(const PowerStarExplodeRegularGemEvent& e) {
    ShatterGem(e.gemPositionVO.GemId);
}

void PowerStarComboAction::OnExplodeMainGem(const PowerStarExplodeMainGemEvent& e) {
    ShatterSpecialGem(e.mainGem.GemId);
}

void PowerStarComboAction::OnPowerStarEnd(const PowerStarEndEvent&) {
    // With two combos running, the first end leaves the count at 1 and the board dark; the second
    // brings it to 0 and clears it.
    if (--numberOfBegunCombos <= 0) {
        ClearDarkening();
    }
}

// ---- Rockets

void RocketGemMatchAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, RocketGemMatchEvent::ID, &RocketGemMatchAction::OnRocketGemMatch);
    ListenTo(this, RocketGemCreationEvent::ID, &RocketGemMatchAction::OnRocketGemCreation);
    ListenTo(this, RocketDirectionChangeEvent::ID, &RocketGemMatchAction::OnRocketDirectionChange);
}

void RocketGemMatchAction::OnRocketGemMatch(const RocketGemMatchEvent& e) {
    AbsorbGems(e.rocketGem, e.gemsToIncorporate);
}

void RocketGemMatchAction::OnRocketGemCreation(const RocketGemCreationEvent& e) {
    if (Gem* gem = GemOf(e.rocketGem.GemId)) {
        gem->ConvertToRocket(e.rocketDirection);
    }
    // The rocket is made with the power gem's sound.
    World()->PlaySound("SoundPowergemCreation");
}

void RocketGemMatchAction::OnRocketDirectionChange(const RocketDirectionChangeEvent& e) {
    if (Gem* gem = GemOf(e.rocketGemId)) {
        gem->ChangeRocketDirection(e.rocketDirection);
    }
}

void RocketGemExplosionAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, RocketExplodeGemEvent::ID, &RocketGemExplosionAction::OnExplodeGemByRocketGem);
    ListenTo(this, RocketExplodeEdgeGemEvent::ID, &RocketGemExplosionAction::OnEdgeGemExplodedByRocketGem);
}

void RocketGemExplosionAction::OnExplodeGemByRocketGem(const RocketExplodeGemEvent& e) {
    Gem* gem = GemOf(e.gemPositionVO.GemId);
    // Only a rocket going off outside a star combo gets the sound, the vibration and the comet.
    // Ordinary gems in its path, and rockets in such a combo, go straight to the shatter at the
    // end.
    if (e.isRocketGem && !e.isRocketXStarCombo && gem) {
        World()->PlaySound("SoundPowergemDetonation");
        World()->Vibrate(kHeavy);
        gem->ClearSpecialGem();
        const GameModelConstants* k = Model::GameModelConstants();
        // Taken now, because ShatterGem below gives the gem up.
        const Vec2 from = gem->currentPositionInCells;
        Vec2 to = from;
        // The comet runs along the rocket's row or column to the board's last cell. From column 3,
        // row 2, heading right on a board of 8 columns, it ends at column 7, row 2. A direction
        // outside these four leaves the end on the rocket's own cell.
        switch (e.rocketDirection) {
            case RocketDirection::Up:
                to.y = float(k->BOARD_ROWS - 1);
                break;
            case RocketDirection::Down:
                to.y = 0;
                break;
            case RocketDirection::Left:
                to.x = 0;
                break;
            case RocketDirection::Right:
                to.x = float(k->BOARD_COLUMNS - 1);
                break;
            default:
                break;
        }
        if (BoardEffects* fx = Effects()) {
            // The angle is the direction's number times 90, so value 2 gives 180; reordering the
            // enumerators would turn the comet.
            fx->SpawnComet(from, to, float(int(e.rocketDirection)) * 90.0f);
        }
    }
    // Reached by rockets and ordinary gems alike. A rocket that launched its comet has had its
    // special state cleared above, which gives the same order as ShatterSpecialGem.
    ShatterGem(e.gemPositionVO.GemId);
}

void RocketGemExplosionAction::OnEdgeGemExplodedByRocketGem(const RocketExplodeEdgeGemEvent& e) {
    // Adds a sound and a burst on the gem's cell but does not remove the gem; the shatter belongs
    // to OnExplodeGemByRocketGem.
    if (Gem* gem = GemOf(e.gemPositionVO.GemId)) {
        World()->PlaySound("SoundPowergemDetonation");
        if (BoardEffects* fx = Effects()) {
            fx->SpawnBasicExplosion(gem->currentPositionInCells, 1);
        }
    }
}

// ---- Stars

void StarGemMatchAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, StarGemMatchEvent::ID, &StarGemMatchAction::OnStarGemMatch);
    ListenTo(this, StarGemCreationEvent::ID, &StarGemMatchAction::OnStarGemCreation);
}

void StarGemMatchAction::OnStarGemMatch(const StarGemMatchEvent& e) {
    AbsorbGems(e.starGem, e.gemsToIncorporate);
}

void StarGemMatchAction::OnStarGemCreation(const StarGemCreationEvent& e) {
    if (Gem* gem = GemOf(e.starGem.GemId)) {
        gem->ConvertToStar();
    }
    World()->PlaySound("SoundStargemCreation");
}

void StarGemExplosionAction::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, StarGemBeginEvent::ID, &StarGemExplosionAction::OnStarGemBegin);
    ListenTo(this, StarShakeGemEvent::ID, &StarGemExplosionAction::OnStarShakeGem);
    ListenTo(this, StarExplodeRegularGemEvent::ID, &StarGemExplosionAction::OnExplodeRegularGem);
    ListenTo(this, StarExplodeMainGemEvent::ID, &StarGemExplosionAction::OnExplodeMainGem);
    ListenTo(this, StarGemEndEvent::ID, &StarGemExplosionAction::OnStarGemEnd);
}

void StarGemExplosionAction::OnStarGemBegin(const StarGemBeginEvent& e) {
    ++numberOfBegunStars;
    Gem* star = GemOf(e.starGem.GemId);
    const tivra::Color c = SkinColor(star ? star->gemColor : GemColor::Yellow);
    const float d = float(e.duration) * 0.001f;
    // The star's current position is preferred to the event's cell, which serves only when the gem
    // is not found.
    const Vec2 at = star ? star->currentPositionInCells : Vec2(float(e.starGem.Column), float(e.starGem.Row));
    if (BoardEffects* fx = Effects()) {
        fx->SpawnLightningRow(at.y, c, d);
        fx->SpawnLightningColumn(at.x, c, d);
        // With extra rows the nebulae burst on them, none on the star's own cell.
        if (e.extraRows.empty()) {
            fx->SpawnNebulaExplosion(at);
        }
        // For a star resting at column 3, row 4 with extra rows 3 and 5, nebulae burst at (3, 3)
        // and (3, 5), and lightning runs along rows 4, 3 and 5.
        for (int r : e.extraRows) {
            fx->SpawnNebulaExplosion({float(e.starGem.Column), float(r)});
            fx->SpawnLightningRow(float(r), c, d);
        }
        // Extra columns work the same way along the star's row, but they do not hold back the
        // nebula on its own cell: with extra columns and no extra rows, it bursts there too.
        for (int k : e.extraColumns) {
            fx->SpawnNebulaExplosion({float(k), float(e.starGem.Row)});
            fx->SpawnLightningColumn(float(k), c, d);
        }
    }
    if (numberOfBegunStars <= 1) {
        DarkenBoard();
    }
    if (star) {
        star->SetSortingGroupEnabled(true);
    }
    World()->PlaySound("SoundStargemDetonation");
    World()->Vibrate(kHeavy);
}

void StarGemExplosionAction::OnStarShakeGem(const StarShakeGemEvent& e) {
    ShakeGem(e.gemId, e.duration);
}

void StarGemExplosionAction::OnExplodeRegularGem(const StarExplodeRegularGemEvent& e) {
    ShatterGem(e.gemPositionVO.GemId);
}

void StarGemExplosionAction::OnExplodeMainGem(const StarExplodeMainGemEvent& e) {
    ShatterSpecialGem(e.gemPositionVO.GemId);
}

void StarGemExplosionAction::OnStarGemEnd(const StarGemEndEvent&) {
    // Every begin event needs its end event: one missing end keeps the count above 0 and the board
    // dark.
    if (--numberOfBegunStars <= 0) {
        ClearDarkening();
    }
}

}  // namespace Tivra3PrimeMatch3
