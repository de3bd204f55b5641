/*
 * Builds golfers out of simple shapes and plays their poses and swings. A state of the round is
 * mapped to a pose. The swing pose also picks a clip timed by the round's tuning and starts its
 * clock at 0. StepSwing moves that clock and raises the clip's events on the round's hub, and
 * PoseSwing then turns the shoulder pivot and the head to match the same clock. State and avatar
 * changes are ignored until Initialize has run. The character copies pose and club out of the
 * golfer, so the golfer's own fields must be set before the character is told to update.
 */
#include "games/golf/presentation/golfer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/golf_effects.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;
using tivra::Color;

// Eases from 0 to 1 with no speed at either end, so a turn starts and stops without a jerk. Input
// outside 0 to 1 is clamped: 0.25 gives 0.0625 * 2.5 = 0.156, and 3 gives 1.
float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Indexed by club class, 0 to 4. The built models take these names, and the order has to match
// kClubLengths, the slots in BuildGolferCharacter and the list in GolferCharacter::Club.
constexpr const char* kClubNames[] = {"club_Driver", "club_Wood", "club_Iron", "club_Wedge", "club_Putter"};

tivra::SceneObject* Solid(tivra::SceneObject* parent, const char* name, tivra::MeshPtr mesh, Color color,
                          float roughness = 0.8f) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* renderer = object->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = tivra::LitMaterial::Make(color, roughness);
    return object;
}

// Metres from the hands to the head's centre. Both the shaft and ClubHeadPoint read this table,
// which keeps the head on the end of its shaft when a length changes.
constexpr float kClubLengths[] = {1.12f, 1.06f, 0.98f, 0.92f, 0.88f};

// A club of its class: a shaft of its length and a head of its shape.
tivra::MeshPtr ClubMesh(int club) {
    // The index is used as it comes, so the caller must pass 0 to 4.
    const float length = kClubLengths[club];
    tivra::MeshPtr head;
    switch (club) {
        case 0:
        case 1:
            head = kit::Sphere(club == 0 ? 0.07f : 0.055f, 12, 8);
            break;
        case 4:
            head = kit::RoundedBox({0.13f, 0.03f, 0.03f}, 0.008f);
            break;
        default:
            head = kit::RoundedBox({0.09f, 0.06f, 0.015f}, 0.006f);
            break;
    }
    // The shaft's centre is put half its length down so that its upper end is at the model's
    // origin. The driver's centre is at -0.56, its shaft runs from 0 to -1.12 and its head sits at
    // -1.12.
    return kit::Merge({{kit::Cylinder(0.011f, length, 8), kit::Place({0, -length * 0.5f, 0})},
                       {head, kit::Place(ClubHeadPoint(club))}});
}

}  // namespace

// Out-of-range clubs take the nearest end of the table: 7 names the putter and -1 the driver.
const char* ClubModelName(int club) {
    return kClubNames[std::clamp(club, 0, 4)];
}

// The head stands 0.035 to the side of the shaft's line. BuildGolferCharacter works back from this
// point to place the model, so it must be where ClubMesh really puts the head.
Vec3 ClubHeadPoint(int club) {
    return {0.035f, -kClubLengths[std::clamp(club, 0, 4)], 0};
}

float GolferSwingClip::AngleAt(float time) const {
    if (time <= 0) {
        return 0;
    }
    // A downswing longer than the strike time leaves no backswing, and the clip starts from the
    // top.
    const float top = std::max(strike - downswing, 0.0f);
    if (time < top) {
        return backswing * (time / top);
    }
    if (time < strike) {
        return backswing * (1 - (time - top) / (strike - top));
    }
    // The 0.3 s is separate from the clip's finish time. With the default finish of 0.5 s the club
    // holds its end pose for the last 0.2 s, and keeps holding it for as long as the clock runs
    // on.
    return -std::min((time - strike) / 0.3f, 1.0f) * backswing * 0.9f;
}

