/*
 * Holds the words of the how-to-play pages and builds their flat pictures and their small 3D
 * films. BuildHelpDiorama makes a stage object, lets the page's film function fill it and register
 * motions on a HelpDiorama component, then films the stage into a texture shown in the picture. A
 * motion works out its positions afresh from the film's time, through PoseAt and PlaceBird, so it
 * keeps no state between frames. The page index ties kPages, HelpPagesFor and both page switches
 * together, so a page that moves in one must move in the others.
 */
#include "games/penguin/scene/help_pages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/sprite.h"
#include "engine/render3d/light.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/penguin/world/models.h"
#include "games/penguin/world/playground_view.h"

namespace Tivra3PrimeGlaciby {

using tivra::Color;
using tivra::SceneObject;
using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;

namespace {

// The order matters: HelpPagesFor returns indices into this table, and the picture and the film of
// a page are chosen by the same number.
const HelpPage kPages[] = {
    {"HOP FORWARD",
     "Tap to hop forward. Swipe left, right or back to hop that way, and keep your finger down after a swipe to "
     "keep going.",
     "help_hop.mp4"},
    {"MIND THE TRAFFIC",
     "Cars, trucks and trains cross the roads and rails: wait for a gap. Snowploughs push you back a row.",
     "help_traffic.mp4"},
    {"FLOATING ICE",
     "Water drowns you: hop only on logs, orcas and solid ice. Ice cracks if you linger, and orcas blow you into the "
     "air.",
     "help_water.mp4"},
    {"THE BLIZZARD",
     "Keep moving forward! Every new row buys a little time. Stand still or go back and the blizzard freezes you.",
     "help_blizzard.mp4"},
    {"BABIES AND CASH OUT",
     "Pick up the egg, drop the baby at a nest for 25 points. Hold CASH OUT to bank your score: crash before that and "
     "it's lost!",
     "help_cash_out.mp4"},
    {"RACE TO THE FINISH",
     "Reach the finish row as fast as you can: the time score falls every tenth of a second, and each row you reach "
     "adds a point.",
     "help_finish.mp4"},
};

// The index in kPages of the race to the finish, which takes the place of page 4 in the two dash
// modes.
constexpr int kFinishPage = 5;
// Seconds a hop takes in the films unless PoseAt is given another time.
constexpr float kHop = 0.22f;
constexpr float kPenguinScale = 1.35f;

// Eases from 0 to 1 with no jolt at either end. Input outside that range is clamped, so callers
// may pass a time before the start or after the end; 0.25 gives 0.0625 * 2.5, about 0.16.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A hop path: at each key's time the bird sets off to its cell and lands kHop later.
struct HopKey {
    float time;
    // x is the column, z the row and y the height the bird stands at, such as 0.1 on a log.
    Vec3 cell;
    // In degrees: 0 faces up the rows, 90 towards higher columns and -90 towards lower ones.
    float yaw;
};

struct Pose {
    Vec3 position;
    float yaw = 0;
    // True only in mid-hop; PlaceBird spreads the flippers by it, and the blizzard's shiver waits
    // for it to be false.
    bool moving = false;
};

// Finds the bird's place at time t by walking the keys up to the last hop begun. The list must not
// be empty and its times must rise. The first key is just the starting place, so its time isn't
// read. Keys should be at least one hop apart, because a hop starts from the previous key's cell
// even if the bird has not landed there yet.
Pose PoseAt(const std::vector<HopKey>& keys, float t, float hop = kHop) {
    Pose pose{keys.front().cell, keys.front().yaw, false};
    for (size_t k = 1; k < keys.size(); ++k) {
        if (t < keys[k].time) {
            break;
        }
        const float u = (t - keys[k].time) / hop;
        pose.yaw = keys[k].yaw;
        // A finished hop leaves the bird on its cell, and the walk goes on to see whether a later
        // hop has begun.
        if (u >= 1) {
            pose.position = keys[k].cell;
            continue;
        }
        const Vec3 from = keys[k - 1].cell;
        pose.position = from + (keys[k].cell - from) * u;
        // The arc is added to the straight path and is zero at both ends. In the hop film at t =
        // 0.61, half of the hop begun at 0.5 is done: the bird is at z = 0.5 and 0.45 up.
        pose.position.y += 0.45f * std::sin(u * 3.14159265f);
        pose.moving = true;
    }
    return pose;
}

// The film's set: its 3D objects, the camera that draws them into the page's picture and the motions that run on
// the film's clock. It takes the set away with it.
class HelpDiorama : public tivra::Component {
public:
    // The stage stands apart from the picture in the scene, so it would outlive the picture if
    // OnDestroy didn't destroy it.
    tivra::Ref<SceneObject> stage;
    // These run long after the film function that made them has returned, so they must capture
    // their keys and birds by value.
    std::vector<std::function<void(float)>> motions;

