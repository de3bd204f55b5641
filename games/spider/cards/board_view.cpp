/*
 * Draws a spider game from its rules state: columns, draw piles, cards and the deck that deals
 * them. Build makes a scene object for each column, pile and card once. After that OnLateUpdate
 * reads the game every frame, places the layout, works out column spacing, then moves the cards
 * through PlaceCard and sends killed ones off through Leave. The rules hold what is true, while
 * the view's `shown` positions hold where cards appear, and drop targets and touch tests are
 * measured from those. Build has to run before the other methods that read the game or the layout.
 */
#include "games/spider/cards/board_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/core/format.h"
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
#include "games/spider/cards/card_stack.h"

namespace Tivra3PrimeSpider {

using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeCommon::WorldPicture;

namespace {

// A card move's progress, eased as the game's tuning has it.
float MoveEase(const GlobalConfig& global, float t) {
    return tivra::Evaluate(global.cardMoveType, std::clamp(t, 0.0f, 1.0f));
}

// The board's labels are extra bold.
tivra::Label* WorldText(tivra::SceneObject* parent, const char* name, Vec3 at, Vec2 box, float size, tivra::Color color,
                        int order) {
    return Tivra3PrimeCommon::WorldText(parent, name, at, box, size, color, order,
                                        {.weight = tivra::FontWeight::ExtraBold});
}

}  // namespace

// The card's trail, its blur ghosts and its draw-pile design, all hidden until they are needed.
void BoardView::BuildEffects(CardView& view, tivra::SceneObject* card, int value) {
    const Vec2 size = baseCardSize;
    Tivra3PrimeCommon::CardMotionEffects motion = Tivra3PrimeCommon::CardMotionEffects::Build(
        card, size.x, tivra::Color(0.85f, 0.8f, 1, 0.22f), backPicture.c_str());
    view.trail = motion.trail;
    view.blur = std::move(motion.blur);
    tivra::SceneObject* design = card->CreateChild("PileDesign");
    WorldPicture(design, "Face", "pile_face", size.x, 6);
    const tivra::Color ink =
        Tivra3PrimeCommon::IsRed(value) ? tivra::Color::Hex(0xc7243f) : tivra::Color::Hex(0x2a1d52);
    tivra::Label* rank = WorldText(design, "Rank", {0, size.y * 0.2f, 0}, {size.x, size.y * 0.4f}, 0.26f, ink, 7);
    rank->SetText(Tivra3PrimeCommon::RankShort(Tivra3PrimeCommon::RankOf(value)));
    // Indexed straight by SuitOf, so the order clubs, diamonds, hearts, spades has to match the
    // suit numbers of the card values.
    static const char* suits[] = {"suit_clubs", "suit_diamonds", "suit_hearts", "suit_spades"};
    auto* suit = WorldPicture(design, "Suit", suits[Tivra3PrimeCommon::SuitOf(value)], size.x * 0.42f, 7);
    suit->Owner().SetLocalPosition({0, -size.y * 0.17f, 0});
    // Stays hidden until UpdateEffects finds the card lying face up in a draw pile with no flip
    // running.
    design->SetActive(false);
    view.pileDesign = tivra::Ref(design);
}

// Null before Build has stored the getter, and whenever the getter itself has no game to give.
const GameLogic* BoardView::Game() const {
    return currentGame ? currentGame() : nullptr;
}

float BoardView::ColumnScale() const {
    const int t = std::max(1, int(columns.size()));
    if (!layout) {
        return 1;
    }
    const float s = layout->tableauScaleBase / float(t);
    // A row too wide for the room between the safe edges is made smaller to fit.
    const float width = float(t - 1) * layout->cardXSpacing + baseCardSize.x;
    return safeRight > safeLeft && width > 0 ? std::min(s, (safeRight - safeLeft) / width) : s;
}

// Needs a running game, since the getter's result is dereferenced at once. Both configs are kept
// by pointer, so they must outlive the view. Columns and piles are appended, so a second call
// would add them again beside the first ones.
void BoardView::Build(std::function<const GameLogic*()> current, std::function<const DataLockerConfig*()> joinConfig,
                      const GlobalConfig& config, const LayoutConfig& layoutConfig) {
    currentGame = std::move(current);
    dataConfig = std::move(joinConfig);
    globalConfig = &config;
    const GameLogic& game = *currentGame();
    layout = &layoutConfig;
    const Vec2 size = baseCardSize;
    for (int i = 0; i < game.GetTableauCount(); ++i) {
        ColumnView view;
        const bool bonus = game.IsBonusColumn(i);
        // Bonus columns sit in the same list as the plain ones, so an index into `columns` is also
        // the game's column index.
        tivra::SceneObject* column = Owner().CreateChild(bonus ? "BonusColumn" : "Column" + std::to_string(i));
        view.object = tivra::Ref(column);
        view.outline =
            tivra::Ref(WorldPicture(column, "Outline", bonus ? "bonus_slot" : "card_slot", size.x * 1.04f, -5));
        auto* box = column->AddComponent<tivra::BoxCollider2D>();
        box->size = size;
        view.collider = tivra::Ref(box);
        auto* inspect = column->AddComponent<tivra::Inspectable>();
        inspect->label = bonus ? "Bonus Column" : "Column";
        inspect->control = bonus ? "piece" : "area";
        view.inspect = tivra::Ref(inspect);
        if (bonus) {
            tivra::SceneObject* sign = column->CreateChild("Sign");
            view.bonusSign = tivra::Ref(sign);
            view.web = tivra::Ref(WorldPicture(sign, "Web", "web_corner", size.x * 0.9f, -4));
            view.web->Owner().SetLocalPosition({0, 0.05f, 0});
            // Side by side, two bonus columns' titles need a smaller size to keep apart. Either keeps within its
            // column's width: the board reaches the screen's edges, so a wider title runs against the edge.
            const bool several = game.Config().BonusStackCount > 1;
            view.bonusTitle = tivra::Ref(WorldText(sign, "Title", {0, size.y * 0.64f, 0}, {size.x, 0.2f},
                                                   several ? 0.115f : 0.125f, tivra::Color::White(), -3));
            view.bonusTitle->SetText("BONUS");
            view.bonusScore = tivra::Ref(WorldText(sign, "Score", {0, -0.17f, 0}, {size.x * 1.2f, 0.22f}, 0.17f,
                                                   tivra::Color::Hex(0xffd45c), -3));
            view.bonusScore->SetText(
                tivra::Format("+{0}", int(game.Config().UnusedBonusColumnScore.UnprotectedValue())));
            view.bonusMark = tivra::Ref(WorldPicture(sign, "Mark", "bonus_check", size.x * 0.42f, -3));
            view.bonusMark->Owner().SetLocalPosition({0, 0.1f, 0});
        }
        columns.push_back(view);
    }
    for (int p = 0; p < game.PileCount(); ++p) {
        PileView view;
        tivra::SceneObject* pile = Owner().CreateChild("DrawPile" + std::to_string(p));
        view.object = tivra::Ref(pile);
        view.background = tivra::Ref(WorldPicture(pile, "Spent", "pile_spent", size.x * 1.04f, -5));
        view.background->Owner().SetActive(false);
        auto* box = pile->AddComponent<tivra::BoxCollider2D>();
        box->size = size * 1.05f;
        view.collider = tivra::Ref(box);
        auto* inspect = pile->AddComponent<tivra::Inspectable>();
        inspect->label = "Draw Pile";
        view.inspect = tivra::Ref(inspect);
        piles.push_back(view);
    }

    Tivra3PrimeCommon::CardFaceOptions options;
    options.size = size;
    options.back = backPicture;
    options.rankSize = 0.17f;
    // A card that cannot be lifted is dimmed to three quarters.
    options.unplayableTint = {0.75f, 0.75f, 0.75f, 1};
    // The court cards are spiders in crown, tiara and cap, violet for the black suits, crimson for the red.
    options.courtWidth = kCourtWidth;
    // Ranks count from zero here, which puts the jack at 10: rank 11 of a red suit gives
    // "court_queen_red". Ranks outside 10 to 12 would read past the array, so this must be asked
    // for court cards alone.
    options.courtPicture = [](int value) {
        static const char* ranks[] = {"jack", "queen", "king"};
        const int rank = Tivra3PrimeCommon::RankOf(value);
        return std::string("court_") + ranks[rank - 10] + (Tivra3PrimeCommon::IsRed(value) ? "_red" : "_black");
    };
    tivra::SceneObject* deckObject = Owner().CreateChild("Deck");
    auto* deckFace = deckObject->AddComponent<Tivra3PrimeCommon::CardFace>();
    deckFace->Build(options);
    deckFace->SetFaceDown(true, false);
    deckFace->SetSortingOrder(5);
    deck = tivra::Ref(deckFace);
    auto* stackBack = WorldPicture(deckObject, "StackCard", backPicture.c_str(), size.x, -1);
    auto* stack = deckObject->AddComponent<CardStack>();
    stack->StackCard = tivra::Ref(&stackBack->Owner());
    stack->cardBackRenderer = tivra::Ref(stackBack);
    stack->backPicture = backPicture;
    deckStack = tivra::Ref(stack);
    // A view's index is the game's card index. PlaceOf, FaceOf and the drag code all rely on the
    // two staying equal.
    views.resize(game.CardCount());
    for (int i = 0; i < game.CardCount(); ++i) {
        CardView& view = views[i];
        tivra::SceneObject* card = Owner().CreateChild("Card");
        view.object = tivra::Ref(card);
        auto* face = card->AddComponent<Tivra3PrimeCommon::CardFace>();
        face->Build(options);
        face->SetCard(game.Card(i).value);
        view.face = tivra::Ref(face);
        auto* box = card->AddComponent<tivra::BoxCollider2D>();
        box->size = size;
        view.collider = tivra::Ref(box);
        auto* label = card->AddComponent<tivra::Inspectable>();
        label->label = Tivra3PrimeCommon::CardName(game.Card(i).value);
        view.inspect = tivra::Ref(label);
        BuildEffects(view, card, game.Card(i).value);
        // Cards start hidden. PlaceCard switches one on the first time the game puts it in a
        // column or pile, and starts it from the deck's position.
        card->SetActive(false);
    }
    // Has to come last: positions and scale depend on how many columns and piles there are, so
    // placing them while the lists still grow would give wrong spots.
    SetLayout(*layout);
}

// Keeps a pointer to the layout, so the caller's object must stay alive. OnLateUpdate calls this
// every frame with the same layout, which is how changed safe edges or a moved draw panel reach
// the board.
void BoardView::SetLayout(const LayoutConfig& l) {
    layout = &l;
    const float s = ColumnScale();
    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i].object->SetLocalPosition(ColumnPosition(int(i)));
        columns[i].object->SetLocalScale(s);
    }
    for (size_t p = 0; p < piles.size(); ++p) {
        piles[p].object->SetLocalPosition(PilePosition(int(p)));
        piles[p].object->SetLocalScale(s * layout->drawPileScale);
    }
}

