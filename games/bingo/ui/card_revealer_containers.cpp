/*
 * Moves called cards through two rows built from pooled card objects: a history row, where the
 * newest card slides into its own slot and pushes the older ones along, and an instant-call row
 * dealt centred. Each row asks the spawner for a card, sets it up inside the spawn callback and
 * keeps a pool reference, which has to be resolved again at every use because the card may have
 * gone back to the pool. The history list runs from oldest at the front to newest at the back, and
 * slot numbers count the other way, from the new-card slot outwards. A card's moves are tweens
 * keyed to its scene object and its scale tweens are keyed to the card itself, so either kind can
 * be stopped without the other. Both rows need Tick each frame for typing, highlights and
 * celebrations.
 */
#include "games/bingo/ui/card_revealer_containers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "framework/core/proto_world.h"
#include "games/bingo/ui/card_reveal.h"
#include "games/bingo/ui/new_card_timer.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/world/bingo_world.h"

namespace Tivra3PrimeLoteria {

using TivProto::PoolRef;
using tivra::Vec2;

namespace {

// The type of a card's number on its face.
constexpr float kNumberSize = 17, kNumberMinSize = 15;

tivra::RectTransform* RectOf(tivra::SceneObject& object) {
    return object.GetComponent<tivra::RectTransform>();
}

// The row's card a reference points at, or null once it went back to the pool.
RevealerCard* Live(const PoolRef<RevealerCard>& ref) {
    return ref.poolObject();
}

}  // namespace

// ---- a conveyor card

TivProto::PrefabPtr RevealerCard::Template(const BingoScreens* screens, Vec2 size) {
    // The face hangs under a "Scale" child, so two scales multiply: SetScale sets the child's for
    // the row's card size, while ScaleDown and ScaleCardToOne tween the root's for passing
    // effects. A root at 0.7 with a size of 0.8 draws at 0.56. The builder keeps the bare screens
    // pointer, so the screens must outlive the prefab.
    return TivProto::MakePrefab("RevealerCard", [screens, size](tivra::SceneObject* parent) {
        tivra::Ui root(parent->CreateChild("RevealerCard"));
        root.At({0.5f, 0.5f}, {0, 0}, size);
        auto* card = root.Object()->AddComponent<RevealerCard>();
        card->screens = screens;
        tivra::Ui scale = root.Child("Scale");
        scale.Fill();
        card->_scaleTransform = tivra::Ref(scale.Object());
        BingoScreens::BuildFace(scale, card->face, size, false);
        Style::Anchor(card->face.root.Get(), {0, 0}, {1, 1});
        card->reveal = tivra::Ui(card->face.root.Get()).Add<CardReveal>();
        card->reveal->picture = card->face.picture;
        card->reveal->nameLabel = card->face.name;
        card->reveal->background = card->face.frame;
        return root.Object();
    });
}

void RevealerCard::OnCreate() {
    PoolObject::OnCreate();
    DespawnDone.Add(this, &RevealerCard::HandleDespawnDone);
}

// Runs before the spawner's own callback, so a reused card starts without its last user's marks.
// The invalid state also makes SetScale keep the name and its plate hidden until SetState has been
// called.
void RevealerCard::ResetForSpawn() {
    used = false;
    missLeft = 0;
    state = ECardState::_INVALID;
    face.celebrateAge = -1;
}

// The tweens must stop here because their callbacks hold bare pointers to this object and would go
// on moving a card already handed to someone else. The root scale goes back to 1, but the inner
// size stays, so each new user has to call SetScale. A cardID of -1 makes OnLocaleUpdate pass the
// card over.
void RevealerCard::HandleDespawnDone() {
    tivra::KillTweens(&Owner());
    tivra::KillTweens(this);
    if (CardReveal* r = reveal.TryGet()) {
        r->SkipRevealAnimation();
    }
    Owner().SetLocalScale(1);
    face.cardID = -1;
}

void RevealerCard::SetRevealerCardIndex(int cardIndex) {
    // The number is just stored; the drawing order comes from moving the object to the end of its
    // siblings, so the order of these calls matters and not the value passed.
    revealerIndex = cardIndex;
    // Among its row's cards the newest draws on top.
    Owner().SetAsLastSibling();
}

void RevealerCard::SetData(int cardID) {
    if (screens) {
        screens->ShowFace(face, cardID);
    } else {
        face.cardID = cardID;
    }
    // A pooled card may still carry its last user's daub or glow, so both are put out whenever a
    // new face is set.
    if (tivra::SceneObject* daub = face.daub.TryGet()) {
        daub->SetActive(false);
    }
    if (tivra::RoundedBox* glow = face.glow.TryGet()) {
        glow->Owner().SetActive(false);
    }
}

void RevealerCard::SetScale(float next) {
    size = next;
    if (tivra::SceneObject* s = _scaleTransform.TryGet()) {
        s->SetLocalScale(next);
    }
    // Too small for its name, a card shows its number and picture, its number in type as large as on a card at full
    // size.
    if (tivra::Label* name = face.name.TryGet()) {
        name->Owner().SetActive(next >= 1 && state != ECardState::_INVALID);
    }
    if (tivra::RoundedBox* plate = face.plate.TryGet()) {
        plate->Owner().SetActive(next >= 1 && state != ECardState::_INVALID);
    }
    if (tivra::Label* number = face.number.TryGet()) {
        // Type grows by the inverse of the scale, so 0.8 gives 1.25 and a size of 21.25, which
        // draws at 17 again. The growth stops at 1.9, so at 0.5 the type is 32.3 and draws at
        // about 16. The floor of 0.1 keeps a zero scale from dividing by zero.
        const float grow = next < 1 ? std::min(1 / std::max(next, 0.1f), 1.9f) : 1.0f;
        number->style.size = kNumberSize * grow;
        number->style.minSize = kNumberMinSize * grow;
    }
}

// Call this after the card has been placed, given its face and scaled: the reveal takes the
// current position as its target, looks the name up by the face's cardID and divides by the size.
void RevealerCard::SetState(ECardState next) {
    state = next;
    if (tivra::Label* name = face.name.TryGet()) {
        name->Owner().SetActive(size >= 1);
    }
    if (tivra::RoundedBox* plate = face.plate.TryGet()) {
        plate->Owner().SetActive(size >= 1);
    }
    if (next == ECardState::Reveal) {
        // It comes along the belt from its reveal start, black and nameless, and fades in as its name types out.
        _revelTargetPosition = Position();
        const DeckCardInstance* data =
            screens && screens->World() ? screens->World()->deck.GetCard(face.cardID) : nullptr;
        CardReveal* r = reveal.TryGet();
        const BingoRules* rules = screens ? screens->Rules() : nullptr;
        if (r && data && rules && face.frame) {
            // A reveal still running is brought to its end first, so that the new one starts from
            // a settled face and reads settled background colours from the frame.
            r->SkipRevealAnimation();
            // The offset is used inside the scaled child, so it is divided by the size to cover
            // the full distance on the belt: 300 units at size 0.75 become 400 local units, drawn
            // as 300. A size of zero or less counts as 1.
            const float s = size > 0 ? size : 1;
            r->Begin(data->DisplayName, (_revelStartPosition - _revelTargetPosition) / s, face.frame->look.top,
                     face.frame->look.bottom, rules->Tuning());
        }
    } else if (next == ECardState::InstantReveal) {
        face.Celebrate();
    }
}

Vec2 RevealerCard::Position() const {
    const tivra::RectTransform* rect = Owner().GetComponent<tivra::RectTransform>();
    return rect ? rect->anchoredPosition : Vec2{0, 0};
}

void RevealerCard::MoveCardTo(Vec2 pos, float time) {
    MoveCardSetEase(pos, time, tivra::Ease::OutCubic);
}

void RevealerCard::MoveCardSetEase(Vec2 pos, float time, tivra::Ease ease) {
    // The target is recorded at once, while the card itself may still be on its way.
    _revelTargetPosition = pos;
    tivra::RectTransform* rect = RectOf(Owner());
    // A new move replaces the one under way and starts from wherever the card has got to, so calls
    // in quick succession don't jump. Scale tweens have another key and run on.
    tivra::KillTweens(&Owner());
    if (time <= 0) {
        rect->anchoredPosition = pos;
        return;
    }
    tivra::TweenFromTo<Vec2>(&Owner(), rect->anchoredPosition, pos, time, [rect](Vec2 v) {
        rect->anchoredPosition = v;
    }).SetEase(ease);
}

void RevealerCard::SnapCardTo(Vec2 pos) {
    _revelTargetPosition = pos;
    tivra::KillTweens(&Owner());
    RectOf(Owner())->anchoredPosition = pos;
}

// Shrinks the root, not the inner size, so the name and number type keep the layout SetScale
// chose.
void RevealerCard::ScaleDown(float num) {
    tivra::KillTweens(this);
    tivra::SceneObject* root = &Owner();
    tivra::TweenFromTo<float>(this, root->LocalScale().x, num, 0.2f, [root](float v) { root->SetLocalScale(v); });
}

void RevealerCard::ScaleCardToOne() {
    tivra::KillTweens(this);
    tivra::SceneObject* root = &Owner();
    const float from = root->LocalScale().x;
    // Within 0.00001 of full size there is nothing to tween. Any earlier scale tween has been
    // stopped by then, so a shrink that has only just begun is cancelled rather than left to run.
    if ((from - 1) * (from - 1) < 1e-10f) {
        return;
    }
    tivra::TweenFromTo<float>(this, from, 1.0f, 0.1f, [root](float v) { root->SetLocalScale(v); });
}

void RevealerCard::SetCardUsed() {
    used = true;
    face.Celebrate();
    // A wild card celebrates but gets no daub here; its used look comes from SetWildUsed.
    if (tivra::SceneObject* daub = face.daub.TryGet(); daub && !face.isWild) {
        daub->SetActive(true);
    }
}

void RevealerCard::SetWildUsed() {
    face.SetWildUsed();
}

void RevealerCard::SetMissHighlight() {
    // A second miss while the glow is lit starts the time again; Tick counts it down and puts the
    // glow out.
    missLeft = kMissHighlightSeconds;
    if (tivra::RoundedBox* glow = face.glow.TryGet()) {
        glow->look.border = tivra::Color(1, 0.25f, 0.3f, 1);
        glow->Owner().SetActive(true);
    }
}

void RevealerCard::OnLocaleUpdate() {
    if (!screens || face.cardID < 0) {
        return;
    }
    // Showing the face again could disturb the daub, so its state is noted before and put back
    // after.
    const bool daubed = face.daub && face.daub->ActiveSelf();
    screens->ShowFace(face, face.cardID);
    if (tivra::SceneObject* daub = face.daub.TryGet()) {
        daub->SetActive(daubed);
    }
    // A name being typed goes on in the new language.
    CardReveal* r = reveal.TryGet();
    const DeckCardInstance* data = screens->World() ? screens->World()->deck.GetCard(face.cardID) : nullptr;
    if (r && data && r->IsRevealing()) {
        r->Rename(data->DisplayName);
    }
    // Applies the size again, so that the name's visibility and the number's type size match it
    // after the face was refreshed.
    SetScale(size);
}

// Without a tuning the highlight stands still, while the reveal, the celebration and the miss glow
// still advance.
void RevealerCard::Tick(float dt, const GameTuning* tuning) {
    if (CardReveal* r = reveal.TryGet()) {
        r->Tick(dt);
    }
    if (tuning) {
        face.TickHighlight(dt, tuning->CardHighlightDelayInSec, tuning->CardFadeInHighlightInSec);
    }
    face.TickCelebrate(dt);
    if (missLeft > 0) {
        missLeft -= dt;
        if (missLeft <= 0) {
            missLeft = 0;
            if (tivra::RoundedBox* glow = face.glow.TryGet()) {
                glow->Owner().SetActive(false);
            }
        }
    }
}

// ---- the spawner

CardRevealerSpawner::CardRevealerSpawner(TivProto::ProtoWorld* world, TivProto::PrefabPtr cardPrefab)
    : _protoWorld(world), _cardPrefab(std::move(cardPrefab)) {}

// The world is looked up at each call because it may be gone by then; null means that nothing can
// be spawned.
TivProto::PoolsManager* CardRevealerSpawner::Pools() const {
    TivProto::ProtoWorld* world = _protoWorld.TryGet();
    return world ? world->poolsManager.TryGet() : nullptr;
}

// Returns an empty reference when there is no pool manager or prefab. The rows pass callbacks that
// capture their locals by reference, so the callback has to run before this call returns and must
// not be kept for later.
PoolRef<RevealerCard> CardRevealerSpawner::SpawnCard(tivra::SceneObject* container,
                                                     std::function<void(RevealerCard*)> onSpawn) const {
    TivProto::PoolsManager* manager = Pools();
    if (!manager || !_cardPrefab) {
        return {};
    }
    return manager->Spawn<RevealerCard>(
        _cardPrefab,
        [onSpawn = std::move(onSpawn)](RevealerCard* card) {
            card->ResetForSpawn();
            if (onSpawn) {
                onSpawn(card);
            }
        },
        container);
}

}  // namespace Tivra3PrimeLoteria

