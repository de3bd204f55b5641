#pragma once
// The opponent's emotes: after every scored turn the turn's intensity decides whether Thokk reacts and with which
// emote, drawn on the presentation's stream, which his jig then plays.

#include "framework/core/proto_comp.h"
#include "games/cornhole/rules/emotes.h"
#include "games/cornhole/world/ch_comp.h"

namespace Tivra3PrimeCornhole {

class CHWorld;

class OpponentEmoteController : public CHComp {
public:
    int currentTurnIndex = 0;
    EmoteMemory memory;

    void Listen(CHWorld& world);
    void TriggerEmote(const TurnScoreBlob& blob);
    // The tutorial's emote by its identifier: the first of that identifier, none for None.
    void TriggerEmote(EEmote emote);

private:
    void PlayEmote(const OpponentEmoteAnimTuning* emote);
    tivra::Ref<CHWorld> world;
};

}  // namespace Tivra3PrimeCornhole
