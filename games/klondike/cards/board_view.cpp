/*
 * Draws a klondike game from its rules' state and answers where things are on the board. Build
 * makes the slots, the stock pile and 52 cards once, and from then on OnLateUpdate reads the game
 * through a const pointer every frame and moves, turns and sorts the cards to match. The rules
 * decide which card lies where and how long a move lasts, while the view keeps the position last
 * drawn, which easing, drop targets and flyouts all start from. Calls such as FailShake,
 * DrawSwing, Fling and Despawn set a timer or flag that later frames work off. Build has to run
 * before the calls that use the layout or the game.
 */
#include "games/klondike/cards/board_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/inspect.h"
#include "games/common/art/art_library.h"
#include "games/common/cards/card_face.h"
#include "games/common/cards/card_motion.h"
#include "games/common/cards/card_shake.h"
#include "games/common/cards/card_value.h"
#include "games/common/decor/world_text.h"

namespace Tivra3PrimeKlondike {

using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::WorldPicture;
using Tivra3PrimeCommon::WorldText;

namespace {

// Starts fast and ends slowly: at t = 0.5 the result is 1 - 0.125 = 0.875. The clamp keeps a late
// or early time from running past either end.
float EaseOutCubic(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    return 1 - u * u * u;
}

// The rank drawn in an empty column. In mode 1 it stays blank because Build puts an asterisk there
// instead. Otherwise a suit of 13 cards gives K, one of 12 gives Q, and a count with no letter,
// such as 9, is written as a number.
std::string EmptyColumnText(const DataLockerConfig& config) {
    if (config.TableauMode == 1) {
        return "";
    }
    switch (int(config.CardsPerSuit)) {
        case 13:
            return "K";
        case 12:
            return "Q";
        case 11:
            return "J";
        case 0:
            return "A";
        default:
            return std::to_string(int(config.CardsPerSuit));
    }
}

}  // namespace

// Needs a running game, since the result of `current` is dereferenced at once. The configuration
// and the game's layout are kept as pointers, so both must outlive the view or, for the layout, be
// replaced through SetLayout.
void BoardView::Build(std::function<const GameLogic*()> current, const GlobalConfig& config) {
    currentGame = std::move(current);
    globalConfig = &config;
    const GameLogic& game = *currentGame();
    layout = &game.Layout();
    const float slotWidth = cardSize.x * 1.02f;
    for (int i = 0; i < game.StackCount(); ++i) {
        tivra::SceneObject* column = Owner().CreateChild("Column" + std::to_string(i));
        WorldPicture(column, "Outline", "card_slot", slotWidth, -5);
        WorldText(column, "Rank", {0, 0, 0}, cardSize, 0.34f, tivra::Color(1, 1, 1, 0.32f), -4)
            ->SetText(EmptyColumnText(game.Config()));
        if (game.Config().TableauMode == 1) {
            WorldText(column, "Asterisk", {0, -0.05f, 0}, cardSize, 0.5f, tivra::Color(1, 1, 1, 0.3f), -4)
                ->SetText("*");
        }
        // SlotPosition centres the tableau on the size of this list, so no column is positioned
        // until SetLayout runs at the end of Build.
        columns.emplace_back(column);
    }
    for (int f = 0; f < 4; ++f) {
        tivra::SceneObject* foundation = Owner().CreateChild("Foundation" + std::to_string(f));
        WorldPicture(foundation, "Outline", "card_slot", slotWidth, -5);
        WorldText(foundation, "Rank", {0, 0, 0}, cardSize, 0.34f, tivra::Color(1, 1, 1, 0.3f), -4)->SetText("A");
        foundations[f] = tivra::Ref<tivra::SceneObject>(foundation);
    }
    // The four foundations stand on one strip of darker felt, which the layout sizes to reach round them.
    auto* strip = Owner().CreateChild("FoundationBacking")->AddComponent<tivra::SpriteRenderer>();
    strip->sprite = ArtLibrary::World("round_box");
    strip->drawMode = tivra::SpriteDrawMode::Sliced;
    strip->color = tivra::Color(0, 0, 0, 0.18f);
    // One below the outlines at -5, so that the strip lies behind the slots.
    strip->sortingOrder = -6;
    backing = tivra::Ref(strip);
    tivra::SceneObject* pile = Owner().CreateChild("Stock");
    deck = tivra::Ref<tivra::SceneObject>(pile);
    WorldPicture(pile, "Outline", "card_slot", slotWidth, -5);
    auto* collider = pile->AddComponent<tivra::BoxCollider2D>();
    // A tenth larger than a card each way, so a touch just past the pile's edge still counts.
    collider->size = {cardSize.x * 1.1f, cardSize.y * 1.1f};
    deckCollider = tivra::Ref(collider);
    auto* inspect = pile->AddComponent<tivra::Inspectable>();
    inspect->label = "Stock";
    deckInspect = tivra::Ref(inspect);
    // The stock's count stands on its top card, low down, outlined to read on the back: below the pile it would
    // fall behind the last column, which lies close under it in landscape.
    deckCount = tivra::Ref(WorldText(
        pile, "Count", {0, -cardSize.y * 0.3f, -0.3f}, {cardSize.x, 0.2f}, 0.15f, tivra::Color(1, 1, 1, 0.95f), 120,
        {.weight = tivra::FontWeight::Black, .outlineWidth = 3, .outlineColor = tivra::Color::Hex(0x0d2a4a)}));
    // The empty pile's note: 0.15 units draw 16 pixels high on a phone 540 wide, the least that reads at arm's length.
    redealText = tivra::Ref(WorldText(pile, "Redeals", {0, 0, 0}, {cardSize.x * 1.4f, 0.5f}, kRedealTextSize,
                                      tivra::Color(1, 1, 1, 0.92f), -3));

    Tivra3PrimeCommon::CardFaceOptions options;
    options.size = cardSize;
    options.back = backPicture;
    // Takes court cards and no others: the index is the rank less 10, so ranks 10, 11 and 12 give
    // jack, queen and king, and a lower rank would read before the array.
    options.courtPicture = [](int value) {
        static const char* ranks[] = {"jack", "queen", "king"};
        static const char* suits[] = {"clubs", "diamonds", "hearts", "spades"};
        const int rank = Tivra3PrimeCommon::RankOf(value);
        return std::string("court_") + ranks[rank - 10] + "_" + suits[Tivra3PrimeCommon::SuitOf(value)];
    };
    // The deal's deck, which every dealt card leaves from.
    tivra::SceneObject* dealing = Owner().CreateChild("DealDeck");
    auto* dealFace = dealing->AddComponent<Tivra3PrimeCommon::CardFace>();
    dealFace->Build(options);
    // Any card would do here, because the deck is turned face down at once.
    dealFace->SetCard(0);
    dealFace->SetFaceDown(true, false);
    // Above the slots' outlines and texts, which are at -5 to -3, and below the cards, which start
    // at 10.
    dealFace->SetSortingOrder(-1);
    dealDeck = tivra::Ref(dealFace);
    dealing->SetActive(false);
    // A card's value is also its index in `views`; PlaceOf, the rules' card numbers and the
    // sorting in Fling all rely on that.
    for (int v = 0; v < 52; ++v) {
        CardView& view = views[v];
        tivra::SceneObject* card = Owner().CreateChild("Card");
        view.object = tivra::Ref<tivra::SceneObject>(card);
        auto* face = card->AddComponent<Tivra3PrimeCommon::CardFace>();
        face->Build(options);
        face->SetCard(v);
        view.face = tivra::Ref(face);
        auto* box = card->AddComponent<tivra::BoxCollider2D>();
        box->size = cardSize;
        view.collider = tivra::Ref(box);
        Tivra3PrimeCommon::CardMotionEffects motion = Tivra3PrimeCommon::CardMotionEffects::Build(
            card, cardSize.x, tivra::Color(0.9f, 1, 0.95f, 0.22f), backPicture.c_str());
        view.trail = motion.trail;
        view.blur = std::move(motion.blur);
        auto* label = card->AddComponent<tivra::Inspectable>();
        label->label = Tivra3PrimeCommon::CardName(v);
        view.inspect = tivra::Ref(label);
        // Cards stay hidden until PlaceCard first meets them in the game, because that is when
        // their starting point is chosen.
        card->SetActive(false);
    }
    SetLayout(*layout);
}

// Moves the slots and the backing at once but leaves the cards alone: their homes are worked out
// from the layout in the next frame, and they ease over. The layout is held by pointer, so it must
// not be a temporary.
void BoardView::SetLayout(const LayoutConfig& l) {
    layout = &l;
    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i]->SetLocalPosition(SlotPosition(Place::Tableau(int(i))));
    }
    for (int f = 0; f < 4; ++f) {
        foundations[f]->SetLocalPosition(SlotPosition(Place::Foundation(f)));
    }
    deck->SetLocalPosition(DeckPosition());
    // Centred between the first and last foundation, as wide as they reach plus one outline.
    const Vec3 first = SlotPosition(Place::Foundation(0)), last = SlotPosition(Place::Foundation(3));
    backing->Owner().SetLocalPosition((first + last) * 0.5f);
    // The first and last foundation are three spacings apart, so the width is 3 * cardXSpacing
    // plus one outline.
    backing->size = {last.x - first.x + l.foundationOutlineBaseSize.x, l.foundationOutlineBaseSize.y};
}

