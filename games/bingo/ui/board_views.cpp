/*
 * Builds a board as a tree of scene objects with one LCard of references per cell, fills those
 * cards from the deck, and decides which queued clip a board plays next. BuildBoardView lays out
 * the cells and builds their cards; SetData then gives a card its face and can be called again to
 * change it. A refresh has two halves: PrepareRefresh stores the new ID and OnRefreshCard applies
 * it. RunAnimations touches no scene object: it returns a cell to play or the cells to refresh,
 * and leaves acting on them to its caller.
 */
#include "games/bingo/ui/board_views.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_mask.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/inspect.h"
#include "games/bingo/rules/deck.h"
#include "games/bingo/rules/game_globals.h"
#include "games/bingo/ui/board_swipe.h"
#include "games/bingo/ui/card_look.h"
#include "games/bingo/ui/card_piece.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/world_text.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

// The pauses of a board's clips: between two cells of a line, before refreshed cells switch, and before a covered
// board's cheer.
constexpr float kCardNextAnimDelay = GameGlobals::CARD_NEXT_ANIM_DELAY;
constexpr float kCardRefreshAnimDelay = GameGlobals::CARD_REFRESH_ANIM_DELAY;
constexpr float kCardBlackoutAnimDelay = GameGlobals::CARD_BLACKOUT_ANIM_DELAY;

// Drawing order inside a board (each board sorts as one group).
enum : int {
    kBackOrder = 0,
    kFrameOrder = 2,
    kPlateOrder = 3,
    kPictureOrder = 4,
    kRibbonOrder = 5,
    // Both coins' glows share this order, so a glow lies over the picture and ribbon but under
    // either coin.
    kCoinGlowOrder = 6,
    kSilverCoinOrder = 7,
    kGoldCoinOrder = 8,
    kTextOrder = 9,
    kGlowOrder = 10,  // a completed line's streak draws over it
};

// The picture's window on a card of unit scale: the top of the plate above the name's ribbon.
constexpr Vec2 kWindowSize{1.44f, 0.8f};
constexpr float kWindowY = 0.16f;
constexpr float kPictureHeight = 0.84f;
// A coin's height: it covers the picture's window top to bottom.
constexpr float kCoinSize = 0.9f;
// The name's room on its ribbon, and how far a long name may shrink.
constexpr float kNameWidth = 1.44f;
constexpr float kNameMinShrink = 0.7f;

// The new child sits at the parent's origin at its own scale; callers place it through Owner().
// The art lookup's result is stored unchecked, so code that divides by the sprite's size tests it
// first.
tivra::SpriteRenderer* Sprite(tivra::SceneObject* parent, const char* name, const char* picture, int order) {
    tivra::SceneObject* o = parent->CreateChild(name);
    auto* r = o->AddComponent<tivra::SpriteRenderer>();
    r->sprite = ArtLibrary::World(picture);
    r->sortingOrder = order;
    return r;
}

