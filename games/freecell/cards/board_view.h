#pragma once
// The board as the player sees it: the free cells with their locks, the foundations, the eight columns, and a
// view of every card that follows the rules' state. A card whose place changes glides there over the length of
// the rules' move. While a card is dragged it follows the finger, and on release the board names the nearest
// touch target that would take it. Columns close up when they would reach below the buttons.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/common/cards/card_flight.h"
#include "games/freecell/rules/game_logic.h"

namespace tivra {
class BoxCollider2D;
class Collider2D;
class Inspectable;
class SpriteRenderer;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class CardFace;
}

namespace Tivra3PrimeSolitaireFreecell {

class BoardView : public tivra::Component {
public:
    // World y below which columns may not reach: the play area's lowest point, which the HUD keeps up to date
    // as the screen's shape and the buttons' place change.
    float safeBottom = -3.4f;
    // The same line for each column on its own, where it differs: a column beside the buttons, not over them,
    // reaches lower. A column without an entry keeps to `safeBottom`.
    std::vector<float> columnSafeBottoms;
    tivra::Vec2 cardSize{0.56f, 0.78f};
    // The share of a card's width that a court card's picture spans, its clear margin included: the picture's
    // frame fills the face.
    static constexpr float kCourtWidth = 1.15f;

    // Makes the slots and the card views under this object.
    // `current` gives the world's game of the moment (none once the world lets it go); the world keeps `config`
    // and outlives the board.
    void Build(std::function<const GameLogic*()> current, const GlobalConfig& config);
    // Places the slots again (the layout follows the screen's shape).
    void Relayout();

    // Where a card is drawn now (its home, or where its glide has got to).
    tivra::Vec3 CardPosition(int card) const;
    tivra::Vec3 SlotPosition(Place slot) const;
    // The card or slot a collider belongs to.
    Place PlaceOf(const tivra::Collider2D* collider) const;

    void SetDragOffset(tivra::Vec2 offset) { dragOffset = offset; }
    // The nearest touch target that would take the dragged card, or None.
    Place NearestTarget() const;

    void FailShake(int card);
    // The slots leave at the end of the game.
    void SlotsLeave();
    // Sends a card off the screen at the end of the game: a win sweeps it sideways, a loss throws it up.
    void Fling(int card, bool won, int suit);

protected:
    void OnLateUpdate() override;

private:
    struct CardView {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<Tivra3PrimeCommon::CardFace> face;
        tivra::Ref<tivra::BoxCollider2D> collider;
        tivra::Ref<tivra::Inspectable> inspect;
        tivra::Vec3 shown{0, -6, 0};
        tivra::Vec3 from{0, 0, 0};
        bool placed = false;
        float lastMoveLeft = -1;
        float shake = 0;
        bool flying = false;
        Tivra3PrimeCommon::CardFlight flight;
        bool leftFaceDown = false;  // the side it showed as it left
    };
    struct SlotView {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<tivra::BoxCollider2D> collider;
        tivra::Ref<tivra::Inspectable> inspect;
        tivra::Ref<tivra::SceneObject> hint;
        tivra::Ref<tivra::SceneObject> lock;
        float leave = -1;
    };

    SlotView MakeSlot(const std::string& name, const char* picture, Place place);
    void UpdateSlots(float dt);
    float ColumnSpacing(int column) const;
    void PlaceCard(int card, tivra::Vec3 home, int order, float dt);

    std::function<const GameLogic*()> currentGame;
    // The world's global config: the world's object is made before the board's, and an unload destroys the last
    // made first.
    const GlobalConfig* globalConfig = nullptr;
    std::vector<CardView> views;
    std::vector<SlotView> cells;
    std::array<SlotView, 8> columns;
    std::array<SlotView, 4> foundations;
    tivra::Vec2 dragOffset{0, 0};
};

}  // namespace Tivra3PrimeSolitaireFreecell
