#pragma once
// The moving pictures of the rules' pages, made of the game's own cards: a called card daubed on the board, a
// card skipped that no board holds, and a line daubed card by card into a Buena. A page shows its picture live,
// with the motion played by an animator, and the build draws the same picture into the clip that the page streams
// over it (clips/make_help_clips.cpp).

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeLoteria {

class DeckManager;

inline constexpr tivra::Vec2 kHelpClipSize{400, 230};

enum class HelpClip { Daub, Skip, Line };

// The clip's file for the cards' language and the menu's ("en", "es"): the cards show their names, and the
// skip's button its caption.
std::string HelpClipFile(HelpClip clip, const std::string& cardsCode, const std::string& menuCode);

// Builds the picture under `picture` (its centre the clip's) and returns its motion, for an animator on it.
// `skipCaption` is the skip button's caption in the page's language.
tivra::AnimationClip BuildHelpPicture(tivra::Ui picture, HelpClip clip, const DeckManager& deck,
                                      const std::string& skipCaption, int daubPoints, int skipPoints);

}  // namespace Tivra3PrimeLoteria