// The name is stored as well as applied, so a back chosen before Build is used for the cards made
// there. Afterwards the faces, blur ghosts, dealing deck and its stack are all switched, or the
// deal would show two different backs.
void BoardView::SetBack(const std::string& picture) {
    backPicture = picture;
    for (CardView& view : views) {
        if (view.face) {
            view.face->SetBack(picture);
        }
        for (auto& ghost : view.blur) {
            if (tivra::SpriteRenderer* g = ghost.TryGet()) {
                g->sprite = ArtLibrary::World(picture);
            }
        }
    }
    if (Tivra3PrimeCommon::CardFace* d = deck.TryGet()) {
        d->SetBack(picture);
    }
    if (CardStack* stack = deckStack.TryGet()) {
        stack->backPicture = picture;
        if (tivra::SpriteRenderer* r = stack->cardBackRenderer.TryGet()) {
            r->sprite = ArtLibrary::World(picture);
        }
    }
}

// Style 1 means the large index and any other value the normal one. Unlike the back picture the
// choice is not stored, so it has to be set after Build to reach the cards.
void BoardView::SetStyle(int style) {
    for (CardView& view : views) {
        if (view.face) {
            view.face->SetLargeIndex(style == 1);
        }
    }
}

float BoardView::RowCentreX() const {
    if (!layout) {
        return 0;
    }
    const float t = float(columns.size());
    // `half` is half the scaled row, the outer cards included. With edges at -3 and 3, a half of
    // 2.5 and tableauX at 1, the left limit is -0.5 and keeps 1, then the right limit of 0.5 pulls
    // the centre back to 0.5.
    const float half = std::max(0.0f, t - 1) * 0.5f * layout->cardXSpacing * ColumnScale() + CardSize().x * 0.5f;
    // The right edge wins: a row too wide for the room keeps on the screen.
    return std::min(std::max(layout->tableauX, safeLeft + half), safeRight - half);
}

