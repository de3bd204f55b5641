/*
 * Turns the rules' state into scene objects, reading the game through a const pointer and keeping
 * no copy of who lies where. Build must run first: it makes the slots and one hidden view per
 * card, numbered as the rules number the cards. From then on OnLateUpdate drives the frame: it
 * updates the slots, walks the chains of children from columns, foundations and cells, and hands
 * the cards found there to PlaceCard, then deals with the views no chain reached. The position
 * kept in a view's `shown` links the parts: PlaceCard moves it, NearestTarget measures from it,
 * and a flight sets out from it.
 */
#include "games/freecell/cards/board_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"
#include "games/common/art/art_library.h"
#include "games/common/cards/card_face.h"
#include "games/common/cards/card_shake.h"
#include "games/common/cards/card_value.h"

namespace Tivra3PrimeSolitaireFreecell {

using Tivra3PrimeCommon::ArtLibrary;

namespace {

// Adds a child that shows a named picture, scaled by one factor so that it spans `width` and its
// height follows in proportion. A picture that is missing or has no width leaves the scale as it
// was, which also avoids a division by zero.
tivra::SceneObject* Picture(tivra::SceneObject* parent, const char* name, const char* picture, float width, int order) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* renderer = object->AddComponent<tivra::SpriteRenderer>();
    renderer->sprite = ArtLibrary::World(picture);
    renderer->sortingOrder = order;
    if (renderer->sprite && renderer->sprite->Size().x > 0) {
        object->SetLocalScale(width / renderer->sprite->Size().x);
    }
    return object;
}

}  // namespace

// The outline and hint sort at -5 and -4, below the cards, whose orders start at 10; the lock at
// 60 lies above a card resting in the cell. Only a cell gets a lock and an inspect label, so code
// shared by the three kinds of slot must test `inspect` before using it.
BoardView::SlotView BoardView::MakeSlot(const std::string& name, const char* picture, Place place) {
    SlotView slot;
    tivra::SceneObject* object = Owner().CreateChild(name);
    slot.object = tivra::Ref<tivra::SceneObject>(object);
    Picture(object, "Outline", picture, cardSize.x * 1.04f, -5);
    slot.hint = tivra::Ref<tivra::SceneObject>(Picture(object, "Hint", "hint_mark", cardSize.x * 1.3f, -4));
    slot.hint->SetActive(false);
    auto* box = object->AddComponent<tivra::BoxCollider2D>();
    box->size = cardSize;
    // Starts off, so that a cell takes no touch until UpdateSlots has asked the rules.
    box->SetEnabled(false);
    slot.collider = tivra::Ref(box);
    if (place.kind == Place::Kind::Cell) {
        slot.lock = tivra::Ref<tivra::SceneObject>(Picture(object, "Lock", "cell_lock", cardSize.x * 0.98f, 60));
        auto* inspect = object->AddComponent<tivra::Inspectable>();
        inspect->label = "Locked cell";
        slot.inspect = tivra::Ref(inspect);
    }
    return slot;
}

