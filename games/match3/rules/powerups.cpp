/*
 * Runs the power-up meter, the upgrade of a selected gem, the reminder to use a ready power-up,
 * and the tips. Matches fill the meter; a full one creates a power-up that is ready, may wait
 * queued for a gem to be selected, and empties the meter once it has worked. The reminder and the
 * tips keep out of each other's way by checking each other's visible flag. Both run as timed
 * actions whose end calls back into the model to hide them. Local storage remembers which tips
 * were shown, so a tip appears once across games.
 */
#include "games/match3/rules/powerups.h"

#include "engine/core/format.h"
#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"
#include "games/match3/rules/telemetry.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeMatch3 {

namespace {

// Null when there is no SDK instance. Callers then behave as for a new player: no tip counts as
// shown, nothing is saved, and the number of finished games is 0.
Tivra3PrimeAPI::Tivra3PrimeLocalStorage* Storage() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetLocalStorage() : nullptr;
}

bool StoredTrue(const char* key) {
    auto* storage = Storage();
    std::string text = storage ? storage->GetString(key, "false", Tivra3PrimeAPI::StorageScope::None) : "false";
    // Letter case is ignored, so a stored "True" counts as well; any other text means false.
    return tivra::ToLower(text) == "true";
}

void StoreTrue(const std::string& key) {
    if (auto* storage = Storage()) {
        storage->SetString(key, "true", Tivra3PrimeAPI::StorageScope::None);
    }
}

}  // namespace

// The meter.

void PowerUpModel::OnMatch(const MatchCase& matchCase) {
    // A full meter ignores further matches until ActivatePowerUp empties it, so a waiting power-up
    // is never replaced by a new one.
    if (!Constants().POWERUP_ENABLED || _currentFill >= GameModelConstants::MAX_POWERUP_METER_FILL) {
        return;
    }
    // The surplus of a match is lost: if 2 are missing and the match gives 5, the meter rises by
    // 2.
    _currentFill = std::min(_currentFill + matchCase.GetPowerUpMeterFill(), GameModelConstants::MAX_POWERUP_METER_FILL);
    GameplayModel& g = Gameplay();
    g._tooltipModel->AddTooltip(TooltipType::FillPowerUpMeter, nullptr, SuggestedSwapDirection::None);
    if (_currentFill == GameModelConstants::MAX_POWERUP_METER_FILL) {
        auto type = PowerUpType(_random.GetNextRange(0u, 0u));
        _chosenPowerUp = CreatePowerUp(type);
        if (_chosenPowerUp) {
            _chosenPowerUp->State = PowerUpState::Ready;
            Dispatch(PowerUpStateChangeEvent(PowerUpState::Ready));
        }
    }
    // Sent after the power-up is created, so that the event can carry its type along with the full
    // meter.
    Dispatch(PowerUpMeterFillEvent(float(_currentFill) / float(GameModelConstants::MAX_POWERUP_METER_FILL),
                                   GameModelConstants::POWERUP_FILL_DURATION, GetCurrentPowerUpType()));
}

std::unique_ptr<PowerUp> PowerUpModel::CreatePowerUp(PowerUpType type) {
    if (type != PowerUpType::GemUpgrade) {
        return nullptr;
    }
    // If the fill tip was put up by the same match, it is still visible here, and AddTooltip
    // queues this one for later.
    Gameplay()._tooltipModel->AddTooltip(TooltipType::UpgradeGemPowerUp, nullptr, SuggestedSwapDirection::None);
    return std::make_unique<GemUpgradePowerUp>();
}

void PowerUpModel::ActivatePowerUp(const PointerEventData* pointer) {
    // Activate returns false when it queued the power-up or refused the gem. The meter and the
    // power-up then stay as they are for another try.
    if (!_chosenPowerUp || !_chosenPowerUp->Activate(pointer)) {
        return;
    }
    ++_numberOfActivations;
    GameplayModel& g = Gameplay();
    g._tooltipModel->OnPowerUpActivated();
    g._reminderModel->OnPowerUpActivated();
    _currentFill = 0;
    int duration = _chosenPowerUp->GetDuration();
    Dispatch(PowerUpMeterFillEvent(0, duration, PowerUpType::NONE));
    // Comes last, because the duration above is still read from this object.
    _chosenPowerUp.reset();
}

// The second half of a queued activation: it tries again without a pointer event, which Activate
// passes on only to telemetry.
void PowerUpModel::CheckPowerUpActivation() {
    if (_chosenPowerUp && _chosenPowerUp->State == PowerUpState::Queued) {
        ActivatePowerUp(nullptr);
    }
}

