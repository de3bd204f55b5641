/*
 * Turns the rules' events and changes of game state into calls on two rows of called cards, a
 * timer wheel, a cover and the belt's lights. Initialize comes first: it builds the spawner and
 * lends it to both rows, which take their cards through it. A called card goes through ShowCard
 * into the history row, while instant cards stay in their own row until OnGameStateChanged moves
 * them across. RefreshContainersState decides what a state shows, and cardCoverShown keeps
 * repeated calls from replaying the cover. Rows, lights and cover are looked up at each use, and
 * one that is absent is skipped.
 */
#include "games/bingo/ui/card_revealer_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/card_reveal.h"
#include "games/bingo/ui/card_revealer_containers.h"
#include "games/bingo/ui/hud_lights.h"
#include "games/bingo/ui/new_card_timer.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/world/bingo_world.h"

namespace Tivra3PrimeLoteria {

// ---- the belt's lights

void ConveyorBeltAnimEffects::SetColors(tivra::Color color) {
    if (BulbLights* lights = LightsSprites.TryGet()) {
        lights->SetTint(color);
    }
}

void ConveyorBeltAnimEffects::PlayFlashBad() {
    if (BulbLights* lights = LightsSprites.TryGet()) {
        lights->Flash(colorRed, badFlashSeconds);
    }
}

void ConveyorBeltAnimEffects::PlayFlashGood() {
    if (BulbLights* lights = LightsSprites.TryGet()) {
        lights->Flash(colorGreen, goodFlashSeconds);
    }
}

// Flash is given a time and SetTint is not, so the colour stays on the lights after the white
// flash and has to be taken off with ClearPowerupState as the power-up ends.
void ConveyorBeltAnimEffects::PlayPowerupState(tivra::Color color) {
    if (BulbLights* lights = LightsSprites.TryGet()) {
        lights->Flash(tivra::Color::White(), gentleFlashSeconds);
    }
    SetColors(color);
}

void ConveyorBeltAnimEffects::ClearPowerupState() {
    if (BulbLights* lights = LightsSprites.TryGet()) {
        lights->ClearTint();
    }
}

void ConveyorBeltAnimEffects::PlayDeSpawn() {
    if (BulbLights* lights = LightsSprites.TryGet()) {
        lights->FadeOut();
    }
}

// ---- the called cards

void CardRevealerManager::Initialize() {
    // The world may be null here. The spawner is built all the same, so the rows get a valid
    // pointer either way.
    BingoWorld* world = screens ? screens->World() : nullptr;
    _cardRevealerSpawner = CardRevealerSpawner(world, _cardPrefab);
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        // The row keeps the address of the manager's own member, so the manager must not be moved
        // or destroyed while its rows still spawn. Running Initialize again assigns into the same
        // object, and the address stays good.
        row->Initialize(&_cardRevealerSpawner);
    }
    if (InstantCardRevealerContainer* row = _instantCardContainer.TryGet()) {
        row->_spawner = &_cardRevealerSpawner;
        // A new run starts with an empty instant row, whatever the last one left in it.
        row->ClearHistory();
    }
    SetConveyorBeltVisible(true);
}

void CardRevealerManager::ShowCard(const DisplayCardData& card) {
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        // The order matters: this must act on the card called before, so it runs before AddNewCard
        // makes the new one current.
        row->HideCurrentCard();
        row->AddNewCard(card.ID);
    }
    // The wheel follows the run's own delay and freeze rather than simply starting: a card called
    // during a freeze gets a paused wheel.
    SetDisplayTimerState();
}

void CardRevealerManager::HideCurrentCard() {
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        row->HideCurrentCard();
    }
    SetDisplayTimerState();
}

void CardRevealerManager::AbortShowingCard() {
    // The card's voice is the world's: it is not said, or fades out, as the rules withdraw the card.
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        // The row's bool answer is not passed on, so the caller does not learn here whether a card
        // was withdrawn.
        row->TryAbortCurrentCard();
    }
}