namespace Tivra3PrimeLoteria {

namespace {

// Where a point of `from`'s space stands in `to`'s space, for two containers centred in one parent.
Vec2 Between(const tivra::SceneObject* from, const tivra::SceneObject* to) {
    // A point p of the first space stands at p + a in the shared parent, so in the second it is p
    // + a - b. With the containers at 100 and 30 the shift is 70. A missing container or rect
    // gives no shift.
    const tivra::RectTransform* a = from ? from->GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::RectTransform* b = to ? to->GetComponent<tivra::RectTransform>() : nullptr;
    if (!a || !b || from == to) {
        return {0, 0};
    }
    return a->anchoredPosition - b->anchoredPosition;
}

void Remove(std::vector<PoolRef<RevealerCard>>& list, int32_t handle) {
    std::erase_if(list, [handle](const PoolRef<RevealerCard>& r) { return r.handle == handle; });
}

}  // namespace

// ---- the history row

float DefaultCardRevealerContainer::Sign() const {
    return _direction == ERevealDirection::LeftToRight ? 1.0f : -1.0f;
}

Vec2 DefaultCardRevealerContainer::NewCardPosition() const {
    // The configured x is a distance from the centre, mirrored by direction: with 200, a
    // left-to-right row has its new card at -200 and its history to the right, and a right-to-left
    // row has it at 200 with the history to the left.
    return {-Sign() * _newCardPosition.x, _newCardPosition.y};
}

Vec2 DefaultCardRevealerContainer::TimerPosition() const {
    const Vec2 slot = NewCardPosition();
    // The timer sits on the far side of the new card from the history, in either direction.
    return {slot.x - Sign() * _timerOffset.x, slot.y + _timerOffset.y};
}

Vec2 DefaultCardRevealerContainer::GetHistoryCardPosition(int i) const {
    const Vec2 slot = NewCardPosition();
    // Slot 0 is next to the new card. With the new card at -200, an offset of 100 and a spacing of
    // 50, slot 2 stands at 0 in a left-to-right row.
    return {slot.x + Sign() * (_historyOffset.x + _spacing * float(i)), slot.y + _historyOffset.y};
}

Vec2 DefaultCardRevealerContainer::Beyond(int slot) const {
    // A little past the slot, along the row.
    const Vec2 at = GetHistoryCardPosition(slot);
    return {at.x + Sign() * 0.15f * worldUnit, at.y};
}

// Cards flying off are in their own list and have to be returned to the pool as well, or they
// would stay on screen into the new run.
void DefaultCardRevealerContainer::Initialize(const CardRevealerSpawner* spawner) {
    _spawner = spawner;
    // A new run starts with an empty row.
    for (auto* list : {&_cardsHistory, &_bumpedCards}) {
        for (PoolRef<RevealerCard>& ref : *list) {
            ref.Despawn();
        }
        list->clear();
    }
    _isShowingNewCard = false;
    shrankCard = {};
    if (tivra::SceneObject* container = _cardContainer.TryGet()) {
        container->SetActive(true);
    }
    if (NewCardTimer* timer = _newCardTimer.TryGet()) {
        if (auto* rect = timer->Owner().Parent() ? RectOf(*timer->Owner().Parent()) : nullptr) {
            rect->anchoredPosition = TimerPosition();
        }
        timer->Enabled = _enableCardTimer;
    }
}

// The order matters: hiding moves the old card into the history while the row still counts it as
// showing, and makes room before the new one is added.
void DefaultCardRevealerContainer::ShowCard(int cardID) {
    HideCurrentCard();
    AddNewCard(cardID);
}

void DefaultCardRevealerContainer::DespawnOldest() {
    if (_cardsHistory.empty()) {
        return;
    }
    _cardsHistory.front().Despawn();
    _cardsHistory.erase(_cardsHistory.begin());
}

void DefaultCardRevealerContainer::AddNewCard(int cardID) {
    _lastCardSpawnAt = tivra::Time::Now();
    if (!_spawner) {
        return;
    }
    const Vec2 slot = NewCardPosition();
    // It comes along the belt from the side away from the history.
    const Vec2 start{slot.x - Sign() * revealDistance * worldUnit, slot.y};
    // The index runs from 0 to 9 and then starts again.
    const int index = _cardSortOrderCount;
    PoolRef<RevealerCard> ref = _spawner->SpawnCard(_cardContainer.TryGet(), [&](RevealerCard* card) {
        card->_revelStartPosition = start;
        // The card is put in its slot, not at the start of the belt, because SetState takes this
        // position as the target and the reveal supplies the slide.
        card->SnapCardTo(slot);
        // A little tilt of its own, purely for the look: the engine's unseeded generator.
        const float tilt = _randomRot > 0 ? tivra::UnseededRandom::Range(-_randomRot, _randomRot) : 0.0f;
        card->Owner().SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, tilt * 3.14159265f / 180)));
        card->SetRevealerCardIndex(index);
        card->SetData(cardID);
        card->SetScale(_newCardScaleMult);
        card->SetState(ECardState::Reveal);
    });
    _cardSortOrderCount = (_cardSortOrderCount + 1) % 10;
    // The newest card goes to the back, which CurrentCard, HideCurrentCard and TryAbortCurrentCard
    // rely on.
    _cardsHistory.push_back(ref);
    _isShowingNewCard = true;
    if (int(_cardsHistory.size()) > kMaxEntries) {
        DespawnOldest();
    }
    if (NewCardTimer* timer = _newCardTimer.TryGet()) {
        timer->StartTimer();
    }
}

