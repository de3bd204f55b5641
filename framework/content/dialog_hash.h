#pragma once
// A hidden dialog with the build data of the running game: four fingers held on the screen for four seconds show
// it, and it goes by itself after six.

#include <string>

#include "engine/scene/component.h"

namespace tivra {
class Label;
class Scene;
class Button;
}  // namespace tivra

namespace TivProto {

class DialogHash : public tivra::Component {
public:
    static constexpr float REQUIRED_TOUCH_TIME_TO_DISPLAY = 4.0f;
    static constexpr float DISPLAY_TIME = 6.0f;

    tivra::Ref<tivra::Label> _infoLabel;
    tivra::Ref<tivra::Button> _closeButton;
    tivra::Ref<tivra::SceneObject> _parent;
    float _touchTime = 0;
    float _currentDisplayTime = 0;

    // Builds the dialog on a canvas of its own, kept across scenes.
    static DialogHash* Build(tivra::Scene& scene);

    void Display();
    void Hide();
    // The build data of the running game as the dialog shows it.
    static std::string TryRetrieveInfo();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(tivra::Scene* scene);
    double sceneLoadedAt = 0;
};

}  // namespace TivProto
