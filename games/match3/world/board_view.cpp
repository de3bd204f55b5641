/*
 * Shows a match-3 board on screen and turns pointer input into game messages. Runtime events reach
 * two warehouses, which map model ids to pooled gem and block objects, and a per-game logic
 * object, which builds the cells and the frame and reacts to resizes and the end of the game.
 * Short effects on gems and blocks advance in their per-frame updates through timers where a
 * negative value means idle; longer sequences run as routines whose handles are kept so that they
 * can be stopped or checked. Input goes the other way: pointer to cell, cell to gem id through the
 * model, then a message that is saved for replay and sent to the runtime.
 */
#include "games/match3/world/board_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite_mask.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "games/common/art/art_library.h"
#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"
#include "games/match3/world/board_actions.h"
#include "games/match3/world/game_proto_world.h"
#include "games/match3/world/hud_color_system.h"
#include "legacy/runtime.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeMatch3 {

using tivra::Color;
using tivra::Ref;
using tivra::SpriteRenderer;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;
using Tivra3PrimeLegacy::GameEndType;
using Tivra3PrimeLegacy::Tivra3Runtime;

namespace {

// Sorting orders of the board's layers; the code below adds small offsets to them. The frame lands
// at -15, the edge glow at -14, the cells at -10 and the gap tiles at -9, so a changed base must
// leave room for the offsets of its neighbours.
constexpr int kCellOrder = -10;
constexpr int kGemOrder = 0;
constexpr int kBlockOrder = 6;
// Lies past the darkening overlay at 10 and the red field at 11, so a gem raised by
// SetSortingGroupEnabled is ordered above both.
constexpr int kRaisedGemOrder = 20;
constexpr int kForegroundOrder = 10;

// Builds a child object with one sprite on it. The scale is local to the parent, and since gems,
// blocks and cells scale their own object to the cell size, 0.9 here keeps its proportion when the
// cells change size.
Ref<SpriteRenderer> Sprite(tivra::SceneObject* parent, const char* name, const std::string& picture, int order,
                           float scale = 1) {
    tivra::SceneObject* o = parent->CreateChild(name);
    o->SetLocalScale(scale);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = ArtLibrary::World(picture);
    r->sortingOrder = order;
    return Ref(r);
}

// Switches the sprite's whole object, not just the renderer. An empty handle is ignored, so
// callers need not check that the part exists.
void Show(const Ref<SpriteRenderer>& r, bool on) {
    if (SpriteRenderer* s = r.TryGet()) {
        s->Owner().SetActive(on);
    }
}

Tivra3Runtime* Runtime() {
    return Tivra3Runtime::Find();
}

// Registers a member function for one event id, or does nothing when there is no runtime. The pair
// of owner and method is also what identifies the subscription when GameLogic removes it.
template <typename T, typename E>
void Listen(T* owner, int id, void (T::*method)(const E&)) {
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
        runtime->AddEventListener(id, {owner, method});
    }
}

// The tests run from left to right and each one guards the next dereference, so a missing model,
// game or board simply counts as not idle.
bool BoardIdle() {
    Model* model = Model::GetModel();
    return model && model->HasGameplay() && model->Gameplay()._board && model->Gameplay()._board->IsIdle();
}

}  // namespace

// ---- Cells

void Cell::Init(int c, int r) {
    column = c;
    row = r;
    if (SpriteRenderer* bg = background.TryGet()) {
        // A negative baseAlpha means that the sprite's own opacity has not been read yet. It is
        // captured a single time because cells are reused after SetAlpha has faded them, and a
        // second reading would take the faded value as the new full opacity.
        if (baseAlpha < 0) {
            baseAlpha = bg->color.a;
        }
        // Cells are drawn just where the board's sprite mask covers them, so they come into view
        // as the frame unfolds, though they are placed at full size from the start.
        bg->maskInteraction = tivra::MaskInteraction::VisibleInsideMask;
    }
}

// The argument is a fraction of the captured opacity, not an absolute value: with a base of 0.8,
// an alpha of 0.5 gives 0.4. A cell that has not been through Init has a negative base, which is
// clamped to 0 and makes it transparent.
void Cell::SetAlpha(float alpha) {
    if (SpriteRenderer* bg = background.TryGet()) {
        bg->color = bg->color.WithAlpha(std::max(0.0f, baseAlpha) * alpha);
    }
}

void Cell::Select() {
    GameProtoWorld* world = GameProtoWorld::Find();
    if (!world) {
        return;
    }
    // The marker is made at the first selection and then kept, so later calls just switch the same
    // object on and off.
    if (!selection) {
        tivra::SceneObject* o = Owner().CreateChild("Selection");
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = ArtLibrary::World("selection");
        r->sortingOrder = kGemOrder + 3;
        selection = Ref(o);
    }
    selection->SetActive(true);
    // The marker appears in any case, but the gem wobbles just on a resting board.
    if (BoardIdle()) {
        if (Gem* gem = world->currentGame ? world->GemAt(column, row) : nullptr) {
            gem->PlaySpinAnim();
        }
    }
}

// Finds the gem through the cell's column and row at the time of the call, since Select keeps no
// handle to the gem it set spinning. Cells without a marker or a gem pass through unchanged, which
// lets LoadCells and the resize code call this freely.
void Cell::ClearSelection() {
    if (tivra::SceneObject* o = selection.TryGet()) {
        o->SetActive(false);
    }
    GameProtoWorld* world = GameProtoWorld::Find();
    if (Gem* gem = world && world->currentGame ? world->GemAt(column, row) : nullptr) {
        gem->ClearSpinAnim();
    }
}

// ---- Gems

Color Gem::GetColor(GemColor color) {
    switch (color) {
        case GemColor::Red:
            return Color(242 / 255.0f, 15 / 255.0f, 15 / 255.0f);
        case GemColor::Green:
            return Color(22 / 255.0f, 240 / 255.0f, 26 / 255.0f);
        case GemColor::Blue:
            return Color(38 / 255.0f, 130 / 255.0f, 240 / 255.0f);
        case GemColor::Orange:
            return Color(237 / 255.0f, 114 / 255.0f, 26 / 255.0f);
        case GemColor::Purple:
            return Color(245 / 255.0f, 17 / 255.0f, 241 / 255.0f);
        default:
            return Color(240 / 255.0f, 238 / 255.0f, 3 / 255.0f);
    }
}

// Returns the gem to a blank state before Init shows the parts it needs. The bolt's routine is
// stopped as well, as it would otherwise go on moving a hidden sprite.
void Gem::HideAll() {
    for (auto* r : {&normalGem, &powerGem, &rocketGem, &starGem, &hypercube, &shine, &shatter, &spark, &upgradeBolt}) {
        Show(*r, false);
    }
    bolt.Stop();
    // The line is not a child of the gem, so hiding the gem does not hide it and it needs its own
    // switch.
    if (tivra::LineRenderer* l = line.TryGet()) {
        l->Owner().SetActive(false);
    }
}

// Prepares a new or reused gem for its next life, so it has to undo what the last one left behind:
// visible parts, running routines, timers, pose, opacity, mask and sorting.
void Gem::Init(GemColor color, GemType type) {
    gemColor = color;
    gemType = type;
    HideAll();
    // A pull left over from the gem's earlier use would drag the new gem towards the old target.
    pull.Stop();
    GameProtoWorld* world = GameProtoWorld::Find();
    // A gem of colour None gets no body, just the overlay chosen below. The picture name is the
    // skin's prefix plus the colour's number, so the value 2 gives the prefix followed by 2.
    if (color != GemColor::None && world) {
        if (SpriteRenderer* n = normalGem.TryGet()) {
            n->sprite = ArtLibrary::World(world->skin.gemPrefix + std::to_string(int(color)));
            n->Owner().SetActive(true);
            // The wobble and the shrink both write to this object. 0.9 is the resting scale that
            // ClearSpinAnim, OnUpdate and this method share, so change it in all of them together.
            n->Owner().SetLocalScale(0.9f);
            n->Owner().SetLocalPosition({0, 0, 0});
            n->Owner().SetLocalRotation(tivra::Quat(1, 0, 0, 0));
        }
    }
    switch (type) {
        case GemType::Power:
            Show(powerGem, true);
            break;
        case GemType::Hypercube:
            Show(hypercube, true);
            break;
        case GemType::Star:
            Show(starGem, true);
            break;
        case GemType::Rocket:
            Show(rocketGem, true);
            break;
        default:
            break;
    }
    isDead = isSpinning = isShining = false;
    // -1 switches a timer off. OnUpdate tests for zero or more, so 0 would already start the
    // effect.
    spinTime = shineOnce = shrink = shatterTime = lineTime = -1;
    // Has to follow the assignment of gemColor, because the label is built from it.
    Relabel(type);
    SetAlpha(1);
    SetMaskEnabled(false);
    SetSortingGroupEnabled(false);
    // The gem ends up inactive even if the caller had just switched it on. It has no place on the
    // board yet, and stays out of sight until it is activated again.
    Owner().SetActive(false);
}

// Changes the type and the inspection label together, so the two cannot drift apart. The clamp
// keeps the index inside the five entries: a type value of 1 gives the colour name plus Power Gem,
// and a value of 7 would read entry 4. A hypercube is named without a colour.
void Gem::Relabel(GemType type) {
    gemType = type;
    if (tivra::Inspectable* i = inspect.TryGet()) {
        static const char* kinds[] = {"", " Power", "", " Star", " Rocket"};
        i->label = type == GemType::Hypercube
                       ? std::string("Hypercube")
                       : std::string(Name(gemColor)) + kinds[std::clamp(int(type), 0, 4)] + " Gem";
    }
}

Vec3 Gem::WorldPosition() const {
    return Owner().Position();
}

// Takes fractions so that a gem can stand between two cells while it moves. It also sets the
// scale, which undoes the narrowing that PullTo leaves on the gem.
void Gem::SetPositionInCells(float column, float row) {
    GameProtoWorld* world = GameProtoWorld::Find();
    if (!world) {
        return;
    }
    Owner().SetPosition(world->CellToWorld(column, row));
    Owner().SetLocalScale(world->CellSize());
    // Remembered in cells rather than world units, so that OnBoardSizeChanged can place the gem
    // again under a new layout.
    currentPositionInCells = {column, row};
}

// Covers the body and the four overlays. The shine picks the value up from CurrentAlpha in
// OnUpdate, while the shatter sprite runs its own fade and is not touched, so a gem can be cleared
// without affecting it.
void Gem::SetAlpha(float alpha) {
    for (auto* r : {&normalGem, &powerGem, &rocketGem, &starGem, &hypercube}) {
        if (SpriteRenderer* s = r->TryGet()) {
            s->color = s->color.WithAlpha(alpha);
        }
    }
    CurrentAlpha = alpha;
}

