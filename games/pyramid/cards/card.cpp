/*
 * Draws one stone by following its state in the game logic. Each late update moves the card
 * towards the stone's target, adds drag and shake offsets, works out flip, crumble and size, and
 * then sets tint, glow and layers. The order matters: the glide settles `shown` before the offsets
 * are taken from it, and the crumble check comes before the code that reads the dying card. The
 * card keeps copies of earlier state, such as the move version and whether it was covered, to
 * notice changes and start its animations. `SetCard` must tie it to a world and a stone first.
 */
#include "games/pyramid/cards/card.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"
#include "games/common/art/art_library.h"
#include "games/pyramid/cards/dying_card.h"
#include "games/pyramid/cards/flipping_card.h"

namespace Tivra3PrimeStonerise {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;

namespace {

float Eased(Tivra3PrimeStonerise::Ease ease, float t) {
    // Progress past the end is held at 1, so a finished move stays on its target instead of
    // running beyond it.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Tivra3PrimeStonerise::Ease::Linear:
            return t;
        case Tivra3PrimeStonerise::Ease::InBack:
            return tivra::Evaluate(tivra::Ease::InBack, t);
        case Tivra3PrimeStonerise::Ease::OutBack:
            return tivra::Evaluate(tivra::Ease::OutBack, t);
        // Every ease without a case of its own is drawn as `OutQuad`.
        default:
            return tivra::Evaluate(tivra::Ease::OutQuad, t);
    }
}

Color MixColor(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace

void Card::SetCard(int stone, StoneWorld& world) {
    protoWorld = &world;
    stoneId = stone;
    const Stone& s = GetStone();
    // Both ends of the glide start at the target, so a new card appears in place instead of
    // sliding in from the origin.
    shown = s.target;
    from = s.target;
    Owner().SetLocalPosition(shown);
    // Its layers as the stone has them, from the frame it is made in: left to the first late update, that frame drew
    // every layer of every stone (the back, the face's picture, the shine, the hint and the selection at once).
    const FlippingCard* flip = flippingCard.TryGet();
    Layer(s, 1, flip ? flip->ShownFaceDown() : s.faceDown, 0);
}

const Stone& Card::GetStone() const {
    // Needs a current game and a valid stone number. `OnLateUpdate` checks both before it comes
    // here; other callers must make sure themselves.
    return protoWorld->CurrentGame()->StoneAt(stoneId);
}

Vec3 Card::VisiblePosition() const {
    // Includes the drag but not the shake, so a refused move doesn't disturb overlap tests or the
    // match glow.
    return shown + Vec3(dragOffset.x, dragOffset.y, 0);
}

void Card::DragUpdate(Vec3 current, Vec3 original) {
    // Stored even when the stone isn't yet marked as dragged, so that `Follow` has the finger's
    // place when it notices the drag.
    currentPosition = current;
    originalPosition = original;
    if (GetStone().dragged) {
        if (!dragged) {
            // Set here as well as in `Follow`, whichever runs first; the flag keeps the other from
            // starting the drag time again.
            dragged = true;
            dragTime = 0;
        }
        // At once, so that what the stone overlaps is judged where the finger has it now.
        dragOffset = DraggedOffset();
    }
}

Vec2 Card::DraggedOffset() const {
    // Blends from plain finger travel to having the grab point under the finger. Take `shown.x` 1,
    // `dragPoint.x` 0.1, a press at 1.3 and the finger now at 2.3: travel is 1.0 and the settled
    // offset is 1.2, so at a blend of 0.5 the offset is 1.1. At 1 the stone sits at 2.2 and its
    // grab point at 2.3.
    const float b = std::clamp(dragTime, 0.0f, 1.0f);
    const Vec2 d(currentPosition.x - originalPosition.x, currentPosition.y - originalPosition.y);
    const Vec2 grab(shown.x + dragPoint.x, shown.y + dragPoint.y);
    const Vec2 settled(currentPosition.x - grab.x, currentPosition.y - grab.y);
    return d + (settled - d) * b;
}

// --- tint

void Card::UpdateColor(float time) {
    const Stone& s = GetStone();
    Color target = enabledColor;
    // The draw pile outranks covering: a stone there is plain white even if it has children.
    if (s.inDrawPile) {
        target = Color(1, 1, 1, 1);
    } else if (!s.children.empty()) {
        target = disabledColor;
    }
    // Holds only until `Layer` runs, which sets the hint again and also takes account of which
    // side is showing.
    if (tivra::SpriteRenderer* h = HintEffect.TryGet()) {
        h->Owner().SetActive(s.hint && !s.inDrawPile);
    }
    SetSpriteColor(target, time);
}

void Card::SetSpriteColor(Color target, float time) {
    // Starts from the tint shown now, so a fade that interrupts another doesn't jump.
    colorFadeStart = colorNow;
    colorFadeTarget = target;
    // The small minimum keeps the division in `Recolour` valid when the time is 0.
    colorFadeTime = std::max(0.0001f, time);
    colorFadeElapsed = 0;
    colorFading = true;
}

void Card::ResetColor() {
    colorFading = false;
    colorNow = Color(1, 1, 1, 1);
}

void Card::ApplyColor(Color color, float alpha) {
    for (auto* r : {cardFaceRenderer.TryGet(), cardBackRenderer.TryGet(), cardBackingRenderer.TryGet(),
                    cardGlyphRenderer.TryGet()}) {
        if (r) {
            // The tint's own alpha is ignored; transparency comes only from the crumble. The
            // shadow isn't in this list because `Layer` sets its alpha.
            r->color = Color(color.r, color.g, color.b, alpha);
        }
    }
}

// --- glow

void Card::StartMatchGlowFade(float target) {
    matchGlowTarget = target;
    matchGlowFading = true;
}

void Card::SetMatchGlowValue(float value) {
    // Stops a running fade, which would otherwise overwrite this value later in the same frame.
    matchGlowFading = false;
    ApplyMatchGlow(value);
}

void Card::ApplyMatchGlow(float value) {
    matchGlowCurrent = std::clamp(value, 0.0f, 1.0f);
    if (tivra::SpriteRenderer* glow = MatchEffect.TryGet()) {
        glow->Owner().SetActive(matchGlowCurrent > 0);
        glow->color.a = matchGlowCurrent;
        // The glow grows with its strength, from a scale of 0.92 through 1.0 at half strength to
        // 1.08 at full.
        glow->Owner().SetLocalScale(0.92f + 0.16f * matchGlowCurrent);
    }
}

void Card::KillCard(float delay) {
    if (DyingCard* dying = dyingCard.TryGet()) {
        dying->Begin(delay);
    }
}

bool Card::Crumbling() const {
    const DyingCard* dying = dyingCard.TryGet();
    // A killed stone counts until it is hidden, so this turns false once the dust is gone.
    return dying && dying->Enabled() && !hidden;
}

// --- every frame

int Card::RenderOrder() const {
    const GameLogic& game = *protoWorld->CurrentGame();
    const Stone& stone = GetStone();
    if (stone.dragged) {
        return 400;
    }
    if (stone.dying) {
        return 300 + stone.sortOrder;
    }
    if (stone.selected) {
        return 280;
    }
    if (stoneId == game.CellStone()) {
        return 120;
    }
    if (stone.deckIndex >= 0) {
        return stone.inDrawPile ? 60 + stone.sortOrder + 5 : 80 + stone.sortOrder;
    }
    if (stone.isPyramid) {
        return 130 + stone.row * 3 + stone.sortOrder;
    }
    return 100;
}

// While dragged the stone first keeps the place where it was grabbed, then slides so that its grab point sits under
// the finger; let go, it glides home, easing out, and lands with a knock.
void Card::Follow(float dt) {
    const Stone& stone = GetStone();
    const GlobalConfig& g = protoWorld->Tuning();
    if (stone.dragged && !dragged) {
        dragged = true;
        dragTime = 0;
    } else if (!stone.dragged && dragged) {
        dragged = false;
        // The way home is measured from this fixed offset; scaling the current one each frame
        // would shrink it faster than intended.
        dragReleaseOffset = dragOffset;
        dragReleaseTime = clock;
    }
    if (dragged) {
        dragTime += dt * g.cardTouchpointLerpMultipler;
        // The multiplier sets how fast the grab point settles: at 4, the blend is complete after a
        // quarter of a second.
        dragOffset = DraggedOffset();
        return;
    }
    // A stone at home leaves here, so the landing sound below isn't played again on later frames.
    if (glm::dot(dragOffset, dragOffset) < 1e-10f) {
        return;
    }
    // The square root makes the start fast: after a quarter of the time the stone is already
    // halfway home.
    const float b = std::sqrt(std::clamp((clock - dragReleaseTime) / std::max(0.01f, g.cardMovementTime), 0.0f, 1.0f));
    dragOffset = dragReleaseOffset * (1 - b);
    // Reached after about 90 percent of the movement time, as 0.95 squared is 0.9025. The
    // remaining few percent are snapped, which also ends the glide.
    if (b > 0.95f) {
        dragOffset = {0, 0};
        protoWorld->PlayNamedSound("CardLand");
    }
}

void Card::OnLateUpdate() {
    if (!protoWorld || !protoWorld->CurrentGame() || stoneId < 0) {
        return;
    }
    const GameLogic& game = *protoWorld->CurrentGame();
    const Stone& stone = game.StoneAt(stoneId);
    const float dt = tivra::Time::DeltaTime();
    clock += dt;
    tivra::SceneObject* body = dragTransform.TryGet();
    if (!body) {
        return;
    }
    DyingCard* dying = dyingCard.TryGet();
    FlippingCard* flip = flippingCard.TryGet();
    if (!stone.killed && dying && dying->Enabled()) {
        // Brought back by an undo.
        dying->End();
    }
    if (hidden && !stone.killed) {
        hidden = false;
    }
    body->SetActive(!hidden);
    if (inspect) {
        inspect->SetEnabled(!hidden);
    }
    if (hidden) {
        // The body is already inactive, but the collider is switched separately, so a stone that
        // is gone can't be touched.
        touchTargetCollider->SetEnabled(false);
        return;
    }
    Glide(stone, dt);
    const Vec3 drawn = Shaken(dt);
    // Turning over, once it is on its way.
    if (flip && stone.faceDown != flip->ShownFaceDown() && moveClock >= 0) {
        flip->Begin(stone.faceDown);
    }
    const float squeeze = flip ? flip->Squeeze() : 1;
    const bool flipping = flip && flip->Flipping();
    const bool faceDown = flip ? flip->ShownFaceDown() : stone.faceDown;
    // Crumbling: the matched stone lands, swells a little and turns to dust.
    if (stone.killed && (!dying || !dying->Enabled() || dying->Gone())) {
        hidden = true;
        SetMatchGlowValue(0);
        body->SetActive(false);
        return;
    }
    const float alpha = stone.killed ? dying->Alpha() : 1;
    const float scale = Swell(stone, dying, dt);
    Owner().SetLocalPosition(shown);
    // The owner sits at the resting place, and the body carries shake and drag as a local offset
    // from it.
    body->SetLocalPosition(Vec3(drawn.x - shown.x + dragOffset.x, drawn.y - shown.y + dragOffset.y, 0));
    body->SetLocalRotation(tivra::AngleAxis(rotation, Vec3(0, 0, 1)));
    // The squeeze narrows the width alone, which makes the flip look like a turn about the upright
    // axis.
    body->SetLocalScale(Vec3(scale * squeeze, scale, 1));

    Recolour(stone, alpha, dt);
    UpdateGlow(game, stone, dying, dt);
    Layer(stone, alpha, faceDown, dt);

    const bool touchable = game.IsTouchable(stoneId) && !game.gameEnded && !flipping;
    // Off while dragged, so that the stone under the finger doesn't hide the one beneath it from
    // touch tests.
    touchTargetCollider->SetEnabled(touchable && !stone.dragged);
    if (inspect) {
        inspect->SetEnabled(!faceDown);
        inspect->takesTouches = touchable;
    }
}

// A new place: the stone glides there from where it is drawn now, the drag offset included, after its delay.
void Card::Glide(const Stone& stone, float dt) {
    const bool newPlace = stone.moveVersion != version;
    if (newPlace) {
        version = stone.moveVersion;
        // Folding the offset into the start lets a dropped stone glide on from the finger.
        // Clearing it afterwards keeps it from being counted twice.
        shown += Vec3(dragOffset.x, dragOffset.y, 0);
        dragOffset = {0, 0};
        dragReleaseOffset = {0, 0};
        from = shown;
        fromRotation = rotation;
        // A negative clock is the delay: with a delay of 0.2 it starts at -0.2, and the stone
        // stays put until it reaches 0.
        moveClock = -stone.moveDelay;
    }
    moveClock += dt;
    if (moveClock >= 0) {
        // A move time of 0 puts the stone on its target at once and avoids the division.
        const float t = stone.moveTime > 0 ? Eased(stone.ease, moveClock / stone.moveTime) : 1;
        shown = from + (stone.target - from) * t;
        rotation = fromRotation + (stone.rotation - fromRotation) * t;
    }
    // Comes after the glide because the drag offset is worked out from the new `shown`.
    Follow(dt);
}

// Where the stone is drawn: its place, shaken while a refused move lasts.
Vec3 Card::Shaken(float dt) {
    Vec3 drawn = shown;
    if (shake > 0) {
        shake = std::max(0.0f, shake - dt);
        // The swing fades with the time left: up to 0.05 to either side at 0.35 s, and up to 0.01
        // at 0.07 s.
        drawn.x += std::sin(shake * 55) * 0.05f * (shake / 0.35f);
    }
    return drawn;
}

// The stone's size: a dying one's, larger while held, popping in when it spawns and dipping into the draw pile.
float Card::Swell(const Stone& stone, const DyingCard* dying, float dt) {
    float scale = stone.killed ? dying->Scale() : 1;
    if (stone.selected || stone.dragged) {
        scale *= 1.08f;
    }
    // The pop waits for the move's delay to pass, so a stone dealt late doesn't pop before it sets
    // off.
    if (stone.spawned && !wasSpawned && moveClock >= 0) {
        spawnPop = 0;
    }
    // Once set, this holds until `spawned` goes false, so a later move with its own delay doesn't
    // bring another pop.
    wasSpawned = stone.spawned && (wasSpawned || moveClock >= 0);
    if (stone.inDrawPile && !wasInDrawPile) {
        portalDip = 0;
    }
    wasInDrawPile = stone.inDrawPile;
    if (spawnPop >= 0) {
        spawnPop += dt;
        const float t = std::min(1.0f, spawnPop / 0.3f);
        scale *= 0.7f + 0.3f * tivra::Evaluate(tivra::Ease::OutBack, t);
        // -1 marks the pop as idle, while 0 and above is its running time; `portalDip` works the
        // same way.
        spawnPop = t >= 1 ? -1 : spawnPop;
    }
    if (portalDip >= 0) {
        portalDip += dt;
        const float t = std::min(1.0f, portalDip / 0.25f);
        // Half a sine wave: the size falls to 0.86 at 0.125 s and is back to full at 0.25 s.
        scale *= 1 - 0.14f * std::sin(t * 3.14159f);
        portalDip = t >= 1 ? -1 : portalDip;
    }
    return scale;
}

void Card::Recolour(const Stone& stone, float alpha, float dt) {
    // Covering changes and hints recolour over half a second.
    const bool covered = !stone.children.empty() && !stone.inDrawPile;
    if (!colorKnown || covered != wasCovered || stone.hint != wasHinted) {
        // The first tint is given no fade time, so a new card doesn't visibly change colour; later
        // ones take 0.5 s.
        UpdateColor(colorKnown ? 0.5f : 0);
        colorKnown = true;
        wasCovered = covered;
        wasHinted = stone.hint;
    }
    if (colorFading) {
        colorFadeElapsed += dt;
        const float t = std::clamp(colorFadeElapsed / colorFadeTime, 0.0f, 1.0f);
        colorNow = MixColor(colorFadeStart, colorFadeTarget, t);
        colorFading = t < 1;
    }
    ApplyColor(colorNow, alpha);
}

void Card::UpdateGlow(const GameLogic& game, const Stone& stone, const DyingCard* dying, float dt) {
    // The glow: a dragged stone shows how near its match is; a matched stone blazes on its way; a free crown glows
    // softly; anything else is dark.
    const bool freeKing = stone.value.IsKing() && !stone.killed && stone.children.empty() && !stone.inDrawPile &&
                          !stone.faceDown && stone.deckIndex < 0;
    if (stone.dragged) {
        float glow = 0;
        const int target = game.SelectedStone();
        // With no selected stone, or with the dragged stone itself selected, there is nothing to
        // approach and the glow stays dark.
        if (target >= 0 && target != stoneId) {
            const Vec3 other = protoWorld->CurrentGame()->StoneAt(target).target;
            const Vec3 at = VisiblePosition();
            const float d2 = (other.x - at.x) * (other.x - at.x) + (other.y - at.y) * (other.y - at.y);
            // Nearness is 1 on top of the match and 0 from a distance of 1 outwards. At 0.6 the
            // squared distance is 0.36, so the curve is read at 0.8.
            glow = glowIntensityByDistance.Evaluate(std::sqrt(std::clamp(1 - d2, 0.0f, 1.0f)));
        }
        SetMatchGlowValue(glow);
    } else if (stone.dying) {
        SetMatchGlowValue(dying && dying->Enabled() ? dying->GlowLeft() : 0);
    } else if (freeKing) {
        // Starts one fade only; a glow already at half strength or above is left as it is.
        if (!matchGlowFading && matchGlowCurrent < 0.5f) {
            StartMatchGlowFade(0.5f);
        }
    } else if (matchGlowCurrent > 0 || matchGlowFading) {
        SetMatchGlowValue(0);
    }
    if (matchGlowFading) {
        // Rises by 2 a second, so a crown reaches its 0.5 in a quarter of a second. This step only
        // ever raises the glow; going dark happens at once through `SetMatchGlowValue`.
        float value = matchGlowCurrent + 2 * dt;
        if (value >= matchGlowTarget) {
            value = matchGlowTarget;
            matchGlowFading = false;
        }
        ApplyMatchGlow(value);
    }
}

// The stone's layers in drawing order, and the shine and hint that pulse on them.
void Card::Layer(const Stone& stone, float alpha, bool faceDown, float dt) {
    // The parts use offsets 0 to 7 of the ten slots, so the layers of stones with different orders
    // never interleave: order 137 covers 1370 to 1377.
    const int order = RenderOrder() * 10;
    if (tivra::SpriteRenderer* glow = MatchEffect.TryGet()) {
        glow->sortingOrder = order;
    }
    cardShadowRenderer->sortingOrder = order + 1;
    cardShadowRenderer->color = Color(1, 1, 1, alpha * (stone.dragged || stone.selected ? 1.0f : 0.7f));
    // The shadow falls farther away while the stone is dragged, so it looks lifted off the table.
    cardShadowRenderer->Owner().SetLocalPosition(stone.dragged ? Vec3(0.06f, -0.1f, 0) : Vec3(0.03f, -0.05f, 0));
    cardFaceRenderer->sortingOrder = order + 2;
    cardBackRenderer->Owner().SetActive(faceDown);
    cardBackRenderer->sortingOrder = order + 3;
    for (auto* part : {cardBackingRenderer.TryGet(), cardGlyphRenderer.TryGet()}) {
        part->Owner().SetActive(!faceDown);
    }
    cardBackingRenderer->sortingOrder = order + 3;
    cardGlyphRenderer->sortingOrder = order + 4;
    // The shine belongs to the back and the hint to the face, so a stone never shows both.
    ScarabShineEffect->Owner().SetActive(stone.shine && faceDown);
    ScarabShineEffect->sortingOrder = order + 5;
    ScarabShineEffect->color = Color(1, 1, 1, 0.5f + 0.5f * std::sin(clock * 3.0f));
    pulse += dt;
    HintEffect->Owner().SetActive(stone.hint && !faceDown);
    HintEffect->sortingOrder = order + 6;
    // Swings between 0.1 and 1, so the hint never vanishes completely, whereas the shine above
    // fades right down to 0.
    HintEffect->color = Color(1, 1, 1, 0.55f + 0.45f * std::sin(pulse * 5.0f));
    selectRenderer->Owner().SetActive((stone.selected || stone.dragged) && !stone.killed);
    selectRenderer->sortingOrder = order + 7;
}

}  // namespace Tivra3PrimeStonerise