    void Pose(float at) {
        for (const auto& m : motions) {
            m(at);
        }
    }

protected:
    void OnUpdate() override {
        // Unscaled time keeps the film moving at its own pace even while the game's time is slowed
        // or stopped. It isn't wrapped at the film's length.
        time += tivra::Time::UnscaledDeltaTime();
        Pose(time);
    }
    void OnDestroy() override {
        if (SceneObject* s = stage.TryGet()) {
            tivra::Destroy(s);
        }
    }

private:
    float time = 0;
};

struct Bird {
    SceneObject* root = nullptr;
    PenguinRig rig;
};

// The name is chosen by address, so the penguin's parts must be passed as the very object in
// Models; a copy would be named Baby, and BuildHelpDiorama would then give it no scarf.
Bird MakeBird(SceneObject* stage, const PenguinParts& parts, float scale) {
    Bird b;
    b.root = stage->CreateChild(&parts == &Models::Get().penguin ? "Penguin" : "Baby");
    b.rig = BuildPenguinRig(b.root, parts);
    // The scale goes on the model and not the root, so that what is hung on the root, such as the
    // ice or the cash-out ring, keeps its own size.
    b.rig.model->SetLocalScale(Vec3(scale));
    return b;
}

// Moves the root but turns only the model, so things hung on the root travel with the bird without
// turning with it.
void PlaceBird(const Bird& b, const Pose& pose, float t, float flapExtra = 0) {
    b.root->SetLocalPosition(pose.position);
    b.rig.model->SetLocalRotation(tivra::EulerDegrees({0, pose.yaw, 0}));
    // In mid-hop the flippers stand at 55 degrees and flapExtra has no effect; it adds to the idle
    // sway of 8 degrees either way once the bird has landed.
    const float flap = pose.moving ? 55.0f : 8 * std::sin(t * 2.5f) + flapExtra;
    b.rig.flipperLeft->SetLocalRotation(tivra::EulerDegrees({0, 0, -flap}));
    b.rig.flipperRight->SetLocalRotation(tivra::EulerDegrees({0, 0, flap}));
}

void SnowRow(SceneObject* stage, int z, std::initializer_list<std::pair<int, int>> obstacles = {}) {
    const Models& m = Models::Get();
    SceneObject* row = stage->CreateChild("Row");
    row->SetLocalPosition({0, 0, float(z)});
    // Odd and even rows take different snow, so the rows can be told apart. The 5.5 is the middle
    // of columns 0 to 11.
    PutModel(row, "Snow", (z & 1) ? m.snow : m.snowAlt, {5.5f, -0.15f, 0});
    for (const auto& [column, look] : obstacles) {
        // The turn comes from the column, so obstacles differ yet look the same on each showing:
        // column 7 gives 329 degrees.
        PutModel(row, "Obstacle", m.obstacles[size_t(look) % 3], {float(column), 0, 0},
                 {0, float(column * 47 % 360), 0});
    }
}

SceneObject* Row(SceneObject* stage, int z, const char* name) {
    SceneObject* row = stage->CreateChild(name);
    row->SetLocalPosition({0, 0, float(z)});
    return row;
}

void RoadRow(SceneObject* stage, int z) {
    const Models& m = Models::Get();
    SceneObject* row = Row(stage, z, "Road");
    PutModel(row, "Road", m.road, {5.5f, -0.12f, 0});
    for (int x = -6; x < 18; x += 2) {
        PutModel(row, "Line", m.roadLine, {float(x), 0.01f, 0.47f});
    }
}

// What a page films: the set it builds, the camera's aim and its height of view.
struct Film {
    Vec3 focus;
    // Goes to the camera as its orthographic size, so a smaller value brings the set closer.
    float size = 2.6f;
    // Seconds of film, handed back to the caller. It should run past the last hop's landing, or
    // the ending is cut off.
    float length = 4;
};

Film HopFilm(SceneObject* stage, HelpDiorama& d) {
    SnowRow(stage, -1, {{1, 0}, {7, 1}});
    SnowRow(stage, 0, {{0, 0}, {7, 0}});
    SnowRow(stage, 1, {{1, 1}, {6, 0}});
    SnowRow(stage, 2, {{2, 0}});
    SnowRow(stage, 3, {{6, 2}, {1, 0}});
    SnowRow(stage, 4, {{3, 0}, {7, 1}});
    SnowRow(stage, 5, {{5, 0}});
    SnowRow(stage, 6, {});
    const Bird b = MakeBird(stage, Models::Get().penguin, kPenguinScale);
    const std::vector<HopKey> keys{{0, {3, 0, 0}, 0},     {0.5f, {3, 0, 1}, 0}, {1.1f, {3, 0, 2}, 0},
                                   {1.8f, {4, 0, 2}, 90}, {2.4f, {4, 0, 3}, 0}, {3.0f, {4, 0, 4}, 0},
                                   {3.5f, {3, 0, 4}, -90}};
    d.motions.push_back([b, keys](float t) { PlaceBird(b, PoseAt(keys, t), t); });
    return {{4, 0, 2.2f}, 2.7f, 4.3f};
}

// The vehicles' speeds and the hop times are set against each other, so a change to one needs the
// other checked. The car passes column 4 at about 1.67 seconds and the penguin enters its lane at
// 2.0; the truck passes at 2.0 and the penguin enters at 3.0.
Film TrafficFilm(SceneObject* stage, HelpDiorama& d) {
    const Models& m = Models::Get();
    SnowRow(stage, -1, {{1, 0}, {8, 1}});
    SnowRow(stage, 0, {{1, 0}, {7, 1}});
    RoadRow(stage, 1);
    RoadRow(stage, 2);
    SnowRow(stage, 3, {{2, 0}, {7, 2}});
    SnowRow(stage, 4, {{5, 0}});
    SnowRow(stage, 5, {});
    // A car to the right on the near lane, a truck to the left on the far one: the penguin waits for each gap.
    SceneObject* car = stage->CreateChild("Car");
    PutModel(car, "Model", m.carsSmall[0]);
    SceneObject* truck = stage->CreateChild("Truck");
    // Turned half round because the truck drives towards lower columns.
    PutModel(truck, "Model", m.truck, {1, 0, 0}, {0, 180, 0});
    const Bird b = MakeBird(stage, m.penguin, kPenguinScale);
    const std::vector<HopKey> keys{
        {0, {4, 0, 0}, 0}, {2.0f, {4, 0, 1}, 0}, {3.0f, {4, 0, 2}, 0}, {3.5f, {4, 0, 3}, 0}, {4.0f, {4, 0, 4}, 0}};
    d.motions.push_back([b, keys, car, truck](float t) {
        car->SetLocalPosition({-3 + 4.2f * t, 0, 1});
        truck->SetLocalPosition({13 - 4.5f * t, 0, 2});
        PlaceBird(b, PoseAt(keys, t), t);
    });
    return {{4.5f, 0, 2}, 2.7f, 4.8f};
}

Film WaterFilm(SceneObject* stage, HelpDiorama& d) {
    const Models& m = Models::Get();
    SnowRow(stage, -1, {{2, 1}, {8, 0}});
    SnowRow(stage, 0, {{1, 0}, {8, 0}});
    PutModel(Row(stage, 1, "Water"), "Water", m.water, {5.5f, -0.2f, 0});
    SceneObject* ice = Row(stage, 2, "IceWater");
    PutModel(ice, "Water", m.iceWater, {5.5f, -0.2f, 0});
    // Set when the loop reaches column 4. The motion uses it without a check, so 4 must stay in
    // the list of columns.
    SceneObject* cracking = nullptr;
    for (int column : {0, 2, 4, 7, 9}) {
        SceneObject* block = PutModel(ice, "IceBlock", m.iceBlocks[size_t(column) % 2], {float(column), -0.08f, 0});
        if (column == 4) {
            cracking = block;
        }
    }
    SnowRow(stage, 3, {{1, 0}, {6, 2}});
    SnowRow(stage, 4, {{3, 0}});
    SnowRow(stage, 5, {});
    // A log drifts right along the water; the penguin rides it, steps onto an ice block that cracks under it and
    // hops on before the block sinks.
    SceneObject* log = stage->CreateChild("Log");
    PutModel(log, "Model", m.logTriple);
    // The log's place at any time, shared by the log and the penguin so that the two can't drift
    // apart.
    auto logX = [](float t) { return 0.6f + 0.8f * t; };
    const Bird b = MakeBird(stage, m.penguin, kPenguinScale);
    const float ride = 1.0f, leave = 2.5f, onward = 3.6f;
    d.motions.push_back([=](float t) {
        log->SetLocalPosition({logX(t), 0, 1});
        Pose pose;
        if (t < ride) {
            pose = PoseAt({{0, {3, 0, 0}, 0}, {0.4f, {3, 0, 0}, 0}}, t);
            // The key at 0.4 is a hop on the spot. Resetting the position takes away its rise,
            // while its spread flippers remain.
            pose.position = {3, 0, 0};
        } else if (t < ride + kHop) {
            // Aims at where the log will be on landing, not at take-off: at 1.22 seconds the log
            // is at 1.576, so the bird comes down at 2.776 and rides on from there without a jump.
            pose = PoseAt({{0, {3, 0, 0}, 0}, {ride, {logX(ride + kHop) + 1.2f, 0.1f, 1}, 0}}, t);
        } else if (t < leave) {
            pose = {{logX(t) + 1.2f, 0.1f, 1}, 0, false};
        } else {
            // The place on the log at the moment of leaving, 3.8, is held fixed, since the hop
            // must start from one point while the log drifts on.
            const Vec3 start{logX(leave) + 1.2f, 0.1f, 1};
            pose = PoseAt({{0, start, 0}, {leave, {4, 0.05f, 2}, 0}, {onward, {4, 0, 3}, 0}}, t);
        }
        PlaceBird(b, pose, t);
        // The block under the penguin sinks and shrinks as it cracks, and goes under once it is left.
        const float decay = std::clamp((t - leave - 0.3f) / 1.3f, 0.0f, 1.0f);
        // The block sinks by up to 0.12 between 2.8 and 4.1 seconds. From 4.0, after the penguin's
        // landing at 3.82 on the next row, it also drops by one unit a second until it is hidden
        // at 4.6.
        cracking->SetLocalPosition({4, -0.08f - 0.12f * decay - (t > onward + 0.4f ? (t - onward - 0.4f) : 0), 0});
        cracking->SetLocalScale(Vec3(1 - 0.3f * decay, 1, 1 - 0.3f * decay));
        cracking->SetActive(t < onward + 1.0f);
    });
    return {{4.5f, 0, 2}, 2.7f, 5.0f};
}

// Unlike the other films this one also draws in the picture itself: the frost is a UI box over the
// film, so the motion holds it by a reference that it checks before use.
Film BlizzardFilm(SceneObject* stage, HelpDiorama& d, Ui picture) {
    const Models& m = Models::Get();
    for (int z = -1; z <= 6; ++z) {
        SnowRow(stage, z, {{(z * 5 + 1) % 9, z & 1}, {(z * 3 + 7) % 10, 0}});
    }
    const Bird b = MakeBird(stage, m.penguin, kPenguinScale);
    SceneObject* frozen = PutModel(b.root, "Frozen", m.frozen, {0, 0.55f, 0});
    frozen->SetActive(false);
    // The frost closes in over the picture while the penguin stands still.
    Ui frostSpot = picture.Child("Frost");
    frostSpot.Rect().Stretch();
    const tivra::Ref<tivra::RoundedBox> frostRef =
        frostSpot.Box({.top = Color(0.94f, 0.98f, 1, 1), .bottom = Color(0.78f, 0.88f, 1, 0.7f), .radius = 0});
    frostRef->raycastTarget = false;
    frostRef->color = Color(1, 1, 1, 0);
    const std::vector<HopKey> keys{{0, {4, 0, 0}, 0}, {0.4f, {4, 0, 1}, 0}, {0.9f, {4, 0, 2}, 0}};
    const float freezeAt = 3.4f;
    d.motions.push_back([=](float t) {
        const bool iced = t >= freezeAt;
        Pose pose = PoseAt(keys, t);
        // Standing still, the bird shivers more and more.
        if (!pose.moving && !iced && t > 1.3f) {
            pose.position.x += 0.03f * std::sin(t * 60) * Smooth((t - 1.3f) / 2);
        }
        // A time of zero stops the sway of the flippers, so the bird is still inside the ice.
        PlaceBird(b, pose, iced ? 0.0f : t);
        frozen->SetActive(iced);
        if (tivra::RoundedBox* f = frostRef.TryGet()) {
            // The frost thickens from 1.2 to 3.6 seconds up to an opacity of 0.75, and is almost
            // at its thickest when the bird freezes at 3.4.
            f->color = Color(1, 1, 1, 0.75f * Smooth((t - 1.2f) / 2.4f));
        }
    });
    return {{4.5f, 0, 1.8f}, 2.5f, 4.6f};
}

// The penguin lands on the egg's cell at 0.72 seconds, when the egg gives way to the baby. The
// hold on the cash-out runs from 3.4 to 4.6, after both birds have made their last hop.
Film CashOutFilm(SceneObject* stage, HelpDiorama& d) {
    const Models& m = Models::Get();
    SnowRow(stage, -1, {{1, 0}, {8, 1}});
    SnowRow(stage, 0, {{1, 0}, {7, 0}});
    SnowRow(stage, 1, {{8, 2}});
    SnowRow(stage, 2, {{1, 1}});
    SnowRow(stage, 3, {{2, 0}, {8, 0}});
    SnowRow(stage, 4, {{6, 0}});
    SnowRow(stage, 5, {});
    SceneObject* egg = PutModel(stage, "Egg", m.egg, {4, 0.4f, 1});
    SceneObject* nest = stage->CreateChild("Nest");
    nest->SetLocalPosition({5, 0, 3});
    PutModel(nest, "Model", m.nest, {0, 0.2f, 0});
    SceneObject* glow = PutModel(nest, "Glow", m.nestGlow, {0, 0.17f, 0});
    const Bird b = MakeBird(stage, m.penguin, kPenguinScale);
    const Bird baby = MakeBird(stage, m.baby, kPenguinScale);
    // The cash-out ring round the feet, lit clockwise as the hold fills.
    SceneObject* ring = b.root->CreateChild("CashOutRing");
    ring->SetLocalPosition({0, 0.06f, 0});
    PutModel(ring, "Track", m.ringTrack);
    std::vector<SceneObject*> segments;
    for (int k = 0; k < 24; ++k) {
        // Starts straight ahead and goes clockwise in 24 steps of 15 degrees; sine on x and cosine
        // on z give that direction.
        const float a = float(k) / 24 * 6.2831853f;
        segments.push_back(PutModel(ring, "Fill", m.ringFill, {0.82f * std::sin(a), 0.04f, 0.82f * std::cos(a)},
                                    {0, a * 57.29578f, 0}));
    }
    const std::vector<HopKey> keys{{0, {4, 0, 0}, 0},     {0.5f, {4, 0, 1}, 0}, {1.2f, {4, 0, 2}, 0},
                                   {1.8f, {5, 0, 2}, 90}, {2.4f, {5, 0, 3}, 0}, {2.9f, {5, 0, 4}, 0}};
    // The baby hatches behind the penguin and follows it a beat later, into the nest.
    const std::vector<HopKey> babyKeys{{0, {4, 0, 0}, 0},
                                       {1.35f, {4, 0, 1}, 0},
                                       {1.95f, {4, 0, 2}, 0},
                                       {2.55f, {5, 0, 2}, 90},
                                       {3.05f, {5, 0.1f, 3}, 0}};
    const float holdFrom = 3.4f, holdFor = 1.2f;
    d.motions.push_back([=](float t) {
        // 0.72 is the second key's 0.5 plus kHop, and the baby's appearance below uses the same
        // number, so they must change together.
        egg->SetActive(t < 0.72f);
        egg->SetLocalRotation(tivra::EulerDegrees({0, 0, 8 * std::sin(t * 9)}));
        Pose pose = PoseAt(keys, t);
        const float hold = std::clamp((t - holdFrom) / holdFor, 0.0f, 1.0f);
        float flap = 0;
        if (hold >= 1) {
            // Cashed out: the penguin rises, flapping.
            pose.position.y += 0.3f + 0.15f * std::sin(t * 6);
            flap = 70 + 15 * std::sin(t * 18);
        }
        PlaceBird(b, pose, t, flap);
        ring->SetActive(t >= holdFrom);
        for (size_t k = 0; k < segments.size(); ++k) {
            // Half a hold lights segments 0 to 11. A hold of zero lights none and a full one
            // lights all 24.
            segments[k]->SetActive(float(k) < hold * float(segments.size()));
        }
        const bool hatched = t >= 0.72f;
        baby.root->SetActive(hatched && t < 3.5f);
        // Each of the baby's hops begins 0.15 seconds after one of the penguin's and goes to the
        // cell the penguin is leaving. Its last ends in the nest at 3.23.
        PlaceBird(baby, PoseAt(babyKeys, t, 0.18f), t);
        glow->SetActive(t >= 3.1f && t < 4.2f);
    });
    return {{4.5f, 0, 2}, 2.6f, 5.4f};
}

Film FinishFilm(SceneObject* stage, HelpDiorama& d) {
    const Models& m = Models::Get();
    for (int z = -1; z <= 6; ++z) {
        if (z == 1) {
            RoadRow(stage, z);
            continue;
        }
        SnowRow(stage, z, {{(z * 5 + 2) % 9, z & 1}, {(z * 3 + 8) % 11, 0}});
    }
    // The finish row's chequers.
    SceneObject* finish = Row(stage, 3, "Finish");
    for (int x = -2; x < 12; ++x) {
        // Odd and even columns sit on opposite halves of the row, which makes the chequers.
        PutModel(finish, "Chequer", m.finish, {float(x), 0.01f, (x & 1) ? 0.25f : -0.25f});
    }
    SceneObject* car = stage->CreateChild("Car");
    PutModel(car, "Model", m.carsSmall[1], {}, {0, 180, 0});
    const Bird b = MakeBird(stage, m.penguin, kPenguinScale);
    const std::vector<HopKey> keys{
        {0, {4, 0, 0}, 0}, {0.3f, {4, 0, 1}, 0}, {0.6f, {4, 0, 2}, 0}, {0.9f, {4, 0, 3}, 0}, {1.3f, {4, 0, 4}, 0}};
    d.motions.push_back([=](float t) {
        car->SetLocalPosition({12 - 4.5f * t, 0, 1});
        Pose pose = PoseAt(keys, t);
        float flap = 0;
        // The last hop lands at 1.52, so the joy begins from a standing bird, and its sine starts
        // at zero so that there is no jerk.
        if (t > 1.6f) {
            // Past the line: little hops of joy.
            pose.position.y += 0.3f * std::abs(std::sin((t - 1.6f) * 5));
            flap = 60;
        }
        PlaceBird(b, pose, t, flap);
    });
    return {{4.5f, 0, 2}, 2.6f, 4.0f};
}

}  // namespace

int HelpPageCount() {
    return int(std::size(kPages));
}

// An index out of range gives the nearest page: -1 the first, 6 the last.
const HelpPage& HelpPageAt(int page) {
    return kPages[std::clamp(page, 0, HelpPageCount() - 1)];
}

// The suffix goes before the extension, turning help_hop.mp4 into help_hop_zw.mp4, or at the end
// of a name that has no dot.
std::string HelpClipFile(int page, bool zw) {
    std::string file = HelpPageAt(page).video;
    if (zw) {
        const size_t dot = file.rfind('.');
        file.insert(dot == std::string::npos ? file.size() : dot, "_zw");
    }
    return file;
}

std::vector<int> HelpPagesFor(GameModeKind mode) {
    return {0, 1, 2, 3, mode == GameModeKind::Dash || mode == GameModeKind::InfiniteDash ? kFinishPage : 4};
}

// Shapes are added in the order listed, so a later one lies over an earlier one: the ground comes
// first and the penguin after it.
void BuildHelpPicture(Ui art, int page) {
    const Color snow = Color::Hex(0xf3f7fc), road = Color::Hex(0x4a5060), water = Color::Hex(0x2f86c8);
    const Color penguin = Color::Hex(0x1f2a44), log = Color::Hex(0x8a5a3b), car = Color::Hex(0xe84a5f);
    std::vector<std::tuple<Vec2, Vec2, Color>> shapes;
    switch (page) {
        case 0:
            shapes = {{{0, -60}, {300, 50}, snow},
                      {{0, 0}, {300, 50}, snow},
                      {{0, 60}, {300, 50}, snow},
                      {{0, -10}, {46, 60}, penguin}};
            break;
        case 1:
            shapes = {{{0, 0}, {300, 60}, road},
                      {{-70, 0}, {70, 44}, car},
                      {{50, 0}, {120, 44}, Color::Hex(0xffd23f)},
                      {{0, -70}, {46, 60}, penguin}};
            break;
        case 2:
            shapes = {{{0, 0}, {300, 60}, water},
                      {{-60, 0}, {110, 40}, log},
                      {{80, 0}, {60, 40}, Color::Hex(0xd8f2ff)},
                      {{-60, 20}, {40, 54}, penguin}};
            break;
        case 3:
            shapes = {{{0, 0}, {300, 120}, Color::Hex(0xe6f4ff)}, {{0, 0}, {46, 60}, penguin}};
            break;
        case 4:
            shapes = {{{-80, 0}, {44, 56}, Color::Hex(0xfff4e0)},
                      {{40, 0}, {90, 40}, Color::Hex(0x9a6b3f)},
                      {{110, -60}, {80, 80}, Color::Hex(0x2ecf76)}};
            break;
        default:
            shapes = {{{0, -50}, {300, 50}, snow},
                      {{0, 10}, {300, 30}, Color::Hex(0x1c2233)},
                      {{0, 60}, {300, 50}, snow},
                      {{0, -50}, {46, 60}, penguin}};
            break;
    }
    for (const auto& [at, size, colour] : shapes) {
        Ui b = art.Child("Shape");
        b.At({0.5f, 0.5f}, at, size);
        // The bottom is the same colour at 80 percent, for a little depth. A radius of half the
        // shorter side rounds the ends fully: 25 for a 300 by 50 strip.
        b.Box({.top = colour,
               .bottom = Color(colour.r * 0.8f, colour.g * 0.8f, colour.b * 0.8f, colour.a),
               .radius = std::min(size.x, size.y) / 2})
            ->raycastTarget = false;
    }
}

float BuildHelpDiorama(Ui picture, int page, bool zw) {
    SceneObject* stage = picture.Object()->GetScene()->CreateObject("HelpStage");
    // Far from anything else the scene may hold.
    stage->SetPosition({0, -200, 0});
    // The component sits on the picture's object, so destroying the picture runs its OnDestroy and
    // takes the stage away too.
    auto* diorama = picture.Object()->AddComponent<HelpDiorama>();
    diorama->stage = tivra::Ref(stage);
    Film film;
    switch (std::clamp(page, 0, HelpPageCount() - 1)) {
        case 0:
            film = HopFilm(stage, *diorama);
            break;
        case 1:
            film = TrafficFilm(stage, *diorama);
            break;
        case 2:
            film = WaterFilm(stage, *diorama);
            break;
        case 3:
            film = BlizzardFilm(stage, *diorama, picture);
            break;
        case 4:
            film = CashOutFilm(stage, *diorama);
            break;
        default:
            film = FinishFilm(stage, *diorama);
            break;
    }
    // The skin's light and its camera's angle, down the lanes from behind and to the right.
    const PlaygroundView::SkinLight& look = PlaygroundView::LightOf(zw);
    SceneObject* sun = stage->CreateChild("Sun");
    sun->SetRotation(tivra::EulerDegrees({52, -35, 0}));
    auto* light = sun->AddComponent<tivra::Light>();
    light->intensity = look.intensity;
    light->color = look.light;
    light->castShadows = false;
    auto* env = sun->AddComponent<tivra::Environment>();
    env->skyLight = look.skyLight;
    env->groundLight = look.groundLight;
    env->ambientIntensity = look.ambient;
    if (zw) {
        // The second skin's penguin wears its scarf here too.
        for (size_t k = 0; k < stage->ChildCount(); ++k) {
            SceneObject* bird = stage->Child(k);
            // Finds the bird by the name MakeBird gave it. The scarf goes on the root's first
            // child, so the rig must be built before anything else is hung on the root.
            if (bird->Name() == "Penguin" && bird->ChildCount() > 0) {
                PutModel(bird->Child(0), "Scarf", Models::Get().scarf, {0, 0.64f, 0.02f}, {8, 0, 0});
            }
        }
    }

    const Vec3 offset = PlaygroundView::CameraOffset();
    SceneObject* eye = stage->CreateChild("Camera");
    // The camera looks back along its offset, hence the minus signs; the pitch is the angle down
    // from the level.
    const float yaw = std::atan2(-offset.x, -offset.z) * 57.29578f;
    const float pitch = std::atan2(offset.y, std::sqrt(offset.x * offset.x + offset.z * offset.z)) * 57.29578f;
    eye->SetLocalRotation(tivra::EulerDegrees({pitch, yaw, 0}));
    // Local to the stage, so the camera follows the set to its far-off place.
    eye->SetLocalPosition(film.focus + offset);
    auto* camera = eye->AddComponent<tivra::Camera>();
    camera->projection = tivra::Camera::Projection::Orthographic;
    camera->orthographicSize = film.size;
    camera->nearPlane = 0.1f;
    camera->farPlane = 60;
    camera->background = look.background;
    // Not multisampled: the Arm build films its clips under an emulator, whose software GL crashes on a
    // multisampled target.
    camera->target = tivra::RenderTexture::Create(int(kHelpClipSize.x), int(kHelpClipSize.y));

    // The film fills the picture, under anything the page draws over it.
    Ui screen = picture.Child("Film");
    screen.Rect().Stretch();
    // Puts the film behind its siblings. The blizzard's frost was added earlier and would
    // otherwise be covered by it.
    screen.Object()->SetSiblingIndex(0);
    auto image = screen.Add<tivra::Image>();
    image->raycastTarget = false;
    if (camera->target) {
        image->sprite = tivra::Sprite::FromTexture(camera->target->GetTexture());
    }
    // Sets the first moment before anything is drawn; until the first update the vehicles would
    // otherwise stand at the stage's origin.
    diorama->Pose(0);
    return film.length;
}

}  // namespace Tivra3PrimeGlaciby