// `current` must already return a game here, since it is used unchecked; later it may return null,
// which Relayout and OnLateUpdate test for. `config` is kept by address and read again in
// PlaceCard and Fling.
void BoardView::Build(std::function<const GameLogic*()> current, const GlobalConfig& config) {
    currentGame = std::move(current);
    globalConfig = &config;
    const GameLogic& game = *currentGame();
    // The deal makes the cells; their number is known from the configuration already.
    for (int i = 0; i < 4 + game.Config().ExtraCells(); ++i) {
        cells.push_back(MakeSlot("Cell" + std::to_string(i), "cell_slot", Place::Cell(i)));
    }
    for (int f = 0; f < 4; ++f) {
        foundations[f] = MakeSlot("Foundation" + std::to_string(f), "foundation_slot", Place::Foundation(f));
    }
    for (int c = 0; c < 8; ++c) {
        columns[c] = MakeSlot("Column" + std::to_string(c), "column_slot", Place::Column(c));
    }

    Tivra3PrimeCommon::CardFaceOptions options;
    options.size = cardSize;
    options.back = "card_back_teal";
    options.rankSize = 0.19f;
    options.red = tivra::Color::Hex(0xd62d4f);
    options.black = tivra::Color::Hex(0x18203c);
    const GlobalConfig& g = config;
    options.playableTint = g.enabledColor;
    options.unplayableTint = g.disabledColor;
    options.hintTint = g.hintColor;
    options.tintFadeTime = g.colorFadeTime;
    // One court picture a colour and rank: Jack, Queen and King in black and in red.
    options.courtWidth = kCourtWidth;
    options.courtPicture = [](int face) {
        static const char* ranks[] = {"jack", "queen", "king"};
        const int rank = Tivra3PrimeCommon::RankOf(face);
        // The rank counts from 10 for a jack, so a red queen, rank 11, takes ranks[1] and gives
        // "court_queen_red". A rank outside 10 to 12 would read beyond the array.
        return std::string("court_") + ranks[rank - 10] + (Tivra3PrimeCommon::IsRed(face) ? "_red" : "_black");
    };
    // The index of a view is the card's number in the rules, and the per-frame code indexes by it
    // unchecked, so the deck must not grow past this size afterwards.
    views.resize(size_t(game.DeckSize()));
    for (int v = 0; v < game.DeckSize(); ++v) {
        CardView& view = views[v];
        tivra::SceneObject* card = Owner().CreateChild("Card");
        view.object = tivra::Ref<tivra::SceneObject>(card);
        auto* face = card->AddComponent<Tivra3PrimeCommon::CardFace>();
        face->Build(options);
        face->SetCard(game.FaceOf(v));
        face->SetFaceDown(false, false);
        view.face = tivra::Ref(face);
        auto* box = card->AddComponent<tivra::BoxCollider2D>();
        box->size = cardSize;
        view.collider = tivra::Ref(box);
        auto* label = card->AddComponent<tivra::Inspectable>();
        label->label = Tivra3PrimeCommon::CardName(game.FaceOf(v));
        view.inspect = tivra::Ref(label);
        // Hidden until PlaceCard first finds the card in a chain; being inactive is also what
        // tells it to start the card from below the board.
        card->SetActive(false);
    }
    Relayout();
}

// Moves the slots alone. The cards' homes are worked out from SlotPosition in the next late
// update, so resting cards glide after their slots instead of jumping.
void BoardView::Relayout() {
    if (!currentGame || !currentGame()) {
        return;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i].object->SetLocalPosition(SlotPosition(Place::Cell(int(i))));
    }
    for (int f = 0; f < 4; ++f) {
        foundations[f].object->SetLocalPosition(SlotPosition(Place::Foundation(f)));
    }
    for (int c = 0; c < 8; ++c) {
        columns[c].object->SetLocalPosition(SlotPosition(Place::Column(c)));
    }
}

// Needs a live game, as do ColumnSpacing and NearestTarget; callers check for one first.
Vec3 BoardView::SlotPosition(Place slot) const {
    return currentGame()->SlotPosition(slot);
}

// The position without any shake added. A number outside the deck throws std::out_of_range.
Vec3 BoardView::CardPosition(int card) const {
    return views.at(card).shown;
}

// Compares the collider with those of the cards first and then of the slots. A null or unknown
// collider gives None.
Place BoardView::PlaceOf(const tivra::Collider2D* collider) const {
    if (!collider) {
        return Place::None();
    }
    for (size_t v = 0; v < views.size(); ++v) {
        if (views[v].collider.TryGet() == collider) {
            return Place::Card(int(v));
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].collider.TryGet() == collider) {
            return Place::Cell(int(i));
        }
    }
    for (int c = 0; c < 8; ++c) {
        if (columns[c].collider.TryGet() == collider) {
            return Place::Column(c);
        }
    }
    for (int f = 0; f < 4; ++f) {
        if (foundations[f].collider.TryGet() == collider) {
            return Place::Foundation(f);
        }
    }
    return Place::None();
}