Vec3 BoardView::ColumnPosition(int column) const {
    const float t = float(columns.size());
    const float s = ColumnScale();
    const float originY = layout->attachTableauToUiSafeTop ? safeTop : 0;
    // Columns spread evenly about the row's centre: of seven, column 0 lies three steps to the
    // left, column 3 on the centre and column 6 three steps to the right. The step shrinks with
    // the cards so the gaps keep their proportion.
    return {(float(column) - (t - 1) * 0.5f) * layout->cardXSpacing * s + RowCentreX(), originY + layout->tableauY * s,
            0};
}

// Pile i counts from the right, so the first pile dealt from is the one at the right end.
Vec3 BoardView::PilePosition(int pile) const {
    const int count = int(piles.size());
    const int i = count - 1 - pile;
    const float quantity = float(dataConfig && dataConfig() ? int(dataConfig()->DrawPileQuantity) : count);
    // Centres the row on the configured quantity, capped at the piles that exist. With five piles
    // and a quantity of five, pile 0 has i = 4 and a spread of 2, at the right end, and pile 4 has
    // a spread of -2.
    const float spread = float(i) - (std::min(quantity, float(count)) - 1) * 0.5f;
    const float s = ColumnScale() * (layout->attachDrawToUiDrawPanel ? drawPanelScale : 1.0f);
    const Vec2 base = layout->attachDrawToUiDrawPanel ? drawPanel : Vec2(0, 0);
    return {base.x + layout->drawPilePos.x + layout->drawPileSpacing.x * s * spread,
            base.y + layout->drawPilePos.y + layout->drawPileSpacing.y * s * spread, 0};
}

const Tivra3PrimeCommon::CardFace* BoardView::FaceOf(int card) const {
    return card >= 0 && card < int(views.size()) ? views[size_t(card)].face.TryGet() : nullptr;
}

// The position without any shake offset. An index out of range throws here, while FaceOf answers
// null for one.
Vec3 BoardView::CardPosition(int card) const {
    return views.at(card).shown;
}

// Turns the collider under a touch into the game's own terms by comparing pointers with every
// pile, column and card. Null, or a collider that is not the board's, gives Place::None.
Place BoardView::PlaceOf(const tivra::Collider2D* collider) const {
    if (!collider) {
        return Place::None();
    }
    for (size_t p = 0; p < piles.size(); ++p) {
        if (piles[p].collider.TryGet() == collider) {
            return Place::Pile(int(p));
        }
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].collider.TryGet() == collider) {
            return Place::Column(int(c));
        }
    }
    for (size_t i = 0; i < views.size(); ++i) {
        if (views[i].collider.TryGet() == collider) {
            return Place::Card(int(i));
        }
    }
    return Place::None();
}