LCard BuildCard(tivra::SceneObject* parent, int cell) {
    LCard card;
    tivra::SceneObject* root = parent->CreateChild("Card" + std::to_string(cell));
    card.root = tivra::Ref(root);
    // The touch area lies a little nearer than the backdrop, so a tap on a card finds the card.
    auto* collider = root->AddComponent<tivra::BoxCollider2D>();
    collider->size = {kCardWidth, kCardHeight};
    collider->offset = {0, 0};
    card._collider = tivra::Ref(collider);
    auto* inspect = root->AddComponent<tivra::Inspectable>();
    card.inspect = tivra::Ref(inspect);
    // What is drawn hangs under Face, while the touch area stays on the root, so moving the face
    // leaves the place that takes taps where it is.
    tivra::SceneObject* face = root->CreateChild("Face");
    auto* piece = root->AddComponent<CardPiece>();
    piece->face = tivra::Ref(face);
    card.piece = tivra::Ref(piece);

    card.frame = tivra::Ref(Sprite(face, "Frame", "board_card", kFrameOrder));
    card.plate = tivra::Ref(Sprite(face, "Plate", "board_card_plate", kPlateOrder));
    tivra::SceneObject* art = face->CreateChild("Art");
    card.art = tivra::Ref(art);
    tivra::SceneObject* artwork = art->CreateChild("Artwork");
    card._artContainer = tivra::Ref(artwork);
    tivra::SceneObject* window = artwork->CreateChild("Window");
    window->SetLocalPosition({0, kWindowY, 0});
    auto* mask = window->AddComponent<tivra::SpriteMask>();
    mask->size = kWindowSize;
    card.window = tivra::Ref(mask);
    // A placeholder until SetData picks the card's own picture and scales it to kPictureHeight.
    auto* picture = Sprite(artwork, "Picture", "wild_star", kPictureOrder);
    picture->Owner().SetLocalPosition({0, kWindowY, 0});
    picture->maskInteraction = tivra::MaskInteraction::VisibleInsideMask;
    card.picture = tivra::Ref(picture);
    auto* ribbon = Sprite(face, "Ribbon", "board_card_ribbon", kRibbonOrder);
    ribbon->Owner().SetLocalPosition({0, -0.43f, 0});
    card._backgroundTextToColorize = tivra::Ref(ribbon);

    // The gold coin rises inside a window of its own, kept with the art so that a board behind others hides it.
    tivra::SceneObject* coinWindow = art->CreateChild("CoinWindow");
    coinWindow->SetLocalPosition({0, kWindowY, 0});
    coinWindow->AddComponent<tivra::SpriteMask>()->size = kWindowSize;
    coinWindow->SetActive(false);
    card.anim._artContainer = tivra::Ref(artwork);
    card.anim.picture = tivra::Ref(picture);
    // Builds one coin, hidden, with its glow behind it. The holder keeps the position and the
    // inner Coin object the scale that fits the art, so the two can change independently. Reads
    // c.isGold for the seed, so that flag has to be set before the call.
    const auto coin = [face](AztecManPlayer& c, const char* name, const char* pictureName, int order, int index) {
        tivra::SceneObject* o = face->CreateChild(name);
        c.baseY = kWindowY - 0.02f;
        o->SetLocalPosition({0, c.baseY, 0});
        c.object = tivra::Ref(o);
        tivra::SceneObject* body = o->CreateChild("Coin");
        auto* sprite = body->AddComponent<tivra::SpriteRenderer>();
        sprite->sprite = ArtLibrary::World(pictureName);
        sprite->sortingOrder = order;
        // Scales by height, whatever the art's resolution: a sprite 1.8 units high gets 0.9 / 1.8
        // = 0.5. Missing or zero-height art keeps its scale, which avoids a division by zero.
        if (sprite->sprite && sprite->sprite->Size().y > 0) {
            body->SetLocalScale(kCoinSize / sprite->sprite->Size().y);
        }
        c.sprite = tivra::Ref(sprite);
        tivra::SceneObject* ring = o->CreateChild("Glow");
        auto* glow = ring->AddComponent<tivra::SpriteRenderer>();
        glow->sprite = ArtLibrary::World("coin_glow");
        glow->sortingOrder = kCoinGlowOrder;
        if (glow->sprite && glow->sprite->Size().y > 0) {
            ring->SetLocalScale(kCoinSize * 1.45f / glow->sprite->Size().y);
        }
        ring->SetActive(false);
        c.glow = tivra::Ref(glow);
        // The seed depends only on the cell and the metal, so a cell's coins get the same seeds on
        // each build. The + 1 keeps cell 0 from multiplying to zero, and the last term separates
        // the gold coin from the silver one of the same cell.
        c.seed = 0x9e3779b9u ^ (uint32_t(index + 1) * 2654435761u) ^ (c.isGold ? 0x5bd1e995u : 0u);
        o->SetActive(false);
    };
    card.anim.faceSeed ^= uint32_t(cell + 1) * 2654435761u;
    card.anim._GoldCoinAnim.isGold = true;
    card.anim._GoldCoinAnim.mask = tivra::Ref(coinWindow);
    coin(card.anim._SilverCoinAnim, "SilverCoin", "coin_silver", kSilverCoinOrder, cell);
    coin(card.anim._GoldCoinAnim, "GoldCoin", "coin_gold", kGoldCoinOrder, cell);
    // The same object as the silver coin's holder, not a second one: switching either reference on
    // or off switches both.
    card.daub = card.anim._SilverCoinAnim.object;

    const Tivra3PrimeCommon::WorldTextLook look{.weight = tivra::FontWeight::Bold, .family = "League Spartan"};
    card._cardNumber = tivra::Ref(Tivra3PrimeCommon::WorldText(face, "Number", {-0.44f, 0.46f, 0}, {0.5f, 0.24f}, 0.2f,
                                                               Color::Black(), kTextOrder, look));
    card._cardNumber->style.align = tivra::TextAlign::Left;
    card._cardName =
        tivra::Ref(Tivra3PrimeCommon::WorldText(face, "Name", {0, -0.43f, 0}, {1.46f, 0.3f}, 0.24f, Color::Black(),
                                                kTextOrder, {.weight = tivra::FontWeight::Bold}));

    auto* glow = Sprite(face, "Glow", "board_card_glow", kGlowOrder);
    card._cardHighlight = tivra::Ref(glow);
    glow->Owner().SetActive(false);
    return card;
}

}  // namespace

