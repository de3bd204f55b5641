#include "games/pool/ui/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"
#include "games/pool/ui/target_groups.h"

namespace Tivra3PrimePool {

using tivra::CameraPose;
using tivra::Quat;
using tivra::Vec2;
using tivra::Vec3;

namespace {

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return Quat(1, 0, 0, 0);
    }
    forward /= length;
    if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) {
        up = Vec3(0, 0, 1);
    }
    return glm::quatLookAtLH(forward, up);
}

Quat Nlerp(const Quat& a, Quat b, float t) {
    if (glm::dot(a, b) < 0) {
        b = -b;
    }
    return glm::normalize(a * (1 - t) + b * t);
}

float Progress(float elapsed, float duration) {
    if (std::abs(duration) < 1e-6f) {
        return elapsed >= 0 ? 1.0f : 0.0f;
    }
    return std::clamp(elapsed / duration, 0.0f, 1.0f);
}

}  // namespace

Quat CameraPreset::Rotation() const {
    return LookRotation(lookAt - position, up);
}

Vec3 CameraPreset::Forward() const {
    const Vec3 d = lookAt - position;
    const float length = glm::length(d);
    return length > 1e-6f ? d / length : Vec3(0, 0, 1);
}

void CameraController::Build() {
    if (built) {
        return;
    }
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    built = true;
    if (topPresets.empty()) {
        // Seen from the head of the table, the rack at the top; in a wide window the table lies across it, the head
        // at the right. One view for each shape, so that the table never turns round between two shots.
        topPresets = {{{0, 4, 0.02f}, {0, 0, 0.02f}, {0, 0, 1}, false},
                      {{0.02f, 4, 0}, {0.02f, 0, 0}, {1, 0, 0}, true}};
    }
    if (dropPresets.empty()) {
        // High over each corner and each long side, looking in.
        for (float x : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                dropPresets.push_back({{x * 1.05f, 1.55f, z * 1.75f}, {0, 0, 0}, {0, 1, 0}});
            }
        }
        dropPresets.push_back({{0, 1.7f, -2.1f}, {0, 0, 0}, {0, 1, 0}});
        dropPresets.push_back({{0, 1.7f, 2.1f}, {0, 0, 0}, {0, 1, 0}});
    }
    if (!menuPath) {
        // Round the hall, high over the table, dipping twice a lap.
        menuPath = std::make_shared<tivra::CameraPath>(tivra::CameraPath::Ellipse({0, 2.45f, 0}, 2.95f, 3.85f, 0.3f));
    }
    if (!outroPath) {
        // Low round the table, closer at its sides.
        outroPath = std::make_shared<tivra::CameraPath>(tivra::CameraPath::Ellipse({0, 0.95f, 0}, 1.35f, 2.0f, 0.12f));
    }
    tivra::CameraView& menu = r->AddView(MENU, tivra::CameraView::OnPath(menuPath, 0, 40));
    menu.pathUnits = pathUnits;
    menu.target = {0, -0.35f, 0};
    r->AddView(INTRO, tivra::CameraView::LookAt({0.9f, 1.25f, -2.2f}, {0, 0, 0.35f}, 40));
    r->AddView(POCKET_BALL, tivra::CameraView::LookAt(kPocketBallPosition, kPocketBallTarget, 40));
    tivra::CameraView& top =
        r->AddView(TOP_DOWN, tivra::CameraView::LookAt(topPresets[0].position, topPresets[0].lookAt, 40));
    top.group = pocketGroup;
    SetTransposerSettings(framingTransposerMobileSettings);
    r->AddView(PERSPECTIVE, tivra::CameraView::Fixed({0, 0.4f, -1}, Quat(1, 0, 0, 0), 45));
    r->AddView(AIMING_TRANSITION, tivra::CameraView::Fixed({0, 1, -1}, Quat(1, 0, 0, 0), 45));
    r->AddView(CINEMATIC, tivra::CameraView::LookAt({0, 1, -1}, {0, 0, 0}, 45)).LookingAt(movingGroup, 0.15f);
    r->AddView(TRANSITION_TO_DROP, tivra::CameraView::Fixed({0, 1, -1}, Quat(1, 0, 0, 0), 45));
    tivra::CameraView& drop =
        r->AddView(DROP, tivra::CameraView::LookAt(dropPresets[0].position, {0, 0, 0}, dropFieldOfView));
    // What rolls stays in frame: the lens closes in on a few balls and opens for a spread.
    drop.Framing(movingGroup, dropFramingSize, tivra::GroupFraming::Zoom).groupDamping = 0.3f;
    drop.minFieldOfView = dropMinFieldOfView;
    drop.maxFieldOfView = dropFieldOfView;
    tivra::CameraView& outro = r->AddView(OUTRO, tivra::CameraView::OnPath(outroPath, 0, 42));
    outro.pathUnits = pathUnits;
}

