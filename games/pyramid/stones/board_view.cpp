/*
 * Draws the state of the rules as sprites and labels and answers what the pointer or a dragged
 * stone touches. Build runs once and makes a view for each stone, stored under the stone's own
 * number; after that OnLateUpdate compares the rules with what is on screen each frame and lets
 * UpdateStone ease the difference. FailShake, Crumble and Despawn only start clocks that the next
 * update plays. The rules are read and never changed from here, so whatever moves, turns or
 * removes a stone has to happen in GameLogic.
 */
#include "games/pyramid/stones/board_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/inspect.h"
#include "games/common/art/art_library.h"
#include "games/pyramid/world/game_proto_world.h"

namespace Tivra3PrimeStonerise {

using tivra::Color;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

// Names and colours share the art index with the numbered pictures: index 0 is "Sun", its colour,
// glyph_0 and backing_0. Reordering one list means reordering the other and the pictures.
constexpr const char* kPairNames[GameDataLocker::kArtPairs] = {"Sun", "Moon", "Star", "Peak", "Wave", "Bloom"};
constexpr uint32_t kPairColors[GameDataLocker::kArtPairs] = {0xf5b82e, 0x4aa3ea, 0xe8475d,
                                                             0x3cc36d, 0x22bdb4, 0xa463e6};
// A covered stone is dimmed to this.
const Color kCovered(0.6f, 0.6f, 0.65f, 1);

// Maps the elapsed share of a move to the share of the way covered. Each curve gives 0 at 0 and 1
// at 1, but the Back curves leave that range between: halfway through, InBack is at about -0.09,
// slightly behind its start, and OutBack at about 1.09, past its goal. The default slows towards
// the end and is at 0.75 halfway.
float Eased(Tivra3PrimeStonerise::Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Tivra3PrimeStonerise::Ease::Linear:
            return t;
        case Tivra3PrimeStonerise::Ease::InBack: {
            const float c = 1.70158f;
            return (c + 1) * t * t * t - c * t * t;
        }
        case Tivra3PrimeStonerise::Ease::OutBack: {
            const float c = 1.70158f, u = t - 1;
            return 1 + (c + 1) * u * u * u + c * u * u;
        }
        default:
            return 1 - (1 - t) * (1 - t);
    }
}

// Leaves the sorting order to the caller; for the parts of a stone UpdateStone sets it again each
// frame.
tivra::SpriteRenderer* Part(tivra::SceneObject* parent, const char* name, const std::string& picture,
                            tivra::Vec3 at = {0, 0, 0}) {
    tivra::SceneObject* object = parent->CreateChild(name);
    object->SetLocalPosition(at);
    auto* renderer = object->AddComponent<tivra::SpriteRenderer>();
    renderer->sprite = ArtLibrary::World(picture);
    return renderer;
}

// Takes sizes in world units. The object is scaled to 0.01 and the sizes are multiplied by 100 to
// make up for it, so a size of 0.2 becomes 20 label units and shows as 0.2 again. The outline
// width is given in label units directly: 3 shows as 0.03.
tivra::Label* WorldText(tivra::SceneObject* parent, const char* name, tivra::Vec3 at, tivra::Vec2 box, float size,
                        Color color, int order) {
    tivra::SceneObject* object = parent->CreateChild(name);
    object->SetLocalPosition(at);
    object->SetLocalScale(0.01f);
    auto* label = object->AddComponent<tivra::Label>();
    label->worldSize = box * 100.0f;
    label->style.size = size * 100;
    label->style.family = "League Spartan";
    label->style.weight = tivra::FontWeight::Black;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.color = color;
    label->color = color;
    label->style.wrap = false;
    label->raycastTarget = false;
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = Color::Hex(0x2a1402);
    label->sortingOrder = order;
    return label;
}

}  // namespace

// The index is clamped, so a bad one still yields the name of an existing pair. GlyphName(0, true)
// gives "glyph_0_match", the seal of the first pair.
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

// Kings are tested first because they have no pair to be named after.
std::string BoardView::StoneLabel(const GameLogic& game, int stone) {
    if (game.IsKing(stone)) {
        return "King";
    }
    return PairName(game.ArtIndex(stone)) + (game.IsSecondOfPair(stone) ? " seal" : " stone");
}

