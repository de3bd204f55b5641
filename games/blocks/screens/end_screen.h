#pragma once
// The results: one row a score component, best scores, an icon by game length, submit, and play again where
// the tournament allows re-entry. A tap speeds the count-ups up tenfold.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "games/blocks/model/score.h"
#include "legacy/screens.h"

namespace Tivra3PrimeTilepath {

class EndScreen : public Tivra3PrimeLegacy::EndScreenBase {
public:
    static constexpr const char* SUBMIT_SCORE_APPEAR_FX = "tp_sfx_ui_submit_score_appear";
    static constexpr const char* DAILY_LIFETIME_SCORE_APPEAR_FX = "tp_sfx_ui_daily_lifetime_score_appear";
    static constexpr const char* DAILY_NEW_HIGHSCORE_SCORE_APPEAR_FX = "tp_sfx_ui_new_high_score_appear";
    static constexpr const char* SCOREPAD_APPEAR_FX = "tp_sfx_ui_scorepad_appear";
    static constexpr const char* END_SCREEN_MUSIC_LOOP = "tp_mus_end_screen_loop";
    static constexpr int kBestScoresMs = 2500;

    struct Row {
        std::string caption;
        int target = 0;
        int shown = 0;
    };

    // Rows: blocks, lines, combos, streaks, bonus, total.
    std::array<Row, 6> rows;
    bool bonusRowShown = true;
    int dailyHighScore = 0, lifetimeHighScore = 0;
    bool newDaily = false, newLifetime = false;
    int topIcon = -1;
    bool playAgainShown = false;
    std::string playAgainMessage;
    bool submitInteractable = true;
    bool playAgainInteractable = true;
    bool shown = false;
    // The best scores are up (after the total has counted).
    bool bestShown = false;
    float animationSeconds = 3.0f;
    // What the view does once the results are up; the scene sets it.
    std::function<void()> onDisplayed;
    // Called as the best scores come in when either is a new record: the screen celebrates it.
    std::function<void()> onNewBest;

    void Destroy() override {}
    void InitUI(Tivra3PrimeLegacy::LMScoreReport&) override {}
    void BindSubmitButton(Tivra3PrimeLegacy::IAction onClick) override { submit = std::move(onClick); }
    void SetSubmitInteractable(bool on) override { submitInteractable = on; }
    void Display(const Tivra3PrimeLegacy::EndOfGameEvent& event) override;
    void SetHighscore(int daily, bool isNewDaily, int lifetime, bool isNewLifetime) override;
    // Asked each time, so that holders made after the scene was built count too.
    bool HoldEndGameScreenByAnimations() override;
    int GetEndGameTimeDuration(Tivra3PrimeLegacy::GameEndType reason) override;

    // Submit closes the results: their sound, the speed-up ended, then back to the host.
    void PressSubmit() {
        if (submit && submitInteractable) {
            OnClose();
            submit();
        }
    }
    void OnClose();
    void OnTap();
    void PlayDailyHighScoreSound();
    void PlayLifetimeHighScoreSound();
    void OnClickPlayAgainButton();
    static int CalculateIconIndex(int gameTime);
    static std::string SetLabelTextAndValue(const std::string& label, int value);
    static std::string FormatScoreValue(int value);

protected:
    void OnDestroy() override;
    // The first frame a finger or the mouse button is held on the results speeds them up, once.
    using Tivra3PrimeLegacy::EndScreenBase::OnUpdate;
    void OnUpdate() override;

private:
    Tivra3PrimeLegacy::IAction submit;
    bool speedUp = false;
    bool speedUpUsed = false;
    std::vector<tivra::RoutineHandle> counters;
    void StartValuesCounterAnimations(const BlockPlacementScoreReport& report);
    tivra::Routine CountUp(int index, int endValue, float time);
    void EndSpeedUp();
};

}  // namespace Tivra3PrimeTilepath