void CameraController::SetTransposerSettings(Vec3 settings) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r || !r->HasView(TOP_DOWN) || glm::length(settings) < 1e-5f) {
        return;
    }
    tivra::CameraView& top = r->View(TOP_DOWN);
    // Where the pockets' middle stands on the screen is where the camera stands over the table (see OnUpdate).
    top.screenPosition = {0.5f, 0.5f};
    top.groupFramingSize = settings.z;
    top.groupFramingHeight = topFramingHeight;
}

void CameraController::AssignTable(tivra::Ref<tivra::SceneObject> tableObject) {
    table = tableObject;
    Build();
    if (tivra::CameraRig* r = rig.TryGet()) {
        r->View(MENU).follow = table;
    }
    menuRotation = true;
}

void CameraController::InitializeSystem() {
    if (systemsUp) {
        return;
    }
    systemsUp = true;
    // The camera button and the caption naming the other view ask for the switch through the input group.
    if (PoolWorld* w = world.TryGet()) {
        w->input.CameraPerspectiveChangedEvent.Add(this, &CameraController::ToggleCameraPerspective);
    }
    // Every view stops: the menu's travel among them, though it stays the current view until the intro.
    menuRotation = false;
    outroRotation = false;
    if (StaticTargetGroup* g = staticTargets.TryGet()) {
        g->InitializeSystem(pockets);
    }
    if (DynamicTargetGroup* g = dynamicTargets.TryGet()) {
        g->InitializeSystem();
    }
}

void CameraController::DeinitializeSystem() {
    if (!systemsUp) {
        return;
    }
    systemsUp = false;
    if (current != OUTRO) {
        ChangeToOutro();
    }
    if (PoolWorld* w = world.TryGet()) {
        w->input.CameraPerspectiveChangedEvent.RemoveAll(this);
    }
    if (StaticTargetGroup* g = staticTargets.TryGet()) {
        g->DeinitializeSystem();
    }
    if (DynamicTargetGroup* g = dynamicTargets.TryGet()) {
        g->DeinitializeSystem();
    }
}

void CameraController::OnStart() {
    Build();
    if (PoolWorld* w = world.TryGet()) {
        // The game's set-up fills the groups; its tear-down, after the outro, empties them.
        w->flow.OnStateChanged.Add(this, [this](FlowState, FlowState next) {
            if (next == FlowState::InitializeGame) {
                InitializeSystem();
            } else if (next == FlowState::DeinitializeGame || next == FlowState::Summary) {
                DeinitializeSystem();
            }
        });
    }
    // Every cue-show resets the view behind the cue, current or not.
    if (PoolWorld* w = world.TryGet()) {
        w->cue.CueShowEvent.Add(this, &CameraController::CueShown);
        w->cue.CueRotationChangedEvent.Add(this, &CameraController::OnRawRotation);
        w->input.CameraMoveUpDownPointerDragEvent.Add(this, &CameraController::OnCameraUpDown);
        w->input.CameraLeftRightPointerDownEvent.Add(this, &CameraController::OnCameraMoveLeftRight);
        w->input.CameraLeftRightPointerDragEvent.Add(this, &CameraController::OnCameraMoveLeftRight);
        w->input.CameraLeftRightPointerUpEvent.Add(this, &CameraController::OnCameraReturn);
        w->input.CuePanCameraEvent.Add(this, &CameraController::OnCuePanClicked);
        w->input.TargetPanCamera.Add(this, &CameraController::OnTargetPanClicked);
        tivra::Ref<PoolWorld> ref(w);
        perspective.onResetPan = [ref] {
            if (PoolWorld* pw = ref.TryGet()) {
                pw->input.ResetPanEvent.Raise();
            }
        };
        perspective.onZoomInput = [ref](float input) {
            if (PoolWorld* pw = ref.TryGet()) {
                pw->input.CurrentZoomInputValue.SetValue(double(input));
            }
        };
        w->gameParameters.NextBallInPocketCameraPosBreakValue.OnValueChanged.Add(
            this, &CameraController::OnBreakPocketCamera);
    }
    if (current.empty()) {
        ChangeToView(MENU);
    }
}

