#pragma once
// A test player for pool: it looks at the table, picks the easiest legal pot (a ball with a clear path from the
// cue ball and a clear path to a pocket, at a gentle cut), and plays it as a person would, by touches: a tap on
// the table along the aim, then a pull on the power stick. Ball in hand is left where the game puts it.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/camera.h"
#include "engine/scene/engine.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/ui/menu_intro.h"
#include "games/pool/ui/pool_screens.h"
#include "sdk/testing/player.h"

namespace Tivra3PrimePool::testing {

template <typename T>
T* FindInScenes() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        auto found = scene->FindComponents<T>(true);
        if (!found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindAllInScenes() {
    std::vector<T*> all;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (T* found : scene->FindComponents<T>(true)) {
            all.push_back(found);
        }
    }
    return all;
}

struct PlannedShot {
    tivra::Vec3 direction{0, 0, 1};
    float power = 0.5f;
    bool pot = false;
};

inline tivra::Vec3 Flat(tivra::Vec3 v) {
    v.y = 0;
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : tivra::Vec3(0, 0, 1);
}

// Whether a ball's path from a to b passes clear of every other ball on the table.
inline bool PathClear(const PoolWorld& world, tivra::Vec3 a, tivra::Vec3 b, int ignoreA, int ignoreB) {
    const tivra::Vec3 d = b - a;
    const float len = glm::length(d);
    for (int id : world.ObjectBallsOnTable()) {
        if (id == ignoreA || id == ignoreB) {
            continue;
        }
        const tivra::Vec3 p = world.BallPosition(id);
        const float t = std::clamp(glm::dot(p - a, d) / (len * len), 0.0f, 1.0f);
        if (glm::length(p - (a + d * t)) < 2.05f * TableInfo::kBallRadius) {
            return false;
        }
    }
    return true;
}

// The best pot for a ball among the pockets, along an aim the guide shows meeting that ball first; `strict` asks for
// a clear way to the pocket and a gentle cut.
inline float BestPot(PoolWorld& world, int id, bool strict, PlannedShot& shot) {
    const tivra::Vec3 cue = world.BallPosition(0);
    const float r = TableInfo::kBallRadius;
    const tivra::Vec3 ball = world.BallPosition(id);
    float best = -1e9f;
    for (int pocket = 0; pocket < TableInfo::kPocketCount; ++pocket) {
        const tivra::Vec3 target = TableInfo::PocketTarget(pocket);
        const tivra::Vec3 toPocket = Flat(target - ball);
        // Side pockets take only balls that come at them squarely.
        if (pocket / 2 == 1 && std::abs(toPocket.x) < 0.6f) {
            continue;
        }
        const tivra::Vec3 ghost = ball - toPocket * (2 * r);
        const tivra::Vec3 aim = Flat(ghost - cue);
        const float cut = glm::dot(aim, toPocket);
        if (cut < (strict ? 0.45f : 0.15f) || glm::length(ghost - cue) < 0.01f) {
            continue;
        }
        // The guide must show the ball met first; a strict pot also needs the way to the pocket clear.
        const AimCollision hit = CalculateAimLine(*world.table.TryGet(), aim);
        if (hit.kind != AimCollision::Kind::Ball || hit.TargetBall != id ||
            (strict && !PathClear(world, ball, target, id, -1))) {
            continue;
        }
        const float travel = glm::length(ghost - cue) + glm::length(target - ball);
        const float score = cut * 2 - travel * 0.4f;
        if (score > best) {
            best = score;
            shot.direction = aim;
            // Enough to reach the pocket at the cut's loss, not so much that the balls fly round the table.
            shot.power = std::clamp(0.28f + 0.17f * travel / std::max(cut, 0.5f), 0.3f, strict ? 0.8f : 0.9f);
        }
    }
    return best;
}

inline PlannedShot PlanShot(PoolWorld& world) {
    PlannedShot best;
    std::vector<int> legal;
    for (int id : world.ObjectBallsOnTable()) {
        if (world.mode->CanHitBall(id)) {
            legal.push_back(id);
        }
    }
    if (legal.empty()) {
        return best;
    }
    // The break: straight and hard at the rack's apex.
    if (world.mode->IsBreakTurn() && !world.mode->WereBallsSmashed()) {
        best.direction = Flat(world.BallPosition(1) - world.BallPosition(0));
        best.power = 0.95f;
        return best;
    }
    float bestScore = -1e9f;
    for (bool strict : {true, false}) {
        for (int id : legal) {
            PlannedShot shot;
            const float score = BestPot(world, id, strict, shot);
            if (score > bestScore) {
                bestScore = score;
                best = shot;
                best.pot = true;
            }
        }
        if (best.pot) {
            return best;
        }
    }
    // Nothing to pot: a firm shot at the first legal ball, to touch it and a cushion. With a ball in the way the aim
    // turns, a half degree at a time, towards a thinner hit until the guide shows the legal ball met first.
    const tivra::Vec3 cue = world.BallPosition(0);
    const tivra::Vec3 target = world.BallPosition(legal.front());
    best.direction = Flat(target - cue);
    best.power = 0.6f;
    const float straight = RotationTowards(cue, target);
    const float distance = glm::length(target - cue);
    const float widest =
        distance > 0 ? std::asin(std::min(1.0f, 2 * TableInfo::kBallRadius / distance)) * 57.29578f : 0;
    for (float off = 0; off < widest; off += 0.5f) {
        for (float side : {1.0f, -1.0f}) {
            const tivra::Vec3 direction = DirectionFromRotation(straight + side * off);
            const AimCollision hit = CalculateAimLine(*world.table.TryGet(), direction);
            if (hit.kind == AimCollision::Kind::Ball && hit.TargetBall == legal.front()) {
                best.direction = direction;
                return best;
            }
        }
    }
    return best;
}

// A node that takes touches now, by its label: the pages' PLAY, not the start screen's behind them.
inline tivra::Value FindControl(Tivra3PrimeAPI::Testing::Player& player, const std::string& label) {
    const tivra::Value nodes = player.Nodes();
    for (const tivra::Value& node : nodes.AsArray()) {
        if (node["label"].StringOr("") == label && !node["control"].StringOr("").empty()) {
            return node;
        }
    }
    return {};
}

// A first game opens with the rules: the player pages through them, and the last page's PLAY starts the game.
// A button of the start screen, pressed as a player presses it: while the opening plays, the first press only cuts
// it short.
inline bool PressOnMenu(Tivra3PrimeAPI::Testing::Player& player, const std::string& button) {
    if (const MenuIntro* intro = FindInScenes<MenuIntro>(); intro && intro->Running()) {
        if (!player.Tap(button) || intro->Running()) {
            return false;
        }
    }
    return player.Tap(button);
}
inline bool PressPlay(Tivra3PrimeAPI::Testing::Player& player) {
    return PressOnMenu(player, "PLAY");
}

inline void ReadTheRules(Tivra3PrimeAPI::Testing::Player& player) {
    player.Step(10);
    for (int page = 0; page < 8; ++page) {
        tivra::Value button = FindControl(player, "Next");
        if (button.IsNull()) {
            button = FindControl(player, "PLAY");
        }
        if (button.IsNull()) {
            return;
        }
        player.Tap(Tivra3PrimeAPI::Testing::Player::Centre(button));
        player.Step(10);
    }
}

// Screen point of a world point, in pipe pixels from the top left.
inline std::pair<float, float> ScreenPoint(const tivra::Camera& camera, tivra::Vec3 world) {
    const tivra::Vec2 p = camera.WorldToScreen(world);
    return {p.x, camera.TargetSize().y - p.y};
}

// Plays one shot by touches: aim with a tap on the table far along the line, then pull the stick and let go. The
// hands touch and step (the player itself, or a recording's hands); the player reads the screen.
template <typename Hands>
void PlayShotWith(Hands& hands, Tivra3PrimeAPI::Testing::Player& player, PoolWorld& world, const PlannedShot& shot) {
    const tivra::Camera& camera = *FindInScenes<PoolScreens>()->camera.TryGet();
    const tivra::Vec3 cue = world.BallPosition(0);
    const tivra::Vec2 size = camera.TargetSize();
    // The farthest point of the line over the cloth and on screen, for the finest aim. Whether the tap aimed is
    // read back from the cue: a control over the table (the heads-up panel, the stick, the buttons) takes the
    // tap instead, and the tap comes nearer the cue ball until it lands on the cloth. No framing of the view is
    // assumed.
    float reach = 0.08f;
    for (float t = 0.08f; t < 2.6f; t += 0.02f) {
        const tivra::Vec3 p = cue + shot.direction * t;
        if (std::abs(p.x) > TableInfo::kHalfWidth - 0.03f || std::abs(p.z) > TableInfo::kHalfLength - 0.03f) {
            break;
        }
        const auto [sx, sy] = ScreenPoint(camera, {p.x, TableInfo::kBallRadius, p.z});
        if (sx < 0 || sy < 0 || sx > size.x || sy > size.y) {
            break;
        }
        reach = t;
    }
    const float wanted = RotationTowards(cue, cue + shot.direction);
    for (int attempt = 0; attempt < 12; ++attempt) {
        const tivra::Vec3 aimPoint = cue + shot.direction * reach;
        hands.Tap(ScreenPoint(camera, {aimPoint.x, TableInfo::kBallRadius, aimPoint.z}));
        hands.Step(12);  // the cue turns to the tap
        const float off = std::remainder(world.CueRotation() - wanted, 360.0f);
        if (std::abs(off) < 0.5f || reach <= 0.1f) {
            break;
        }
        reach = std::max(0.1f, reach * 0.8f);
    }
    const tivra::Value stick = player.Find("Power stick");
    if (stick.IsNull()) {
        // An aiming tap that lands on the pause button opens the pause: it is left, and the shot planned again.
        if (const tivra::Value resume = FindControl(player, "Resume"); !resume.IsNull()) {
            hands.Tap(Tivra3PrimeAPI::Testing::Player::Centre(resume));
            hands.Step(30);
            return;
        }
        ADD_FAILURE() << "the power stick is not on screen";
        return;
    }
    const tivra::Value& rect = stick["rect"];
    // The pull starts a twentieth down the stick.
    const float height = float(rect[3].AsDouble());
    const float x = float(rect[0].AsDouble() + rect[2].AsDouble() / 2);
    const float top = float(rect[1].AsDouble()) + 0.05f * height;
    hands.Drag({x, top}, {x, top + 0.9f * height * shot.power}, 10);
    // The stick holds a moment, then strokes through the ball, which it strikes a quarter of a second after the
    // release.
    for (int i = 0; i < 60 && world.Releasing() && !world.table.TryGet()->BallsInMove(); ++i) {
        hands.Step(1);
    }
}

inline void PlayShotByTouches(Tivra3PrimeAPI::Testing::Player& player, PoolWorld& world, const PlannedShot& shot) {
    PlayShotWith(player, player, world, shot);
}

}  // namespace Tivra3PrimePool::testing