// Does nothing before Build, when there is no strip to paint yet.
void BoardView::UseColors(std::shared_ptr<ColorConfig> colors) {
    if (tivra::SpriteRenderer* strip = backing.TryGet()) {
        auto* paint = strip->Owner().AddComponent<ColorSchemeObject>();
        paint->colorType = ColorType::Accent;
        paint->Use(std::move(colors));
    }
}

// May come before Build, which then takes the stored name for the faces and the blur; afterwards
// the pictures already made are changed in place.
void BoardView::SetBack(const std::string& picture) {
    backPicture = picture;
    if (dealDeck) {
        dealDeck->SetBack(picture);
    }
    for (CardView& view : views) {
        for (const tivra::Ref<tivra::SpriteRenderer>& ghost : view.blur) {
            ghost->sprite = ArtLibrary::World(picture);
        }
    }
    for (CardView& view : views) {
        if (view.face) {
            view.face->SetBack(picture);
        }
    }
}

// Style 1 gives the large index and any other value the usual one. The choice is not stored, so it
// reaches only faces that exist already.
void BoardView::SetStyle(int style) {
    for (CardView& view : views) {
        if (view.face) {
            view.face->SetLargeIndex(style == 1);
        }
    }
}

// Handles slots and not cards: a place that is neither tableau nor foundation gets the stock's
// position.
Vec3 BoardView::SlotPosition(Place slot) const {
    const int columnsCount = int(columns.size());
    if (slot.kind == Place::Kind::Tableau) {
        // Centres the row on tableauX: with seven columns, index 0 lies three spacings to the
        // left, index 3 on tableauX itself and index 6 three spacings to the right.
        return {(float(slot.index) - float(columnsCount - 1) / 2) * layout->cardXSpacing + layout->tableauX,
                layout->tableauY, 0};
    }
    if (slot.kind == Place::Kind::Foundation) {
        // The x of cellAndFoundation is subtracted while its y is used as it stands: an x of 2
        // puts the first foundation at -2, and the others follow to the right.
        return {layout->cardXSpacing * float(slot.index) - layout->cellAndFoundation.x, layout->cellAndFoundation.y, 0};
    }
    return DeckPosition();
}