void CardRevealerManager::ShowInstantCard(const std::vector<int>& cardIDs) {
    if (InstantCardRevealerContainer* row = _instantCardContainer.TryGet()) {
        row->ShowCards(cardIDs);
    }
    ShrinkCurrentCard(true);
}

void CardRevealerManager::SetTimerFrozen(bool isFrozen) {
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        row->SetTimerFrozen(isFrozen);
    }
}

void CardRevealerManager::OnBoardAmountUpdate(int boardAmount) {
    // Needs screens to be set. Both times are looked up by the number of boards, so this has to be
    // called again when that number changes; without rules or a row the old times stand.
    const BingoRules* rules = screens->Rules();
    DefaultCardRevealerContainer* row = _defaultContainer.TryGet();
    if (rules && row) {
        row->SetDisplayTime(rules->Tuning().GetCardDisplayTime(boardAmount),
                            rules->Tuning().GetDaubTimerStartDelay(boardAmount));
    }
}

void CardRevealerManager::ShrinkCurrentCard(bool isQuick3PowerUp) {
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        row->ShrinkCurrentCard(isQuick3PowerUp);
    }
}

void CardRevealerManager::GrowCurrentCard() {
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        row->GrowCurrentCard();
    }
}

// The manager does not track which row holds a card, so both are asked with the same ID.
void CardRevealerManager::OnWrongDaubOrSkip(int cardID) {
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        row->HighlightMissCard(cardID);
    }
    if (InstantCardRevealerContainer* row = _instantCardContainer.TryGet()) {
        row->HighlightMissCard(cardID);
    }
}

void CardRevealerManager::OnWrongMultipleDaubOrSkip(const std::vector<int>& cardIDs) {
    for (int cardID : cardIDs) {
        OnWrongDaubOrSkip(cardID);
    }
}

void CardRevealerManager::OnLocaleUpdated() {
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        row->UpdateLocale();
    }
    if (InstantCardRevealerContainer* row = _instantCardContainer.TryGet()) {
        row->UpdateLocale();
    }
}

void CardRevealerManager::OnActiveWildCardsUpdated() {
    const BingoRules* rules = screens->Rules();
    DefaultCardRevealerContainer* row = _defaultContainer.TryGet();
    if (rules && row) {
        // The row gets the whole map of wild cards used so far, not just the newest, so one call
        // can bring it up to date after several uses.
        row->SetWildCardUsed(rules->Run().UsedWildCardIDs);
    }
}

void CardRevealerManager::SetCardUsed(int cardID) {
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        row->SetCardUsed(cardID);
    }
}

const tivra::SceneObject* CardRevealerManager::GetCardTransform(int cardID) const {
    const DefaultCardRevealerContainer* row = _defaultContainer.TryGet();
    return row ? row->GetCardTransform(cardID) : nullptr;
}

// Before there are screens or rules the tuning is null, yet the rows are still ticked, so their
// Tick has to accept a null tuning.
void CardRevealerManager::Tick(float dt) {
    const BingoRules* rules = screens ? screens->Rules() : nullptr;
    const GameTuning* tuning = rules ? &rules->Tuning() : nullptr;
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        row->Tick(dt, tuning);
    }
    if (InstantCardRevealerContainer* row = _instantCardContainer.TryGet()) {
        row->Tick(dt, tuning);
    }
}

// ---- the belt

void CardRevealerManager::ConveyorBeltStartPowerup(tivra::Color color) {
    _conveyorBelt.PlayPowerupState(color);
}

void CardRevealerManager::ConveyorBeltEndPowerup() {
    _conveyorBelt.ClearPowerupState();
}

void CardRevealerManager::ConveyorBeltFlashBad() {
    _conveyorBelt.PlayFlashBad();
}

void CardRevealerManager::ConveyorBeltFlashGood() {
    _conveyorBelt.PlayFlashGood();
}

