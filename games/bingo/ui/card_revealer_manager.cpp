#include "games/bingo/ui/card_revealer_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/called_card_row.h"
#include "games/bingo/ui/card_reveal.h"
#include "games/bingo/ui/hud_lights.h"
#include "games/bingo/ui/new_card_timer.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/world/bingo_world.h"

namespace Tivra3PrimeLoteria {

namespace {

// Where a called card starts its slide along the belt, from its slot.
constexpr float kRevealStartOffset = 150;

}  // namespace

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

// ---- the called card

void CardRevealerManager::ShowCard(const DisplayCardData& card) {
    BingoScreens& s = *screens;
    s.ShowFace(s.calledCard, card.ID);
    // The card comes along the belt from its far end, fades in from black and types out its name.
    CardReveal* reveal = s.calledReveal.TryGet();
    const BingoWorld* w = s.World();
    const DeckCardInstance* data = w ? w->deck.GetCard(card.ID) : nullptr;
    if (reveal && data && s.Rules()) {
        reveal->SkipRevealAnimation();
        tivra::KillTweens(&reveal->Owner());
        reveal->Owner().SetLocalScale(1);
        reveal->Begin(data->DisplayName, {kRevealStartOffset, 0}, s.calledCard.frame->look.top,
                      s.calledCard.frame->look.bottom, s.Rules()->Tuning());
    }
    s.RefreshHistory();
    // The last card's wheel stops and the new one's starts full.
    if (NewCardTimer* t = s.newCardTimer.TryGet()) {
        t->StopTimer();
        t->StartTimer();
        SetDisplayTimerState();
    }
}

void CardRevealerManager::HideCurrentCard() {
    BingoScreens& s = *screens;
    if (CardReveal* reveal = s.calledReveal.TryGet()) {
        reveal->SkipRevealAnimation();
    }
    if (NewCardTimer* t = s.newCardTimer.TryGet()) {
        t->StopTimer();
        SetDisplayTimerState();
    }
    if (tivra::SceneObject* root = s.calledCard.root.TryGet()) {
        tivra::ScaleTo(root, tivra::Vec3(0.85f, 0.85f, 1), 0.15f);
    }
}

void CardRevealerManager::AbortShowingCard() {
    BingoScreens& s = *screens;
    if (CardReveal* reveal = s.calledReveal.TryGet()) {
        reveal->SkipRevealAnimation();
    }
    if (NewCardTimer* t = s.newCardTimer.TryGet()) {
        t->StopTimer();
    }
    if (tivra::SceneObject* root = s.calledCard.root.TryGet()) {
        root->SetActive(false);
    }
}

void CardRevealerManager::SetTimerFrozen(bool isFrozen) {
    if (NewCardTimer* t = screens->newCardTimer.TryGet()) {
        t->SetFreeze(isFrozen);
    }
}

void CardRevealerManager::OnBoardAmountUpdate(int boardAmount) {
    const BingoRules* rules = screens->Rules();
    NewCardTimer* t = screens->newCardTimer.TryGet();
    if (rules && t) {
        t->SetTimer(rules->Tuning().GetCardDisplayTime(boardAmount),
                    rules->Tuning().GetDaubTimerStartDelay(boardAmount));
    }
}

void CardRevealerManager::ShrinkCurrentCard(bool isQuick3PowerUp) {
    tivra::SceneObject* card = screens->calledCard.root.TryGet();
    tivra::SceneObject* slot = card ? card->Parent() : nullptr;
    if (!slot) {
        return;
    }
    // It makes way: to the left for instant calls' row, down and to the right for a free pick.
    auto* rect = slot->GetComponent<tivra::RectTransform>();
    tivra::KillTweens(slot);
    tivra::ScaleTo(slot, tivra::Vec3(0.7f, 0.7f, 1), 0.2f);
    const tivra::Vec2 to = isQuick3PowerUp ? tivra::Vec2{Style::kCurrentCardAt.x - 30, Style::kCurrentCardAt.y}
                                           : tivra::Vec2{Style::kCurrentCardAt.x + 20, Style::kCurrentCardAt.y - 5};
    tivra::TweenFromTo<tivra::Vec2>(slot, rect->anchoredPosition, to, 0.2f,
                                    [rect](tivra::Vec2 v) { rect->anchoredPosition = v; });
}

void CardRevealerManager::GrowCurrentCard() {
    tivra::SceneObject* card = screens->calledCard.root.TryGet();
    tivra::SceneObject* slot = card ? card->Parent() : nullptr;
    if (!slot) {
        return;
    }
    auto* rect = slot->GetComponent<tivra::RectTransform>();
    tivra::KillTweens(slot);
    tivra::ScaleTo(slot, tivra::Vec3(1, 1, 1), 0.1f);
    tivra::TweenFromTo<tivra::Vec2>(slot, rect->anchoredPosition, Style::kCurrentCardAt, 0.2f,
                                    [rect](tivra::Vec2 v) { rect->anchoredPosition = v; });
}

void CardRevealerManager::OnWrongDaubOrSkip(int cardID) {
    if (CalledCardRow* row = screens->historyRow.TryGet()) {
        row->HighlightMissCard(cardID);
    }
}

void CardRevealerManager::OnLocaleUpdated() {
    BingoScreens& s = *screens;
    if (s.calledCard.cardID >= 0 && s.calledCard.root->ActiveSelf()) {
        s.ShowFace(s.calledCard, s.calledCard.cardID);
        if (CardReveal* reveal = s.calledReveal.TryGet(); reveal && reveal->IsRevealing() && s.World()) {
            if (const DeckCardInstance* data = s.World()->deck.GetCard(s.calledCard.cardID)) {
                reveal->Rename(data->DisplayName);
            }
        }
    }
    for (CardFace& face : s.history) {
        if (face.cardID >= 0 && face.root->ActiveSelf()) {
            s.ShowFace(face, face.cardID);
        }
    }
}

void CardRevealerManager::SetWildCardUsed(const std::map<int, WildCardTrack>& usedWildCardIDs) {
    auto mark = [&](CardFace& face) {
        if (face.isWild && usedWildCardIDs.count(face.cardID) > 0) {
            face.SetWildUsed();
        }
    };
    mark(screens->calledCard);
    for (CardFace& face : screens->history) {
        mark(face);
    }
}

const tivra::SceneObject* CardRevealerManager::GetCardTransform(int cardID) const {
    if (screens->calledCard.cardID == cardID && screens->calledCard.root) {
        return screens->calledCard.root.TryGet();
    }
    const CalledCardRow* row = screens->historyRow.TryGet();
    const CardFace* face = row ? row->FaceOf(cardID) : nullptr;
    return face ? face->root.TryGet() : nullptr;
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
    if (tivra::SceneObject* mask = _cardCoverMask.TryGet()) {
        mask->SetActive(false);
    }
    const bool already = cardCoverShown;
    cardCoverShown = true;
    cover->SetActive(true);
    if (already) {
        return;
    }
    // It drops in over the card, settling from a little larger as it fades up.
    auto* group = cover->GetComponent<tivra::CanvasGroup>();
    tivra::KillTweens(cover);
    tivra::TweenProgress(cover, kCardCoverSeconds, [cover, group](float t) {
        group->alpha = t;
        cover->SetLocalScale(1.12f - 0.12f * t);
    }).SetEase(tivra::Ease::OutCubic);
}

void CardRevealerManager::SpawnCardCoverMasked() {
    SpawnCardCover();
    if (tivra::SceneObject* mask = _cardCoverMask.TryGet()) {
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
    cardCoverShown = false;
    // It lifts away, shrinking as it fades, and is switched off once gone.
    auto* group = cover->GetComponent<tivra::CanvasGroup>();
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
    // At the end the belt's lights go out with the rest of the conveyor's presentation.
    if (state == EGameState::EndGameSequence && prevState != EGameState::EndGameSequence) {
        PlayConveyorBeltDespawnAnim();
    }
    RefreshContainersState(state);
}

void CardRevealerManager::RefreshContainersState(EGameState state) {
    NewCardTimer* t = screens->newCardTimer.TryGet();
    if (!t) {
        return;
    }
    if (state == EGameState::FreeImagePowerUp) {
        SpawnCardCover();
    } else if (state == EGameState::InstantCardsPowerUp) {
        SpawnCardCoverMasked();
    } else {
        DespawnCardCover();
    }
    if (state == EGameState::EndGameSequence) {
        t->HideTimer();
        t->Hide(true);
        return;
    }
    t->Hide(false);
    if (state == EGameState::Core || state == EGameState::DisplayTutorial) {
        t->Resume();
    } else {
        t->Pause(false);
    }
}

void CardRevealerManager::ForceDefaultContainerToggle(bool show) {
    const BingoRules* rules = screens->Rules();
    const EGameState state = rules ? rules->CurrentState() : EGameState::Idle;
    // Back under instant calls only their row returns (it never left here): the cover stays away.
    if (show && state == EGameState::InstantCardsPowerUp) {
        return;
    }
    if (state == EGameState::EndGameSequence || show) {
        RefreshContainersState(state);
        if (show && state == EGameState::Core) {
            // In play the wheel follows the card's own hold (a time bonus delay, a freeze).
            SetDisplayTimerState();
        }
        return;
    }
    // Making way: the wheel holds and the cover leaves; the cards stay where they are.
    if (NewCardTimer* t = screens->newCardTimer.TryGet()) {
        t->Hide(false);
        t->Pause(false);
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
    if (run.CurrentDaubTimeBonusDelay > 0 || run.CardDisplayTimerPaused) {
        t->Pause(run.CardDisplayTimerPaused);
    } else {
        t->Resume();
    }
}

}  // namespace Tivra3PrimeLoteria