Vec3 BoardView::DeckPosition() const {
    return {layout->deckLocation.x, layout->deckLocation.y, 0};
}

// Slot 1 lies on wasteLocation itself. Slot 0, which holds the stacked waste, is one spacing
// before it, and slot 2 is one spacing after.
Vec3 BoardView::WastePos(int slot) const {
    return {layout->wasteLocation.x + layout->wasteSpacing.x * float(slot - 1),
            layout->wasteLocation.y + layout->wasteSpacing.y * float(slot - 1), 0};
}

// The position drawn last and not the home, so a card in flight is found where the player sees it.
// The sideways offset of a shake is left out.
Vec3 BoardView::CardPosition(int card) const {
    return views[card].shown;
}

Vec3 BoardView::FlyoutPoint(const FlyoutAnchor& at) const {
    // An anchor without a valid card must not index outside `views`, so -1 reads card 0; for a
    // deck anchor that position is replaced below.
    const int card = std::clamp(at.card, 0, 51);
    Vec3 world = CardPosition(card);
    const GameLogic* game = currentGame ? currentGame() : nullptr;
    if (at.kind == FlyoutAnchor::Kind::Deck) {
        world = DeckPosition();
    } else if (at.kind == FlyoutAnchor::Kind::CardParent && game) {
        const Place parent = game->Card(card).parent;
        // A parent card is taken where it is drawn and an empty slot where it lies. With no parent
        // the card's own position stands.
        if (parent.IsCard()) {
            world = CardPosition(parent.index);
        } else if (!parent.IsNone()) {
            world = SlotPosition(parent);
        }
        if (at.lowered) {
            // Lowers the point by the extra spacing of open cards: with 0.30 for open and 0.10 for
            // face-down cards it drops 0.20. The max keeps a tighter open spacing from raising it.
            world.y -= std::max(topSpacing - layout->cardYSpacing, 0.0f);
        }
    }
    return world + Vec3(0, kFlyoutRise, 0);
}

// Turns a touched collider into a place. A null or unknown collider gives None, which callers have
// to expect.
Place BoardView::PlaceOf(const tivra::Collider2D* collider) const {
    if (!collider) {
        return Place::None();
    }
    if (collider == deckCollider.TryGet()) {
        return Place::Deck();
    }
    for (int v = 0; v < 52; ++v) {
        if (views[v].collider.TryGet() == collider) {
            return Place::Card(v);
        }
    }
    return Place::None();
}