// Places cells in row-major order, so cell = row * n + column, with row 0 at the bottom. For
// height 3, margins 0.13 and 0.1, no vertical gap and n = 4, h is 2.77 / 4 = 0.6925 and the lowest
// row's centre lies at 0.1 + 0.34625 - 1.5 = -1.05375 from the board's centre.
std::vector<CellPlace> LayoutBoardCells(const BoardLayout& layout, int n, Vec2 centre) {
    std::vector<CellPlace> out;
    if (n < 1) {
        return out;
    }
    const float W = layout.Size.x, H = layout.Size.y;
    const BoardPadding& p = layout.Padding;
    const Vec2 s = layout.Spacing;
    const float m = float(std::max(n - 1, 0));
    const float h = (H - p.Top - p.Bottom - s.y * m) / float(n);
    const float w = (W - p.Left - p.Right - s.x * m) / float(n);
    // A card fills its cell's height; the cell's width only spaces the columns.
    const float scale = h / kCardHeight;
    // The cell centres are measured from the board's left and bottom edges, hence the half size
    // taken off the centre; unequal margins shift the grid off the middle.
    const float x0 = p.Left + (w / 2 + centre.x - W / 2);
    const float y0 = p.Bottom + (h / 2 + centre.y - H / 2);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            out.push_back({{x0 + float(j) * (w + s.x), y0 + float(i) * (h + s.y)}, scale});
        }
    }
    return out;
}

