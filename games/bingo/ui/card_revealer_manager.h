#pragma once
// The called-card conveyor on the caller's table: the card just called with its timer wheel, the cards called
// before it, the cover that lies over the card during the two card power-ups, and the belt's lights. The rules
// reach it as a card is called, put aside or withdrawn, as a power-up starts and ends and as the in-game state
// changes; it sets the presentation of each state.

#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/color.h"
#include "framework/core/proto_world.h"
#include "framework/pools/pools_manager.h"
#include "games/bingo/rules/bingo_rules.h"

namespace tivra {
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class BingoScreens;
class DefaultCardRevealerContainer;
class InstantCardRevealerContainer;
class RevealerCard;
class BulbLights;

// The belt's lights: a short flash in red for a miss or a wrong card, in green for a daub, and a power-up's colour
// while a card power-up runs; they go out with the belt at the end.
class ConveyorBeltAnimEffects {
public:
    tivra::Color colorRed{1, 0, 0, 1};
    tivra::Color colorGreen{0, 1, 0, 1};
    // The string of bulbs along the belt.
    tivra::Ref<BulbLights> LightsSprites;
    // How long each flash lasts.
    float badFlashSeconds = 0.6f, goodFlashSeconds = 0.4f, gentleFlashSeconds = 0.3f;

    void PlayFlashBad();
    void PlayFlashGood();
    void PlayPowerupState(tivra::Color color);
    // The power-up's colour leaves the lights, which come back to their own.
    void ClearPowerupState();
    void PlayDeSpawn();
    void SetColors(tivra::Color color);
};

// Takes conveyor cards from the scene's pool under a row's container.
class CardRevealerSpawner {
public:
    CardRevealerSpawner() = default;
    CardRevealerSpawner(TivProto::ProtoWorld* world, TivProto::PrefabPtr cardPrefab);

    TivProto::PoolRef<RevealerCard> SpawnCard(tivra::SceneObject* container,
                                              std::function<void(RevealerCard*)> onSpawn = {}) const;

private:
    TivProto::PoolsManager* Pools() const;

    tivra::Ref<TivProto::ProtoWorld> _protoWorld;
    TivProto::PrefabPtr _cardPrefab;
};

class CardRevealerManager {
public:
    static constexpr float kCardCoverSeconds = 0.2f;

    // The screens the conveyor stands on; they outlive it.
    BingoScreens* screens = nullptr;
    // The template every called card's view is spawned from.
    TivProto::PrefabPtr _cardPrefab;
    tivra::Ref<DefaultCardRevealerContainer> _defaultContainer;
    tivra::Ref<InstantCardRevealerContainer> _instantCardContainer;
    ConveyorBeltAnimEffects _conveyorBelt;
    // The plate over the called card during a card power-up, and the frame shown with it in its masked form
    // (instant calls), round the shelf where their cards are dealt.
    tivra::Ref<tivra::SceneObject> _cardCover, _cardCoverMask;

    // Once a run: the spawner both rows take their cards through, and the belt shown.
    void Initialize();
    // A card called: the one before it joins the history, it comes along the belt into its slot, its wheel starts.
    void ShowCard(const DisplayCardData& card);
    // The current card put aside (a skip, a time-out): it joins the history and its wheel stops.
    void HideCurrentCard();
    // A card withdrawn just after its call: it goes back to the pool, and no wheel runs.
    void AbortShowingCard();
    // Instant calls deal their cards into their own row, the current card shrinking aside.
    void ShowInstantCard(const std::vector<int>& cardIDs);
    void SetTimerFrozen(bool isFrozen);
    // The wheel's time for this many boards, and the wait before a card's time starts to run.
    void OnBoardAmountUpdate(int boardAmount);
    void ConveyorBeltStartPowerup(tivra::Color color);
    void ConveyorBeltEndPowerup();
    void ConveyorBeltFlashBad();
    void ConveyorBeltFlashGood();
    void PlayConveyorBeltDespawnAnim();
    void SetConveyorBeltVisible(bool shouldShow);
    void SpawnCardCover();
    void SpawnCardCoverMasked();
    void DespawnCardCover();
    bool CardCoverShown() const { return cardCoverShown; }
    // The presentation of an in-game state: which rows show, whether the wheel runs, and the cover.
    void RefreshContainersState(EGameState state);
    void OnGameStateChanged(EGameState prevState, EGameState state);
    // A presentation over the called cards makes way (false): the wheel holds, the cards stay where they are;
    // afterwards (true) the state's own presentation comes back. The end keeps the rows away either way.
    void ForceDefaultContainerToggle(bool show);
    // The wheel pauses through a daub delay and a freeze, full during a freeze, and runs otherwise.
    void SetDisplayTimerState();
    // The current card makes way for a card power-up, shrinking aside, and comes back as it ends.
    void ShrinkCurrentCard(bool isQuick3PowerUp);
    void GrowCurrentCard();
    // A card missed or skipped wrongly flashes where it stands in either row.
    void OnWrongDaubOrSkip(int cardID);
    void OnWrongMultipleDaubOrSkip(const std::vector<int>& cardIDs);
    // The called cards' names in the cards' language.
    void OnLocaleUpdated();
    // The called wild cards used take their mark.
    void OnActiveWildCardsUpdated();
    // A daubed called card carries its daub.
    void SetCardUsed(int cardID);
    // The object showing a called card in the history row (the current one included), or null.
    const tivra::SceneObject* GetCardTransform(int cardID) const;
    // One frame of the presentation's time for both rows' cards.
    void Tick(float dt);

private:
    bool cardCoverShown = false;
    CardRevealerSpawner _cardRevealerSpawner;
};

}  // namespace Tivra3PrimeLoteria
