/*
 * Shows one mode's rules panel in a skin's look and animates its touch ripples. The splash
 * controller's Initialize hides the panels and picks a target by index, so it has to run before
 * SetTargetSplashScreenVisible, which does nothing without a target. The skin is read at each of
 * these calls, so a later change shows at the next one.
 */
#include "games/penguin/ui/how_to_play_splash.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeGlaciby {

namespace {

void Show(const std::vector<tivra::Ref<tivra::SceneObject>>& objects, bool shown) {
    for (const tivra::Ref<tivra::SceneObject>& o : objects) {
        if (tivra::SceneObject* s = o.TryGet()) {
            s->SetActive(shown);
        }
    }
}

}  // namespace

void GameModeHowToPlayUIController::SetActive(bool shown, const std::string& skin) {
    Owner().SetActive(shown);
    const bool pn = skin == "PN";
    Show(_pnObjects, pn);
    Show(_zwObjects, !pn);
    // Restarts the ripple cycle, so each showing begins at the same phase.
    shownFor = 0;
}

void GameModeHowToPlayUIController::Initialize() {
    if (tivra::SceneObject* t = _touchInputGO.TryGet()) {
        t->SetActive(true);
    }
}

void GameModeHowToPlayUIController::OnUpdate() {
    shownFor += tivra::Time::UnscaledDeltaTime();
    for (size_t k = 0; k < ripples.size(); ++k) {
        tivra::SceneObject* ripple = ripples[k].TryGet();
        if (!ripple) {
            continue;
        }
        // A cycle lasts 1.25 seconds and neighbours run half a cycle apart: at 1 second ripple 0
        // is at 0.8 and ripple 1 at 0.3 (1.3 wrapped).
        const float phase = std::fmod(shownFor * 0.8f + 0.5f * float(k), 1.0f);
        ripple->SetLocalScale(tivra::Vec3(0.45f + 0.75f * phase, 0.45f + 0.75f * phase, 1));
        if (auto* ring = ripple->GetComponent<tivra::RoundedBox>()) {
            ring->color = tivra::Color(1, 1, 1, 1 - phase);
        }
    }
}

void HowToPlaySplashUIController::Initialize(int gameModeIndex) {
    for (const tivra::Ref<GameModeHowToPlayUIController>& c : _gameModeUIControllers) {
        if (GameModeHowToPlayUIController* mode = c.TryGet()) {
            mode->SetActive(false, skin);
        }
    }
    _targetGameModeUIController = {};
    if (gameModeIndex >= 0 && gameModeIndex < int(_gameModeUIControllers.size())) {
        _targetGameModeUIController = _gameModeUIControllers[size_t(gameModeIndex)];
    }
}

void HowToPlaySplashUIController::SetTargetSplashScreenVisible(bool b) {
    if (GameModeHowToPlayUIController* target = _targetGameModeUIController.TryGet()) {
        target->SetActive(b, skin);
        if (b) {
            target->Initialize();
        }
    }
}

}  // namespace Tivra3PrimeGlaciby
