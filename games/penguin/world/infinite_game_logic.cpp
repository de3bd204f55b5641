/*
 * Runs a hold-to-bank round, where a cash-out must be held until its timer runs out for the run to
 * end as a win. StartExtraction raises extractionRunning, HandleExtraction counts the time down by
 * each step's dt, and CompleteExtraction ends the run. Release, knock-back, a lift into the air or
 * a death lowers the flag first, and the time limit waits while it is up. Followers brought to a
 * nest are counted along the way and enter both the partial and the final score.
 */
#include "games/penguin/world/infinite_game_logic.h"

#include <algorithm>

#include "engine/core/exact_math.h"

namespace Tivra3PrimeGlaciby {

const std::string& InfiniteGameLogic::GetWinText() {
    return ShippedTexts().extractionWinRandomizedText.GetRandomText();
}

// The 0 stands where ComputeScore passes the followers still carried, so a baby adds nothing here
// until it reaches a nest.
int InfiniteGameLogic::PartialScore() const {
    return InfiniteGameScore::CalculatePartialScore(RoundedDistance(), 0, _followersRescuedCount,
                                                    config.ScorePerRescuedFollower.Get(),
                                                    config.ScorePerExtractedFollower.Get());
}

void InfiniteGameLogic::HandleLocalCharacterDeathStart(ECharacterAction) {
    HandleAnyCharacterDeath();
    if (events.extractionButton) {
        events.extractionButton(false, true);
    }
    // Lowering the flag stops HandleExtraction, so a dead penguin cannot complete its cash-out.
    // The second flag keeps the fact for DisplayDeathTip, which has no other way to know it.
    if (extractionRunning) {
        extractionRunning = false;
        _hasDiedWhileExtracting = true;
        local->SetExtractionRingToRed();
    } else if (events.extractionButtonVisible) {
        events.extractionButtonVisible(false);
    }
    ReportFallAt();
}

void InfiniteGameLogic::DisplayDeathTip(const RandomizedTextSO& deathTips) {
    if (_hasDiedWhileExtracting) {
        GameLogic::DisplayDeathTip(deathTips);
    } else if (events.deathTip) {
        events.deathTip(ShippedTexts().extractionTipsRandomizedText.GetRandomText(), true);
    }
}

// Time running out during a cash-out ends nothing here; CancelExtraction looks at the clock again
// if the hold is broken off.
void InfiniteGameLogic::HandleTimeOver() {
    if (!extractionRunning) {
        GameLogic::HandleTimeOver();
    }
}

void InfiniteGameLogic::StartExtraction() {
    if (gameEnded || _hasStartedGameOver || !gameStarted) {
        return;
    }
    // A second start during a cash-out is ignored, since it would set extractionFirstStep again
    // and restart the countdown.
    if (!local->CanExtract() || extractionRunning) {
        return;
    }
    DoAction(ECharacterAction::ExtractionStart);
    extractionRunning = true;
    extractionFirstStep = true;
}

void InfiniteGameLogic::CancelExtraction() {
    if (gameEnded || _hasStartedGameOver || !gameStarted) {
        return;
    }
    DoAction(ECharacterAction::ExtractionCancel);
    extractionFill = 0;
    local->SetExtractionRingFillAmount(0);
    if (events.extractionFill) {
        events.extractionFill(0);
    }
    // The flag drops before the clock is read. If time ran out during the hold, HandleTimeOver had
    // let it pass, so the loss has to be declared here.
    extractionRunning = false;
    if (timeoutManager.TimeRemainingSeconds(now) <= 0) {
        GameOver(false);
    }
}

void InfiniteGameLogic::HandleExtraction(float dt) {
    if (!extractionRunning) {
        return;
    }
    const float required = tuning.RequiredTimeToExtract;
    // The countdown is loaded on the first step rather than at the press, so values left from an
    // earlier, cancelled hold are never used.
    if (extractionFirstStep) {
        extractionFirstStep = false;
        extractionRemaining = required;
        extractionSoundTimer = 0;
    }
    // Completion is tested before dt is taken off, so the step that uses up the time still draws
    // the ring and the next one wins.
    if (extractionRemaining <= 0) {
        CompleteExtraction();
        return;
    }
    // The share of time held is eased by a quarter sine, quick at first and slow at the end:
    // halfway through, t is 0.5 and the fill about 0.71. A required time of zero gives 1 instead
    // of a division by zero.
    const float t = required > 0 ? 1.0f - extractionRemaining / required : 1.0f;
    extractionFill = float(tivra::exact::Sin(double(t) * 3.14159265358979 / 2.0));
    local->SetExtractionRingFillAmount(extractionFill);
    extractionRemaining -= dt;
    if (events.extractionFill) {
        events.extractionFill(extractionFill);
    }
    extractionSoundTimer -= dt;
    // The sound repeats at most once a step and no sooner than 0.05 after the last; its second
    // argument follows the fill but never drops below 0.25.
    if (extractionSoundTimer <= 0) {
        extractionSoundTimer = 0.05f;
        Emit("SoundCashOutUI", std::max(extractionFill, 0.25f));
    }
    Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Tiny);
}

void InfiniteGameLogic::CompleteExtraction() {
    extractionRunning = false;
    DoAction(ECharacterAction::ExtractionComplete);
    if (events.extractionButton) {
        events.extractionButton(false, false);
    }
    Emit("SoundPlayerCharacterVictory");
    GameOver(true);
}

void InfiniteGameLogic::HandleLocalCharacterFollowerAdded(EBodyType bodyType) {
    if (events.textFlyout) {
        events.textFlyout(bodyType == EBodyType::Boy ? "It's a boy!" : "It's a girl!",
                          {float(local->CurrentGridPosition().x), 1, float(local->CurrentGridPosition().y)});
    }
    // The stored count of eggs decides whether the hint shows (the first three on the device).
    if (events.toast) {
        events.toast("Drop off baby\nat nest!", 0);
    }
}

// Collectables other than nests have their glow switched off on every count change, whatever the
// count.
void InfiniteGameLogic::HandleLocalCharacterFollowerCountUpdate(int count) {
    for (const auto& c : collectables) {
        if (auto* nest = dynamic_cast<NestController*>(c.get())) {
            nest->SetGlowVisible(count > 0);
        } else {
            c->glow = false;
        }
    }
}

void InfiniteGameLogic::OnFollowerRescueSuccess(tivra::Vec3 nestWorldPosition) {
    // Counted first, so that the partial score and the flyout below include this rescue.
    _followersRescuedCount += 1;
    if (events.telemetryScore) {
        events.telemetryScore("score", PartialScore());
    }
    if (events.textFlyout) {
        events.textFlyout(ShippedTexts().followerRescuedRandomizedText.GetRandomText(),
                          nestWorldPosition + tivra::Vec3(-0.5f, 1.5f, 0));
    }
    if (events.scoreFlyout) {
        // Shows the running total, not this rescue's share: at 10 a rescue, the third one shows
        // 30.
        events.scoreFlyout(_followersRescuedCount * config.ScorePerRescuedFollower.Get(),
                           nestWorldPosition + tivra::Vec3(-0.75f, 0.35f, 0.5f), "FollowersRescued");
    }
}

std::shared_ptr<GameScore> InfiniteGameLogic::ComputeScore() {
    return std::make_shared<InfiniteGameScore>(RoundedDistance(), FollowerCount(), _followersRescuedCount, gameWon,
                                               config.ScorePerRescuedFollower.Get(),
                                               config.ScorePerExtractedFollower.Get());
}

}  // namespace Tivra3PrimeGlaciby
