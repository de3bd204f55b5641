#pragma once
// The interface's pieces made of the game's own look: a letter tile (the tray, the title, the help pages) and an
// entry of a word list.

#include "engine/scene/scene_object.h"
#include "games/lettercubes/rules/game_logic.h"

namespace Tivra3PrimeLexitileCubes {

// A tile 48 by 58 points (times `scale`) in the colour of its bonus kind: the letter, its points and the bonus's
// initials. It names itself to a host as a piece by letter and bonus.
tivra::SceneObject* BuildTile(tivra::SceneObject* parent, LexitileCubeType kind, char letter, float scale);
// The height of a word list's row, in interface units.
constexpr float kUsedWordRowHeight = 28;
// A row of a word list: the word (its bonus letters in their colours, an invalid one struck through) and its score.
tivra::SceneObject* BuildUsedWord(tivra::SceneObject* parent, const UsedWordEntry& entry, const GlobalConfig& tuning);

}  // namespace Tivra3PrimeLexitileCubes