// Squeezes the open cards of a long column so that it ends above the safe bottom. Runs before
// PlaceColumns, which reads the result in the same frame.
void BoardView::UpdateColumnSpacing() {
    const GameLogic& game = *currentGame();
    for (int c = 0; c < game.StackCount() && c < 7; ++c) {
        int n = 0, f = 0;
        for (int card = game.TableauChild(c); card >= 0; card = game.Card(card).child) {
            ++n;
            f += game.Card(card).faceDown ? 1 : 0;
        }
        float spacing = topSpacing;
        // Without an open card there is nothing to squeeze, and the division below would be by
        // zero.
        if (n > f && n > 0) {
            // The height left once the face-down steps and half a card are taken off. With
            // tableauY 2, three face-down steps of 0.1, a bottom of -4 and a card 1 high it is
            // 5.2, so 13 open cards get at most 0.4 each.
            const float room = layout->tableauY - layout->cardYSpacing * float(f) - safeBottom - cardSize.y * 0.5f;
            spacing = std::min(topSpacing, room / float(n - f));
        }
        // The floor keeps a sliver of each card showing, and keeps the order downwards even when
        // the room is zero or negative.
        columnSpacing[c] = std::max(0.05f, spacing);
    }
}

// Starts the shake or starts it over; PlaceCard runs the time down. A card outside 0 to 51 is
// ignored.
void BoardView::FailShake(int card) {
    if (card >= 0 && card < 52) {
        views[card].shake = Tivra3PrimeCommon::CardShake::kSeconds;
    }
}

void BoardView::DrawSwing(int card, bool towardsLeft) {
    if (card >= 0 && card < 52) {
        views[card].swing = kSwingSeconds;
        views[card].swingSide = towardsLeft ? 1.0f : -1.0f;
    }
}

void BoardView::Despawn() {
    // A negative value means not started. The time stops at 0 and not below, so a second call
    // neither restarts the shrinking nor brings the parts back.
    if (despawnLeft < 0) {
        despawnLeft = kDespawnSeconds;
    }
}

// The slots, the stock pile and the foundations' backing shrink away together, then go.
void BoardView::StepDespawn(float dt) {
    if (despawnLeft < 0) {
        return;
    }
    despawnLeft = std::max(0.0f, despawnLeft - dt);
    const float k = despawnLeft / kDespawnSeconds;
    std::vector<tivra::SceneObject*> parts{deck.TryGet(), &backing->Owner()};
    for (auto& column : columns) {
        parts.push_back(column.TryGet());
    }
    for (auto& foundation : foundations) {
        parts.push_back(foundation.TryGet());
    }
    for (tivra::SceneObject* part : parts) {
        if (!part) {
            continue;
        }
        // The square makes the shrinking quick at first: at half the time the scale is already a
        // quarter.
        part->SetLocalScale(k * k);
        if (despawnLeft <= 0) {
            part->SetActive(false);
        }
    }
}

void BoardView::DeckDespawn() {
    // Nothing here clears the flag again. The pile is updated right away so that it stops taking
    // touches before the next frame.
    deckGone = true;
    UpdateDeckPile();
}

void BoardView::Fling(int card, bool won, int suit) {
    CardView& view = views[card];
    // From here on PlaceCard skips the card and FlyCardsOffBoard moves it. The flag stays set
    // after the card has gone, so the rules' state cannot bring it back to the board.
    view.flying = true;
    // Negative chooses the flight; a value of 0 or more chooses the shrinking.
    view.shrinkLeft = -1;
    view.leftFaceDown = view.face->FaceDown();
    // With no callback set, effects count as full, here as in the other checks of this kind.
    if (fullEffects && !fullEffects()) {
        view.shrinkLeft = 0.25f;
        view.shrinkFrom = view.object->LocalScale();
    } else {
        const GlobalConfig& g = *globalConfig;
        // The tuning's speeds are those of a world about three times this board's.
        constexpr float kUnit = 0.35f;
        // Gravity and speeds are scaled to the board, so a speed of 10 becomes 3.5; the launch
        // range and the rotations pass unscaled.
        const Tivra3PrimeCommon::CardFlightTuning tuning{.launchRange = g.matchedCardLaunchRange,
                                                         .gravity = g.matchCardGravity * kUnit,
                                                         .velocityMin = g.matchedCardVelocityMinimum * kUnit,
                                                         .velocityMax = g.matchCardVelocityMaximum * kUnit,
                                                         .rotationMin = g.matchedCardRotationMinimum,
                                                         .rotationMax = g.matchedCardRotationMaximum};
        // The suit spreads the won cards: suits 0 to 3 give -0.5, -0.25, 0 and 0.25.
        view.flight = won ? Tivra3PrimeCommon::CardFlight::Sideways(tuning, float(suit - 2) * 0.25f)
                          : Tivra3PrimeCommon::CardFlight::Thrown(tuning, 0);
    }
    // Above the cards at rest, and a different order for each card, so flying cards that cross do
    // not flicker.
    view.face->SetSortingOrder(300 + card);
}

