#pragma once
// The cards called before the current one, on the shelf of the caller's table, newest nearest the current card and
// slightly tilted. When a card is called the one before it slides down from the current card's place into the first
// slot while the others move one slot along and the oldest leaves. Instant calls deal their cards into a row of
// their own, centred on the shelf and shown one after another from the last dealt, while all but the two newest
// history cards are bumped off; when the power-up ends the dealt cards take their places in the history. A daubed
// card carries its daub, and a missed one flashes. The row keeps its views in a small pool of faces and only moves
// them: which cards it shows comes from the rules each frame.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

struct CardFace;

// Which way the history runs from the current card: to the right, or to the left.
enum class ERevealDirection : int { LeftToRight = 0, RightToLeft = 1 };

class CalledCardRow : public tivra::Component {
public:
    // Scene values: the first history slot's centre on the shelf, the room between slots (along `_direction`), the
    // instant row's room between its cards, the largest tilt of a card (degrees) and a history card's size.
    tivra::Vec2 _newCardPosition{0, 0};
    float _spacing = 40;
    ERevealDirection _direction = ERevealDirection::LeftToRight;
    float instantSpacing = 58;
    float _randomRot = 2.5f;
    float _cardScaleMult = 1;
    // The faces the row moves, built by the table; `showFace` puts a card on one (-1 hides it). They are the
    // screens' history, which the screens hold for as long as this row.
    std::vector<CardFace>* faces = nullptr;
    std::function<void(CardFace&, int)> showFace;
    // The current card's centre in the shelf's points, where a card just passed on starts its slide.
    std::function<tivra::Vec2()> currentCardPoint;
    // Whether a card carries its daub.
    std::function<bool(int)> isUsed;

    // The cards to show, newest first: the history (at most four), or the instant calls' cards in dealing order.
    void Show(const std::vector<int>& cardIDs, bool instantRow);
    // The card's face flashes red where it stands.
    void HighlightMissCard(int cardID);
    // The face showing this card, or null.
    const CardFace* FaceOf(int cardID) const;
    // The shelf point of history slot i (0 next to the current card) and of card i of n in the instant row.
    tivra::Vec2 GetHistoryCardPosition(int i) const;
    tivra::Vec2 GetInstantCardPosition(int i, int n) const;
    // Where the first of `amount` instant cards stands, so that the row is centred on the shelf.
    tivra::Vec2 GetLayoutStartPosition(int amount) const;
    // Moves the faces on by the rules' time.
    void Tick(float dt);
    bool Moving() const;
    bool InstantRow() const { return instant; }

private:
    struct Entry {
        int face = -1;
        int cardID = -1;
        tivra::Vec2 from{0}, to{0};
        float scaleFrom = 1, scaleTo = 1;
        float wait = 0, t = 1, seconds = 0.4f;
        // 0 linear ease-out-sine, 1 ease-out-quad, 2 a reveal
        int curve = 0;
        bool leaving = false;
        float tilt = 0;
        float miss = 0;
    };
    // A face that neither the row nor `taken` uses, or -1.
    int FreeFace(const std::vector<Entry>& taken) const;
    void Place(Entry& e) const;
    void MoveTo(Entry& e, tivra::Vec2 to, float scale, float seconds, float wait, int curve);
    void Order();

    std::vector<Entry> entries;  // newest first, leaving ones at the end
    std::vector<int> shown;
    bool instant = false;
    int pendingMiss = -1;
};

}  // namespace Tivra3PrimeLoteria