void DefaultCardRevealerContainer::HideCurrentCard() {
    if (_isShowingNewCard) {
        // Room for the next: every card one slot along, the one just shown into the first slot.
        const int n = int(_cardsHistory.size());
        for (int k = 0; k < n; ++k) {
            RevealerCard* card = Live(_cardsHistory[size_t(k)]);
            if (!card) {
                continue;
            }
            // The reveal shifts the face inside the card, so it is ended before the card itself
            // begins to move; otherwise both movements would add up.
            if (CardReveal* r = card->reveal.TryGet()) {
                r->SkipRevealAnimation();
            }
            card->SetScale(_cardScaleMult);
            // The list is oldest first, so three cards in a row that isn't full go to slots 2, 1
            // and 0. In a full row the oldest is sent to slot 3, and it is the one returned to the
            // pool just below.
            card->MoveCardTo(GetHistoryCardPosition(n - kMaxEntries == k ? 3 : n - 1 - k), kMoveSeconds);
        }
    }
    if (NewCardTimer* timer = _newCardTimer.TryGet()) {
        timer->StopTimer();
    }
    _isShowingNewCard = false;
    // One place is freed ahead of time, so that the card about to be added doesn't take the row
    // over its limit.
    if (int(_cardsHistory.size()) >= kMaxEntries) {
        DespawnOldest();
    }
}