bool CameraController::IsBlending() const {
    const tivra::CameraRig* r = rig.TryGet();
    return transitionRunning || (r && r->IsBlending());
}

CameraPose CameraController::CurrentPose() const {
    CameraPose p;
    if (const tivra::Camera* cam = activeCamera.TryGet()) {
        p.position = cam->Owner().Position();
        p.rotation = cam->Owner().Rotation();
        p.fieldOfView = cam->fieldOfView;
    }
    return p;
}

Vec3 CameraController::CameraPosition() const {
    return CurrentPose().position;
}

void CameraController::ChangeToView(const std::string& name) {
    Build();
    tivra::CameraRig* r = rig.TryGet();
    const bool first = current.empty();
    if (!first) {
        Disable(current);
    }
    previous = current;
    current = r && r->HasView(name) ? name : std::string();
    if (!current.empty()) {
        Enable(current);
        // The transitions move the camera themselves, and land where the next view stands: those switches cut.
        const bool cut = first || name == AIMING_TRANSITION || name == TRANSITION_TO_DROP ||
                         previous == AIMING_TRANSITION || previous == TRANSITION_TO_DROP;
        if (cut) {
            r->Cut(name);
        } else {
            r->BlendTo(name, name == CINEMATIC ? 0.5f : blendSeconds, tivra::Ease::InOutSine);
        }
    }
    HideLampsFromAbove();
    viewChanged.Raise(name);
}

void CameraController::Enable(const std::string& name) {
    PoolWorld* w = world.TryGet();
    tivra::CameraRig* r = rig.TryGet();
    if (name == TOP_DOWN) {
        // A switch from one top view to another keeps its placement.
        if (previous != TOP_DOWN) {
            PlaceTopView();
        }
        waitingForContact = false;
    } else if (name == POCKET_BALL && r) {
        // Each break starts over the rack.
        pocketFlight = 1;
        r->View(POCKET_BALL).position = kPocketBallPosition;
        r->View(POCKET_BALL).target = kPocketBallTarget;
    } else if (name == PERSPECTIVE) {
        perspectiveSeen = true;
        if (w) {
            const AimCollision aim = w->CurrentAim();
            perspective.Enable(
                w->BallPosition(0), w->CueRotation(), aim,
                aim.kind == AimCollision::Kind::Ball ? w->BallPosition(aim.TargetBall) : aim.HitPosition);
        }
    } else if (name == AIMING_TRANSITION) {
        transitionStart = CurrentPose();
        transitionElapsed = 0;
        if (previous == TOP_DOWN) {
            aimTarget = PERSPECTIVE;
            Enable(PERSPECTIVE);
        } else {
            if (previous != PERSPECTIVE) {
                tivra::Log::Warning(tivra::Format("[{0}] Previous view is unknown. Handling as transition to Top view!",
                                                  "AimingTransitionView"));
            }
            aimTarget = TOP_DOWN;
            PlaceTopView();
        }
        // The target view computes its pose first; the flight starts on the next frame.
        transitionRunning = true;
        transitionElapsed = -1e-3f;
        transitionDelay = 1;
    } else if (name == TRANSITION_TO_DROP) {
        transitionStart = CurrentPose();
        transitionElapsed = 0;
        PlaceDropView();
        if (shotForce < 0) {
            tivra::Log::Warning(
                tivra::Format("[{0}] No shoot force were set. Defaulting to 0.", "TransitionToDropView"));
            shotForce = 0;
        } else {
            dropTimeScalar = dropSpeedCurve.Evaluate(shotForce);
            dropWaitScalar = dropWaitCurve.Evaluate(shotForce);
        }
        transitionRunning = true;
        transitionDelay = 0;
    } else if (name == CINEMATIC) {
        // Rises from where the shot was taken, and watches the cue ball go.
        const CameraPose p = CurrentPose();
        const Vec3 back = p.rotation * Vec3(0, 0, -1);
        if (r) {
            tivra::CameraView& v = r->View(CINEMATIC);
            v.position = p.position + Vec3(back.x, 0, back.z) * 0.35f + Vec3(0, 0.45f, 0);
            v.fieldOfView = p.fieldOfView;
        }
        waitingForContact = true;
    } else if (name == OUTRO) {
        // Looks at the cue ball unless it was given something else to look at.
        if (r && w && !r->View(OUTRO).follow) {
            if (const BallMovementSystem* t = w->table.TryGet(); t && t->CueBall()) {
                r->View(OUTRO).follow = tivra::Ref(&t->CueBall()->Owner());
            }
        }
        outroPosition = 0;
        outroRotation = true;
    } else if (name == MENU) {
        menuRotation = bool(table);
    }
}

