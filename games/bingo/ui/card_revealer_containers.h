#pragma once
// The two rows of called cards on the caller's table. The history row holds the card just called, enlarged in the
// new-card slot beside its timer wheel, and up to four cards called before it, smaller and slightly tilted; each
// call moves every card one slot along and the oldest leaves. The instant-call row deals the cards of the instant
// calls centred on the shelf, reveals them from the last dealt, and hands them to the history row as the power-up
// ends. Both rows take their card views from the pool through the conveyor's spawner and give them back to it.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/pools/pool_object.h"
#include "framework/pools/pools_manager.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/card_anim.h"

namespace tivra {
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class CardReveal;
class NewCardTimer;

// Which way the history runs from the current card.
enum class ERevealDirection : int { LeftToRight = 0, RightToLeft = 1 };

// One called card's view on the conveyor, taken from the pool: its face inside a part that carries its size, the
// reveal that brings a new card along the belt, and the moves and scalings the rows give it. Its position is its
// place in the row's card container.
class RevealerCard : public TivProto::PoolObject {
public:
    // How long a miss highlights the card.
    static constexpr float kMissHighlightSeconds = 0.15f;

    // Draws faces in the cards' language; set by the template.
    const BingoScreens* screens = nullptr;
    CardFace face;
    tivra::Ref<tivra::SceneObject> _scaleTransform;
    tivra::Ref<CardReveal> reveal;
    // Where a reveal starts, in the row's space, and where the card is heading.
    tivra::Vec2 _revelStartPosition{0, 0}, _revelTargetPosition{0, 0};

    int CardID() const { return face.cardID; }
    ECardState State() const { return state; }
    int RevealerCardIndex() const { return revealerIndex; }
    // Its drawing order among the called cards: a higher index draws over a lower one.
    void SetRevealerCardIndex(int cardIndex);
    void SetData(int cardID);
    // Its size in the row; the name shows on a card at least full size.
    void SetScale(float size);
    float Size() const { return size; }
    void SetState(ECardState next);
    void MoveCardTo(tivra::Vec2 pos, float time);
    void MoveCardSetEase(tivra::Vec2 pos, float time, tivra::Ease ease);
    void SnapCardTo(tivra::Vec2 pos);
    // Its own scale, on top of its size: to `num` in 0.2 s, and back to 1 in 0.1 s.
    void ScaleDown(float num);
    void ScaleCardToOne();
    // A daubed card carries its daub and cheers; a wild card used takes its mark; a missed one flashes.
    void SetCardUsed();
    void SetWildUsed();
    void SetMissHighlight();
    void OnLocaleUpdate();
    bool IsUsed() const { return used; }
    bool MissHighlighted() const { return missLeft > 0; }
    tivra::Vec2 Position() const;
    // One frame of the presentation's time: the reveal, the wild highlight's fade, the cheer and the miss.
    void Tick(float dt, const GameTuning* tuning);

    // The template every conveyor card is spawned from, its face `size` at scale 1.
    static TivProto::PrefabPtr Template(const BingoScreens* screens, tivra::Vec2 size);

    // Clears what a card kept from its last use, as the pool hands it over again.
    void ResetForSpawn();

protected:
    void OnCreate() override;

private:
    void HandleDespawnDone();

    ECardState state = ECardState::_INVALID;
    int revealerIndex = 0;
    float size = 1;
    bool used = false;
    float missLeft = 0;
};

// The history row: the current card in its new-card slot and up to four cards called before it.
class DefaultCardRevealerContainer : public tivra::Component {
public:
    static constexpr int kMaxEntries = 5;
    static constexpr float kMoveSeconds = 0.4f;
    static constexpr float kNotShowingYetSeconds = 0.07f;

