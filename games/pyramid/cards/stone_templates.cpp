/*
 * Builds the stones, the pile and the hold cell in code, as scene objects with their components
 * wired together. Each spawn function creates a child of the given parent, adds the piece's own
 * component, then hands it references to its collider, art and inspect label, which its updates
 * work through. The pieces read their game through the StoneWorld passed in. Nothing here enters a
 * piece in the stone registry; that is left to the caller.
 */
#include "games/pyramid/cards/stone_templates.h"

#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/inspect.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/world_text.h"
#include "games/pyramid/cards/board_view.h"
#include "games/pyramid/cards/card.h"
#include "games/pyramid/cards/cell.h"
#include "games/pyramid/cards/deck.h"
#include "games/pyramid/cards/dying_card.h"
#include "games/pyramid/cards/flipping_card.h"

namespace Tivra3PrimeStonerise {

using tivra::Color;
using tivra::Ref;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

// Makes a child that carries one picture, placed relative to its parent. The sorting order is left
// alone, so a caller that needs a certain depth sets it on the returned renderer.
tivra::SpriteRenderer* Layer(tivra::SceneObject* parent, const char* name, const std::string& picture,
                             Vec3 at = {0, 0, 0}) {
    tivra::SceneObject* object = parent->CreateChild(name);
    object->SetLocalPosition(at);
    auto* renderer = object->AddComponent<tivra::SpriteRenderer>();
    renderer->sprite = ArtLibrary::World(picture);
    return renderer;
}

// The signs of the pile: carved capitals with a dark rim.
tivra::Label* WorldText(tivra::SceneObject* parent, const char* name, Vec3 at, tivra::Vec2 box, float size, Color color,
                        int order) {
    return Tivra3PrimeCommon::WorldText(parent, name, at, box, size, color, order,
                                        {.weight = tivra::FontWeight::Black,
                                         .family = "League Spartan",
                                         .outlineWidth = 3,
                                         .outlineColor = Color::Hex(0x2a1402)});
}

}  // namespace

// Needs a current game, since the stone's value, art and label are all read from it. The index s
// is the rules' stone, and the same one is handed to SetCard at the end.
Card* SpawnCard(tivra::SceneObject& parent, StoneWorld& world, int s) {
    const GameLogic& game = *world.CurrentGame();
    const Stone& stone = game.StoneAt(s);
    tivra::SceneObject* object = parent.CreateChild(stone.value.ToString());
    // The turn and the crumble update before the stone that reads them; both rest until they are needed.
    auto* flipping = object->AddComponent<FlippingCard>();
    flipping->SetEnabled(false);
    auto* dying = object->AddComponent<DyingCard>();
    dying->SetEnabled(false);
    auto* card = object->AddComponent<Card>();
    card->flippingCard = Ref(flipping);
    card->dyingCard = Ref(dying);
    // The collider sits on the stone's own object, not on Body, so moving the visible part during
    // a drag leaves the touch area at the stone's place.
    auto* box = object->AddComponent<tivra::BoxCollider2D>();
    box->size = world.Tuning().stoneSize;
    card->touchTargetCollider = Ref(box);

    tivra::SceneObject* body = object->CreateChild("Body");
    card->dragTransform = Ref(body);
    auto* face = body->AddComponent<tivra::SpriteRenderer>();
    face->sprite = ArtLibrary::World("stone_face");
    card->cardFaceRenderer = Ref(face);
    auto* label = body->AddComponent<tivra::Inspectable>();
    label->label = BoardView::StoneLabel(game, s);
    card->inspect = Ref(label);

    // One index picks the glow colour, the backing and the glyph, so the pictures and colours of a
    // stone agree.
    const int art = game.ArtIndex(s);
    // The glow takes the pair's colour, the crowns' gold.
    auto* glow = Layer(body, "MatchGlow", "stone_glow");
    glow->color = stone.value.IsKing() ? Color::Hex(0xffd54a) : BoardView::PairColor(art);
    card->MatchEffect = Ref(glow);
    glow->Owner().SetActive(false);
    card->cardShadowRenderer = Ref(Layer(body, "Shadow", "stone_shadow", {0.03f, -0.05f, 0}));
    // Kings share the picture backing_0, tinted gold, and differ by glyph. Other stones take an
    // untinted backing by index, such as backing_3 for 3, and the glyph also depends on which of
    // the pair this is.
    if (stone.value.IsKing()) {
        card->cardBackingRenderer = Ref(Layer(body, "Backing", "backing_0"));
        card->cardBackingRenderer->color = Color::Hex(0xf2b52b);
        card->cardGlyphRenderer = Ref(Layer(body, "Glyph", BoardView::KingName(art), {0, 0.03f, 0}));
    } else {
        card->cardBackingRenderer = Ref(Layer(body, "Backing", "backing_" + std::to_string(art)));
        card->cardGlyphRenderer =
            Ref(Layer(body, "Glyph", BoardView::GlyphName(art, game.IsSecondOfPair(s)), {0, 0.02f, 0}));
    }
    card->cardBackRenderer = Ref(Layer(body, "Back", "stone_back"));
    card->ScarabShineEffect = Ref(Layer(body, "Shine", "stone_shine"));
    card->HintEffect = Ref(Layer(body, "Hint", "stone_hint"));
    card->selectRenderer = Ref(Layer(body, "Select", "stone_select"));
    // Faint at the edge of touching, full when the two stones lie on each other.
    card->glowIntensityByDistance =
        tivra::AnimationCurve({{0, 0.18f, 0, 0.4f}, {0.6f, 0.42f, 0.9f, 0.9f}, {1, 1, 2.2f, 0}});
    // Comes last, so the stone already has its collider, art, turn and crumble when it learns
    // which stone it shows.
    card->SetCard(s, world);
    return card;
}

