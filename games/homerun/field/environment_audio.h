#pragma once
// The stadium's sounds by what happened: the crowd's reaction to each billboard and the organ's sting for it, the
// ambience at the start of play, and the sound of each powerup used. Names are keys of the audio manager's
// catalogue.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/common/appkit/audio_manager.h"

namespace Tivra3PrimeBaseball {

class EnvironmentAudio {
public:
    enum class CheerType { Small = 0, Medium = 1, Large = 2, Boo = 3, None = 4 };
    enum class EndGameType { Zero = 0, LifetimeHigh = 1, DailyHigh = 2, Normal = 3, Perfect = 4, DailySwingWin = 5 };

    // One sound of the game's end: played now or after its delay, on the music stack or as a sound.
    struct EndGameCue {
        std::string name;
        float delay = 0;
        bool music = false;
        bool operator==(const EndGameCue&) const = default;
    };
    // Seconds the end's music and its cheer wait after the round ends.
    static constexpr float kEndgameMusicDelay = 0.6f;
    static constexpr float kEndgameCheerDelay = 1.2f;

    static constexpr const char* kCrowdAmbient = "CrowdAmbience";
    static constexpr const char* kOrganAmbient = "AmbientOrgan";

    // How the crowd takes a billboard by its content id: a single a little cheer, a home run the loudest, the
    // minus and out boards a boo.
    static CheerType CheerOf(const std::string& contentId);
    // The cheer of a type; empty for `None`.
    static std::string CheerSound(CheerType type);
    // The organ's sting for a billboard: none for a home run (it has its own sting).
    static std::string OrganSting(const std::string& contentId);
    // What the end of the game plays for its result: at once, the music after its delay, the cheer after its.
    static std::vector<EndGameCue> PlayEndGame(EndGameType type);

    // The sounds this keeps a hold of while they play: the crowd's and the organ's ambience and the last cheer.
    tivra::Ref<Tivra3PrimeAppKit::AudioManager> audio;
    Tivra3PrimeAppKit::AudioHandle m_crowdAmbient, m_cheer, m_organAmbientHandle;
    // Plays `name` and keeps its handle when it is one of the ambiences or a cheer; false (nothing played) for any
    // other sound.
    bool PlayKept(const std::string& name);
    // Stops both ambiences and the last cheer, playing or waiting to play.
    void StopAllEnvAudio();
    // Plays `name` with probability `chance` (the engine's own generator), unless `inputHandle` still plays or waits
    // and `force` is not set; when forced, that handle is stopped first.
    void EnvAudioRandomChance(const std::string& name, float chance, Tivra3PrimeAppKit::AudioHandle inputHandle,
                              bool force);
};

}  // namespace Tivra3PrimeBaseball