// Needs a current game whose stones are already there: their number fixes the size of `views`. The
// world is kept as a plain pointer, so it has to outlive this component.
void BoardView::Build(GameProtoWorld& w) {
    world = &w;
    const GameLogic& game = *w.currentGame;
    const GlobalConfig& g = w.globalConfig;

    tivra::SceneObject* pile = Owner().CreateChild("Stock");
    pile->SetLocalPosition({g.deckLocation.x, g.deckLocation.y, 0.5f});
    deck = tivra::Ref<tivra::SceneObject>(pile);
    auto* slot = pile->AddComponent<tivra::SpriteRenderer>();
    slot->sprite = ArtLibrary::World("deck_slot");
    slot->sortingOrder = 20;
    deckSlot = tivra::Ref(slot);
    auto* collider = pile->AddComponent<tivra::BoxCollider2D>();
    // The touch area is 15% larger than a stone, which makes the pile easier to hit.
    collider->size = {g.stoneSize.x * 1.15f, g.stoneSize.y * 1.15f};
    deckCollider = tivra::Ref(collider);
    auto* inspect = pile->AddComponent<tivra::Inspectable>();
    inspect->label = "Stock";
    deckInspect = tivra::Ref(inspect);
    deckCount = tivra::Ref(
        WorldText(pile, "Count", {0, -g.stoneSize.y * 0.66f, 0}, {0.8f, 0.26f}, 0.2f, Color::Hex(0xffe9c0), 900));
    // Order 30 puts the sign over the slot at 20 and beneath the stones, whose orders begin around
    // 600.
    deckSign = tivra::Ref(WorldText(pile, "Sign", {0, -0.26f, 0}, {0.8f, 0.26f}, 0.17f, Color::Hex(0xffe9c0), 30));

    tivra::SceneObject* hold = Owner().CreateChild("HoldCell");
    hold->SetLocalPosition({g.cellLocation.x, g.cellLocation.y, 0.5f});
    cell = tivra::Ref<tivra::SceneObject>(hold);
    auto* cellSlot = hold->AddComponent<tivra::SpriteRenderer>();
    cellSlot->sprite = ArtLibrary::World("cell_slot");
    cellSlot->sortingOrder = 20;
    auto* cellBox = hold->AddComponent<tivra::BoxCollider2D>();
    cellBox->size = {g.stoneSize.x * 1.15f, g.stoneSize.y * 1.15f};
    cellCollider = tivra::Ref(cellBox);
    auto* cellLabel = hold->AddComponent<tivra::Inspectable>();
    cellLabel->label = "Hold cell";
    cellInspect = tivra::Ref(cellLabel);
    cellSelected = tivra::Ref(Part(hold, "Selected", "stone_select"));
    cellSelected->sortingOrder = 21;
    cellWin = tivra::Ref(Part(hold, "Win", "cell_win"));
    cellWin->sortingOrder = 21;

    views.resize(size_t(game.StoneCount()));
    for (int s = 0; s < game.StoneCount(); ++s) {
        StoneView& view = views[size_t(s)];
        const Stone& stone = game.StoneAt(s);
        tivra::SceneObject* object = Owner().CreateChild(stone.value.ToString());
        view.object = tivra::Ref<tivra::SceneObject>(object);
        tivra::SceneObject* body = object->CreateChild("Body");
        view.body = tivra::Ref<tivra::SceneObject>(body);
        view.shadow = tivra::Ref(Part(body, "Shadow", "stone_shadow", {0.03f, -0.05f, 0}));
        // The face sits on the stone's own object while the other parts hang under "Body". It
        // starts with the back picture, which agrees with shownFaceDown being true at first.
        auto* face = object->AddComponent<tivra::SpriteRenderer>();
        face->sprite = ArtLibrary::World("stone_back");
        view.face = tivra::Ref(face);
        const int art = game.ArtIndex(s);
        if (stone.value.IsKing()) {
            view.backing = tivra::Ref(Part(body, "Backing", "backing_0"));
            view.backing->color = Color::Hex(0xf2b52b);
            view.glyph = tivra::Ref(Part(body, "Glyph", KingName(art), {0, 0.03f, 0}));
        } else {
            view.backing = tivra::Ref(Part(body, "Backing", "backing_" + std::to_string(art)));
            view.glyph = tivra::Ref(Part(body, "Glyph", GlyphName(art, game.IsSecondOfPair(s)), {0, 0.02f, 0}));
        }
        view.shine = tivra::Ref(Part(body, "Shine", "stone_shine"));
        view.hint = tivra::Ref(Part(body, "Hint", "stone_hint"));
        view.select = tivra::Ref(Part(body, "Select", "stone_select"));
        auto* box = object->AddComponent<tivra::BoxCollider2D>();
        box->size = g.stoneSize;
        view.collider = tivra::Ref(box);
        auto* label = object->AddComponent<tivra::Inspectable>();
        label->label = StoneLabel(game, s);
        view.inspect = tivra::Ref(label);
        // The view starts at the stone's target, so it has a valid position before its first
        // glide.
        view.shown = stone.target;
        view.from = stone.target;
        object->SetLocalPosition(view.shown);
        // The stone stays inactive until its first UpdateStone switches it on.
        object->SetActive(false);
    }
}

