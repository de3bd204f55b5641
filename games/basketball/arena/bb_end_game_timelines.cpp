#include "games/basketball/arena/bb_end_game_timelines.h"

#include <cmath>
#include <vector>

#include "games/basketball/arena/bb_start_menu_character.h"
#include "games/basketball/core/bb_world.h"

namespace Tivra3PrimeBasketball {

using tivra::Vec3;

bool EndGameTimelineController::IsSad(const BBGameController& game) {
    return BBStartMenuCharacter::Failed(game);
}

void EndGameTimelineController::Listen(BBGameController& game) {
    game.hub.StartGame.Add(this, [this] { StopEndGameTimelines(); });
}

void EndGameTimelineController::Author(const BBGameController& game) {
    const BBStartPoint* spot = game.CurrentStartPoint();
    const tivra::Camera* main = MainCamera.TryGet();
    if (!spot) {
        return;
    }
    // From where the game's camera stands, round to the front of the shooter: it faces the hoop, so the front
    // lies towards it.
    const Vec3 at = spot->CharacterPoint;
    Vec3 toHoop(-at.x, 0, -at.z);
    const float len = std::sqrt(toHoop.x * toHoop.x + toHoop.z * toHoop.z);
    toHoop = len > 1e-4f ? toHoop / len : Vec3(0, 0, 1);
    const Vec3 side = glm::cross(Vec3(0, 1, 0), toHoop);
    const Vec3 from = main ? main->Owner().Position() : game.camera.Position();
    const Vec3 fromLook = from + (main ? main->Owner().Rotation() : game.camera.Rotation()) * Vec3(0, 0, 8);
    const float fromLens = game.camera.FieldOfView();
    // Round the figure on a circle from where the game's camera stands to its front, the lens settling, the
    // figure kept in sight from the first quarter of the way on.
    const float startAngle = std::atan2(from.x - at.x, from.z - at.z);
    const float frontAngle = std::atan2(toHoop.x, toHoop.z);
    const float startRadius = std::sqrt((from.x - at.x) * (from.x - at.x) + (from.z - at.z) * (from.z - at.z));
    // Ending `offset` degrees round from straight in front (clear of the hoop's post, which stands on that line),
    // the short way round.
    float endAngle = 0;
    auto orbit = [&](float share, float radius, float height) {
        const float angle = startAngle + (endAngle - startAngle) * share;
        return at + Vec3(std::sin(angle) * radius, height, std::cos(angle) * radius);
    };
    const auto arc = [&](float seconds, float offset, float endRadius, float endHeight, Vec3 look, float lens) {
        endAngle = frontAngle + offset * tivra::kDegToRad;
        while (endAngle - startAngle > tivra::kPi) {
            endAngle -= 2 * tivra::kPi;
        }
        while (endAngle - startAngle < -tivra::kPi) {
            endAngle += 2 * tivra::kPi;
        }
        std::vector<BBCameraKey> keys{{0, from, fromLook, fromLens}};
        for (float share : {0.25f, 0.5f, 0.75f, 1.0f}) {
            const float e = share * share * (3 - 2 * share);
            keys.push_back({seconds * share,
                            orbit(e, tivra::Lerp(startRadius, endRadius, e), tivra::Lerp(from.y - at.y, endHeight, e)),
                            share <= 0.25f ? glm::mix(fromLook, look, 0.7f) : look, tivra::Lerp(fromLens, lens, e)});
        }
        return keys;
    };
    // Happy: round to the front in a second and a half, the whole figure in sight with its raised ball, then a slow
    // push in on the celebration.
    const Vec3 chest = at + Vec3(0, 1.6f, 0);
    std::vector<BBCameraKey> happyKeys = arc(1.5f, 35, 4.4f, 1.9f, chest, 52);
    const Vec3 front = happyKeys.back().position;
    happyKeys.push_back({2.6f, front + (chest - front) * 0.12f, chest + Vec3(0, 0.08f, 0), 48});
    auto happy = CameraMove("EndHappy", "EndGameCamera", happyKeys, 2.6f, false);
    happy->Event(0.35f, "Celebrate").Event(2.6f, "StartMainMenuLoop");
    // Sad: slower, coming round high and close, looking down on the hung head, then backing off a little.
    const Vec3 head = at + Vec3(0, 1.1f, 0);
    std::vector<BBCameraKey> sadKeys = arc(2.0f, -30, 3.0f, 3.0f, head, 48);
    const Vec3 above = sadKeys.back().position;
    sadKeys.push_back({3.2f, above + (above - head) * 0.15f, head, 50});
    auto sad = CameraMove("EndSad", "EndGameCamera", sadKeys, 3.2f, false);
    sad->Event(0.35f, "Sad").Event(3.2f, "StartMainMenuLoop");
    // Behind the results: a slow sway round where the sequence came to rest, twelve seconds a round.
    const bool isSad = IsSad(game);
    const Vec3 rest = isSad ? sadKeys.back().position : happyKeys.back().position;
    const Vec3 restLook = isSad ? sadKeys.back().look : happyKeys.back().look;
    const float restLens = isSad ? sadKeys.back().fieldOfView : happyKeys.back().fieldOfView;
    auto loop = CameraMove("EndLoop", "EndGameCamera",
                           {{0, rest, restLook, restLens},
                            {3, rest + side * 0.35f + Vec3(0, 0.1f, 0), restLook, restLens},
                            {6, rest + Vec3(0, 0.2f, 0), restLook, restLens + 2},
                            {9, rest - side * 0.35f + Vec3(0, 0.1f, 0), restLook, restLens},
                            {12, rest, restLook, restLens}},
                           12, true);
    if (BBTimeline* t = startTimeline_Happy.TryGet()) {
        t->SetClip(happy);
    }
    if (BBTimeline* t = startTimeline_Sad.TryGet()) {
        t->SetClip(sad);
    }
    if (BBTimeline* t = loopTimeline.TryGet()) {
        t->SetClip(loop);
    }
    if (marked) {
        return;
    }
    marked = true;
    const tivra::Ref<EndGameTimelineController> self(this);
    const std::weak_ptr<BBGameController> gameRef = world ? world->GameController : nullptr;
    for (BBTimeline* t : {startTimeline_Happy.TryGet(), startTimeline_Sad.TryGet()}) {
        if (!t) {
            continue;
        }
        t->OnMarker("StartMainMenuLoop", [self] {
            if (EndGameTimelineController* c = self.TryGet()) {
                c->StartMainMenuLoop();
            }
        });
        t->OnMarker("Celebrate", [self, gameRef] {
            EndGameTimelineController* c = self.TryGet();
            auto g = gameRef.lock();
            if (BBStartMenuCharacter* figure = c ? c->endGameMotion.TryGet() : nullptr; figure && g) {
                figure->StartGameEndCelebrate(*g);
            }
        });
        t->OnMarker("Sad", [self] {
            EndGameTimelineController* c = self.TryGet();
            if (BBStartMenuCharacter* figure = c ? c->endGameMotion.TryGet() : nullptr) {
                figure->FailAnimation();
            }
        });
    }
}

void EndGameTimelineController::StartEndGameTimelines() {
    BBWorld* w = world.TryGet();
    if (!w || !w->GameController) {
        return;
    }
    const BBGameController& game = *w->GameController;
    Owner().SetActive(true);
    ShowInScene(endGameCharacter, true);
    // The end's figure stands where the shooter stood, as it stood.
    const tivra::SceneObject* player = playerCharacter.TryGet();
    if (tivra::SceneObject* figure = endGameCharacter.TryGet(); figure && player) {
        figure->SetPosition(player->Position());
        figure->SetRotation(player->Rotation());
    }
    ShowInScene(playerCharacter, false);
    Author(game);
    const tivra::Ref<BBTimeline>& chosen = IsSad(game) ? startTimeline_Sad : startTimeline_Happy;
    if (BBTimeline* t = chosen.TryGet()) {
        t->Play();
    }
    w->Presentation().SetRenderCamera(EndGameCamera);
    if (tivra::Camera* main = MainCamera.TryGet()) {
        main->SetEnabled(false);
    }
}

void EndGameTimelineController::StartMainMenuLoop() {
    for (BBTimeline* t : {startTimeline_Happy.TryGet(), startTimeline_Sad.TryGet()}) {
        if (t) {
            t->Stop();
        }
    }
    if (BBTimeline* t = loopTimeline.TryGet()) {
        t->Play();
    }
}

void EndGameTimelineController::StopEndGameTimelines() {
    Owner().SetActive(false);
    ShowInScene(endGameCharacter, false);
    ShowInScene(playerCharacter, true);
    for (BBTimeline* t : {startTimeline_Happy.TryGet(), startTimeline_Sad.TryGet()}) {
        if (t) {
            t->Stop();
        }
    }
    if (BBWorld* w = world.TryGet()) {
        w->Presentation().SetRenderCamera(MainCamera);
    }
    if (tivra::Camera* main = MainCamera.TryGet()) {
        main->SetEnabled(true);
    }
}

}  // namespace Tivra3PrimeBasketball
