#pragma once
// The called-card conveyor on the caller's table: the card just called with its timer wheel, the cards called
// before it, the cover that lies over the card during the two card power-ups, and the belt's lights. The rules
// reach it as a card is called, put aside or withdrawn, as a power-up starts and ends and as the in-game state
// changes; it sets the presentation of each state.

#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/color.h"
#include "games/bingo/rules/bingo_rules.h"

namespace tivra {
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class BingoScreens;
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

class CardRevealerManager {
public:
    static constexpr float kCardCoverSeconds = 0.2f;

    // The screens the conveyor stands on; they outlive it.
    BingoScreens* screens = nullptr;
    ConveyorBeltAnimEffects _conveyorBelt;
    // The plate over the called card during a card power-up, and the frame shown with it in its masked form
    // (instant calls), round the shelf where their cards are dealt.
    tivra::Ref<tivra::SceneObject> _cardCover, _cardCoverMask;

    // A card called: it comes along the belt into its slot, the one before it joins the history, its wheel starts.
    void ShowCard(const DisplayCardData& card);
    // The current card put aside (a skip, a time-out): its reveal ends, its wheel stops.
    void HideCurrentCard();
    // A card withdrawn just after its call: it goes, and no wheel runs.
    void AbortShowingCard();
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
    // The presentation of an in-game state: the wheel runs in play and under a first-time popup and holds its
    // drawing through everything else; the cover lies over the card through the card power-ups.
    void RefreshContainersState(EGameState state);
    void OnGameStateChanged(EGameState prevState, EGameState state);
    // A presentation over the called cards makes way (false): the wheel holds, the cards stay where they are;
    // afterwards (true) the state's own presentation comes back. The end keeps the wheel away either way.
    void ForceDefaultContainerToggle(bool show);
    // The wheel pauses through a daub delay and a freeze, full during a freeze, and runs otherwise.
    void SetDisplayTimerState();
    // The current card makes way for a card power-up, shrinking aside, and comes back as it ends.
    void ShrinkCurrentCard(bool isQuick3PowerUp);
    void GrowCurrentCard();
    // A card missed or skipped wrongly flashes where it stands among the called cards.
    void OnWrongDaubOrSkip(int cardID);
    // The called cards' names in the cards' language, a name being typed going on in the new one.
    void OnLocaleUpdated();
    // The called wild cards among these take their used mark.
    void SetWildCardUsed(const std::map<int, WildCardTrack>& usedWildCardIDs);
    // The object showing a called card (the current one or one of the history), or null.
    const tivra::SceneObject* GetCardTransform(int cardID) const;

private:
    bool cardCoverShown = false;
};

}  // namespace Tivra3PrimeLoteria
