/*
 * Chooses the debug settings for a run, reads and writes the emoji mute flag, shares the scene's
 * camera, input and audio among several holders, and names the tiered sounds. Create without
 * arguments lets ToolsEnabled decide the kind. Push and Pop keep a context's flag and its place in
 * the set in step, and report a change only when the first holder arrives or the last one leaves.
 */
#include "tournament/mode/tournament_settings.h"

#include <algorithm>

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
    // A bool under the flat key wins, even a false one; the nested form is read only when the flat
    // key holds no bool.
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

// The flag makes a repeated push do nothing, so one Pop undoes any number of pushes. The set holds
// the context's address, so a context must stay alive and in place until popped.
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

const std::string& GlobalConfig::OfTier(const std::vector<std::string>& tier, int index) {
    static const std::string none;
    if (tier.empty()) {
        return none;
    }
    // With seven sounds, index -2 gives the first and 9 the last. The empty case has to leave
    // earlier, since clamp needs its upper bound not below its lower.
    return tier[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(tier.size()) - 1))];
}

std::vector<std::string> GlobalConfig::Tiered(const std::string& stem) {
    std::vector<std::string> sounds;
    for (int tier = 0; tier < 7; ++tier) {
        sounds.push_back(stem + std::to_string(tier));
    }
    return sounds;
}

}  // namespace TivSuperTournament
