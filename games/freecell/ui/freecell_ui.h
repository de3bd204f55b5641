#pragma once
// The interface root: answers the SDK's life-cycle calls for the interface, decides between the start screen and
// a direct start, creates the game when the player starts, and runs the start and end sequences around it. The
// screens it drives are set by the scene; a headless scene has none, and the game still plays and returns.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/value.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "games/common/services/tutorial_seen.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/freecell/world/presentation.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeSolitaireFreecell {

class GameProtoWorld;

// The screens the root drives; the scene's screens implement them.
class Screens : public Presentation {
public:
    // The how-to-play pages of a game mode: 0 standard, 1 daily, 2 turbo.
    virtual void ModeKnown(int mode) {}
    virtual void ShowStartScreen() {}
    virtual void HideStartScreen() {}
    // Opens the how-to-play pages; `onClose` runs when they close. False when there are none.
    virtual bool OpenHowToPlay(std::function<void()> /*onClose*/) { return false; }
    virtual void ActivateHud() {}
    virtual void DeactivateHud() {}
    virtual void Fireworks(int count) {}
    virtual void CleanupFlyouts() {}
    virtual void ClearMessage() {}
    // The background marks the end of the game (not when the end screen is skipped).
    virtual void BackgroundGameEnd() {}
    virtual void ShowEndScreen(const GameScore& score) {}
    // The player tapped the board between pressing play and the deal: it runs at full speed.
    virtual bool DealSkipped() const { return false; }
};

class UI : public TivProto::ProtoComp, public Tivra3PrimeAPI::ITivra3GameLifecycle, public EndOfGame {
public:
    static constexpr int kGameModes = 3;

    // The screens set themselves as they wake; none in a headless scene.
    void SetScreens(Tivra3PrimeCommon::InterfaceRef<Screens> shown) { screens = shown; }
    int gameMode = 0;

    void OnAssetsReady() override;
    void OnLoadScreenHide() override;

    // Asks the SDK for the start record (the start screen's play button).
    void StartGame();
    void OnStartRecordReady(const tivra::Value& startRecord);
    void HandleGameStart();
    // The rules' win or lose sequence is over: fireworks, then the end screen or the host.
    void GameOver(const GameScore& score) override;
    // A press: hurries the start, or the end once it may be skipped.
    void OnPointerDown();
    void SpeedUpEndGameSequence();
    bool EndSequenceStarted() const { return endStarted; }

    // Whether the player has opened the instructions of a mode before; each mode keeps its own flag.
    static constexpr Tivra3PrimeCommon::TutorialSeen kTutorialSeen{
        {"openedInstructions", "openedInstructions_daily", "openedInstructions_turbo"}};
    static bool TutorialSeen(int mode) { return kTutorialSeen.Get(mode); }
    static void SetTutorialSeen(int mode) { kTutorialSeen.Set(mode); }

private:
    Tivra3PrimeCommon::InterfaceRef<Screens> screens;
    tivra::Routine StartSequence();
    tivra::Routine SkipSpawnSequence();
    tivra::Routine EndGameSequence(GameScore score);
    void FinishEndSequence();
    GameProtoWorld& GameWorld();

    std::optional<tivra::Value> startRecord;
    Tivra3PrimeCommon::StartRequest startRequest;
    Tivra3PrimeCommon::EndHandOver endHandOver;
    bool endStarted = false;
    bool allowedToSkipEnd = false;
    GameScore finalScore;
    tivra::RoutineHandle startSequence;
    tivra::RoutineHandle endSequence;
};

}  // namespace Tivra3PrimeSolitaireFreecell
