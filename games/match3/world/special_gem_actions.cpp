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

constexpr int kAbsorbMs = 349;
constexpr float kDarkening = 0.5f;
constexpr auto kHeavy = Tivra3PrimeAPI::Tivra3VibrationType::Heavy;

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

GameBoardUI* Frame() {
    GameProtoWorld* w = GameProtoWorld::Find();
    return w && w->currentGame ? w->currentGame->gameboard.TryGet() : nullptr;
}

tivra::Color SkinColor(GemColor color) {
    GameProtoWorld* w = GameProtoWorld::Find();
    if (!w || w->skin.GemColors.empty()) {
        return tivra::Color::White();
    }
    const int i = std::clamp(int(color), 0, int(w->skin.GemColors.size()) - 1);
    return w->skin.GemColors[size_t(i)];
}

}  // namespace

void SpecialGemActions::AddEventHandlers() {
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, HypercubeMatchEvent::ID, &SpecialGemActions::OnHypercubeMatch);
    ListenTo(this, HypercubeCreationEvent::ID, &SpecialGemActions::OnHypercubeCreation);
    ListenTo(this, HypercubeStartEvent::ID, &SpecialGemActions::OnHypercubeStart);
    ListenTo(this, HypercubeHighlightGemEvent::ID, &SpecialGemActions::OnHypercubeGemHighlight);
    ListenTo(this, HypercubeExplodeRegularGemEvent::ID, &SpecialGemActions::OnHypercubeRegularGemExplosion);
    ListenTo(this, HypercubeExplodeMainGemEvent::ID, &SpecialGemActions::OnHypercubeMainGemExplosion);
    ListenTo(this, HypercubeEndEvent::ID, &SpecialGemActions::OnHypercubeEnd);
    ListenTo(this, HypercubeXSpecialStartEvent::ID, &SpecialGemActions::OnComboStart);
    ListenTo(this, HypercubeXSpecialHighlightGemEvent::ID, &SpecialGemActions::OnComboHighlight);
    ListenTo(this, HypercubeXSpecialEndEvent::ID, &SpecialGemActions::OnComboEnd);
    ListenTo(this, PowerGemMatchEvent::ID, &SpecialGemActions::OnPowerGemMatch);
    ListenTo(this, PowerGemCreationEvent::ID, &SpecialGemActions::OnPowerGemCreation);
    ListenTo(this, PowerExplodeMainGemEvent::ID, &SpecialGemActions::OnExplodePowerGem);
    ListenTo(this, PowerExplodeRegularGemEvent::ID, &SpecialGemActions::OnPowerExplodeRegularGem);
    ListenTo(this, PowerShockwaveRegularGemEvent::ID, &SpecialGemActions::OnShockwaveRegularGem);
    ListenTo(this, GemFallEvent::ID, &SpecialGemActions::OnGemFall);
    ListenTo(this, PowerStarBeginEvent::ID, &SpecialGemActions::OnPowerStarBegin);
    ListenTo(this, PowerStarShakeGemEvent::ID, &SpecialGemActions::OnPowerStarShakeGem);
    ListenTo(this, PowerStarExplodeRegularGemEvent::ID, &SpecialGemActions::OnPowerStarExplodeRegularGem);
    ListenTo(this, PowerStarExplodeMainGemEvent::ID, &SpecialGemActions::OnPowerStarExplodeMainGem);
    ListenTo(this, PowerStarEndEvent::ID, &SpecialGemActions::OnPowerStarEnd);
    ListenTo(this, RocketGemMatchEvent::ID, &SpecialGemActions::OnRocketGemMatch);
    ListenTo(this, RocketGemCreationEvent::ID, &SpecialGemActions::OnRocketGemCreation);
    ListenTo(this, RocketDirectionChangeEvent::ID, &SpecialGemActions::OnRocketDirectionChange);
    ListenTo(this, RocketExplodeGemEvent::ID, &SpecialGemActions::OnExplodeGemByRocketGem);
    ListenTo(this, RocketExplodeEdgeGemEvent::ID, &SpecialGemActions::OnEdgeGemExplodedByRocketGem);
    ListenTo(this, StarGemMatchEvent::ID, &SpecialGemActions::OnStarGemMatch);
    ListenTo(this, StarGemCreationEvent::ID, &SpecialGemActions::OnStarGemCreation);
    ListenTo(this, StarGemBeginEvent::ID, &SpecialGemActions::OnStarGemBegin);
    ListenTo(this, StarShakeGemEvent::ID, &SpecialGemActions::OnStarShakeGem);
    ListenTo(this, StarExplodeRegularGemEvent::ID, &SpecialGemActions::OnStarExplodeRegularGem);
    ListenTo(this, StarExplodeMainGemEvent::ID, &SpecialGemActions::OnStarExplodeMainGem);
    ListenTo(this, StarGemEndEvent::ID, &SpecialGemActions::OnStarGemEnd);
}