// The pile and the cell are compared first, then the stones one by one. A null or foreign collider
// gives Target::None().
Target BoardView::TargetOf(const tivra::Collider2D* collider) const {
    if (!collider) {
        return Target::None();
    }
    if (collider == deckCollider.TryGet()) {
        return Target::Deck();
    }
    if (collider == cellCollider.TryGet()) {
        return Target::Cell();
    }
    for (size_t s = 0; s < views.size(); ++s) {
        if (views[s].collider.TryGet() == collider) {
            return Target::OfStone(int(s));
        }
    }
    return Target::None();
}

// An index outside the views gives the origin, which looks like a real place, so callers should
// pass a valid stone.
tivra::Vec3 BoardView::StonePosition(int stone) const {
    return stone >= 0 && stone < int(views.size()) ? views[size_t(stone)].shown : tivra::Vec3(0, 0, 0);
}

// Returns the contacts in stone order with the cell last, not sorted by distance; each carries its
// squared distance so that the caller can choose the nearest. The list is empty when nothing is
// dragged.
std::vector<DragContact> BoardView::DragContacts() const {
    std::vector<DragContact> out;
    if (!world || !world->currentGame) {
        return out;
    }
    const GameLogic& game = *world->currentGame;
    const int dragged = game.DragStone();
    if (dragged < 0) {
        return out;
    }
    const tivra::Vec2 size = world->globalConfig.stoneSize;
    // Contacts are measured between the rules' places, not the drawn ones, so a stone still
    // gliding counts where it is going to lie.
    const tivra::Vec3 at = game.StoneAt(dragged).target + tivra::Vec3(dragOffset.x, dragOffset.y, 0);
    auto overlap = [&](tivra::Vec3 other) {
        // Two boxes of equal size overlap when their centres are less than one size apart on both
        // axes. Boxes that merely touch at an edge do not count.
        return std::abs(at.x - other.x) < size.x && std::abs(at.y - other.y) < size.y;
    };
    for (int s = 0; s < game.StoneCount(); ++s) {
        if (s != dragged && game.IsTouchable(s) && overlap(game.StoneAt(s).target)) {
            const tivra::Vec3 d = game.StoneAt(s).target - at;
            out.push_back({Target::OfStone(s), d.x * d.x + d.y * d.y});
        }
    }
    const tivra::Vec3 cellAt = world->globalConfig.cellLocation;
    if (game.CellTouchable() && overlap(cellAt)) {
        const tivra::Vec3 d = cellAt - at;
        out.push_back({Target::Cell(), d.x * d.x + d.y * d.y});
    }
    return out;
}

void BoardView::FailShake(int stone) {
    if (stone >= 0 && stone < int(views.size())) {
        // The length in seconds. UpdateStone divides by the same 0.35 to let the swing die away,
        // so the two numbers have to change together. A second call restarts the shake.
        views[size_t(stone)].shake = 0.35f;
    }
}

// The crumble plays only on a stone the rules have marked killed. It has to be started before the
// next update sees that mark, because a killed stone without a running clock is hidden at once.
void BoardView::Crumble(int stone, float delay) {
    if (stone >= 0 && stone < int(views.size())) {
        views[size_t(stone)].crumbleDelay = delay;
        views[size_t(stone)].crumbleClock = 0;
    }
}

bool BoardView::Crumbling() const {
    // A finished crumble leaves its clock running at a positive value, so `hidden` is what tells
    // it from one still playing.
    return std::any_of(views.begin(), views.end(), [](const StoneView& v) { return v.crumbleClock >= 0 && !v.hidden; });
}

// Zero starts the clock and a negative value means it is not running. Once shrunk, the pile and
// the cell stay at scale 0.
void BoardView::Despawn() {
    despawn = 0;
}

