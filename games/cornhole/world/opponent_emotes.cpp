/*
 * Turns a scored turn, or an emote asked for by identifier, into a reaction played on Thokk's jig.
 * `Listen` has to run first: it sets the world, without which both triggers return at once, and
 * keeps the turn index and the emote memory in step with the round. Both triggers end in
 * `PlayEmote`.
 */
#include "games/cornhole/world/opponent_emotes.h"

#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

void OpponentEmoteController::Listen(CHWorld& w) {
    world = &w;
    w.State().RoundIndex.Changed.Add(this, [this](int) { memory = EmoteMemory(); });
    w.State().TurnIndex.Changed.Add(this, [this](int turn) { currentTurnIndex = turn; });
}

void OpponentEmoteController::TriggerEmote(const TurnScoreBlob& blob) {
    // `DisableOpponent` silences only the reactions to scores; an emote asked for by identifier
    // still plays.
    if (!world || world->Config().DisableOpponent.Get()) {
        return;
    }
    const float intensity = CalculateIntensity(blob, world->aiTuning->OpponentScoreWeights);
    // No emote chosen comes back as null, which `PlayEmote` ignores.
    PlayEmote(TryTriggerEmote(intensity, currentTurnIndex, world->aiTuning->OpponentEmoteTunings, memory,
                              world->SecondaryStream()));
}

void OpponentEmoteController::TriggerEmote(EEmote emote) {
    if (!world || emote == EEmote::None) {
        return;
    }
    for (const OpponentEmoteAnimTuning& e : world->aiTuning->OpponentEmoteTunings.EmoteAnimTunings) {
        if (e.EmoteID == emote) {
            PlayEmote(&e);
            return;
        }
    }
}

void OpponentEmoteController::PlayEmote(const OpponentEmoteAnimTuning* emote) {
    if (!emote || !world) {
        return;
    }
    if (emote->DurationOverride > 0) {
        if (GameController* c = world->gameController.TryGet()) {
            // The longer wait wins: 2 already there and an emote of 3 give 3, while an emote of 1
            // leaves 2.
            c->Tutorial_PostThrowDurationOverride =
                std::max(c->Tutorial_PostThrowDurationOverride, emote->DurationOverride);
        }
    }
    currentEmoteTuning = emote;
    currentEmoteInstance = OpponentEmoteAnimInstance{emote->Trigger};
    if (OpponentJig* jig = world->opponentJig.TryGet()) {
        jig->PlayEmoteAnim(*currentEmoteInstance);
    }
}

}  // namespace Tivra3PrimeCornhole