// With the mask on, the parts of a gem outside the board's mask are cut off. The board animations
// use this to let gems appear and vanish with the folding frame.
void Gem::SetMaskEnabled(bool on) {
    for (auto* r : {&normalGem, &powerGem, &rocketGem, &starGem, &hypercube, &shine, &shatter, &spark, &upgradeBolt}) {
        if (SpriteRenderer* s = r->TryGet()) {
            s->maskInteraction = on ? tivra::MaskInteraction::VisibleInsideMask : tivra::MaskInteraction::None;
        }
    }
}

void Gem::SetSortingGroupEnabled(bool on) {
    int base = on ? kRaisedGemOrder : kGemOrder;
    int i = 0;
    for (auto* r : {&normalGem, &powerGem, &rocketGem, &starGem, &hypercube, &shine, &shatter, &spark}) {
        if (SpriteRenderer* s = r->TryGet()) {
            // Index 0 is the body and the rest go one step above it. A raised gem therefore has
            // its body at 20, its overlays at 21 and, from the line below the loop, its bolt at
            // 23.
            s->sortingOrder = base + (i == 0 ? 0 : 1);
        }
        ++i;
    }
    if (SpriteRenderer* b = upgradeBolt.TryGet()) {
        b->sortingOrder = base + 3;
    }
}

// Hides the overlays and nothing else: gemType, the label and the coloured body stay as they were.
// The conversions call it first so that one overlay at most remains visible.
void Gem::ClearSpecialGem() {
    Show(powerGem, false);
    Show(rocketGem, false);
    Show(starGem, false);
    Show(hypercube, false);
}

void Gem::ConvertToPower() {
    ClearSpecialGem();
    Relabel(GemType::Power);
    Show(powerGem, true);
    // The fire effect gets the gem's place and scale in the world, so it fits the current cell
    // size.
    SpawnFireGemAt(WorldPosition(), Owner().LocalScale());
}

void Gem::ConvertToStar() {
    ClearSpecialGem();
    Relabel(GemType::Star);
    Show(starGem, true);
}

void Gem::ConvertToHypercube() {
    ClearSpecialGem();
    Relabel(GemType::Hypercube);
    // Unlike the other special gems, a hypercube does not show its coloured body. gemColor keeps
    // its value, though.
    Show(normalGem, false);
    Show(hypercube, true);
}

void Gem::ConvertToRocket(RocketDirection direction) {
    ClearSpecialGem();
    Relabel(GemType::Rocket);
    // Turned before it is shown, so the overlay does not appear at the angle of an earlier rocket.
    ChangeRocketDirection(direction);
    Show(rocketGem, true);
}

void Gem::ChangeRocketDirection(RocketDirection direction) {
    if (SpriteRenderer* r = rocketGem.TryGet()) {
        // The enum's number is used as a count of quarter turns about the z axis: 1 gives 90
        // degrees and 2 gives 180. Reordering the enum would turn the rockets.
        r->Owner().SetLocalRotation(tivra::AngleAxis(float(int(direction)) * 90.0f, {0, 0, 1}));
    }
}

void Gem::SetComboSpark(bool on) {
    Show(spark, on);
}

// The bolt starts at target and flies to this gem, not away from it. Calling this during a flight
// drops that flight and begins anew.
void Gem::StartUpgradeBoltAnim(Vec3 target) {
    SpriteRenderer* b = upgradeBolt.TryGet();
    if (!b) {
        return;
    }
    bolt.Stop();
    // Must come before the routine starts, because BoltFlight takes the sprite's current local
    // position as the beginning of its path.
    b->Owner().SetPosition(target);
    Show(upgradeBolt, true);
    bolt = Start(BoltFlight());
}

// The bolt is the gem's own child, so it lives as long as this routine does.
tivra::Routine Gem::BoltFlight() {
    tivra::SceneObject& b = upgradeBolt->Owner();
    const Vec3 start = b.LocalPosition();
    // t grows by 4 a second, so the flight takes a quarter of a second; at t = 0.25 three quarters
    // of the distance remain. Working in local coordinates makes the bolt end at the gem's centre
    // even if the gem moves meanwhile.
    for (float t = 4 * tivra::Time::DeltaTime(); t < 1; t += 4 * tivra::Time::DeltaTime()) {
        b.SetLocalPosition(start * (1 - t));
        co_await tivra::NextFrame();
    }
    b.SetLocalPosition({0, 0, 0});
    // The bolt rests on the gem for 0.35 seconds before it disappears.
    for (float wait = 0.35f; wait > 0; wait -= tivra::Time::DeltaTime()) {
        co_await tivra::NextFrame();
    }
    b.SetActive(false);
}

// Draws a line from this gem to another for half a second. The line object is created on first use
// and reused; its points are world positions taken now, so the line does not follow gems that move
// afterwards.
void Gem::HighlightTargetGem(Vec3 targetPosition, GemColor targetColor) {
    if (!line) {
        tivra::SceneObject* o = Owner().GetScene()->CreateObject("HypercubeLine");
        auto* l = o->AddComponent<tivra::LineRenderer>();
        l->worldSpace = true;
        l->startWidth = 0.09f;
        l->endWidth = 0.03f;
        l->sortingOrder = kRaisedGemOrder + 5;
        line = Ref(l);
    }
    tivra::LineRenderer* l = line.TryGet();
    GameProtoWorld* world = GameProtoWorld::Find();
    // In the space look the line keeps the colours it already has.
    if (!world || !world->IsSpace()) {
        Color c = GetColor(targetColor);
        l->startColor = c;
        // Each channel goes halfway to white, so 0.2 becomes 0.6 and the line pales towards its
        // target.
        l->endColor = Color((c.r - 1) * 0.5f + 1, (c.g - 1) * 0.5f + 1, (c.b - 1) * 0.5f + 1, 1);
    }
    l->points = {WorldPosition(), targetPosition};
    l->Owner().SetActive(true);
    // OnUpdate counts this down and hides the line once it drops below zero. A repeated call sets
    // it back to the full half second.
    lineTime = 0.5f;
}

// A second call replaces the pull under way, so two routines do not compete for the gem's
// position.
void Gem::MovePieceToTarget(Vec3 target) {
    pull.Stop();
    pull = Start(PullTo(target));
}

// Waits a quarter of a second, then draws the gem to the target while narrowing it, and finally
// hides the body. The gem's object stays active at the place it reached.
tivra::Routine Gem::PullTo(Vec3 target) {
    float wait = 0.25f;
    while (wait > 0) {
        wait -= tivra::Time::DeltaTime();
        co_await tivra::NextFrame();
    }
    // Read after the wait, so a gem that moved in the meantime starts from where it is now.
    const Vec3 start = WorldPosition();
    float t = tivra::Time::DeltaTime();
    while (t < 1) {
        // Squaring t makes the gem start slowly and speed up: at t = 0.5 it has covered a quarter
        // of the way. With t growing by 1.5 a second the pull lasts about two thirds of a second.
        Owner().SetPosition(start + (target - start) * std::min(t * t, 1.0f));
        const Vec3 side = Owner().LocalScale();
        const float sx = 1 - std::clamp(1.2f * t - 0.2f, 0.0f, 1.0f);
        Owner().SetLocalScale({side.x * std::max(sx, 0.01f), side.y, side.z});
        t += 1.5f * tivra::Time::DeltaTime();
        co_await tivra::NextFrame();
    }
    Show(normalGem, false);
}

// Halts the wobble at whatever angle it has reached; ClearSpinAnim is the call that also restores
// the resting pose.
void Gem::PlayIdleAnim() {
    spinTime = -1;
}

// Starts a shine that repeats: while isShining is set, OnUpdate restarts the timer at the end of a
// pass. Dead gems and the space look ignore the request.
void Gem::PlayShineAnim() {
    GameProtoWorld* world = GameProtoWorld::Find();
    if ((world && world->IsSpace()) || isDead) {
        return;
    }
    isShining = true;
    shineOnce = 0;
}

// Leaves the timer alone, so a pass already under way finishes and then does not repeat.
void Gem::ClearShineAnim() {
    isShining = false;
}

void Gem::PlaySpinAnim() {
    GameProtoWorld* world = GameProtoWorld::Find();
    if ((world && world->IsSpace()) || isDead) {
        return;
    }
    isSpinning = true;
    spinTime = 0;
}

// Restores the upright pose and the resting scale. A dead gem is left out because the shrink
// effect then controls the scale.
void Gem::ClearSpinAnim() {
    isSpinning = false;
    spinTime = -1;
    if (SpriteRenderer* n = normalGem.TryGet(); n && !isDead) {
        n->Owner().SetLocalRotation(tivra::Quat(1, 0, 0, 0));
        n->Owner().SetLocalScale(0.9f);
    }
}

// Runs a single pass without setting isShining, and steps back for a gem that is wobbling because
// it is selected.
void Gem::PlayShineOnceAnim() {
    GameProtoWorld* world = GameProtoWorld::Find();
    if ((world && world->IsSpace()) || isDead || isSpinning) {
        return;
    }
    shineOnce = 0;
}

void Gem::PlayShrinkAnim() {
    // Ends the wobble in OnUpdate, which would otherwise write to the same scale as the shrink.
    isDead = true;
    shrink = 0;
}

// Swaps the body for a burst sprite in the skin's colour. The gem counts as dead afterwards even
// if there was no burst to show.
void Gem::PlayShatterAnim() {
    Show(normalGem, false);
    GameProtoWorld* world = GameProtoWorld::Find();
    if (SpriteRenderer* s = shatter.TryGet(); s && world) {
        const auto& colors = world->skin.GemColors;
        // A colour number beyond the skin's list takes its last entry.
        const int i = std::clamp(int(gemColor), 0, int(colors.size()) - 1);
        s->color = colors.empty() ? Color::White() : colors[size_t(i)];
        s->Owner().SetActive(true);
        s->Owner().SetLocalScale(0.6f);
        // A random tilt keeps neighbouring bursts from looking alike.
        s->Owner().SetLocalRotation(tivra::AngleAxis(float(tivra::UnseededRandom::Range(-90, 90)), {0, 0, 1}));
        shatterTime = 0;
    }
    isDead = true;
}