// A long column squeezes its face-up cards until its last card ends at the safe bottom; short ones keep the
// style's step. The face-down step stays fixed.
void BoardView::UpdateColumnSpacing() {
    const GameLogic& game = *currentGame();
    const float s = ColumnScale();
    for (size_t c = 0; c < columns.size(); ++c) {
        int n = 0, f = 0;
        for (int card = game.ColumnChild(int(c)); card >= 0; card = game.Card(card).child) {
            // Cards in the hand don't count, so a column loosens as soon as a run is lifted from
            // it.
            if (game.Card(card).dragged) {
                break;
            }
            ++n;
            f += game.Card(card).faceDown ? 1 : 0;
        }
        const float cap = std::max(topSpacing, layout->minCardYSpacing) * s;
        float spacing = cap;
        if (n > f) {
            const float top = ColumnPosition(int(c)).y;
            // Room left below the face-down cards, shared among the face-up ones. With the top at
            // 3, two face-down steps of 0.1, the safe bottom at -4 and half a card of 0.5, 6.3 is
            // left: seven face-up cards could have 0.9 each and are held to the cap, while 21 get
            // 0.3.
            const float available =
                (top - layout->cardYSpacing * s * float(f) - safeBottom - CardSize().y * 0.5f) / float(n - f);
            spacing = std::min(cap, available);
        }
        // The floor keeps the step positive when the room runs out, so the cards never fold back
        // upwards over their parents.
        columns[c].spacing = std::max(0.04f, spacing);
    }
}

void BoardView::FailShake(int card) {
    if (card >= 0 && card < int(views.size())) {
        // Only starts the timer. PlaceCard runs it down and adds the offset to the drawn position
        // alone, so drop tests and the cards lying on this one don't feel the shake.
        views[card].shake = Tivra3PrimeCommon::CardShake::kSeconds;
    }
}

// Sets up one of three exits, which Leave then advances. A killIndex of zero or more means a
// cleared run, dropping in that order; below zero the card is thrown, or just shrinks when full
// effects are off. With no `fullEffects` callback set, effects count as on.
void BoardView::StartLeaving(int card) {
    CardView& view = views[card];
    const CardState& c = currentGame()->Card(card);
    view.flying = true;
    view.flyTime = 0;
    view.flyFrom = view.shown;
    view.runIndex = c.killIndex;
    view.shrinking = false;
    // Remembered because Leave sets the face anew every frame of the throw: a card that left face
    // down must not turn up its face in the air.
    view.leftFaceDown = view.face->FaceDown();
    if (c.killIndex < 0) {
        if (fullEffects && !fullEffects()) {
            view.shrinking = true;
        } else {
            // Thrown up at a fifth of the way from the least speed to the most.
            const GlobalConfig& g = *globalConfig;
            view.flight = Tivra3PrimeCommon::CardFlight::Thrown({.launchRange = g.matchedCardLaunchRange,
                                                                 .gravity = g.matchCardGravity,
                                                                 .velocityMin = g.matchedCardVelocityMinimum,
                                                                 .velocityMax = g.matchCardVelocityMaximum,
                                                                 .rotationMin = g.matchedCardRotationMinimum,
                                                                 .rotationMax = g.matchedCardRotationMaximum},
                                                                0.2f);
        }
    }
    // Puts leaving cards in a band high above those at rest, and the card's index gives each one
    // its own order, so two crossing cards don't share one.
    view.face->SetSortingOrder(500 + card);
    view.face->SetShadow(view.runIndex >= 0 || !view.shrinking);
    view.collider->SetEnabled(false);
    view.inspect->SetEnabled(false);
}

