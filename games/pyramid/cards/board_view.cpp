/*
 * Builds the table's objects for the current game and translates between stone numbers, colliders
 * and what is drawn. `Build` fills a list of cards in stone order, and the lookups, the drag calls
 * and the effects go through `CardOf`, which relies on that order. `DragContacts` compares the
 * dragged card's visible place with the other stones and the hold cell. A late update shows or
 * hides the pile and the cell as the game's deck state changes.
 */
#include "games/pyramid/cards/board_view.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/collider_2d.h"
#include "engine/scene/scene_object.h"
#include "games/pyramid/cards/card.h"
#include "games/pyramid/cards/card_manager.h"
#include "games/pyramid/cards/cell.h"
#include "games/pyramid/cards/deck.h"
#include "games/pyramid/cards/stone_templates.h"

namespace Tivra3PrimeStonerise {

using tivra::Color;

namespace {

constexpr const char* kPairNames[GameDataLocker::kArtPairs] = {"Sun", "Moon", "Star", "Peak", "Wave", "Bloom"};
constexpr uint32_t kPairColors[GameDataLocker::kArtPairs] = {0xf5b82e, 0x4aa3ea, 0xe8475d,
                                                             0x3cc36d, 0x22bdb4, 0xa463e6};

}  // namespace

// The index is clamped, so one out of range yields the nearest picture: -1 gives "glyph_0", and
// anything past the end gives the last pair's name.
std::string BoardView::GlyphName(int artIndex, bool second) {
    return "glyph_" + std::to_string(std::clamp(artIndex, 0, GameDataLocker::kArtPairs - 1)) + (second ? "_match" : "");
}

std::string BoardView::KingName(int artIndex) {
    return "king_" + std::to_string(std::clamp(artIndex, 0, GameDataLocker::kArtPairs - 1));
}

std::string BoardView::PairName(int artIndex) {
    return kPairNames[std::clamp(artIndex, 0, GameDataLocker::kArtPairs - 1)];
}

Color BoardView::PairColor(int artIndex) {
    return Color::Hex(kPairColors[std::clamp(artIndex, 0, GameDataLocker::kArtPairs - 1)]);
}

std::string BoardView::StoneLabel(const GameLogic& game, int stone) {
    // Kings are settled first, since they are named without a pair.
    if (game.IsKing(stone)) {
        return "King";
    }
    return PairName(game.ArtIndex(stone)) + (game.IsSecondOfPair(stone) ? " seal" : " stone");
}

void BoardView::Build(StoneWorld& w) {
    world = &w;
    if (!cardManager) {
        cardManager = tivra::Ref(Owner().AddComponent<CardManager>());
    }
    // Drops the earlier registrations before the new pile, cell and stones are entered.
    cardManager->Clear();
    // The world must already have a current game here; unlike the per-frame methods, this one
    // doesn't check.
    const GameLogic& game = *w.CurrentGame();
    const int pps = game.PairsPerSuit();
    deck = tivra::Ref(SpawnDeck(Owner(), w));
    cardManager->AddTouchTarget(*deck);
    cell = tivra::Ref(SpawnCell(Owner(), w));
    cardManager->AddTouchTarget(*cell);
    cards.clear();
    for (int s = 0; s < game.StoneCount(); ++s) {
        Card* card = SpawnCard(Owner(), w, s);
        // Stones are added in ascending order without gaps, so a card's position in the list is
        // its stone's number.
        cards.push_back(tivra::Ref(card));
        cardManager->AddCard(*card, pps);
    }
}

Card* BoardView::CardOf(int stone) const {
    // Numbers outside the list, such as a negative one for no stone, give null, as does a card
    // that no longer exists. Callers test for null instead of checking the range.
    return stone >= 0 && stone < int(cards.size()) ? cards[size_t(stone)].TryGet() : nullptr;
}

Cell* BoardView::HoldCell() const {
    return cell.TryGet();
}

Deck* BoardView::Pile() const {
    return deck.TryGet();
}

Target BoardView::TargetOf(const tivra::Collider2D* collider) const {
    CardManager* manager = cardManager.TryGet();
    // A missing manager, a null collider and an unregistered collider all end as `Target::None()`.
    TouchTarget* target = manager && collider ? manager->GetTouchTarget(collider) : nullptr;
    return target ? target->AsTarget() : Target::None();
}

tivra::Vec3 BoardView::StonePosition(int stone) const {
    Card* card = CardOf(stone);
    // A stone without a card reports the origin, which can't be told from a stone that really lies
    // there.
    return card ? card->VisiblePosition() : tivra::Vec3(0, 0, 0);
}

void BoardView::DragUpdate(tivra::Vec3 current, tivra::Vec3 original) {
    if (!world || !world->CurrentGame()) {
        return;
    }
    if (Card* card = CardOf(world->CurrentGame()->DragStone())) {
        card->DragUpdate(current, original);
    }
}

std::vector<DragContact> BoardView::DragContacts() const {
    std::vector<DragContact> out;
    if (!world || !world->CurrentGame()) {
        return out;
    }
    const GameLogic& game = *world->CurrentGame();
    Card* dragged = CardOf(game.DragStone());
    if (!dragged) {
        return out;
    }
    const tivra::Vec2 size = world->Tuning().stoneSize;
    const tivra::Vec3 at = dragged->VisiblePosition();
    auto overlap = [&](tivra::Vec3 other) {
        // Two boxes of equal size overlap when their centres are less than one full size apart on
        // both axes. At a width of 1, a gap of 0.9 overlaps and a gap of exactly 1 doesn't.
        return std::abs(at.x - other.x) < size.x && std::abs(at.y - other.y) < size.y;
    };
    for (int s = 0; s < game.StoneCount(); ++s) {
        // The dragged stone is left out, as it would always overlap itself. The others are judged
        // by their target place, so a stone still gliding counts where it will land.
        if (s != dragged->StoneId() && game.IsTouchable(s) && overlap(game.StoneAt(s).target)) {
            const tivra::Vec3 d = game.StoneAt(s).target - at;
            // The distance is squared, which is enough to rank contacts. They are returned in
            // stone order with the cell last, not sorted by nearness.
            out.push_back({Target::OfStone(s), d.x * d.x + d.y * d.y});
        }
    }
    const tivra::Vec3 cellAt = world->Tuning().cellLocation;
    if (game.CellTouchable() && overlap(cellAt)) {
        const tivra::Vec3 d = cellAt - at;
        out.push_back({Target::Cell(), d.x * d.x + d.y * d.y});
    }
    return out;
}

void BoardView::FailShake(int stone) {
    if (Card* card = CardOf(stone)) {
        card->PlayFail();
    }
}

void BoardView::Crumble(int stone, float delay) {
    if (Card* card = CardOf(stone)) {
        card->KillCard(delay);
    }
}

bool BoardView::Crumbling() const {
    return std::any_of(cards.begin(), cards.end(), [](const tivra::Ref<Card>& c) {
        const Card* card = c.TryGet();
        return card && card->Crumbling();
    });
}

void BoardView::Despawn() {
    if (Deck* d = deck.TryGet()) {
        // Only the animations are started; the references stay in place.
        d->DewspawnAnim();
    }
    if (Cell* c = cell.TryGet()) {
        c->DewspawnAnim();
    }
}

void BoardView::OnLateUpdate() {
    if (!world || !world->CurrentGame()) {
        return;
    }
    const bool deckReady = world->CurrentGame()->DeckSpawned();
    for (tivra::SceneObject* o : {deck ? &deck->Owner() : nullptr, cell ? &cell->Owner() : nullptr}) {
        // Switches an object only when its state differs, so a steady state makes no calls.
        if (o && o->ActiveSelf() != deckReady) {
            o->SetActive(deckReady);
        }
    }
}

}  // namespace Tivra3PrimeStonerise
