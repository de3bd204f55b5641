/*
 * Builds the sound records from two key tables on first use, and later turns a started sound's
 * record into a vibration. The library gives each record one clip, a fixed pitch and, when the
 * haptics table has the key, a haptics id. The manager reads only that id, so the table decides
 * which sounds vibrate.
 */
#include "games/bingo/world/loteria_sound_manager.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "engine/assets/bundles.h"
#include "games/bingo/world/anticheat_events.h"

namespace Tivra3PrimeLoteria {

std::vector<TivProto::ProtoDataPtr> LoteriaSoundLibrary::GetProtoDatas() {
    // If the bundle isn't found or yields no sound, records stays empty and the next call builds
    // again.
    if (records.empty()) {
        const std::shared_ptr<tivra::Bundle> found = tivra::Bundles::Find(bundle);
        std::set<std::string_view> made;
        auto add = [&](const Tivra3PrimeCommon::SoundKey& key) {
            // The key is claimed last, so a game key whose sound is missing still leaves the
            // shared table's entry its turn.
            if (!found || !found->HasSound(key.asset) || !made.insert(key.key).second) {
                return;
            }
            auto record = std::make_shared<TivProto::Sound2d>();
            record->id = std::string(key.key);
            TivProto::SoundVariation variation;
            variation.clip = found->Get(tivra::SoundId{bundle, key.asset});
            variation.minPitch = variation.maxPitch = key.pitch;
            record->soundVariations.push_back(variation);
            for (const SoundHaptics& entry : haptics) {
                if (entry.key == key.key) {
                    record->haptics = TivProto::HapticsKey(std::string(entry.haptics));
                }
            }
            records.push_back(record);
        };
        for (const auto& key : own) {
            add(key);
        }
        for (const auto& key : Tivra3PrimeCommon::CardGameSounds::Shared()) {
            add(key);
        }
    }
    return Sound2dLibrary::GetProtoDatas();
}

void LoteriaSoundManager::Handle2DSoundPlay(const TivProto::Sound2d& sound2d) {
    const std::string& id = sound2d.haptics.id;
    std::string lower = id;
    // The cast to unsigned char matters, as tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (id.empty() || lower == "none") {
        return;
    }
    Haptics::Vibrate(id);
}

}  // namespace Tivra3PrimeLoteria
