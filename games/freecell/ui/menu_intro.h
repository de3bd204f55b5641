#pragma once
// The start screen's entrance: the logo drops in, the line under it fades up and the buttons rise into place,
// one after another. A skip button stands in the corner while it runs; skipping, or any speed-up, ends it at
// once. The start screen's fireworks go off behind the logo while it is shown.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeSolitaireFreecell {

class MenuIntro : public tivra::Component {
public:
    // What enters, in order, each with the offset it comes from (canvas points).
    struct Part {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Vec2 from{0, 0};
        float delay = 0;
        bool pop = false;  // grows in from small instead of only sliding
    };
    std::vector<Part> parts;
    tivra::Ref<tivra::SceneObject> skipButton;
    float partTime = 0.55f;  // seconds each part takes to enter
    float speedMultiplier = 1;
    // When the entrance has finished (played to its end or skipped).
    std::function<void()> onComplete;

    void Play();
    // Ends the entrance at once.
    void Skip();
    bool Running() const { return running; }
    float Duration() const;

protected:
    void OnUpdate() override;

private:
    void Pose(float t);
    void Finish();
    std::vector<tivra::Vec2> homes;
    bool running = false;
    float elapsed = 0;
};

}  // namespace Tivra3PrimeSolitaireFreecell
