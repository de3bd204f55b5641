#include "games/blocks/screens/end_screen.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "games/blocks/model/events.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/view/game_model_host.h"
#include "games/blocks/view/sounds.h"
#include "games/blocks/view/view_root.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/while_alive.h"
#include "legacy/halvex_math.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

bool EndScreen::HoldEndGameScreenByAnimations() {
    for (IHoldEndScreenAnimation* holder : View::HoldEndScreenAnimations()) {
        if (holder->IsPlaying()) {
            return true;
        }
    }
    return false;
}

int EndScreen::GetEndGameTimeDuration(GameEndType reason) {
    return reason == GameEndType::ABORT ? 0 : ViewConstants::END_GAME_TIMEOUT_DEFAULT_DURATION;
}

void EndScreen::SetHighscore(int daily, bool isNewDaily, int lifetime, bool isNewLifetime) {
    dailyHighScore = daily;
    lifetimeHighScore = lifetime;
    newDaily = isNewDaily;
    newLifetime = isNewLifetime;
}

void EndScreen::PlayDailyHighScoreSound() {
    if (newDaily) {
        PlayEffect(DAILY_LIFETIME_SCORE_APPEAR_FX);
    }
}

void EndScreen::PlayLifetimeHighScoreSound() {
    if (newLifetime) {
        PlayEffect(DAILY_NEW_HIGHSCORE_SCORE_APPEAR_FX);
    }
}

std::string EndScreen::FormatScoreValue(int value) {
    return tivra::Format("{0:N0}", value);
}

std::string EndScreen::SetLabelTextAndValue(const std::string& label, int value) {
    return value != 0 ? label + " (" + std::to_string(value) + ")" : label;
}

int EndScreen::CalculateIconIndex(int gameTime) {
    if (gameTime < 35000) {
        return 0;
    }
    if (gameTime < 85000) {
        return 1;
    }
    return gameTime < 140000 ? 2 : 3;
}

void EndScreen::Display(const EndOfGameEvent& event) {
    if (event.skipEnd) {
        tivra::Ref<EndScreen> self(this);
        TweenUtils::ExecuteDeferredCallback(
            [self] {
                if (self) {
                    Tivra3PrimeCommon::ReturnToHost();
                }
            },
            500);
        return;
    }
    const auto* report = dynamic_cast<const BlockPlacementScoreReport*>(event.scoreReport);
    if (!report) {
        Logger::Error("EndScreen: the end event carries no block puzzle score report");
        return;
    }
    using ST = ScoreTypes;
    const ScoreMap& s = report->Scores();
    rows[0] = {SetLabelTextAndValue("Blocks Placed", s.Get(ST::TotalPieceCollected)),
               s.Get(ST::TotalPieceBlocksCollectedScore), 0};
    rows[1] = {SetLabelTextAndValue("Lines Cleared", s.Get(ST::TotalLineCollected)), s.Get(ST::TotalLineCollectedScore),
               0};
    rows[2] = {SetLabelTextAndValue("Combos", s.Get(ST::TotalComboBonusCount)), s.Get(ST::TotalComboBonusScore), 0};
    rows[3] = {SetLabelTextAndValue("Streaks", s.Get(ST::TotalStreakBonusCount)), s.Get(ST::TotalStreakBonusScore), 0};
    rows[4] = {"Bonus Tiles", s.Get(ST::TotalBonusScore), 0};
    rows[5] = {"Total", s.Get(ST::TotalScore), 0};
    GameModel* model = GameModelHost::SceneModel();
    bonusRowShown = model && model->IsBonusEnabled();
    StartValuesCounterAnimations(*report);
    // The best scores come in after the total, with their sounds when they are new.
    TweenUtils::ExecuteDeferredCallback(
        Tivra3PrimeCommon::WhileAlive(this,
                                      [](EndScreen& screen) {
                                          screen.bestShown = true;
                                          screen.PlayDailyHighScoreSound();
                                          if ((screen.newDaily || screen.newLifetime) && screen.onNewBest) {
                                              screen.onNewBest();
                                          }
                                      }),
        kBestScoresMs);
    TweenUtils::ExecuteDeferredCallback(
        Tivra3PrimeCommon::WhileAlive(this, [](EndScreen& screen) { screen.PlayLifetimeHighScoreSound(); }),
        kBestScoresMs + 300);
    topIcon = CalculateIconIndex(event.endGameTime);
    Owner().SetActive(true);
    shown = true;
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
        runtime->DispatchEvent(UpdateGameplayVisibilityEvent(false, true));
    }
    PlayEffect(Sounds::kScorepadAppear);
    PlayLoop(Sounds::kEndScreenMusic, AudioChannel::Music);
    // Play again only where the host can take the player back into the same tournament.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const tivra::Value& join = sdk ? sdk->GetJoinRecord() : tivra::Value();
    const tivra::Value* frs = join.IsObject() ? join.Find("FRS") : nullptr;
    playAgainShown = frs && frs->ToText() == "1" && sdk && sdk->IsFrictionlessReentryAllowed();
    if (playAgainShown) {
        if (const tivra::Value* fee = join.Find("flavor_fee")) {
            playAgainMessage = "$" + fee->ToText();
        }
    }
    if (onDisplayed) {
        onDisplayed();
    }
}