// Takes back the card just shown and answers whether there was one. The older cards stay in the
// slots they have already moved to.
bool DefaultCardRevealerContainer::TryAbortCurrentCard() {
    if (!_isShowingNewCard || _cardsHistory.empty()) {
        return false;
    }
    _cardsHistory.back().Despawn();
    _cardsHistory.pop_back();
    if (NewCardTimer* timer = _newCardTimer.TryGet()) {
        timer->StopTimer();
    }
    _isShowingNewCard = false;
    return true;
}

bool DefaultCardRevealerContainer::IsCurrentCardNotShowingYet() const {
    // The small tolerance lets a time right on the limit still count despite rounding.
    return _isShowingNewCard && tivra::Time::Now() - _lastCardSpawnAt <= double(kNotShowingYetSeconds) + 1e-9;
}

RevealerCard* DefaultCardRevealerContainer::CurrentCard() const {
    return _isShowingNewCard && !_cardsHistory.empty() ? Live(_cardsHistory.back()) : nullptr;
}

void DefaultCardRevealerContainer::ShrinkCurrentCard(bool isQuick3PowerUp) {
    // A card already shrunk is sent back first, so that shrankCard can't be overwritten while its
    // old card is still small and aside.
    if (shrankCard) {
        GrowCurrentCard();
    }
    // Instant calls push aside the newest card of the row even when it is already history;
    // otherwise there has to be a card showing.
    if ((!isQuick3PowerUp && !_isShowingNewCard) || _cardsHistory.empty()) {
        return;
    }
    RevealerCard* card = Live(_cardsHistory.back());
    if (!card) {
        return;
    }
    shrankCard = tivra::Ref(card);
    card->ScaleDown(0.7f);
    // Aside for instant calls' row; down and along for a free pick.
    const Vec2 slot = NewCardPosition();
    card->MoveCardTo(isQuick3PowerUp ? Vec2{slot.x - 0.3f * worldUnit, slot.y}
                                     : Vec2{slot.x + 0.2f * worldUnit, slot.y - 0.05f * worldUnit},
                     0.2f);
}