// Builds the board's parts in the order they refer to each other: the sorting group and pose must
// exist before the swipe component is given them. A side below 1 yields a backdrop without cards.
BoardView BuildBoardView(tivra::SceneObject* parent, const std::string& name, const BoardLayout& layout, int n) {
    BoardView view;
    view.size = n;
    tivra::SceneObject* root = parent->CreateChild(name);
    view.root = tivra::Ref(root);
    view.sorting = tivra::Ref(root->AddComponent<tivra::SortingGroup>());
    tivra::SceneObject* pose = root->CreateChild("Pose");
    view.pose = tivra::Ref(pose);
    auto* swipeable = root->AddComponent<SwipeableBoard>();
    // The swipe's three transforms are all the pose, so swiping leaves the root at the board's own
    // place.
    swipeable->_positionTransform = swipeable->_scaleTransform = swipeable->_rotationTransform = tivra::Ref(pose);
    swipeable->_sortingGroup = view.sorting;
    view.swipeable = tivra::Ref(swipeable);
    view.colliders = tivra::Ref(root->AddComponent<Collider2DGroup>());
    swipeable->_collider2DGroup = view.colliders;
    auto* back = Sprite(pose, "Background", "board_back", kBackOrder);
    if (back->sprite && back->sprite->Size().x > 0) {
        back->Owner().SetLocalScale(
            Vec3(layout.Size.x / back->sprite->Size().x, layout.Size.y / back->sprite->Size().y, 1));
    }
    // Drags over the gaps between cards reach the swipe through the backdrop.
    auto* backTouch = back->Owner().AddComponent<tivra::BoxCollider2D>();
    // The collider's size is in the sprite's own units, because the object's scale already
    // stretches it to the layout's size. Using layout.Size here would apply the scale twice.
    backTouch->size = back->sprite ? back->sprite->Size() : Vec2{1, 1};
    view.back = tivra::Ref(back);
    swipeable->_background = view.back;
    tivra::SceneObject* cards = pose->CreateChild("Cards");
    const std::vector<CellPlace> places = LayoutBoardCells(layout, n, {0, 0});
    for (int cell = 0; cell < int(places.size()); ++cell) {
        LCard card = BuildCard(cards, cell);
        // The small negative z is what puts a card's touch area in front of the backdrop's.
        card.root->SetLocalPosition({places[size_t(cell)].centre.x, places[size_t(cell)].centre.y, -0.01f});
        card.SetScale(places[size_t(cell)].scale);
        view.cells.push_back(card);
    }
    // These lists run parallel to cells and are indexed by cell, so they must keep its length. For
    // wildAge, 0 would mean a highlight that has just started, so it begins at -1.
    view.flash.assign(view.cells.size(), 0);
    view.shake.assign(view.cells.size(), 0);
    view.wildAge.assign(view.cells.size(), -1);
    return view;
}

// Reads the protected value when the store exists and its slot is filled, and otherwise the plain
// copy. BoardID and CardIndex choose in the same way.
int LCard::CardID() const {
    return _cardData && _cardData->CardID.slot ? int(_cardData->CardID.Get()) : cardID;
}

int LCard::BoardID() const {
    return _cardData && _cardData->BoardID.slot ? int(_cardData->BoardID.Get()) : boardID;
}

int LCard::CardIndex() const {
    return _cardData && _cardData->CardIndex.slot ? int(_cardData->CardIndex.Get()) : cardIndex;
}

// Creates the store on first use, so it may return null and callers test for that. Copies of a
// card share a store only if they were made after it was created.
LCardData* LCard::Data() {
    // The store exists while a game runs; a card shown without one (a view on its own) keeps its plain copies.
    if (!_cardData && Tivra3PrimeAPI::Tivra3Prime::InstanceExists()) {
        _cardData = std::make_shared<LCardData>();
    }
    return _cardData.get();
}

void LCard::SetScale(float size) {
    _size = size;
    UpdateScale();
}

void LCard::UpdateScale() {
    if (tivra::SceneObject* o = root.TryGet()) {
        o->SetLocalScale(_size);
    }
}

// Writes the plain copies in any case and the store when there is one, so both ways of reading
// agree.
void LCard::SetBoardIdAndCardIndex(int board, int index) {
    boardID = board;
    cardIndex = index;
    if (LCardData* data = Data()) {
        data->BoardID.Set(board);
        data->CardIndex.Set(index);
    }
}

// An unknown ID is stored as -1, not as given, so later checks of cardID < 0 recognise the empty
// card. The root is switched on again for a valid card, so a hidden cell can be reused.
void LCard::SetData(const DeckManager& deck, int id) {
    const DeckCardInstance* data = id >= 0 ? deck.GetCard(id) : nullptr;
    cardID = data ? id : -1;
    if (LCardData* held = Data()) {
        held->CardID.Set(cardID);
    }
    if (tivra::SceneObject* o = root.TryGet()) {
        o->SetActive(data != nullptr);
    }
    if (!data) {
        Category = ECardCategory::None;
        _displayName.clear();
        _isWild = false;
        return;
    }
    Category = data->Category;
    // Has to be set before SetBgColor, which reads _isWild to choose the frame's and the ribbon's
    // colours.
    _isWild = deck.IsWildCard(data->ID);
    const PaletteLook look = _isWild ? WildLook() : PaletteOf(deck, id);
    SetBgColor(look.top, look.bottom, look.bottom);
    picture->sprite = CardPictureWorld(deck, id);
    if (picture->sprite && picture->sprite->Size().y > 0) {
        picture->Owner().SetLocalScale(kPictureHeight / picture->sprite->Size().y);
    }
    // Deck IDs count from 0 and the printed numbers from 1: ID 0 shows "1". A wild card shows a
    // star instead.
    _cardNumber->SetText(_isWild ? std::string("★") : tivra::Format("{0}", data->ID + 1));
    _cardNumber->color = _cardNumber->style.color = look.ink;
    _cardName->color = _cardName->style.color = Color::White();
    _displayName = data->DisplayName;
    ShowName();
    anim.RandomizeOffset();
}