void SpecialGemActions::Absorb(const GemPositionVO& target, const std::vector<GemPositionVO>& gems) {
    for (const GemPositionVO& entry : gems) {
        GemMovementVO m{entry.Column, target.Column, entry.Row, target.Row, entry.GemId, kAbsorbMs};
        TweenGemUtils::TweenMovement(this, 0, m, GemOf(entry.GemId), Ease::InOutCubic);
    }
    tivra::DelayedCall(this, kAbsorbMs / 1000.0f, [gems] {
        for (const GemPositionVO& entry : gems) {
            if (GemsWarehouse* w = Gems()) {
                w->DestroyGem(entry.GemId, true);
            }
        }
    });
}

void SpecialGemActions::Shatter(const std::string& id) {
    if (Gem* gem = GemOf(id)) {
        gem->PlayShatterAnim();
        Gems()->DestroyGem(id, false);
    }
}

void SpecialGemActions::DetonateMain(const std::string& id) {
    if (Gem* gem = GemOf(id)) {
        gem->ClearSpecialGem();
        gem->PlayShatterAnim();
        Gems()->DestroyGem(id, false);
    }
}

void SpecialGemActions::Darken() {
    if (GameBoardUI* f = Frame()) {
        f->DarkenBoard(kDarkening);
    }
}

void SpecialGemActions::Lighten() {
    if (GameBoardUI* f = Frame()) {
        f->ClearDarkening(kDarkening);
    }
}

void SpecialGemActions::OnHypercubeMatch(const HypercubeMatchEvent& e) {
    Absorb(e.mainGem, e.gemsToIncorporate);
}
void SpecialGemActions::OnPowerGemMatch(const PowerGemMatchEvent& e) {
    Absorb(e.powerGem, e.gemsToIncorporate);
}
void SpecialGemActions::OnRocketGemMatch(const RocketGemMatchEvent& e) {
    Absorb(e.rocketGem, e.gemsToIncorporate);
}
void SpecialGemActions::OnStarGemMatch(const StarGemMatchEvent& e) {
    Absorb(e.starGem, e.gemsToIncorporate);
}

void SpecialGemActions::OnPowerGemCreation(const PowerGemCreationEvent& e) {
    if (Gem* gem = GemOf(e.powerGem.GemId)) {
        gem->ConvertToPower();
    }
    World()->PlaySound("SoundPowergemCreation");
}

void SpecialGemActions::OnStarGemCreation(const StarGemCreationEvent& e) {
    if (Gem* gem = GemOf(e.starGem.GemId)) {
        gem->ConvertToStar();
    }
    World()->PlaySound("SoundStargemCreation");
}

void SpecialGemActions::OnRocketGemCreation(const RocketGemCreationEvent& e) {
    if (Gem* gem = GemOf(e.rocketGem.GemId)) {
        gem->ConvertToRocket(e.rocketDirection);
    }
    World()->PlaySound("SoundPowergemCreation");
}

void SpecialGemActions::OnHypercubeCreation(const HypercubeCreationEvent& e) {
    World()->PlaySound("SoundHypercubeCreation");
    if (Gem* gem = GemOf(e.gemId)) {
        gem->SetPositionInCells(float(e.spaceX), float(e.spaceY));
        gem->ConvertToHypercube();
        gem->Owner().SetActive(true);
    }
}