// Fields not set for a state keep the clip's defaults, so a full shot has a backswing of 110
// degrees, a downswing of 0.25 s and a finish of 0.5 s.
GolferSwingClip SwingClipFor(EState state, const FlowTuning& tuning) {
    GolferSwingClip clip;
    switch (state) {
        case EState::PreShot:
            // The clock starts on entering the state, before the wait is over, so the wait is
            // counted into the strike time. The longer it is, the slower the club goes back.
            clip.strike = tuning.preShotTime + tuning.swingStrikeTime;
            break;
        case EState::PrePutt:
            // A putt's stroke is as long through as back.
            clip.strike = tuning.prePuttTime + tuning.puttStrikeTime;
            clip.downswing = clip.strike * 0.4f;
            clip.backswing = 25;
            break;
        default:  // a practice swing
            clip.strike = tuning.swingStrikeTime;
            // The downswing is a share of the strike time, so a short practice swing still has a
            // backswing: a strike at 1.0 s reaches the top at 0.7 s.
            clip.downswing = tuning.swingStrikeTime * 0.3f;
            break;
    }
    return clip;
}

// Null for a number outside 0 to 4 and for a slot with no model, so callers test the result.
tivra::SceneObject* GolferCharacter::Club(int club) const {
    const tivra::Ref<tivra::SceneObject>* models[] = {&club_Driver, &club_Wood, &club_Iron, &club_Wedge, &club_Putter};
    return club >= 0 && club < 5 ? models[club]->TryGet() : nullptr;
}

// A parameter that was not set reads as 0, which is the idle pose for "State" and the driver for
// "ClubState".
float AvatarAnimator::GetFloat(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? 0.0f : it->second;
}

void GolferCharacter::UpdateState() {
    const Golfer* g = golfer.TryGet();
    if (!g) {
        return;
    }
    switch (g->mode) {
        case Golfer::EMode::Opening:
            animator.controller = AvatarAnimator::kOpeningController;
            break;
        case Golfer::EMode::StartScreen:
            animator.controller = AvatarAnimator::kStartScreenController;
            break;
        case Golfer::EMode::InGame:
            animator.controller = AvatarAnimator::kInGameController;
            // The pose parameter is passed on in play alone. In the other modes it keeps its last
            // value.
            UpdateAvatarAnimState();
            break;
        case Golfer::EMode::EndScreen:
        case Golfer::EMode::CharacterSelect:
            animator.controller = AvatarAnimator::kEndScreenController;
            break;
    }
    // Runs for every mode, since the right club model has to be in the hands on the cinematic
    // screens too.
    UpdateClub();
}

void GolferCharacter::UpdateAvatarAnimState() {
    const Golfer* g = golfer.TryGet();
    // A hidden character keeps its old parameters. It catches up when it is shown, because
    // Golfer::UpdateCharacter activates it before calling UpdateState.
    if (g && animator.enabled && Owner().ActiveInHierarchy()) {
        animator.SetInteger(AvatarAnimator::kState, int(g->AvatarAnimState()));
    }
}

void GolferCharacter::UpdateClub() {
    const Golfer* g = golfer.TryGet();
    if (!g) {
        return;
    }
    for (int club = 0; club < 5; ++club) {
        if (tivra::SceneObject* model = Club(club)) {
            // One comparison both shows the club in use and hides the other four, so no earlier
            // club can stay in the hands.
            model->SetActive(club == int(g->ClubVisState()));
        }
    }
    if (g->mode == Golfer::EMode::InGame && animator.enabled && Owner().ActiveInHierarchy()) {
        animator.SetFloat(AvatarAnimator::kClubState, float(int(g->ClubVisState())));
    }
}

