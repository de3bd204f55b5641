/*
 * Builds a small looping-style scene of tiles together with the animation that moves them. Pieces
 * and tracks are tied by name, so a piece renamed here must be renamed in its track as well. All
 * times derive from the number of lives, through breakAt, the moment the lower cubes start to
 * break.
 */
#include "games/lettercubes/scene/help_clips.h"

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/screen_stack.h"
#include "games/lettercubes/scene/pieces.h"

namespace Tivra3PrimeLexitileCubes {

using Prop = tivra::AnimatedProperty;
using tivra::Color;
using tivra::Ui;
using tivra::Vec2;

namespace {

tivra::AnimationCurve Keys(std::vector<std::pair<float, float>> keys) {
    std::vector<tivra::Keyframe> frames;
    for (const auto& [t, v] : keys) {
        frames.push_back({t, v, 0, 0});
    }
    return tivra::AnimationCurve(frames);
}

// Gives a piece the group that the "alpha" tracks fade. The lower tiles and the pips need it; the
// upper tiles only move.
void Fadeable(tivra::SceneObject* part) {
    auto* fade = part->AddComponent<Tivra3PrimeCommon::GroupAlpha>();
    fade->group = tivra::Ref(part->AddComponent<tivra::CanvasGroup>());
}

}  // namespace

tivra::AnimationClip BuildWearPicture(Ui picture, int cubeLife) {
    // The picture knows two cases: one life, or three for every other value.
    const int lives = cubeLife == 1 ? 1 : 3;
    const char word[] = "SUN";
    const char above[] = "ATE";
    const LexitileCubeType kinds[] = {LexitileCubeType::normal, LexitileCubeType::doubleLetter,
                                      LexitileCubeType::normal};
    tivra::AnimationClip clip;
    // Each word: the three letters light in turn, then a life goes from every cube.
    const float wordTime = 1.1f;
    // Three lives put the break at 0.3 + 3 * 1.1 = 3.6 and the length at 5.2; one life gives 1.4
    // and 3.0.
    const float breakAt = 0.3f + wordTime * float(lives);
    clip.length = breakAt + 1.6f;
    for (int n = 0; n < 3; ++n) {
        const std::string name = "Tile" + std::to_string(n);
        const float x = float(n - 1) * 76;
        // The cube above drops into the gap once the one below has broken.
        tivra::SceneObject* top = BuildTile(picture.Object(), kinds[(n + 1) % 3], above[n], 1.15f);
        top->SetName("Above" + std::to_string(n));
        top->GetComponent<tivra::RectTransform>()->anchoredPosition = {x, 44};
        tivra::SceneObject* tile = BuildTile(picture.Object(), kinds[n], word[n], 1.15f);
        tile->SetName(name);
        tile->GetComponent<tivra::RectTransform>()->anchoredPosition = {x, -34};
        Fadeable(tile);
        // The cube's lives: a pip each, under it.
        for (int p = 0; p < lives; ++p) {
            Ui pip = picture.Child("Life" + std::to_string(n) + "_" + std::to_string(p));
            pip.At({0.5f, 0.5f}, {x + float(p - (lives - 1) * 0.5f) * 16, -86}, {11, 11});
            pip.Box({.top = Color::Hex(0xffd66b), .bottom = Color::Hex(0xf0a020), .radius = 5.5f})->raycastTarget =
                false;
            Fadeable(pip.Object());
            // The highest p goes first: with three lives pip 2 goes at 1.25, pip 1 at 2.35 and pip
            // 0 at 3.45, so the last one has faded by 3.55, just before the break at 3.6.
            const float goes = 0.3f + wordTime * float(lives - p) - 0.15f;
            clip.Track(pip.Object()->Name(), "alpha", Keys({{goes - 0.05f, 1}, {goes + 0.1f, 0}}));
        }
        std::vector<std::pair<float, float>> pulse;
        for (int w = 0; w < lives; ++w) {
            // Letters light 0.22 apart. The third of the first word starts at 0.74 and is back to
            // size at 0.99, before the next word begins at 1.4, so the keys of a tile stay in time
            // order.
            const float lit = 0.3f + wordTime * float(w) + 0.22f * float(n);
            pulse.push_back({lit, 1});
            pulse.push_back({lit + 0.1f, 1.18f});
            pulse.push_back({lit + 0.25f, 1});
        }
        // The break: a swell, then gone.
        pulse.push_back({breakAt + 0.05f, 1});
        pulse.push_back({breakAt + 0.2f, 1.3f});
        pulse.push_back({breakAt + 0.4f, 0.2f});
        clip.Track(name, Prop::ScaleX, Keys(pulse)).Track(name, Prop::ScaleY, Keys(pulse));
        clip.Track(name, "alpha", Keys({{breakAt + 0.2f, 1}, {breakAt + 0.4f, 0}}));
        // The fall starts 0.05 after the lower tile has faded out. The upper tile lands at the
        // lower one's height, -34, rises to -28 and settles.
        clip.Track(
            "Above" + std::to_string(n), Prop::PositionY,
            Keys({{breakAt + 0.45f, 44}, {breakAt + 0.75f, -34}, {breakAt + 0.85f, -28}, {breakAt + 0.95f, -34}}));
    }
    return clip;
}

}  // namespace Tivra3PrimeLexitileCubes
