#include "games/bingo/ui/called_card_row.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/rules/game_globals.h"
#include "games/bingo/ui/bingo_screens.h"

namespace Tivra3PrimeLoteria {

using tivra::Vec2;

namespace {

// The history holds four cards; a card leaving goes one slot further and shrinks away.
constexpr int kHistorySlots = GameGlobals::CARD_MAX_HISTORY_COUNT;
constexpr float kMoveSeconds = 0.4f;
constexpr float kMissSeconds = 0.6f;

}  // namespace

namespace {

float DirectionSign(ERevealDirection direction) {
    return direction == ERevealDirection::LeftToRight ? 1.0f : -1.0f;
}

}  // namespace

Vec2 CalledCardRow::GetHistoryCardPosition(int i) const {
    return {_newCardPosition.x + DirectionSign(_direction) * _spacing * float(i), _newCardPosition.y};
}

Vec2 CalledCardRow::GetLayoutStartPosition(int amount) const {
    return {-instantSpacing * float(amount - 1) / 2, _newCardPosition.y};
}

Vec2 CalledCardRow::GetInstantCardPosition(int i, int n) const {
    // Centred on the shelf, the first dealt on the left.
    const Vec2 start = GetLayoutStartPosition(n);
    return {start.x + instantSpacing * float(i), start.y};
}

int CalledCardRow::FreeFace(const std::vector<Entry>& taken) const {
    auto uses = [](const std::vector<Entry>& list, size_t f) {
        return std::any_of(list.begin(), list.end(), [f](const Entry& e) { return e.face == int(f); });
    };
    for (size_t f = 0; f < faces->size(); ++f) {
        if (!uses(entries, f) && !uses(taken, f)) {
            return int(f);
        }
    }
    return -1;
}

void CalledCardRow::MoveTo(Entry& e, Vec2 to, float scale, float seconds, float wait, int curve) {
    // From wherever it stands now.
    const float k = e.t >= 1 ? 1.0f : e.t;
    const float s = curve == 1 ? tivra::Evaluate(tivra::Ease::OutQuad, k) : tivra::Evaluate(tivra::Ease::OutSine, k);
    e.from = {e.from.x + (e.to.x - e.from.x) * s, e.from.y + (e.to.y - e.from.y) * s};
    e.scaleFrom = e.scaleFrom + (e.scaleTo - e.scaleFrom) * s;
    e.to = to;
    e.scaleTo = scale;
    e.seconds = seconds;
    e.wait = wait;
    e.curve = curve;
    e.t = 0;
}

void CalledCardRow::Show(const std::vector<int>& cardIDs, bool instantRow) {
    if (!faces || (cardIDs == shown && instantRow == instant)) {
        return;
    }
    const bool entering = instantRow && !instant;
    const bool leavingInstant = !instantRow && instant;
    std::vector<Entry> next;
    std::vector<Entry> gone;
    for (Entry& e : entries) {
        if (e.leaving || std::find(cardIDs.begin(), cardIDs.end(), e.cardID) == cardIDs.end()) {
            gone.push_back(e);
        }
    }
    const int n = int(cardIDs.size());
    for (int i = 0; i < n; ++i) {
        const int id = cardIDs[size_t(i)];
        auto found =
            std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return !e.leaving && e.cardID == id; });
        const Vec2 to = instantRow ? GetInstantCardPosition(i, n) : GetHistoryCardPosition(std::min(i, 3));
        if (found != entries.end()) {
            Entry e = *found;
            MoveTo(e, to, _cardScaleMult, instantRow ? 0.3f : kMoveSeconds, 0, 0);
            next.push_back(e);
            continue;
        }
        Entry e;
        e.face = FreeFace(next);
        if (e.face < 0) {
            // Every face is in use: the oldest of those leaving gives its up.
            for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
                if (it->face >= 0) {
                    e.face = it->face;
                    it->face = -1;
                    break;
                }
            }
        }
        if (e.face < 0) {
            continue;
        }
        e.cardID = id;
        // A little tilt of its own, purely for the look: the engine's unseeded generator.
        e.tilt = _randomRot > 0 ? tivra::UnseededRandom::Range(-_randomRot, _randomRot) : 0;
        if (instantRow) {
            // Dealt from the left, grown in place, the last dealt first, 0.07 s apart after a tenth of a second.
            e.from = {to.x - 120 * float(i + 1), to.y};
            e.scaleFrom = 0;
            e.to = to;
            e.scaleTo = _cardScaleMult;
            e.wait = 0.1f + 0.07f * float(n - 1 - i);
            e.seconds = 0.3f;
            e.curve = 2;
            e.t = 0;
        } else if (i == 0 && !leavingInstant && currentCardPoint) {
            // The card just passed on slides down from the current card's place.
            e.from = currentCardPoint();
            e.scaleFrom = 2.1f;
            e.to = to;
            e.scaleTo = _cardScaleMult;
            e.seconds = kMoveSeconds;
            e.t = 0;
        } else {
            e.from = e.to = to;
            e.scaleFrom = e.scaleTo = _cardScaleMult;
            e.t = 1;
        }
        if (id == pendingMiss) {
            e.miss = kMissSeconds;
            pendingMiss = -1;
        }
        showFace((*faces)[size_t(e.face)], id);
        next.push_back(e);
    }
    // Those gone: bumped off to the right of the row as instant calls begin, each a little later than the one before;
    // otherwise one slot further along, shrinking away.
    int bumped = 0;
    for (Entry& e : gone) {
        if (e.face < 0) {
            continue;
        }
        if (!e.leaving) {
            e.leaving = true;
            if (entering) {
                const float seconds = float(bumped) * 0.15f + 0.1f;
                ++bumped;
                // Off the row's near end, towards the current card.
                MoveTo(e, {GetHistoryCardPosition(0).x - DirectionSign(_direction) * 30, e.to.y}, 0, seconds, 0, 1);
            } else {
                MoveTo(e, GetHistoryCardPosition(kHistorySlots), 0, kMoveSeconds, 0, 0);
            }
        }
        next.push_back(e);
    }
    entries = std::move(next);
    shown = cardIDs;
    instant = instantRow;
    Order();
    for (Entry& e : entries) {
        Place(e);
    }
}

