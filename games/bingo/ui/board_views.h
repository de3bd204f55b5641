#pragma once
// The boards in the world. A board is a backdrop with its square grid of cards, laid out row by row from the bottom
// left; each card is a frame in its palette's colours, a plate, its number and name, and its picture seen through
// the card's window (a sprite mask), so that a picture never spills over the frame. A daubed card shows a silver
// coin over its picture and a card of a claimed line a gold one (see CardAnimation); a glow rings a card ready for a
// Buena, a wild card's match, a miss or the free pick.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/color.h"
#include "framework/core/data_locker_type.h"
#include "games/bingo/rules/deck.h"
#include "games/bingo/rules/game_globals.h"
#include "games/bingo/ui/card_anim.h"

namespace tivra {
class BoxCollider2D;
class Inspectable;
class Label;
class SceneObject;
class SortingGroup;
class SpriteMask;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class CardPiece;
class Collider2DGroup;
class SwipeableBoard;
struct DeckCardInstance;
class DeckManager;

// A board's inner margins, in world units.
struct BoardPadding {
    float Left = 0.07f;
    float Right = 0.08f;
    float Top = 0.13f;
    float Bottom = 0.1f;
};

// The boards' scene values: a board's size, the gap between neighbouring cells, its margins.
struct BoardLayout {
    tivra::Vec2 Size{3, 3};
    tivra::Vec2 Spacing{13, 0};
    BoardPadding Padding;
};

// A card's size before it is scaled to its cell, in world units: its height fills the cell's height.
inline constexpr float kCardWidth = 1.56f;
inline constexpr float kCardHeight = GameGlobals::CardSize.y;

struct CellPlace {
    tivra::Vec2 centre;
    float scale = 1;
};

// The cells of a board of side n centred at `centre`, by cell index (row by row from the bottom left). Missing
// cells of a side below 1 give none.
std::vector<CellPlace> LayoutBoardCells(const BoardLayout& layout, int n, tivra::Vec2 centre);

// A card's identity: its deck ID, its board and its cell. It lives in the game's protected store, beside plain
// copies that per-frame drawing reads.
struct LCardData {
    TivProto::DataLockerInt CardID{0}, BoardID{0}, CardIndex{0};
};

// The view of one board card: its frame, plate, number, name and picture, its highlight and its coins.
struct LCard {
    tivra::Ref<tivra::SceneObject> root;           // at its cell: the frame, the touch area and the piece
    tivra::Ref<tivra::SceneObject> art;            // the picture and its window, hidden with a board behind others
    tivra::Ref<tivra::SceneObject> _artContainer;  // inside it: the picture itself, hidden while a coin covers it
    tivra::Ref<tivra::SpriteRenderer> frame, plate, picture;
    tivra::Ref<tivra::SpriteRenderer> _backgroundTextToColorize;  // the ribbon behind the name
    tivra::Ref<tivra::SpriteRenderer> _cardHighlight;
    tivra::Ref<tivra::SpriteMask> window;
    tivra::Ref<tivra::Label> _cardNumber, _cardName;
    tivra::Ref<tivra::SceneObject> daub;  // the silver coin
    CardAnimation anim;
    tivra::Ref<CardPiece> piece;
    tivra::Ref<tivra::Inspectable> inspect;
    tivra::Ref<tivra::BoxCollider2D> _collider;
    // The card's size on its board: its cell's height over a card's.
    float _size = 1;

    ECardCategory Category = ECardCategory::None;
    std::string _displayName;
    bool _isWild = false;
    // The card that replaces this one at the next refresh.
    std::optional<int> _newCardID;

    // The protected identity, for the checks of a tap; the plain copies, for drawing. A card never shown reads -1.
    int CardID() const;
    int BoardID() const;
    int CardIndex() const;
    int CardID_Unprotected() const { return cardID; }
    int BoardID_Unprotected() const { return boardID; }