// Also renames the scene object and the inspect label, so it needs cardID and _displayName to be
// current; SetData sets both before calling it.
void LCard::ShowName() {
    _cardName->SetText(_displayName);
    // A long name shrinks to the ribbon's width, to no less than two thirds of its size.
    const float natural = _cardName->PreferredSize(0).x;
    // The label is measured at 100 units to one world unit, so the room is 144. A name 180 wide
    // gets 144 / 180 = 0.8; one 240 wide would need 0.6 but is held at 0.7 and stays wider than
    // the room.
    const float room = kNameWidth * 100;
    const float fit = natural > room ? std::max(kNameMinShrink, room / natural) : 1.0f;
    _cardName->Owner().SetLocalScale(0.01f * fit);
    inspect->label = _displayName;
    root->SetName(tivra::Format("{0}.{1}", cardID, _displayName));
}

// Changes only the name; the picture, colours and number do not depend on the language. Empty
// cells are skipped, since they have no name to look up.
void LCard::OnLocaleUpdate(const DeckManager& deck) {
    if (cardID < 0 || !deck.GetCard(cardID)) {
        return;
    }
    _displayName = deck.GetDisplayName(cardID);
    ShowName();
}

// The stored ID is used once, so a second call without a new PrepareRefresh keeps the face. A
// stored -1 empties the cell. Only the collider is enabled here; the other two touch flags stay as
// SetCardTouchable left them.
void LCard::OnRefreshCard(const DeckManager& deck) {
    if (_newCardID) {
        SetData(deck, *_newCardID);
        _newCardID.reset();
    }
    if (tivra::BoxCollider2D* collider = _collider.TryGet()) {
        collider->SetEnabled(true);
    }
}

void LCard::SetBgColor(Color bgColorTop, Color bgColorBottom, Color frameColor) {
    // A wild card is white with its name on black, whatever it is given.
    frame->color = _isWild ? Color::White() : bgColorBottom;
    _backgroundTextToColorize->color = NamePlateColor(bgColorTop, frameColor, _isWild);
}

// With delay 0.5 and fade 0.25, an age of 0.6 gives 0.1 / 0.25 = 0.4. A fade of 0 jumps to full at
// the delay instead of dividing by zero.
float HighlightFade(float age, float delay, float fade) {
    if (age < delay) {
        return 0;
    }
    return fade > 0 ? std::min(1.0f, (age - delay) / fade) : 1.0f;
}

// With n = 2 and the list {5, 8, 9} the cells get 5, 8, 9, 5. An empty list gives -1 throughout,
// which SetData treats as no card, and avoids a modulo by zero.
std::vector<int> BoardCardIDs(const std::vector<int>& cards, int n) {
    std::vector<int> out;
    for (int cell = 0; cell < n * n; ++cell) {
        out.push_back(cards.empty() ? -1 : cards[size_t(cell) % cards.size()]);
    }
    return out;
}

// Adds to the queue without clearing it. The speed multiplier belongs to the whole queue, so it
// also scales the pauses of entries already waiting and stays until the next non-empty call.
void BoardAnimationQueue::SetCompletedCards(const std::vector<int>& cells, bool streak, float speedMultiplier) {
    for (size_t i = 0; i < cells.size(); ++i) {
        _animationDelayMultiplier = speedMultiplier;
        _completedAnimationQueue.push_back({.cell = cells[i], .line = i == 0 && streak ? cells : std::vector<int>{}});
    }
}

