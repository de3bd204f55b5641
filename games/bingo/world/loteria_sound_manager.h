#pragma once
// The bingo game's sound manager: the framework's, with the caller's voice as a sound group of its own and a
// vibration for every one-shot whose sound record names one.

#include <memory>

#include "framework/sound/sound_manager.h"
#include "games/bingo/world/bingo_world.h"
#include "games/bingo/world/haptics_debug_library.h"

namespace Tivra3PrimeLoteria {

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