void CameraController::Disable(const std::string& name) {
    if (name == MENU) {
        menuRotation = false;
    } else if (name == OUTRO) {
        outroRotation = false;
    }
    if (name == AIMING_TRANSITION || name == TRANSITION_TO_DROP) {
        transitionRunning = false;
    }
    if (name == CINEMATIC || name == TOP_DOWN) {
        waitingForContact = false;
    }
}

void CameraController::ChangeToTransitionToDrop() {
    ChangeToView(TRANSITION_TO_DROP);
    if (PoolWorld* w = world.TryGet()) {
        w->input.OnCameraViewChangeToDrop.Raise();
    }
}

void CameraController::ToggleCameraPerspective() {
    if (!CanToggle() || (current != TOP_DOWN && current != PERSPECTIVE)) {
        return;
    }
    ChangeToView(AIMING_TRANSITION);
    // Told only of a switch that happens: a press while the camera flies is no use of the other view.
    if (PoolWorld* w = world.TryGet()) {
        w->input.OnCameraToggleViewEvent.Raise();
    }
}

void CameraController::WaitToFinishCameraBlend(std::function<void()> onFinish) {
    Start(WaitForBlend(std::move(onFinish)));
}

tivra::Routine CameraController::WaitForBlend(std::function<void()> onFinish) {
    if (!IsBlending()) {
        co_await tivra::WaitSeconds(0.5f);
    }
    while (IsBlending()) {
        co_await tivra::NextFrame();
    }
    if (onFinish) {
        onFinish();
    }
}

namespace {

// The table's outside from its middle, in metres: the rails all round, and past the foot rail the return tray with
// its balls. Upright the foot is at the top; across, at the left.
constexpr float kTableRails = TableInfo::kHalfWidth + TableInfo::kCushionDepth + TableInfo::kRailWidth;
float TableHead() {
    return TableInfo::kHalfLength + TableInfo::kCushionDepth + TableInfo::kRailWidth;
}
float TableFoot() {
    return PoolWorld::TrayPoints().front().z + TableInfo::kBallRadius + 0.01f;
}
Vec2 TableOutside(bool wide) {
    const float length = TableHead() + TableFoot();
    return wide ? Vec2(length, 2 * kTableRails) : Vec2(2 * kTableRails, length);
}

}  // namespace

Vec2 CameraController::TopViewReach(bool wide) const {
    // The group holds the pockets from the game's set-up on, each with its radius; the screens ask from the start.
    const StaticTargetGroup* keeper = staticTargets.TryGet();
    const float radius = keeper ? keeper->pocketRadius : 0;
    Vec2 reach(0);
    for (const tivra::Ref<tivra::SceneObject>& pocket : pockets) {
        if (const tivra::SceneObject* o = pocket.TryGet()) {
            const Vec3 p = o->Position();
            reach = glm::max(reach, wide ? Vec2(std::abs(p.z), std::abs(p.x)) : Vec2(std::abs(p.x), std::abs(p.z)));
        }
    }
    return reach.x > 0 ? reach + radius : reach;
}

float CameraController::TopViewScale(Vec2 room, bool wide, bool whole) const {
    const Vec2 across = whole ? TableOutside(wide) : 2.0f * TopViewReach(wide);
    if (across.x <= 0 || across.y <= 0) {
        return 0;
    }
    return std::max(0.0f, std::min(room.x / across.x, room.y / across.y));
}

Vec3 CameraController::TopViewOffset(const CameraPreset& top) const {
    const tivra::Camera* cam = activeCamera.TryGet();
    const Vec2 size = cam ? cam->TargetSize() : Vec2(540, 1170);
    const bool wide = size.x > size.y;
    const Vec3 settings = wide ? framingTransposerLandscapeSettings : framingTransposerMobileSettings;
    const float height = wide ? topFramingHeightLandscape : topFramingHeight;
    const Vec2 reach = TopViewReach(wide);
    if (reach.x <= 0 || settings.z <= 0 || height <= 0 || size.y <= 0) {
        return Vec3(0);
    }
    // The metres a pixel at the table's height, as the view frames the pockets, and the screen's axes on the table.
    const float half =
        std::max(reach.y / std::min(height, 1.0f), reach.x / (size.x / size.y) / std::min(settings.z, 1.0f));
    const float perPixel = 2 * half / size.y;
    const Quat turn = top.Rotation();
    return -(turn * Vec3(1, 0, 0)) * ((settings.x - 0.5f) * size.x * perPixel) -
           (turn * Vec3(0, 1, 0)) * ((settings.y - 0.5f) * size.y * perPixel);
}

