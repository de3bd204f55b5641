#pragma once
// The in-round screen: the grid, the word being traced with what it would add, the verdict on each word, a score
// label a round and the total, the round clock and its warnings, the found words, flying points and compliments,
// the countdown before each round and the end-of-round and end-early sequences. The model judges; this screen
// shows.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "games/common/hud/payout_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/hint_fx_manager.h"
#include "games/lettergrid/rules/game_model.h"
#include "games/lettergrid/ui/field.h"
#include "games/lettergrid/ui/options_window.h"
#include "games/lettergrid/ui/result_window.h"
#include "games/lettergrid/ui/widgets.h"
#include "games/lettergrid/ui/window.h"

namespace Tivra3PrimeLexitileJumblex {

// A cycle of phrases: each Get gives the next, back to the first after the last.
struct Compliment {
    std::vector<std::string> phrases;
    size_t next = 0;
    std::string Get();
};

struct Compliments {
    Compliment four{{"Good", "Excellent", "Wonderful", "Outstanding", "Marvelous"}};
    Compliment five{{"Amazing", "Incredible", "Magnificent", "Stupendous", "Fantastic"}};
    Compliment longer{{"Insane", "Bonkeroo", "Ridiculous", "Unbelievable"}};
    // By the word's length in characters; none under four.
    std::string GetComplimentForWord(const std::string& word);
};

class GameWindow : public Window, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    tivra::Ref<WordsList> _wordsList;
    tivra::Ref<WordPanel> _wordPanel;
    tivra::Ref<tivra::SceneObject> _hintWordRoot, _safeAreaGO;
    tivra::Ref<PopUp> _popUp;
    tivra::Ref<PopupTime> _popupTime;
    std::function<PopupPoints*(tivra::SceneObject* parent)> _popupPointsTemplate;
    tivra::Ref<Field> _field;
    tivra::Ref<Timer> _timer;
    std::vector<tivra::Ref<Score>> _scoreLabels;
    tivra::Ref<Score> _totalScoreLabel;
    // The prize meter under the heads-up panel in a tournament with a payout table: the prize the running total
    // would win and the bar towards the next paying place. Hidden where the tournament pays no prizes.
    tivra::Ref<Tivra3PrimeCommon::PayoutDisplay> payoutDisplay;
    tivra::Ref<Round> _roundLabel;
    tivra::Ref<tivra::Button> _skipper, _optionsBtn, _abortBtn, _completeBtn;
    tivra::Ref<tivra::SceneObject> _popupScoreLayer;
    tivra::Ref<Tivra3PrimeCommon::HintFXManager> HintFXManager;
    tivra::Ref<OptionsWindow> _optionWindow;
    tivra::Ref<ResultWindow> _resultWindow;
    tivra::Ref<TouchInput> touchInput;

    // Installed by the controller.
    std::function<void(const TilePtr&, TypeInput)> OnSelectTile;
    std::function<bool(const TilePtr&)> IsTileSelected;
    std::function<void()> OnInputWordComplete, OnCancelInput, OnTimerStart, OnTimerStop, OnCompleteRound, OnAbort;

    int roundNum = 0;
    bool _isLastRound = false;
    int _visualSeed = 0;
    bool _canShowAllLetersBonus = true;
    int _dlUsed = 0, _tlUsed = 0, _dwUsed = 0, _twUsed = 0;
    int _score = 0, _lastScore = 0;
    std::vector<int> allScores;
    int roundCount = 3;
    bool _isSkipped = false;
    Compliments _compliments;

    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void SetGameAreaVisible(bool isVisible);
    void Prepare(int rounds);
    void SetRoundInfo(const RoundInfo& info);
    void ShowSelectedTiles(const Tiles& selectedTiles, int points);
    void ValidateWord(const WordDto& dto);
    void EnterOld();
    void EnterIncorrect(const std::string& word);
    void SetScore(int score);
    void AddBonus(int points);
    void FinishTime();
    void ClearRoundInfo();
    void ShowResult(const GameModel& model, bool isAbort);
    void SelectTile(const TilePtr& tileDto, TypeInput typeInput);
    void CompleteInputWord();
    void CancelInputWord();
    void ShowOption();
    void Skip() { _isSkipped = true; }
    void Abort();
    void StartAbort();
    void InitializeTimer(int roundDuration);
    void ForceRestore(const GameState& gameState);
    void SetForceRoundInfo(float timeLeft, float allTimeRound);
    int GetTotalScore() const;
    int GetPreviousScore() const;
    void UpdatePayoutDisplay(int num);
    void EnableAllBtns();
    void DisableAllBtns();
    void PlayTimerSound(int time);
    // The "EndGame" analytics of a finished game.
    tivra::Value EndGameDetails(const std::string& status, const GameModel& model) const;
    bool Live() const { return live; }
    bool EndingRound() const { return ending; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    tivra::Routine WaitNextFrame(RoundInfo info);
    tivra::Routine StartRound();
    tivra::Routine Wait(float t);
    tivra::Routine UpdateScoreLabel(float delay);
    tivra::Routine EndRound();
    tivra::Routine AbortRound();
    void ShowAddedPoints(tivra::Vec2 screenPosition, int points);
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    void Sound(std::string_view key);
    void Touches(bool on);
    void SendAnalytics(const std::string& status, const GameModel& model);
    tivra::RoutineHandle _scoreUpdater;
    bool hasScoreUpdater = false;
    bool live = false;
    bool ending = false;
};

}  // namespace Tivra3PrimeLexitileJumblex
