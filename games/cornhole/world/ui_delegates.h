#pragma once
// The interface's event hub: the buttons and screens say what the player did here, and the controller and the
// other screens listen. Each event has an emitter of its own name; `EmitSettingsButtonClicked` also raises the
// one-shot `SettingsButtonClickedOnce` and then forgets its listeners.

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tivra {
struct PointerEvent;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class HowToPlayPager;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeCornhole {

// The interface's states, as the interface root keeps them.
enum class EUIState {
    Init = 0,
    Game = 1,
    StartScreen = 2,
    Loading = 3,
    EndScreen = 4,
    InGameSettings = 5,
    InGameHowToPlay = 6,
    InGameHowToPlayAdvanced = 7
};

class UIDelegates : public tivra::Component {
public:
    tivra::Event<> SettingsButtonClicked;
    tivra::Event<> SettingsButtonClickedOnce;
    tivra::Event<bool> AccelButtonActive;
    tivra::Event<Tivra3PrimeCommon::HowToPlayPager*> HowToPlayStartClicked;
    tivra::Event<> SettingsScreenClosed;
    tivra::Event<> HowToPlayClosed;
    tivra::Event<> StartButtonClicked;
    tivra::Event<EUIState> UIStateChanged;
    tivra::Event<> OpeningCinematicFinished;
    tivra::Event<bool> ShowNewVideoNotification;
    tivra::Event<> AimButtonClicked;
    tivra::Event<> ExecuteButtonClicked;
    tivra::Event<> TripleClickDown;
    tivra::Event<> TripleClickUp;
    tivra::Event<tivra::PointerEvent&> TripleClickDrag;
    tivra::Event<> PlayTutorialButtonClicked;

    void EmitSettingsButtonClicked() {
        SettingsButtonClicked.Raise();
        SettingsButtonClickedOnce.Raise();
        SettingsButtonClickedOnce.Clear();
    }
    void EmitAccelButtonActive(bool on) { AccelButtonActive.Raise(on); }
    void EmitHowToPlayStartClicked(Tivra3PrimeCommon::HowToPlayPager* screen) { HowToPlayStartClicked.Raise(screen); }
    void EmitSettingsScreenClosed() { SettingsScreenClosed.Raise(); }
    void EmitHowToPlayClosed() { HowToPlayClosed.Raise(); }
    void EmitStartButtonClicked() { StartButtonClicked.Raise(); }
    void EmitUIStateChanged(EUIState state) { UIStateChanged.Raise(state); }
    void EmitOpeningCinematicFinished() { OpeningCinematicFinished.Raise(); }
    void EmitShowNewVideoNotification(bool on) { ShowNewVideoNotification.Raise(on); }
    void EmitAimButtonClicked() { AimButtonClicked.Raise(); }
    void EmitExecuteButtonClicked() { ExecuteButtonClicked.Raise(); }
    void EmitTripleClickDown() { TripleClickDown.Raise(); }
    void EmitTripleClickUp() { TripleClickUp.Raise(); }
    void EmitTripleClickDrag(tivra::PointerEvent& e) { TripleClickDrag.Raise(e); }
    void EmitPlayTutorialButtonClicked() { PlayTutorialButtonClicked.Raise(); }
};

}  // namespace Tivra3PrimeCornhole