namespace {

// Ease in and out with a pull back past each end of `overshoot`.
float InOutBack(float t, float overshoot) {
    // With an overshoot of 0.8, s is 1.22 and t = 0.1 gives about -0.016. Over the 12 units a run
    // card falls, that lifts it some 0.19 before it drops. The curve still meets 0, 0.5 and 1
    // exactly at the start, middle and end.
    const float s = overshoot * 1.525f;
    t *= 2;
    if (t < 1) {
        return 0.5f * (t * t * ((s + 1) * t - s));
    }
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// Advances one leaving card and returns false once it is done, at which point OnLateUpdate hides
// it. StartLeaving must have run first, since it chooses the branch and records the starting
// place.
bool BoardView::Leave(CardView& view, float dt) {
    view.flyTime += dt;
    tivra::SceneObject& object = *view.object;
    if (view.runIndex >= 0) {
        // The cards of a cleared run go one after another, each a little later and a little longer on its way.
        const float length = currentGame()->Mode().killCardSequenceAnimationLength;
        const float i = float(view.runIndex);
        // The end is the delay of 0.05i + 0.25 plus the 2.5 lengths of the fall. With a length of
        // 1, card 0 moves from 0.25 to 2.75 seconds and card 12 from 0.85 to 3.35. A length of
        // zero ends here too, ahead of the divisions below.
        if (view.flyTime >= length * (0.05f * i + 2.75f)) {
            return false;
        }
        const float t = view.flyTime - length * (0.05f * i + 0.25f);
        if (t < 0) {
            // While the card waits its turn the start follows where it is shown, so the fall
            // begins there without a jump.
            view.flyFrom = view.shown;
            return true;
        }
        // Neighbouring cards swing by different amounts: card 0 goes about 1.9 to the left, card 2
        // about 0.5 left, card 3 about 0.5 right and card 5 about 1.9 right, so the run falls in a
        // wave.
        const float sway = 2 * std::sin(0.5f * i - 1.25f);
        view.shown.x = view.flyFrom.x +
                       sway * tivra::Evaluate(tivra::Ease::InOutCubic, Clamp01(t / (length * (0.05f * i + 1.25f))));
        view.shown.y = view.flyFrom.y - 12 * InOutBack(Clamp01(t / (length * 2.5f)), 0.8f - 0.02f * i);
        object.SetLocalPosition(view.shown);
        return true;
    }
    if (view.shrinking) {
        // Shrinks away over a quarter of a second: at 0.1 seconds the card is at 0.6 of its size.
        const float left = 1 - view.flyTime / 0.25f;
        if (left <= 0) {
            return false;
        }
        object.SetLocalScale(ColumnScale() * left);
        return true;
    }
    const bool on = view.flight.Step(dt, object, view.shown);
    view.face->SetFaceDown(view.leftFaceDown || view.flight.ShowsBack(), false);
    return on;
}

// Sends off one card of a lost game. Hidden cards and those already on their way are skipped, so
// repeated calls don't restart a flight. The game must have marked the card killed, because
// OnLateUpdate advances no others.
void BoardView::FlingLoss(int card) {
    if (card >= 0 && card < int(views.size()) && views[card].object->ActiveSelf() && !views[card].flying) {
        StartLeaving(card);
    }
}

bool BoardView::Flying() const {
    for (const CardView& view : views) {
        // The flag stays set after a card has gone, so the hidden object is what tells a finished
        // flight from a running one.
        if (view.flying && view.object && view.object->ActiveSelf()) {
            return true;
        }
    }
    return false;
}

// The dragged run touches a column when it overlaps the column's slot or any of its cards.
bool BoardView::Touches(int column) const {
    const GameLogic& game = *currentGame();
    if (game.dragCard < 0) {
        return false;
    }
    const Vec3 at = views[game.dragCard].shown;
    const Vec2 size = CardSize();
    const Vec3 slot = ColumnPosition(column);
    Vec3 bottom = slot;
    for (int card = game.ColumnChild(column); card >= 0 && !game.Card(card).dragged; card = game.Card(card).child) {
        bottom = views[card].shown;
    }
    // One rectangle runs from the slot's top to the bottom of the last card not in the hand,
    // tested against the held card's own. With cards 1 by 1.4, a slot at (0, 3) and the last card
    // at y = 1, a card held at (0.9, -0.3) touches; at y = -0.5 it is too low.
    return at.x + size.x / 2 > slot.x - size.x / 2 && at.x - size.x / 2 < slot.x + size.x / 2 &&
           at.y + size.y / 2 > bottom.y - size.y / 2 && at.y - size.y / 2 < slot.y + size.y / 2;
}

// Gathers the columns passed over during one drag, for NearestTarget. A change of the held card,
// letting go included, empties the list, so one drag's columns don't count for the next.
void BoardView::NoteTouches() {
    const GameLogic& game = *currentGame();
    if (game.dragCard != touchedFor) {
        touchedFor = game.dragCard;
        touchedColumns.assign(size_t(game.GetTableauCount()), false);
    }
    if (touchedFor < 0) {
        return;
    }
    touchedColumns.resize(size_t(game.GetTableauCount()), false);
    for (int c = 0; c < game.GetTableauCount(); ++c) {
        if (Touches(c)) {
            touchedColumns[size_t(c)] = true;
        }
    }
}

// The place the held run would go if dropped now, or none. A column must have been touched, be
// offered by the game's CandidateFor, and lie within the sideways window. Distance is measured to
// the card that would receive the run, or to the slot of an empty column; on a tie the lower
// column index wins.
Place BoardView::NearestTarget() const {
    const GameLogic& game = *currentGame();
    const int dragged = game.dragCard;
    if (dragged < 0) {
        return Place::None();
    }
    const Vec3 at = views[dragged].shown;
    const float window = globalConfig->cancelDragXThreshold;
    Place nearest = Place::None();
    float best = 0;
    for (int c = 0; c < game.GetTableauCount(); ++c) {
        // Any column the run has touched on its way counts, the nearest one winning.
        const bool touched = touchedFor == dragged && c < int(touchedColumns.size()) && touchedColumns[size_t(c)];
        if (!touched && !Touches(c)) {
            continue;
        }
        const Vec3 slot = ColumnPosition(c);
        const Place candidate = game.CandidateFor(c);
        if (candidate.IsNone()) {
            continue;
        }
        const Vec3 where = candidate.IsCard() ? views[candidate.index].shown : slot;
        const float dx = std::abs(at.x - where.x);
        const Vec3 d = at - where;
        const float d2 = glm::dot(d, d);
        if (dx < window && (nearest.IsNone() || d2 < best)) {
            nearest = candidate;
            best = d2;
        }
    }
    return nearest;
}

// Eases a card's distance from its parent when the column tightens or loosens. It also advances
// the timer, so it must be called once per frame for a card. With linear easing, going from 0.5 to
// 0.3 over 0.2 seconds shows 0.4 after 0.1 seconds.
float BoardView::SlideSpacing(int card, float step, float dt) {
    const GameLogic& game = *currentGame();
    const CardState& c = game.Card(card);
    CardView& view = views[card];
    const float time = game.Global().tableauYSpacingMovementTime;
    const auto shownSpacing = [&] {
        if (view.spacingLeft <= 0 || time <= 0) {
            return view.spacingTo;
        }
        return view.spacingFrom +
               (view.spacingTo - view.spacingFrom) * MoveEase(game.Global(), 1 - view.spacingLeft / time);
    };
    if (view.spacingTo < 0 || c.moveLeft >= 0 || c.dragged) {
        // A card arriving, or in a hand, takes its place's spacing as it lands.
        view.spacingFrom = view.spacingTo = step;
        view.spacingLeft = 0;
    } else if (std::abs(step - view.spacingTo) > 1e-5f) {
        // Reads the spacing shown now before the target and timer are overwritten, so a change
        // that comes halfway through another goes on from there without a jump.
        view.spacingFrom = shownSpacing();
        view.spacingTo = step;
        view.spacingLeft = time;
    } else {
        view.spacingLeft = std::max(0.0f, view.spacingLeft - dt);
    }
    return shownSpacing();
}

// Brings one card to this frame's position, order, face and input state. `home` is its resting
// place and `rideOn`, when given, the spot on its parent as shown. Parents must be placed before
// their children, since both values are taken from the parent's view.
void BoardView::PlaceCard(int card, Vec3 home, int order, float dt, const Vec3* rideOn) {
    const GameLogic& game = *currentGame();
    CardView& view = views[card];
    const CardState& c = game.Card(card);
    if (!view.object->ActiveSelf()) {
        view.object->SetActive(true);
        view.shown = DealPosition();
        view.from = view.shown;
        view.face->SetFaceDown(c.faceDown, false);
        view.flips = c.flipCount;
        view.lastShown = view.shown;
        // Marks the spacing as unset, so SlideSpacing takes the next step as it is instead of
        // easing from an old one.
        view.spacingTo = -1;
        if (tivra::TrailRenderer* t = view.trail.TryGet()) {
            t->Clear();
        }
    }
    // Time left that has grown, or appeared after none, means a new move: 0.1 last frame and 0.3
    // now restarts from where the card is shown, even in the middle of a flight.
    if (c.moveLeft >= 0 && (c.moveLeft > view.lastMoveLeft || view.lastMoveLeft < 0)) {
        view.from = view.shown;
    }
    view.lastMoveLeft = c.moveLeft;
    const bool riding = c.parent.IsCard() && game.Card(c.parent.index).dragged;
    if (c.dragged && !riding && !view.dragging) {
        // Must read `home` before it is replaced below. Taken once as the drag starts, it keeps
        // the held card under the finger even if its column's spacing changes meanwhile.
        view.dragHome = view.home;
    }
    view.dragging = c.dragged && !riding;
    view.home = home;
    if (c.moveLeft >= 0 && c.moveTotal > 0) {
        const float t = MoveEase(game.Global(), 1 - c.moveLeft / c.moveTotal);
        // Aims at this frame's home, so a card still lands right if its target shifts on the way.
        // With 0.1 of 0.4 seconds left, the progress before easing is 0.75.
        view.shown = view.from + (home - view.from) * t;
        order += 200;
    } else if (rideOn && !c.dragged) {
        // A card lying on another goes where that one is shown: a run moves as one.
        view.shown = *rideOn;
    } else if (!c.dragged) {
        // Closes a share of the gap each frame, 0.3 of it at 60 frames a second. The cap of 1
        // makes a long frame land on the spot instead of overshooting, and the small snap below
        // ends an approach that would otherwise never quite arrive.
        view.shown = view.shown + (home - view.shown) * std::min(1.0f, dt * 18);
        if (glm::length(home - view.shown) < 0.002f) {
            view.shown = home;
        }
    }
    if (c.dragged && !riding) {
        view.shown = view.dragHome + Vec3(dragOffset.x, dragOffset.y, 0);
    } else if (riding) {
        view.shown = home;
    }
    if (c.dragged) {
        order += 400;
    }
    Vec3 drawn = view.shown;
    drawn.x += Tivra3PrimeCommon::CardShake::Step(view.shake, dt);
    view.object->SetLocalPosition(drawn);
    const float s = ColumnScale() * (c.mode == CardInputMode::DrawPile ? layout->drawPileScale : 1.0f);
    view.object->SetLocalScale(s);
    view.face->SetSortingOrder(order);
    // A new flip count plays the turn with its delay. If the face is wrong without one, it is
    // corrected at once with no animation.
    if (c.flipCount != view.flips) {
        view.flips = c.flipCount;
        view.face->SetFaceDown(c.faceDown, true, c.flipDelay, c.flipSeconds);
    } else if (view.face->FaceDown() != c.faceDown) {
        view.face->SetFaceDown(c.faceDown, false);
    }
    // A card can be picked only at rest, face up, in a column and once the start sequence is over.
    // The game's overall input switch is left out here and applied to takesTouches below.
    const bool pickable = c.inputAllowed && !c.faceDown && c.moveLeft < 0 && !view.face->Flipping() &&
                          game.startSequenceComplete && c.mode == CardInputMode::Tableau;
    view.collider->SetEnabled(pickable);
    const Vec2 size = baseCardSize;
    if (c.largeCollider && c.root.kind == Place::Kind::Column) {
        // Stretches the touch area up to the column's slot. The height is divided by the scale
        // because the collider lives in the card's own units: 1.2 below the slot at scale 0.8
        // gives 1.5. Moving the centre up by half of that leaves the bottom edge where it was.
        const float h = (ColumnPosition(c.root.index).y - view.shown.y) / s;
        view.collider->size = {size.x, size.y + h};
        view.collider->offset = {0, h / 2};
    } else {
        view.collider->size = size;
        view.collider->offset = {0, 0};
    }
    view.face->SetTint(c.inputAllowed || c.faceDown || c.mode == CardInputMode::DrawPile, false);
    view.face->SetShadow(c.parent.kind != Place::Kind::Card || c.dragged || c.moveLeft >= 0);
    view.face->SetGlow(game.SelectedCard() == card && game.cardInputAllowed() && !c.dragged);
    view.inspect->SetEnabled(!c.faceDown);
    view.inspect->takesTouches = pickable && game.cardInputAllowed();
    UpdateEffects(view, c, dt);
}

// A card in flight leaves a trail when full effects are on; while the deal runs, blurred backs follow it along
// its last step. The card on top of a draw pile wears the pile's golden design.
void BoardView::UpdateEffects(CardView& view, const CardState& c, float dt) {
    const bool fullVfx = !fullEffects || fullEffects();
    const bool flying = c.moveLeft >= 0;
    if (tivra::TrailRenderer* t = view.trail.TryGet()) {
        t->emitting = fullVfx && flying;
    }
    const GameLogic& game = *currentGame();
    const bool dealt = fullVfx && flying && game.DealRunning() && !game.SkippingDeal() && c.faceDown;
    // Points from the present position back to last frame's, so it must be read before lastShown
    // is updated below.
    const Vec3 step = view.lastShown - view.shown;
    const float s = std::max(0.01f, ColumnScale());
    for (size_t k = 0; k < view.blur.size(); ++k) {
        tivra::SpriteRenderer* ghost = view.blur[k].TryGet();
        if (!ghost) {
            continue;
        }
        const bool shown = dealt && glm::length(step) > 0.005f;
        ghost->Owner().SetActive(shown);
        if (shown) {
            const float back = 0.7f * float(k + 1);
            // Ghosts trail at 0.7, 1.4 and so on of the last step. They are children of the scaled
            // card, so the offset is divided by the scale: a step of 0.1 at scale 0.5 puts the
            // first one 0.14 away locally, which is 0.07 on the board.
            ghost->Owner().SetLocalPosition(Vec3(step.x, step.y, 0) * (back / s));
            ghost->color = tivra::Color(1, 1, 1, 0.32f - 0.09f * float(k));
        }
    }
    view.lastShown = view.shown;
    if (tivra::SceneObject* design = view.pileDesign.TryGet()) {
        design->SetActive(c.mode == CardInputMode::DrawPile && !c.faceDown && !view.face->FaceDown() &&
                          !view.face->Flipping());
    }
    (void)dt;
}

// Ease-out quartic from the left of the piles' panel to its right over a second and a half.
Vec3 BoardView::DealPosition() const {
    const float t = std::clamp(dealTime / 1.5f, 0.0f, 1.0f);
    const float u = 1 - t;
    // At 0.75 seconds u is 0.5 and the deck has covered 0.9375 of its 3 units, 1.3125 right of the
    // panel's centre. PlaceCard starts newly shown cards from here, so they seem to come off the
    // moving deck.
    return {drawPanel.x - 1.5f + 3 * (1 - u * u * u * u), drawPanel.y, -0.5f};
}

void BoardView::OnLateUpdate() {
    if (!currentGame || !currentGame()) {
        return;
    }
    const GameLogic& game = *currentGame();
    const float dt = tivra::Time::DeltaTime();
    SetLayout(*layout);
    if (Tivra3PrimeCommon::CardFace* d = deck.TryGet()) {
        dealTime += dt;
        const bool shown = game.DealRunning() && !game.SkippingDeal();
        d->Owner().SetActive(shown);
        if (shown) {
            d->Owner().SetLocalPosition(DealPosition());
            d->Owner().SetLocalScale(ColumnScale());
            if (CardStack* stack = deckStack.TryGet()) {
                int left = 0;
                for (int i = 0; i < game.CardCount(); ++i) {
                    // The stack under the deck thins as cards come into play, since its art
                    // follows the number still to be dealt.
                    left += game.Card(i).inPlay ? 0 : 1;
                }
                stack->UpdateSackArt(left);
            }
        }
    }
    UpdateColumnSpacing();

    for (size_t c = 0; c < columns.size(); ++c) {
        ColumnView& column = columns[c];
        column.inspect->takesTouches = game.cardInputAllowed();
        if (column.bonusSign) {
            const bool used = game.BonusColumnUsed();
            column.bonusScore->Owner().SetActive(!used);
            column.bonusMark->sprite = ArtLibrary::World(used ? "bonus_cross" : "bonus_check");
            const tivra::Color title = used ? tivra::Color(0.5f, 0.5f, 0.5f, 1) : tivra::Color::White();
            column.bonusTitle->color = title;
            column.bonusTitle->style.color = title;
            column.web->color = used ? tivra::Color(1, 1, 1, 0.25f) : tivra::Color::White();
            // The sign stays over an empty bonus column even when used, and goes once a used one
            // holds cards.
            column.bonusSign->SetActive((game.ColumnChild(int(c)) < 0 || !used) && column.fade > 0);
            column.inspect->label = used ? "Bonus Column (used)" : "Bonus Column";
        }
        if (game.gameEnded && column.fade > 0) {
            // Four per second, so a full fade takes a quarter of a second. The sign above goes
            // when the fade reaches zero.
            column.fade = std::max(0.0f, column.fade - dt * 4);
        }
        if (tivra::SpriteRenderer* outline = column.outline.TryGet()) {
            outline->color.a = column.fade;
        }
    }
    for (size_t p = 0; p < piles.size(); ++p) {
        PileView& pile = piles[p];
        const bool hasCards = !game.PileCards(int(p)).empty();
        pile.collider->SetEnabled(hasCards);
        pile.inspect->SetEnabled(hasCards);
        pile.inspect->takesTouches = hasCards && game.cardInputAllowed();
        // A dealt pile leaves its mark, which fades when the game ends.
        pile.background->Owner().SetActive(!hasCards && game.startSequenceComplete && pile.fade > 0);
        if (game.gameEnded && pile.fade > 0) {
            pile.fade = std::max(0.0f, pile.fade - dt * 4);
        }
        pile.background->color = tivra::Color(1, 1, 1, pile.fade);
    }

    for (int col = 0; col < game.GetTableauCount(); ++col) {
        Vec3 at = ColumnPosition(col);
        int depth = 0;
        bool parentDown = false;
        for (int card = game.ColumnChild(col); card >= 0; card = game.Card(card).child) {
            if (depth > 0) {
                // The step follows the parent's face: below a face-down card the short fixed one,
                // below a face-up card the column's squeezed one.
                const float step = parentDown ? layout->cardYSpacing * ColumnScale() : columns[col].spacing;
                // Cards riding on a dragged run hang from where the run is shown, under the finger.
                const CardView& parent = views[game.Card(card).parent.index];
                const bool riding = game.Card(card).dragged && game.Card(game.Card(card).parent.index).dragged;
                // Homes are chained from the parent's home, not from where it is shown, so resting
                // places stay steady while cards are still gliding. The small step in z keeps each
                // card in front of its parent.
                at = (riding ? parent.shown : parent.home) + Vec3(0, -step, -0.01f);
                const Vec3 onParent = parent.shown + Vec3(0, -SlideSpacing(card, step, dt), -0.01f);
                PlaceCard(card, at, 10 + depth, dt, riding ? nullptr : &onParent);
            } else {
                PlaceCard(card, at, 10 + depth, dt);
            }
            parentDown = game.Card(card).faceDown;
            ++depth;
        }
    }
    // Comes after the columns are placed, since the touch test reads the positions shown this
    // frame.
    NoteTouches();
    for (int p = 0; p < game.PileCount(); ++p) {
        const Vec3 base = PilePosition(p);
        const auto& cards = game.PileCards(p);
        for (size_t k = 0; k < cards.size(); ++k) {
            // The sideways and upward offset stops growing at the eighth card, at 0.084, so a deep
            // pile stays compact; depth and sorting order go on counting so the later cards still
            // lie on top.
            const float step = 0.012f * float(std::min<size_t>(k, 7));
            PlaceCard(cards[k], base + Vec3(step, step, -0.01f * float(k)), 60 + int(k), dt);
        }
    }
    // Cards that left the board: cleared runs and, at the end of a lost game, everything.
    for (int i = 0; i < game.CardCount(); ++i) {
        CardView& view = views[i];
        const CardState& c = game.Card(i);
        if (!c.killed || !view.object->ActiveSelf()) {
            continue;
        }
        if (!view.flying) {
            if (c.killIndex >= 0) {
                StartLeaving(i);
            } else {
                // Lost games send their cards off one by one, from the world's sequence.
                view.collider->SetEnabled(false);
                view.inspect->SetEnabled(false);
                continue;
            }
        }
        if (!Leave(view, dt)) {
            view.object->SetActive(false);
        }
    }
}

}  // namespace Tivra3PrimeSpider
