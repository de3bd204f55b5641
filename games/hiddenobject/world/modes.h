#pragma once
// The three ways to play a level, each with its camera, its goals and what a tap on a hidden object is worth:
// the round mode flies from spot to spot with a few goals a round; the path mode travels the path while goals
// come and go on the strip; the all-goals path mode shows every goal at once and circles until they are found.
// The base holds what they share: the start and the end of play, power-ups, props, warnings, the perfect game.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/hiddenobject/rules/goals.h"
#include "games/hiddenobject/world/presentation.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;
class HintSO;

class GameModeSO {
public:
    explicit GameModeSO(HiddenWorld& world) : world(world) {}
    virtual ~GameModeSO() = default;

    virtual std::string GameModeName() const = 0;
    virtual GoalList AllGoals() const = 0;
    virtual GoalList CurrentGoals() const;
    virtual bool IsPathMode() const { return false; }
    // Before the first level is built: the camera logic and the goal logic, with their own streams.
    virtual void InitializeSystems() = 0;
    // Lays the mode's goals out on the built level; false asks for another level.
    virtual bool InitializeGameMode(bool allowFail) = 0;
    virtual void DeinitializeGameMode() {}
    // Play begins: the callback that hands the screen back to the flow is kept for the end, then GameStarted.
    void StartGame(std::function<void()> onGameEnded);
    virtual void GameStarted();
    virtual void OnHiddenObjectClicked(int clickedObject, glm::vec2 pos) = 0;
    virtual void OnPowerUpClicked(int object, glm::vec2 pos);
    virtual void OnAnimatedObjectClicked(int prop, glm::vec2 pos);
    virtual void TimeoutGame();
    virtual void FinishGame();
    virtual void EndGame();
    virtual void Update(double frameTime) {}
    virtual void ModeButtonClicked() {}
    virtual void ModeButtonDown() {}
    virtual void ModeButtonUp() {}
    // The findable objects now in view, looking `scanAhead` further along the path in the path modes.
    virtual std::vector<int> GetObjects(float scanAhead);
    // The interactive props in view.
    virtual std::vector<int> GetObjectsProps() = 0;
    // The interactive props in view looking `scanAhead` further along the path in the path modes, as the hints
    // look for what to point at.
    virtual std::vector<int> GetPropsAhead(float) { return GetObjectsProps(); }
    // Whether a picture stands in the view the mode's goals are judged by.
    virtual bool IsSpriteVisible(const SpriteBox& box) const = 0;
    // The mode's camera logic, made with its systems, and its goal logic.
    CameraLogicSO* CameraLogic() const;
    virtual const GoalsLogicSO* GoalsLogic() const = 0;
    // The contextual hints this mode may show, as authored; the hints panel plays a copy of each.
    std::vector<std::unique_ptr<HintSO>> Hints() const;
    void AbortGame();
    // The mode button's press and release: the flow and the input log hear of each, then the mode acts on it.
    void ModeButtonPressed(glm::vec2 at);
    void ModeButtonReleased(glm::vec2 at);
    // The model the display of play is engaged with.
    UIGameplayPanelDM GameplayModel();
    void OnTimeWarning(const std::string& warning, int index);
    void RecordCollectedTreasure(const std::string& sprite);
    // The value of tapping a thing, negative for a mistake.
    int GetScoreForObject(int object, int prop) const;

    std::vector<std::pair<std::string, int>> CollectedTreasures;
    bool gameEnded = false;
    // Told once the game has ended, after the mode has let go of play.
    std::function<void()> onGameEnded;
    // The goal system the mode's goal logic starts on: the grid and the mode's screen areas.
    std::unique_ptr<GoalsGenerator> goalsGenerator;

protected:
    // The current goal a find of this kind credits: the first not yet complete, else the first of the kind.
    GoalPtr GoalFor(const GoalList& goals, int kindId) const;
    void PlaySound(const std::string& key);
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    void Bonus(int object, glm::vec2 pos, bool inBubble);
    void Mistake(int object, glm::vec2 pos, bool inBubble);

    HiddenWorld& world;
    int timeWarningToken = -1, timeoutToken = -1, clickToken = -1, powerToken = -1, propToken = -1;
};

class NarwhalModeSO : public GameModeSO {
public:
    using GameModeSO::GameModeSO;
    std::string GameModeName() const override;
    GoalList AllGoals() const override;
    GoalList CurrentGoals() const override;
    bool IsSpriteVisible(const SpriteBox& box) const override;
    void InitializeSystems() override;
    bool InitializeGameMode(bool allowFail) override;
    void GameStarted() override;
    void OnHiddenObjectClicked(int clickedObject, glm::vec2 pos) override;
    void TimeoutGame() override;
    void EndGame() override;
    void Update(double frameTime) override;
    void ModeButtonClicked() override { SkipRound(); }
    std::vector<int> GetObjects(float scanAhead) override;
    std::vector<int> GetObjectsProps() override;