float CameraController::FrameTopView(tivra::RectF room, bool whole) {
    const tivra::Camera* cam = activeCamera.TryGet();
    const Vec2 reach = TopViewReach(true);
    if (!cam || reach.x <= 0 || room.width <= 0 || room.height <= 0) {
        return room.x + room.width / 2;
    }
    const Vec2 size = cam->TargetSize();
    const bool wide = size.x > size.y;
    Vec3 settings(room.x / size.x + room.width / size.x / 2, room.y / size.y + room.height / size.y / 2,
                  room.width / size.x);
    float height = room.height / size.y;
    if (whole) {
        const Vec2 across = TableOutside(wide);
        const float scale = TopViewScale(room.Size(), wide, true);
        // The tray's side stands further out than the head's: the middle moves off the room's middle by half of
        // that.
        const float offset = (TableFoot() - TableHead()) / 2 * scale;
        Vec2 middle = room.Center();
        if (wide) {
            middle.x += offset;
        } else {
            middle.y -= offset;
            const float half = across.x / 2 * scale;
            middle.x = std::clamp(size.x / 2, room.x + half, std::max(room.x + half, room.XMax() - half));
        }
        // The view frames the pockets' group: its reach on the screen's two axes at that scale.
        const Vec2 framed = TopViewReach(wide);
        settings = Vec3(middle.x / size.x, middle.y / size.y, 2 * framed.x * scale / size.x);
        height = 2 * framed.y * scale / size.y;
    }
    Vec3& kept = wide ? framingTransposerLandscapeSettings : framingTransposerMobileSettings;
    float& keptHeight = wide ? topFramingHeightLandscape : topFramingHeight;
    if (glm::length(settings - kept) >= 1e-4f || std::abs(height - keptHeight) >= 1e-4f) {
        kept = settings;
        keptHeight = height;
        if (tivra::CameraRig* r = rig.TryGet(); r && r->HasView(TOP_DOWN)) {
            SetTransposerSettings(settings);
            r->View(TOP_DOWN).groupFramingHeight = height;
        }
    }
    return settings.x * size.x;
}

void CameraController::PlaceTopView() {
    if (topPresets.empty()) {
        return;
    }
    // The preset nearest in rotation to where the camera looks now; on the break, to the intro's.
    const PoolWorld* w = world.TryGet();
    Quat reference = CurrentPose().rotation;
    if (w && w->mode && w->mode->IsBreakTurn()) {
        if (tivra::CameraRig* r = rig.TryGet()) {
            reference = r->Evaluate(INTRO).rotation;
        }
    }
    const tivra::Camera* cam = activeCamera.TryGet();
    const tivra::Vec2 size = cam ? cam->TargetSize() : tivra::Vec2(540, 1170);
    const bool wide = size.x > size.y;
    const bool any =
        std::none_of(topPresets.begin(), topPresets.end(), [&](const CameraPreset& p) { return p.landscape == wide; });
    SetTransposerSettings(wide ? framingTransposerLandscapeSettings : framingTransposerMobileSettings);
    if (tivra::CameraRig* r = rig.TryGet(); r && r->HasView(TOP_DOWN)) {
        r->View(TOP_DOWN).groupFramingHeight = wide ? topFramingHeightLandscape : topFramingHeight;
    }
    float best = 1e9f;
    for (size_t i = 0; i < topPresets.size(); ++i) {
        if (!any && topPresets[i].landscape != wide) {
            continue;
        }
        // The turn between the two, as glm::angle takes it, on the engine's exact arc cosine.
        const Quat between = glm::normalize(reference) * glm::inverse(topPresets[i].Rotation());
        const float angle = 2 * tivra::exact::Acos(std::clamp(between.w, -1.0f, 1.0f));
        const float folded = std::min(angle, 2 * tivra::kPi - angle);
        if (folded < best - 1e-6f) {
            best = folded;
            topPreset = int(i);
        }
    }
}