void SpecialGemActions::OnRocketDirectionChange(const RocketDirectionChangeEvent& e) {
    if (Gem* gem = GemOf(e.rocketGemId)) {
        gem->ChangeRocketDirection(e.rocketDirection);
    }
}

void SpecialGemActions::OnPowerExplodeRegularGem(const PowerExplodeRegularGemEvent& e) {
    Shatter(e.gemPositionVO.GemId);
}
void SpecialGemActions::OnStarExplodeRegularGem(const StarExplodeRegularGemEvent& e) {
    Shatter(e.gemPositionVO.GemId);
}
void SpecialGemActions::OnPowerStarExplodeRegularGem(const PowerStarExplodeRegularGemEvent& e) {
    Shatter(e.gemPositionVO.GemId);
}

void SpecialGemActions::OnHypercubeRegularGemExplosion(const HypercubeExplodeRegularGemEvent& e) {
    GameProtoWorld* world = World();
    Gem* gem = GemOf(e.gemId);
    if (gem && world->skin.HypercubeComboBehavior != 1) {
        gem->PlayShatterAnim();
    }
    if (GemsWarehouse* w = Gems()) {
        w->DestroyGem(e.gemId, false);
    }
    const int64_t frame = tivra::Time::FrameCount();
    if (lastSoundHypercubeExplodeGem < frame) {
        world->PlaySound("SoundHypercubeExplodeGem");
        lastSoundHypercubeExplodeGem = frame;
    }
}

void SpecialGemActions::OnExplodePowerGem(const PowerExplodeMainGemEvent& e) {
    Gem* gem = GemOf(e.gemSpacePosition.GemId);
    const Vec2 at =
        gem ? gem->currentPositionInCells : Vec2(float(e.gemSpacePosition.Column), float(e.gemSpacePosition.Row));
    DetonateMain(e.gemSpacePosition.GemId);
    if (!e.isSecondaryMainGemFromComboSwap) {
        if (BoardEffects* fx = Effects()) {
            fx->SpawnFireball(at, e.isPowerXPowerComboSwap ? 2 : 1);
        }
        World()->PlaySound("SoundPowergemDetonation");
        World()->Vibrate(kHeavy);
    }
}

void SpecialGemActions::OnStarExplodeMainGem(const StarExplodeMainGemEvent& e) {
    DetonateMain(e.gemPositionVO.GemId);
}
void SpecialGemActions::OnPowerStarExplodeMainGem(const PowerStarExplodeMainGemEvent& e) {
    DetonateMain(e.mainGem.GemId);
}

void SpecialGemActions::OnHypercubeMainGemExplosion(const HypercubeExplodeMainGemEvent& e) {
    // Both hypercube detonations hear this: the plain one and the one of a combo swap, each its own half.
    DetonateMain(e.gemId);
}

void SpecialGemActions::OnShockwaveRegularGem(const PowerShockwaveRegularGemEvent& e) {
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
    const std::string id = e.gemId;
    auto settle = WhileAlive(gem, [x, y](Gem& g) { g.SetPositionInCells(x, y); });
    shockwaveGemXTween[id] =
        tivra::TweenFromTo<float>(
            this, 0.0f, T, T,
            WhileAlive(
                gem, [x, y, vo, a](Gem& g, float v) { g.SetPositionInCells(x, y + (vo * v - a * v * v / 2) / 1000); }))
            .OnComplete([this, settle, id] {
                settle();
                shockwaveGemXTween.erase(id);
            });
}

void SpecialGemActions::OnGemFall(const GemFallEvent& e) {
    if (auto it = shockwaveGemXTween.find(e.gemId); it != shockwaveGemXTween.end()) {
        it->second.Kill();
        shockwaveGemXTween.erase(it);
    }
}