// Advances each effect by its own timer, so several can run in the same frame. Shrink comes after
// wobble, and a gem that is dying through PlayShrinkAnim skips the wobble through isDead.
void Gem::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    SpriteRenderer* n = normalGem.TryGet();
    if (spinTime >= 0 && n && !isDead) {
        spinTime += dt;
        // The tilt swings up to 10 degrees either way about every 0.7 seconds. The scale runs
        // between 0.9 and 0.96; its sine has half the rate, but the absolute value makes it repeat
        // in the same 0.7 seconds.
        const float wobble = std::sin(spinTime * 9.0f);
        n->Owner().SetLocalRotation(tivra::AngleAxis(wobble * 10.0f, {0, 0, 1}));
        n->Owner().SetLocalScale(0.9f + 0.06f * std::abs(std::sin(spinTime * 4.5f)));
    }
    if (shineOnce >= 0) {
        // The shine plays only while the player's effects switch is on.
        const bool effects = tivra::Material::GetGlobalFloat(BoardEffects::kEffectToggle, 1) > 0.5f;
        // The timer also runs with the effects switched off, so the pass still ends on time and
        // nothing has to be caught up when they come back.
        shineOnce += dt;
        const float u = shineOnce / 0.45f;
        if (SpriteRenderer* s = shine.TryGet()) {
            s->Owner().SetActive(effects && u < 1);
            // Opacity follows half a sine wave: nothing at both ends and 0.9 at u = 0.5,
            // multiplied by the gem's own opacity so that a faded gem does not flash.
            s->color = Color(1, 1, 1, std::sin(std::clamp(u, 0.0f, 1.0f) * 3.14159f) * 0.9f * CurrentAlpha);
            // Crosses the gem diagonally from (-0.4, 0.4) to (0.4, -0.4), passing the centre at u
            // = 0.5.
            s->Owner().SetLocalPosition({-0.4f + 0.8f * u, 0.4f - 0.8f * u, 0});
        }
        if (u >= 1) {
            shineOnce = isShining ? 0 : -1;
        }
    }
    if (shrink >= 0 && n) {
        shrink += dt;
        const float u = std::clamp(shrink / 0.3f, 0.0f, 1.0f);
        // Falls from 0.9 to almost nothing in 0.3 seconds, with 0.451 at the halfway point. The
        // added 0.001 keeps the scale above zero.
        n->Owner().SetLocalScale(0.9f * (1 - u) + 0.001f);
        for (auto* r : {&powerGem, &rocketGem, &starGem, &hypercube}) {
            if (SpriteRenderer* s = r->TryGet()) {
                s->Owner().SetLocalScale(1 - u + 0.001f);
            }
        }
        if (u >= 1) {
            shrink = -1;
        }
    }
    if (shatterTime >= 0) {
        shatterTime += dt;
        // The burst lasts 0.4 seconds, growing from 0.6 to 1.5 while it fades; halfway it has
        // scale 1.05 and opacity 0.5. DestroyGem waits 0.5 seconds before it puts the gem away, so
        // a longer burst would need a longer wait there.
        const float u = std::clamp(shatterTime / 0.4f, 0.0f, 1.0f);
        if (SpriteRenderer* s = shatter.TryGet()) {
            s->Owner().SetLocalScale(0.6f + 0.9f * u);
            s->color = s->color.WithAlpha(1 - u);
        }
        if (u >= 1) {
            shatterTime = -1;
            Show(shatter, false);
            ClearSpecialGem();
        }
    }
    if (lineTime >= 0) {
        lineTime -= dt;
        // The timer is now negative, so this branch runs once per highlight.
        if (lineTime < 0) {
            if (tivra::LineRenderer* l = line.TryGet()) {
                l->Owner().SetActive(false);
            }
        }
    }
}

// ---- Blocks

void Block::SetPositionInCells(float column, float row) {
    GameProtoWorld* world = GameProtoWorld::Find();
    if (!world) {
        return;
    }
    Owner().SetPosition(world->CellToWorld(column, row));
    Owner().SetLocalScale(world->CellSize());
    // Kept so that a change of layout can put the block back on the same cell.
    currentPositionInCells = {column, row};
}

// The flag drives the pulsing in OnUpdate and the glow object follows it, so both have to change
// together.
void Block::SetHighlight(bool on) {
    highlighted = on;
    Show(glow, on);
}

void Block::PlayDespawnAnim() {
    // Takes the block out of HighlightAll, which passes over dead blocks, so the glow cannot come
    // back during the fade.
    isDead = true;
    despawn = 0;
}

void Block::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    if (highlighted) {
        pulse += dt;
        if (SpriteRenderer* g = glow.TryGet()) {
            // Opacity swings around 0.55 by 0.45, that is from 0.1 to 1.0, and so the glow does
            // not vanish between beats.
            g->color = Color(1, 1, 1, 0.55f + 0.45f * std::sin(pulse * 5));
        }
    }
    if (despawn >= 0) {
        despawn += dt;
        // Half a second of fading and growing: at u = 0.5 the frame has opacity 0.5 and scale 1.2.
        // DestroyBlock waits a full second, which leaves room for this to finish.
        const float u = std::clamp(despawn / 0.5f, 0.0f, 1.0f);
        if (SpriteRenderer* f = frame.TryGet()) {
            f->color = f->color.WithAlpha(1 - u);
            f->Owner().SetLocalScale(1 + 0.4f * u);
        }
        if (u >= 1) {
            despawn = -1;
        }
    }
}

// ---- Gems by id

Gem* GemsWarehouse::GetGem(const std::string& id) const {
    auto it = gems.find(id);
    // Null means either an unknown id or a gem object that no longer exists; callers treat both
    // alike.
    return it == gems.end() ? nullptr : it->second.TryGet();
}

// Goes from the cell to the model's gem id and from there to the view, so the answer follows the
// model even while the gem is still moving on screen. It can be null for an empty space or when no
// game is set, and callers check for that.
Gem* GameProtoWorld::GemAt(int column, int row) const {
    GemsWarehouse* warehouse = gemsWarehouse.TryGet();
    return warehouse && currentGame ? warehouse->GetGem(currentGame->GetGemId(column, row)) : nullptr;
}

// The flag makes repeated calls harmless: a second subscription would make the warehouse handle
// every event twice.
void GemsWarehouse::Listen() {
    if (listening) {
        return;
    }
    // The calls below name the namespace in full because this member function hides the free
    // template of the same name.
    listening = true;
    ::Tivra3PrimeMatch3::Listen(this, GemCreationEvent::ID, &GemsWarehouse::OnGemCreation);
    ::Tivra3PrimeMatch3::Listen(this, GemDestructionEvent::ID, &GemsWarehouse::OnGemDestruction);
    ::Tivra3PrimeMatch3::Listen(this, GemSelectionEvent::ID, &GemsWarehouse::OnGemSelection);
    ::Tivra3PrimeMatch3::Listen(this, GemSelectionClearEvent::ID, &GemsWarehouse::OnGemSelectionClear);
}

// Hands out a gem whose id is empty, which is the mark of a free one, and builds a new one if
// there is none. The gem stays free until the caller gives it an id, so that has to happen before
// the next call. The pool does not shrink; it settles at the largest number of gems needed at one
// time.
Gem* GemsWarehouse::Spawn() {
    for (auto& ref : pool) {
        Gem* gem = ref.TryGet();
        if (gem && gem->id.empty()) {
            return gem;
        }
    }
    tivra::SceneObject* o = Owner().CreateChild("Gem");
    auto* gem = o->AddComponent<Gem>();
    // The picture is just a starting value, since Init chooses the one for the gem's colour.
    gem->normalGem = Sprite(o, "Normal", "gem_jwl_0", kGemOrder, 0.9f);
    // Inspection names each gem, so that a host can see the board and drag its gems.
    gem->inspect = Ref(gem->normalGem->Owner().AddComponent<tivra::Inspectable>());
    gem->powerGem = Sprite(o, "Power", "overlay_power", kGemOrder + 1);
    gem->rocketGem = Sprite(o, "Rocket", "overlay_rocket", kGemOrder + 1, 0.8f);
    gem->starGem = Sprite(o, "Star", "overlay_star", kGemOrder + 1);
    gem->hypercube = Sprite(o, "Hypercube", "gem_hypercube", kGemOrder + 1);
    gem->shine = Sprite(o, "Shine", "gem_shine", kGemOrder + 2, 0.9f);
    gem->shatter = Sprite(o, "Shatter", "gem_shatter", kGemOrder + 2);
    gem->spark = Sprite(o, "Spark", "fx_glow", kGemOrder - 1, 1.3f);
    gem->upgradeBolt = Sprite(o, "UpgradeBolt", "fx_glow", kGemOrder + 3, 0.7f);
    gem->upgradeBolt->color = Color::Hex(0xfff4c2);
    pool.emplace_back(gem);
    return gem;
}

void GemsWarehouse::OnGemCreation(const GemCreationEvent& event) {
    Gem* gem = Spawn();
    gem->Owner().SetActive(true);
    gem->Init(event._gemColor, event._gemType);
    gem->id = event._gemId;
    if (event._rocketDirection != RocketDirection::None) {
        // Set after Init, which shows the rocket overlay but does not turn it.
        gem->ChangeRocketDirection(event._rocketDirection);
    }
    // Replaces an older entry with the same id. The delayed removal in DestroyGem relies on this
    // to notice that the id now belongs to another gem.
    gems[event._gemId] = Ref(gem);
}

void GemsWarehouse::OnGemDestruction(const GemDestructionEvent& event) {
    Gem* gem = GetGem(event.gemId);
    if (!gem) {
        return;
    }
    if (event.playDestroyAnimation) {
        // Has already hidden the body, and DestroyGem hides the overlays, so the opacity need not
        // be cleared in this case. Without the animation the gem is made transparent at once
        // instead.
        gem->PlayShatterAnim();
        DestroyGem(event.gemId, false);
    } else {
        DestroyGem(event.gemId, true);
    }
}

// Hides the overlays now and gives the gem back half a second later. Until then it keeps its id
// and its entry, so GetGem still finds it and Spawn cannot hand it out in the middle of its burst.
void GemsWarehouse::DestroyGem(const std::string& id, bool clearAlpha) {
    Gem* gem = GetGem(id);
    if (!gem) {
        return;
    }
    if (clearAlpha) {
        gem->SetAlpha(0);
    }
    gem->ClearSpecialGem();
    tivra::DelayedCall(this, 0.5f, [this, id, ref = Ref<Gem>(gem)] {
        auto it = gems.find(id);
        // After the delay the id may be gone, for instance because the gem was destroyed twice, or
        // it may belong to a newer gem. Neither may be removed on behalf of the old one.
        if (it == gems.end() || it->second.TryGet() != ref.TryGet()) {
            return;
        }
        gems.erase(it);
        if (Gem* g = ref.TryGet()) {
            // An empty id is what returns the gem to the pool.
            g->id.clear();
            g->Owner().SetActive(false);
        }
    });
}