    std::vector<RoundInfo> roundInfos;
    bool skipTriggered = false;
    std::unique_ptr<NarwhalGoalsLogicSO> goalsLogic;
    // The round camera, which the world holds as the game's camera logic.
    NarwhalCameraLogicSO* cameraLogic = nullptr;
    const GoalsLogicSO* GoalsLogic() const override { return goalsLogic.get(); }

private:
    bool GenerateRoundInfos(bool allowFail);
    void StartNewRound();
    void RoundStarted();
    void SkipRound();
    void RoundTimeEnded();
    void HandleRoundEnd(int timeBonus);
    void StartMove(const RoundInfo& info);

    int roundTimeToken = -1, moveFinishedToken = -1;
    double goalOverlap = 0.5;
};

class MeanderModeSO : public GameModeSO {
public:
    MeanderModeSO(HiddenWorld& world, bool allGoals);
    std::string GameModeName() const override;
    GoalList AllGoals() const override;
    GoalList CurrentGoals() const override;
    bool IsSpriteVisible(const SpriteBox& box) const override;
    bool IsPathMode() const override { return true; }
    void InitializeSystems() override;
    bool InitializeGameMode(bool allowFail) override;
    void GameStarted() override;
    void OnHiddenObjectClicked(int clickedObject, glm::vec2 pos) override;
    void FinishGame() override;
    void EndGame() override;
    void Update(double frameTime) override;
    void ModeButtonDown() override;
    void ModeButtonUp() override;
    std::vector<int> GetObjects(float scanAhead) override;
    std::vector<int> GetObjectsProps() override;
    std::vector<int> GetPropsAhead(float scanAhead) override;
    // The path HUD's strip: a goal's card came into it or left it.
    void OnNewGoal(const GoalPtr& goal);
    void OnGoalRemoved(const GoalPtr& goal);

    bool allGoals;
    std::unique_ptr<MeanderGoalsLogicSO> meanderLogic;
    std::unique_ptr<MeanderTwoGoalsLogicSO> allGoalsLogic;
    MeanderBaseGoalsLogicSO* Logic() const;
    // The path's camera, which the world holds as the game's camera logic.
    MeanderCameraLogicSO* cameraLogic = nullptr;
    const GoalsLogicSO* GoalsLogic() const override { return Logic(); }
    int elapsedGoals = 0;
    bool speedButtonActive = true;
    bool travelling = false;
    // The path strip's moving goals, a card each: each card drifts from the left of the strip (spawnPos) to past
    // its right end (despawnPos), keeping its distance from the card ahead; a goal is current while its card is
    // inside.
    struct Card {
        GoalPtr goal;
        float x = 0;
        bool current = false;
    };
    std::vector<Card> movingGoals;
    float stripLeft = 20, stripRight = 380, cardWidth = 64, cardGap = 8, spawnPos = -40, despawnPos = 440,
          speedMod = 12;
    // How many goals this game asks for: as many as were scheduled.
    int GoalsToPlay() const;

private:
    // A goal released by the goal logic: its card comes out at the strip's start.
    void OnGoalReady(const GoalPtr& goal);
    void UpdateStrip(double frameTime);
    void GoalVisible(Card& card);
    void GoalNoLongerVisible(const GoalPtr& goal);
    void HandleNoLongerVisibleGoals();
    std::vector<GoalPtr> goalsToRemove;
    void OnLastGoalOnScreen(const GoalPtr& goal);
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> cameraStream;
};

// The path mode whose goals are all known at the start and shown at once, while the camera keeps circling.
class MeanderTwoModeSO : public MeanderModeSO {
public:
    explicit MeanderTwoModeSO(HiddenWorld& world) : MeanderModeSO(world, true) {}
};

// The modes a join record may name, each made afresh for a game so that one game's state never reaches another.
class GameModeLibrarySO {
public:
    struct Entry {
        std::string gameModeName;
        std::function<std::unique_ptr<GameModeSO>(HiddenWorld&)> make;
    };
    std::vector<Entry> entries;
    // Made when the name matches no entry.
    Entry defaultGameMode;

    // The library of the game's three modes, the round mode by default.
    static GameModeLibrarySO Shipped();
    // A new mode of the entry named exactly so, else of the default with a warning.
    std::unique_ptr<GameModeSO> GetGameMode(const std::string& name, HiddenWorld& world) const;
};

}  // namespace Tivra3PrimeHiddenObject