void DefaultCardRevealerContainer::GrowCurrentCard() {
    RevealerCard* card = shrankCard.TryGet();
    // The reference is cleared before the checks, so one shrink is undone at most once, even when
    // its card has since been hidden or returned to the pool.
    shrankCard = {};
    if (!card || !card->Owner().ActiveSelf()) {
        return;
    }
    card->ScaleCardToOne();
    card->MoveCardTo(NewCardPosition(), 0.2f);
}

void DefaultCardRevealerContainer::Toggle(bool on, bool hideTimer) {
    if (NewCardTimer* timer = _newCardTimer.TryGet()) {
        // Turning the row on shows the timer again whatever hideTimer says.
        timer->Hide(hideTimer && !on);
    }
    if (!on) {
        return;
    }
    const tivra::SceneObject* container = _cardContainer.TryGet();
    if (container && !container->ActiveSelf()) {
        // The cards stand at once in their slots, at their own size.
        const int n = int(_cardsHistory.size());
        for (int k = 0; k < n; ++k) {
            // While a new card is showing it has no history slot, so the count starts one later:
            // four cards get 2, 1, 0 and -1, and the -1 is left where it is.
            const int j = _isShowingNewCard ? n - k - 2 : n - k - 1;
            if (RevealerCard* card = Live(_cardsHistory[size_t(k)]); card && j >= 0) {
                card->SnapCardTo(GetHistoryCardPosition(std::min(j, 3)));
                card->ScaleCardToOne();
            }
        }
    }
    GrowCurrentCard();
}

