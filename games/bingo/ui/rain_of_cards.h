#pragma once
// The cards falling behind the start screen's title, in layers: the front layer's cards large and clear, those
// behind smaller and dimmer, each card turning gently back and forth as it falls and starting again from the top.
// The cards are drawn at random from the deck's numbers once, when the start screen first shows; they shrink away
// when the player starts.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/bingo/ui/bingo_screens.h"

namespace Tivra3PrimeLoteria {

class RainOfCards : public tivra::Component {
public:
    static constexpr float kTilt = 20;             // degrees either way
    static constexpr float kTiltSeconds = 4;       // a turn from one tilt to the next
    static constexpr float kShrinkSeconds = 0.8f;  // real seconds
    static constexpr int kMaxDraws = 9;            // draws of an unused number before a used one is taken
    static constexpr tivra::Vec2 kCardSize{92, 118};
    // A card's picture sways on its own from a point of its cycle in this range (its card's own, so that the
    // unseeded draws after the rain stay as they were), and cheers as the card comes in at the top.
    static constexpr tivra::Vec2 kCardAnimOffset{0.2f, 0.3f};
    static constexpr float kSwayCycle = 2.8f;
    static constexpr float kSwayDegrees = 4;

    // The layers the cards fall in, front first, one entry each: the layer's cards, their size, how far either
    // way from the middle they may fall (a share of half the width), their fall in seconds from the top to the
    // bottom (and up to 3 more), and how much the night covers them (and up to 0.1 more). A layer takes as many
    // cards as `spawnNums` says; a value missing from another list reads as its plain default.
    std::vector<int> spawnNums;
    std::vector<float> scaleRanges, offsetRanges, timeRanges, alphaRanges;
    // The band of the start screen's title, words and buttons, in points below the area's top and above its foot:
    // a card falling through it fades to `bandAlpha`, so that it never competes with what it passes behind.
    float bandFromTop = 0, bandAboveFoot = 0;
    float bandAlpha = 1;
    static constexpr float kBandEdge = 80;  // points over which a card fades in and out of the band
    // Shows a card of the deck on a face, in the deck's language.
    std::function<void(CardFace&, int cardID)> showFace;
    // Calls the title and plays the start screen's music.
    std::function<void()> playTitle;

    // Once: every layer's cards, their numbers drawn from 1 to 73 with the engine's unseeded generator.
    void CreateCards();
    // Once: the title's call by the caller and the start screen's music.
    void TitleScreenVO();
    // The intro skipped: the cards fall at once, and the title is called if it was not yet.
    void OnSkipIntro();
    // They shrink to nothing and go, ignoring the game's time scale.
    void DespawnCards();
    // Every card goes at once (the start screen closed).
    void CleanUpCards();
    // The faces again, after the deck's language changed.
    void RefreshFaces();
    // One frame: `dt` of falling and turning, `real` seconds of shrinking.
    void Tick(float dt, float real);
    bool HasCreatedCards() const { return created; }
    bool HasPlayedIntro() const { return playedIntro; }
    size_t CardCount() const { return cards.size(); }
    const CardFace& Card(size_t i) const { return cards[i].face; }

private:
    struct Falling {
        CardFace face;
        size_t layer = 0;
        float offset = 0;  // a share of half the area's width, so that a wide screen rains from side to side
        float scale = 1;
        float fallTime = 8;
        float fall = 0;  // seconds into its fall
        float tiltFrom = 0, tiltTo = 0, tilt = 0;
        float shrink = -1;  // seconds into its shrinking; negative: not shrinking
        float sway = 0;     // the picture's own sway, from its point of the cycle
    };
    void Place(Falling& card) const;
    // How much of a card at `y` (from the area's middle, up) shows: 1 clear of the band, `bandAlpha` inside it.
    float BandShade(float y, float height) const;
    // "{card}.{name}_StartScreen", in the deck's language.
    static void Name(CardFace& face);
    std::vector<Falling> cards;
    std::vector<tivra::Ref<tivra::SceneObject>> spawnRoots;
    bool created = false;
    bool playedIntro = false;
};

}  // namespace Tivra3PrimeLoteria
