#include "games/pool/scene/music_builder.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "games/pool/audio/adaptive_music.h"
#include "games/pool/audio/feedback_controller.h"
#include "games/pool/audio/music_controller.h"
#include "games/pool/flow/pool_world.h"

namespace Tivra3PrimePool {

namespace {

// The object balls lying in the return tray: those of the rack no longer on the table.
std::vector<int> BallsInPipe(const PoolWorld& world) {
    std::vector<int> ids;
    const BallMovementSystem* table = world.table.TryGet();
    if (!table) {
        return ids;
    }
    for (const auto& ref : table->allBalls) {
        const BallInfo* ball = ref.TryGet();
        if (!ball || ball->isCueBall) {
            continue;
        }
        const bool onTable = std::any_of(table->ballsOnTable.begin(), table->ballsOnTable.end(),
                                         [ball](const tivra::Ref<BallInfo>& r) { return r.TryGet() == ball; });
        if (!onTable) {
            ids.push_back(ball->id);
        }
    }
    return ids;
}

}  // namespace

MusicController* BuildMusic(tivra::SceneObject& parent, PoolWorld& world, const char* bundle) {
    tivra::SceneObject* object = parent.CreateChild("Music");
    auto* adaptive = object->AddComponent<AdaptiveMusic>();
    adaptive->bundle = bundle;
    // Four stages of one loop, each a little fuller: the room, the groove, the tune, the table nearly cleared.
    // The quieter stages sit a little lower, since every loop is baked to the same loudness.
    adaptive->intensities = {
        {"Calm", 0, 1, {{"game_1", 0.55f, 0.3f, 0}}},
        {"Groove", 2, 1, {{"game_2", 0.62f, 0.3f, 0}}},
        {"Tune", 4, 1, {{"game_3", 0.68f, 0.3f, 0}}},
        {"Finale", 6, 1, {{"game_4", 0.72f, 0.3f, 0}}},
    };
    // The speakers high on the hall's two side walls, beside the neon.
    adaptive->spawnPositions = {{-3.0f, 2.4f, 1.2f}, {3.0f, 2.4f, -1.2f}};
    tivra::Ref<PoolWorld> ref(&world);
    adaptive->ballsInPipe = [ref] {
        const PoolWorld* w = ref.TryGet();
        return w ? BallsInPipe(*w) : std::vector<int>{};
    };
    auto* music = object->AddComponent<MusicController>();
    music->bundle = bundle;
    music->adaptiveMusic = tivra::Ref(adaptive);
    return music;
}

FeedbackController* BuildFeedback(tivra::SceneObject& parent, PoolWorld& world) {
    auto* feedback = parent.CreateChild("Feedback")->AddComponent<FeedbackController>();
    feedback->world = tivra::Ref(&world);
    return feedback;
}

}  // namespace Tivra3PrimePool