    // Scene values, in the card container's units.
    tivra::Vec2 _newCardPosition{1.42f, 0.15f};
    tivra::Vec2 _historyOffset{0.958f, -0.15f};
    float _spacing = 0.734f;
    ERevealDirection _direction = ERevealDirection::LeftToRight;
    tivra::Vec2 _timerOffset{0.472f, -0.33f};
    tivra::Ref<tivra::SceneObject> _cardContainer;
    tivra::Ref<tivra::SceneObject> _tempCallHolder;
    float _newCardScaleMult = 1.1f;
    float _cardScaleMult = 0.75f;
    float _randomRot = 0.75f;
    // How far along the belt a new card starts, away from the history.
    float revealDistance = 2;
    // The container's units in one of the world's: the fixed distances of the moves are in the world's.
    float worldUnit = 1;
    tivra::Ref<NewCardTimer> _newCardTimer;
    bool _enableCardTimer = false;
    // The game state machine's current state, for the moves that run faster under instant calls.
    std::function<EGameState()> currentState;

    void Initialize(const CardRevealerSpawner* spawner);
    void ShowCard(int cardID);
    void AddNewCard(int cardID);
    void HideCurrentCard();
    bool TryAbortCurrentCard();
    bool IsCurrentCardNotShowingYet() const;
    void ShrinkCurrentCard(bool isQuick3PowerUp);
    void GrowCurrentCard();
    void Toggle(bool on, bool hideTimer);
    void ToggleTimer(bool on, bool preserveFullFill);
    void Hide();
    void SetDisplayTime(float duration, float startDelay);
    void SetTimerFrozen(bool isFrozen);
    void AddCardToHistory(const std::vector<TivProto::PoolRef<RevealerCard>>& newCards);
    void BumpHistoryCards();
    void SetCardUsed(int cardID);
    void SetWildCardUsed(const std::map<int, WildCardTrack>& usedWildCardIDs);
    void HighlightMissCard(int cardID);
    void UpdateLocale();
    const tivra::SceneObject* GetCardTransform(int cardID) const;

    tivra::Vec2 NewCardPosition() const;
    tivra::Vec2 TimerPosition() const;
    tivra::Vec2 GetHistoryCardPosition(int i) const;

    // The row, oldest first, and the card being shown now (null while none is).
    const std::vector<TivProto::PoolRef<RevealerCard>>& Cards() const { return _cardsHistory; }
    RevealerCard* CurrentCard() const;
    bool IsShowingNewCard() const { return _isShowingNewCard; }
    size_t BumpedCount() const { return _bumpedCards.size(); }
    const RevealerCard* ShrankCard() const { return shrankCard.TryGet(); }
    void Tick(float dt, const GameTuning* tuning);

private:
    void DespawnOldest();
    tivra::Vec2 Beyond(int slot) const;
    float Sign() const;

    int _cardSortOrderCount = 0;
    const CardRevealerSpawner* _spawner = nullptr;
    bool _isShowingNewCard = false;
    double _lastCardSpawnAt = 0;
    std::vector<TivProto::PoolRef<RevealerCard>> _cardsHistory;
    std::vector<TivProto::PoolRef<RevealerCard>> _bumpedCards;
    tivra::Ref<RevealerCard> shrankCard;
};

// The instant-call row: the cards dealt at once, centred on its container.
class InstantCardRevealerContainer : public tivra::Component {
public:
    float _spacing = 0.734f;
    tivra::Ref<tivra::SceneObject> _cardContainer;
    float _cardScaleMult = 0.75f;
    float worldUnit = 1;
    const CardRevealerSpawner* _spawner = nullptr;

    void Initialize(const CardRevealerSpawner* spawner) { _spawner = spawner; }
    void ShowCards(const std::vector<int>& cardIDs);
    void Toggle(bool on);
    std::vector<TivProto::PoolRef<RevealerCard>> GetDisplayedCards() const { return _cardsDisplayed; }
    void ClearHistory() { _cardsDisplayed.clear(); }
    void HighlightMissCard(int cardID);
    void UpdateLocale();
    tivra::Vec2 GetLayoutStartPosition(int amount) const;
    void Tick(float dt, const GameTuning* tuning);

private:
    std::vector<TivProto::PoolRef<RevealerCard>> _cardsDisplayed;
};

}  // namespace Tivra3PrimeLoteria
