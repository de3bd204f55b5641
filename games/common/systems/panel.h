#pragma once
// The small classes every screen of a 3D game's interface is built on. A view shows and hides itself by activating
// its object; a panel is shown with a data model that the caller fills (callbacks, values, lists); a controller
// engages and disengages a view. `PanelAnimation` eases a panel in and out and calls back once when it is fully
// shown or fully hidden.
//
//     struct PauseModel : PanelModel { std::function<void()> resume; };
//     class PausePanel : public Panel<PauseModel> { void Setup(const PauseModel& m) override { ... } };
//     pauseController->EngageController(PauseModel{.resume = [this] { Resume(); }});

#include <functional>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCommon {

class View : public tivra::Component {
public:
    // Activates the object, then OnShow; OnShow runs on every call, also when it already showed.
    void Show() {
        Owner().SetActive(true);
        OnShow();
    }
    // OnHide, then deactivates the object.
    void Hide() {
        OnHide();
        Owner().SetActive(false);
    }
    bool IsVisible() const { return Owner().ActiveInHierarchy(); }
    bool Started() const { return started; }

protected:
    // Init runs once, when the view's object is first active (at load, or at its first Show); Deinit when the view
    // is destroyed, if Init ran.
    virtual void Init() {}
    virtual void Deinit() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    void OnCreate() final { Init(); }
    void OnStart() override { started = true; }
    void OnDestroy() final { Deinit(); }

private:
    bool started = false;
};

// The base of the panels' data models.
struct PanelModel {};

template <typename Model>
class Panel : public View {
public:
    Model dataModel{};

    // Setup runs first, while the object may still be inactive; then the panel shows.
    void Show(Model data) {
        dataModel = std::move(data);
        Setup(dataModel);
        View::Show();
    }
    using View::Show;

protected:
    virtual void Setup(const Model& data) {}
};

// A controller shows its view on every engage and hides it on every disengage, so engaging a panel's controller
// again shows the panel again with the new model. `IsEngaged` tells whether the last call was an engage.
class ViewController : public tivra::Component {
public:
    void EngageController() {
        engaged = true;
        OnEngage();
    }
    void DisengageController() {
        OnDisengage();
        engaged = false;
    }
    bool IsEngaged() const { return engaged; }

protected:
    virtual void OnEngage() {}
    virtual void OnDisengage() {}
    void MarkEngaged() { engaged = true; }

private:
    bool engaged = false;
};

template <typename TView>
class ControllerOf : public ViewController {
public:
    tivra::Ref<TView> view;
    bool IsVisible() const {
        const TView* v = view.TryGet();
        return v && v->IsVisible();
    }

protected:
    void OnEngage() override {
        if (TView* v = view.TryGet()) {
            v->Show();
        }
    }
    void OnDisengage() override {
        if (TView* v = view.TryGet()) {
            v->Hide();
        }
    }
};

template <typename TPanel, typename Model>
class PanelControllerOf : public ViewController {
public:
    tivra::Ref<TPanel> view;
    using ViewController::EngageController;
    void EngageController(Model data) {
        MarkEngaged();
        OnEngage(std::move(data));
    }
    bool IsVisible() const {
        const TPanel* v = view.TryGet();
        return v && v->IsVisible();
    }

protected:
    using ViewController::OnEngage;
    // Shows the panel with the model, then the plain OnEngage, where a controller wires itself to what it shows.
    virtual void OnEngage(Model data) {
        if (TPanel* v = view.TryGet()) {
            v->Show(std::move(data));
        }
        this->OnEngage();
    }
    void OnDisengage() override {
        if (TPanel* v = view.TryGet()) {
            v->Hide();
        }
    }
};

// Eases a panel in (fading up and growing from `fromScale`) and out again, on real time so that a paused game's
// panels still move. The callbacks given to ShowPanel and HidePanel run once, when it is fully shown or hidden.
class PanelAnimation : public tivra::Component {
public:
    float seconds = 0.22f;
    float fromScale = 0.9f;
    bool deactivateWhenHidden = true;

    void ShowPanel(bool instant = false, std::function<void()> onBecomeVisible = nullptr);
    void HidePanel(std::function<void()> onBecomeHidden = nullptr);
    // Finishes the running animation at once.
    void FastForward();
    bool IsShown() const { return target > 0.5f; }
    float Progress() const { return shown; }

protected:
    void OnUpdate() override;

private:
    void Apply();
    float shown = 0, target = 0;
    std::function<void()> becomeVisible, becomeHidden;
};

}  // namespace Tivra3PrimeCommon