void CameraController::PlaceDropView() {
    if (dropPresets.empty()) {
        return;
    }
    const CameraPose now = CurrentPose();
    Vec3 reference = now.Forward();
    if (glm::length(reference - Vec3(0, -1, 0)) < 1e-5f) {
        reference = now.rotation * Vec3(0, 1, 0);
    }
    float best = -1e9f;
    for (size_t i = 0; i < dropPresets.size(); ++i) {
        const float d = glm::dot(dropPresets[i].Forward(), reference);
        if (d > best) {
            best = d;
            dropPreset = int(i);
        }
    }
}

void CameraController::BallShot(float power) {
    shotForce = std::clamp(power, 0.0f, 1.0f);
    if (current == PERSPECTIVE) {
        ChangeToCinematic();
    } else if (current == TOP_DOWN) {
        waitingForContact = true;
    }
}

void CameraController::FirstContact() {
    // The first ball, cushion or pocket contact of a shot sends a watching camera to the drop camera.
    if (waitingForContact && (current == TOP_DOWN || current == CINEMATIC)) {
        waitingForContact = false;
        ChangeToTransitionToDrop();
    }
}

void CameraController::BallsStopped() {
    shotForce = -1;
    waitingForContact = false;
}

void CameraController::CueShown() {
    // Once the view behind the cue has been seen, every turn's start sets it back, whichever view shows.
    if (const PoolWorld* w = world.TryGet(); w && perspectiveSeen) {
        perspective.Reset(w->BallPosition(0), w->CueRotation());
    }
}

Vec3 CameraController::MovingGroupCentre() const {
    const tivra::CameraTargetGroup* g = movingGroup.TryGet();
    return g && g->HasWeight() ? g->Centre() : Vec3(0);
}

std::optional<float> CameraController::ProcessRawRotation(float delta) {
    PoolWorld* w = world.TryGet();
    if (current != PERSPECTIVE || !w) {
        return delta;
    }
    const BallMovementSystem* t = w->table.TryGet();
    const AimCollision aim = w->CurrentAim();
    return perspective.ProcessRawRotation(delta, w->CueRotation(), aim, [t](float rotation) {
        return t ? CalculateAimLine(*t, DirectionFromRotation(rotation)) : AimCollision{};
    });
}

void CameraController::OnRawRotation(float delta) {
    PoolWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // The view takes the turn as it looks: a lock on a ball or a cushion can refuse it.
    if (const std::optional<float> turn = ProcessRawRotation(delta)) {
        w->cue.CueProcessedRotationEvent.Raise(*turn);
    }
}

namespace {

tivra::Vec2 ScreenSize(const tivra::Camera* camera) {
    const tivra::Vec2 size = camera ? camera->TargetSize() : tivra::Vec2(540, 1170);
    return {std::max(1.0f, size.x), std::max(1.0f, size.y)};
}

}  // namespace

void CameraController::OnCameraUpDown(const tivra::PointerEvent& e) {
    perspective.DragUpDown(e.delta.y / ScreenSize(activeCamera.TryGet()).y);
}

void CameraController::OnCameraMoveLeftRight(const tivra::PointerEvent& e) {
    // A press only starts the swing; each drag step turns the camera by the finger's way across.
    if (e.delta.x != 0) {
        perspective.DragLeftRight(e.delta.x / ScreenSize(activeCamera.TryGet()).x);
    }
}

void CameraController::OnCameraReturn(const tivra::PointerEvent&) {
    tivra::Log::Info(tivra::Format("[{0}] Pan ended at: {1}", "PerspectiveView",
                                   tivra::Format("{0:0.00}", perspective.PanInputYaw())));
    perspective.DragEnded();
}

void CameraController::OnCuePanClicked() {
    if (const PoolWorld* w = world.TryGet()) {
        perspective.CuePan(w->BallPosition(0));
    }
}

void CameraController::OnTargetPanClicked() {
    perspective.TargetPan();
}

void CameraController::OnFixedUpdate() {
    if (current == PERSPECTIVE || (current == AIMING_TRANSITION && aimTarget == PERSPECTIVE)) {
        perspective.Step(tivra::Time::FixedDeltaTime());
    }
}