// A finished card is still marked as flying but its object is off, so both have to be checked.
bool BoardView::Flinging() const {
    for (const CardView& view : views) {
        if (view.flying && view.object && view.object->ActiveSelf()) {
            return true;
        }
    }
    return false;
}

Place NearestDropCandidate(Vec3 at, Vec3 home, Vec2 window, const std::vector<DropCandidate>& candidates) {
    // A target must be nearer than twice the distance dragged. A card moved 0.5 reaches targets
    // less than 1.0 away, and one that has barely left home finds none, so a small slip does not
    // become a move.
    float limit = 2 * glm::length(at - home);
    Place nearest = Place::None();
    for (const DropCandidate& c : candidates) {
        if (c.place.IsNone()) {
            continue;
        }
        const float dx = at.x - c.at.x, dy = at.y - c.at.y;
        if (std::abs(dx) >= window.x || std::abs(dy) >= window.y) {
            continue;
        }
        const float d = glm::length(at - c.at);
        // Strictly less, so of two targets equally far the earlier in the list wins.
        if (d < limit) {
            limit = d;
            nearest = c.place;
        }
    }
    return nearest;
}

// The place the dragged card would drop on now, or None. The rules name the candidate for each
// slot the card overlaps, and the nearest of those is taken.
Place BoardView::NearestTarget() const {
    const GameLogic& game = *currentGame();
    const int dragged = game.dragCard;
    if (dragged < 0) {
        return Place::None();
    }
    const Vec3 at = views[dragged].shown;
    std::vector<DropCandidate> candidates;
    const float halfW = cardSize.x / 2, halfH = cardSize.y / 2;
    // Tests the dragged card against a column reaching from the top card's upper edge to the
    // bottom card's lower edge. Cards that merely touch do not overlap.
    auto overlaps = [&](Vec3 top, Vec3 bottom) {
        return at.x + halfW > top.x - halfW && at.x - halfW < top.x + halfW && at.y + halfH > bottom.y - halfH &&
               at.y - halfH < top.y + halfH;
    };
    for (int c = 0; c < game.StackCount(); ++c) {
        const Vec3 slot = SlotPosition(Place::Tableau(c));
        Vec3 bottom = slot;
        for (int card = game.TableauChild(c); card >= 0; card = game.Card(card).child) {
            // The dragged card and those on it are in the finger's hand, so they must not lengthen
            // the column they came from.
            if (card == dragged) {
                break;
            }
            bottom = views[card].shown;
        }
        if (!overlaps(slot, bottom)) {
            continue;
        }
        const Place candidate = game.CandidateFor(Place::Tableau(c));
        // The distance is measured to the card that would be dropped on and not to the column's
        // slot, which may be far above it.
        candidates.push_back({candidate, candidate.IsCard() ? views[candidate.index].shown : slot});
    }
    for (int f = 0; f < 4; ++f) {
        const Vec3 slot = SlotPosition(Place::Foundation(f));
        if (overlaps(slot, slot)) {
            candidates.push_back({game.CandidateFor(Place::Foundation(f)), slot});
        }
    }
    return NearestDropCandidate(at, views[dragged].home, globalConfig->cancelDragThreshold, candidates);
}

void BoardView::UpdateDeckPile() {
    const GameLogic& game = *currentGame();
    const int count = game.DeckCountShown();
    if (deckGone) {
        // The game is over: the pile keeps no count and offers no redeal while its cards leave.
        deckCount->Owner().SetActive(false);
        redealText->Owner().SetActive(false);
        deckCollider->SetEnabled(false);
        deckInspect->takesTouches = false;
        return;
    }
    deckCount->Owner().SetActive(count > 0);
    deckCount->SetText(std::to_string(std::max(0, count)));
    const int left = game.FreeRedealsLeft();
    std::string text;
    // Written for a count of 1 as well, because the note may already show under the last card: one
    // free redeal reads "1 free redeal", two read "2 free redeals", and with none left the price
    // shows if there is one.
    if (count >= 0 && count <= 1) {
        if (left > 0) {
            text = std::to_string(left) + " free\nredeal" + (left == 1 ? "" : "s");
        } else if (game.Config().ScorePerNewDeck != 0) {
            text = std::to_string(int(game.Config().ScorePerNewDeck)) + "\nper redeal";
        }
    }
    redealText->SetText(text);
    redealText->Owner().SetActive(count == 0 || (count == 1 && game.currentTopOfDeck == 0));
    // Below 0 no stock or waste card is left to place, so the pile has nothing to deal or turn
    // over.
    deckCollider->SetEnabled(game.topOfDeck >= 0);
    deckInspect->takesTouches = game.topOfDeck >= 0 && game.cardInputAllowed();
}

