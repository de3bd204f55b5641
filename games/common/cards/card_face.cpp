/*
 * Draws one card as a tree of child objects: a body with shadow, glow, back and a front, and the
 * ranks, suits and court picture under the front. Build must run before SetCard or a flip, which
 * use the refs it fills without a check. SetFaceDown and SetTint either act at once or only set
 * timers, which OnUpdate counts down. The side asked for is kept apart from the side in view, and
 * the target tint from the colour drawn, because each pair differs during an animation.
 */
#include "games/common/cards/card_face.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/common/art/art_library.h"
#include "games/common/cards/card_value.h"

namespace Tivra3PrimeCommon {

namespace {

const char* SuitPicture(int suit) {
    static const char* names[] = {"suit_clubs", "suit_diamonds", "suit_hearts", "suit_spades"};
    // A suit outside 0 to 3 takes the nearest end: -1 gives clubs, 7 gives spades.
    return names[std::clamp(suit, 0, 3)];
}

// Scales a sprite's object so that its picture spans `width` world units; one without a picture keeps its scale.
void FitWidth(tivra::SpriteRenderer* renderer, float width) {
    if (renderer->sprite) {
        const float natural = renderer->sprite->Size().x;
        // A picture 1.24 units wide that must span 0.62 gets a scale of 0.5. One of no width gets
        // 1, which avoids a division by zero.
        renderer->Owner().SetLocalScale(natural > 0 ? width / natural : 1.0f);
    }
}

// A sprite scaled so that its picture spans `width` world units.
tivra::SpriteRenderer* Picture(tivra::SceneObject* parent, const char* name, const std::string& picture, float width,
                               tivra::Vec3 at, int order) {
    tivra::SceneObject* object = parent->CreateChild(name);
    object->SetLocalPosition(at);
    auto* renderer = object->AddComponent<tivra::SpriteRenderer>();
    renderer->sprite = picture.empty() ? nullptr : ArtLibrary::World(picture);
    renderer->sortingOrder = order;
    FitWidth(renderer, width);
    return renderer;
}

tivra::Label* Rank(tivra::SceneObject* parent, const char* name, tivra::Vec3 at, const CardFaceOptions& o) {
    // Text is laid out at a hundred times its size and scaled down, so that glyphs keep their detail.
    tivra::SceneObject* object = parent->CreateChild(name);
    object->SetLocalPosition(at);
    object->SetLocalScale(0.01f);
    auto* label = object->AddComponent<tivra::Label>();
    // Sizes before the 0.01 scale: a card 0.62 wide gives 26.04, so the box spans 0.26 in the
    // world, and a rank size of 0.2 gives a height of 25, or 0.25.
    label->worldSize = {o.size.x * 42, o.rankSize * 125};
    label->worldPivot = {0.5f, 0.5f};
    label->style.family = o.rankFont;
    label->style.weight = tivra::FontWeight::Bold;
    label->style.size = o.rankSize * 100;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.wrap = false;
    label->raycastTarget = false;
    label->sortingOrder = 3;
    return label;
}

}  // namespace

void CardFace::Build(const CardFaceOptions& o) {
    options = o;
    sorting = tivra::Ref<tivra::SortingGroup>(Owner().AddComponent<tivra::SortingGroup>());
    tivra::SceneObject* b = Owner().CreateChild("Body");
    body = tivra::Ref<tivra::SceneObject>(b);
    const float w = o.size.x, h = o.size.y;
    // Shadow and glow hang on the body, not the front, so they squeeze with a flip but stay
    // whichever side shows. Their negative orders put them behind the back and face at 0.
    shadowRenderer = tivra::Ref(Picture(b, "Shadow", o.shadow, w * 1.2f, {0.02f, -0.03f, 0.001f}, -2));
    glowRenderer = tivra::Ref(Picture(b, "Glow", o.glow, w * 1.2f, {0, 0, 0}, -1));
    glowRenderer->Owner().SetActive(false);
    backRenderer = tivra::Ref(Picture(b, "Back", o.back, w, {0, 0, 0}, 0));
    tivra::SceneObject* f = b->CreateChild("Front");
    front = tivra::Ref<tivra::SceneObject>(f);
    faceRenderer = tivra::Ref(Picture(f, "Face", o.face, w, {0, 0, 0}, 0));
    // With the default sizes this is -0.186 and 0.295: the rank sits left of the centre, the suit
    // as far to the right.
    const float cx = -w * 0.5f + w * 0.2f, cy = h * 0.5f - o.rankSize * 0.7f;
    cornerRank = tivra::Ref(Rank(f, "Rank", {cx, cy, 0}, o));
    cornerSuit = tivra::Ref(Picture(f, "Suit", SuitPicture(0), o.rankSize * 0.95f, {w * 0.5f - w * 0.2f, cy, 0}, 3));
    bigSuit = tivra::Ref(Picture(f, "BigSuit", SuitPicture(0), w * 0.55f, {0, -h * 0.1f, 0}, 2));
    // The court picture comes with the card's value; until then the holder stands empty.
    court = tivra::Ref(Picture(f, "Court", "", w * o.courtWidth, {0, -h * 0.1f, 0}, 2));
    cornerRank2 = tivra::Ref(Rank(f, "Rank2", {-cx, -cy, 0}, o));
    cornerRank2->Owner().SetLocalRotation(tivra::Quat(0, 0, 0, 1));
    cornerSuit2 = tivra::Ref(Picture(f, "Suit2", SuitPicture(0), o.rankSize * 0.7f, {cx, -cy, 0}, 3));
    cornerRank2->Owner().SetActive(false);
    cornerSuit2->Owner().SetActive(false);
    // Agrees with the initial faceDown, so a first call for the back finds nothing to change.
    ShowSide(true);
}

void CardFace::SetCard(int v) {
    value = v;
    const int suit = SuitOf(v), rank = RankOf(v);
    const tivra::Color ink = IsRed(v) ? options.red : options.black;
    cornerRank->SetText(RankShort(rank));
    cornerRank->style.color = ink;
    cornerRank->color = ink;
    cornerRank2->SetText(RankShort(rank));
    cornerRank2->style.color = ink;
    cornerRank2->color = ink;
    cornerSuit->sprite = ArtLibrary::World(SuitPicture(suit));
    cornerSuit2->sprite = cornerSuit->sprite;
    bigSuit->sprite = cornerSuit->sprite;
    // Ranks 10 to 12 are jack, queen and king. Without a courtPicture function, or when it returns
    // an empty name, they show the large suit like the other ranks.
    const std::string picture = rank >= 10 && options.courtPicture ? options.courtPicture(v) : "";
    const bool isCourt = !picture.empty();
    if (isCourt) {
        court->sprite = ArtLibrary::World(picture);
        // Whatever size a picture was drawn at, it spans the game's share of the card.
        FitWidth(court.Get(), options.size.x * options.courtWidth);
    }
    court->Owner().SetActive(isCourt);
    bigSuit->Owner().SetActive(!isCourt);
    // During a fade the colours belong to UpdateTintFade; setting the target here would make the
    // blend jump for a frame.
    if (tintLeft <= 0) {
        ApplyTint(tint);
    }
}

void CardFace::ShowSide(bool down) {
    shownDown = down;
    backRenderer->Owner().SetActive(down);
    front->SetActive(!down);
}

void CardFace::SetFaceDown(bool down, bool animate, float delay, float seconds) {
    // At rest, asking for the side already set starts no flip. During a flip the call goes
    // through: without animation it ends the flip now, with animation it starts the timers over.
    if (down == faceDown && !Flipping()) {
        if (shownDown != down) {
            ShowSide(down);
        }
        return;
    }
    faceDown = down;
    const float length = seconds > 0 ? seconds : options.flipTime;
    if (!animate || length <= 0) {
        // Clearing both timers stops a flip under way, and the scale goes back to 1 because that
        // flip may have left the body squeezed.
        flipLeft = 0;
        flipDelay = 0;
        body->SetLocalScale(tivra::Vec3(1, 1, 1));
        ShowSide(down);
        return;
    }
    flipLength = length;
    flipLeft = length;
    flipDelay = std::max(0.0f, delay);
}

void CardFace::OnUpdate() {
    // Comes before the early returns below, so a tint goes on blending while a flip waits or none
    // runs.
    UpdateTintFade();
    if (flipDelay > 0) {
        flipDelay -= tivra::Time::DeltaTime();
        if (flipDelay > 0) {
            return;
        }
        flipDelay = 0;
    }
    if (flipLeft <= 0) {
        return;
    }
    flipLeft -= tivra::Time::DeltaTime();
    const float half = flipLength / 2;
    // Tested before the end of the flip, so one long frame that passes both half time and the end
    // still changes the side.
    if (flipLeft <= half && shownDown != faceDown) {
        ShowSide(faceDown);
    }
    if (flipLeft <= 0) {
        flipLeft = 0;
        body->SetLocalScale(tivra::Vec3(1, 1, 1));
        return;
    }
    // Falls from 1 to 0 at half time and climbs back to 1. With 0.055 s left of a 0.22 s flip it
    // is 0.5: half the width and 1.03 of the height. The width stops at 0.02, so the scale never
    // reaches zero.
    const float squeeze = std::abs(flipLeft - half) / half;
    body->SetLocalScale(tivra::Vec3(std::max(0.02f, squeeze), 1 + 0.06f * (1 - squeeze), 1));
}

void CardFace::SetBack(const std::string& picture) {
    options.back = picture;
    backRenderer->sprite = ArtLibrary::World(picture);
}

void CardFace::SetLargeIndex(bool large) {
    const float k = large ? 1.3f : 1.0f;
    // Both scales are worked out from the base size, not from the current scale, so repeated calls
    // don't add up. With a rank size of 0.2 the large suit spans 0.247.
    cornerRank->Owner().SetLocalScale(0.01f * k);
    if (cornerSuit && cornerSuit->sprite && cornerSuit->sprite->Size().x > 0) {
        cornerSuit->Owner().SetLocalScale(options.rankSize * 0.95f * k / cornerSuit->sprite->Size().x);
    }
}

void CardFace::SetTint(bool playable, bool hint) {
    const tivra::Color target =
        hint && playable ? options.hintTint : (playable ? options.playableTint : options.unplayableTint);
    if (options.tintFadeTime <= 0) {
        tint = target;
        tintLeft = 0;
        ApplyTint(tint);
        return;
    }
    if (target == tint) {
        return;
    }
    // The blend starts from what the face shows now, so a change of mind mid-fade does not jump.
    tintFrom = faceRenderer ? faceRenderer->color : tint;
    // From here Tint() reports the new target, while the colour drawn still lags behind it.
    tint = target;
    tintLeft = options.tintFadeTime;
}

void CardFace::UpdateTintFade() {
    if (tintLeft <= 0) {
        return;
    }
    tintLeft = std::max(0.0f, tintLeft - tivra::Time::DeltaTime());
    // The share of the blend done: 0.05 s left of 0.2 s gives 0.75, and 0 left gives 1, the target
    // itself. SetTint starts the timer only with a fade time above 0, which keeps this division
    // valid.
    const float t = 1 - tintLeft / options.tintFadeTime;
    ApplyTint(tivra::Lerp(tintFrom, tint, t));
}

void CardFace::ApplyTint(tivra::Color color) {
    // Both sides take the colour, so a flip in mid-fade shows no step; ranks, suits and the court
    // picture keep their own.
    for (auto* r : {faceRenderer.TryGet(), backRenderer.TryGet()}) {
        if (r) {
            r->color = color;
        }
    }
}

void CardFace::SetShadow(bool on) {
    shadowRenderer->Owner().SetActive(on);
}

void CardFace::SetGlow(bool on) {
    glowRenderer->Owner().SetActive(on);
}

void CardFace::SetSortingOrder(int order) {
    sorting->sortingOrder = order;
}

int CardFace::SortingOrder() const {
    return sorting->sortingOrder;
}

}  // namespace Tivra3PrimeCommon