// Marks the chosen cell and remembers it for the clear event. The handler does not itself unmark
// an earlier cell, and the sound plays even if no cell is found.
void GemsWarehouse::OnGemSelection(const GemSelectionEvent& event) {
    GameProtoWorld* world = GameProtoWorld::Find();
    if (!world || !world->currentGame) {
        return;
    }
    if (Cell* cell = world->currentGame->GetCell(event.gemSpacePosition.Column, event.gemSpacePosition.Row)) {
        cell->Select();
        lastSelectedCell = Ref(cell);
    }
    world->PlaySound("SoundGemSelect");
}

void GemsWarehouse::OnGemSelectionClear(const GemSelectionClearEvent&) {
    ClearLastSelection();
}

void GemsWarehouse::ClearLastSelection() {
    if (Cell* cell = lastSelectedCell.TryGet()) {
        cell->ClearSelection();
    }
    // Forgetting the cell turns a second clear into a no-op.
    lastSelectedCell = {};
}

void GemsWarehouse::ShineAllGems() {
    Start(Shine());
}

// Sends a shine over the board along its diagonals, one diagonal per step, in about half a second
// of real time whatever the board size.
tivra::Routine GemsWarehouse::Shine() {
    const GameModelConstants* constants = Model::GameModelConstants();
    if (!constants) {
        co_return;
    }
    const int c = constants->BOARD_COLUMNS, r = constants->BOARD_ROWS;
    for (int i = 0; i < c + r; ++i) {
        // Looked up again at each step, because the world may be gone after the wait.
        GameProtoWorld* world = GameProtoWorld::Find();
        for (int x = 0; world && x < c; ++x) {
            for (int y = 0; y < r; ++y) {
                // Picks one diagonal. On an 8 by 8 board step 0 matches nothing, step 1 is column
                // 0 in row 7, and step 15 is column 7 in row 0; each step then waits 0.5 / 16,
                // about 0.03 seconds.
                if (r + x - y == i) {
                    if (Gem* gem = world->GemAt(x, y)) {
                        gem->PlayShineOnceAnim();
                    }
                }
            }
        }
        co_await tivra::WaitRealSeconds(0.5 / double(c + r));
    }
}

// Reaches the gems that are registered now, including those waiting for removal. A gem created
// later starts without the mask, as Init clears it.
void GemsWarehouse::AllGemsSetMask(bool on) {
    for (auto& [id, ref] : gems) {
        if (Gem* gem = ref.TryGet()) {
            gem->SetMaskEnabled(on);
        }
    }
}

void GemsWarehouse::OnBoardSizeChanged() {
    for (auto& [id, ref] : gems) {
        if (Gem* gem = ref.TryGet()) {
            // The cell coordinates stay the same; applying them again picks up the new cell size
            // and board centre.
            gem->SetPositionInCells(gem->currentPositionInCells.x, gem->currentPositionInCells.y);
        }
    }
}

// ---- Blocks by id

Block* BlocksWarehouse::GetBlock(const std::string& id) const {
    auto it = blocks.find(id);
    return it == blocks.end() ? nullptr : it->second.TryGet();
}

// Returns a copy, so a caller can destroy blocks while going through it. Blocks in their removal
// delay are still listed.
std::vector<std::string> BlocksWarehouse::GetAllBlockIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, ref] : blocks) {
        ids.push_back(id);
    }
    return ids;
}

void BlocksWarehouse::Listen() {
    if (listening) {
        return;
    }
    listening = true;
    ::Tivra3PrimeMatch3::Listen(this, BlockCreationEvent::ID, &BlocksWarehouse::OnBlockCreation);
    ::Tivra3PrimeMatch3::Listen(this, BlockDestructionEvent::ID, &BlocksWarehouse::OnBlockDestruction);
}

// Makes the remaining blocks glow once few are left. With a threshold of 3, four blocks stay plain
// and three light up. The count comes from the model because the map here still holds blocks that
// are fading out.
void BlocksWarehouse::HighlightAll() {
    const int n =
        Model::GetModel() && Model::GetModel()->HasGameplay() && Model::GetModel()->Gameplay()._blocksWarehouseModel
            ? Model::GetModel()->Gameplay()._blocksWarehouseModel->GetNumberOfBlocks()
            : 0;
    GameProtoWorld* world = GameProtoWorld::Find();
    const int threshold = world ? world->tuning.BlockAttractFXThreshold : 0;
    for (auto& [id, ref] : blocks) {
        if (Block* b = ref.TryGet(); b && !b->isDead) {
            b->SetHighlight(n <= threshold);
        }
    }
}

void BlocksWarehouse::OnBlockCreation(const BlockCreationEvent& event) {
    GameProtoWorld* world = GameProtoWorld::Find();
    Model* model = Model::GetModel();
    if (world) {
        // A block on its own has its own sound. Blocks of a set share one: the first plays it if
        // more than 2 seconds have passed since the last creation, and as each block renews that
        // time below, the others of the set stay silent.
        if (!event.isFromSet) {
            world->PlaySound("SoundSingleBlockSpawn");
        } else if (model && model->IsTourComplete && tivra::Time::Now() - lastBlockCreatedTime > 2) {
            world->PlaySound("SoundBlockSetSpawn");
        }
    }
    Block* block = nullptr;
    // As with gems, an empty id marks a block that can be used again.
    for (auto& ref : pool) {
        if (Block* b = ref.TryGet(); b && b->id.empty()) {
            block = b;
            break;
        }
    }
    if (!block) {
        tivra::SceneObject* o = Owner().CreateChild("Block");
        block = o->AddComponent<Block>();
        block->frame = Sprite(o, "Frame", "block_gold", kBlockOrder);
        block->glow = Sprite(o, "Glow", "block_glow", kBlockOrder - 1, 1.15f);
        pool.emplace_back(block);
    }
    block->Owner().SetActive(true);
    block->id = event.blockPositionVO.BlockId;
    block->isDead = false;
    // An earlier despawn left the frame transparent and at 1.4 times its size, so both are put
    // back.
    if (SpriteRenderer* f = block->frame.TryGet()) {
        f->color = Color::White();
        f->Owner().SetLocalScale(1);
        f->maskInteraction = tivra::MaskInteraction::VisibleInsideMask;
    }
    if (SpriteRenderer* g = block->glow.TryGet()) {
        g->maskInteraction = tivra::MaskInteraction::VisibleInsideMask;
    }
    block->SetPositionInCells(float(event.blockPositionVO.Column), float(event.blockPositionVO.Row));
    // Registered before HighlightAll runs, so that the new block gets its glow with the others.
    blocks[block->id] = Ref(block);
    HighlightAll();
    // Updated after the sound test above, which needs the time of the previous block.
    lastBlockCreatedTime = tivra::Time::Now();
}

void BlocksWarehouse::OnBlockDestruction(const BlockDestructionEvent& event) {
    GameProtoWorld* world = GameProtoWorld::Find();
    if (world) {
        world->PlaySound("SoundSingleBlockDestroy");
        world->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
    }
    if (Block* block = GetBlock(event.blockId)) {
        // Comes before DestroyBlock so that the block is already dead when HighlightAll runs
        // there.
        block->PlayDespawnAnim();
    }
    DestroyBlock(event.blockId);
}

// Stops the glow now and frees the block after a second. The block keeps its id in the meantime,
// so it is not reused while its fade is visible.
void BlocksWarehouse::DestroyBlock(const std::string& id) {
    Block* block = GetBlock(id);
    if (!block) {
        return;
    }
    block->SetHighlight(false);
    tivra::DelayedCall(this, 1.0f, [this, id, ref = Ref<Block>(block)] {
        auto it = blocks.find(id);
        if (it == blocks.end()) {
            return;
        }
        blocks.erase(it);
        if (Block* b = ref.TryGet()) {
            b->id.clear();
            b->Owner().SetActive(false);
        }
        // Checks the glow of the rest again now that the entry is gone.
        HighlightAll();
    });
    HighlightAll();
    // If this was called without the despawn animation the block is not dead, and HighlightAll may
    // just have lit it again.
    block->SetHighlight(false);
}

void BlocksWarehouse::OnBoardSizeChanged() {
    for (auto& [id, ref] : blocks) {
        if (Block* b = ref.TryGet()) {
            b->SetPositionInCells(b->currentPositionInCells.x, b->currentPositionInCells.y);
        }
    }
}

// ---- The frame

void GameBoardUI::UpdateFramePositionAndSize(Vec3 position, Vec2 size) {
    // Applies one size to all parts of the board, which the animations do frame by frame. It
    // leaves basePosition and baseSize alone, so they go on describing the resting place.
    Owner().SetPosition(position);
    // The frame's border stands a little outside the cells.
    if (SpriteRenderer* f = frame.TryGet()) {
        // 0.34 in all is 0.17 on each side: a field 8 wide gets a frame of 8.34.
        f->size = {size.x + 0.34f, std::max(0.0f, size.y) + 0.34f};
        // Without this, a folded board would still show its border as a strip 0.34 high.
        f->Owner().SetActive(size.y > 0.01f);
    }
    if (SpriteRenderer* d = foreground.TryGet()) {
        // The overlays are stretched by scale rather than by size; the lower limit keeps the
        // height from becoming zero.
        d->Owner().SetLocalScale({size.x, std::max(0.001f, size.y), 1});
    }
    if (SpriteRenderer* r = redField.TryGet()) {
        r->Owner().SetLocalScale({size.x, std::max(0.001f, size.y), 1});
    }
    for (const Ref<SpriteRenderer>* edge : {&edgeGlow, &edgePulse}) {
        if (SpriteRenderer* e = edge->TryGet()) {
            e->size = {size.x + 0.3f, std::max(0.0f, size.y) + 0.3f};
        }
    }
    if (tivra::SpriteMask* m = mask.TryGet()) {
        // The mask covers just the cells, without the border. At height 0 it hides all masked
        // gems, cells and blocks.
        m->size = {size.x, std::max(0.0f, size.y)};
    }
    if (SpriteRenderer* g = gapMask.TryGet()) {
        g->size = {size.x, std::max(0.0f, size.y)};
        g->Owner().SetActive(size.y > 0.01f);
    }
    // Depends on the width set just above, so it has to come last.
    UpdateGapMask();
}