Deck* SpawnDeck(tivra::SceneObject& parent, StoneWorld& world) {
    const GlobalConfig& g = world.Tuning();
    tivra::SceneObject* pile = parent.CreateChild("Stock");
    // The pile's place comes from the tuning, and its count, sign and hint anchor all go by this
    // object, so moving it moves them too.
    pile->SetLocalPosition({g.deckLocation.x, g.deckLocation.y, 0.5f});
    auto* deck = pile->AddComponent<Deck>();
    deck->Init(world);
    auto* slot = pile->AddComponent<tivra::SpriteRenderer>();
    slot->sprite = ArtLibrary::World("deck_slot");
    slot->sortingOrder = 20;
    deck->slot = Ref(slot);
    auto* collider = pile->AddComponent<tivra::BoxCollider2D>();
    // The touch area is 15 percent wider and taller than a stone, so a tap just beside the slot
    // still counts.
    collider->size = {g.stoneSize.x * 1.15f, g.stoneSize.y * 1.15f};
    deck->touchTargetCollider = Ref(collider);
    auto* inspect = pile->AddComponent<tivra::Inspectable>();
    // Holds only until the deck's late update, which switches between this text and "Redraw
    // stock".
    inspect->label = "Stock";
    deck->inspect = Ref(inspect);
    // Placed 0.66 of a stone's height below the centre, past the stone's edge at 0.5, so the
    // number isn't covered. Order 900 puts it far above the slot's 20.
    deck->count =
        Ref(WorldText(pile, "Count", {0, -g.stoneSize.y * 0.66f, 0}, {0.8f, 0.26f}, 0.2f, Color::Hex(0xffe9c0), 900));
    // Order 30 keeps the sign just above the slot. The colour given here is replaced as soon as
    // the deck updates.
    deck->sign = Ref(WorldText(pile, "Sign", {0, -0.26f, 0}, {0.8f, 0.26f}, 0.17f, Color::Hex(0xffe9c0), 30));
    deck->hintAnchor = Ref(pile);
    return deck;
}

Cell* SpawnCell(tivra::SceneObject& parent, StoneWorld& world) {
    const GlobalConfig& g = world.Tuning();
    tivra::SceneObject* hold = parent.CreateChild("HoldCell");
    hold->SetLocalPosition({g.cellLocation.x, g.cellLocation.y, 0.5f});
    auto* cell = hold->AddComponent<Cell>();
    cell->Init(world);
    auto* slot = hold->AddComponent<tivra::SpriteRenderer>();
    slot->sprite = ArtLibrary::World("cell_slot");
    slot->sortingOrder = 20;
    auto* box = hold->AddComponent<tivra::BoxCollider2D>();
    // Cell records this size when it starts and returns to it after the win highlight, so a later
    // change to the box would be undone.
    box->size = {g.stoneSize.x * 1.15f, g.stoneSize.y * 1.15f};
    cell->touchTargetCollider = Ref(box);
    auto* label = hold->AddComponent<tivra::Inspectable>();
    label->label = "Hold cell";
    cell->inspect = Ref(label);
    cell->selectedSpriteRenderer = Ref(Layer(hold, "Selected", "stone_select"));
    // One above the slot's 20, so the light isn't hidden behind it; the win light gets the same
    // order.
    cell->selectedSpriteRenderer->sortingOrder = 21;
    cell->winCellHighlight = Ref(Layer(hold, "Win", "cell_win"));
    cell->winCellHighlight->sortingOrder = 21;
    // Hidden until the rules report a win by parking. The selection light needs no such line,
    // because the cell deselects itself when it starts.
    cell->winCellHighlight->Owner().SetActive(false);
    cell->holdCellHintAnchor = Ref(hold);
    return cell;
}

}  // namespace Tivra3PrimeStonerise