void DefaultCardRevealerContainer::ToggleTimer(bool on, bool preserveFullFill) {
    if (NewCardTimer* timer = _newCardTimer.TryGet()) {
        if (on) {
            timer->Resume();
        } else {
            timer->Pause(preserveFullFill);
        }
    }
}

void DefaultCardRevealerContainer::Hide() {
    if (NewCardTimer* timer = _newCardTimer.TryGet()) {
        timer->Hide(true);
    }
    if (tivra::SceneObject* container = _cardContainer.TryGet()) {
        container->SetActive(false);
    }
}

void DefaultCardRevealerContainer::SetDisplayTime(float duration, float startDelay) {
    if (NewCardTimer* timer = _newCardTimer.TryGet()) {
        timer->SetTimer(duration, startDelay);
    }
}

void DefaultCardRevealerContainer::SetTimerFrozen(bool isFrozen) {
    if (NewCardTimer* timer = _newCardTimer.TryGet()) {
        timer->SetFreeze(isFrozen);
    }
}

void DefaultCardRevealerContainer::BumpHistoryCards() {
    // All but the two newest fly off past the row's end, each a little later than the one before, shrinking away.
    int k = 0;
    const tivra::Ref<DefaultCardRevealerContainer> self(this);
    while (_cardsHistory.size() > 2) {
        PoolRef<RevealerCard> ref = _cardsHistory.front();
        _cardsHistory.erase(_cardsHistory.begin());
        // The card leaves the history at once, so slots are counted without it, but it stays
        // listed here so that Tick still advances it and Initialize can still return it to the
        // pool.
        _bumpedCards.push_back(ref);
        if (RevealerCard* card = Live(ref)) {
            // Three cards take 0.1, 0.25 and 0.4 seconds, oldest first.
            const float seconds = float(k) * 0.15f + 0.1f;
            tivra::SceneObject* root = &card->Owner();
            tivra::RectTransform* rect = RectOf(*root);
            // Both keys are cleared, since an earlier move or scale would otherwise pull against
            // the fly-off.
            tivra::KillTweens(root);
            tivra::KillTweens(card);
            tivra::TweenFromTo<Vec2>(root, rect->anchoredPosition, Beyond(3), seconds,
                                     [rect](Vec2 v) { rect->anchoredPosition = v; })
                .SetEase(tivra::Ease::OutQuad)
                .OnComplete([self, ref]() mutable {
                    // The reference is the callback's own copy, so the card goes back to the pool
                    // even when the row no longer exists; the row's list is touched only if it
                    // does.
                    ref.Despawn();
                    if (DefaultCardRevealerContainer* row = self.TryGet()) {
                        Remove(row->_bumpedCards, ref.handle);
                    }
                });
            tivra::TweenFromTo<float>(card, root->LocalScale().x, 0.0f, seconds, [root](float v) {
                root->SetLocalScale(v);
            }).SetEase(tivra::Ease::InCubic);
        }
        ++k;
    }
    // Whatever is still on its way goes back to the pool a moment before the last fly-off would end.
    const float wait = k > 0 ? float(k - 1) * 0.15f + 0.01f : 0.0f;
    tivra::DelayedCall(this, wait, [self]() {
        DefaultCardRevealerContainer* row = self.TryGet();
        if (!row) {
            return;
        }
        for (auto it = row->_bumpedCards.rbegin(); it != row->_bumpedCards.rend(); ++it) {
            it->Despawn();
        }
        row->_bumpedCards.clear();
    });
    if (_cardsHistory.size() >= 2) {
        // The older of the two that stay also slides past the end, but it remains in the history
        // and isn't shrunk away, so a later slot move can bring it back.
        if (RevealerCard* card = Live(_cardsHistory.front())) {
            const bool instant = currentState && currentState() == EGameState::InstantCardsPowerUp;
            card->MoveCardSetEase(Beyond(3), instant ? 0.3f : 0.45f, tivra::Ease::OutSine);
            card->SetScale(_cardScaleMult);
        }
    }
}