// Fits the repeat of the gap tiles to the columns. With 8 columns, a width of 8 and 100 pixels per
// unit the result is 8 / 800 * 158 = 1.58, and it stays the same when columns and width grow in
// step.
void GameBoardUI::UpdateGapMask() {
    SpriteRenderer* g = gapMask.TryGet();
    const GameModelConstants* constants = Model::GameModelConstants();
    if (!g || !g->sprite || !constants) {
        return;
    }
    const float width = g->size.x * g->sprite->pixelsPerUnit;
    // Avoids dividing by zero; a board without width keeps its former factor.
    if (width > 0) {
        g->pixelsPerUnitMultiplier = float(constants->BOARD_COLUMNS) / width * 158;
    }
}

// Sets the resting place of the board. If an animation is running, the new values are stored and
// not applied at once; the spawn routine reads them in each frame and so ends at the new place.
void GameBoardUI::SetFramePositionAndSize(Vec3 position, Vec2 size) {
    basePosition = position;
    baseSize = size;
    if (tivra::SceneObject* t = toolTipTarget.TryGet()) {
        // Half the height plus 0.17 is the lower edge of the frame's border.
        t->SetLocalPosition({0, -size.y / 2 - 0.17f, 0});
    }
    if (!boardAnimRoutine.IsRunning()) {
        UpdateFramePositionAndSize(basePosition, baseSize);
    } else if (SpriteRenderer* g = gapMask.TryGet()) {
        // Mid-animation the frame keeps its animated size, but the tiles already follow the new column count.
        g->size.x = size.x;
        UpdateGapMask();
    }
}

// The landscape label is used when it exists, the rules are the legacy ones and the column stands
// beside the board; in other cases the common one is. SetRoundNumberText writes to both, so a
// switch of layout does not show an old number.
tivra::Ref<tivra::Label> GameBoardUI::GetRoundNumberText() const {
    const GameProtoWorld* world = GameProtoWorld::Find();
    const bool legacy = world && world->DataLocker && world->DataLocker->IsLegacy;
    if (texts.roundNumberTextLegacyLandscape && legacy && world->ColumnBesideBoard()) {
        return texts.roundNumberTextLegacyLandscape;
    }
    return texts.roundNumberText;
}

tivra::Ref<tivra::Label> GameBoardUI::GetScoreMultText() const {
    const GameProtoWorld* world = GameProtoWorld::Find();
    if (texts.txtScoreMultiplierLandscape && world && world->ColumnBesideBoard()) {
        return texts.txtScoreMultiplierLandscape;
    }
    return texts.txtScoreMultiplier;
}

void GameBoardUI::OnPartyTimeState() {
    if (GameProtoWorld* world = GameProtoWorld::Find(); world && world->presentation) {
        world->presentation->UpdateValidShapes();
    }
}

void GameBoardUI::SetInfiniteHyperTimeObjetcsActive(bool active) {
    for (const Ref<tivra::SceneObject>& ref : texts.infiniteHpertimeObjects) {
        if (tivra::SceneObject* object = ref.TryGet()) {
            object->SetActive(active);
        }
    }
}

Vec3 GameBoardUI::GetBoardPosition() const {
    const SpriteRenderer* f = frame.TryGet();
    return f ? f->Owner().Position() : Owner().Position();
}

void GameBoardUI::SpawnBoard() {
    GameProtoWorld* world = GameProtoWorld::Find();
    // The spawn is skipped for a finished game, where the board would just have to go away again.
    if (world && world->currentGame && world->currentGame->GameEnded) {
        return;
    }
    boardAnimRoutine = Start(SpawnRoutine());
}

// Slides a flat board in from the right and then unfolds it. If the game ends on the way, the same
// loop carries it out again, so no second routine has to take over.
tivra::Routine GameBoardUI::SpawnRoutine() {
    float u = 0;
    const Vec3 start = basePosition + Vec3(5, 0, 0);
    // Starts with no height, which also keeps the frame hidden.
    UpdateFramePositionAndSize(start, {baseSize.x, 0});
    Show(redField, false);
    // The colours in play come in with the board, outside the legacy rules.
    if (GameProtoWorld* world = GameProtoWorld::Find(); world && world->presentation) {
        world->presentation->UpdateValidShapes();
    }
    // Asked again in each frame, because the game can end in the middle of the animation. A
    // missing world or game counts as ended.
    auto ended = [] {
        GameProtoWorld* w = GameProtoWorld::Find();
        return !w || !w->currentGame || w->currentGame->GameEnded;
    };
    while (u < 1) {
        u += 1.5f * tivra::Time::DeltaTime();
        if (!ended()) {
            // The first half of u moves the board and the second half opens it: at u = 0.75 it
            // stands in place at half height. At 1.5 a second the whole takes about two thirds of
            // a second.
            const float a = std::clamp(2 * u, 0.0f, 1.0f), b = std::clamp(2 * u - 1, 0.0f, 1.0f);
            UpdateFramePositionAndSize(start + (basePosition - start) * a, {baseSize.x, baseSize.y * b});
        } else {
            const Vec3 far = basePosition + Vec3(10, 0, 0);
            // The same two phases backwards, towards a point 10 units to the right. At u = 0.75
            // the board is flat and halfway out.
            const float a = std::clamp(2 * (1 - u), 0.0f, 1.0f), b = std::clamp(2 * (1 - u) - 1, 0.0f, 1.0f);
            UpdateFramePositionAndSize(far + (basePosition - far) * a, {baseSize.x, baseSize.y * b});
        }
        co_await tivra::NextFrame();
    }
    if (!ended()) {
        UpdateFramePositionAndSize(basePosition, baseSize);
        co_await tivra::WaitRealSeconds(0.1);
        // The first board's gems are still dropping in from above the frame: they stay inside it until they land.
        for (;;) {
            GameProtoWorld* w = GameProtoWorld::Find();
            if (!w || !w->gemsWarehouse || tivra::Time::Now() >= w->gemsWarehouse->dropLandsAt) {
                break;
            }
            co_await tivra::NextFrame();
        }
        if (GameProtoWorld* w = GameProtoWorld::Find(); w && w->gemsWarehouse) {
            // From here on the gems may be drawn beyond the edge of the board.
            w->gemsWarehouse->AllGemsSetMask(false);
        }
    }
}

// The mask goes on first, so that the gems are cut off with the folding frame and do not hang in
// the air.
void GameBoardUI::DespawnBoardOnLevelComplete() {
    GameProtoWorld* world = GameProtoWorld::Find();
    if (world && world->gemsWarehouse) {
        world->gemsWarehouse->AllGemsSetMask(true);
    }
    const bool ended = !world || !world->currentGame || world->currentGame->GameEnded;
    // After the end of a game an animation under way is left to finish; during play the level
    // change takes precedence and starts regardless.
    if (!ended || !boardAnimRoutine.IsRunning()) {
        boardAnimRoutine = Start(LevelUpRoutine());
    }
}

tivra::Routine GameBoardUI::LevelUpRoutine() {
    float u = 0;
    const Vec2 endSize{baseSize.x, 0};
    const Vec3 endPos = basePosition + Vec3(10, 0, 0);
    UpdateFramePositionAndSize(basePosition, baseSize);
    while (u < 1) {
        u += tivra::Time::DeltaTime();
        // The reverse order of the spawn, over one second: the first half folds the height and the
        // second slides the board 10 units to the right. At u = 0.25 it is at half height and
        // still in place.
        const float a = std::clamp(2 * u, 0.0f, 1.0f), b = std::clamp(2 * u - 1, 0.0f, 1.0f);
        UpdateFramePositionAndSize(basePosition + (endPos - basePosition) * b, baseSize + (endSize - baseSize) * a);
        co_await tivra::NextFrame();
    }
    UpdateFramePositionAndSize(endPos, endSize);
    GameProtoWorld* world = GameProtoWorld::Find();
    if (world) {
        world->PlaySound("SoundLevelUpTransition");
    }
    co_await tivra::WaitSeconds(0.7);
    // Looked up again because the world may have gone during the wait.
    world = GameProtoWorld::Find();
    if (world && world->currentGame && !world->currentGame->GameEnded) {
        // Overwrites the handle of the routine that is running here, so this should stay its last
        // step.
        boardAnimRoutine = Start(SpawnRoutine());
    }
}

void GameBoardUI::DisableAllText() {
    for (const auto* o :
         {&texts.infoBarObject, &texts.noInfoBarObject, &texts.infoBarObjectLandscape, &texts.timerBottomObject}) {
        if (tivra::SceneObject* object = o->TryGet()) {
            object->SetActive(false);
        }
    }
}

// Chooses the set of texts for the layout. Everything is hidden first, so a change of layout does
// not leave parts of the other one on screen; timerTopObject is not in that common list and is set
// explicitly for both cases.
void GameBoardUI::InitializeText(bool landscape) {
    auto show = [](const tivra::Ref<tivra::SceneObject>& o, bool on) {
        if (tivra::SceneObject* object = o.TryGet()) {
            object->SetActive(on);
        }
    };
    DisableAllText();
    SetInfiniteHyperTimeObjetcsActive(false);
    show(texts.noInfoBarObject, landscape);
    show(texts.infoBarObject, !landscape);
    show(texts.timerTopObject, !landscape);
    show(texts.timerBottomObject, landscape);
    if (landscape) {
        // The landscape bar is not just switched on: it grows in through its routine. In portrait
        // that routine has to be stopped, or it would bring the bar back after its delay.
        SetInfoBarLandscapeActive(true);
    } else {
        infoBarRoutine.Stop();
    }
    GameProtoWorld* world = GameProtoWorld::Find();
    if (world && world->presentation) {
        world->presentation->UseBoardTexts(landscape ? texts.timerBottom : texts.timerTop,
                                           landscape ? texts.scoreDisplayLandscape : texts.scoreDisplay);
    }
}

void GameBoardUI::SetRoundNumberText(const std::string& text) {
    for (const tivra::Ref<tivra::Label>* label : {&texts.roundNumberText, &texts.roundNumberTextLegacyLandscape}) {
        if (tivra::Label* l = label->TryGet()) {
            l->SetText(text);
        }
    }
}

void GameBoardUI::SetInfoBarActive(bool active) {
    if (tivra::SceneObject* bar = texts.infoBarObject.TryGet()) {
        bar->SetActive(active);
    }
}

bool GameBoardUI::IsHudActive() const {
    const GameProtoWorld* world = GameProtoWorld::Find();
    return world && world->DataLocker && bool(world->DataLocker->MultiLevelEnabled) && texts.progressBarFill;
}

// Turning the bar off this way is immediate. DespawnInfoBarLandscape is the call that lets it
// shrink.
void GameBoardUI::SetInfoBarLandscapeActive(bool active) {
    infoBarRoutine.Stop();
    if (tivra::SceneObject* bar = texts.infoBarObjectLandscape.TryGet()) {
        bar->SetActive(false);
    }
    if (active) {
        SpawnInfoBarLandscape(0);
    }
}

