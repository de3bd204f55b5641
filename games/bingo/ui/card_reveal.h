#pragma once
// A called card's reveal on the conveyor: it slides into its slot from along the belt, its picture fades in from
// black, its background may fade in from a plain colour, and its name types out letter by letter. A card that is
// taken away, or shown again, before the end jumps to the end at once.

#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/bingo/rules/game_globals.h"
#include "games/bingo/rules/tuning.h"

namespace tivra {
class Image;
class Label;
class RoundedBox;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

// The text of a name being typed out `elapsed` seconds after the typing began: the characters typed so far, then
// the rest behind a transparent tag so that the name keeps its place and size. Each character takes
// `duration` / its length, a space `spaceExtra` more; the whole name shows after the last.
std::string TypedName(const std::string& name, float elapsed, float duration, float spaceExtra);

class CardReveal : public tivra::Component {
public:
    static constexpr float kMoveDuration = GameGlobals::CARD_REVEAL_MOVEMENT_DURATION;
    static constexpr const char* ALPHA_TEXT_TAG = "<alpha=#00>";

    tivra::Ref<tivra::Image> picture;
    tivra::Ref<tivra::Label> nameLabel;
    tivra::Ref<tivra::RoundedBox> background;

    // Starts the reveal of a card whose face is already shown: from `from` (its slot's local offset) to its
    // slot, with its name and background colours.
    void Begin(const std::string& name, tivra::Vec2 from, tivra::Color top, tivra::Color bottom,
               const GameTuning& tuning);
    // The name in another language, typed on from where it stands.
    void Rename(const std::string& name);
    // One frame of the presentation's time.
    void Tick(float dt);
    // Jumps a running reveal to its end.
    void SkipRevealAnimation();
    bool IsRevealing() const { return revealing; }

private:
    void Apply();

    // The tuning's reveal values, taken at the start.
    struct Timing {
        float colorFade = 1.15f;
        tivra::AnimationCurve colorCurve;
        bool backgroundFade = false;
        float backgroundDelay = 0, backgroundDuration = 1.15f;
        tivra::AnimationCurve backgroundCurve;
        tivra::Color backgroundFrom{0, 0, 0, 0};
        float typingDelay = 0.5f, typingDuration = 0.45f, spaceExtra = 0.02f;
    };

    std::string name;
    tivra::Vec2 from{0, 0};
    tivra::Color top, bottom;
    Timing timing;
    float elapsed = 0;
    bool revealing = false;
    bool started = false;
};

}  // namespace Tivra3PrimeLoteria
