#pragma once
// The start menu's sequence: the opening sweep over the arena down to the first spot, where the menu comes in and
// the camera settles into an idle loop round the shooter posed for the menu; a tap in the opening's first seconds
// cuts it to the menu. Leaving the menu goes into the black, hands the scene back to the game's camera and shooter,
// and comes out of it on the court.

#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/basketball/arena/bb_timeline.h"

namespace Tivra3PrimeBasketball {

class BBWorld;
class BBStartPoint;

class StartMenuTimelineController : public tivra::Component {
public:
    // The opening sequence and the menu's idle loop.
    tivra::Ref<BBTimeline> startTimeline, loopTimeline;
    tivra::Ref<tivra::Camera> StartMenuCamera, MainCamera;
    // The figure posed for the menu, and the shooter of the game.
    tivra::Ref<tivra::SceneObject> startMenuCharacter, playerCharacter;
    // Found in the scene when left empty.
    tivra::Ref<BBWorld> world;

    // The menu comes in at this time of the opening; a tap before it jumps there.
    static constexpr float kMenuAt = 3.72f;

    // The load screen is gone: the opening plays (or, the start screen skipped, the black holds over the rules or
    // the start).
    void StartMainMenuTimelines();
    // The menu's idle loop, from the opening's marker of that name.
    void StartMainMenuLoop();
    // The player leaves the menu: at once (already black) or through half a second of fading to black.
    void ExitMainMenu(bool instant);
    void DoExitMainMenu();
    // Whether the menu may show: the opening has reached it, or there is none.
    bool OpeningDone() const;
    // The opening's and the loop's clips, authored for the spot the menu shows.
    void Author(const BBStartPoint& spot);

protected:
    void OnStart() override;

private:
    tivra::Routine CheckForTapToSkip();
    BBWorld* World();
    void Hook();
    bool hooked = false;
    bool exiting = false;
    bool opened = false;
};

}  // namespace Tivra3PrimeBasketball