void DefaultCardRevealerContainer::AddCardToHistory(const std::vector<PoolRef<RevealerCard>>& newCards) {
    if (_cardsHistory.empty() && newCards.empty()) {
        return;
    }
    // A card pushed aside for the instant calls returns to its slot before the row is laid out
    // again; the moves given further down then replace this one where they apply.
    GrowCurrentCard();
    if (!_cardsHistory.empty()) {
        if (RevealerCard* newest = Live(_cardsHistory.back())) {
            newest->ScaleCardToOne();
        }
    }
    tivra::SceneObject* container = _cardContainer.TryGet();
    tivra::SceneObject* holder = _tempCallHolder.TryGet();
    // Going backwards puts the first of the new cards nearest the new-card slot. With history h
    // and x, x still showing, adding a and b gives h, b, a, x, so a stands in slot 0, b in 1 and h
    // in 2.
    for (auto it = newCards.rbegin(); it != newCards.rend(); ++it) {
        RevealerCard* card = Live(*it);
        if (!card) {
            continue;
        }
        // Over the row while it joins, then among its cards, standing where it stood.
        tivra::SceneObject* root = &card->Owner();
        if (holder && container) {
            holder->SetActive(true);
            // Worked out before the parent changes, because it needs the container the card is
            // leaving.
            const Vec2 at = card->Position() + Between(root->Parent(), holder);
            root->SetParent(holder, false);
            RectOf(*root)->anchoredPosition = at;
            // Timed by the row: a move given to the card meanwhile must not cancel it.
            tivra::DelayedCall(
                this, 0.3f,
                [root = tivra::Ref(root), from = tivra::Ref(holder), to = tivra::Ref(container)]() {
                    tivra::SceneObject* r = root.TryGet();
                    tivra::SceneObject* h = from.TryGet();
                    tivra::SceneObject* c = to.TryGet();
                    if (!r || !h || !c) {
                        return;
                    }
                    // By now the card may have been given another parent, and then it is left
                    // alone. Its position is read afresh, since it may have moved while in the
                    // holder.
                    if (r->Parent() == h) {
                        const Vec2 at = RectOf(*r)->anchoredPosition + Between(h, c);
                        r->SetParent(c, false);
                        RectOf(*r)->anchoredPosition = at;
                    }
                    h->SetActive(false);
                },
                true);
        }
        root->SetActive(true);
        if (_isShowingNewCard) {
            // The card being shown has to stay last, so joining cards are slipped in just before
            // it; the floor of 0 covers an empty row.
            _cardsHistory.insert(_cardsHistory.begin() + std::max<ptrdiff_t>(ptrdiff_t(_cardsHistory.size()) - 1, 0),
                                 *it);
        } else {
            _cardsHistory.push_back(*it);
        }
    }
    while (int(_cardsHistory.size()) > kMaxEntries) {
        DespawnOldest();
    }
    // During the instant-call state the cards take the row's size but aren't sent to their slots
    // here.
    const bool instant = currentState && currentState() == EGameState::InstantCardsPowerUp;
    const int n = int(_cardsHistory.size());
    for (int k = 0; k < n; ++k) {
        const int j = _isShowingNewCard ? n - k - 2 : n - k - 1;
        RevealerCard* card = Live(_cardsHistory[size_t(k)]);
        if (!card || j < 0) {
            continue;
        }
        card->SetScale(_cardScaleMult);
        if (!instant) {
            // There are four places, 0 to 3; anything older shares the last one.
            card->MoveCardTo(GetHistoryCardPosition(std::min(j, 3)), kMoveSeconds);
        }
    }
}

// Stops at the first match from the oldest end, while HighlightMissCard lights every card with the
// ID.
void DefaultCardRevealerContainer::SetCardUsed(int cardID) {
    for (const PoolRef<RevealerCard>& ref : _cardsHistory) {
        if (RevealerCard* card = Live(ref); card && card->CardID() == cardID) {
            card->SetCardUsed();
            return;
        }
    }
}

void DefaultCardRevealerContainer::SetWildCardUsed(const std::map<int, WildCardTrack>& usedWildCardIDs) {
    for (const PoolRef<RevealerCard>& ref : _cardsHistory) {
        // Only the map's keys count here; the tracks stored with them aren't read.
        if (RevealerCard* card = Live(ref); card && usedWildCardIDs.count(card->CardID()) > 0) {
            card->SetWildUsed();
        }
    }
}