void PowerUpModel::CancelQueuedPowerUp() {
    // Does nothing unless the power-up is queued, so a refusal of one that is still Ready sends no
    // event.
    if (_chosenPowerUp && _chosenPowerUp->State == PowerUpState::Queued) {
        _chosenPowerUp->State = PowerUpState::Ready;
        Dispatch(PowerUpStateChangeEvent(PowerUpState::Ready));
    }
}

// Every refusal comes before the first change to the board, so a false result leaves the gems
// untouched. The upgrade goes one step up the ladder: Normal, Power, Rocket, Star, Hypercube.
bool GemUpgradePowerUp::Activate(const PointerEventData* pointer) {
    GameplayModel& g = Gameplay();
    GameModelConstants& k = Constants();
    GemModel* gem = g._gemSelection->LastSelection;
    // With no gem selected the power-up waits; CheckPowerUpActivation calls this again later.
    if (!gem) {
        State = PowerUpState::Queued;
        Dispatch(PowerUpStateChangeEvent(PowerUpState::Queued));
        return false;
    }
    if (gem->gemType == GemType::Hypercube && !k.UPGRADE_HYPERCUBE_ENABLED) {
        g._powerUpModel->CancelQueuedPowerUp();
        return false;
    }
    // A gem that an action holds (a match, a fall) cannot change: the powerup stays ready.
    if (gem->IsLocked() || !gem->CurrentSpace) {
        g._powerUpModel->CancelQueuedPowerUp();
        return false;
    }
    if (k.BALANCE_BOARD_ENABLED) {
        Board().SpawnExtraBlocks();
    }
    GemType oldType = gem->gemType;
    GemType newType = oldType;
    std::string id = gem->GemID;
    switch (oldType) {
        case GemType::Normal:
            GameActionPerformer::Perform<PowerGemCreationGA>(gem, nullptr);
            newType = GemType::Power;
            break;
        case GemType::Power:
            GameActionPerformer::Perform<RocketGemCreationGA>(gem, nullptr);
            newType = GemType::Rocket;
            break;
        case GemType::Rocket:
            GameActionPerformer::Perform<StarGemCreationGA>(gem, nullptr);
            newType = GemType::Star;
            break;
        case GemType::Star: {
            auto action = GameActionPerformer::Perform<HypercubeCreationGA>(gem, nullptr);
            // The hypercube is a gem of its own, so the pointer and the ID must be taken again;
            // the calls after the switch would otherwise refer to the star.
            gem = action->GetHypercube();
            id = gem->GemID;
            newType = GemType::Hypercube;
            break;
        }
        case GemType::Hypercube: {
            // Nothing lies above a hypercube, so it is set off instead and newType stays equal to
            // oldType. Both calls share one context, and the post-activation has to follow the
            // activation.
            auto context = std::make_shared<SpecialGemsActivationContext>();
            g._specialGemsActivator->ActivateLockableGemIfSpecial(0, GemColor::None, gem, nullptr, context);
            g._specialGemsActivator->PerformPostActivation(context);
            break;
        }
    }
    g._gemSelection->GemNoLongerSelectable(gem);
    // By now gem is the upgraded one, so the text joins the old type's name to a description of
    // the new gem.
    Telemetry::UpgradeGem(pointer, std::string(Name(oldType)) + "To" + gem->ToString());
    Dispatch(GemUpgradeEvent(id, oldType, newType));
    State = PowerUpState::Disabled;
    Dispatch(PowerUpStateChangeEvent(PowerUpState::Disabled));
    return true;
}

// The reminder.

void ReminderModel::OnSwap() {
    auto* storage = Storage();
    int games =
        storage ? storage->GetInt(GameModelConstants::GAMES_FINISHED_KEY, 0, Tivra3PrimeAPI::StorageScope::None) : 0;
    GameplayModel& g = Gameplay();
    // Reminders belong to a player's first games: with three entries in the table, a player who
    // has finished three games gets none.
    if (games >= int(_requiredMovesPerGame.size()) || g._tooltipModel->IsTooltipVisible || IsReminderVisible) {
        return;
    }
    PowerUpModel& powerUps = *g._powerUpModel;
    auto required = _requiredMovesPerGame.find(games);
    // Swaps count only while a power-up is ready and there are blocks on the board. Other swaps
    // neither add to the count nor reset it.
    if (powerUps.GetCurrentPowerUpType() == PowerUpType::NONE ||
        powerUps.GetCurrentPowerUpState() != PowerUpState::Ready ||
        BlocksWarehouseModel::GetWarehouse().GetNumberOfBlocks() == 0 || required == _requiredMovesPerGame.end()) {
        return;
    }
    // With a requirement of 3, the third counted swap shows the reminder. The count starts again
    // from 0, and the visible flag stops further counting until ClearReminder.
    if (++_numberOfMoves >= required->second) {
        GameActionPerformer::Perform<ShowReminderGA>(6000, powerUps.GetCurrentPowerUpType());
        _numberOfMoves = 0;
        IsReminderVisible = true;
    }
}