void GameBoardUI::SpawnInfoBarLandscape(int delayMs) {
    infoBarRoutine.Stop();
    if (tivra::SceneObject* bar = texts.infoBarObjectLandscape.TryGet()) {
        // Hidden during the delay, so the bar does not stand there at full size before it grows.
        bar->SetActive(false);
        infoBarRoutine = Start(InfoBarRoutine(delayMs, true));
    }
}

void GameBoardUI::DespawnInfoBarLandscape(int delayMs) {
    infoBarRoutine.Stop();
    if (texts.infoBarObjectLandscape.TryGet()) {
        infoBarRoutine = Start(InfoBarRoutine(delayMs, false));
    }
}

// Scales the bar up or down over half a second, after an optional delay in milliseconds. Both
// directions share the loop and differ just in whether u or 1 - u is used.
tivra::Routine GameBoardUI::InfoBarRoutine(int delayMs, bool grow) {
    if (delayMs > 0) {
        co_await tivra::WaitSeconds(delayMs / 1000.0);
    }
    tivra::SceneObject* bar = texts.infoBarObjectLandscape.TryGet();
    if (!bar) {
        co_return;
    }
    if (grow) {
        bar->SetActive(true);
    }
    float u = 0;
    while (u < 1) {
        bar->SetLocalScale(std::max(0.001f, grow ? u : 1 - u));
        u += tivra::Time::DeltaTime() / 0.5f;
        co_await tivra::NextFrame();
        // The bar may have been destroyed while the routine was waiting, so the pointer is fetched
        // again before it is used.
        if (!(bar = texts.infoBarObjectLandscape.TryGet())) {
            co_return;
        }
    }
    // Full scale is restored after shrinking too, so whoever activates the bar next does not find
    // it tiny. It is hidden in the same step, before another frame is drawn.
    bar->SetLocalScale(1);
    if (!grow) {
        bar->SetActive(false);
    }
}

void GameBoardUI::ClearBoardEndGame(GameEndType reason) {
    GameProtoWorld* world = GameProtoWorld::Find();
    // The landscape information bar shrinks away after the frame's delay, whether or not the frame folds.
    auto barAway = [this](int delayMs) {
        if (tivra::SceneObject* bar = texts.infoBarObjectLandscape.TryGet(); bar && bar->ActiveSelf()) {
            DespawnInfoBarLandscape(delayMs);
        }
    };
    int delay = 2000;
    // An animation under way is not replaced. The spawn routine notices the end of the game by
    // itself and moves the board out; the level change does not bring in another board.
    if (boardAnimRoutine.IsRunning()) {
        barAway(delay);
        return;
    }
    if (world) {
        const GameModelConstants* constants = Model::GameModelConstants();
        const Vec3 side = world->CellSize();
        const Vec2 centre = world->Layout().BoardCenter;
        // Brings the resting size up to the current layout before the fold uses it, with 8 by 8
        // cells if there are no constants.
        SetFramePositionAndSize({centre.x, centre.y, 0}, {side.x * float(constants ? constants->BOARD_COLUMNS : 8),
                                                          side.y * float(constants ? constants->BOARD_ROWS : 8)});
        // A timeout leaves the gems' masks as they are and keeps the 2 second delay. For the other
        // reasons the gems are clipped to the folding frame, and an abort halves the wait to 1
        // second.
        if (reason != GameEndType::TIMEOUT) {
            if (world->gemsWarehouse) {
                world->gemsWarehouse->AllGemsSetMask(true);
            }
            delay = reason == GameEndType::ABORT ? 1000 : 2000;
        }
    }
    barAway(delay);
    boardAnimRoutine = Start(EndRoutine(delay));
}

// Holds the finished board for the delay, then folds it and switches the whole board object off.
tivra::Routine GameBoardUI::EndRoutine(int delayMs) {
    UpdateFramePositionAndSize(basePosition, baseSize);
    co_await tivra::WaitSeconds(delayMs / 1000.0);
    if (EarlyClearHudAnim) {
        if (GameProtoWorld* world = GameProtoWorld::Find(); world && world->presentation) {
            world->presentation->EarlyClear();
        }
    }
    float u = 0;
    while (u < 1) {
        u += tivra::Time::DeltaTime();
        // In the first half the height goes to zero, in the second the board object itself
        // shrinks: at u = 0.75 the frame is flat and the object is at half scale.
        const float a = std::clamp(2 * u, 0.0f, 1.0f), b = std::clamp(2 * u - 1, 0.0f, 1.0f);
        Owner().SetLocalScale(std::max(0.001f, 1 - b));
        UpdateFramePositionAndSize(basePosition, {baseSize.x, baseSize.y * (1 - a)});
        co_await tivra::NextFrame();
    }
    Owner().SetActive(false);
}

void GameBoardUI::DarkenBoard(float time) {
    // Counts requests so that several callers can darken the board at the same time. After two
    // calls the first ClearDarkening leaves it dark and the second brightens it, so the calls have
    // to come in pairs.
    if (++darkInt > 1) {
        return;
    }
    darkenerRoutine.Stop();
    darkenerRoutine = Start(Fade(0, 0.375f, time));
}

void GameBoardUI::ClearDarkening(float time) {
    if (--darkInt > 0) {
        return;
    }
    darkenerRoutine.Stop();
    // Starts at the current opacity, so clearing in the middle of a darkening does not jump: a
    // fade caught at 0.2 goes back from 0.2.
    darkenerRoutine = Start(Fade(foreground ? foreground->color.a : 0, 0, time));
}

tivra::Routine GameBoardUI::Fade(float from, float to, float time) {
    SpriteRenderer* d = foreground.TryGet();
    if (!d) {
        co_return;
    }
    d->Owner().SetActive(true);
    float u = 0;
    while (u < 1) {
        // The lower limit avoids dividing by zero, and a time of 0 is as good as over in the first
        // frame. As u is capped at 1 below, the last step lands exactly on the wanted opacity.
        u += tivra::Time::DeltaTime() / std::max(time, 0.001f);
        if ((d = foreground.TryGet())) {
            d->color = d->color.WithAlpha(from + (to - from) * std::min(u, 1.0f));
        }
        co_await tivra::NextFrame();
    }
    // A fully transparent overlay is switched off rather than left in the scene; after a darkening
    // it stays on.
    if ((d = foreground.TryGet()) && to <= 0) {
        d->Owner().SetActive(false);
    }
}

void GameBoardUI::FlashRed() {
    flashCR.Stop();
    // An inactive board, such as one that has folded away after the game, does not flash.
    if (Owner().ActiveInHierarchy()) {
        flashCR = Start(Flash());
    }
}

tivra::Routine GameBoardUI::Flash() {
    SpriteRenderer* r = redField.TryGet();
    if (!r) {
        co_return;
    }
    r->Owner().SetActive(true);
    float u = tivra::Time::DeltaTime() / 0.5f;
    float alpha = r->color.a;
    while (u < 1) {
        if ((r = redField.TryGet())) {
            r->color = r->color.WithAlpha(alpha);
        }
        // A parabola over half a second: 0 at both ends, 0.375 at u = 0.25 and its peak of 0.5 in
        // the middle. The value is applied in the next round of the loop.
        alpha = 0.5f * 4 * u * (1 - u);
        co_await tivra::NextFrame();
        u += tivra::Time::DeltaTime() / 0.5f;
    }
    Show(redField, false);
}

// The old routine is stopped in both cases, so repeated calls do not leave two of them writing to
// the same sprites.
void GameBoardUI::SetPoweurpReady(bool ready) {
    edgeGlowRoutine.Stop();
    Show(edgeGlow, ready);
    Show(edgePulse, ready);
    if (ready) {
        edgeGlowRoutine = Start(Glow());
    }
}

// Repeats passes of a third of a second until SetPoweurpReady stops it. In each pass the glow
// moves between two opacities while the pulse fades from 0.6 and shrinks to 0.9 of its size.
tivra::Routine GameBoardUI::Glow() {
    float start = 0, end = 0;
    while (true) {
        float elapsed = 0;
        while (elapsed < 0.333f) {
            elapsed += tivra::Time::DeltaTime();
            const float u = std::clamp(elapsed / 0.333f, 0.0f, 1.0f);
            if (SpriteRenderer* e = edgeGlow.TryGet()) {
                e->color = e->color.WithAlpha(start + (end - start) * u);
            }
            if (SpriteRenderer* p = edgePulse.TryGet()) {
                p->color = p->color.WithAlpha(0.6f - 0.6f * u);
                p->Owner().SetLocalScale({1 - 0.1f * u, 1 - 0.1f * u, 1});
            }
            co_await tivra::NextFrame();
        }
        // Both ends begin at 0, so the glow is invisible in the first pass. The else branch then
        // sets 0.15 to 0.65, and from there the direction changes with each pass.
        if (start < end) {
            start = 0.65f;
            end = 0.15f;
        } else {
            start = 0.15f;
            end = 0.65f;
        }
    }
}

// ---- Input

Cell* GemSwapHandler::GetCellFromPointer(const tivra::PointerEvent& pointer) const {
    tivra::Camera* camera = world.camera.TryGet();
    if (!camera || !world.currentGame) {
        return nullptr;
    }
    int column = 0, row = 0;
    if (!world.WorldToCell(camera->ScreenToWorld(pointer.position, 0), column, row)) {
        return nullptr;
    }
    return world.currentGame->GetCell(column, row);
}

// Column and row are filled in as soon as a cell is hit, even if that cell holds no gem. Off the
// board they keep the caller's values.
Gem* GemSwapHandler::GemUnder(const tivra::PointerEvent& pointer, int* column, int* row) const {
    Cell* cell = GetCellFromPointer(pointer);
    if (!cell) {
        return nullptr;
    }
    if (column) {
        *column = cell->column;
    }
    if (row) {
        *row = cell->row;
    }
    return world.GemAt(cell->column, cell->row);
}

// Saves the selection for replay before sending it, and saves it even when there is no runtime to
// send to. The cell is given as -1, -1 here; just the double tap records a real one.
void GemSwapHandler::SendGemSelectInput(const std::string& id, Vec2 at) {
    auto message = std::make_shared<GemSelectInputMessage>();
    message->Init(id, std::make_shared<PointerEventData>(PointerEventData{at.x, at.y}));
    world.replayManager.SaveInput(*message, -1, -1);
    if (Tivra3Runtime* runtime = Runtime()) {
        runtime->Send(message);
    }
}