float BoardView::ColumnSpacing(int column) const {
    const GameLogic& game = *currentGame();
    const float plain = game.Layout().cardYSpacing;
    const int n = game.CountCards(Place::Column(column));
    // A single card needs no gap, and returning here keeps n - 1 from being zero below.
    if (n <= 1) {
        return plain;
    }
    // Evenly closed up so that the last card ends on the safe line.
    const float floor =
        column >= 0 && size_t(column) < columnSafeBottoms.size() ? columnSafeBottoms[size_t(column)] : safeBottom;
    // The distance the last card's centre may lie below the first's, with half a card left for its
    // lower edge. For a slot at y 1.0, a card 0.78 high and a line at -3.4, it is 1.0 - 0.39 + 3.4
    // = 4.01.
    const float room = SlotPosition(Place::Column(column)).y - cardSize.y * 0.5f - floor;
    // With that room of 4.01, 14 cards have 13 gaps of at most about 0.308. The plain spacing caps
    // the gap, so short columns do not stretch, and 0.08 is the least, so that cards stay apart
    // even if a very long column then passes the line.
    return std::max(0.08f, std::min(plain, room / float(n - 1)));
}

// Picks among the places the rules offer as candidates, needing an overlap with the dragged card
// and then taking the smallest distance.
Place BoardView::NearestTarget() const {
    const GameLogic& game = *currentGame();
    const int dragged = game.dragCard();
    if (dragged < 0) {
        return Place::None();
    }
    const Vec3 at = views[dragged].shown;
    const float halfW = cardSize.x / 2, halfH = cardSize.y / 2;
    Place nearest = Place::None();
    float best = 0;
    // The area tested runs from the slot down to the last card, so a drop anywhere along a column
    // counts, but the distance is taken to the last card alone. Squared distances are enough for
    // comparing. On a tie the earlier candidate stays, in the order columns, foundations, cells.
    auto consider = [&](Place candidate, Vec3 top, Vec3 bottom) {
        if (candidate.IsNone()) {
            return;
        }
        const bool overlaps = at.x + halfW > top.x - halfW && at.x - halfW < top.x + halfW &&
                              at.y + halfH > bottom.y - halfH && at.y - halfH < top.y + halfH;
        if (!overlaps) {
            return;
        }
        const float dx = at.x - bottom.x, dy = at.y - bottom.y;
        const float d = dx * dx + dy * dy;
        if (nearest.IsNone() || d < best) {
            nearest = candidate;
            best = d;
        }
    };
    for (int c = 0; c < 8; ++c) {
        const Vec3 slot = SlotPosition(Place::Column(c));
        int last = -1;
        // Stops at the dragged card, so its own column is judged by the card it was lifted from,
        // or as an empty slot if it was the first.
        for (int card = game.ColumnAt(c).child; card >= 0 && card != dragged; card = game.Card(card).child) {
            last = card;
        }
        if (last < 0) {
            consider(game.CandidateFor(Place::Column(c)), slot, slot);
        } else if (!game.Card(last).dragged) {
            consider(game.CandidateFor(Place::Card(last)), slot, views[last].shown);
        }
    }
    for (int f = 0; f < 4; ++f) {
        const Vec3 slot = SlotPosition(Place::Foundation(f));
        const int top = game.LastCardOfChain(game.FoundationAt(f).child);
        // A foundation with cards is asked about through its top card, an empty one through the
        // slot itself.
        consider(top < 0 ? game.CandidateFor(Place::Foundation(f)) : game.CandidateFor(Place::Card(top)), slot, slot);
    }
    for (int i = 0; i < game.CellCount(); ++i) {
        const Vec3 slot = SlotPosition(Place::Cell(i));
        consider(game.CandidateFor(Place::Cell(i)), slot, slot);
    }
    return nearest;
}

// Only sets the time left; PlaceCard runs it down and applies the sideways step. A number out of
// range, such as -1 for no card, is ignored.
void BoardView::FailShake(int card) {
    if (card >= 0 && card < int(views.size())) {
        views[card].shake = Tivra3PrimeCommon::CardShake::kSeconds;
    }
}

// Moving `leave` from -1 to 0 starts the shrinking that UpdateSlots carries out. The hints are put
// out here because UpdateSlots no longer touches them on a leaving slot.
void BoardView::SlotsLeave() {
    auto leave = [](SlotView& slot) {
        if (slot.hint) {
            slot.hint->SetActive(false);
        }
        slot.leave = 0;
    };
    for (SlotView& s : cells) {
        leave(s);
    }
    for (SlotView& s : foundations) {
        leave(s);
    }
    for (SlotView& s : columns) {
        leave(s);
    }
}

