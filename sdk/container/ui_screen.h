#pragma once
// The base of a screen of the app scene drawn on one root object: shown, it is switched on and brought in front
// of its siblings; hidden, it is switched off. A screen sets itself up in Initialize, which Create calls once
// the screen is made.

#include <memory>
#include <utility>

#include "engine/core/object.h"

namespace tivra {
class SceneObject;
}

namespace Container {

class UIScreen {
public:
    virtual ~UIScreen() = default;

    template <class T, class... Args>
    static std::unique_ptr<T> Create(tivra::Ref<tivra::SceneObject> root, Args&&... args) {
        std::unique_ptr<T> screen(new T(std::move(root), std::forward<Args>(args)...));
        screen->Initialize();
        return screen;
    }

    virtual void Initialize() {}
    virtual void Show();
    virtual void Hide();

    tivra::Ref<tivra::SceneObject> root;

protected:
    explicit UIScreen(tivra::Ref<tivra::SceneObject> screenRoot) : root(screenRoot) {}
};

}  // namespace Container
