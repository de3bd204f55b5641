#pragma once
// One glyph stone as the player sees it. The rules hold where it belongs; the stone glides there, turns over when
// drawn or put back, darkens while covered and brightens when freed, glows as its match comes near during a drag
// (and a free crown glows softly), follows the finger by its grab point, glides home when let go, and crumbles to
// dust when its match lands.

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "games/pyramid/cards/touch_target.h"

namespace tivra {
class Inspectable;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeStonerise {

class DyingCard;
class FlippingCard;

class Card : public TouchTarget {
public:
    // The art, back to front; the template sets them.
    tivra::Ref<tivra::SpriteRenderer> cardShadowRenderer;
    tivra::Ref<tivra::SpriteRenderer> cardFaceRenderer;
    tivra::Ref<tivra::SpriteRenderer> cardBackRenderer;
    tivra::Ref<tivra::SpriteRenderer> cardBackingRenderer;
    tivra::Ref<tivra::SpriteRenderer> cardGlyphRenderer;
    tivra::Ref<tivra::SpriteRenderer> selectRenderer;
    // Glow of a coming match, shine of the pile's next stone, hint marker.
    tivra::Ref<tivra::SpriteRenderer> MatchEffect;
    tivra::Ref<tivra::SpriteRenderer> ScarabShineEffect;
    tivra::Ref<tivra::SpriteRenderer> HintEffect;
    // The visible part: its offset from the stone's place is the drag offset.
    tivra::Ref<tivra::SceneObject> dragTransform;
    // Where the finger holds it once the drag has settled, from the stone's place.
    tivra::Vec2 dragPoint{0, -0.12f};
    tivra::Ref<tivra::Inspectable> inspect;
    // Its turning over, and its crumbling once matched: each enabled only while it runs.
    tivra::Ref<FlippingCard> flippingCard;
    tivra::Ref<DyingCard> dyingCard;
    // Glow by closeness of a matching stone during a drag: 0 at the edge of touching, 1 right on it.
    tivra::AnimationCurve glowIntensityByDistance;
    tivra::Color disabledColor{0.6f, 0.6f, 0.65f, 1};
    tivra::Color enabledColor{1, 1, 1, 1};

    // The rules' stone this shows.
    void SetCard(int stone, StoneWorld& world);
    int StoneId() const { return stoneId; }
    const Stone& GetStone() const;
    CardValue GetCardValue() const { return GetStone().value; }
    Target AsTarget() const override { return Target::OfStone(stoneId); }
    // "{0} of suit: {1}".
    std::string ToString() const { return GetCardValue().ToString(); }

    // Where the visible part is drawn now, in the table's space.
    tivra::Vec3 VisiblePosition() const;
    // The finger during a drag: where it is and where it pressed, in the table's space.
    void DragUpdate(tivra::Vec3 currentPosition, tivra::Vec3 originalPosition);

    // Tint: covered stones are dark, free ones bright; a change fades over `time`.
    void UpdateColor(float time);
    void ResetColor();
    // Glow: a fade only rises, at two a second; setting a value stops the fade.
    void StartMatchGlowFade(float target);
    void StopMatchGlowFade() { matchGlowFading = false; }
    void SetMatchGlowValue(float value);
    float MatchGlow() const { return matchGlowCurrent; }

    void PlayFail() { shake = 0.35f; }
    // The crumble starts once the flight of `delay` seconds has landed.
    void KillCard(float delay);
    bool Crumbling() const;

protected:
    void OnLateUpdate() override;

private:
    // The late update's steps, in the order they run.
    void Glide(const Stone& stone, float dt);
    tivra::Vec3 Shaken(float dt);
    float Swell(const Stone& stone, const DyingCard* dying, float dt);
    void Recolour(const Stone& stone, float alpha, float dt);
    void UpdateGlow(const GameLogic& game, const Stone& stone, const DyingCard* dying, float dt);
    void Layer(const Stone& stone, float alpha, bool faceDown, float dt);
    void SetSpriteColor(tivra::Color target, float time);
    void ApplyColor(tivra::Color color, float alpha);
    void ApplyMatchGlow(float value);
    int RenderOrder() const;
    void Follow(float dt);
    tivra::Vec2 DraggedOffset() const;

    int stoneId = -1;
    // The stone's place as drawn, gliding to the rules' target.
    tivra::Vec3 shown{0, 0, 0};
    tivra::Vec3 from{0, 0, 0};
    float fromRotation = 0;
    float rotation = 0;
    int version = -1;
    float moveClock = 0;
    // Tint fade.
    bool colorFading = false;
    float colorFadeTime = 0;
    float colorFadeElapsed = 0;
    tivra::Color colorFadeStart{1, 1, 1, 1};
    tivra::Color colorFadeTarget{1, 1, 1, 1};
    tivra::Color colorNow{1, 1, 1, 1};
    bool colorKnown = false;
    bool wasCovered = false;
    bool wasHinted = false;
    // Glow fade.
    bool matchGlowFading = false;
    float matchGlowTarget = 0;
    float matchGlowCurrent = 0;
    // Drag follow and the glide home after it.
    bool dragged = false;
    float dragTime = 0;
    tivra::Vec3 currentPosition{0, 0, 0};
    tivra::Vec3 originalPosition{0, 0, 0};
    tivra::Vec2 dragOffset{0, 0};
    tivra::Vec2 dragReleaseOffset{0, 0};
    float dragReleaseTime = 0;
    float clock = 0;
    // Effects: the pop of a stone dealt onto the table, the dip of one that goes back into the pile.
    bool wasSpawned = false;
    bool wasInDrawPile = false;
    float spawnPop = -1;
    float portalDip = -1;
    float shake = 0;
    float pulse = 0;
    bool hidden = false;
};

}  // namespace Tivra3PrimeStonerise