void BoardAnimationQueue::QueueRefresh(int cell) {
    // The list of waiting cells doubles as the check for duplicates: a cell queued twice before
    // the switch replays and refreshes once.
    if (std::find(_resetAnimations.begin(), _resetAnimations.end(), cell) != _resetAnimations.end()) {
        return;
    }
    _resetAnimations.push_back(cell);
    _completedAnimationQueue.push_back({.cell = cell});
}

// Works in strict order: queued clips, then refreshes, then the blackout, and a step does at most
// one of them. With a delay of 0.1 and steps of 0.04 the delay falls to 0.06, 0.02 and -0.02, and
// the fourth step plays.
BoardAnimationQueue::Step BoardAnimationQueue::RunAnimations(float dt, int n) {
    Step out;
    float& delay = _animationDelay;
    if (!_completedAnimationQueue.empty()) {
        if (delay > 0) {
            delay -= dt;
            return out;
        }
        Pending head = std::move(_completedAnimationQueue.front());
        _completedAnimationQueue.pop_front();
        const bool wait = head.applyDelay;
        out.play = std::move(head);
        // The pause set here depends on what follows this entry. After the last clip a waiting
        // refresh wins over a pending blackout; with neither, the delay stays used up and the next
        // entry queued plays at once.
        if (_completedAnimationQueue.empty() && !_resetAnimations.empty()) {
            delay = kCardRefreshAnimDelay;
        } else if (_completedAnimationQueue.empty() && _isBlackoutAnimPending) {
            delay = kCardBlackoutAnimDelay;
        } else if (!_completedAnimationQueue.empty() && wait) {
            delay = kCardNextAnimDelay;
        }
        delay *= _animationDelayMultiplier;
        return out;
    }
    if (!_resetAnimations.empty()) {
        if (delay > 0) {
            delay -= dt;
            return out;
        }
        // Every waiting cell switches, also one that had no clip to replay first.
        out.refresh = std::move(_resetAnimations);
        // A moved-from vector has no promised content, so it is cleared explicitly; leftovers
        // would refresh the same cells again.
        _resetAnimations.clear();
        delay = 0;
        return out;
    }
    if (_isBlackoutAnimPending) {
        if (delay > 0) {
            delay -= dt;
            return out;
        }
        // Cleared before the clips are queued, so the blackout runs once per request. This step
        // only fills the queue; the first cheer plays on the next one. After a refresh the delay
        // is already 0, so the blackout then follows without its own pause.
        _isBlackoutAnimPending = false;
        delay = 0;
        for (int cell : BlackoutPattern(n)) {
            _completedAnimationQueue.push_back({.cell = cell, .blackout = true});
        }
    }
    return out;
}

// Cells repeat on purpose, once per line they belong to. For n = 2 the order is 0, 1, 2, 3 by
// rows, 0, 2, 1, 3 by columns, then 0, 3 and 1, 2: 2n² + 2n = 12 entries.
std::vector<int> BlackoutPattern(int n) {
    std::vector<int> out;
    for (int i = 0; i < n * n; ++i) {
        out.push_back(i);
    }
    for (int col = 0; col < n; ++col) {
        for (int row = 0; row < n; ++row) {
            out.push_back(row * n + col);
        }
    }
    for (int row = 0; row < n; ++row) {
        out.push_back(row * n + row);
    }
    for (int row = 0; row < n; ++row) {
        out.push_back(row * n + (n - 1 - row));
    }
    return out;
}

// Sets the three places that decide on touches together, so that they agree; a reference whose
// object is gone is skipped. The art is not changed here.
void SetCardTouchable(LCard& card, bool touchable) {
    if (CardPiece* piece = card.piece.TryGet()) {
        piece->interactable = touchable;
    }
    if (tivra::Inspectable* inspect = card.inspect.TryGet()) {
        inspect->takesTouches = touchable;
    }
    if (tivra::BoxCollider2D* collider = card._collider.TryGet()) {
        collider->SetEnabled(touchable);
    }
}

}  // namespace Tivra3PrimeLoteria
