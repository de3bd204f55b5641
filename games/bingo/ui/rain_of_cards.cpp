/*
 * Makes the start screen's falling cards once and then moves them as a pure function of each
 * card's own timers. Tick advances the timers for falling, tilting, swaying and shrinking, and
 * Place turns them into position, rotation, scale and alpha. DespawnCards merely starts the shrink
 * timer, which Tick carries through until the card is hidden. Hidden cards stay in `cards`, and
 * Tick passes over them. The layer lists must be filled in before CreateCards, which reads them
 * once.
 */
#include "games/bingo/ui/rain_of_cards.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/screen_style.h"

namespace Tivra3PrimeLoteria {

namespace {

// Slow at both ends and held to 0 to 1: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
float EaseInOutQuad(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

constexpr float kDegrees = 3.14159265f / 180;

}  // namespace

void RainOfCards::CreateCards() {
    if (created) {
        return;
    }
    created = true;
    // The back layer first, so that the front one draws over it.
    spawnRoots.assign(spawnNums.size(), {});
    // The index is tested before it is lowered, so the unsigned count ends cleanly at 0 and an
    // empty list makes no layer. Three layers are made as Layer2, Layer1, Layer0.
    for (size_t i = spawnNums.size(); i-- > 0;) {
        tivra::Ui root = tivra::Ui(&Owner()).Child("Layer" + std::to_string(i));
        root.Fill();
        spawnRoots[i] = tivra::Ref(root.Object());
    }
    // Shared by all the layers, so a number used in front is avoided behind as well.
    std::set<int> used;
    auto of = [](const std::vector<float>& values, size_t i, float otherwise) {
        return i < values.size() ? values[i] : otherwise;
    };
    for (size_t i = 0; i < spawnNums.size(); ++i) {
        const float scale = of(scaleRanges, i, 1), offset = of(offsetRanges, i, 0), fallTime = of(timeRanges, i, 8),
                    coverAlpha = of(alphaRanges, i, 0);
        for (int k = 0; k < spawnNums[i]; ++k) {
            int id = tivra::UnseededRandom::Range(1, 74);
            // The limit on draws ends the search even when there are more cards than numbers; the
            // last draw is then kept as a repeat.
            for (int draw = 1; draw < kMaxDraws && used.count(id) > 0; ++draw) {
                id = tivra::UnseededRandom::Range(1, 74);
            }
            used.insert(id);
            Falling card;
            card.layer = i;
            card.offset = tivra::UnseededRandom::Range(-offset, offset);
            card.scale = scale;
            card.fallTime = fallTime + tivra::UnseededRandom::Range(0.0f, 3.0f);
            // Cards start partway down, so the screen is filled at once. The start stays within
            // the card's own fall: with a layer time of 8 and 2 extra seconds, the card takes 10
            // and begins at most 8 seconds in.
            card.fall = tivra::UnseededRandom::Range(0.0f, fallTime);
            card.tiltFrom = tivra::UnseededRandom::Range(-kTilt, kTilt);
            card.tiltTo = tivra::UnseededRandom::Range(-kTilt, kTilt);
            tivra::Ui parent(spawnRoots[i].Get());
            BingoScreens::BuildFace(parent, card.face, kCardSize, false);
            // Place fades the card through this group, so the face and everything on it dim
            // together.
            card.face.root->AddComponent<tivra::CanvasGroup>();
            auto* rect = card.face.root->GetComponent<tivra::RectTransform>();
            // Anchored to the middle, so that the position Place sets is measured from the area's
            // centre.
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            // Too narrow for a long name: their number and picture show.
            card.face.HideName();
            Style::Anchor(&card.face.picture->Owner(), {0.12f, 0.1f}, {0.88f, 0.8f});
            // The night laid over a card sets it back.
            tivra::Ui cover = tivra::Ui(card.face.root.Get()).Child("Cover");
            Style::Anchor(cover.Object(), {0, 0}, {1, 1});
            const float alpha = std::clamp(coverAlpha + tivra::UnseededRandom::Range(0.0f, 0.1f), 0.0f, 1.0f);
            Style::Box(cover, {.top = tivra::Color(0.07f, 0.04f, 0.16f, alpha),
                               .bottom = tivra::Color(0.05f, 0.03f, 0.12f, alpha),
                               .radius = 12});
            card.face.cardID = id;
            if (showFace) {
                showFace(card.face, id);
            }
            // This comes after showFace because the object's name is built from the text on the
            // face.
            Name(card.face);
            // The fraction of id * 0.618034 scatters neighbouring numbers over the range: 10 gives
            // 0.180 and starts at 0.218, 11 gives 0.798 and starts at 0.280.
            card.sway =
                kCardAnimOffset.x + (kCardAnimOffset.y - kCardAnimOffset.x) * std::fmod(float(id) * 0.618034f, 1.0f);
            card.face.Celebrate();
            cards.push_back(std::move(card));
        }
    }
    // Puts the cards in place now, so that none shows at its unplaced position before the first
    // Tick.
    for (Falling& card : cards) {
        Place(card);
    }
}

void RainOfCards::Name(CardFace& face) {
    if (tivra::SceneObject* root = face.root.TryGet(); root && face.name) {
        root->SetName(std::to_string(face.cardID) + "." + face.name->Text() + "_StartScreen");
    }
}

void RainOfCards::TitleScreenVO() {
    if (playedIntro) {
        return;
    }
    // Set before the call, so that a call coming back in from playTitle does not play the title
    // twice.
    playedIntro = true;
    if (playTitle) {
        playTitle();
    }
}

void RainOfCards::OnSkipIntro() {
    if (!created) {
        CreateCards();
    }
    if (!playedIntro) {
        TitleScreenVO();
    }
}

void RainOfCards::CleanUpCards() {
    for (Falling& card : cards) {
        if (tivra::SceneObject* root = card.face.root.TryGet()) {
            // The cards are hidden, not destroyed. `created` stays true, so CreateCards will not
            // make a second set.
            root->SetActive(false);
        }
    }
}

void RainOfCards::DespawnCards() {
    for (Falling& card : cards) {
        // A card already shrinking keeps its time, so a repeated call does not bring it back to
        // full size.
        if (card.shrink < 0) {
            card.shrink = 0;
        }
    }
}

void RainOfCards::RefreshFaces() {
    if (!showFace) {
        return;
    }
    for (Falling& card : cards) {
        // Whether the card was showing is noted first, so that one already gone is hidden again,
        // whatever showFace did to it.
        const bool shown = card.face.root && card.face.root->ActiveSelf();
        showFace(card.face, card.face.cardID);
        Name(card.face);
        if (tivra::SceneObject* root = card.face.root.TryGet(); root && !shown) {
            root->SetActive(false);
        }
    }
}

void RainOfCards::Tick(float dt, float real) {
    for (Falling& card : cards) {
        tivra::SceneObject* root = card.face.root.TryGet();
        if (!root || !root->ActiveSelf()) {
            continue;
        }
        const float fall = card.fall + dt;
        card.fall = std::fmod(fall, std::max(0.1f, card.fallTime));
        // The remainder is smaller than the sum just when the card has wrapped to the top: with a
        // fall of 10 s, 9.9 + 0.2 becomes 0.1. The small tolerance keeps rounding from counting as
        // a wrap.
        if (card.fall < fall - 1e-4f) {
            card.face.Celebrate();
        }
        // Counted in cycles, not seconds: a quarter cycle puts the picture at its full 4 degrees.
        card.sway += dt / kSwayCycle;
        card.face.TickCelebrate(dt);
        if (tivra::Image* picture = card.face.picture.TryGet()) {
            picture->Owner().SetLocalRotation(
                tivra::Quat(tivra::Vec3(0, 0, kSwayDegrees * kDegrees * std::sin(card.sway * 6.2831853f))));
        }
        // It turns to a new tilt, and back towards the one before, over and over.
        card.tilt += dt;
        if (card.tilt >= kTiltSeconds) {
            card.tilt = std::fmod(card.tilt, kTiltSeconds);
            // At the swap the card stands at `tiltTo`, which becomes the new start, so the turn
            // reverses without a jump.
            std::swap(card.tiltFrom, card.tiltTo);
        }
        if (card.shrink >= 0) {
            // Shrinking uses real seconds while the fall uses `dt`, so a card can shrink away even
            // when `dt` is 0.
            card.shrink += real;
            if (card.shrink >= kShrinkSeconds) {
                root->SetActive(false);
                continue;
            }
        }
        Place(card);
    }
}

void RainOfCards::Place(Falling& card) const {
    tivra::SceneObject* root = card.face.root.TryGet();
    const tivra::RectTransform* area = Owner().GetComponent<tivra::RectTransform>();
    if (!root || !area) {
        return;
    }
    const tivra::Vec2 size = area->Size();
    // One scaled card height beyond each edge keeps the wrap out of sight. In an area 1000 high at
    // scale 1, a card runs from 618 to -618 and is at 0 halfway through its fall.
    const float margin = kCardSize.y * card.scale;
    const float top = size.y / 2 + margin, bottom = -size.y / 2 - margin;
    const float y = top + (bottom - top) * (card.fall / std::max(0.1f, card.fallTime));
    root->GetComponent<tivra::RectTransform>()->anchoredPosition = {card.offset * size.x / 2, y};
    // From -10 to 10 degrees, one second into the four gives an eased 0.125 and so -7.5 degrees.
    const float tilt = card.tiltFrom + (card.tiltTo - card.tiltFrom) * EaseInOutQuad(card.tilt / kTiltSeconds);
    root->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, tilt * kDegrees)));
    const float shrink = card.shrink >= 0 ? 1 - std::clamp(card.shrink / kShrinkSeconds, 0.0f, 1.0f) : 1;
    root->SetLocalScale(card.scale * shrink);
    if (auto* group = root->GetComponent<tivra::CanvasGroup>()) {
        group->alpha = BandShade(y, size.y);
    }
}

float RainOfCards::BandShade(float y, float height) const {
    // No band is set, or it would not dim anything, so cards show fully; the same holds below when
    // the two margins leave no room between them.
    if (bandAlpha >= 1 || bandFromTop <= 0 || bandAboveFoot <= 0) {
        return 1;
    }
    const float upper = height / 2 - bandFromTop, lower = -height / 2 + bandAboveFoot;
    if (upper <= lower) {
        return 1;
    }
    // How far inside the band, eased over its edge.
    const float inside = std::clamp(std::min(upper - y, y - lower) / kBandEdge + 0.5f, 0.0f, 1.0f);
    return 1 - (1 - bandAlpha) * EaseInOutQuad(inside);
}

}  // namespace Tivra3PrimeLoteria
