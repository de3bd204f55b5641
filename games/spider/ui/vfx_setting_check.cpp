/*
 * Keeps one process-wide list of settings listeners and moves each registered effect between its
 * own layer and the hidden one. An effect joins the list as it is created, applies the stored
 * setting when it starts and leaves the list when destroyed; NotifyAll runs the same handler again
 * for later changes.
 */
#include "games/spider/ui/vfx_setting_check.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "games/spider/world/game_proto_world.h"

namespace Tivra3PrimeSpider {

namespace {

std::vector<ISettingsChangeListener*>& Listeners() {
    static std::vector<ISettingsChangeListener*> listeners;
    return listeners;
}

}  // namespace

void SettingChangeListeners::Add(ISettingsChangeListener* listener) {
    auto& all = Listeners();
    // A listener added twice stays in the list once, so a round tells it once.
    if (std::find(all.begin(), all.end(), listener) == all.end()) {
        all.push_back(listener);
    }
}

void SettingChangeListeners::Remove(ISettingsChangeListener* listener) {
    auto& all = Listeners();
    all.erase(std::remove(all.begin(), all.end(), listener), all.end());
}

void SettingChangeListeners::NotifyAll() {
    // A listener may go away while it is told, so the round works on a copy that is checked against the list.
    const std::vector<ISettingsChangeListener*> round = Listeners();
    for (ISettingsChangeListener* listener : round) {
        const auto& now = Listeners();
        if (std::find(now.begin(), now.end(), listener) != now.end()) {
            listener->HandleSettingsChange();
        }
    }
}

const std::vector<ISettingsChangeListener*>& SettingChangeListeners::All() {
    return Listeners();
}

void LayerVFXSettingCheck::OnCreate() {
    // Read before the handler first runs; afterwards the object may already sit on HiddenVFX, and
    // that would be kept as its own layer.
    _defaultLayer = Owner().layer;
    SettingChangeListeners::Add(this);
}

void LayerVFXSettingCheck::OnStart() {
    HandleSettingsChange();
}

void LayerVFXSettingCheck::OnDestroy() {
    SettingChangeListeners::Remove(this);
}

void LayerVFXSettingCheck::HandleSettingsChange() {
    const bool full = PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1);
    // With the setting off, a full effect compares true with false and is hidden, while its
    // reduced alternative compares false with false and shows.
    Owner().layer = _isFullVFX == full ? _defaultLayer : LayerMaskTags::HiddenVFX;
}

}  // namespace Tivra3PrimeSpider