void ReminderModel::OnPowerUpActivated() {
    _numberOfMoves = 0;
    ClearReminder();
}

void ReminderModel::ClearReminder() {
    // The event goes out even if no reminder is showing, as when a power-up is used before one was
    // due.
    Dispatch(HideReminderEvent());
    IsReminderVisible = false;
}

void ShowReminderGA::OnStartAction() {
    Dispatch(ShowReminderEvent(type));
}

void ShowReminderGA::OnEndAction() {
    Gameplay()._reminderModel->ClearReminder();
}

// Tips.

const char* TooltipModel::KeyOf(TooltipType type) {
    using K = GameModelConstants;
    // The key is the storage entry that marks a tip as shown, so a changed key makes the tip
    // appear again for players who have already seen it. A new type needs its own case here.
    switch (type) {
        case TooltipType::Match3:
            return K::TOOLTIP_MATCH3_KEY;
        case TooltipType::Match4OrMore:
            return K::TOOLTIP_MATCH4_OR_MORE_KEY;
        case TooltipType::MatchOrSwapSpecialGem:
            return K::TOOLTIP_MATCH_OR_SWAP_SPECIAL_KEY;
        case TooltipType::FillPowerUpMeter:
            return K::TOOLTIP_POWERUP_FILL_KEY;
        case TooltipType::UpgradeGemPowerUp:
            return K::TOOLTIP_UPGRADE_GEM_KEY;
        case TooltipType::PressHint:
            return K::TOOLTIP_PRESS_HINT_KEY;
        case TooltipType::DestroyBlock:
            return K::TOOLTIP_DESTROY_BLOCK_KEY;
        case TooltipType::ClearAllBlocksToLevelUp:
            return K::TOOLTIP_CLEAR_ALL_BLOCKS_LEVEL_UP_KEY;
        case TooltipType::ClearBlocksToShrink:
            return K::TOOLTIP_CLEAR_BLOCKS_TO_SHRINK_KEY;
        case TooltipType::PartyTimeActive:
            return K::TOOLTIP_PARTY_TIME_ACTIVE_KEY;
        case TooltipType::ClearBoardToWrap:
            return K::TOOLTIP_CLEAR_BOARD_TO_WRAP_KEY;
        case TooltipType::WrapIncreasesScore:
            return K::TOOLTIP_WRAP_INCREASES_SCORE_KEY;
        default:
            return "";
    }
}

int TooltipModel::DurationOf(TooltipType type) {
    return type == TooltipType::FillPowerUpMeter ? 4000 : 8000;
}

bool TooltipModel::AddTooltip(TooltipType tooltip, const GemModel* gem, SuggestedSwapDirection direction) {
    // These refusals come before the queue, so an upgrade tip asked for now is dropped, not kept
    // for later.
    if (!IsEnabled || !_initialDelayComplete || Gameplay()._reminderModel->IsReminderVisible) {
        return false;
    }
    int now = Now();
    // After a tip is cleared, others must wait out a pause. The fill tip is exempt from the pause,
    // but like the rest it cannot replace a visible one.
    bool timely = tooltip == TooltipType::FillPowerUpMeter ||
                  now >= _lastClearTime + GameModelConstants::WAIT_FOR_NEXT_TOOLTIP_DURATION;
    if (timely && !IsTooltipVisible) {
        const char* key = KeyOf(tooltip);
        // A tip that was shown in an earlier game or earlier in this one is not repeated.
        if (StoredTrue(key)) {
            return false;
        }
        _currentTooltip = tooltip;
        if (tooltip == _queuedTooltip) {
            _queuedTooltip = TooltipType::None;
        }
        GameActionPerformer::Perform<ShowTooltipGA>(DurationOf(tooltip), tooltip, key, gem ? gem->GemID : "",
                                                    direction);
        IsTooltipVisible = true;
        return true;
    }
    // Only the upgrade tip is kept when it comes at a bad time. Other tips are dropped and have to
    // be asked for again.
    if (tooltip == TooltipType::UpgradeGemPowerUp) {
        _queuedTooltip = tooltip;
    }
    return false;
}