Vec2 GolferCharacter::HeadPose(int state, float clubState, float clock, float impactTime) {
    using A = Golfer::EAvatarAnimState;
    // The class is held as a float, so the test sits half a step below the putter's number: with
    // the putter at 4, anything from 3.5 up counts.
    const bool putter = clubState >= float(int(EClubVisState::Putter)) - 0.5f;
    switch (A(state)) {
        case A::Idle:
            // Swings 20 degrees to either side, a full round trip taking about 10.5 s.
            return Vec2(20 * std::sin(clock * 0.6f), 0);
        case A::Ready: {
            // Every four seconds (three over a putt) a look down the line, held a moment, then back to the ball.
            const float every = putter ? 3.0f : 4.0f, far = putter ? 45.0f : 70.0f;
            // The cycle starts with the glance, so one comes as soon as the pose is entered. A
            // negative clock is raised to 0 because fmod keeps the sign of its input.
            const float t = std::fmod(std::max(clock, 0.0f), every);
            const float look = t < 1.2f ? std::sin(std::min(t / 1.2f, 1.0f) * 3.14159265f) : 0.0f;
            // The factor 1.6 pushes the middle of the sine past 1, where the clamp holds it: the
            // head stays fully turned from about 0.26 s to 0.94 s. At clock 4.6 without the
            // putter, t is 0.6 and the pose is yaw 70, pitch 5. From t = 1.2 on it is yaw 0, pitch
            // 25.
            const float glance = SmoothStep(std::min(look * 1.6f, 1.0f));
            return Vec2(far * glance, 25 * (1 - glance) + 5 * glance);
        }
        case A::ActionPullback:
            return Vec2(0, 30);
        case A::ActionSwing: {
            // After the ball: up and round over the 0.4 s after the impact.
            const float after = SmoothStep(std::clamp((clock - impactTime) / 0.4f, 0.0f, 1.0f));
            return Vec2((putter ? 40.0f : 60.0f) * after, 30 * (1 - after));
        }
    }
    return Vec2(0);
}

void GolferCharacter::PoseHead(float clock, float impactTime) {
    // Under the other controllers the head is left as it is, since the rigs' own clips pose it and
    // a turn set here would fight them.
    if (!animator.enabled || animator.controller != AvatarAnimator::kInGameController) {
        return;
    }
    const Vec2 pose = HeadPose(animator.GetInteger(AvatarAnimator::kState),
                               animator.GetFloat(AvatarAnimator::kClubState), clock, impactTime);
    // The nod is applied first and the turn second, about the upright axis. The head then nods in
    // the direction it faces; the other order would tilt it sideways.
    const glm::quat turn =
        glm::angleAxis(glm::radians(pose.x), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(pose.y), Vec3(1, 0, 0));
    // The cap is a sibling of the head, not its child, so it needs the same turn. The names are
    // those given in BuildGolferCharacter.
    for (const char* part : {"Head", "Cap"}) {
        if (tivra::SceneObject* o = Owner().FindDeep(part)) {
            o->SetLocalRotation(turn);
        }
    }
}

void GolferCharacter::TriggerStrikeFX() {
    const Golfer* g = golfer.TryGet();
    const GWorld* w = g ? g->world.TryGet() : nullptr;
    VFXMgr* vfx = g ? g->effects.TryGet() : nullptr;
    const tivra::SceneObject* point = StrikeFXPoint.TryGet();
    if (!w || !w->controller || !vfx || !point) {
        return;
    }
    // A lie may have no strike effect, and then nothing is shown.
    if (const std::optional<EVFX> kind = StrikeEffect(w->controller->CurrentShotParams().shotContext)) {
        // The point hangs from the swing pivot, so its position is right for a strike only while
        // the pivot is at the impact angle. StepSwing sets that angle before the impact event.
        vfx->Trigger(*kind, point->Position());
    }
}

// Comes at the top of the backswing. SetAvatarAnimState raises the same channel on entering the
// swing, so a listener can hear it twice in one swing.
void Character_AnimEvents::AnimEvent_BeginSwing() {
    const GolferCharacter* c = golferCharacter.TryGet();
    const Golfer* g = c ? c->golfer.TryGet() : nullptr;
    if (GameDelegates* hub = g ? g->Hub() : nullptr) {
        hub->playerAvatarBeginSwing.Raise();
    }
}

void Character_AnimEvents::AnimEvent_Impact() {
    GolferCharacter* c = golferCharacter.TryGet();
    const Golfer* g = c ? c->golfer.TryGet() : nullptr;
    const GWorld* w = g ? g->world.TryGet() : nullptr;
    if (!w || !w->controller) {
        return;
    }
    // A practice swing strikes nothing.
    if (w->controller->PracticeSwingCount() == 0) {
        // Shown before the strike is raised, while the shot's parameters and the pivot are still
        // as they were at the impact; listeners to the strike may change either.
        c->TriggerStrikeFX();
    }
    w->delegates->playerAvatarStrikeBall.Raise();
}

