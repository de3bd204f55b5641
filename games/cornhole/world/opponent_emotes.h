#pragma once
// The opponent's emotes: after every scored turn the turn's intensity decides whether Thokk reacts and with which
// emote, drawn on the presentation's stream, which his jig then plays.

#include <optional>

#include "framework/core/proto_comp.h"
#include "games/cornhole/rules/emotes.h"
#include "games/cornhole/world/ch_comp.h"

namespace Tivra3PrimeCornhole {

class CHWorld;

class OpponentEmoteController : public CHComp {
public:
    int currentTurnIndex = 0;
    EmoteMemory memory;
    // The emote last played (an entry of the opponent's tuning, which outlives every scene) and what was played of it.
    const OpponentEmoteAnimTuning* currentEmoteTuning = nullptr;
    std::optional<OpponentEmoteAnimInstance> currentEmoteInstance;

    void Listen(CHWorld& world);
    void TriggerEmote(const TurnScoreBlob& blob);
    // The tutorial's emote by its identifier: the first of that identifier, none for None.
    void TriggerEmote(EEmote emote);

private:
    void PlayEmote(const OpponentEmoteAnimTuning* emote);
    tivra::Ref<CHWorld> world;
};

}  // namespace Tivra3PrimeCornhole