void CameraController::HideLampsFromAbove() {
    if (tivra::Camera* cam = activeCamera.TryGet()) {
        // The hanging lamps would hide the table from above, and the flight down from there passes through them;
        // a view that rises over them after a shot leaves them out too.
        const bool high = IsCamera2D() || current == AIMING_TRANSITION || cam->Owner().Position().y > kOverTheLamps;
        cam->cullingMask = high ? ~(1u << kLampLayer) : ~0u;
    }
}

void CameraController::OnEnable() {
    // After every late update, the rig's among them: the camera stands where it is drawn from.
    lampStage = tivra::Engine::Get().AddStage(tivra::FrameStage::Layout, [this] { HideLampsFromAbove(); });
}

void CameraController::OnDisable() {
    if (lampStage >= 0) {
        tivra::Engine::Get().RemoveStage(lampStage);
        lampStage = -1;
    }
}

void CameraController::OnUpdate() {
    Build();
    tivra::CameraRig* r = rig.TryGet();
    PoolWorld* w = world.TryGet();
    if (!r) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    const float scale = w ? float(w->clock.TimeScale()) : 1.0f;
    // The menu and the outro travel their paths while they are live.
    if (menuRotation && menuPath) {
        menuPosition = menuPath->Standardize(menuPosition + menuSpeed * dt, pathUnits);
        r->View(MENU).pathPosition = menuPosition;
    }
    if (outroRotation && outroPath) {
        outroPosition = outroPath->Standardize(outroPosition + outroSpeed * dt, pathUnits);
        r->View(OUTRO).pathPosition = outroPosition;
    }
    {
        // From the chosen end of the table, framing the pockets; with no pockets yet, the table's middle. The camera
        // stands straight over the point the screen's middle shows, so that where the table's middle lies off the
        // screen's middle, a blend into the view lands where the view rests.
        const CameraPreset& top = topPresets[size_t(topPreset)];
        tivra::CameraView& v = r->View(TOP_DOWN);
        const Vec3 offset = TopViewOffset(top);
        v.position = top.position + offset;
        v.target = top.lookAt - Vec3(top.lookAt.x, 0, top.lookAt.z) + offset;
        v.up = top.up;
        v.screenPosition = {0.5f, 0.5f};
    }
    if (w) {
        if (current == PERSPECTIVE || current == AIMING_TRANSITION) {
            const AimCollision aim = w->CurrentAim();
            perspective.OnRotationChange(w->CueRotation());
            // The view hears what the aim meets when that changes: heard every frame, its snap would take back
            // a pan as soon as the finger moved it.
            const auto same = [](const AimCollision& a, const AimCollision& b) {
                return a.kind == b.kind && a.TargetBall == b.TargetBall && a.HitPosition == b.HitPosition &&
                       a.CueReflect == b.CueReflect && a.OtherBallReflect == b.OtherBallReflect &&
                       a.DistanceToHitFromCueball == b.DistanceToHitFromCueball;
            };
            if (!heardAim || !same(*heardAim, aim)) {
                heardAim = aim;
                perspective.OnAimChanged(
                    aim, w->CueRotation(), w->BallPosition(0),
                    aim.kind == AimCollision::Kind::Ball ? w->BallPosition(aim.TargetBall) : aim.HitPosition);
            }
        } else {
            heardAim.reset();
        }
        tivra::CameraView& p = r->View(PERSPECTIVE);
        p.position = perspective.Position();
        p.rotation = perspective.Rotation();
        p.fieldOfView = perspective.FieldOfView();
        // Behind a ball close to a cushion the camera would sit in the rail: it rises over it and keeps looking
        // at what it looked at.
        const float railTop = TableInfo::kCushionHeight + 0.02f;
        const float outside =
            std::max(std::abs(p.position.x) - TableInfo::kHalfWidth, std::abs(p.position.z) - TableInfo::kHalfLength);
        if (outside > -0.02f && p.position.y < railTop + minimumHeightOverRail) {
            const Vec3 look = p.position + p.rotation * Vec3(0, 0, 1);
            p.position.y = railTop + minimumHeightOverRail;
            p.rotation = LookRotation(look - p.position, Vec3(0, 1, 0));
        }
    }
    r->View(DROP).position = dropPresets[size_t(dropPreset)].position;
    UpdateTransitions(dt * scale);
    UpdatePocketView(dt * scale);
}