void GemSwapHandler::OnPointerDown(const tivra::PointerEvent& pointer) {
    if (!inputsEnabled) {
        return;
    }
    const double now = tivra::Time::Now();
    // A press soon after the last release may be the second half of a double tap, so the selection
    // still waiting from the first tap is withdrawn.
    if (deferredSelect.IsActive() && now - _lastTimePointerUp < Tuning::Global().DoubleTapTimeToCancelFirstTapAction) {
        deferredSelect.Kill();
        deferredSelect = {};
    }
    // While a gem is held or a swap waits for its release, further presses are ignored, so a
    // second finger cannot change the gem being dragged.
    if (wasSwapRequested || gemToDrag) {
        return;
    }
    if (Gem* gem = GemUnder(pointer)) {
        gemToDrag = Ref(gem);
        initialDragPointer = pointer.position;
    }
}

void GemSwapHandler::OnDrag(const tivra::PointerEvent& pointer) {
    Gem* gem = gemToDrag.TryGet();
    if (!inputsEnabled || !gem || wasSwapRequested) {
        return;
    }
    const Vec2 d = pointer.position - initialDragPointer;
    // Compares the longer of the two distances from the press point, so small movements of a tap
    // do not count as a swap.
    if (std::max(std::abs(d.x), std::abs(d.y)) < Tuning::Global().MinSwapMovement) {
        return;
    }
    int x = 0, y = 0;
    // The longer axis decides and gives a step of one cell: (30, -12) becomes x = 1, y = 0. Equal
    // distances count as vertical.
    if (std::abs(d.x) > std::abs(d.y)) {
        x = d.x > 0 ? 1 : -1;
    } else {
        y = d.y > 0 ? 1 : -1;
    }
    auto message = std::make_shared<GemSwapInputMessage>();
    message->Init(gem->id, x, y,
                  std::make_shared<PointerEventData>(PointerEventData{pointer.position.x, pointer.position.y}));
    world.replayManager.SaveInput(*message, -1, -1);
    if (Tivra3Runtime* runtime = Runtime()) {
        runtime->Send(message);
    }
    // One drag gives one swap. The flag blocks further movement and tells OnPointerUp that this
    // release is not a tap.
    gemToDrag = {};
    wasSwapRequested = true;
}

void GemSwapHandler::OnPointerUp(const tivra::PointerEvent& pointer) {
    if (!inputsEnabled) {
        return;
    }
    gemToDrag = {};
    if (wasSwapRequested) {
        // Returns before the release time is stored, so the end of a swap cannot serve as the
        // first half of a double tap.
        wasSwapRequested = false;
        return;
    }
    const double now = tivra::Time::Now();
    // Kept before it is overwritten, because the double tap test below needs the gap between the
    // two releases. The time is stored even if the release hits no gem.
    const double previous = _lastTimePointerUp;
    _lastTimePointerUp = now;
    int column = 0, row = 0;
    Gem* gem = GemUnder(pointer, &column, &row);
    if (!gem) {
        return;
    }
    // Both conditions count: with a limit of 0.3, releases at 10.0 and 10.2 make a double tap on
    // the same gem, but are two single taps on different gems.
    if (now - previous < Tuning::Global().DoubleTapTime && firstTappedGem.TryGet() == gem) {
        auto message = std::make_shared<GemDoubleTapInputMessage>();
        message->Init(gem->id,
                      std::make_shared<PointerEventData>(PointerEventData{pointer.position.x, pointer.position.y}));
        world.replayManager.SaveInput(*message, column, row);
        if (Tivra3Runtime* runtime = Runtime()) {
            runtime->Send(message);
        }
        return;
    }
    firstTappedGem = Ref(gem);
    Model* model = Model::GetModel();
    GemModel* selected = model && model->HasGameplay() && model->Gameplay()._gemSelection
                             ? model->Gameplay()._gemSelection->LastSelection
                             : nullptr;
    // With the gem upgrade power-up active, a tap beside the selected gem may still become a
    // double tap, so its selection is held back for a moment.
    bool neighbour = false;
    if (selected && model->Gameplay()._powerUpModel &&
        model->Gameplay()._powerUpModel->GetCurrentPowerUpType() == PowerUpType::GemUpgrade) {
        const BoardModel& board = *model->Gameplay()._board;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                // True if exactly one offset is zero, which leaves the four direct neighbours and
                // drops the diagonals and the gem itself.
                if ((dx == 0) != (dy == 0)) {
                    if (SpaceModel* s = board.GetSpace(column + dx, row + dy); s && s->Gem == selected) {
                        neighbour = true;
                    }
                }
            }
        }
    }
    // Copied because the deferred call runs later, when the gem object may already carry another
    // id.
    const std::string id = gem->id;
    const Vec2 at = pointer.position;
    if (neighbour) {
        // Rounds the window to whole milliseconds, so 0.25 gives 250. It is the same window in
        // which OnPointerDown can withdraw the call.
        const int ms = int(std::nearbyint(Tuning::Global().DoubleTapTimeToCancelFirstTapAction * 1000));
        deferredSelect =
            tivra::DelayedCall(world.boardRoot.TryGet() ? static_cast<tivra::Object*>(world.boardRoot.TryGet())
                                                        : static_cast<tivra::Object*>(&world),
                               float(ms) / 1000.0f, [this, id, at] { SendGemSelectInput(id, at); });
    } else {
        SendGemSelectInput(id, at);
    }
}

// Gives the game just between its start and its end. The three pointer handlers ask here first, so
// the board takes no input before or after.
GameLogic* InputHandler::PlayingGame() {
    GameProtoWorld* world = GameProtoWorld::Find();
    GameLogic* game = world ? world->currentGame.get() : nullptr;
    return game && game->GameStarted && !game->GameEnded ? game : nullptr;
}

void InputHandler::OnPointerDown(tivra::PointerEvent& event) {
    // The click callbacks run on each press, whether or not a game is being played.
    for (auto& click : OnClick) {
        click();
    }
    if (GameLogic* game = PlayingGame()) {
        game->OnPointerDown(event);
    }
}

void InputHandler::OnDrag(tivra::PointerEvent& event) {
    if (GameLogic* game = PlayingGame()) {
        game->OnDrag(event);
    }
}

void InputHandler::OnPointerUp(tivra::PointerEvent& event) {
    if (GameLogic* game = PlayingGame()) {
        game->OnPointerUp(event);
    }
}

// ---- One game's board

GameLogic::GameLogic(GameProtoWorld& world) : World(world) {
    // Created before the subscriptions, because OnBoardIntroCompleted uses it without a check.
    gemSwapHandler = std::make_unique<GemSwapHandler>(world);
    // Each subscription made here has its counterpart in the destructor. One that is added here
    // and not removed there would leave the runtime with a handler for a destroyed object.
    Listen(this, TimesUpEvent::ID, &GameLogic::OnTimesUp);
    Listen(this, Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameEventType, &GameLogic::HandleEndOfGameEvent);
    Listen(this, BoardSizeChangeEvent::ID, &GameLogic::OnBoardSizeChanged);
    Listen(this, BoardIntroCompletedEvent::ID, &GameLogic::OnBoardIntroCompleted);
    // The settings screen hears the player's pauses for as long as the game runs, where the player may pause.
    Tivra3Runtime* runtime = Runtime();
    if (runtime && runtime->GetPauseHandler().UserPauseEnabled() && world.presentation) {
        pauseListener = world.presentation->SettingsPauseListener();
        runtime->GetPauseHandler().AddPauseListener(pauseListener);
    }
}

// Can be called more than once: the end of time, the end of the game and the destructor all come
// here, and the handle is cleared after the first.
void GameLogic::RemoveSettingsPauseListener() {
    if (Tivra3Runtime* runtime = Runtime(); runtime && pauseListener) {
        runtime->GetPauseHandler().RemovePauseListener(pauseListener);
    }
    pauseListener = nullptr;
}

GameLogic::~GameLogic() {
    RemoveSettingsPauseListener();
    if (Tivra3Runtime* runtime = Runtime()) {
        runtime->RemoveEventListener(TimesUpEvent::ID, {this, &GameLogic::OnTimesUp});
        runtime->RemoveEventListener(Tivra3PrimeLegacy::Tivra3GameEventsTypes::endOfGameEventType,
                                     {this, &GameLogic::HandleEndOfGameEvent});
        runtime->RemoveEventListener(BoardSizeChangeEvent::ID, {this, &GameLogic::OnBoardSizeChanged});
        runtime->RemoveEventListener(BoardIntroCompletedEvent::ID, {this, &GameLogic::OnBoardIntroCompleted});
    }
}

void GameLogic::OnBoardIntroCompleted(const BoardIntroCompletedEvent&) {
    gemSwapHandler->inputsEnabled = true;
}

void GameLogic::StartGame() {
    // A second start is ignored; it would build another board over the first and reset the start
    // time.
    if (GameStarted) {
        return;
    }
    startTime = tivra::Time::RealtimeSinceStartup();
    GameStarted = true;
    LoadBoard();
}

void GameLogic::OnPointerDown(const tivra::PointerEvent& pointer) {
    gemSwapHandler->OnPointerDown(pointer);
}

void GameLogic::OnPointerUp(const tivra::PointerEvent& pointer) {
    gemSwapHandler->OnPointerUp(pointer);
}

void GameLogic::OnDrag(const tivra::PointerEvent& pointer) {
    gemSwapHandler->OnDrag(pointer);
}

Cell* GameLogic::GetCell(int column, int row) const {
    // Checked against the grid as it was last built, not against the constants, which may already
    // describe a new size. Before LoadCells has run, the result is null.
    if (column < 0 || row < 0 || column >= int(cells.size()) || row >= int(cells[size_t(column)].size())) {
        return nullptr;
    }
    return cells[size_t(column)][size_t(row)].TryGet();
}

// Reads the model and not the views. The result is empty for a space without a gem, a place
// without a space or a missing game.
std::string GameLogic::GetGemId(int column, int row) const {
    Model* model = Model::GetModel();
    if (!model || !model->HasGameplay() || !model->Gameplay()._board) {
        return {};
    }
    SpaceModel* space = model->Gameplay()._board->GetSpace(column, row);
    return space && space->Gem ? space->Gem->GemID : std::string();
}

