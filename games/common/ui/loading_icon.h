#pragma once
// The loading indicator: a ring of dots turning in the middle of the screen, with a line of text when a game is
// being started. Shown while the game waits on the host (the start record, the best scores).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeCommon {

class LoadingIcon : public tivra::Component {
public:
    static constexpr const char* kStartingText = "Getting your game ready...";

    tivra::Ref<tivra::Label> text;
    tivra::Ref<tivra::SceneObject> ring;

    // A full-screen layer on `canvas`, hidden at first, that lets touches through. Its dots are the shared pictures'
    // own, or those of the bundle named, for a scene that stands before the shared pictures are loaded.
    static LoadingIcon* Build(tivra::Ui canvas, std::string_view bundle = {});

    // Shows or hides it; the line of text shows only for a game being started.
    void Show(bool on, bool startGame);
    void SetMessage(bool startGame);

protected:
    void OnUpdate() override;

private:
    float angle = 0;
};

}  // namespace Tivra3PrimeCommon
