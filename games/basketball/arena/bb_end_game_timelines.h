#pragma once
// The end of the game: the scene turns to its own camera, which comes round from where the game left it to the
// front of the shooter, who celebrates (happy) or hangs his head (sad: a daily game that scored nothing, a sudden
// death with a miss), and then drifts on a slow loop behind the results. The next game's start turns it back.

#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "games/basketball/arena/bb_timeline.h"

namespace Tivra3PrimeBasketball {

class BBWorld;
class BBGameController;
class BBStartMenuCharacter;

class EndGameTimelineController : public tivra::Component {
public:
    tivra::Ref<BBTimeline> startTimeline_Happy, startTimeline_Sad, loopTimeline;
    tivra::Ref<tivra::Camera> EndGameCamera, MainCamera;
    // The figure of the end, and the shooter of the game.
    tivra::Ref<tivra::SceneObject> endGameCharacter, playerCharacter;
    // The end figure's ways: its celebration or its sad emote, on the sequences' markers.
    tivra::Ref<BBStartMenuCharacter> endGameMotion;
    tivra::Ref<BBWorld> world;

    // From the world's game-over sequence, once the fly-offs and callouts are cleared.
    void StartEndGameTimelines();
    // On the next game's start.
    void StopEndGameTimelines();
    // The slow loop behind the results, from the sequences' markers of that name.
    void StartMainMenuLoop();
    // Whether the game ended sadly.
    static bool IsSad(const BBGameController& game);
    // Hears the game's start; the world calls it as each game is made.
    void Listen(BBGameController& game);

private:
    void Author(const BBGameController& game);
    bool marked = false;
};

}  // namespace Tivra3PrimeBasketball
