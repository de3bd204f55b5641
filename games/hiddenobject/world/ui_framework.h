#pragma once
// What every screen of the hidden-object game stands on: views that show and hide themselves, panels shown with a
// data model made afresh each time, and controllers that engage and disengage one panel (the family's own bases,
// under this game's names); the controller that picks a panel by the screen's orientation; the game's timed
// routines; and the keys it keeps in the host's per-game storage.

#include <functional>

#include "games/common/systems/observable_value.h"
#include "games/common/systems/panel.h"
#include "games/common/systems/wait_routines.h"

namespace Tivra3PrimeHiddenObject {

using UIView = Tivra3PrimeCommon::View;
using UIPanelDM = Tivra3PrimeCommon::PanelModel;
template <typename T>
using UIPanel = Tivra3PrimeCommon::Panel<T>;
using UIController = Tivra3PrimeCommon::ViewController;
template <typename TView>
using UIViewController = Tivra3PrimeCommon::ControllerOf<TView>;
template <typename TPanel, typename Model>
using UIPanelController = Tivra3PrimeCommon::PanelControllerOf<TPanel, Model>;

enum class ScreenOrientation { Portrait, Landscape };

// A controller with a portrait panel (`view`) and a landscape one. The game always stands upright, so it always
// shows the portrait panel; disengaging hides both, and it is visible while either is.
template <typename TPanel, typename Model>
class UIControllerOrientation : public UIPanelController<TPanel, Model> {
public:
    tivra::Ref<TPanel> viewLandscape;

    ScreenOrientation deviceScreenOrientation() const { return ScreenOrientation::Portrait; }
    bool IsVisible() const {
        const TPanel* l = viewLandscape.TryGet();
        return UIPanelController<TPanel, Model>::IsVisible() || (l && l->IsVisible());
    }

protected:
    using UIPanelController<TPanel, Model>::OnEngage;
    void OnEngage(Model data) override {
        TPanel* shown = deviceScreenOrientation() == ScreenOrientation::Landscape && viewLandscape
                            ? viewLandscape.TryGet()
                            : this->view.TryGet();
        if (shown) {
            shown->Show(std::move(data));
        }
        this->OnEngage();
    }
    void OnDisengage() override {
        if (TPanel* v = this->view.TryGet()) {
            v->Hide();
        }
        if (TPanel* l = viewLandscape.TryGet()) {
            l->Hide();
        }
    }
};

// The game's timed routines; start them on a component, and stopping it stops them before their callbacks.
struct CommonCoroutines {
    using Callback = std::function<void()>;

    // Waits this much of the engine's scaled time, then calls back.
    static tivra::Routine Wait(float waitTime, Callback callback);
    // Counts the scaled frame time down; a raised `finishInstantly` cuts the wait short one frame later. Already
    // used up at its first step (and not cut short), it calls back at once.
    static tivra::Routine Wait(float waitTime, const Tivra3PrimeCommon::ObservableValue<bool>& finishInstantly,
                               Callback callback);
    // Counts `timeScale` times the scaled frame time down.
    static tivra::Routine Wait(float waitTime, double timeScale, Callback callback);
    // Reports the part of the time left each frame (1 first, never 0), then completes.
    static tivra::Routine TimeDuration(float duration, double timeScale, std::function<void(float)> onUpdate,
                                       Callback onComplete);
    // As TimeDuration, with one call the first time the part left falls to `threshold`, or just before completing.
    static tivra::Routine TimeDurationThreshold(float duration, double timeScale, float threshold,
                                                std::function<void(float)> onUpdate, Callback onThresholdComplete,
                                                Callback onComplete);
};

// The keys of the settings the game keeps in the host's per-game storage.
struct Constants {
    static constexpr const char* HAPTIC_ENABLED_KEY = "HapticEnabled";
    static constexpr const char* SOUND_ENABLED = "SoundEnabled";
    static constexpr const char* SOUND_VOLUME = "SoundVolume";
    static constexpr const char* MUSIC_ENABLED = "MusicEnabled";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
};

}  // namespace Tivra3PrimeHiddenObject