void BoardView::OnLateUpdate() {
    if (!currentGame || !currentGame()) {
        return;
    }
    const GameLogic& game = *currentGame();
    const float dt = tivra::Time::DeltaTime();
    // The order matters: spacing comes before the columns that use it, the deal's deck before the
    // cards that start from it, and the flying cards after the placing that skips them.
    UpdateColumnSpacing();
    UpdateDeckPile();
    StepDealDeck(game, dt);
    PlaceColumns(game, dt);
    PlaceFoundations(game, dt);
    PlaceStockAndWaste(game, dt);
    FlyCardsOffBoard(dt);
    StepDespawn(dt);
    // The deal's deck goes with the last card of the stock.
    if (tivra::SceneObject& deal = dealDeck->Owner();
        deal.ActiveSelf() && (!game.DealRunning() || int(game.deckCards.size()) > game.topOfDeck)) {
        deal.SetActive(false);
    }
}

// While the deal hands out its cards a face-down deck stands low on the table, above the bottom buttons; with full
// effects it first slides in from the left.
void BoardView::StepDealDeck(const GameLogic& game, float dt) {
    tivra::SceneObject& deal = dealDeck->Owner();
    // The age tells the stages apart: negative is waiting for the deal, and 0 or more with the
    // deck hidden is over, so the deck does not come back for a later deal.
    if (dealDeckAge < 0) {
        if (!game.DealRunning()) {
            return;
        }
        dealDeckAge = 0;
        deal.SetActive(true);
    } else if (!deal.ActiveSelf()) {
        return;
    } else {
        dealDeckAge += dt;
    }
    float away = 0;
    if (!fullEffects || fullEffects()) {
        const float u = 1 - std::min(1.0f, dealDeckAge / kDealDeckSlideSeconds);
        // The fourth power brakes hard: halfway through the slide only a sixteenth of the distance
        // is left.
        away = kDealDeckSlide * u * u * u * u;
    }
    // Kept as a member because PlaceCard starts newly shown cards from this point.
    dealDeckAt = {-away, safeBottom + 0.5f, 0};
    deal.SetLocalPosition(dealDeckAt);
}

// Each column's cards from its slot down, face-down cards closer together than open ones.
void BoardView::PlaceColumns(const GameLogic& game, float dt) {
    for (int col = 0; col < game.StackCount(); ++col) {
        Vec3 at = SlotPosition(Place::Tableau(col));
        int depth = 0;
        bool parentDown = false;
        for (int card = game.TableauChild(col); card >= 0; card = game.Card(card).child) {
            if (depth > 0) {
                // The gap depends on the card above: one lying on a face-down card sits close, one
                // on an open card uses the squeezed spacing. Columns past the seventh share the
                // seventh's.
                const float step = parentDown ? layout->cardYSpacing : columnSpacing[std::min(col, 6)];
                // Hangs from where the parent is drawn, already updated in this pass, so a whole
                // run follows a moving or dragged card. The small step in z keeps each card in
                // front of its parent.
                at = views[game.Card(card).parent.index].shown + Vec3(0, -step, -0.01f);
            }
            PlaceCard(game, card, at, 10 + depth, dt);
            parentDown = game.Card(card).faceDown;
            ++depth;
        }
    }
}

void BoardView::PlaceFoundations(const GameLogic& game, float dt) {
    for (int f = 0; f < 4; ++f) {
        const Vec3 slot = SlotPosition(Place::Foundation(f));
        int depth = 0;
        for (int card = game.FoundationChild(f); card >= 0; card = game.Card(card).child) {
            const Vec3 at = depth == 0 ? slot : views[game.Card(card).parent.index].shown + Vec3(0, 0, -0.01f);
            PlaceCard(game, card, at, 10 + depth, dt);
            ++depth;
        }
    }
}