void CameraController::OnBreakPocketCamera(std::optional<Vec3> anchor) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r || !r->HasView(POCKET_BALL) || !anchor) {
        return;
    }
    // Look at the pocket nearest the anchor, from where the view stands now.
    Vec3 pocket = TableInfo::PocketCentre(0);
    for (int i = 1; i < TableInfo::kPocketCount; ++i) {
        const Vec3 p = TableInfo::PocketCentre(i);
        if (glm::length(Vec3(p.x - anchor->x, 0, p.z - anchor->z)) <
            glm::length(Vec3(pocket.x - anchor->x, 0, pocket.z - anchor->z))) {
            pocket = p;
        }
    }
    const tivra::CameraView& v = r->View(POCKET_BALL);
    pocketFromPosition = v.position;
    pocketFromTarget = v.target;
    pocketToPosition = *anchor;
    pocketToTarget = pocket;
    pocketFlight = 0;
}

void CameraController::UpdatePocketView(float dt) {
    tivra::CameraRig* r = rig.TryGet();
    if (pocketFlight >= 1 || !r || !r->HasView(POCKET_BALL)) {
        return;
    }
    pocketFlight = std::min(1.0f, pocketFlight + dt / std::max(0.01f, pocketFlightSeconds));
    const float k = tivra::Evaluate(tivra::Ease::InOutSine, pocketFlight);
    tivra::CameraView& v = r->View(POCKET_BALL);
    v.position = glm::mix(pocketFromPosition, pocketToPosition, k);
    v.target = glm::mix(pocketFromTarget, pocketToTarget, k);
}

void CameraController::UpdateTransitions(float dt) {
    tivra::CameraRig* r = rig.TryGet();
    if (!transitionRunning || !r) {
        return;
    }
    if (transitionDelay > 0) {
        --transitionDelay;
        return;
    }
    PoolWorld* w = world.TryGet();
    if (current == AIMING_TRANSITION) {
        const CameraPose target = r->Evaluate(aimTarget);
        const float t = Progress(transitionElapsed, aimingTransitionSeconds);
        const float p = std::clamp(aimPositionCurve.Evaluate(t), 0.0f, 1.0f);
        const float rot = std::clamp(aimRotationCurve.Evaluate(t), 0.0f, 1.0f);
        const float f = std::clamp(aimFocusCurve.Evaluate(t), 0.0f, 1.0f);
        tivra::CameraView& v = r->View(AIMING_TRANSITION);
        v.fieldOfView = transitionStart.fieldOfView + t * (target.fieldOfView - transitionStart.fieldOfView);
        v.position = transitionStart.position + p * (target.position - transitionStart.position);
        const Quat q1 = tivra::Slerp(transitionStart.rotation, target.rotation, rot);
        const AimCollision aim = w ? w->CurrentAim() : AimCollision{};
        const Vec3 focus = aim.kind != AimCollision::Kind::Nothing ? aim.HitPosition : v.position + target.Forward();
        const Vec3 up = aimTarget == TOP_DOWN ? topPresets[size_t(topPreset)].up : Vec3(0, 1, 0);
        v.rotation = tivra::Slerp(q1, LookRotation(focus - v.position, up), f);
        transitionElapsed += dt;
        if (t >= 1) {
            transitionRunning = false;
            ChangeToView(aimTarget);
        }
    } else if (current == TRANSITION_TO_DROP) {
        const CameraPose drop = r->Evaluate(DROP);
        const float duration = dropTransitionSeconds * dropTimeScalar;
        const float t = std::abs(duration) < 1e-6f
                            ? (transitionElapsed >= 0 ? 1.0f : 0.0f)
                            : std::clamp((transitionElapsed - dropWaitSeconds * dropWaitScalar) / duration, 0.0f, 1.0f);
        tivra::CameraView& v = r->View(TRANSITION_TO_DROP);
        v.fieldOfView = transitionStart.fieldOfView + t * (drop.fieldOfView - transitionStart.fieldOfView);
        v.position = transitionStart.position +
                     std::clamp(dropPositionCurve.Evaluate(t), 0.0f, 1.0f) * (drop.position - transitionStart.position);
        const Quat q1 =
            Nlerp(transitionStart.rotation, drop.rotation, std::clamp(dropRotationCurve.Evaluate(t), 0.0f, 1.0f));
        v.rotation = Nlerp(q1, LookRotation(MovingGroupCentre() - v.position, Vec3(0, 1, 0)),
                           std::clamp(dropFocusCurve.Evaluate(t), 0.0f, 1.0f));
        transitionElapsed += dt;
        if (t >= 1) {
            transitionRunning = false;
            ChangeToDrop();
        }
    }
}

}  // namespace Tivra3PrimePool