void Character_AnimEvents::AnimEvent_CompleteSwing() {
    const GolferCharacter* c = golferCharacter.TryGet();
    const Golfer* g = c ? c->golfer.TryGet() : nullptr;
    if (GameDelegates* hub = g ? g->Hub() : nullptr) {
        hub->playerAvatarCompleteSwing.Raise();
    }
}

// The list must be in type order and hold at least one entry: a type past its end gets the first
// golfer.
const GolferAvatarTuning& GolferAvatarTuningLibrary::GetGolferAvatarTuning(GolferAvatarTuning::EType type) const {
    const size_t index = size_t(type);
    return index < golferAvatarTunings.size() ? golferAvatarTunings[index] : golferAvatarTunings.front();
}

const GolferAvatarTuningLibrary& GameGolfers() {
    static const GolferAvatarTuningLibrary kLibrary = [] {
        GolferAvatarTuningLibrary library;
        // The order follows EType, because the lookup uses the type as an index. Each row is name,
        // type, height, shirt, trousers, skin and cap, and the name also becomes the scene
        // object's name.
        library.golferAvatarTunings = {
            {"Brannoc", GolferAvatarTuning::EType::Brannoc, 1.0f, Color::Hex(0xe9f2ff), Color::Hex(0x2b3a55),
             Color::Hex(0xf0c8a0), Color::Hex(0xd6333a)},
            {"Tilvane", GolferAvatarTuning::EType::Tilvane, 0.94f, Color::Hex(0xff8fa3), Color::Hex(0xf4f4f4),
             Color::Hex(0x9c6b48), Color::Hex(0x2aa6a0)},
            {"Orvel", GolferAvatarTuning::EType::Orvel, 1.06f, Color::Hex(0x4fb3e8), Color::Hex(0xd9c7a0),
             Color::Hex(0xd9a77f), Color::Hex(0x1f3f7a)},
        };
        return library;
    }();
    return kLibrary;
}