void BoardView::PlaceStockAndWaste(const GameLogic& game, float dt) {
    const int hidden = game.HiddenWasteCount();
    for (int i = 0; i <= game.topOfDeck && i < int(game.deckCards.size()); ++i) {
        const int card = game.deckCards[i];
        const CardState& c = game.Card(card);
        Vec3 at = DeckPosition();
        int order = 40 + i;
        switch (c.deckPlace.kind) {
            case DeckPlace::Kind::Stock:
                // The offset stops growing at slot 3, so a deep stock looks no thicker than a few
                // cards.
                at = DeckPosition() + Vec3(layout->deckStackOffset.x, layout->deckStackOffset.y, 0) *
                                          float(std::min(c.deckPlace.slot, 3));
                break;
            case DeckPlace::Kind::WasteFan:
                // The fan shifts by 0.004 for each hidden waste card, up to 0.016 for four or
                // more, so the stack beneath seems to grow.
                at = WastePos(c.deckPlace.slot) + Vec3(0.004f * float(std::min(hidden, 4)), 0, 0);
                order = 100 + c.deckPlace.slot;
                break;
            case DeckPlace::Kind::WasteStack:
                at = WastePos(0);
                // The remainder keeps the stack between 70 and 99, under the fan at 100 and up.
                // With topOfDeck 23, index 20 draws at 73 and index 19 above it at 74.
                order = 70 + (game.topOfDeck - i) % 30;
                break;
            default:
                break;
        }
        PlaceCard(game, card, at, order, dt);
    }
}

// A card glides to `home` over the rules' move, or eases there; the dragged card follows the finger, the cards on
// it ride along, and a rejected card shakes. Moving and dragged cards draw above the rest.
void BoardView::PlaceCard(const GameLogic& game, int v, Vec3 home, int order, float dt) {
    CardView& view = views[v];
    // A flung card is off the board: the stock's cards still count as dealt, but fly with the rest.
    if (view.flying) {
        return;
    }
    const CardState& c = game.Card(v);
    if (!view.object->ActiveSelf()) {
        view.object->SetActive(true);
        // First showing: during the deal a card leaves the deal's deck. Otherwise stock cards, and
        // any card before the start is complete, leave the stock, and the rest appear at home.
        if (dealDeck->Owner().ActiveSelf()) {
            view.shown = dealDeckAt;
        } else {
            view.shown = c.deckIndex >= 0 || !game.startSequenceComplete ? DeckPosition() : home;
        }
        view.from = view.shown;
        // Without this the trail would streak from where the object was last active to the new
        // start.
        view.trail->Clear();
        view.lastShown = view.shown;
    }
    view.trail->emitting = c.moveLeft >= 0 && (!fullEffects || fullEffects());
    // The time left normally falls, so a rise, or a start from negative, means a new move. It
    // begins where the card is drawn, so a move that interrupts another does not jump.
    if (c.moveLeft >= 0 && (c.moveLeft > view.lastMoveLeft || view.lastMoveLeft < 0)) {
        view.from = view.shown;
    }
    view.lastMoveLeft = c.moveLeft;
    view.home = home;
    if (c.moveLeft >= 0 && c.moveTotal > 0) {
        // With 0.15 of 0.3 seconds left the card has covered 0.875 of the way. The target is this
        // frame's home, so a home that shifts on the way is still reached.
        const float t = EaseOutCubic(1 - c.moveLeft / c.moveTotal);
        view.shown = view.from + (home - view.from) * t;
        order += 200;
    } else {
        // At 60 frames a second this closes 30 percent of the gap per frame. The min stops a long
        // frame from overshooting, and the snap below ends the endless approach.
        view.shown = view.shown + (home - view.shown) * std::min(1.0f, dt * 18);
        if (glm::length(home - view.shown) < 0.002f) {
            view.shown = home;
        }
    }
    // The card the finger holds follows it; the cards on it ride along from its position.
    const bool riding = c.parent.IsCard() && game.Card(c.parent.index).dragged;
    if (c.dragged && !riding) {
        // Added to the home and not to the last position, or the offset would pile up frame by
        // frame. A riding card is left out because its home already comes from its shifted parent.
        view.shown = home + Vec3(dragOffset.x, dragOffset.y, 0);
    }
    if (c.dragged) {
        order += 400;
    }
    Vec3 drawn = view.shown;
    // The shake goes into the drawn position alone; in `shown` it would disturb the easing and
    // move the cards hanging from this one.
    drawn.x += Tivra3PrimeCommon::CardShake::Step(view.shake, dt);
    view.object->SetLocalPosition(drawn);
    if (view.swing > 0) {
        view.swing = std::max(0.0f, view.swing - dt);
        // Half a sine wave: upright at the start, full tilt and lift at half time. The last step
        // forces 0, so the card ends at exactly no rotation and scale 1.
        const float s = view.swing > 0 ? std::sin(3.14159265f * (1 - view.swing / kSwingSeconds)) : 0.0f;
        view.object->SetLocalRotation(tivra::AngleAxis(view.swingSide * kSwingDegrees * s, Vec3(0, 0, 1)));
        view.object->SetLocalScale(1 + kSwingLift * s);
    }
    view.face->SetSortingOrder(order);
    ShowDealBlur(game, view, c);
    ShowCardState(game, v);
}

