#pragma once
// The how-to-play pages of each rules variant, each with a picture made of the game's own tiles; the page about
// the cubes' wear plays the build's clip for the entry's cube life.

#include "engine/scene/component.h"
#include "games/lettercubes/ui/lettercubes_screens.h"

namespace tivra {
class Label;
}
namespace TivProto {
class StreamingVideoPlayer;
}

namespace Tivra3PrimeLexitileCubes {

void BuildHowToPlay(LetterCubesScreens& screens, LetterCubesScreens::GameRules rules, const DataLockerConfig& config);

// The wear page's text for a cube life: its {0} reads "1 time" or "3 times".
std::string TextForCubeLife(const std::string& format, int cubeHP);
// The wear page's clip for a cube life.
const char* VideoForCubeLife(int cubeHP);

// On a rules page, the first time it shows: its label's own text, taken as a format, says how often a cube can be
// used ("{0}" reads "1 time" or "3 times").
class ReplaceTextForCubeLife : public tivra::Component {
public:
    tivra::Ref<tivra::Label> text;
    int cubeHP = 3;
    bool initialized = false;

protected:
    void OnEnable() override;
};

// On a rules page, the first time it shows: its clip is the break's, or the single life's for cubes of one use. Sits
// before the page's clip so that the clip is chosen before it is prepared.
class ReplaceVideoForCubeLife : public tivra::Component {
public:
    tivra::Ref<TivProto::StreamingVideoPlayer> videoPlayer;
    int cubeHP = 3;
    bool initialized = false;

protected:
    void OnEnable() override;
};

}  // namespace Tivra3PrimeLexitileCubes
