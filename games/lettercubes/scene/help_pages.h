#pragma once
// The how-to-play pages of each rules variant, each with a picture made of the game's own tiles; the page about
// the cubes' wear plays the build's clip for the entry's cube life.

#include "games/lettercubes/ui/lettercubes_screens.h"

namespace Tivra3PrimeLexitileCubes {

void BuildHowToPlay(LetterCubesScreens& screens, LetterCubesScreens::GameRules rules, const DataLockerConfig& config);

// The wear page's text for a cube life: its {0} reads "1 time" or "3 times".
std::string TextForCubeLife(const std::string& format, int cubeHP);
// The wear page's clip for a cube life.
const char* VideoForCubeLife(int cubeHP);

}  // namespace Tivra3PrimeLexitileCubes
