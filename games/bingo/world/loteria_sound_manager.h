#pragma once
// The bingo game's sound manager: the framework's, with the caller's voice as a sound group of its own and a
// vibration for every one-shot whose sound record names one.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/sound/sound_manager.h"
#include "games/bingo/world/bingo_world.h"
#include "games/bingo/world/haptics_debug_library.h"
#include "games/common/audio/card_game_sounds.h"

namespace Tivra3PrimeLoteria {

// The game's one-shots as the sound manager's records, one a key of the game's table and then of the shared one
// (a key of both keeps the game's): the key's sound of the bundle at the key's pitch, and the vibration the key
// carries. The records are made at the first lookup, once the bundle is loaded; a sound the bundle lacks leaves its
// key without a record.
class LoteriaSoundLibrary : public TivProto::Sound2dLibrary {
public:
    LoteriaSoundLibrary(std::string bundle, std::span<const Tivra3PrimeCommon::SoundKey> own,
                        std::span<const SoundHaptics> haptics)
        : bundle(std::move(bundle)), own(own), haptics(haptics) {}

    std::vector<TivProto::ProtoDataPtr> GetProtoDatas() override;

private:
    std::string bundle;
    std::span<const Tivra3PrimeCommon::SoundKey> own;
    std::span<const SoundHaptics> haptics;
};

class LoteriaSoundManager : public TivProto::SoundManager {
public:
    // The sound group of the caller's voice.
    static constexpr const char* kVoice = BingoWorld::kVoiceGroup;

    // The game's haptics library, set by the world as it finds its managers.
    std::shared_ptr<HapticsDebugLibrary> _hapticsLibrary;

    // A one-shot has started: its record's haptics id, unless empty or "None" in any case, vibrates the device
    // through the game's haptics (which hear the device and the player's switch).
    void Handle2DSoundPlay(const TivProto::Sound2d& sound2d) override;

    // The game's sound player already scales its effects, music and voice by the player's volumes, so the
    // manager leaves the mixer's groups at their authored levels rather than attenuate them a second time.
    using SoundManager::OnAssetsReady;
    void OnAssetsReady(Tivra3PrimeAPI::Tivra3PrimeLocalStorage& settings) override {}
};

}  // namespace Tivra3PrimeLoteria
