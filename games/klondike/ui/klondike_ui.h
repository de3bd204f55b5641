#pragma once
// The interface root: answers the SDK's life-cycle calls for the interface, decides between the start screen and
// a direct start, creates the game when the start record arrives, and runs the end-of-game hand-over. The
// screens it drives are set by the scene; any of them may be missing (a headless scene has none).

#include <functional>
#include <string>

#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "games/common/services/tutorial_seen.h"
#include "games/common/world/interface_ref.h"
#include "games/common/world/launch_steps.h"
#include "games/klondike/world/presentation.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeKlondike {

class GameProtoWorld;

// The screens and views the root drives; the scene's builder implements them.
class Screens : public Presentation {
public:
    virtual void CloseAllPopups() {}
    // The how-to-play rules of this entry.
    virtual void RulesKnown(int rules) {}
    virtual void PlayStartAnimation() {}
    virtual void ShowStartScreen() {}
    virtual void ActivateHud() {}
    virtual void HideWaitPopup() {}
    // Opens the how-to-play pages; `onClose` runs when they close.
    virtual bool OpenHowToPlay(std::function<void()> /*onClose*/) { return false; }
    virtual void DeactivateHud(bool won) {}
    virtual void ShowGameOverMessage() {}
    virtual void Fireworks(int count) {}
    virtual void CleanupFlyouts() {}
    virtual void ShowEndScreen() {}
};

class UI : public TivProto::ProtoComp, public Tivra3PrimeAPI::ITivra3GameLifecycle, public EndOfGame {
public:
    enum class GameRules { Default = 0, AnyCard = 1, Daily = 2 };
    // Whether the player has opened the rules of each rule set before.
    static constexpr Tivra3PrimeCommon::TutorialSeen kTutorialSeen{
        {"openedInstructions_Default", "openedInstructions_AnyCard", "openedInstructions_Daily"}};

    // The screens set themselves as they wake; none in a headless scene.
    void SetScreens(Tivra3PrimeCommon::InterfaceRef<Screens> shown) { screens = shown; }
    GameRules howToPlayRules = GameRules::Default;

    void OnAssetsReady() override;
    void OnLoadScreenHide() override {}

    // Asks the SDK for the start record; the game is made when it arrives.
    void StartGame();
    void OnStartRecordReady(const tivra::Value& startRecord);
    // After the rules' own end sequence: game-over message, fireworks, then the end screen or the host.
    void StartEndGameSequence(const GameScore& score) override;
    void SpeedUpEndGameSequence();
    bool EndSequenceStarted() const { return endGameSequenceStarted; }

    static bool TutorialSeen(GameRules rules) { return kTutorialSeen.Get(int(rules)); }
    static void SetTutorialSeen(GameRules rules) { kTutorialSeen.Set(int(rules)); }

private:
    Tivra3PrimeCommon::InterfaceRef<Screens> screens;
    tivra::Routine EndGameSequence(GameScore score);
    void FinishEndSequence();
    GameProtoWorld& GameWorld();

    bool endGameSequenceStarted = false;
    Tivra3PrimeCommon::StartRequest startRequest;
    Tivra3PrimeCommon::EndHandOver endHandOver;
    tivra::RoutineHandle endGameSequence;
};

}  // namespace Tivra3PrimeKlondike