// Gives each stone a rank, and the first matching case wins, from the dragged stone on top down to
// the undrawn pile. UpdateStone multiplies the rank by 10 to make room for the stone's seven
// layers: row 2 with sortOrder 1 ranks 130 + 6 + 1 = 137 and uses orders 1370 to 1376.
int BoardView::RenderOrder(int s) const {
    const GameLogic& game = *world->currentGame;
    const Stone& stone = game.StoneAt(s);
    if (stone.dragged) {
        return 400;
    }
    if (stone.dying) {
        return 300 + stone.sortOrder;
    }
    if (stone.selected) {
        return 280;
    }
    // Tested before the pile and pyramid cases, so a held stone ranks 120 wherever it came from.
    if (s == game.CellStone()) {
        return 120;
    }
    if (stone.deckIndex >= 0) {
        return stone.inDrawPile ? 60 + stone.sortOrder + 5 : 80 + stone.sortOrder;
    }
    if (stone.isPyramid) {
        // Deeper rows are drawn over the rows above them. There are three ranks to a row, so a
        // sortOrder of 3 or more would reach into the next one.
        return 130 + stone.row * 3 + stone.sortOrder;
    }
    return 100;
}

// Runs in a fixed order: undo, new move, glide, drag, shake, turn, crumble, and then the result is
// written to the scene. The later steps adjust what the earlier ones computed, and a stone that
// has finished crumbling leaves before anything is written.
void BoardView::UpdateStone(int s, StoneView& view, float dt) {
    const GameLogic& game = *world->currentGame;
    const Stone& stone = game.StoneAt(s);
    tivra::SceneObject* object = view.object.TryGet();
    if (view.hidden && !stone.killed) {
        // Brought back by an undo.
        view.hidden = false;
        // Without this the old clock, still positive, would make Crumbling report a crumble on the
        // restored stone.
        view.crumbleClock = -1;
    }
    if (!object || view.hidden) {
        return;
    }
    if (!object->ActiveSelf()) {
        object->SetActive(true);
    }
    // A new place: glide there from where it is drawn now.
    const bool newPlace = stone.moveVersion != view.version;
    if (newPlace) {
        view.version = stone.moveVersion;
        view.landing = false;
        view.from = view.shown;
        view.fromRotation = view.rotation;
        // A negative clock is the wait before the move: with a delay of 0.2 the stone stays put
        // until the clock has climbed from -0.2 to 0.
        view.moveClock = -stone.moveDelay;
        // A stone brought back to life drops its crumble, while a killed one keeps it, since it
        // may still be flying to its match.
        if (!stone.killed) {
            view.crumbleClock = -1;
        }
    }
    view.moveClock += dt;
    // A move time of 0 jumps straight to the target and avoids a division by zero.
    const float t = stone.moveTime > 0 ? Eased(stone.ease, view.moveClock / stone.moveTime) : 1;
    if (view.moveClock >= 0 && !view.landing) {
        view.shown = view.from + (stone.target - view.from) * t;
        view.rotation = view.fromRotation + (stone.rotation - view.fromRotation) * t;
    }
    // A stone that was killed or given a new place on release is left to its ordinary glide and
    // does not start a landing.
    if (view.wasDragged && !stone.dragged && !stone.killed && !newPlace) {
        view.from = view.shown;
        view.fromRotation = view.rotation;
        view.moveClock = 0;
        view.landing = true;
    }
    view.wasDragged = stone.dragged;
    if (view.landing) {
        // The square root makes a fast start and a soft end: a quarter of the time covers half the
        // way. The 0.95 below is reached after about 90% of the time; the stone then snaps home
        // and the sound plays once, because `landing` is cleared with it.
        const float k =
            std::sqrt(std::clamp(view.moveClock / std::max(0.01f, world->globalConfig.cardMovementTime), 0.0f, 1.0f));
        view.shown = view.from + (stone.target - view.from) * k;
        if (k > 0.95f) {
            view.landing = false;
            view.shown = stone.target;
            world->PlayNamedSound("CardLand");
        }
    }
    tivra::Vec3 drawn = view.shown;
    if (stone.dragged) {
        drawn = stone.target + tivra::Vec3(dragOffset.x, dragOffset.y, 0);
        // Storing the dragged place lets StonePosition report it and lets a new move start from
        // under the finger.
        view.shown = drawn;
    }
    if (view.shake > 0) {
        view.shake = std::max(0.0f, view.shake - dt);
        // Only the drawn place is shaken, not `shown`, so the swing never leaks into a later
        // glide. It starts at up to 0.05 units and shrinks with the time left, making about three
        // swings.
        drawn.x += std::sin(view.shake * 55) * 0.05f * (view.shake / 0.35f);
    }
    // Turning over: the stone squeezes to an edge and shows its other side.
    if (stone.faceDown != view.shownFaceDown && view.flipClock < 0 && view.moveClock >= 0) {
        // A turn waits for the move's delay to pass, so stones drawn one after another also turn
        // one after another.
        view.flipClock = 0;
    }
    float squeeze = 1;
    if (view.flipClock >= 0) {
        view.flipClock += dt;
        const float half = 0.1f;
        if (view.flipClock >= half && stone.faceDown != view.shownFaceDown) {
            view.shownFaceDown = stone.faceDown;
        }
        // The width follows a cosine over 0.2 s: about 0.71 at 0.05 s, 0 at 0.1 s, and back to 1
        // at 0.2 s. The side is swapped at the halfway point, when the stone has no width and the
        // change cannot be seen.
        squeeze = std::abs(std::cos(std::min(1.0f, view.flipClock / (2 * half)) * 3.14159f));
        if (view.flipClock >= 2 * half) {
            view.flipClock = -1;
            squeeze = 1;
            if (stone.faceDown != view.shownFaceDown) {
                view.flipClock = 0;
            }
        }
    }
    const bool faceDown = view.shownFaceDown;
    // Crumbling: the matched stone lands, swells a little and turns to dust.
    float scale = 1, alpha = 1;
    if (stone.killed && view.crumbleClock >= 0) {
        view.crumbleClock += dt;
        // Time since the landing. With a delay of 0.3 and the clock at 0.41, c is 0.11, half of
        // the 0.22 s crumble: the scale is 1.125 and the alpha 0.5.
        const float c = view.crumbleClock - std::max(0.0f, view.crumbleDelay);
        if (c > 0) {
            scale = 1 + 0.25f * std::min(1.0f, c / 0.22f);
            alpha = 1 - std::min(1.0f, c / 0.22f);
            if (c > 0.22f) {
                view.hidden = true;
                object->SetActive(false);
                return;
            }
        }
    } else if (stone.killed && view.crumbleClock < 0) {
        // Killed without a crumble being started: the stone disappears at once.
        view.hidden = true;
        object->SetActive(false);
        return;
    }
    if (stone.selected || stone.dragged) {
        scale *= 1.08f;
    }
    object->SetLocalPosition(drawn);
    object->SetLocalRotation(tivra::AngleAxis(view.rotation, tivra::Vec3(0, 0, 1)));
    // The turn squeezes the width alone, while swelling acts on both axes.
    object->SetLocalScale(tivra::Vec3(scale * squeeze, scale, 1));

    const bool covered = !stone.children.empty() && !stone.inDrawPile;
    const float targetTint = covered ? 0 : 1;
    // Moves the tint by a share of the remaining gap, about 14% in a frame of 1/60 s. The limit of
    // 1 keeps a frame longer than 0.12 s from overshooting.
    view.tint += (targetTint - view.tint) * std::min(1.0f, dt / 0.12f);
    const Color tint = Color(kCovered.r + (1 - kCovered.r) * view.tint, kCovered.g + (1 - kCovered.g) * view.tint,
                             kCovered.b + (1 - kCovered.b) * view.tint, alpha);
    const int order = RenderOrder(s) * 10;
    view.face->sprite = ArtLibrary::World(faceDown ? "stone_back" : "stone_face");
    view.face->color = tint;
    view.face->sortingOrder = order + 1;
    view.shadow->sortingOrder = order;
    view.shadow->color = Color(1, 1, 1, alpha * (stone.dragged || stone.selected ? 1.0f : 0.7f));
    view.shadow->Owner().SetLocalPosition(stone.dragged ? tivra::Vec3(0.06f, -0.1f, 0) : tivra::Vec3(0.03f, -0.05f, 0));
    for (auto* part : {view.backing.TryGet(), view.glyph.TryGet()}) {
        part->Owner().SetActive(!faceDown);
        part->color = Color(tint.r, tint.g, tint.b, alpha);
    }
    view.backing->sortingOrder = order + 2;
    view.glyph->sortingOrder = order + 3;
    // The shine belongs to the back of a stone and the hint to its face, so the two are never
    // shown together.
    view.shine->Owner().SetActive(stone.shine && faceDown);
    view.shine->sortingOrder = order + 4;
    view.shine->color = Color(1, 1, 1, 0.5f + 0.5f * std::sin(clock * 3.0f));
    view.pulse += dt;
    view.hint->Owner().SetActive(stone.hint && !faceDown);
    view.hint->sortingOrder = order + 5;
    view.hint->color = Color(1, 1, 1, 0.55f + 0.45f * std::sin(view.pulse * 5.0f));
    view.select->Owner().SetActive((stone.selected || stone.dragged) && !stone.killed);
    view.select->sortingOrder = order + 6;

    const bool touchable = game.IsTouchable(s) && !game.GameEnded && view.flipClock < 0;
    // The dragged stone's own collider is off, so a pointer test finds what lies beneath it
    // instead.
    view.collider->SetEnabled(touchable && !stone.dragged);
    // The label names the sign, so it is offered only while the face is showing.
    view.inspect->SetEnabled(!faceDown);
    view.inspect->takesTouches = touchable;
}

