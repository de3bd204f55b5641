#pragma once
// The board as the player sees it: the columns, foundations, stock and waste, and a view of every card that
// follows the rules' state. A card whose place changes glides there over the length of the rules' move; a card
// that turns over flips. While a card is dragged it follows the finger, and on release the board names the
// nearest place that would take it.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/common/cards/card_flight.h"
#include "games/klondike/cards/color_scheme.h"
#include "games/klondike/rules/game_logic.h"

namespace tivra {
class BoxCollider2D;
class Collider2D;
class Inspectable;
class Label;
class SpriteRenderer;
class TrailRenderer;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class CardFace;
}

namespace Tivra3PrimeKlondike {

// A place that would take the dragged card, and where it lies.
struct DropCandidate {
    Place place;
    tivra::Vec3 at;
};

// Which candidate a card released at `at` goes to: one within `window` of it on each axis, the nearest of those, and
// no farther than twice the way the card was dragged from `home`; None when no candidate is that close.
Place NearestDropCandidate(tivra::Vec3 at, tivra::Vec3 home, tivra::Vec2 window,
                           const std::vector<DropCandidate>& candidates);

class BoardView : public tivra::Component {
public:
    // The letters' height of the empty stock's redeal note, in world units.
    static constexpr float kRedealTextSize = 0.15f;
    // World y below which columns may not reach (the top of the bottom buttons).
    float safeBottom = -3.4f;
    tivra::Vec2 cardSize{0.62f, 0.87f};
    // The face-up step in a column before it shrinks to fit; the face-down step is the layout's.
    float topSpacing = 0.27f;

    // Makes the slots and the 52 card views under this object. `current` gives the world's game of the moment (none
    // once the world lets it go); the world keeps `config` and outlives the board.
    void Build(std::function<const GameLogic*()> current, const GlobalConfig& config);
    void SetLayout(const LayoutConfig& layout);
    void SetBack(const std::string& picture);
    // The foundations' strip takes the accent of the table's colour scheme.
    void UseColors(std::shared_ptr<ColorConfig> colors);
    // 0 classic, 1 large index.
    void SetStyle(int style);

    // Where a card would be drawn now (its home, or where its glide has got to).
    tivra::Vec3 CardPosition(int card) const;
    // Where the points of a fly-out rise from, in the world: a little above the card, or above what the card lies
    // on for points it won or lost there (lowered for a card revealed deep in a column), or above the stock.
    tivra::Vec3 FlyoutPoint(const FlyoutAnchor& at) const;
    tivra::Vec3 SlotPosition(Place slot) const;
    tivra::Vec3 DeckPosition() const;
    // The card a collider belongs to, or -1; the stock pile answers Place::Deck.
    Place PlaceOf(const tivra::Collider2D* collider) const;

    // Dragging: the dragged card's offset from its home follows the finger.
    void SetDragOffset(tivra::Vec2 offset) { dragOffset = offset; }
    tivra::Vec2 DragOffset() const { return dragOffset; }
    // The nearest place that would take the dragged card, or None.
    Place NearestTarget() const;

    void FailShake(int card);
    // A card drawn from the stock leans into its way to the waste and lifts a little as it goes.
    void DrawSwing(int card, bool towardsLeft);
    // The game is over: the slots, the foundations' backing and the stock shrink away from the table.
    void Despawn();
    // The game is over: the stock pile's count and redeal note go.
    void DeckDespawn();
    // Whether the player's settings ask for full effects now; unset, they do.
    std::function<bool()> fullEffects;

    // Sends a card off the table at the end of the game: a won game's sideways by its suit (clubs and diamonds the
    // slower), a lost game's thrown up at the least speed; without full effects it shrinks away.
    void Fling(int card, bool won, int suit = 0);
    bool Flinging() const;

protected:
    void OnLateUpdate() override;

private:
    struct CardView {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<Tivra3PrimeCommon::CardFace> face;
        tivra::Ref<tivra::BoxCollider2D> collider;
        tivra::Ref<tivra::Inspectable> inspect;
        // A faint trail behind the card while it is on its way somewhere, with full effects.
        tivra::Ref<tivra::TrailRenderer> trail;
        // Blurred backs that follow a card as the deal throws it, and where the card stood a frame ago.
        std::vector<tivra::Ref<tivra::SpriteRenderer>> blur;
        tivra::Vec3 lastShown{0, 0, 0};
        tivra::Vec3 shown{0, 0, 0};
        tivra::Vec3 from{0, 0, 0};
        tivra::Vec3 home{0, 0, 0};
        bool placed = false;
        float lastMoveLeft = -1;
        int flips = 0;
        float shake = 0;
        // Seconds left of a draw's lean, and its side (1 leans left).
        float swing = 0;
        float swingSide = 1;
        // End-of-game flight.
        bool flying = false;
        float shrinkLeft = -1;
        tivra::Vec3 shrinkFrom{1, 1, 1};
        Tivra3PrimeCommon::CardFlight flight;
        bool leftFaceDown = false;  // the side it showed as it left
    };

    void UpdateColumnSpacing();
    tivra::Vec3 WastePos(int slot) const;
    void UpdateDeckPile();
    // The late update's steps: every card placed where the rules have it, then the cards taken off flying away.
    void PlaceColumns(const GameLogic& game, float dt);
    void PlaceFoundations(const GameLogic& game, float dt);
    void PlaceStockAndWaste(const GameLogic& game, float dt);
    void PlaceCard(const GameLogic& game, int card, tivra::Vec3 home, int order, float dt);
    void ShowCardState(const GameLogic& game, int card);
    void FlyCardsOffBoard(float dt);
    void StepDealDeck(const GameLogic& game, float dt);
    void ShowDealBlur(const GameLogic& game, CardView& view, const CardState& c);
    void StepDespawn(float dt);

    std::function<const GameLogic*()> currentGame;
    // The world's global config and one of its layouts: the world's object is made before the board's, and an
    // unload destroys the last made first.
    const GlobalConfig* globalConfig = nullptr;
    const LayoutConfig* layout = nullptr;
    std::array<CardView, 52> views;
    std::array<float, 7> columnSpacing{};
    std::vector<tivra::Ref<tivra::SceneObject>> columns;
    std::array<tivra::Ref<tivra::SceneObject>, 4> foundations;
    tivra::Ref<tivra::SceneObject> deck;
    tivra::Ref<tivra::BoxCollider2D> deckCollider;
    tivra::Ref<tivra::Inspectable> deckInspect;
    std::vector<tivra::Ref<tivra::SpriteRenderer>> deckThickness;
    tivra::Ref<tivra::Label> deckCount;
    tivra::Ref<tivra::Label> redealText;
    tivra::Ref<tivra::SpriteRenderer> backing;
    // The deal's deck: where it stands now, and how long it has stood (below 0 before the deal).
    tivra::Ref<Tivra3PrimeCommon::CardFace> dealDeck;
    tivra::Vec3 dealDeckAt{0, 0, 0};
    float dealDeckAge = -1;
    static constexpr float kFlyoutRise = 0.3f;
    static constexpr float kSwingSeconds = 0.3f, kSwingDegrees = 9, kSwingLift = 0.08f;
    static constexpr float kDealDeckSlide = 1.5f, kDealDeckSlideSeconds = 1.5f;
    bool deckGone = false;
    // Seconds left of the slots' leaving at the end of the game; below 0 before it.
    float despawnLeft = -1;
    static constexpr float kDespawnSeconds = 0.3f;
    tivra::Vec2 dragOffset{0, 0};
    std::string backPicture = "card_back_pn";
};

}  // namespace Tivra3PrimeKlondike