    // Shows a card's picture, palette, number and name; none (a negative ID or an unknown card) hides it.
    void SetData(const DeckManager& deck, int cardID);
    void SetBoardIdAndCardIndex(int boardID, int cardIndex);
    void SetScale(float size);
    void UpdateScale();
    void PrepareRefresh(int cardID) { _newCardID = cardID; }
    // The refresh clip's moment: the stored new card takes the face, and the card may be tapped again.
    void OnRefreshCard(const DeckManager& deck);
    // The name again in the cards' language.
    void OnLocaleUpdate(const DeckManager& deck);
    // The name's ribbon takes the top colour most of the way to the frame's, at 70 %; the frame the bottom colour.
    void SetBgColor(tivra::Color bgColorTop, tivra::Color bgColorBottom, tivra::Color frameColor);

private:
    LCardData* Data();
    void ShowName();

    // Shared by the copies of one card, as its scene objects are.
    std::shared_ptr<LCardData> _cardData;
    int cardID = -1, boardID = 0, cardIndex = 0;
};

// A board's per-cell clips, played one after another from a queue: the cells of a claimed line, each a tenth of a
// second after the one before (the first bringing the line's streak of light); cells taking new cards, which switch
// together a little after the last clip; and, on a covered board, its coins cheering along its rows, its columns
// and its diagonals. Delays count down in frame time: an entry plays on the first step that starts with its delay
// used up.
struct BoardAnimationQueue {
    struct Pending {
        int cell = 0;
        bool blackout = false;
        bool applyDelay = true;  // the next entry waits
        std::vector<int> line;   // the claimed line whose streak starts as this cell plays
    };
    std::deque<Pending> _completedAnimationQueue;
    // Cells waiting to take their new cards once the clips queued before them have played.
    std::vector<int> _resetAnimations;
    bool _isBlackoutAnimPending = false;
    float _animationDelay = 0;
    float _animationDelayMultiplier = 1;

    // What one step plays: at most one queued entry, and the cells that now switch to their new cards.
    struct Step {
        std::optional<Pending> play;
        std::vector<int> refresh;
    };
    // Queues the cells of a claimed line in line order; the first carries its streak.
    void SetCompletedCards(const std::vector<int>& cells, bool streak, float speedMultiplier = 1);
    // Queues a cell for new cards: it replays its completion first (once), then waits for the switch.
    void QueueRefresh(int cell);
    Step RunAnimations(float dt, int n);
};

struct BoardView : BoardAnimationQueue {
    tivra::Ref<tivra::SceneObject> root;  // the board's own place
    tivra::Ref<tivra::SceneObject> pose;  // moved by the swipe
    tivra::Ref<tivra::SpriteRenderer> back;
    tivra::Ref<tivra::SortingGroup> sorting;
    // The board's place in the swipe, and its cards' touch areas and art.
    tivra::Ref<SwipeableBoard> swipeable;
    tivra::Ref<Collider2DGroup> colliders;
    std::vector<LCard> cells;
    int size = 4;
    bool showsArt = true;
    bool takesTaps = true;
    std::vector<float> flash;  // seconds of each cell's flash still to run
    std::vector<float> shake;
    std::vector<float> wildAge;  // seconds each cell's wild-card highlight has been on, -1 while it is off
};

// How far a highlight on for `age` seconds has faded in: nothing until `delay`, then up to full over `fade`.
float HighlightFade(float age, float delay, float fade);

// The card of each cell of a board of side n from the board's list; a list too short repeats from its start.
std::vector<int> BoardCardIDs(const std::vector<int>& cards, int n);

// Builds a board of side n under `parent` with its cards at their cells, each showing nothing until ShowCard.
BoardView BuildBoardView(tivra::SceneObject* parent, const std::string& name, const BoardLayout& layout, int n);
// The cells of a board of side n in the blackout's order: by rows, by columns, then both diagonals.
std::vector<int> BlackoutPattern(int n);
// Whether the cell shows its art and takes taps, and its piece's touches.
void SetCardTouchable(LCard& card, bool touchable);

}  // namespace Tivra3PrimeLoteria