tivra::SceneObject* BuildGolferCharacter(tivra::SceneObject& parent, const GolferAvatarTuning& tuning) {
    tivra::SceneObject* character = parent.CreateChild(tuning.name);
    // Scales the whole character, so everything below is laid out for a height of 1. With a height
    // of 1.06 the head's centre, at 1.72 here, ends up at about 1.82.
    character->SetLocalScale(tuning.height);
    Solid(character, "Legs",
          kit::Merge({{kit::Capsule(0.09f, 0.85f), kit::Place({-0.11f, 0.45f, 0})},
                      {kit::Capsule(0.09f, 0.85f), kit::Place({0.11f, 0.45f, 0})}}),
          tuning.trousers);
    Solid(character, "Body", kit::Capsule(0.2f, 0.7f), tuning.shirt)->SetLocalPosition({0, 1.2f, 0});
    Solid(character, "Head", kit::Sphere(0.13f, 16, 10), tuning.skin)->SetLocalPosition({0, 1.72f, 0});
    Solid(character, "Cap", kit::Sphere(0.14f, 16, 8), tuning.cap)->SetLocalPosition({0, 1.78f, 0.01f});
    const Vec3 shoulders(0, 1.42f, 0.12f);
    tivra::SceneObject* swing = character->CreateChild("Swing");
    swing->SetLocalPosition(shoulders);
    Solid(swing, "Arms", kit::Capsule(0.06f, 0.62f), tuning.shirt)->SetLocalPosition({0, -0.32f, 0.05f});
    auto* parts = character->AddComponent<GolferCharacter>();
    // The events sit on the pivot and the character's parts on its root. StepSwing finds the
    // events by searching the root's children.
    auto* events = swing->AddComponent<Character_AnimEvents>();
    events->golferCharacter = tivra::Ref(parts);
    // Where the ball sits at the impact, in the swing's frame (the character is scaled by its height): every club
    // is leaned from the hands so that its head's centre meets it there, and strikes show from that point.
    const float scale = tuning.height > 0 ? tuning.height : 1.0f;
    // Dividing by the scale cancels the character's own scaling, so the ball is 0.75 m from the
    // feet for every height. At height 1 this gives (0, -1.38, 0.63) from the shoulders; at 1.06
    // it gives about (0, -1.38, 0.59).
    const Vec3 ball = Vec3(0, kBallHeadHeight, kBallReach) / scale - shoulders;
    const Vec3 hands(0, -0.55f, 0.08f);
    const Vec3 shaft = Normalized(ball - hands);
    // Turns a shaft that hangs straight down onto the line from hands to ball. At height 1 that
    // line is (0, -0.83, 0.55), a lean of about 33.5 degrees.
    const glm::quat lean = glm::angleAxis(-std::atan2(shaft.z, -shaft.y), Vec3(1, 0, 0));
    tivra::Ref<tivra::SceneObject>* slots[] = {&parts->club_Driver, &parts->club_Wood, &parts->club_Iron,
                                               &parts->club_Wedge, &parts->club_Putter};
    for (int club = 0; club < 5; ++club) {
        tivra::SceneObject* model = Solid(swing, kClubNames[club], ClubMesh(club), Color::Hex(0xb8c0c8), 0.3f);
        model->SetLocalRotation(lean);
        // Solved from the head's end: position plus the leaned head point equals the ball. The
        // hands set the lean but not the grip, so a long driver reaches up past them and a short
        // putter starts below them.
        model->SetLocalPosition(ball - lean * ClubHeadPoint(club));
        *slots[club] = tivra::Ref(model);
    }
    tivra::SceneObject* strike = swing->CreateChild("StrikeFXPoint");
    strike->SetLocalPosition(ball);
    parts->StrikeFXPoint = tivra::Ref(strike);
    return character;
}

// May be called again: characters already built are kept, and one is made for each of the skin's
// types that has none.
void Golfer::Initialize(ESkin skin, int playerAvatarIndex, EState state) {
    using T = GolferAvatarTuning::EType;
    validAvatarTypes = skin == ESkin::PN ? std::vector<T>{T::Tilvane, T::Orvel} : std::vector<T>{T::Brannoc};
    for (const T type : validAvatarTypes) {
        if (!characters[size_t(type)].TryGet()) {
            tivra::SceneObject* character = BuildGolferCharacter(Owner(), GameGolfers().GetGolferAvatarTuning(type));
            // Must be set before the updates below, since a character without its golfer ignores
            // them.
            character->GetComponent<GolferCharacter>()->golfer = tivra::Ref(this);
            characters[size_t(type)] = tivra::Ref(character);
        }
    }
    // Set before the two calls below because both return at once without it.
    hasInitialized = true;
    OnPlayerAvatarIndexChanged(playerAvatarIndex);
    OnGameStateChanged(state);
}

void Golfer::OnPlayerAvatarIndexChanged(int playerAvatarIndex) {
    // While characters are being selected, the index does not switch the golfer or hide anyone.
    if (!hasInitialized || mode == EMode::CharacterSelect) {
        return;
    }
    if (validAvatarTypes.empty()) {
        tivra::Log::Error("OnPlayerAvatarIndexChanged Failing - No Valid Avatar Types");
        return;
    }
    const int count = int(validAvatarTypes.size());
    // Wraps any index into the list, negative ones too, as % keeps the sign in C++. With two
    // types, 3 gives 1, and -1 gives (-1 + 2) % 2 = 1.
    avatarType = validAvatarTypes[size_t(((playerAvatarIndex % count) + count) % count)];
    UpdateCharacter();
}

Golfer::EAvatarAnimState Golfer::AnimStateFor(EState state, EAvatarAnimState current) {
    return AnimStateOf(state).value_or(current);
}