// The flight is stepped in OnLateUpdate only for an active card that lies in no chain; while the
// rules still hold it in a pile, PlaceCard goes on placing it.
void BoardView::Fling(int card, bool won, int suit) {
    CardView& view = views.at(card);
    const GlobalConfig& g = *globalConfig;
    const Tivra3PrimeCommon::CardFlightTuning tuning{.launchRange = g.matchedCardLaunchRange,
                                                     .gravity = g.matchCardGravity,
                                                     .velocityMin = g.matchedCardVelocityMinimum,
                                                     .velocityMax = g.matchCardVelocityMaximum,
                                                     .rotationMin = g.matchedCardRotationMinimum,
                                                     .rotationMax = g.matchedCardRotationMaximum};
    // A won game's cards leave level, the faster the higher their suit; a lost game's are thrown up slowly.
    view.flight = won ? Tivra3PrimeCommon::CardFlight::Level(tuning, float(suit) * 0.25f)
                      : Tivra3PrimeCommon::CardFlight::Thrown(tuning, 0);
    // Kept because the flight turns the card: the back shows if it left face down or if the flight
    // shows it.
    view.leftFaceDown = view.face->FaceDown();
    view.flying = true;
    view.face->SetSortingOrder(500 + card);
}

void BoardView::UpdateSlots(float dt) {
    const GameLogic& game = *currentGame();
    auto leaving = [dt](SlotView& slot) {
        if (slot.leave < 0) {
            return false;
        }
        slot.leave += dt;
        // Full size at 0 and nothing after a third of a second; at 0.1 s the scale is 0.7.
        const float scale = std::max(0.0f, 1 - slot.leave * 3);
        slot.object->SetLocalScale(scale);
        if (scale <= 0) {
            slot.object->SetActive(false);
        }
        slot.collider->SetEnabled(false);
        if (slot.inspect) {
            slot.inspect->SetEnabled(false);
        }
        return true;
    };
    for (int i = 0; i < int(cells.size()); ++i) {
        SlotView& slot = cells[i];
        // `leaving` comes first so that its clock runs for a cell beyond the rules' count too.
        // Before the game starts such cells stay visible, since Build made them from the
        // configuration; afterwards they are hidden.
        if (leaving(slot) || i >= game.CellCount()) {
            slot.object->SetActive(i < game.CellCount() || !game.GameStarted);
            continue;
        }
        const CellState& cell = game.CellAt(i);
        slot.lock->SetActive(cell.IsLocked());
        slot.hint->SetActive(cell.hint);
        const bool touch = game.SlotTakesTouch(Place::Cell(i)) && !game.GameEnded;
        slot.collider->SetEnabled(touch);
        slot.inspect->SetEnabled(cell.IsLocked());
        // The touch is also held back while a move runs, though the collider stays on.
        slot.inspect->takesTouches = touch && game.GameStarted && !game.MoveRunning();
    }
    for (int f = 0; f < 4; ++f) {
        if (!leaving(foundations[f])) {
            foundations[f].hint->SetActive(game.FoundationAt(f).hint);
        }
    }
    for (int c = 0; c < 8; ++c) {
        if (!leaving(columns[c])) {
            columns[c].hint->SetActive(game.ColumnAt(c).hint);
        }
    }
}

