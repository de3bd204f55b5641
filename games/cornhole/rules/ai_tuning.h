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

struct OpponentEmoteAnim {
    EEmote Emote = EEmote::None;
    std::string Trigger;
    // -1 (sad) to 1 (glad): the turn's intensity it answers.
    float Intensity = 0;
    int Weight = 100;
};

// How much each kind of turn moves the opponent, from its point of view (its own holes count up).
struct OpponentScoreWeight {
    float PlayerBoarded = 0;
    float PlayerHoled = 0;
    float PlayerBully = 0;
    float PlayerFeed = 0;
    float OpponentBoarded = 0;
    float OpponentHoled = 0;
    float OpponentBullies = 0;
    float OpponentSelfBullies = 0;
    float PlayerBlocks = 0;
};

struct OpponentEmoteTuning {
    // Below this |intensity| the opponent stays calm; at most one emote in this many turns.
    float MinIntensity = 0.25f;
    float MaxIntensityDistance = 0.5f;
    int TurnsBetweenEmotes = 2;
    std::vector<OpponentEmoteAnim> Emotes;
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
