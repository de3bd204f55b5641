#pragma once
// The screens of a legacy game scene and the end of a game: the score goes to the SDK at once, then the games
// hear that the end animation starts, and once the end screen lets go and its delay has passed the scheduler is
// emptied and the end-of-game event shows the results.

#include "engine/core/object.h"
#include "legacy/runtime_events.h"

namespace Tivra3PrimeLegacy {

class StartScreenBase;
class SettingsScreenBase;
class EndScreenBase;
class CloseConfirmationPopupBase;
class Tivra3Runtime;

class LMLifeCycle {
public:
    static constexpr int HOLD_RECHECK_MS = 33;

    // Finds the first of each screen in the loaded scenes, inactive ones included.
    explicit LMLifeCycle(Tivra3Runtime& runtime);

    void EndGame(GameEndType reason);
    // The end-early request of a game's close button.
    void DisplayCloseConfirmationPopup();
    void Update(int deltaTime);

    void DestroyStartScreen();
    void DestroySettingsScreen();
    void DestroyEndScreen();
    void DestroyCloseConfirmationPopup();

    StartScreenBase* GetStartScreen() const;
    SettingsScreenBase* GetSettingsScreen() const;
    EndScreenBase* GetEndScreen() const;
    CloseConfirmationPopupBase* GetCloseConfirmationPopup() const;

    bool GameEnded() const { return _gameEnded; }
    GameEndType EndGameReason() const { return _endGameReason; }
    bool SkipEnd = false;

    // The steps after the score went in; deferred calls come back through them.
    void HoldCheck(GameEndType reason);
    void Finish(GameEndType reason);

private:
    Tivra3Runtime& runtime;
    tivra::Ref<StartScreenBase> _startScreen;
    tivra::Ref<SettingsScreenBase> _settingsScreen;
    tivra::Ref<EndScreenBase> _endScreen;
    tivra::Ref<CloseConfirmationPopupBase> _closeConfirmationPopup;
    GameEndType _endGameReason = GameEndType::COMPLETE;
    bool _gameEnded = false;
};

}  // namespace Tivra3PrimeLegacy