void TooltipModel::ClearTooltip() {
    _currentTooltip = TooltipType::None;
    Dispatch(HideTooltipEvent());
    IsTooltipVisible = false;
    _lastClearTime = Now();
    // The check ends just when the pause does, and the >= in AddTooltip lets a queued tip through
    // at that very moment. _lastClearTime must be set by then.
    GameActionPerformer::Perform<CheckQueuedTooltipGA>(GameModelConstants::WAIT_FOR_NEXT_TOOLTIP_DURATION);
}

void TooltipModel::OnIntroComplete() {
    if (!IsEnabled) {
        return;
    }
    GameActionPerformer::Perform<GeneralPurposeGA>(0, GameModelConstants::INITIAL_TOOLTIP_DELAY, nullptr, [this] {
        // If a match came during the delay, OnMatch has started a delay of its own, and that one
        // opens the tips. A match halfway through thus moves the opening to one and a half delays
        // after the intro.
        if (_numberOfMatches == 0) {
            _initialDelayComplete = true;
        }
    });
}

void TooltipModel::OnMatch(int) {
    if (!IsEnabled) {
        return;
    }
    // Matches are counted only until the delay is over. A player who makes enough of them by then
    // has the match-3 tip stored as shown, so AddTooltip will refuse it.
    if (!_initialDelayComplete) {
        ++_numberOfMatches;
        if (_numberOfMatches == 1) {
            GameActionPerformer::Perform<GeneralPurposeGA>(0, GameModelConstants::INITIAL_TOOLTIP_DELAY, nullptr,
                                                           [this] { _initialDelayComplete = true; });
        } else if (_numberOfMatches == GameModelConstants::MATCHES_TO_NOT_SHOW_MATCH3_TOOLTIP) {
            StoreTrue(GameModelConstants::TOOLTIP_MATCH3_KEY);
        }
    }
    // Any match dismisses these three tips, whatever its shape.
    if (_currentTooltip == TooltipType::Match3 || _currentTooltip == TooltipType::Match4OrMore ||
        _currentTooltip == TooltipType::MatchOrSwapSpecialGem) {
        ClearTooltip();
    }
}

void TooltipModel::OnComboSwap() {
    if (IsEnabled && _currentTooltip == TooltipType::MatchOrSwapSpecialGem) {
        ClearTooltip();
    }
}

void TooltipModel::OnSpecialGemActivated() {
    OnComboSwap();
}

void TooltipModel::OnPowerUpActivated() {
    if (!IsEnabled) {
        return;
    }
    // Without this, the check that follows a cleared tip could still explain a power-up that has
    // just been used.
    if (_queuedTooltip == TooltipType::UpgradeGemPowerUp) {
        _queuedTooltip = TooltipType::None;
    }
    if (_currentTooltip == TooltipType::UpgradeGemPowerUp) {
        ClearTooltip();
    }
}

void TooltipModel::OnHintPressed() {
    if (IsEnabled && _currentTooltip == TooltipType::PressHint) {
        ClearTooltip();
    }
}

void ShowTooltipGA::OnStartAction() {
    Dispatch(ShowTooltipEvent(type, duration, gemId, direction));
    // Stored when the tip appears, not when it ends, so one that is cut short counts as shown too.
    StoreTrue(key);
}

void ShowTooltipGA::OnEndAction() {
    TooltipModel& tips = *Gameplay()._tooltipModel;
    // The tip may have been dismissed early and another put up since; only the tip this action
    // showed is cleared.
    if (tips.CurrentTooltip() == type) {
        tips.ClearTooltip();
    }
}

void CheckQueuedTooltipGA::OnEndAction() {
    TooltipModel& tips = *Gameplay()._tooltipModel;
    // AddTooltip empties the queue if it shows the tip. If another one is visible the tip stays
    // queued, and the next ClearTooltip starts a new check.
    if (tips.QueuedTooltip() != TooltipType::None) {
        tips.AddTooltip(tips.QueuedTooltip(), nullptr, SuggestedSwapDirection::None);
    }
}

}  // namespace Tivra3PrimeMatch3
