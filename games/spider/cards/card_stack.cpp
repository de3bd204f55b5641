/*
 * Gives a deck its thickness by placing one extra back further out for larger counts, or switching
 * it off when there is nothing to show.
 */
#include "games/spider/cards/card_stack.h"

#include <algorithm>

#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeSpider {

void CardStack::OnEnable() {
    if (tivra::SceneObject* s = StackCard.TryGet()) {
        s->SetActive(false);
    }
    if (tivra::SpriteRenderer* r = cardBackRenderer.TryGet()) {
        r->sprite = Tivra3PrimeCommon::ArtLibrary::World(backPicture);
    }
}

void CardStack::PlaceStackCard(int k) {
    if (tivra::SceneObject* s = StackCard.TryGet()) {
        s->SetLocalPosition({0.01f * float(k), 0.01f * float(k), -0.1f * float(k)});
        s->SetActive(true);
    }
}

void CardStack::UpdateSackArt(int count) {
    if (count >= 1) {
        // Seven cards give k = 4, the furthest step, so the back lies at (0.04, 0.04, -0.4).
        const int k = std::min(count, 5) - 1;
        PlaceStackCard(k);
        lastCount = k;
    } else {
        if (tivra::SceneObject* s = StackCard.TryGet()) {
            s->SetActive(false);
        }
        lastCount = count;
    }
}

void CardStack::UpdateSackArtEndAnim(int count) {
    // Reads lastCount without changing it, so repeated calls are capped by the same stored step,
    // not by each other.
    const int m = std::min(lastCount, count);
    if (m < 1) {
        if (tivra::SceneObject* s = StackCard.TryGet()) {
            s->SetActive(false);
        }
        return;
    }
    PlaceStackCard(std::min(m, 5) - 1);
}

}  // namespace Tivra3PrimeSpider