// A state that returns none leaves the pose alone, which lets a swing play on to its finish when
// the round moves to such a state after the strike.
std::optional<Golfer::EAvatarAnimState> Golfer::AnimStateOf(EState state) {
    switch (state) {
        case EState::ExecuteIdle:
        case EState::PuttingIntro:
        case EState::PuttingIdle:
        case EState::PuttingAutoIntro:
        case EState::PuttingCameraDrag:
        case EState::ShotOutro:
            return EAvatarAnimState::Ready;
        case EState::ExecuteEngaged:
        case EState::PuttingEngaged:
        case EState::PuttingAuto:
            return EAvatarAnimState::ActionPullback;
        case EState::PracticeSwingSuccess:
        case EState::PracticeSwingFail:
        case EState::PreShot:
        case EState::PrePutt:
            return EAvatarAnimState::ActionSwing;
        default:
            return std::nullopt;
    }
}

void Golfer::OnGameStateChanged(EState state) {
    if (!hasInitialized) {
        return;
    }
    // Recorded first, because SetAvatarAnimState picks the swing's clip by it.
    lastState = state;
    if (const std::optional<EAvatarAnimState> next = AnimStateOf(state)) {
        SetAvatarAnimState(*next);
    }
}

GameDelegates* Golfer::Hub() const {
    const GWorld* w = world.TryGet();
    return w ? w->delegates.get() : nullptr;
}

void Golfer::SetAvatarAnimState(EAvatarAnimState next) {
    const EAvatarAnimState previous = avatarAnimState;
    GameDelegates* hub = Hub();
    if (previous == EAvatarAnimState::ActionSwing && next != EAvatarAnimState::ActionSwing) {
        // The negative clock marks the swing as over before listeners hear of it. StepSwing checks
        // for this after each event and stops.
        swingClock = -1;
        if (hub) {
            hub->playerAvatarCompleteSwing.Raise();
        }
    }
    // Going between states that share a pose keeps the clock, so the glance down the line does not
    // start over.
    if (next != previous) {
        stateClock = 0;
    }
    // Stored before the update below, which reads it back through AvatarAnimState.
    avatarAnimState = next;
    if (GolferCharacter* character = CurrentGolferCharacter()) {
        character->UpdateState();
    }
    // Also runs when a swing follows a swing, such as a practice swing and then the shot: the new
    // clip starts from 0, and no completion is raised for the one it replaces.
    if (next == EAvatarAnimState::ActionSwing) {
        const GWorld* w = world.TryGet();
        // With no round to ask, the default tuning times the clip, so a golfer outside play can
        // still swing.
        swingClip = SwingClipFor(lastState, w && w->controller ? w->controller->Tunings().flow : FlowTuning{});
        swingClock = 0;
        swingEventsFired = 0;
        if (hub) {
            hub->playerAvatarBeginSwing.Raise();
        }
    }
}

void Golfer::StepSwing(float deltaTime) {
    if (swingClock < 0 || avatarAnimState != EAvatarAnimState::ActionSwing) {
        return;
    }
    swingClock += std::max(deltaTime, 0.0f);
    GolferCharacter* character = CurrentGolferCharacter();
    Character_AnimEvents* events =
        character ? character->Owner().GetComponentInChildren<Character_AnimEvents>(true) : nullptr;
    // Each event once, in clip order, on the frame whose step crosses its time.
    const float times[3] = {swingClip.BeginSwingTime(), swingClip.ImpactTime(), swingClip.CompleteSwingTime()};
    // A loop, since one long step can cross several times: going from 1.3 to 1.7 s in the default
    // clip raises the beginning and then the strike.
    while (swingEventsFired < 3 && swingClock >= times[swingEventsFired]) {
        // Counted before the event is raised, so a listener that starts a new swing has its reset
        // count left intact.
        const int event = swingEventsFired++;
        if (!events) {
            // No character to animate: the events still come, straight from the golfer.
            if (GameDelegates* hub = Hub()) {
                GameDelegates::Channel<>* channels[] = {&hub->playerAvatarBeginSwing, &hub->playerAvatarStrikeBall,
                                                        &hub->playerAvatarCompleteSwing};
                channels[event]->Raise();
            }
        } else if (event == 0) {
            events->AnimEvent_BeginSwing();
        } else if (event == 1) {
            // The impact is seen, and its effect shown, with the club head at the ball.
            if (tivra::SceneObject* swing = CurrentSwing()) {
                // The clock has usually run a little past the impact, and the pivot still has the
                // last frame's angle. The clip's angle at the impact, 0, brings the strike point
                // onto the ball.
                swing->SetLocalRotation(glm::quat(glm::radians(Vec3(0, 0, swingClip.AngleAt(times[1])))));
            }
            events->AnimEvent_Impact();
        } else {
            events->AnimEvent_CompleteSwing();
        }
        // A listener may have ended the swing (the shot struck, the round over).
        if (swingClock < 0) {
            return;
        }
    }
}

