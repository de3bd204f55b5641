#include "tournament/mode/tournament_settings.h"

#include "engine/core/settings.h"

namespace TivSuperTournament {

std::unique_ptr<SuperTournamentDebugSettings> SuperTournamentDebugSettings::Create() {
    return Create(ToolsEnabled());
}

std::unique_ptr<SuperTournamentDebugSettings> SuperTournamentDebugSettings::Create(bool kept) {
    if (kept) {
        return std::make_unique<SuperTournamentDebugSettingsKept>();
    }
    return std::make_unique<SuperTournamentDebugSettingsDisabled>();
}

bool SuperTournamentDebugSettings::ToolsEnabled() {
    const tivra::Value& flat = tivra::Settings::Get(kSetting);
    if (flat.IsBool()) {
        return flat.AsBool();
    }
    const tivra::Value& group = tivra::Settings::Get("tournament");
    const tivra::Value* nested = group.IsObject() ? group.Find("debugTools") : nullptr;
    return nested && nested->IsBool() && nested->AsBool();
}

bool SuperTournamentSettings::AreEmojisMuted(Tivra3PrimeAPI::Tivra3PrimeLocalStorage& storage) {
    return storage.GetInt(kAreEmojisMuted, 0, Tivra3PrimeAPI::StorageScope::None) == 1;
}

void SuperTournamentSettings::SetAreEmojisMuted(Tivra3PrimeAPI::Tivra3PrimeLocalStorage& storage, bool muted) {
    storage.SetInt(kAreEmojisMuted, muted ? 1 : 0, Tivra3PrimeAPI::StorageScope::None);
}

void ActivationSets::Push(STActivationContext& c, bool& flag, Set& set, const std::function<void(bool)>& apply) {
    if (flag) {
        return;
    }
    flag = true;
    const bool was = !set.empty();
    set.insert(&c);
    if (!was && apply) {
        apply(true);
    }
}

void ActivationSets::Pop(STActivationContext& c, bool& flag, Set& set, const std::function<void(bool)>& apply) {
    if (!flag) {
        return;
    }
    flag = false;
    set.erase(&c);
    if (set.empty() && apply) {
        apply(false);
    }
}

}  // namespace TivSuperTournament
