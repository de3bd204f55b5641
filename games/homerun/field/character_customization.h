#pragma once
// Gives every player made on the field a look: a costume set (a skin tone with the hair colours that go with it)
// picked evenly, one of its hair colours, and now and then a moustache or a beard in the same colour. Looks are
// cosmetic: the engine's own generator picks them, one draw for each choice, so they never touch the seeded
// stream.

#include <vector>

#include "games/homerun/field/actors.h"

namespace Tivra3PrimeBaseball {

class CharacterCustomizationManager {
public:
    // Indices into the presentation's skin tones and hair colours.
    struct CostumeSet {
        int m_skinTone = 0;
        std::vector<int> m_hairColors;
    };
    std::vector<CostumeSet> costumeSets = {
        {0, {3, 2, 4, 1}},  // fair: blonde, brown, red or dark brown hair
        {1, {1, 0, 2}},     // light: dark brown, black or brown
        {2, {0, 1}},        // brown: black or dark brown
        {3, {0, 5}},        // dark: black or grey
    };
    // The facial-hair pieces a player may wear (a moustache, a beard) and how often one is worn.
    int facialHairPieces = 2;
    float facialHairChance = 0.3f;

    void GenerateCharacter(Actor& actor) const;
};

}  // namespace Tivra3PrimeBaseball