void DefaultCardRevealerContainer::HighlightMissCard(int cardID) {
    const tivra::SceneObject* container = _cardContainer.TryGet();
    if (!container || !container->ActiveInHierarchy()) {
        return;
    }
    for (const PoolRef<RevealerCard>& ref : _cardsHistory) {
        if (RevealerCard* card = Live(ref); card && card->CardID() == cardID) {
            card->SetMissHighlight();
        }
    }
}

void DefaultCardRevealerContainer::UpdateLocale() {
    for (const PoolRef<RevealerCard>& ref : _cardsHistory) {
        if (RevealerCard* card = Live(ref)) {
            card->OnLocaleUpdate();
        }
    }
}

// The pointer stays the pool's, and the card behind it can be reused for another call, so callers
// shouldn't hold on to it. Null means the card isn't in the history; cards flying off aren't
// searched.
const tivra::SceneObject* DefaultCardRevealerContainer::GetCardTransform(int cardID) const {
    for (const PoolRef<RevealerCard>& ref : _cardsHistory) {
        if (RevealerCard* card = Live(ref); card && card->CardID() == cardID) {
            return &card->Owner();
        }
    }
    return nullptr;
}

void DefaultCardRevealerContainer::Tick(float dt, const GameTuning* tuning) {
    for (const auto* list : {&_cardsHistory, &_bumpedCards}) {
        for (const PoolRef<RevealerCard>& ref : *list) {
            if (RevealerCard* card = Live(ref)) {
                card->Tick(dt, tuning);
            }
        }
    }
}

// ---- the instant-call row

Vec2 InstantCardRevealerContainer::GetLayoutStartPosition(int amount) const {
    // Half the row's width to the left, so that the row is centred: three cards 100 apart start at
    // -100 and stand at -100, 0 and 100.
    return {-_spacing * float(amount - 1) / 2, 0};
}

void InstantCardRevealerContainer::ShowCards(const std::vector<int>& cardIDs) {
    if (!_spawner) {
        return;
    }
    // The row shows as its cards are dealt.
    Toggle(true);
    const int n = int(cardIDs.size());
    const Vec2 start = GetLayoutStartPosition(n);
    for (int i = 0; i < n; ++i) {
        const Vec2 at{start.x + _spacing * float(i), start.y};
        PoolRef<RevealerCard> ref = _spawner->SpawnCard(_cardContainer.TryGet(), [&](RevealerCard* card) {
            // Dealt from along the belt, grown from nothing as it is revealed.
            card->SnapCardTo({start.x - 2 * worldUnit * float(i + 1), start.y});
            // The root scale of zero hides the card until its turn, while SetScale below sets the
            // inner size it will have once the root reaches 1.
            card->Owner().SetLocalScale(0);
            card->SetRevealerCardIndex(i);
            card->SetData(cardIDs[size_t(i)]);
            card->SetScale(_cardScaleMult);
        });
        _cardsDisplayed.push_back(ref);
        // The last dealt is revealed first, 0.07 s apart after a tenth of a second.
        tivra::DelayedCall(this, 0.1f + 0.07f * float(n - 1 - i), [ref, at]() {
            if (RevealerCard* card = Live(ref)) {
                card->SetState(ECardState::InstantReveal);
                card->MoveCardTo(at, 0.3f);
                card->ScaleCardToOne();
            }
        });
    }
}

void InstantCardRevealerContainer::Toggle(bool on) {
    // Switches the whole row's object, which HighlightMissCard checks before lighting a card.
    Owner().SetActive(on);
}

void InstantCardRevealerContainer::HighlightMissCard(int cardID) {
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    for (const PoolRef<RevealerCard>& ref : _cardsDisplayed) {
        if (RevealerCard* card = Live(ref); card && card->CardID() == cardID) {
            card->SetMissHighlight();
        }
    }
}

void InstantCardRevealerContainer::UpdateLocale() {
    for (const PoolRef<RevealerCard>& ref : _cardsDisplayed) {
        if (RevealerCard* card = Live(ref)) {
            card->OnLocaleUpdate();
        }
    }
}

void InstantCardRevealerContainer::Tick(float dt, const GameTuning* tuning) {
    for (const PoolRef<RevealerCard>& ref : _cardsDisplayed) {
        if (RevealerCard* card = Live(ref)) {
            card->Tick(dt, tuning);
        }
    }
}

}  // namespace Tivra3PrimeLoteria