void SpecialGemActions::ShakeGem(const std::string& id, int duration) {
    Gem* gem = GemOf(id);
    if (!gem) {
        return;
    }
    gem->SetSortingGroupEnabled(true);
    tivra::TweenFromTo<float>(this, -0.01f, 0.01f, float(duration) / 1000.0f / 30.0f,
                              WhileAlive(gem,
                                         [](Gem& g, float t) {
                                             const Vec2 p = g.currentPositionInCells;
                                             if (tivra::UnseededRandom::Value() < 0.5f) {
                                                 g.SetPositionInCells(p.x + t, p.y);
                                             } else {
                                                 g.SetPositionInCells(p.x, p.y + t);
                                             }
                                         }))
        .SetLoops(30, tivra::LoopType::Yoyo);
}

void SpecialGemActions::OnStarShakeGem(const StarShakeGemEvent& e) {
    ShakeGem(e.gemId, e.duration);
}
void SpecialGemActions::OnPowerStarShakeGem(const PowerStarShakeGemEvent& e) {
    ShakeGem(e.gemId, e.duration);
}

void SpecialGemActions::OnStarGemBegin(const StarGemBeginEvent& e) {
    ++numberOfBegunStars;
    Gem* star = GemOf(e.starGem.GemId);
    const tivra::Color c = SkinColor(star ? star->gemColor : GemColor::Yellow);
    const float d = float(e.duration) * 0.001f;
    const Vec2 at = star ? star->currentPositionInCells : Vec2(float(e.starGem.Column), float(e.starGem.Row));
    if (BoardEffects* fx = Effects()) {
        fx->SpawnLightningRow(at.y, c, d);
        fx->SpawnLightningColumn(at.x, c, d);
        if (e.extraRows.empty()) {
            fx->SpawnNebulaExplosion(at);
        }
        for (int r : e.extraRows) {
            fx->SpawnNebulaExplosion({float(e.starGem.Column), float(r)});
            fx->SpawnLightningRow(float(r), c, d);
        }
        for (int k : e.extraColumns) {
            fx->SpawnNebulaExplosion({float(k), float(e.starGem.Row)});
            fx->SpawnLightningColumn(float(k), c, d);
        }
    }
    if (numberOfBegunStars <= 1) {
        Darken();
    }
    if (star) {
        star->SetSortingGroupEnabled(true);
    }
    World()->PlaySound("SoundStargemDetonation");
    World()->Vibrate(kHeavy);
}

void SpecialGemActions::OnStarGemEnd(const StarGemEndEvent&) {
    if (--numberOfBegunStars <= 0) {
        Lighten();
    }
}

void SpecialGemActions::OnPowerStarBegin(const PowerStarBeginEvent& e) {
    ++numberOfBegunCombos;
    Gem* main = GemOf(e.mainGem.GemId);
    const tivra::Color c = SkinColor(main ? main->gemColor : GemColor::Yellow);
    const float d = float(e.duration) * 0.001f;
    if (BoardEffects* fx = Effects()) {
        fx->SpawnLightningRow(float(e.mainGem.Row), c, d);
        fx->SpawnLightningColumn(float(e.mainGem.Column), c, d);
        fx->SpawnNebulaExplosion(main ? main->currentPositionInCells
                                      : Vec2(float(e.mainGem.Column), float(e.mainGem.Row)));
    }
    if (numberOfBegunCombos <= 1) {
        Darken();
    }
    if (main) {
        main->SetSortingGroupEnabled(true);
    }
    World()->PlaySound("SoundStargemDetonation");
    World()->Vibrate(kHeavy);
}

void SpecialGemActions::OnPowerStarEnd(const PowerStarEndEvent&) {
    if (--numberOfBegunCombos <= 0) {
        Lighten();
    }
}

void SpecialGemActions::OnHypercubeStart(const HypercubeStartEvent& e) {
    if (++numberOfStartedHypercubes <= 1) {
        Darken();
    }
    if (Gem* cube = GemOf(e.hypercubeGemId)) {
        cube->SetSortingGroupEnabled(true);
        hypercubePosition = cube->WorldPosition();
        if (BoardEffects* fx = Effects()) {
            fx->SpawnBlackHole(cube->currentPositionInCells);
        }
    }
    World()->PlaySound("SoundHypercubeDetonation");
    World()->Vibrate(kHeavy);
}

