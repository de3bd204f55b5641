/*
 * Shows build data after a long four-finger touch and hides it again on a timer, the close button
 * or a scene load. Build makes the panel and hands its parts to the component. OnUpdate then runs
 * two clocks, one for how long the fingers have been down and one for how long the panel has been
 * up. Whether the panel shows is held only in the active state of _parent, which Display and Hide
 * switch.
 */
#include "framework/content/dialog_hash.h"

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui.h"
#include "framework/content/game_bundle_data.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

DialogHash* DialogHash::Build(tivra::Scene& scene) {
    tivra::Ui canvas = tivra::Ui::Screen(scene, "DialogHash");
    if (auto* c = canvas.Object()->GetComponent<tivra::Canvas>()) {
        c->sortingOrder = 1000;
    }
    auto* dialog = canvas.Object()->AddComponent<DialogHash>();
    tivra::Ui panel = canvas.Modal("BuildInfo").Column({.gap = 16, .padding = 28});
    dialog->_infoLabel = panel.Text("", 18);
    dialog->_closeButton = panel.SecondaryButton("Close");
    // The modal's backdrop is the panel's parent; both go together.
    dialog->_parent = panel.Object()->Parent() ? panel.Object()->Parent() : panel.Object();
    return dialog;
}

void DialogHash::OnCreate() {
    // Does nothing if the reference is still unset, so Build has to fill it before this method
    // runs.
    if (auto* button = _closeButton.TryGet()) {
        button->onClick.Add(this, &DialogHash::Hide);
    }
    Hide();
    tivra::Engine::Get().Scenes().KeepAcrossScenes(Owner().Root());
    // The component outlives its scene, so it listens for later loads. OnDestroy must take the
    // listener away again, or a destroyed object could be called.
    tivra::Engine::Get().Scenes().sceneLoaded.Add(this, &DialogHash::OnSceneLoaded);
    sceneLoadedAt = tivra::Time::Now();
}

void DialogHash::OnDestroy() {
    tivra::Engine::Get().Scenes().sceneLoaded.RemoveAll(this);
}

void DialogHash::OnSceneLoaded(tivra::Scene*) {
    sceneLoadedAt = tivra::Time::Now();
    Hide();
}

void DialogHash::OnUpdate() {
    float dt = tivra::Time::DeltaTime();
    tivra::SceneObject* parent = _parent.TryGet();
    if (parent && parent->ActiveSelf()) {
        _currentDisplayTime += dt;
        if (_currentDisplayTime >= DISPLAY_TIME) {
            Hide();
        }
    }
    // Touches in the first half second after a scene load do not count, and dropping below four
    // fingers starts the count again.
    if (tivra::Time::Now() - sceneLoadedAt > 0.5 && tivra::Input::FingerCount() >= 4) {
        _touchTime += dt;
        if (_touchTime >= REQUIRED_TOUCH_TIME_TO_DISPLAY) {
            // Fingers that stay down show the dialog again every four seconds. That resets the
            // display time at about 4, before it reaches 6, so the dialog stays up while they are
            // held.
            _touchTime = 0;
            Display();
        }
    } else {
        _touchTime = 0;
    }
}

void DialogHash::Display() {
    if (auto* label = _infoLabel.TryGet()) {
        // Built anew on each showing, because the running game may have changed since the last.
        label->SetText(TryRetrieveInfo());
    }
    _currentDisplayTime = 0;
    if (auto* parent = _parent.TryGet()) {
        parent->SetActive(true);
    }
}

void DialogHash::Hide() {
    _currentDisplayTime = 0;
    if (auto* parent = _parent.TryGet()) {
        parent->SetActive(false);
    }
}

std::string DialogHash::TryRetrieveInfo() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    GameBuildDataEntry entry;
    if (!sdk || !GameBundleData::TryGetGameBuildDataEntry(sdk->GetGameName(), entry)) {
        return "Game Bundle Data Entry not found.\n";
    }
    std::string text;
    auto line = [&](const std::string& s) { text += s + "\n"; };
    line(sdk->GetGameName());
    line("Short Hash: " + entry.ShortHash);
    line("Bundle Hash: " + entry.BundleHash);
    line("");
    line("Game Hash: " + entry.game.Hash);
    line("Game Branch: " + entry.game.Branch);
    line("");
    line("---------COMMON CODE----------");
    line("Proto Common Hash: " + entry.protoCommon.Hash);
    line("Proto Common Branch: " + entry.protoCommon.Branch);
    line("Root Hash: " + entry.root.Hash);
    line("Root Branch: " + entry.root.Branch);
    line("Engine Version: " + entry.EngineVersion);
    return text;
}

}  // namespace TivProto