// Does nothing until Build has set the world and while there is no current game. The rest reads
// the pile and cell state afresh each frame, so no event is needed when they change.
void BoardView::OnLateUpdate() {
    if (!world || !world->currentGame) {
        return;
    }
    const GameLogic& game = *world->currentGame;
    const float dt = tivra::Time::DeltaTime();
    clock += dt;
    // Bounded by both counts, so a game with a different number of stones cannot run past the
    // views.
    for (int s = 0; s < int(views.size()) && s < game.StoneCount(); ++s) {
        UpdateStone(s, views[size_t(s)], dt);
    }

    const bool deckReady = game.DeckSpawned();
    deck->SetActive(deckReady);
    cell->SetActive(deckReady);
    if (despawn >= 0) {
        despawn += dt;
        // Shrinks evenly to nothing in 0.4 s: 0.1 s in, the scale is 0.75.
        const float k = std::max(0.0f, 1 - despawn / 0.4f);
        deck->SetLocalScale(k);
        cell->SetLocalScale(k);
    }
    // The number shown is capped by the stones the stock still holds: with topOfDeck 14 and
    // currentTopOfDeck 18 it is 15. A negative topOfDeck means an empty stock and gives 0.
    const int faceDownLeft = game.topOfDeck >= 0 ? std::min(game.currentTopOfDeck, game.topOfDeck + 1) : 0;
    const bool empty = game.topOfDeck < 0 || game.currentTopOfDeck == 0;
    deckCount->Owner().SetActive(faceDownLeft > 0);
    deckCount->SetText(std::to_string(faceDownLeft));
    // The sign needs an empty pile that still has stones to turn back; with no stock left there is
    // nothing to redraw and it stays hidden.
    deckSign->Owner().SetActive(empty && game.topOfDeck >= 0);
    deckSign->SetText(game.RedrawCosts() ? std::to_string(int(game.Config().ScorePerNewDeck)) : "FREE");
    deckSign->color = game.RedrawCosts() ? Color::Hex(0xff8a7a) : Color::Hex(0x8affb0);
    deckSign->style.color = deckSign->color;
    deckSlot->color = Color(1, 1, 1, empty ? 1.0f : 0.5f);
    const bool playing = game.GameStarted && !game.GameEnded;
    // An empty pile still takes touches as long as the stock has stones, since that tap is the
    // redraw.
    deckCollider->SetEnabled(playing && game.topOfDeck >= 0);
    deckInspect->takesTouches = playing && game.topOfDeck >= 0;
    deckInspect->label = empty ? "Redraw stock" : "Stock";

    const bool cellOpen = game.CellTouchable() && playing;
    cellCollider->SetEnabled(cellOpen);
    cellInspect->takesTouches = cellOpen;
    // With one stone of the deepest row left, the highlighted cell takes a drop from anywhere above it.
    cellCollider->size = {world->globalConfig.stoneSize.x * 1.15f,
                          world->globalConfig.stoneSize.y * 1.15f * (game.CellWinHighlight() ? 5.0f : 1.0f)};
    cellSelected->Owner().SetActive(game.CellSelected());
    cellWin->Owner().SetActive(game.CellWinHighlight());
    // Pulses between 0.2 and 1 about every 1.6 s.
    cellWin->color = Color(1, 1, 1, 0.6f + 0.4f * std::sin(clock * 4.0f));
}

}  // namespace Tivra3PrimeStonerise