// With full effects, a card the deal throws, while it shows its back, draws a few blurred backs along its last step.
void BoardView::ShowDealBlur(const GameLogic& game, CardView& view, const CardState& c) {
    const bool thrown = (!fullEffects || fullEffects()) && c.moveLeft >= 0 && game.DealRunning() &&
                        !game.DealHurried() && view.face->ShowingBack();
    const Vec3 step = view.lastShown - view.shown;
    const bool shown = thrown && glm::length(step) > 0.005f;
    for (size_t k = 0; k < view.blur.size(); ++k) {
        tivra::SpriteRenderer* ghost = view.blur[k].TryGet();
        if (!ghost) {
            continue;
        }
        ghost->Owner().SetActive(shown);
        if (shown) {
            // The step points back to the last position, so the ghosts trail at 0.7, 1.4 and 2.1
            // steps, with opacity falling from 0.32 to 0.23 and 0.14.
            ghost->Owner().SetLocalPosition(Vec3(step.x, step.y, 0) * (0.7f * float(k + 1)));
            ghost->color = tivra::Color(1, 1, 1, 0.32f - 0.09f * float(k));
        }
    }
    // Updated even when no blur shows, so that a step always spans one frame.
    view.lastShown = view.shown;
}

// The card's face, its touch area, tint, shadow and glow as the rules' state says.
void BoardView::ShowCardState(const GameLogic& game, int v) {
    CardView& view = views[v];
    const CardState& c = game.Card(v);
    // A changed count plays the flip once. A side that differs without a new count is set at once
    // with no animation.
    if (c.flipCount != view.flips) {
        view.flips = c.flipCount;
        view.face->SetFaceDown(c.faceDown, true, 0, c.flipSeconds);
    } else if (view.face->FaceDown() != c.faceDown) {
        view.face->SetFaceDown(c.faceDown, false);
    }
    const bool pickable = c.inputAllowed && c.moveLeft < 0 && !view.face->Flipping() && game.startSequenceComplete;
    view.collider->SetEnabled(pickable);
    if (c.largeCollider && c.root.kind == Place::Kind::Tableau) {
        // Stretches the touch area up to the column's slot. A card 1.2 below it gets 1.2 more
        // height and an offset of 0.6, which leaves the lower edge where it was.
        const float h = SlotPosition(c.root).y - view.shown.y;
        view.collider->size = {cardSize.x, cardSize.y + h};
        view.collider->offset = {0, h / 2};
    } else {
        view.collider->size = cardSize;
        view.collider->offset = {0, 0};
    }
    view.face->SetTint(c.inputAllowed || c.faceDown, false);
    // Only the top of the stock, at currentTopOfDeck - 1, casts a shadow; those of the cards under
    // it would add up to a dark edge.
    const bool underStock = c.deckPlace.kind == DeckPlace::Kind::Stock && c.deckIndex != game.currentTopOfDeck - 1;
    const bool underWaste = c.deckPlace.kind == DeckPlace::Kind::WasteStack;
    view.face->SetShadow(!underStock && !underWaste &&
                         (c.parent.kind != Place::Kind::Card || c.dragged || c.moveLeft >= 0));
    view.face->SetGlow(game.selectedCard == v && game.cardInputAllowed() && !c.dragged);
    view.inspect->SetEnabled(!c.faceDown);
    view.inspect->takesTouches = pickable && game.cardInputAllowed();
}

void BoardView::FlyCardsOffBoard(float dt) {
    // Cards taken off the board fly away, or shrink to nothing.
    for (int v = 0; v < 52; ++v) {
        CardView& view = views[v];
        if (!view.flying || !view.object->ActiveSelf()) {
            continue;
        }
        // ShowCardState no longer runs for a flung card, so its touch area and label have to be
        // switched off here.
        view.collider->SetEnabled(false);
        view.inspect->SetEnabled(false);
        bool on = true;
        if (view.shrinkLeft >= 0) {
            view.shrinkLeft -= dt;
            on = view.shrinkLeft > 0;
            // At 0.125 seconds left the card has half the scale it was flung with; the max keeps
            // the last step from turning it negative.
            view.object->SetLocalScale(view.shrinkFrom * std::max(0.0f, view.shrinkLeft / 0.25f));
        } else {
            on = view.flight.Step(dt, *view.object, view.shown);
            // A card that left face down stays so throughout, while an open one shows its back
            // whenever the flight has it turned.
            view.face->SetFaceDown(view.leftFaceDown || view.flight.ShowsBack(), false);
        }
        if (!on) {
            // Hiding the object is what ends the flight: the loop above skips it from now on, and
            // Flinging stops counting it.
            view.object->SetActive(false);
        }
    }
}

}  // namespace Tivra3PrimeKlondike
