/*
 * Dresses an actor from one randomly drawn costume set, and leaves it untouched when there are no
 * sets.
 */
#include "games/homerun/field/character_customization.h"

#include "engine/core/clock.h"

namespace Tivra3PrimeBaseball {

void CharacterCustomizationManager::GenerateCharacter(Actor& actor) const {
    using tivra::UnseededRandom;
    if (costumeSets.empty()) {
        return;
    }
    const CostumeSet& set = costumeSets[size_t(UnseededRandom::Range(0, int(costumeSets.size())))];
    actor.skinTone = set.m_skinTone;
    const int hair = UnseededRandom::Range(0, int(set.m_hairColors.size()));
    actor.hairColor = set.m_hairColors.empty() ? 0 : set.m_hairColors[size_t(hair)];
    // -1 stands for a bare face; otherwise the piece is an index below facialHairPieces, so 0 or 1
    // with two.
    actor.facialHair = -1;
    if (UnseededRandom::Chance(facialHairChance) && facialHairPieces > 0) {
        actor.facialHair = UnseededRandom::Range(0, facialHairPieces);
    }
}

}  // namespace Tivra3PrimeBaseball
