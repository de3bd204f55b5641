#pragma once
// The opponent's tuning: its recorded throws with their selection weights, the throws kept for the tutorial's
// overrides, the timing of its turn, its throw animations and its emotes.

#include <deque>
#include <string>
#include <vector>

#include "games/cornhole/rules/throw_data.h"

namespace Tivra3PrimeCornhole {

struct OpponentThrowAnimTuning {
    std::string Trigger;
    // The hand's place at the release, in the frame of the hand point's parent.
    tivra::Vec3 ThrowPoint{0};
    int Weight = 100;
    float Duration = 1;
    std::string Sound;
    float SoundChance = 0.4f;
    std::string ToString() const;
};

// The throw animation chosen for the coming throw: what the figure plays, may say, and where its hand lets go.
struct OpponentThrowAnimInstance {
    std::string Trigger, Sound;
    float SoundChance = 0;
    // The hand's place at the release, in the world.
    tivra::Vec3 ThrowHandPosition{0};
};

enum class EEmote {
    CheerPoint,
    CheerThumbsUp,
    CheerClap,
    CheerYes,
    CheerPump,
    SadShake,
    SadShiver,
    SadBig,
    SadKick,
    SadSpin,
    None,
};
inline constexpr int kEmoteCount = int(EEmote::None);

struct OpponentEmoteAnimTuning {
    std::string name;
    EEmote EmoteID = EEmote::None;
    std::string Trigger;
    // Seconds the game waits after the turn while the emote plays; 0 for none.
    float DurationOverride = 0;
    // -1 (sad) to 1 (glad): the turn's intensity it answers.
    float Intensity = 0;
    std::string ToString() const;
};

// The emote the figure is playing.
struct OpponentEmoteAnimInstance {
    std::string Trigger;
    std::string ToString() const;
};

// How much each count of a turn's tally moves the opponent, in hundredths of an intensity; its own good turns count
// up, the player's down.
struct OpponentScoreWeight {
    int playerBoarded = 0, playerUnboarded = 0, playerHoled = 0, playerAssist = 0, playerHanger = 0, playerBlocks = 0;
    int playerBully = 0, playerFeed = 0, opponentBoarded = 0, opponentSelfBullies = 0, opponentHoled = 0;
    int opponentAssist = 0, opponentHanger = 0, opponentBlocks = 0, opponentBullies = 0, opponentFeed = 0, combo = 0;
};

struct OpponentEmoteTuning {
    int NoEmoteRange = 15;
    int ForceEmoteIntensityThreshold = 50;
    int PreviousEmoteIntensityThreshold = 50;
    int MaxTurnsInARowForEmote = 3;
    float SelectIntensityRange = 0.15f;
    std::vector<OpponentEmoteAnimTuning> EmoteAnimTunings;
};

class AITuning {
public:
    float PreAIThrowDuration = 0.25f;
    float AIThrowDuration = 4;
    float PostAIThrowDuration = 0.5f;
    // Recorded throws with positive weights, drawn for the opponent's turns; never copied after they are made.
    std::deque<ThrowData> Throws;
    // Recorded throws of weight 0, used by name only.
    std::deque<ThrowData> PlayerThrows;
    float OpponentThrowChance = 1;
    std::vector<OpponentThrowAnimTuning> OpponentThrowAnimTunings;
    OpponentScoreWeight OpponentScoreWeights;
    OpponentEmoteTuning OpponentEmoteTunings;

    // The first throw of Throws, else of PlayerThrows, whose name equals `name` ignoring case; none otherwise.
    const ThrowData* GetThrow(const std::string& name) const;
    // Weight-0 throws into PlayerThrows and weighted ones into Throws, keeping their order.
    void Fixup();
};

// The opponent the game ships with.
const AITuning& ShippedAITuning();

}  // namespace Tivra3PrimeCornhole
