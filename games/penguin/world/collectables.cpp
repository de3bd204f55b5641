/*
 * Decides what a pick-up does when a character touches it. Rivals and babies are turned away
 * first; for the local penguin the piece changes its own state and then reports to the run, which
 * carries out the effect.
 */
#include "games/penguin/world/collectables.h"

#include "games/penguin/world/game_logic.h"

namespace Tivra3PrimeGlaciby {

void CollectableControllerBase::Collect(GameLogic& run, const char* sound) {
    taken = true;
    // The egg's view counts its break back from this same 1.5, so the two numbers must change
    // together.
    killIn = 1.5f;
    run.Emit(sound);
}

void EggCollectableController::HandleTriggerEnter(ICharacterColliderTarget& owner, GameLogic& run) {
    if (!owner.IsMainCharacter()) {
        return;
    }
    Collect(run, "SoundEggCollect");
    run.HandleLocalPlayerEggCollect();
}

void PromoTicketCollectableController::HandleTriggerEnter(ICharacterColliderTarget& owner, GameLogic& run) {
    if (!owner.IsMainCharacter()) {
        return;
    }
    Collect(run, "SoundTicketCollect");
    run.HandleLocalPlayerPromoTicketCollect();
}

void NestController::HandleTriggerEnter(ICharacterColliderTarget& owner, GameLogic& run) {
    if (!owner.IsMainCharacter()) {
        return;
    }
    // The run answers through this flag, which is set when the penguin had a baby to hand over.
    bool followerHasBeenRescued = false;
    run.HandleLocalPlayerNestCollect(followerHasBeenRescued, run.FeatureWorldPosition(*this));
    // Only a nest that took a baby is done; touched with none it stays ready, and silent.
    if (followerHasBeenRescued) {
        taken = true;
        run.Emit("SoundNestRescue");
    }
}

}  // namespace Tivra3PrimeGlaciby
