#include "games/basketball/arena/bb_game_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/render3d/light.h"
#include "games/basketball/core/bb_world.h"

namespace Tivra3PrimeBasketball {

using Phase = CharacterShootController::Phase;
using tivra::Vec3;

void SetLooks(const BBBallLooks& looks, bool money, bool power, float heat) {
    const bool plain = !money && !power;
    if (auto* r = looks.regular.TryGet()) {
        r->SetActive(plain && heat <= 0);
    }
    const bool heating = plain && heat > 0 && heat < 1;
    if (auto* h = looks.heating.TryGet()) {
        h->SetActive(heating);
    }
    if (heating && looks.heatingMaterial) {
        // From black towards the hot emission: half way there as it starts to warm, all the way at fire.
        const float c = tivra::Clamp01(heat * 0.5f + 0.5f);
        const tivra::Color& hot = looks.hotEmissionColor;
        looks.heatingMaterial->emissive = tivra::Color(hot.r * c, hot.g * c, hot.b * c, 1 + c * (hot.a - 1));
    }
    if (auto* f = looks.fire.TryGet()) {
        f->SetActive(plain && heat >= 1);
    }
    // The halo: round a warm ball short of fire, and round a warm money or power ball at any heat; its colour's
    // opacity rises with the heat from a half.
    const bool halo = heat > 0 && (heat < 1 || money || power);
    if (auto* h = looks.haloFX.TryGet()) {
        h->SetActive(halo);
    }
    if (halo && looks.haloMaterial) {
        tivra::Color c = looks.haloColor;
        c.a = tivra::Clamp01(heat) * 0.5f + 0.5f;
        looks.haloMaterial->baseColor = tivra::Color(c.r, c.g, c.b, c.a * 0.35f);
    }
    if (auto* m = looks.money.TryGet()) {
        m->SetActive(money && !power);
    }
    if (auto* p = looks.power.TryGet()) {
        p->SetActive(power);
    }
}

tivra::Vec3 BBGameView::HandPoint() const {
    const tivra::SceneObject* hop = parts.shooter.hop.TryGet();
    const tivra::SceneObject* root = parts.shooter.root.TryGet();
    if (!hop || !root) {
        return Vec3(0, 1.5f, 0);
    }
    const BBWorld* w = world.TryGet();
    const bool raised = w && w->GameController && w->GameController->shooter.ClipName(true) == "JumpUp";
    const Vec3 local = raised ? Vec3(0, 2.02f, 0.18f) : Vec3(0, 1.22f, 0.3f);
    return hop->Position() + root->Rotation() * local;
}

void BBGameView::PoseShooter(const BBGameController& game) {
    BBShooterFigure& f = parts.shooter;
    tivra::SceneObject* root = f.root.TryGet();
    const BBStartPoint* spot = game.CurrentStartPoint();
    if (!root || !spot) {
        return;
    }
    root->SetPosition(spot->CharacterPoint);
    root->SetRotation(LookFrom(spot->CharacterPoint, {spot->CharacterLookPoint.x, 0, spot->CharacterLookPoint.z}));
    const CharacterShootController& s = game.shooter;
    // Landing from the fall.
    if (lastPhase == Phase::Falling && s.CurrentPhase() != Phase::Falling && s.CurrentPhase() != Phase::Jumping &&
        playSound) {
        playSound("ShoeSqueak");
    }
    lastPhase = s.CurrentPhase();
    if (auto* hop = f.hop.TryGet()) {
        hop->SetLocalPosition({0, s.HopOffset(), 0});
    }
    // Arms by the clip the shooter shows: down at rest, up with the ball through the jump, snapped forward at the
    // release and eased down through the fall.
    float raise = 15, bend = 20;
    const std::string clip = s.ClipName(game.HasBallInHand());
    if (clip == "JumpUp") {
        raise = 150 + 20 * s.JumpProgress();
        bend = 80;
    } else if (clip == "FallDown") {
        // The release holds the arms up (no fall yet), then they come down with it.
        raise = 165 - 105 * s.FallProgress();
        bend = 80 - 50 * s.FallProgress();
    } else if (clip == "reload" || clip == "reload_left") {
        raise = 40 + 30 * std::sin(s.ReloadProgress() * tivra::kPi);
        bend = 30;
    } else if (clip == "ready_to_shoot") {
        raise = 55;
        bend = 85;
    }
    // The second layer, the release and its follow-through (arms reaching up and over, wrists flicked), laid over
    // the phase's pose by its weight.
    if (BBShooterArms* arms = f.arms.TryGet(); arms && f.animator) {
        arms->raise = raise;
        arms->bend = bend;
        f.animator->SetLayerWeight(1, s.LayerWeight(1));
        f.animator->Advance(tivra::Time::DeltaTime());
        raise = arms->raise;
        bend = arms->bend;
    }
    for (auto* arm : {f.armLeft.TryGet(), f.armRight.TryGet()}) {
        if (arm) {
            arm->SetLocalRotation(tivra::EulerDegrees({-raise, 0, 0}));
        }
    }
    for (auto* fore : {f.forearmLeft.TryGet(), f.forearmRight.TryGet()}) {
        if (fore) {
            fore->SetLocalRotation(tivra::EulerDegrees({-bend, 0, 0}));
        }
    }
    const float crouch = clip == "JumpUp" ? 12 * (1 - s.JumpProgress()) : 0;
    for (auto* leg : {f.legLeft.TryGet(), f.legRight.TryGet()}) {
        if (leg) {
            leg->SetLocalRotation(tivra::EulerDegrees({crouch, 0, 0}));
        }
    }
}

void BBGameView::ShowRack(const BBGameController& game) {
    tivra::SceneObject* rack = parts.rack.TryGet();
    const BBStartPoint* spot = game.CurrentStartPoint();
    if (!rack || !spot) {
        return;
    }
    const bool over = game.GameState() == BBGameController::EGameState::GameOver;
    rack->SetActive(!over);
    rack->SetPosition(spot->RackPoint);
    rack->SetRotation(spot->rackRotation * tivra::EulerDegrees({0, spot->IsRackOnLeft ? 95.0f : 85.0f, 0}));
    rackView.Show(game, parts, tivra::Time::UnscaledDeltaTime());
}

float BBGameView::Lens(float verticalDegrees) const {
    const Tivra3PrimeCommon::CamResize* r = parts.camResize.TryGet();
    return r ? r->Widened(verticalDegrees) : verticalDegrees;
}

void BBGameView::OnLateUpdate() {
    BBWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    if (w->GameController) {
        const BBGameController& game = *w->GameController;
        const bool over = game.GameState() == BBGameController::EGameState::GameOver;
        if (auto* rig = parts.rig.TryGet()) {
            tivra::CameraView& view = rig->View("game");
            view.kind = tivra::CameraView::Kind::Fixed;
            view.position = game.camera.Position();
            view.rotation = game.camera.Rotation();
            view.fieldOfView = Lens(game.camera.FieldOfView());
        }
        PoseShooter(game);
        if (BBStartMenuCharacter* c = menuCharacter.TryGet(); c && !over && c->Shown()) {
            c->SetShown(false);
        }
        // The end's figure, while the end of the game shows it.
        if (over) {
            PoseMenuCharacter();
        }
        ShowRack(game);
        if (auto* bonus = parts.bonusDisplay.TryGet()) {
            bonus->SetActive(game.playerState.IsBackboardBonusActive());
        }
    } else if (w->court && w->court->spots.CurrentStartPoint) {
        // Before the game the game's camera stands at the first spot (the start menu's sequence has a camera of
        // its own), the shooter ready with a full rack beside it, the menu's figure where it stands.
        const BBStartPoint& spot = *w->court->spots.CurrentStartPoint;
        if (auto* rig = parts.rig.TryGet()) {
            tivra::CameraView& view = rig->View("game");
            view.kind = tivra::CameraView::Kind::Fixed;
            view.position = spot.CameraPoint;
            view.rotation = LookFrom(spot.CameraPoint, spot.CameraLookPoint);
            view.fieldOfView = Lens(spot.FOV());
        }
        for (auto* root : {parts.shooter.root.TryGet(), parts.menuShooter.root.TryGet()}) {
            if (root) {
                root->SetPosition(spot.CharacterPoint);
                root->SetRotation(LookFrom(spot.CharacterPoint, {0, 0, 0}));
            }
        }
        PoseMenuCharacter();
        if (auto* rack = parts.rack.TryGet()) {
            rack->SetPosition(spot.RackPoint);
            rack->SetRotation(spot.rackRotation * tivra::EulerDegrees({0, spot.IsRackOnLeft ? 95.0f : 85.0f, 0}));
            for (size_t i = 0; i < parts.rackBalls.size(); ++i) {
                if (auto* r = parts.rackBalls[i].regular.TryGet(); r && r->Parent()) {
                    r->Parent()->SetActive(int(i) < spot.shotsInRack);
                }
            }
        }
    }
    const float heat =
        w->GameController ? w->GameController->excitement.GetChannelEnergy01(EExcitementChannel::HotStreakHeat) : 0;
    if (BBBallMgr* mgr = balls.TryGet()) {
        for (size_t i = 0; i < mgr->Balls.size() && i < parts.ballLooks.size(); ++i) {
            if (const BBBall* b = mgr->Balls[i].TryGet()) {
                SetLooks(parts.ballLooks[i], b->IsMoneyball(), b->IsPowerBall(), heat);
            }
        }
    }
}

void BBArenaPalette::SetSkin(bool isPN) {
    if (BBGameView* v = view.TryGet()) {
        ApplySkin(v->parts, isPN);
    }
}

void BBGameView::PoseMenuCharacter() {
    using Motion = BBStartMenuCharacter::Motion;
    const BBStartMenuCharacter* c = menuCharacter.TryGet();
    BBShooterFigure& f = parts.menuShooter;
    tivra::SceneObject* root = f.root.TryGet();
    if (!c || !root || !root->ActiveInHierarchy()) {
        return;
    }
    const float t = c->RoundClock();
    const float now = float(tivra::Time::UnscaledNow());
    const Motion motion = c->CurrentMotion();
    // The arms' raise and the forearms' bend, left and right; the ball where the motion holds it, in the figure's
    // own frame.
    float raise[2] = {8, 8}, bend[2] = {15, 15}, hop = 0;
    Vec3 ballAt(0, 0, 0);
    const int holding = c->poseSwitch ? 0 : 1;
    switch (motion) {
        case Motion::Idle:
            raise[holding] = 25;
            bend[holding] = 75;
            ballAt = Vec3(holding == 0 ? -0.34f : 0.34f, 1.02f, 0.16f);
            break;
        case Motion::Dribble: {
            // A bounce every 0.6 s: the hand pushes down and the ball meets the floor between.
            const float phase = std::fabs(std::cos(tivra::kPi * t / BBStartMenuCharacter::kBounce));
            raise[1] = 30 + 20 * phase;
            bend[1] = 40;
            ballAt = Vec3(0.38f, 0.13f + 0.75f * phase, 0.3f);
            break;
        }
        case Motion::Gesture:
            raise[0] = 155 + 18 * std::sin(2 * tivra::kPi * t / 0.5f);
            bend[0] = 25;
            raise[1] = 25;
            bend[1] = 75;
            ballAt = Vec3(0.34f, 1.02f, 0.16f);
            break;
        case Motion::Celebrate:
            raise[0] = raise[1] = 165;
            bend[0] = bend[1] = 10;
            hop = 0.25f * std::fabs(std::sin(now * 5));
            ballAt = Vec3(0, 2.42f, 0.08f);
            break;
        case Motion::Sad:
            raise[0] = raise[1] = 5;
            break;
    }
    if (auto* h = f.hop.TryGet()) {
        h->SetLocalPosition({0, hop, 0});
    }
    tivra::SceneObject* arms[2] = {f.armLeft.TryGet(), f.armRight.TryGet()};
    tivra::SceneObject* fores[2] = {f.forearmLeft.TryGet(), f.forearmRight.TryGet()};
    for (int i = 0; i < 2; ++i) {
        if (arms[i]) {
            arms[i]->SetLocalRotation(tivra::EulerDegrees({-raise[i], 0, 0}));
        }
        if (fores[i]) {
            fores[i]->SetLocalRotation(tivra::EulerDegrees({-bend[i], 0, 0}));
        }
    }
    if (auto* head = f.head.TryGet()) {
        head->SetLocalPosition({0, motion == Motion::Sad ? 1.72f : 1.78f, motion == Motion::Sad ? 0.05f : 0});
    }
    if (tivra::SceneObject* b = c->ball.TryGet()) {
        b->SetLocalPosition(ballAt + Vec3(0, hop, 0));
    }
}

}  // namespace Tivra3PrimeBasketball