void SpecialGemActions::Highlight(const GemPositionVO& gemVO, const GemPositionVO& cubeVO, bool combo) {
    GameProtoWorld* world = World();
    auto& list = highlightedGemsPerHypercube[cubeVO.GemId];
    if (list.empty()) {
        list.push_back(cubeVO);
    }
    GemPositionVO source = list.front();
    Gem* target = GemOf(gemVO.GemId);
    if (world->skin.HypercubeComboBehavior == 0) {
        if (list.size() == 3) {
            const float r = tivra::UnseededRandom::Value();
            source = r > 0.75f ? list[0] : r > 0.5f ? list[1] : list[2];
        }
        if (target) {
            target->SetSortingGroupEnabled(true);
            if (Gem* from = GemOf(source.GemId)) {
                from->HighlightTargetGem(target->WorldPosition(), target->gemColor);
                // Beside another special gem the struck gem sends a bolt back along the line.
                if (combo) {
                    from->StartUpgradeBoltAnim(target->WorldPosition());
                }
            }
        }
        list.push_back(gemVO);
        if (list.size() > 3) {
            list.erase(list.begin());
        }
    } else if (target) {
        if (!combo) {
            target->HighlightTargetGem(hypercubePosition, target->gemColor);
            target->MovePieceToTarget(hypercubePosition);
        }
        target->SetSortingGroupEnabled(true);
        if (combo) {
            const Gem* cube = GemOf(cubeVO.GemId);
            target->StartUpgradeBoltAnim(cube ? cube->WorldPosition() : hypercubePosition);
            list.push_back(gemVO);
            list.erase(list.begin());
        }
    }
    world->PlaySound("SoundHypercubeHighlightGem");
}

void SpecialGemActions::OnHypercubeGemHighlight(const HypercubeHighlightGemEvent& e) {
    Highlight(e.gem, e.hypercubeGem, false);
}

void SpecialGemActions::OnHypercubeEnd(const HypercubeEndEvent&) {
    if (--numberOfStartedHypercubes <= 0) {
        Lighten();
        highlightedGemsPerHypercube.clear();
    }
}

void SpecialGemActions::OnComboStart(const HypercubeXSpecialStartEvent& e) {
    if (++numberOfStartedCombos <= 1) {
        Darken();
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

void SpecialGemActions::OnComboHighlight(const HypercubeXSpecialHighlightGemEvent& e) {
    Highlight(e.gem, e.hypercubeGem, true);
}

void SpecialGemActions::OnComboEnd(const HypercubeXSpecialEndEvent&) {
    if (--numberOfStartedCombos <= 0) {
        Lighten();
        highlightedGemsPerHypercube.clear();
    }
}

void SpecialGemActions::OnExplodeGemByRocketGem(const RocketExplodeGemEvent& e) {
    Gem* gem = GemOf(e.gemPositionVO.GemId);
    if (e.isRocketGem && !e.isRocketXStarCombo && gem) {
        World()->PlaySound("SoundPowergemDetonation");
        World()->Vibrate(kHeavy);
        gem->ClearSpecialGem();
        const GameModelConstants* k = Model::GameModelConstantsOf();
        const Vec2 from = gem->currentPositionInCells;
        Vec2 to = from;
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
            fx->SpawnComet(from, to, float(int(e.rocketDirection)) * 90.0f);
        }
    }
    Shatter(e.gemPositionVO.GemId);
}

void SpecialGemActions::OnEdgeGemExplodedByRocketGem(const RocketExplodeEdgeGemEvent& e) {
    if (Gem* gem = GemOf(e.gemPositionVO.GemId)) {
        World()->PlaySound("SoundPowergemDetonation");
        if (BoardEffects* fx = Effects()) {
            fx->SpawnBasicExplosion(gem->currentPositionInCells, 1);
        }
    }
}

}  // namespace Tivra3PrimeMatch3