void CalledCardRow::Order() {
    // The newest stands on top: the faces' drawing order follows the row from its oldest.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->face >= 0) {
            if (tivra::SceneObject* slot = (*faces)[size_t(it->face)].root->Parent()) {
                slot->SetAsLastSibling();
            }
        }
    }
}

void CalledCardRow::Place(Entry& e) const {
    CardFace& face = (*faces)[size_t(e.face)];
    tivra::SceneObject* slot = face.root ? face.root->Parent() : nullptr;
    if (!slot) {
        return;
    }
    const float k = std::clamp(e.t, 0.0f, 1.0f);
    const float s = e.curve == 1 ? tivra::Evaluate(tivra::Ease::OutQuad, k) : tivra::Evaluate(tivra::Ease::OutSine, k);
    const Vec2 at{e.from.x + (e.to.x - e.from.x) * s, e.from.y + (e.to.y - e.from.y) * s};
    slot->GetComponent<tivra::RectTransform>()->anchoredPosition = at;
    float scale = e.scaleFrom + (e.scaleTo - e.scaleFrom) * s;
    if (e.curve == 2) {
        // A dealt card grows to its size in its first tenth of a second.
        scale = e.scaleTo * std::min(1.0f, k * 0.3f / 0.1f);
    }
    if (e.leaving && e.curve == 1) {
        // Bumped: it shrinks ever faster.
        scale = e.scaleFrom * (1 - tivra::Evaluate(tivra::Ease::InCubic, k));
    }
    slot->SetLocalScale(std::max(0.0f, scale));
    slot->SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, e.tilt * 3.14159265f / 180)));
    slot->SetActive(e.wait <= 0 || e.t > 0);
    if (tivra::RoundedBox* glow = face.glow.TryGet()) {
        glow->Owner().SetActive(e.miss > 0);
        glow->look.border = tivra::Color(1, 0.25f, 0.3f, std::min(1.0f, e.miss / kMissSeconds * 1.5f));
    }
    if (tivra::SceneObject* daub = face.daub.TryGet(); daub && isUsed) {
        daub->SetActive(isUsed(e.cardID));
    }
}

void CalledCardRow::Tick(float dt) {
    if (!faces) {
        return;
    }
    bool removed = false;
    for (Entry& e : entries) {
        if (e.face < 0) {
            continue;
        }
        float step = dt;
        if (e.wait > 0) {
            e.wait -= step;
            if (e.wait > 0) {
                (*faces)[size_t(e.face)].root->Parent()->SetActive(false);
                continue;
            }
            step = -e.wait;
            e.wait = 0;
            // An instant call's card reveals its face as it is dealt.
            if (e.curve == 2) {
                (*faces)[size_t(e.face)].Celebrate();
            }
        }
        if (e.t < 1) {
            e.t = std::min(1.0f, e.t + (e.seconds > 0 ? step / e.seconds : 1.0f));
        }
        e.miss = std::max(0.0f, e.miss - dt);
        Place(e);
        if (e.leaving && e.t >= 1) {
            showFace((*faces)[size_t(e.face)], -1);
            e.face = -1;
            removed = true;
        }
    }
    if (removed) {
        std::erase_if(entries, [](const Entry& e) { return e.face < 0; });
    }
}

bool CalledCardRow::Moving() const {
    return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.t < 1 || e.wait > 0; });
}

void CalledCardRow::HighlightMissCard(int cardID) {
    bool found = false;
    for (Entry& e : entries) {
        if (!e.leaving && e.cardID == cardID) {
            e.miss = kMissSeconds;
            found = true;
        }
    }
    // A card missed as the next is called joins the row a moment later, and flashes as it comes.
    pendingMiss = found ? -1 : cardID;
}

const CardFace* CalledCardRow::FaceOf(int cardID) const {
    for (const Entry& e : entries) {
        if (!e.leaving && e.cardID == cardID && e.face >= 0) {
            return &(*faces)[size_t(e.face)];
        }
    }
    return nullptr;
}

}  // namespace Tivra3PrimeLoteria