void EndScreen::StartValuesCounterAnimations(const BlockPlacementScoreReport& report) {
    const int delays[] = {1100, 1200, 1300, 1400, 1500, 2100};
    for (int i = 0; i < 6; ++i) {
        if (i == 4 && !bonusRowShown) {
            continue;
        }
        TweenUtils::ExecuteDeferredCallback(
            Tivra3PrimeCommon::WhileAlive(this,
                                          [i](EndScreen& screen) {
                                              screen.counters.push_back(
                                                  screen.Start(screen.CountUp(i, screen.rows[size_t(i)].target, 0.3f)));
                                          }),
            delays[i]);
    }
    TweenUtils::ExecuteDeferredCallback(
        Tivra3PrimeCommon::WhileAlive(this, [](EndScreen& screen) { screen.EndSpeedUp(); }),
        int(animationSeconds * 1000));
}

tivra::Routine EndScreen::CountUp(int index, int endValue, float time) {
    float elapsed = 0;
    while (elapsed <= time) {
        elapsed += tivra::Time::DeltaTime();
        float progress = std::min(elapsed / time, 1.0f);
        rows[size_t(index)].shown = HalvexMath::Round(float(endValue) * progress);
        co_await tivra::NextFrame();
    }
    rows[size_t(index)].shown = endValue;
}

void EndScreen::OnUpdate() {
    if (shown && !speedUpUsed && tivra::Input::FingerCount() > 0) {
        OnTap();
    }
}

void EndScreen::OnTap() {
    if (shown && !speedUp && !speedUpUsed) {
        speedUp = true;
        speedUpUsed = true;
        tivra::Time::SetTimeScale(10);
    }
}

void EndScreen::EndSpeedUp() {
    if (speedUp) {
        speedUp = false;
        tivra::Time::SetTimeScale(1);
    }
}

void EndScreen::OnClose() {
    speedUp = false;
    speedUpUsed = true;
    tivra::Time::SetTimeScale(1);
    PlayEffect(Sounds::kSubmitAppear);
}

void EndScreen::OnClickPlayAgainButton() {
    if (!playAgainShown || !playAgainInteractable) {
        return;
    }
    EndSpeedUp();
    speedUpUsed = true;
    submitInteractable = false;
    playAgainInteractable = false;
    PlayEffect(Sounds::kSubmitAppear);
    // The host starts another entry of the same tournament; one that cannot leaves the player here with both
    // buttons working again.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        return;
    }
    try {
        sdk->PlaySameTournamentAgain();
    } catch (const std::exception& error) {
        Logger::Error(std::string("EndScreen: play again failed: ") + error.what());
        submitInteractable = true;
        playAgainInteractable = true;
    }
}

void EndScreen::OnDestroy() {
    // The tenfold speed belongs to this screen and must not outlive it.
    EndSpeedUp();
}

}  // namespace Tivra3PrimeTilepath