void CardRevealerManager::PlayConveyorBeltDespawnAnim() {
    _conveyorBelt.PlayDeSpawn();
}

void CardRevealerManager::SetConveyorBeltVisible(bool shouldShow) {
    if (BulbLights* lights = _conveyorBelt.LightsSprites.TryGet()) {
        lights->Owner().SetActive(shouldShow);
    }
}

// ---- the cover and the states' presentation

void CardRevealerManager::SpawnCardCover() {
    tivra::SceneObject* cover = _cardCover.TryGet();
    if (!cover) {
        return;
    }
    // The frame goes off before the early return below, so the plain form does not inherit it from
    // a masked cover that is already up.
    if (tivra::SceneObject* mask = _cardCoverMask.TryGet()) {
        mask->SetActive(false);
    }
    // Read before it is set: a second call while the cover is up stops after this, and a repeated
    // state refresh does not restart the drop-in.
    const bool already = cardCoverShown;
    cardCoverShown = true;
    cover->SetActive(true);
    if (already) {
        return;
    }
    // It drops in over the card, settling from a little larger as it fades up.
    auto* group = cover->GetComponent<tivra::CanvasGroup>();
    // A lift-away still running would switch the cover off at its end, so it is killed first.
    tivra::KillTweens(cover);
    tivra::TweenProgress(cover, kCardCoverSeconds, [cover, group](float t) {
        // The cover must carry a CanvasGroup. With t at 0.5 the alpha is 0.5 and the scale 1.06;
        // at 1 both are 1.
        group->alpha = t;
        cover->SetLocalScale(1.12f - 0.12f * t);
    }).SetEase(tivra::Ease::OutCubic);
}

void CardRevealerManager::SpawnCardCoverMasked() {
    SpawnCardCover();
    if (tivra::SceneObject* mask = _cardCoverMask.TryGet()) {
        // SpawnCardCover has just switched the frame off, so it can go on only after that call.
        // With no cover set, that call returns without raising the flag and the frame stays off.
        mask->SetActive(cardCoverShown);
    }
}

void CardRevealerManager::DespawnCardCover() {
    tivra::SceneObject* cover = _cardCover.TryGet();
    if (tivra::SceneObject* mask = _cardCoverMask.TryGet()) {
        mask->SetActive(false);
    }
    if (!cover || !cardCoverShown) {
        return;
    }
    // Lowered as the fade begins, not as it ends, so SpawnCardCover can bring the cover back while
    // it is still leaving.
    cardCoverShown = false;
    // It lifts away, shrinking as it fades, and is switched off once gone.
    auto* group = cover->GetComponent<tivra::CanvasGroup>();
    // The fade starts from the alpha reached so far, so a cover removed halfway through its
    // drop-in does not jump to full first: from 0.6 it is at 0.3 when t is 0.5.
    const float from = group->alpha;
    tivra::KillTweens(cover);
    tivra::TweenProgress(cover, kCardCoverSeconds, [cover, group, from](float t) {
        group->alpha = from * (1 - t);
        cover->SetLocalScale(1 - 0.1f * t);
        if (t >= 1) {
            cover->SetActive(false);
        }
    });
}

