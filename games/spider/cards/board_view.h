#pragma once
// The board as the player sees it: the columns with the bonus column's sign, the draw piles, and a view of every
// card that follows the rules' state. A card whose place changes glides there over the length of the rules' move;
// a card that turns over flips. While a run is dragged it follows the finger, and on release the board names the
// nearest place that would take it. Cleared runs and the cards of a lost game fly off the table.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "games/common/cards/card_flight.h"
#include "games/spider/rules/game_logic.h"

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

namespace Tivra3PrimeSpider {

class CardStack;

class BoardView : public tivra::Component {
public:
    // A card's size at a column scale of 1, in world units.
    tivra::Vec2 baseCardSize{0.5f, 0.7f};
    // The share of a card's width that a court card's spider spans.
    static constexpr float kCourtWidth = 0.75f;
    // The face-up step in a column before it shrinks to fit, at a column scale of 1.
    float topSpacing = 0.25f;
    // World y that columns may not reach below (the top of the draw piles), the HUD's lower edge, and the centre
    // and scale of the HUD's draw-pile panel; the interface keeps them up to date.
    float safeBottom = -2.2f;
    float safeTop = 3;
    // World x between which the row of columns is kept, moved and if need be made smaller: the HUD's panel beside
    // the board in landscape, and the view's right edge.
    float safeLeft = -1e9f;
    float safeRight = 1e9f;
    tivra::Vec2 drawPanel{0, -4};
    float drawPanelScale = 1;

    // Whether the player's settings ask for full effects now (trails and the deal's blurred backs); unset, they do.
    std::function<bool()> fullEffects;

    // Makes the columns, piles and card views under this object. `current` gives the world's game of the moment
    // (none once the world lets it go) and `joinConfig` the join record's configuration (none before it is read);
    // the world keeps `config` and outlives the board.
    void Build(std::function<const GameLogic*()> current, std::function<const DataLockerConfig*()> joinConfig,
               const GlobalConfig& config, const LayoutConfig& layout);
    void SetLayout(const LayoutConfig& layout);
    void SetBack(const std::string& picture);
    // 0 classic, 1 large index.
    void SetStyle(int style);

    float ColumnScale() const;
    const GameLogic* Game() const;
    tivra::Vec2 CardSize() const { return baseCardSize * ColumnScale(); }
    tivra::Vec3 CardPosition(int card) const;
    // A card's look on the table; null for a value out of range.
    const Tivra3PrimeCommon::CardFace* FaceOf(int card) const;
    tivra::Vec3 ColumnPosition(int column) const;
    // The middle of the row of columns: the layout's, moved inside the safe edges.
    float RowCentreX() const;
    tivra::Vec3 PilePosition(int pile) const;
    // The place a collider belongs to: a card, a column's slot, a draw pile; None for the table.
    Place PlaceOf(const tivra::Collider2D* collider) const;

    void SetDragOffset(tivra::Vec2 offset) { dragOffset = offset; }
    // The nearest place that would take the dragged run, or None.
    Place NearestTarget() const;
    void FailShake(int card);
    // Sends a card off the table for a lost game.
    void FlingLoss(int card);
    bool Flying() const;

protected:
    void OnLateUpdate() override;

private:
    struct CardView {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<Tivra3PrimeCommon::CardFace> face;
        tivra::Ref<tivra::BoxCollider2D> collider;
        tivra::Ref<tivra::Inspectable> inspect;
        // A faint trail behind a card in flight, and the blurred backs that follow a card being dealt.
        tivra::Ref<tivra::TrailRenderer> trail;
        std::vector<tivra::Ref<tivra::SpriteRenderer>> blur;
        // The draw-pile design: a golden card with a large rank and suit, for the card on top of a pile.
        tivra::Ref<tivra::SceneObject> pileDesign;
        tivra::Vec3 lastShown{0, 0, 0};
        tivra::Vec3 shown{0, 0, 0};
        tivra::Vec3 from{0, 0, 0};
        tivra::Vec3 home{0, 0, 0};
        float lastMoveLeft = -1;
        // The spacing below the card under it, sliding from `spacingFrom` to `spacingTo` (below 0: not placed yet).
        float spacingFrom = 0;
        float spacingTo = -1;
        float spacingLeft = 0;
        int flips = 0;
        float shake = 0;
        // Where a dragged run's first card lay when it was lifted: the run follows the finger from there, even as
        // the column it left spreads out again.
        bool dragging = false;
        tivra::Vec3 dragHome{0, 0, 0};
        // Leaving the table: a card of a cleared run waits its turn and drops away with a sideways sway; at the
        // end of a lost game a card is thrown up and falls under gravity, kept inside the sides and below the top
        // of the screen, its spin dying out; without full effects it shrinks away.
        bool flying = false;
        bool shrinking = false;
        int runIndex = -1;
        float flyTime = 0;
        tivra::Vec3 flyFrom{0, 0, 0};
        Tivra3PrimeCommon::CardFlight flight;
        bool leftFaceDown = false;  // the side it showed as it left
    };
    struct ColumnView {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<tivra::BoxCollider2D> collider;
        tivra::Ref<tivra::Inspectable> inspect;
        tivra::Ref<tivra::SceneObject> bonusSign;
        tivra::Ref<tivra::Label> bonusTitle;
        tivra::Ref<tivra::Label> bonusScore;
        tivra::Ref<tivra::SpriteRenderer> bonusMark;
        tivra::Ref<tivra::SpriteRenderer> web;
        tivra::Ref<tivra::SpriteRenderer> outline;
        float spacing = 0;
        // The empty slot and the bonus sign fade away when the game ends.
        float fade = 1;
    };
    struct PileView {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<tivra::BoxCollider2D> collider;
        tivra::Ref<tivra::Inspectable> inspect;
        tivra::Ref<tivra::SpriteRenderer> background;
        float fade = 1;
    };

    void UpdateColumnSpacing();
    void StartLeaving(int card);
    // One frame of a card leaving the table; false once it has gone.
    bool Leave(CardView& view, float dt);
    // `rideOn`, for a card lying on another in a column: where it is shown, riding on the card under it.
    void PlaceCard(int card, tivra::Vec3 home, int order, float dt, const tivra::Vec3* rideOn = nullptr);
    // How far below the card under it a column's card is shown: a change of the column's spacing slides over the
    // tuning's re-spacing time.
    float SlideSpacing(int card, float step, float dt);
    void UpdateEffects(CardView& view, const CardState& c, float dt);
    void BuildEffects(CardView& view, tivra::SceneObject* card, int value);

    std::function<const GameLogic*()> currentGame;
    std::function<const DataLockerConfig*()> dataConfig;
    // The world's global config and one of its layouts: the world's object is made before the board's, and an
    // unload destroys the last made first.
    const GlobalConfig* globalConfig = nullptr;
    const LayoutConfig* layout = nullptr;
    std::vector<CardView> views;
    std::vector<ColumnView> columns;
    std::vector<PileView> piles;
    // The deck the deal comes from: it slides across the piles' panel while the columns fill.
    tivra::Ref<Tivra3PrimeCommon::CardFace> deck;
    // The deck's thickness: one more back under it while cards are left to deal.
    tivra::Ref<CardStack> deckStack;
    float dealTime = 0;
    tivra::Vec3 DealPosition() const;
    tivra::Vec2 dragOffset{0, 0};
    // The columns the dragged card's run has touched since its drag began, noted each frame.
    int touchedFor = -1;
    std::vector<bool> touchedColumns;
    bool Touches(int column) const;
    void NoteTouches();
    std::string backPicture = "card_back_pn";
};

}  // namespace Tivra3PrimeSpider
