#pragma once
// The look of one playing card in the world: its face with corner ranks and suits, a large suit or a court
// picture, its back, a soft shadow and a highlight glow. It flips by squeezing sideways and showing the other
// side at half time. The differences between games are the options: sizes, colours, back and court pictures.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class SpriteRenderer;
class Label;
class SortingGroup;
}  // namespace tivra

namespace Tivra3PrimeCommon {

struct CardFaceOptions {
    tivra::Vec2 size{0.62f, 0.87f};
    std::string face = "card_face";
    std::string back = "card_back_pn";
    std::string shadow = "card_shadow";
    std::string glow = "card_glow";
    tivra::Color red = tivra::Color::Hex(0xe0344f);
    tivra::Color black = tivra::Color::Hex(0x1d2340);
    // Rank text in world units and its font.
    float rankSize = 0.2f;
    std::string rankFont = "Inter";
    // A court card's picture, empty to draw the large suit instead, and the share of the card's width it spans.
    std::function<std::string(int value)> courtPicture;
    float courtWidth = 0.7f;
    // Seconds of a whole flip.
    float flipTime = 0.22f;
    // The tints of a card that can be played, one that cannot, and a hinted one.
    tivra::Color playableTint = tivra::Color::White();
    tivra::Color unplayableTint{0.9f, 0.9f, 0.9f, 1};
    tivra::Color hintTint{1, 1, 0.75f, 1};
    // Seconds a change of tint takes to blend in; 0 sets it at once.
    float tintFadeTime = 0;
};

class CardFace : public tivra::Component {
public:
    // Makes the parts as children of this object; once.
    void Build(const CardFaceOptions& options);
    void SetCard(int value);
    int Value() const { return value; }
    // Shows the face or the back; an animated flip squeezes the card and turns it at half time. It may wait
    // `delay` seconds first (still showing the old side) and take `seconds` (0 or less: the options' flip time).
    void SetFaceDown(bool faceDown, bool animate, float delay = 0, float seconds = 0);
    bool FaceDown() const { return faceDown; }
    // The side in view now: the back, until a flip to the face has turned half way.
    bool ShowingBack() const { return shownDown; }
    bool Flipping() const { return flipLeft > 0 || flipDelay > 0; }
    void SetBack(const std::string& picture);
    // The large-index style: bigger corner ranks and suits for reading at arm's length.
    void SetLargeIndex(bool large);
    // Dims a card that cannot be played; `hint` gives it a warm tint. With a fade time a new tint blends in
    // from the colour shown now; asking again for the tint it is heading to leaves the blend running.
    void SetTint(bool playable, bool hint);
    tivra::Color Tint() const { return tint; }
    bool TintFading() const { return tintLeft > 0; }
    void SetShadow(bool on);
    void SetGlow(bool on);
    // The card and everything on it sort as one, above lower orders.
    void SetSortingOrder(int order);
    int SortingOrder() const;

protected:
    void OnUpdate() override;

private:
    void ShowSide(bool down);
    void ApplyTint(tivra::Color color);
    void UpdateTintFade();

    CardFaceOptions options;
    int value = 0;
    bool faceDown = true;
    bool shownDown = true;
    float flipLeft = 0;
    float flipDelay = 0;
    float flipLength = 0;
    tivra::Color tint = tivra::Color::White();
    tivra::Color tintFrom = tivra::Color::White();
    float tintLeft = 0;
    tivra::Ref<tivra::SceneObject> body;
    tivra::Ref<tivra::SceneObject> front;
    tivra::Ref<tivra::SpriteRenderer> faceRenderer;
    tivra::Ref<tivra::SpriteRenderer> backRenderer;
    tivra::Ref<tivra::SpriteRenderer> shadowRenderer;
    tivra::Ref<tivra::SpriteRenderer> glowRenderer;
    tivra::Ref<tivra::SpriteRenderer> bigSuit;
    tivra::Ref<tivra::SpriteRenderer> court;
    tivra::Ref<tivra::SpriteRenderer> cornerSuit;
    tivra::Ref<tivra::SpriteRenderer> cornerSuit2;
    tivra::Ref<tivra::Label> cornerRank;
    tivra::Ref<tivra::Label> cornerRank2;
    tivra::Ref<tivra::SortingGroup> sorting;
};

}  // namespace Tivra3PrimeCommon