// Builds the frame with its overlays and mask, then the cells. Position and size have to be set
// before SpawnBoard, since its animation starts from them.
void GameLogic::LoadBoard() {
    tivra::SceneObject* root = World.boardRoot.TryGet();
    if (!root) {
        return;
    }
    const GameModelConstants* constants = Model::GameModelConstants();
    const Vec3 side = World.CellSize();
    const float width = side.x * float(constants->BOARD_COLUMNS), height = side.y * float(constants->BOARD_ROWS);
    tivra::SceneObject* o = root->CreateChild("GameBoard");
    auto* board = o->AddComponent<GameBoardUI>();
    {
        tivra::SceneObject* f = o->CreateChild("Frame");
        auto* r = f->AddComponent<SpriteRenderer>();
        r->sprite = ArtLibrary::World(World.skin.frame);
        // Sliced, so the border keeps its thickness while the height is animated.
        r->drawMode = tivra::SpriteDrawMode::Sliced;
        r->sortingOrder = kCellOrder - 5;
        board->frame = Ref(r);
        board->foreground = Sprite(o, "Foreground", "board_dark", kForegroundOrder);
        // Both overlays start transparent and switched off; Fade and Flash activate them when they
        // are needed.
        board->foreground->color = Color(1, 1, 1, 0);
        board->foreground->Owner().SetActive(false);
        board->redField = Sprite(o, "RedField", "board_red", kForegroundOrder + 1);
        board->redField->color = Color(1, 1, 1, 0);
        board->redField->Owner().SetActive(false);
        tivra::SceneObject* e = o->CreateChild("EdgeGlow");
        auto* glow = e->AddComponent<SpriteRenderer>();
        glow->sprite = ArtLibrary::World("edge_glow");
        glow->drawMode = tivra::SpriteDrawMode::Sliced;
        glow->sortingOrder = kCellOrder - 4;
        board->edgeGlow = Ref(glow);
        e->SetActive(false);
        tivra::SceneObject* p = o->CreateChild("EdgePulse");
        auto* pulse = p->AddComponent<SpriteRenderer>();
        pulse->sprite = glow->sprite;
        pulse->drawMode = tivra::SpriteDrawMode::Sliced;
        pulse->sortingOrder = kCellOrder - 4;
        board->edgePulse = Ref(pulse);
        p->SetActive(false);
        board->mask = Ref(o->CreateChild("Mask")->AddComponent<tivra::SpriteMask>());
        tivra::SceneObject* g = o->CreateChild("GapMask");
        auto* gaps = g->AddComponent<SpriteRenderer>();
        gaps->sprite = ArtLibrary::World("gap_mask");
        // Tiled, so the picture repeats across the board at the rate that UpdateGapMask works out.
        gaps->drawMode = tivra::SpriteDrawMode::Tiled;
        gaps->sortingOrder = kCellOrder + 1;
        board->gapMask = Ref(gaps);
        board->toolTipTarget = Ref(o->CreateChild("ToolTipTarget"));
        // The frame's colour group, which party time tints.
        auto* colors = o->AddComponent<HudColorSystem>();
        colors->coverImages.emplace_back(r);
    }
    gameboard = Ref(board);
    // Has to come before the label getters and InitializeText below, which read from it.
    board->texts = World.frameTexts;
    if (World.presentation) {
        World.presentation->UseLevelTexts(board->GetRoundNumberText(), board->GetScoreMultText());
    }
    board->InitializeText(World.ColumnBesideBoard());
    const Vec2 centre = World.Layout().BoardCenter;
    board->SetFramePositionAndSize({centre.x, centre.y, 0}, {width, height});
    board->SpawnBoard();
    // The cells are placed at once although the frame is still flat; the mask reveals them as it
    // opens.
    LoadCells();
}

// Lays out one cell per column and row from the pool, and serves both the first build and each
// later resize.
void GameLogic::LoadCells() {
    tivra::SceneObject* root = World.boardRoot.TryGet();
    const GameModelConstants* constants = Model::GameModelConstants();
    if (!root || !constants) {
        return;
    }
    const int columns = constants->BOARD_COLUMNS, rows = constants->BOARD_ROWS;
    // The outer index is the column and the inner one the row, as GetCell expects.
    cells.assign(size_t(columns), std::vector<Ref<Cell>>(size_t(rows)));
    size_t used = 0;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            Cell* cell = nullptr;
            if (used < cellPool.size()) {
                cell = cellPool[used].TryGet();
            }
            if (!cell) {
                tivra::SceneObject* o = root->CreateChild("Cell");
                cell = o->AddComponent<Cell>();
                cell->background = Sprite(o, "Background", World.skin.cell, kCellOrder);
                // A pool slot whose cell is gone is refilled in place, so that position in the
                // pool and the count in use stay in step.
                if (used < cellPool.size()) {
                    cellPool[used] = Ref(cell);
                } else {
                    cellPool.emplace_back(cell);
                }
            }
            ++used;
            cell->Owner().SetActive(true);
            if (SpriteRenderer* bg = cell->background.TryGet()) {
                // A checkerboard: column 0, row 0 takes the plain picture and column 0, row 1 the
                // alternate one.
                bg->sprite = ArtLibrary::World((c + r) % 2 ? World.skin.cellAlt : World.skin.cell);
            }
            cell->Init(c, r);
            // Follows Init, which captures the base opacity, and brings back cells that a removed
            // row or column had faded out.
            cell->SetAlpha(1);
            cell->Owner().SetPosition(World.CellToWorld(float(c), float(r)));
            cell->Owner().SetLocalScale(World.CellSize());
            cells[size_t(c)][size_t(r)] = Ref(cell);
        }
    }
    // Puts away what a smaller board no longer needs. Going from 8 by 8 to 7 by 8 hides 8 of 64
    // cells, and they are there again if the board grows.
    for (size_t i = used; i < cellPool.size(); ++i) {
        if (Cell* cell = cellPool[i].TryGet()) {
            cell->ClearSelection();
            cell->Owner().SetActive(false);
        }
    }
}

// Moves the frame at once, hides the old cells and lays everything out anew a moment later.
void GameLogic::UpdateCellsGemsAndBlocksPositionAndSize() {
    const GameModelConstants* constants = Model::GameModelConstants();
    const Vec3 side = World.CellSize();
    if (GameBoardUI* board = gameboard.TryGet()) {
        const Vec2 centre = World.Layout().BoardCenter;
        board->SetFramePositionAndSize(
            {centre.x, centre.y, 0}, {side.x * float(constants->BOARD_COLUMNS), side.y * float(constants->BOARD_ROWS)});
    }
    for (auto& column : cells) {
        for (auto& ref : column) {
            if (Cell* cell = ref.TryGet()) {
                cell->ClearSelection();
                cell->Owner().SetActive(false);
            }
        }
    }
    if (tivra::SceneObject* root = World.boardRoot.TryGet()) {
        // The cells are rebuilt 0.075 seconds later, and gems and blocks are put on the new layout
        // in the same call, so they do not separate from their cells.
        tivra::DelayedCall(root, 0.075f, [this] {
            LoadCells();
            if (GemsWarehouse* gems = World.gemsWarehouse.TryGet()) {
                gems->OnBoardSizeChanged();
            }
            if (BlocksWarehouse* blocks = World.blocksWarehouse.TryGet()) {
                blocks->OnBoardSizeChanged();
            }
        });
    }
}

void GameLogic::OnBoardSizeChanged(const BoardSizeChangeEvent& event) {
    // A growing board has nothing to fade out, so it goes straight to the new layout. Otherwise
    // the lost row or column fades first.
    if (event.isBoardExtension) {
        UpdateCellsGemsAndBlocksPositionAndSize();
        return;
    }
    tivra::SceneObject* root = World.boardRoot.TryGet();
    if (!root) {
        return;
    }
    const int column = event.columnIndex, row = event.rowIndex;
    // Copied, because the tween and its completion use the list after this handler has returned.
    const std::vector<std::string> ids = event.gemIdsToRemove;
    // The tween runs from 1 to 0, so its value serves directly as opacity. The duration comes in
    // milliseconds: 500 gives half a second.
    tivra::TweenFromTo<float>(root, 1.0f, 0.0f, float(event.duration) / 1000.0f, [this, column, row, ids](float t) {
        const GameModelConstants* constants = Model::GameModelConstants();
        // A negative index means that no column is being removed; the row below works the same
        // way.
        if (column >= 0) {
            for (int r = 0; r < int(cells.empty() ? 0 : cells[0].size()); ++r) {
                if (Cell* cell = GetCell(column, r)) {
                    cell->SetAlpha(t);
                }
            }
        }
        if (row >= 0) {
            for (int c = 0; c < int(cells.size()); ++c) {
                if (Cell* cell = GetCell(c, row)) {
                    cell->SetAlpha(t);
                }
            }
        }
        (void)constants;
        if (GemsWarehouse* gems = World.gemsWarehouse.TryGet()) {
            for (const auto& id : ids) {
                if (Gem* gem = gems->GetGem(id)) {
                    gem->SetAlpha(t);
                }
            }
        }
    }).OnComplete([this, ids] {
        if (GemsWarehouse* gems = World.gemsWarehouse.TryGet()) {
            for (const auto& id : ids) {
                // Done after the fade, so the gems disappear gradually, and with the opacity
                // cleared, since there is no burst to show.
                gems->DestroyGem(id, true);
            }
        }
        UpdateCellsGemsAndBlocksPositionAndSize();
    });
}

void GameLogic::OnTimesUp(const TimesUpEvent&) {
    RemoveSettingsPauseListener();
}

void GameLogic::HandleEndOfGameEvent(const Tivra3PrimeLegacy::EndOfGameEvent& event) {
    RemoveSettingsPauseListener();
    GameOver(event.gameEndType);
}

void GameLogic::GameOver(GameEndType reason) {
    // The first end counts. A later call does not record the result or raise the stored counter
    // again.
    if (GameEnded) {
        return;
    }
    gameEndTime = tivra::Time::RealtimeSinceStartup();
    GameWon = reason == GameEndType::COMPLETE;
    // Set before the presentation and the board are told, because the board's running animations
    // and the pointer handlers look at this flag to see that play is over.
    GameEnded = true;
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        auto& storage = sdk->GetLocalStorage();
        // Adds one to the stored number of finished games; with nothing stored, the default of 0
        // makes the first game write 1.
        storage.SetInt("gamesFinished", storage.GetInt("gamesFinished", 0, Tivra3PrimeAPI::StorageScope::None) + 1,
                       Tivra3PrimeAPI::StorageScope::None);
    }
    World.RecordGameResult(reason);
    if (World.presentation) {
        World.presentation->OnGameOver(reason);
    }
    if (GameBoardUI* board = gameboard.TryGet()) {
        // Comes last, so the result is recorded and the presentation informed before the board
        // begins to fold.
        board->ClearBoardEndGame(reason);
    }
}

}  // namespace Tivra3PrimeMatch3