// Only the shown character is updated. Another one takes the stored club when UpdateCharacter
// shows it.
void Golfer::OnWorkingClubChanged(EClubVisState club) {
    clubVisState = club;
    UpdateClub();
}

void Golfer::LockCharacter() {
    for (tivra::Ref<tivra::SceneObject>& character : characters) {
        tivra::SceneObject* object = character.TryGet();
        if (object && object != CurrentCharacter()) {
            tivra::Destroy(object);
            // Emptied so that the slot reads as absent from here on, and so that a later
            // Initialize would build the character again.
            character = {};
        }
    }
}

tivra::SceneObject* Golfer::CurrentCharacter() const {
    return characters[size_t(avatarType)].TryGet();
}

tivra::SceneObject* Golfer::CurrentSwing() const {
    tivra::SceneObject* character = CurrentCharacter();
    return character ? character->FindDeep("Swing") : nullptr;
}

std::array<tivra::SceneObject*, 3> Golfer::AllCharacters() const {
    return {characters[0].TryGet(), characters[1].TryGet(), characters[2].TryGet()};
}

void Golfer::UpdateCharacter() {
    if (!hasInitialized) {
        return;
    }
    for (const tivra::Ref<tivra::SceneObject>& character : characters) {
        if (tivra::SceneObject* object = character.TryGet()) {
            // Visibility is settled before the update below, as the animator's parameters are
            // written only on an active character.
            object->SetActive(object == CurrentCharacter());
        }
    }
    if (GolferCharacter* character = CurrentGolferCharacter()) {
        character->UpdateState();
    }
}

void Golfer::UpdateClub() {
    if (GolferCharacter* character = CurrentGolferCharacter()) {
        character->UpdateClub();
    }
}

GolferCharacter* Golfer::CurrentGolferCharacter() const {
    tivra::SceneObject* character = CurrentCharacter();
    return character ? character->GetComponent<GolferCharacter>() : nullptr;
}

void Golfer::PoseSwing(bool putt, float deltaTime) {
    // The pose's clock advances here and not in StepSwing, so this should run once a frame with
    // the frame's time. The default of 0 poses again without moving on.
    stateClock += std::max(deltaTime, 0.0f);
    if (GolferCharacter* character = CurrentGolferCharacter()) {
        const bool swinging = avatarAnimState == EAvatarAnimState::ActionSwing && swingClock >= 0;
        // During a swing the head needs the swing's clock, because the impact time is measured on
        // it.
        character->PoseHead(swinging ? swingClock : stateClock, swingClip.ImpactTime());
    }
    tivra::SceneObject* swing = CurrentSwing();
    if (!swing) {
        return;
    }
    // While the player pulls, the club is drawn part of the way back.
    float angle = 0;
    if (avatarAnimState == EAvatarAnimState::ActionPullback) {
        // The 25 and 110 repeat the backswings of the putt's and the shot's clips. At 30% the club
        // is held at 7.5 or 33 degrees; change them together.
        angle = (putt ? 25.0f : 110.0f) * 0.3f;
    } else if (swingClock >= 0) {
        angle = swingClip.AngleAt(swingClock);
    }
    // Set afresh on each call, so with neither a pull nor a swing the club returns to the address
    // at 0.
    swing->SetLocalRotation(glm::quat(glm::radians(Vec3(0, 0, angle))));
}

}  // namespace Tivra3PrimeGolf