// Moves one card towards `home` and sets its order, touch and look. The order is raised by 200
// while moving and by 400 while dragged, to draw it above resting cards.
void BoardView::PlaceCard(int v, Vec3 home, int order, float dt) {
    const GameLogic& game = *currentGame();
    CardView& view = views[v];
    const CardState& c = game.Card(v);
    if (!view.object->ActiveSelf()) {
        view.object->SetActive(true);
        // Dealt cards come up from below the board.
        view.shown = Vec3(0, -3, 0);
        view.from = view.shown;
    }
    // The time left falls during a move, so a rise, say from 0.05 to 0.2, means a new move has
    // begun. The glide then starts from where the card is shown, even halfway through the last
    // one. The stored time must be updated after this test.
    if (c.moveLeft >= 0 && (c.moveLeft > view.lastMoveLeft || view.lastMoveLeft < 0)) {
        view.from = view.shown;
    }
    view.lastMoveLeft = c.moveLeft;
    const GlobalConfig& g = *globalConfig;
    if (c.moveLeft >= 0 && c.moveTotal > 0) {
        // With 0.05 left of 0.2, t is 0.75. Since `home` is passed in afresh each frame, the glide
        // still ends in the right place if the layout shifts meanwhile.
        const float t = std::clamp(1 - c.moveLeft / c.moveTotal, 0.0f, 1.0f);
        view.shown = view.from + (home - view.from) * tivra::Evaluate(g.cardMoveType, t);
        order += 200;
    } else {
        // A card whose column closes up or opens out glides to its new place.
        view.shown = view.shown + (home - view.shown) * std::clamp(dt * g.stackLerpSpeed, 0.0f, 1.0f);
        if (glm::length(home - view.shown) < 0.002f) {
            view.shown = home;
        }
    }
    const bool riding = c.parent.IsCard() && game.Card(c.parent.index).dragged;
    if (c.dragged && !riding) {
        // Replaces the glide, so the card follows the offset without lag. As it is stored in
        // `shown`, the glide after a release starts from here.
        view.shown = home + Vec3(dragOffset.x, dragOffset.y, 0);
    }
    if (c.dragged) {
        order += 400;
    }
    // The shake goes into a copy; added to `shown`, it would build up and shift the start of the
    // next glide.
    Vec3 drawn = view.shown;
    drawn.x += Tivra3PrimeCommon::CardShake::Step(view.shake, dt);
    view.object->SetLocalPosition(drawn);
    view.face->SetSortingOrder(order);
    const bool pickable = c.inputAllowed && c.moveLeft < 0 && game.GameStarted && !game.GameEnded;
    view.collider->SetEnabled(pickable);
    view.face->SetTint(c.inputAllowed, c.hint && c.inputAllowed);
    view.face->SetGlow(c.foundationHint && c.inputAllowed && !game.GameEnded);
    // A card resting on another card casts no shadow; the first of a pile, a dragged card and a
    // moving one do.
    view.face->SetShadow(c.parent.kind != Place::Kind::Card || c.dragged || c.moveLeft >= 0);
    view.inspect->takesTouches = pickable && !game.MoveRunning();
}

void BoardView::OnLateUpdate() {
    if (!currentGame || !currentGame()) {
        return;
    }
    const GameLogic& game = *currentGame();
    const float dt = tivra::Time::DeltaTime();
    UpdateSlots(dt);
    // Marks the views that a chain reached, so that the last loop can tell which cards the rules
    // hold nowhere.
    std::vector<bool> placed(views.size(), false);
    for (int col = 0; col < 8; ++col) {
        const Vec3 slot = SlotPosition(Place::Column(col));
        const float spacing = ColumnSpacing(col);
        int depth = 0;
        for (int card = game.ColumnAt(col).child; card >= 0; card = game.Card(card).child) {
            // With a spacing of 0.25 the fourth card, depth 3, lies 0.75 below the slot with order
            // 13.
            PlaceCard(card, slot + Vec3(0, -spacing * float(depth), -0.01f * float(depth)), 10 + depth, dt);
            placed[card] = true;
            ++depth;
        }
    }
    // Foundations and cells stack without a downward step, so the order and the small step in z
    // are what separate their cards.
    auto pile = [&](Place slotPlace) {
        const Vec3 slot = SlotPosition(slotPlace);
        int depth = 0;
        for (int card = game.ChildOf(slotPlace); card >= 0; card = game.Card(card).child) {
            PlaceCard(card, slot + Vec3(0, 0, -0.01f * float(depth)), 10 + depth, dt);
            placed[card] = true;
            ++depth;
        }
    };
    for (int f = 0; f < 4; ++f) {
        pile(Place::Foundation(f));
    }
    for (int i = 0; i < game.CellCount(); ++i) {
        pile(Place::Cell(i));
    }
    // Cards that lie nowhere (set aside, or leaving) keep their place, or fly off.
    for (size_t v = 0; v < views.size(); ++v) {
        CardView& view = views[v];
        if (placed[v] || !view.object->ActiveSelf()) {
            continue;
        }
        view.collider->SetEnabled(false);
        view.inspect->takesTouches = false;
        if (!view.flying) {
            view.object->SetLocalPosition(view.shown);
            continue;
        }
        // Once the flight reports its end the view is switched off, and later frames skip it.
        if (!view.flight.Step(dt, *view.object, view.shown)) {
            view.object->SetActive(false);
            continue;
        }
        view.face->SetFaceDown(view.leftFaceDown || view.flight.ShowsBack(), false);
        view.inspect->SetEnabled(false);
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