void CardRevealerManager::OnGameStateChanged(EGameState prevState, EGameState state) {
    DefaultCardRevealerContainer* row = _defaultContainer.TryGet();
    InstantCardRevealerContainer* instant = _instantCardContainer.TryGet();
    if (state == EGameState::EndGameSequence) {
        // At the end the belt's lights go out and the rows leave for good.
        if (prevState != EGameState::EndGameSequence) {
            // The check on the previous state starts the fade once, even if the end is reported
            // again; the hiding below may be repeated.
            PlayConveyorBeltDespawnAnim();
        }
        if (NewCardTimer* t = screens ? screens->newCardTimer.TryGet() : nullptr) {
            t->HideTimer();
        }
        if (row) {
            row->Hide();
        }
        if (instant) {
            instant->Toggle(false);
        }
        DespawnCardCover();
        return;
    }
    RefreshContainersState(state);
    // The instant calls' cards join the history as the power-up ends; as it begins the history makes room.
    if (prevState == EGameState::InstantCardsPowerUp && instant && row) {
        // The list is copied out before ClearHistory empties it; the other way round, the history
        // row would be given no cards.
        const std::vector<TivProto::PoolRef<RevealerCard>> cards = instant->GetDisplayedCards();
        instant->ClearHistory();
        row->AddCardToHistory(cards);
    }
    if (state == EGameState::InstantCardsPowerUp && row) {
        row->BumpHistoryCards();
    }
}

// DisplayTutorial and Core show the history row with its wheel. FreeImagePowerUp shows that row
// without the wheel, under the plain cover; InstantCardsPowerUp adds the instant row and the
// masked cover. In any other state both rows, the wheel and the cover are turned off.
void CardRevealerManager::RefreshContainersState(EGameState state) {
    const bool play = state == EGameState::DisplayTutorial || state == EGameState::Core;
    const bool cardPowerUp = state == EGameState::FreeImagePowerUp || state == EGameState::InstantCardsPowerUp;
    if (DefaultCardRevealerContainer* row = _defaultContainer.TryGet()) {
        row->Toggle(play || cardPowerUp, cardPowerUp);
        row->ToggleTimer(play, false);
    }
    if (InstantCardRevealerContainer* instant = _instantCardContainer.TryGet()) {
        instant->Toggle(state == EGameState::InstantCardsPowerUp);
    }
    if (state == EGameState::FreeImagePowerUp) {
        SpawnCardCover();
    } else if (state == EGameState::InstantCardsPowerUp) {
        SpawnCardCoverMasked();
    } else {
        DespawnCardCover();
    }
}

void CardRevealerManager::ForceDefaultContainerToggle(bool show) {
    const BingoRules* rules = screens->Rules();
    // Without rules the state counts as Idle, so asking to show brings no row up.
    const EGameState state = rules ? rules->CurrentState() : EGameState::Idle;
    DefaultCardRevealerContainer* row = _defaultContainer.TryGet();
    InstantCardRevealerContainer* instant = _instantCardContainer.TryGet();
    if (state == EGameState::EndGameSequence) {
        if (row) {
            row->Hide();
        }
        if (instant) {
            instant->Toggle(false);
        }
        DespawnCardCover();
        return;
    }
    if (show && state == EGameState::InstantCardsPowerUp) {
        if (instant) {
            instant->Toggle(true);
        }
        return;
    }
    if (show) {
        RefreshContainersState(state);
        if (state == EGameState::Core) {
            // In play the wheel follows the card's own hold (a time bonus delay, a freeze).
            SetDisplayTimerState();
        }
        return;
    }
    // Making way: the wheel holds and the instant row and the cover leave; the history's cards stay where they are.
    if (NewCardTimer* t = screens->newCardTimer.TryGet()) {
        t->Hide(false);
        t->Pause(false);
    }
    if (instant) {
        instant->Toggle(false);
    }
    DespawnCardCover();
}

void CardRevealerManager::SetDisplayTimerState() {
    const BingoRules* rules = screens->Rules();
    NewCardTimer* t = screens->newCardTimer.TryGet();
    if (!rules || !t) {
        return;
    }
    const GameState& run = rules->Run();
    // Pause's argument is the freeze flag alone. A delay of 2 with no freeze gives Pause(false), a
    // freeze gives Pause(true) whether or not a delay is left, and with neither the wheel resumes.
    if (run.CurrentDaubTimeBonusDelay > 0 || run.CardDisplayTimerPaused) {
        t->Pause(run.CardDisplayTimerPaused);
    } else {
        t->Resume();
    }
}

}  // namespace Tivra3PrimeLoteria
