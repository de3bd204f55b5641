#pragma once
// The interface root: answers the SDK's life-cycle calls for the interface, decides between the start screen and
// a direct start, creates the game when the start record arrives, and runs the end-of-game hand-over: the bonus
// count-up, then the end screen or, without one, the return to the host. The screens it drives are set by the
// scene; a headless scene has none.

#include <functional>
#include <string>

#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "games/common/services/tutorial_seen.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/spider/world/presentation.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeSpider {

class GameProtoWorld;

// The screens and views the root drives; the scene's builder implements them.
class Screens : public Presentation {
public:
    virtual void CloseAllPopups() {}
    virtual void ModeKnown(int gameMode) {}
    virtual void ShowStartScreen() {}
    virtual void ActivateHud() {}
    virtual bool OpenHowToPlay(std::function<void()> /*onClose*/) { return false; }
    virtual void DeactivateHud() {}
    virtual void ClearHud() {}
    virtual void ClearMessage() {}
    // The banner of a lost game, over the board.
    virtual void DisplayGameOver() {}
    virtual void CleanupFlyouts() {}
    virtual void Fireworks(int count) {}
    virtual void AddToShownScore(int points) {}
    virtual void SetShownScore(int points) {}
    virtual bool PayoutAnimating() const { return false; }
    virtual void SetEndValues(const GameScore& score) {}
    virtual void ShowEndScreen() {}
    // The table behind the end of a game dims.
    virtual void BackgroundGameEnd() {}
    // The start record has come.
    virtual void HideWaitPopup() {}
};

class UI : public TivProto::ProtoComp, public Tivra3PrimeAPI::ITivra3GameLifecycle, public EndOfGame {
public:
    // Whether the player has opened the rules of each game mode before: "Default", "Turbo" or "Daily".
    static constexpr Tivra3PrimeCommon::TutorialSeen kTutorialSeen{
        {"openedInstructions_Default", "openedInstructions_Turbo", "openedInstructions_Daily"}};

    // The screens set themselves as they wake; none in a headless scene.
    void SetScreens(Tivra3PrimeCommon::InterfaceRef<Screens> shown) { screens = shown; }

    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    // Asks the SDK for the start record; the game is made when it arrives.
    void StartGame();
    void OnStartRecordReady(const tivra::Value& startRecord);
    // After the rules' own win or lose sequence.
    void GameOver(const GameScore& score) override;
    void SpeedUpEndGameSequence();
    bool EndSequenceStarted() const { return endGameSequenceStarted; }

    // Any other mode reads as the first.
    static bool TutorialSeen(int gameMode) { return kTutorialSeen.Get(gameMode); }
    static void SetTutorialSeen(int gameMode) { kTutorialSeen.Set(gameMode); }

private:
    Tivra3PrimeCommon::InterfaceRef<Screens> screens;
    tivra::Routine EndGameSequence(GameScore score);
    tivra::Routine AddEndGameBonusPoints(GameScore score);
    tivra::Routine WaitGame(double seconds);
    tivra::Routine WaitForMeter();
    void FinishEndSequence();
    GameProtoWorld& GameWorld();

    bool endGameSequenceStarted = false;
    Tivra3PrimeCommon::StartRequest startRequest;
    Tivra3PrimeCommon::EndHandOver endHandOver;
    tivra::RoutineHandle endGameSequence;
    tivra::RoutineHandle bonusCount;
};

}  // namespace Tivra3PrimeSpider
