/*
 * Keeps the scene objects that draw a match in step with its state: each frame it reads the board,
 * hopper and inventory and moves, colours, shows or hides its sprites to suit. Build makes the
 * frame once and on later calls clears the round's leftovers. Game events come in through methods
 * such as Landed, RowsPushed and HopperReloaded, which start timers or spawn short-lived effects,
 * and OnLateUpdate then advances them in an order its steps depend on. A negative elapsed time
 * marks an idle timer. Many scene objects may go before their handles do, so these are tested with
 * TryGet before use.
 */
#include "games/bubbles/world/board_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera_shake.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_mask.h"
#include "engine/gfx/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Color;
using tivra::Vec3;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

// Drawing orders: the frame behind, the board's bubbles, the hopper, the flight and the effects in front.
constexpr int kBackOrder = -100;
// The orders are spaced because a bubble is drawn in layers: its aura one below the face, its
// overlays one above and its level two above. Board bubbles so take -6 to -3, hopper bubbles 4 to
// 7 and the flying one 7 to 10. Changing one base means checking its neighbours' ranges.
constexpr int kGridOrder = -5;
constexpr int kHopperOrder = 5;
constexpr int kFlightOrder = 8;
constexpr int kEffectOrder = 20;
// An inventory icon's size at rest in its slot.
constexpr float kSlotIconSize = 0.78f;
// The glows behind the board: white and clear when no bubble is loaded, the loaded colour at these strengths.
const Color kGlowDefault{1, 1, 1, 0};

}  // namespace

// An unknown id and a colour with an empty sprite name both end at the blank bubble, so the caller
// gets a name it can load.
std::string BubbleSprite(const GridConfigSO& config, int colorId) {
    const BubbleColor* colour = config.GetColor(colorId);
    return colour && !colour->Sprite.empty() ? colour->Sprite : "bubble_blank";
}

// Ids that index the colour list are named first, and only the others are looked up as powerups.
// With six colours, 0 to 5 are colour names and 6 goes to the powerup definitions.
std::string BubbleName(const GridConfigSO& config, int colorId) {
    if (colorId >= 0 && colorId < int(config.BubbleColors.size())) {
        return config.BubbleColors[size_t(colorId)].Name + " bubble";
    }
    if (const PowerupDefinition* d = config.GetPowerupDefinition(colorId)) {
        return std::string(PowerupName(d->Powerup)) + " bubble";
    }
    return "Bubble";
}

// Unpacks red from the top byte of a 24-bit value, then green and blue, each divided by 255.
// 0xff8a3b gives 1, 0.54 and 0.23. Bits above the 24th are ignored.
Color ColorOf(unsigned rgb, float alpha) {
    return Color(float((rgb >> 16) & 0xff) / 255, float((rgb >> 8) & 0xff) / 255, float(rgb & 0xff) / 255, alpha);
}

// The place and scale are local to the parent, so a child of a moving or turning object follows
// it. The scene object owns the renderer; a caller that keeps it past the call wraps it in a Ref,
// as the object may be destroyed meanwhile.
tivra::SpriteRenderer* BoardView::AddSprite(tivra::SceneObject* parent, const std::string& name,
                                            const std::string& sprite, glm::vec2 at, float scale, int order) {
    tivra::SceneObject* o = parent->CreateChild(name);
    o->SetLocalPosition({at.x, at.y, 0});
    o->SetLocalScale(scale);
    auto* r = o->AddComponent<tivra::SpriteRenderer>();
    r->sprite = ArtLibrary::World(sprite);
    r->sortingOrder = order;
    return r;
}

// Takes the shooter out of play and starts the barrel's fade, which UpdateLauncher carries out.
// Build sets the fade back to full for the next round.
void BoardView::FadeOutLauncher() {
    shooter.Deactivate();
    if (launcherFadeTime <= 0) {
        launcherFade = 0;
        return;
    }
    // A second call during the fade, or after it has reached zero, does not start it again.
    if (launcherFadeElapsed < 0 && launcherFade > 0) {
        launcherFadeElapsed = 0;
    }
}

// Starts the view for a match. The clean-up at the top runs on every call, while the frame, the
// glows, the lines and the powerup slots are made only on the first. Anything that depends on the
// match's config must therefore also be set again in the early-return branch.
void BoardView::Build(Match& m) {
    launcherFade = 1;
    launcherFadeElapsed = -1;
    hitReactions.Clear();
    for (Piece& p : pieces) {
        if (tivra::SceneObject* o = p.object.TryGet()) {
            tivra::Destroy(o);
        }
    }
    // The pieces hang under this view's own object, not under the frame, so hiding or keeping the
    // frame does not deal with them. PieceFor makes them again on demand.
    pieces.clear();
    for (Effect& e : effects) {
        if (tivra::SceneObject* o = e.object.TryGet()) {
            tivra::Destroy(o);
        }
    }
    effects.clear();
    bubbleReplacer.Clear();
    for (auto& list : {&bursts}) {
        for (auto& o : *list) {
            if (tivra::SceneObject* obj = o.TryGet()) {
                tivra::Destroy(obj);
            }
        }
        list->clear();
    }
    for (tivra::Ref<UIPowerup>& c : collected) {
        if (UIPowerup* icon = c.TryGet()) {
            tivra::Destroy(&icon->Owner());
        }
    }
    collected.clear();
    dropping = false;
    inventoryPopped = false;
    hidden = false;
    GameGrid& board = m.GetBoard();
    // All three heights start at the board's own, and the push timer is idle, so a slide cut short
    // by the last round does not carry over into the new one.
    visualGridY = pushFromY = pushToY = board.GridPosition().y;
    pushElapsed = -1;
    // The frame's handle doubles as the mark that the first build is done.
    if (frameRoot) {
        frameRoot->SetActive(true);
        logoZW.configSO = logoPN.configSO = &m.Config();
        BuildSlotMasks(m);
        ResetLines();
        return;
    }
    const Frame& f = board.GetFrame();
    tivra::SceneObject* root = Owner().CreateChild("Frame");
    frameRoot = tivra::Ref(root);
    auto* well = AddSprite(root, "Well", "board_well", {0, (f.top + board.LosingLineY()) / 2}, 1, kBackOrder);
    if (well->sprite) {
        well->drawMode = tivra::SpriteDrawMode::Sliced;
        // The extra 0.2 lets the well reach 0.1 past the ceiling and the losing line. With a
        // ceiling at 5 and a line at -3 the centre is 1 and the height 8.2, so it spans -3.1 to
        // 5.1.
        well->size = {f.right - f.left, f.top - board.LosingLineY() + 0.2f};
    }
    // Two glows behind the board take the colour of the bubble in the launcher: a wash over the whole well and a
    // brighter pool rising from the launcher.
    const float wellHeight = f.top - board.LosingLineY() + 0.2f;
    glowBack = tivra::Ref(
        AddSprite(root, "GlowBack", "board_glow", {0, (f.top + board.LosingLineY()) / 2}, 1, kBackOrder + 1));
    glowBack->drawMode = tivra::SpriteDrawMode::Sliced;
    glowBack->size = {f.right - f.left, wellHeight};
    // The pool is centred 2.6 above the losing line, half its height of 5.2, so its lower edge
    // rests on the line.
    glowFront =
        tivra::Ref(AddSprite(root, "GlowFront", "launcher_glow", {0, board.LosingLineY() + 2.6f}, 1, kBackOrder + 2));
    glowFront->drawMode = tivra::SpriteDrawMode::Sliced;
    glowFront->size = {f.right - f.left, 5.2f};
    glowBack->color = glowFront->color = kGlowDefault;
    backgroundEffects.background = glowBack;
    backgroundEffects.foreground = glowFront;
    backgroundEffects.defaultColor = kGlowDefault;
    backgroundEffects.materialNamed = [this](const std::string& name) { return MaterialNamed(name); };
    // The same value UpdateGlow uses for an empty launcher. It agrees with the null bubble passed
    // below, so the first frame starts a fade only if a bubble is loaded.
    glowColor = -1000;
    backgroundEffects.InitializeSystem(m.Config(), nullptr);
    for (int side = 0; side < 2; ++side) {
        auto* wall = AddSprite(root, side == 0 ? "LeftWall" : "RightWall", "frame_wall",
                               {side == 0 ? f.left - 0.18f : f.right + 0.18f, (f.top + board.LosingLineY()) / 2 - 0.3f},
                               1, kBackOrder + 5);
        wall->drawMode = tivra::SpriteDrawMode::Sliced;
        wall->size = {0.36f, f.top - board.LosingLineY() + 1.6f};
    }
    auto* top = AddSprite(root, "TopWall", "frame_top", {0, f.top + 0.2f}, 1, kBackOrder + 6);
    top->drawMode = tivra::SpriteDrawMode::Sliced;
    top->size = {f.right - f.left + 0.9f, 0.5f};
    auto* losing = AddSprite(root, "LosingLine", "line_glow", {0, board.LosingLineY()}, 1, kGridOrder - 1);
    losing->drawMode = tivra::SpriteDrawMode::Sliced;
    losing->size = {f.right - f.left, 0.16f};
    losingLine.spriteRenderer = tivra::Ref(losing);
    // Red at the line, then orange, yellow and a calm blue with rows to spare; a bubble at the line pulses pale.
    losingLine.states = {ColorOf(0xff3b3b, 0.9f), ColorOf(0xff8a3b, 0.9f), ColorOf(0xffd23b, 0.9f),
                         ColorOf(0x7fd6ff, 0.55f)};
    losingLine.pulseColor = Color(1, 0.73f, 0.73f, 0.95f);
    // The states run from the most urgent to the calmest, and the line starts in the last one.
    // ResetLines relies on the same order when it eases back to the last index.
    losing->color = losingLine.states.back();
    auto* dropSprite = AddSprite(root, "DropLine", "line_dash", {0, board.LosingLineY()}, 1, kGridOrder - 1);
    dropSprite->drawMode = tivra::SpriteDrawMode::Tiled;
    dropSprite->size = {f.right - f.left, 0.12f};
    dropSprite->color = Color(1, 1, 1, 0);
    dropLine.line = tivra::Ref(dropSprite);
    // The drop line keeps a plain pointer to the losing line's member here, so both must stay at
    // their addresses while either is in use.
    dropLine.losingLine = &losingLine;
    // A marker at each end of the drop line, pointing in.
    for (int side = 0; side < 2; ++side) {
        // The markers are children of the drop line's sprite, so they travel with it and need only
        // a sideways offset. The right one is mirrored to point inwards.
        auto* marker =
            AddSprite(&dropSprite->Owner(), side == 0 ? "DropLineMarkerLeft" : "DropLineMarkerRight",
                      "drop_line_marker", {side == 0 ? f.left + 0.22f : f.right - 0.22f, 0}, 1.8f, kGridOrder);
        marker->flipX = side == 1;
        marker->color = Color(1, 1, 1, 0);
        dropLine.indicators.push_back(tivra::Ref(marker));
    }
    // The board is asked for anew through the match callback on each call, so a new match needs no
    // rewiring. With no match the line gets null here and a count of zero below.
    dropLine.grid = [this]() -> const GameGrid* {
        Match* current = match ? match() : nullptr;
        return current ? &current->GetBoard() : nullptr;
    };
    dropLine.hopperBubblesCount = [this] {
        Match* current = match ? match() : nullptr;
        return current ? current->GetHopper().HopperBubblesCount() : 0;
    };
    dropLine.quotaBackground = [this] { return quotaBackground ? quotaBackground() : Color(1, 1, 1, 0.85f); };
    ResetLines();
    // The board's bubbles are seen only inside the well: a row sliding in comes out from under the ceiling.
    {
        // The mask reaches 2 units under the losing line so that bubbles at or just past it are
        // still seen, while its upper edge sits exactly at the ceiling. That edge is what cuts off
        // rows sliding in.
        const float bottom = board.LosingLineY() - 2.0f;
        tivra::SceneObject* dropMask = root->CreateChild("DropMask");
        dropMask->SetLocalPosition({(f.left + f.right) / 2, (f.top + bottom) / 2, 0});
        auto* mask = dropMask->AddComponent<tivra::SpriteMask>();
        mask->size = {f.right - f.left + 0.6f, f.top - bottom};
    }

    const Hopper& hopper = m.GetHopper();
    tivra::SceneObject* rackObject = root->CreateChild("Hopper");
    // The rack object stands at the hopper's centre, so turning it carries the plate, the emblems
    // and the slot windows round that point.
    rackObject->SetLocalPosition({hopper.centre.x, hopper.centre.y, 0});
    rack = tivra::Ref(rackObject);
    AddSprite(rackObject, "Rack", "hopper_rack", {0, 0}, 1, kHopperOrder - 2);
    // The launcher's emblem in the middle of the rack takes the colour of the bubble loaded; the partner skin's
    // also shows the powerup that bubble carries.
    logoZW.configSO = logoPN.configSO = &m.Config();
    logoZW.logoImage = tivra::Ref(AddSprite(rackObject, "Emblem", "emblem_zw", {0, 0}, 1.3f, kHopperOrder - 1));
    logoPN.logoSprite = "emblem_pn";
    logoPN.logoImage = tivra::Ref(AddSprite(rackObject, "EmblemPN", "emblem_pn", {0, 0}, 1.3f, kHopperOrder - 1));
    const std::pair<tivra::Ref<tivra::SpriteRenderer>*, EPowerup> effects[] = {
        {&logoPN.LightningEffect, EPowerup::Lightning},
        {&logoPN.GreaseEffect, EPowerup::Grease},
        {&logoPN.DoubleEffect, EPowerup::Multiplier},
        {&logoPN.WildEffect, EPowerup::Wild},
        {&logoPN.BombEffect, EPowerup::Bomb}};
    // Each powerup the partner emblem can show gets its own sprite, made here and left inactive. A
    // powerup the config does not define falls back to the blank bubble, so the renderer handle is
    // set either way.
    for (const auto& [effect, kind] : effects) {
        const PowerupDefinition* d = m.Config().GetPowerupDefinition(kind);
        *effect = tivra::Ref(AddSprite(rackObject, "EmblemPowerup", d ? d->Color.UiSprite : "bubble_blank", {0, 0},
                                       0.75f, kHopperOrder - 1));
        (*effect)->Owner().SetActive(false);
    }
    hoverRing = tivra::Ref(AddSprite(root, "HoverRing", "pop_ring", {0, 0}, 1, kHopperOrder + 1));
    hoverRing->Owner().SetActive(false);
    tivra::SceneObject* launcherObject = root->CreateChild("Launcher");
    launcherObject->SetLocalPosition({hopper.ActiveChamberPosition().x, hopper.ActiveChamberPosition().y, 0});
    launcher = tivra::Ref(launcherObject);
    // The shooter moves the launcher's object between the loaded chamber and the rack's centre,
    // where the barrel is out of sight. Reset comes after the barrel and both places are set
    // because it works on them.
    shooter.barrel = launcher;
    shooter.shootPosition = hopper.ActiveChamberPosition();
    shooter.hiddenPosition = hopper.centre;
    shooter.Reset();
    AddSprite(launcherObject, "Barrel", "launcher", {0, 0.35f}, 1, kHopperOrder - 1);

    tivra::SceneObject* aim = root->CreateChild("AimLine");
    auto* line = aim->AddComponent<tivra::LineRenderer>();
    // The aim path is given in world coordinates, so the line must not add its own object's place
    // to the points.
    line->worldSpace = true;
    line->startWidth = 0.12f;
    line->endWidth = 0.05f;
    line->sortingOrder = kHopperOrder + 1;
    aimLine = tivra::Ref(line);
    aim->SetActive(false);
    reticle = tivra::Ref(AddSprite(root, "Reticle", "reticle", {0, 0}, 1, kFlightOrder + 1));
    // A powerup's aim carries its icon inside the reticle.
    reticleInner =
        tivra::Ref(AddSprite(&reticle->Owner(), "ReticlePicture", "bubble_blank", {0, 0}, 0.6f, kFlightOrder + 2));
    reticleInner->Owner().SetActive(false);
    // The indicator works on the three handles made above, so they are filled in before it.
    // Disable then hides them until ShowAim is called.
    indicator.lineRenderer = aimLine;
    indicator.reticle = reticle;
    indicator.shape = reticleInner;
    indicator.configSO = &m.Config();
    indicator.Disable();
    // The flying bubble's trail, with a point at every bounce; it fades on its own when the bubble lands.
    tivra::SceneObject* trailObject = root->CreateChild("Trail");
    auto* t = trailObject->AddComponent<tivra::TrailRenderer>();
    t->time = 0.25f;
    t->startWidth = 0.55f;
    t->endWidth = 0;
    // Nothing is emitted until a shot flies. UpdatePieces moves the trail's object with the bubble
    // and turns emission on as the bubble's trail state asks.
    t->emitting = false;
    t->sortingOrder = kFlightOrder - 1;
    trail = tivra::Ref(t);
    flightTrail.trail = trail;
    overlayFactory.Build(*root);
    // The pool of bubbles warms up before play, so a full board makes no objects during it.
    for (BubbleId id = 0; id < 128; ++id) {
        // The warm-up is part of the first build only. After a later call to Build the pieces come
        // back one at a time, as ids are first drawn.
        PieceFor(id);
    }
    reticle->Owner().SetActive(false);

    BuildSlotMasks(m);

    // The powerup slots beside the rack.
    inventorySlots = InventoryLayout(m.Config().PowerupSlotCount, inventoryOrigin, inventoryStep);
    // Places, slots and the match's inventory share one index. UpdateSlotIcons, InventorySlotAt
    // and the flying icons all rely on this, so the order must not change in one of them alone.
    for (size_t i = 0; i < inventorySlots.size(); ++i) {
        auto* frame = AddSprite(root, "PowerupSlot", "powerup_slot", inventorySlots[i], 1, kHopperOrder - 2);
        auto* icon = AddSprite(&frame->Owner(), "Icon", "powerup_bomb", {0, 0}, 1, kHopperOrder);
        icon->Owner().AddComponent<tivra::Inspectable>()->label = "Powerup";
        auto* slot = frame->Owner().AddComponent<UIPowerupSlot>();
        slot->occupiedImage = tivra::Ref(icon);
        slot->Initialize(kSlotIconSize);
        slots.push_back(tivra::Ref(slot));
    }
}

// Sends an icon from the place of collection to its slot. An unknown powerup or a slot outside the
// layout is ignored, and then powerupLanded is not called either. While the icon is in flight,
// UpdateSlotIcons keeps the slot's own icon hidden, so the powerup is not seen twice.
void BoardView::PowerupCollected(int slot, int definitionId, glm::vec2 from) {
    Match* m = match ? match() : nullptr;
    const PowerupDefinition* d = m ? m->Config().GetPowerupDefinition(definitionId) : nullptr;
    if (!d || slot < 0 || slot >= int(inventorySlots.size())) {
        return;
    }
    tivra::SpriteRenderer* r = AddSprite(&Owner(), "CollectedPowerup", d->Color.UiSprite, from, 0.9f, kEffectOrder + 2);
    auto* icon = r->Owner().AddComponent<UIPowerup>();
    // The id is captured by value because the callback runs frames later, after this call's
    // arguments have gone.
    icon->Initialize(definitionId, slot, from, inventorySlots[size_t(slot)], [this, definitionId] {
        if (powerupLanded) {
            powerupLanded(definitionId);
        }
    });
    collected.push_back(tivra::Ref(icon));
}

// Makes an emitter that fires once and is not looped. The object is kept in the bursts list, and
// UpdateBursts destroys it when its particles have died out.
void BoardView::PowerupParticles(EPowerup kind, glm::vec2 at) {
    tivra::SceneObject* o = Owner().CreateChild("PowerupBurst");
    o->SetLocalPosition({at.x, at.y, 0});
    auto* p = o->AddComponent<tivra::ParticleSystem>();
    p->loop = false;
    // With no steady rate, particles come from the bursts set below and from nothing else.
    p->rate = 0;
    p->duration = 1.2f;
    p->sortingOrder = kEffectOrder + 1;
    p->sprite = ArtLibrary::World("spark");
    p->endAlpha = 0;
    p->damping = 1.5f;
    using Burst = tivra::ParticleSystem::Burst;
    // Each case sets only what gives that powerup its look; fields it leaves alone keep the
    // emitter's own defaults or the values set above. A new powerup kind needs a case here, or
    // Play starts an emitter without bursts.
    switch (kind) {
        case EPowerup::Bomb:
            // Two rings of embers, the second a moment after the blast.
            p->bursts = {Burst{0, 28, 40, 2, 0.12f}};
            p->speed = {3, 7};
            p->lifetime = {0.4f, 0.8f};
            p->size = {0.25f, 0.5f};
            p->palette = {Color::Hex(0xffb13a), Color::Hex(0xff6a2a), Color::Hex(0xfff1a8)};
            p->gravity = {0, -4};
            break;
        case EPowerup::Lightning:
            // Sparks thrown up the column it strikes.
            p->bursts = {Burst{0, 10, 14, 4, 0.05f}};
            p->direction = 90;
            p->spread = 40;
            p->speed = {6, 12};
            p->lifetime = {0.3f, 0.5f};
            p->size = {0.15f, 0.3f};
            p->palette = {Color::Hex(0xbff3ff), Color::Hex(0xffffff), Color::Hex(0x7fd6ff)};
            break;
        case EPowerup::Wild:
            p->bursts = {Burst{0, 20, 26, 1, 0.01f}};
            p->speed = {2, 5};
            p->lifetime = {0.5f, 0.9f};
            p->size = {0.2f, 0.35f};
            p->spin = {-180, 180};
            p->palette = {Color::Hex(0xff5a5a), Color::Hex(0xffd84a), Color::Hex(0x4ade80), Color::Hex(0x60a5fa),
                          Color::Hex(0xc084fc)};
            break;
        case EPowerup::Grease:
            p->bursts = {Burst{0, 12, 16, 2, 0.1f}};
            p->speed = {1, 3};
            p->lifetime = {0.6f, 1.0f};
            p->size = {0.2f, 0.3f};
            p->gravity = {0, -9};
            p->palette = {Color::Hex(0x9be36b), Color::Hex(0x5fbf3a)};
            break;
        case EPowerup::Multiplier:
        case EPowerup::Clock:
            p->bursts = {Burst{0, 14, 18, 3, 0.08f}};
            p->speed = {1.5f, 3.5f};
            p->lifetime = {0.4f, 0.7f};
            p->size = {0.15f, 0.3f};
            p->palette = {Color::Hex(0xffe680), Color::Hex(0xffffff)};
            break;
    }
    p->Play();
    bursts.push_back(tivra::Ref(o));
}

BoardView::RackSlot BoardView::RackSlotLook(const Hopper& hopper, int slot) {
    // At least one slot is assumed, which keeps the divisions and remainders by the count defined
    // for an empty hopper.
    const int n = std::max(hopper.SlotCount(), 1);
    if (n <= kOneRingSlots) {
        return {hopper.distance, hopper.SlotScale()};
    }
    // A big hopper stands in two rings, every other slot on the inner one, so that each bubble stays large
    // enough to read; the loaded one always stands on the outer ring, under the launcher, its neighbours inside.
    const bool outer = (slot - hopper.PositionIndex() + n) % 2 == 0;
    const float radius = outer ? hopper.distance : hopper.distance * kInnerRing;
    // The arc between neighbours on one ring, where only every other slot stands. With 16 slots
    // and a radius of 2 this is 2 * 6.283 * 2 / 16 = 1.57, so a bubble is drawn at 1.41 at the
    // largest, less if maxScale is smaller.
    const float room = 2 * 6.28318531f * radius / float(n);
    return {radius, std::min(hopper.maxScale, 0.9f * room)};
}

// Replaces the rack's windows whole, since the number of slots may differ from one load to the
// next. Build and HopperReloaded both call it, and it needs the rack to exist already.
void BoardView::BuildSlotMasks(const Match& m) {
    tivra::SceneObject* rackObject = rack.TryGet();
    if (!rackObject) {
        return;
    }
    for (auto& mask : slotMasks) {
        if (tivra::SceneObject* o = mask.TryGet()) {
            tivra::Destroy(o);
        }
    }
    slotMasks.clear();
    // A round window for each slot of the rack, turning with it: the rack's bubbles show only in their windows,
    // so a bubble spun in on a reload comes into its window rather than appearing whole.
    const Hopper& hopper = m.GetHopper();
    const int n = hopper.SlotCount();
    for (int i = 0; i < n; ++i) {
        const float angle = 6.28318531f * float(i) / float(std::max(n, 1));
        // In two rings a slot changes ring as the rack turns: it has a window on each.
        std::vector<std::pair<float, float>> windows{{hopper.distance, 1.0f}};
        // The second window is a tenth larger than an inner bubble, which leaves a narrow margin
        // round it.
        if (n > kOneRingSlots) {
            const RackSlot inner = RackSlotLook(hopper, (hopper.PositionIndex() + 1) % n);
            windows.push_back({inner.radius, inner.scale * 1.1f});
        }
        for (const auto& [radius, size] : windows) {
            tivra::SceneObject* o = rackObject->CreateChild("SlotMask");
            // Angles start at the top and grow counter-clockwise, hence the negated sine. With
            // four slots, slot 0 is at (0, r) and slot 1 at (-r, 0). RackSlotAt uses the same
            // convention, and the windows would part from the bubbles if only one changed.
            o->SetLocalPosition({-tivra::exact::Sin(angle) * radius, tivra::exact::Cos(angle) * radius, 0});
            o->SetLocalScale(size);
            auto* mask = o->AddComponent<tivra::SpriteMask>();
            mask->sprite = ArtLibrary::World("bubble_blank");
            slotMasks.push_back(tivra::Ref(o));
        }
    }
}

// Hiding switches things off here, but showing does not switch the pieces or markers back on: the
// next OnLateUpdate decides which of them belong on screen. They are hidden one by one because
// they are not children of the frame.
void BoardView::SetVisible(bool visible) {
    hidden = !visible;
    if (frameRoot) {
        frameRoot->SetActive(visible);
    }
    for (Piece& p : pieces) {
        if (p.object && !visible) {
            p.object->SetActive(false);
        }
    }
    for (QueuedMarker& q : queuedMarkers) {
        if (tivra::SpriteRenderer* r = q.icon.TryGet(); r && !visible) {
            r->Owner().SetActive(false);
        }
    }
    if (!visible) {
        // A hidden board moves nothing on, so what is still falling or fading (an end that was skipped) goes with
        // it rather than standing over the screens that follow.
        for (Effect& e : effects) {
            if (tivra::SceneObject* o = e.object.TryGet()) {
                tivra::Destroy(o);
            }
        }
        effects.clear();
        bubbleReplacer.Clear();
        // The lines' colour changes stop with them.
        dropLine.OnDisable();
        losingLine.StopColorCoroutine();
    }
}

// Searches from the end of the list, and the first entry with more rows than are left wins, so
// entries should run from many rows to few. With {5, 0.8} and {2, 0.4}, one empty row gives 0.4,
// three give 0.8 and five give 1, because the comparison is strict.
float BoardView::CannonAlpha(const std::vector<CannonThreshold>& thresholds, int emptyRows) {
    for (auto it = thresholds.rbegin(); it != thresholds.rend(); ++it) {
        if (it->rows > emptyRows) {
            return it->alpha;
        }
    }
    return 1;
}

// Hands the view's object to the layout animation, along with the callback for its end.
// OnLateUpdate advances the animation before it tests for a match or a hidden board, so a slide
// carries on in both cases.
void BoardView::Slide(bool in, float seconds, std::function<void()> onFinish) {
    layoutAnimation.animator = tivra::Ref(&Owner());
    if (in) {
        layoutAnimation.showTime = seconds;
        layoutAnimation.Show(std::move(onFinish));
    } else {
        layoutAnimation.hideTime = seconds;
        layoutAnimation.Hide(std::move(onFinish));
    }
    if (!in) {
        // The barrel sinks into the rack as the board goes, and the drop line fades.
        shooter.Hide();
        dropLine.TriggerHide();
    }
}

// Only notes the drag; UpdateSlotIcons moves the icon each frame. A slot number that matches none,
// such as -1, lets the icon fall back into its place.
void BoardView::DragPowerup(int slot, glm::vec2 at) {
    draggedSlot = slot;
    draggedAt = at;
}

// Fills the pool with inactive overlays under a parked root, so that bubbles can take their icons
// from it without new objects. It also forgets any overlays held before.
void OverlayFactory::Build(tivra::SceneObject& root) {
    tivra::SceneObject* parked = root.CreateChild("OverlayPool");
    parked->SetActive(false);
    poolRoot = tivra::Ref(parked);
    pool.clear();
    created = 0;
    std::vector<tivra::SpriteRenderer*> taken;
    for (int i = 0; i < kPrefill; ++i) {
        // All are taken before any is given back. Returning each at once would make SpawnOverlay
        // hand out that same one again, and the pool would end up with a single overlay.
        taken.push_back(SpawnOverlay(*parked));
    }
    for (tivra::SpriteRenderer* r : taken) {
        ReturnToPool(*r);
    }
}

tivra::SpriteRenderer* OverlayFactory::SpawnOverlay(tivra::SceneObject& parent) {
    tivra::SpriteRenderer* r = nullptr;
    // Entries whose object has been destroyed meanwhile are dropped on the way, until a live one
    // turns up or the pool is empty.
    while (!pool.empty() && !r) {
        r = pool.back().TryGet();
        pool.pop_back();
    }
    if (!r) {
        tivra::SceneObject* o = parent.CreateChild("Overlay");
        r = o->AddComponent<tivra::SpriteRenderer>();
        created += 1;
    }
    tivra::SceneObject& o = r->Owner();
    // A pooled overlay still has the place, scale and turn of its last use, so these are set
    // afresh. Sprite, material, colour, drawing order and masking are not: the caller must set
    // them.
    o.SetParent(&parent);
    o.SetLocalPosition({0, 0, 0});
    o.SetLocalScale(1);
    o.SetLocalRotation(tivra::Quat(1, 0, 0, 0));
    o.SetActive(true);
    return r;
}

// The caller must drop its own handle afterwards, since the same overlay may be handed to another
// bubble. Returning one twice would put it in the pool twice.
void OverlayFactory::ReturnToPool(tivra::SpriteRenderer& overlay) {
    if (tivra::SceneObject* parked = poolRoot.TryGet()) {
        // Moved off its bubble and under the parked root, so it no longer depends on what happens
        // to the bubble's object.
        overlay.Owner().SetParent(parked);
    }
    overlay.Owner().SetActive(false);
    pool.push_back(tivra::Ref(&overlay));
}

bool BoardView::EffectShown(BubbleId id) const {
    if (id < 0 || id >= int(pieces.size())) {
        return false;
    }
    const tivra::SpriteRenderer* r = pieces[size_t(id)].effect.TryGet();
    // This is the aura's own switch. It may be on while the piece itself is hidden, for example in
    // a rack slot not yet revealed.
    return r && r->Owner().ActiveSelf();
}

int BoardView::OverlaysShown(BubbleId id) const {
    if (id < 0 || id >= int(pieces.size())) {
        return 0;
    }
    int n = 0;
    for (const auto& marker : pieces[size_t(id)].overlays) {
        const tivra::SpriteRenderer* r = marker.TryGet();
        n += r && r->Owner().ActiveSelf() ? 1 : 0;
    }
    return n;
}

// Gives the piece for an id, making its objects on first use or when they have been destroyed. The
// id must not be negative. The returned reference is good only until the next call that grows the
// list, so don't hold it across another PieceFor.
BoardView::Piece& BoardView::PieceFor(BubbleId id) {
    if (id >= int(pieces.size())) {
        pieces.resize(size_t(id) + 1);
    }
    Piece& p = pieces[size_t(id)];
    if (!p.object) {
        tivra::SceneObject* o = Owner().CreateChild("Bubble");
        p.object = tivra::Ref(o);
        auto* face = o->AddComponent<tivra::SpriteRenderer>();
        p.face = tivra::Ref(face);
        tivra::SceneObject* effect = o->CreateChild("Effect");
        p.effect = tivra::Ref(effect->AddComponent<tivra::SpriteRenderer>());
        p.effect->sprite = ArtLibrary::World("powerup_aura");
        effect->SetActive(false);
        tivra::SceneObject* level = o->CreateChild("Level");
        p.level = tivra::Ref(level->AddComponent<tivra::SpriteRenderer>());
        level->SetLocalPosition({0, -0.36f, 0});
        level->SetLocalScale(1.5f);
        level->SetActive(false);
        o->AddComponent<tivra::Inspectable>()->takesTouches = false;
        // A new piece stays hidden until Place has given it a position, so it does not flash up at
        // the origin.
        o->SetActive(false);
    }
    return p;
}

// Redraws a bubble's look when it differs from what the piece last showed. Place runs separately
// every frame, so this covers sprites, colours and overlays and leaves position and drawing order
// alone.
void BoardView::Refresh(BubbleId id, Piece& p) {
    Match* m = match ? match() : nullptr;
    if (!m || !m->GetBoard().IsLive(id)) {
        return;
    }
    const Bubble& b = m->GetBoard().Get(id);
    const int collectable = b.CollectableId ? *b.CollectableId : 1;
    const std::vector<BubbleOverlay>& overlays = b.overlayHandler.Overlays();
    // Packs the number of overlays and the first one's id into one number: two overlays led by id
    // 7 give 2007, and none gives 0.
    const int overlayKey = overlays.empty() ? 0 : int(overlays.size()) * 1000 + overlays.front().ID;
    const int effectKey = b.projectileEffect ? b.projectileEffect->Id : 0;
    // This early return spares the sprite lookups on frames where nothing has changed. A change
    // these five values do not reflect needs BubbleChanged, which forces the redraw.
    if (p.shownColor == b.ColorId && p.shownCollectable == collectable && p.shownChain == b.ChainLength() &&
        p.shownOverlay == overlayKey && p.shownEffect == effectKey) {
        return;
    }
    p.shownColor = b.ColorId;
    p.shownCollectable = collectable;
    p.shownChain = b.ChainLength();
    p.shownOverlay = overlayKey;
    p.shownEffect = effectKey;
    // A projectile powerup's effect: an aura in the powerup's colour.
    p.effect->Owner().SetActive(b.projectileEffect.has_value());
    if (b.projectileEffect) {
        p.effect->color = ColorOf(m->Config().ColorOf(b.projectileEffect->Id), 0.8f);
    }
    // A sprite set on the bubble itself comes before the one its colour names.
    p.face->sprite = ArtLibrary::World(b.Sprite.empty() ? BubbleSprite(m->Config(), b.ColorId) : b.Sprite);
    if (auto* inspect = p.object->GetComponent<tivra::Inspectable>()) {
        inspect->label = BubbleName(m->Config(), b.ColorId);
    }
    // The bubble's overlays: a collectable's icon on a board bubble, a modifier's on a hopper bubble (a grease's
    // goes as the bubble joins the board).
    for (auto& marker : p.overlays) {
        // The old overlays go back before new ones are taken, so the loop below can reuse the very
        // same objects.
        if (tivra::SpriteRenderer* r = marker.TryGet()) {
            overlayFactory.ReturnToPool(*r);
        }
    }
    p.overlays.clear();
    for (const BubbleOverlay& o : overlays) {
        tivra::SpriteRenderer* r = overlayFactory.SpawnOverlay(*p.object);
        r->Owner().SetLocalScale(0.62f);
        r->sprite = ArtLibrary::World(o.sprite);
        // Drawn plain: the powerups' light-adding material, right for their glows and rings, would wash a small
        // icon out over its bubble.
        r->material = overlayFactory.spriteDefaultMat;
        r->color = Color::White();
        p.overlays.push_back(tivra::Ref(r));
    }
    const int level = PowerupLevelShown(b);
    p.level->Owner().SetActive(level >= 2);
    if (level >= 2) {
        // The pips have pictures for levels 2 to 4, so a level of 7 shows the one for 4. Level 1
        // shows none.
        p.level->sprite = ArtLibrary::World(tivra::Format("powerup_level_{0}", std::min(level, 4)));
    }
}

int BoardView::PowerupLevelShown(const Bubble& b) {
    // A bomb's or a lightning's level, else the multiplier's (a wild has none of its own).
    const std::optional<EPowerup> projectile = b.Projectile();
    // An empty optional equals neither kind, so a bubble without a projectile falls through to its
    // multiplier count.
    if (projectile == EPowerup::Bomb || projectile == EPowerup::Lightning) {
        return b.Count(*projectile);
    }
    return b.Count(EPowerup::Multiplier);
}

void BoardView::BubbleChanged(BubbleId id) {
    Piece& p = PieceFor(id);
    // A stored colour that differs from the bubble's makes Refresh go past its early return. If
    // the bubble is not live yet, Refresh leaves at once and the mark stays, so the redraw happens
    // on the first frame it is.
    p.shownColor = -2;
    Refresh(id, p);
}

// The piece is kept for the next bubble that gets this id. Only its overlays are given up, and the
// colour mark makes the next use redraw from scratch.
void BoardView::BubbleFreed(BubbleId id) {
    if (id >= 0 && id < int(pieces.size()) && pieces[size_t(id)].object) {
        // Its markers go back to the overlay pool.
        for (auto& marker : pieces[size_t(id)].overlays) {
            if (tivra::SpriteRenderer* r = marker.TryGet()) {
                overlayFactory.ReturnToPool(*r);
            }
        }
        pieces[size_t(id)].overlays.clear();
        pieces[size_t(id)].object->SetActive(false);
        pieces[size_t(id)].shownColor = -2;
    }
}

// Adds an effect that UpdateEffects moves, fades and removes. The life must be above zero, since
// the age is divided by it. The new entry is at the back of the list, and callers adjust it there
// straight after the call.
void BoardView::SpawnEffect(glm::vec2 at, const std::string& sprite, Color color, float scale, bool falls, float life,
                            float delay) {
    tivra::SceneObject* o = Owner().CreateChild("Effect");
    o->SetLocalPosition({at.x, at.y, 0});
    o->SetLocalScale(scale);
    auto* r = o->AddComponent<tivra::SpriteRenderer>();
    r->sprite = ArtLibrary::World(sprite);
    r->sortingOrder = kEffectOrder;
    r->color = color;
    Effect e;
    e.object = tivra::Ref(o);
    e.sprite = tivra::Ref(r);
    e.life = life;
    // A delay is a negative starting age: with 0.3 the effect waits at -0.3, hidden, and starts
    // when its age reaches zero. Its life is counted from that point.
    e.age = -delay;
    e.falls = falls;
    e.grow = falls ? 0 : 1.2f;
    e.color = color;
    // A falling bubble drifts sideways a little; the spread is fixed by its column, not drawn.
    e.velocity = falls ? glm::vec2(std::sin(at.x * 3.7f) * 1.2f, 1.5f) : glm::vec2(0);
    if (delay > 0) {
        o->SetActive(false);
    }
    effects.push_back(e);
}

// Plays a template through SpawnEffect, then sets what that call has no argument for. The changes
// to the back entry must follow the spawn directly, before anything else is added.
void BoardView::PlaceEffect(const ParticleEffectTemplate& effect, glm::vec2 at, float scale) {
    SpawnEffect(at, effect.sprite, effect.color, effect.scale * scale, false, effect.lifetime, effect.delay);
    effects.back().grow = effect.grow;
    if (effect.behind) {
        // One order lower puts it behind the other effects, yet still in front of the board, the
        // hopper and the flight.
        effects.back().sprite->sortingOrder = kEffectOrder - 1;
    }
}

void BoardView::PlaceLightningLine(const LineEffectTemplate& line, const std::vector<glm::vec2>& points) {
    // A strike that struck nothing draws no bolt.
    if (points.size() < 2) {
        return;
    }
    tivra::SceneObject* o = Owner().CreateChild("Bolt");
    auto* renderer = o->AddComponent<tivra::LineRenderer>();
    renderer->worldSpace = true;
    renderer->startWidth = line.startWidth;
    renderer->endWidth = line.endWidth;
    renderer->sortingOrder = kEffectOrder + 1;
    LightningLineEffect bolt;
    bolt.lightningLine = tivra::Ref(renderer);
    bolt.effectTime = line.effectTime;
    bolt.offsetChangeTime = line.offsetChangeTime;
    // The bolt gets its line, its times and its points before it starts. From then on UpdateBolts
    // drives it, and drops it when its own Update reports the end.
    bolt.SetPoints(points);
    bolt.StartEffect();
    bolts.push_back(std::move(bolt));
}

// Shows what a finished shot did: the powerup's burst, the end of the trail, the pops of the
// matched bubbles, then the falling ones and the recoil. A landing without matches still runs the
// trail and hit reaction parts.
void BoardView::Landed(BubbleId id, const ShotResolution& resolution) {
    Match* m = match ? match() : nullptr;
    if (!m) {
        return;
    }
    // A bomb bursts where it lands; a lightning bolt flashes along the bubbles it strikes.
    if (m->GetBoard().IsLive(id) && !resolution.matchPlaces.empty()) {
        const std::optional<EPowerup> projectile = m->GetBoard().Get(id).Projectile();
        // The first place in the list is taken as the spot where the shot came to rest. That is
        // why the lightning's sparks below start at index 1.
        const glm::vec2 at = resolution.matchPlaces.front().first;
        if (projectile) {
            PowerupParticles(*projectile, at);
        }
        // The bomb's flash and smoke and the lightning's bolt and first spark are the powerups' own, placed as
        // they go off; here the rest of the burst.
        if (projectile == EPowerup::Bomb) {
            SpawnEffect(at, "spark", Color::Hex(0xffb13a), 3.2f, false, 0.45f, 0);
        } else if (projectile == EPowerup::Lightning) {
            // A spark at each bubble struck, one after another up the strike.
            float delay = 0;
            for (size_t i = 1; i < resolution.matchPlaces.size(); ++i) {
                delay += 0.04f;
                SpawnEffect(resolution.matchPlaces[i].first, "spark", Color::Hex(0xbff3ff), 1.6f, false, 0.3f, delay);
            }
        }
    }
    // The standard trail goes at once as the shot lands; a powerup's replacement fades away by itself.
    if (trail) {
        // An empty template name means the standard trail, which is cleared; otherwise the trail
        // is detached. Setting trailOf to -1 afterwards makes UpdatePieces set up the trail anew
        // even if the next shot has the same bubble id.
        flightTrail.DisableEmmision(trailTemplate.empty(), !trailTemplate.empty());
        trailOf = -1;
        trailTemplate.clear();
    }
    float delay = 0;
    // The matched bubbles pop one after another, 0.03 s apart, so the fifth starts at 0.12 s. The
    // board may have dropped them already; places and colours therefore come from the resolution.
    for (const auto& [at, color] : resolution.matchPlaces) {
        SpawnEffect(at, BubbleSprite(m->Config(), color), Color::White(), m->Config().BubbleSize, false, 0.22f, delay);
        SpawnEffect(at, "pop_ring", ColorOf(m->Config().ColorOf(color), 0.9f), 0.6f, false, 0.3f, delay);
        delay += 0.03f;
    }
    // The dropped bubbles fall from their cells with the push they took, and the pushed ones that stay recoil.
    GameGrid& board = m->GetBoard();
    // This must come before the list of falling bubbles is read, as it adds the ones this shot
    // dropped.
    hitReactions.HandleMoveEndAnimations(board, resolution);
    for (const HitReactionSystem::Falling& f : hitReactions.FallingBubbles()) {
        // Bubbles from an earlier shot may still be falling. The token tells that one already has
        // its effect, without which it would be drawn twice.
        if (std::any_of(effects.begin(), effects.end(), [&](const Effect& e) { return e.fallToken == f.token; })) {
            continue;
        }
        SpawnEffect(f.body.position, BubbleSprite(m->Config(), f.colorId), Color::White(), m->Config().BubbleSize,
                    false, 1, 0);
        Effect& e = effects.back();
        // Marked as dropped, the effect takes its place from the hit reactions and skips the fade,
        // so the life of 1 passed above does not limit it.
        e.dropped = true;
        e.fallToken = f.token;
        e.grow = 0;
        e.sprite->sortingOrder = kGridOrder + 1;
    }
}

// Starts the push on the neighbours as the shot arrives. The bubble must still be live, since it
// is read from the board here.
void BoardView::Reaching(BubbleId id, const MoveEndResult& result) {
    Match* m = match ? match() : nullptr;
    if (!m || !m->GetBoard().IsLive(id)) {
        return;
    }
    GameGrid& board = m->GetBoard();
    hitReactions.OnBubbleReachedGrid(board, board.Get(id), result);
}

// Call this after the board has moved, as the end of the slide is read from its position. The
// pieces follow visualGridY, which UpdatePush carries from the old height to the new one.
void BoardView::RowsPushed(int rows, float seconds) {
    Match* m = match ? match() : nullptr;
    if (!m) {
        return;
    }
    // Starting from the height now shown, not from the board's former one, lets a push that comes
    // during another go on without a jump.
    pushFromY = visualGridY;
    pushToY = m->GetBoard().GridPosition().y;
    pushDelay = m->Config().PreDropDelay;
    // The delay is part of the given time: 0.5 s with a delay of 0.2 leaves 0.3 s of movement. The
    // floor of 0.01 keeps the divisor in UpdatePush above zero when the delay takes up everything.
    pushDuration = std::max(seconds - pushDelay, 0.01f);
    pushElapsed = 0;
}

void BoardView::WallBounce(glm::vec2 point) {
    // The exact bounce point gives the trail its corner; from the bubble's positions at each frame
    // alone it would cut across.
    flightTrail.AddPosition(point);
    SpawnEffect(point, "spark", Color(1, 1, 1, 0.9f), 0.5f, false, 0.2f, 0);
}

void BoardView::ResetLines() {
    // A new board: the losing line eases back to its calmest colour and the drop line shows again where it is.
    if (!losingLine.states.empty()) {
        // The guard matters because an empty list would give the index -1.
        losingLine.SetState(int(losingLine.states.size()) - 1, 0.1f);
    }
    dropLine.OnEnable();
}

void BoardView::DropLine(int rows, bool instantly) {
    dropLine.TriggerLineAdjust(rows, instantly);
}

// Picks the drop line's reaction by name. The text must not be null, as a string is made from it,
// and any word other than the two tested counts as a failure.
void BoardView::Quota(const char* what) {
    const std::string w = what;
    if (w == "reload") {
        dropLine.TriggerQuotaReload();
    } else if (w == "success") {
        dropLine.TriggerQuotaSucces();
    } else {
        // A missed quota, and rows the timer drops.
        dropLine.TriggerQuotaFailed();
    }
}

// Called when the hopper already holds the new bubble, which is why the old colour is passed in.
// The copy stands two orders above the rack's bubbles and hides the change beneath it as it is
// thrown off.
void BoardView::BubbleReplaced(int hopperSlot, int oldColor) {
    Match* m = match ? match() : nullptr;
    if (!m) {
        return;
    }
    // A copy of the old bubble, over the new one.
    const glm::vec2 at = m->GetHopper().SlotPosition(hopperSlot);
    tivra::SpriteRenderer* clone = AddSprite(&Owner(), "ThrownBubble", BubbleSprite(m->Config(), oldColor), at,
                                             m->GetHopper().SlotScale(), kHopperOrder + 2);
    bubbleReplacer.gravityModifier = m->Config().GravityModifier;
    // The random value comes from the unseeded generator, so throwing a bubble does not shift the
    // draws that decide play.
    bubbleReplacer.OnBubbleReplaced(clone->Owner(), at, tivra::UnseededRandom::Range(0.0f, 1.0f));
}

void BoardView::HopperReloaded(float seconds) {
    // The floor keeps the division by reloadTime in RackSlotAt and UpdateLauncher defined when a
    // reload is asked to take no time.
    reloadTime = std::max(seconds, 0.01f);
    reloadElapsed = 0;
    // A new load may have another number of slots: the rack's windows follow it.
    if (Match* m = match ? match() : nullptr) {
        BuildSlotMasks(*m);
        // The first slot to reveal is fixed now, from the rack's angle before the spin, and Place
        // counts the others from it.
        revealFirst = BottomSlot(m->GetHopper().SlotCount(), rackAngle);
    }
}

int BoardView::BottomSlot(int count, float rackAngle) {
    if (count < 1) {
        return 0;
    }
    // Slot i stands at 2 pi i / count from the top, counter-clockwise, plus the rack's turn; the bottom is at pi.
    const float step = 6.28318531f / float(count);
    // With 8 slots a step is 0.785. At a rack angle of 0 this gives 3.142 / 0.785 = 4, the slot
    // opposite the top; at a quarter turn, 1.571, it gives 2. The rack's angle may lie beyond a
    // full turn, so the result can be negative or too large, and the double remainder brings -1
    // back to 7.
    const int nearest = int(std::lround((3.14159265f - rackAngle) / step));
    return ((nearest % count) + count) % count;
}

// Gives a slot's place as drawn now, with the rack's turn and the reload's spin in it. The
// hopper's own SlotPosition serves the hover ring and the thrown bubble instead.
glm::vec2 BoardView::RackSlotAt(const Hopper& hopper, int slot) const {
    const int n = std::max(hopper.SlotCount(), 1);
    // A reload spins the rack one whole turn clockwise and so ends at the angle it began with.
    // UpdateLauncher works out the same spin for the rack object; the two must match or the
    // bubbles leave their windows.
    const float spin = reloadElapsed >= 0 ? -6.28318531f * std::min(reloadElapsed / reloadTime, 1.0f) : 0;
    const float angle = 6.28318531f * float(slot) / float(n) + rackAngle + spin;
    const RackSlot look = RackSlotLook(hopper, slot);
    return hopper.centre + glm::vec2(-std::sin(angle), std::cos(angle)) * look.radius;
}

int BoardView::QueuedMarkersShown(int hopperSlot) const {
    int n = 0;
    for (const QueuedMarker& q : queuedMarkers) {
        const tivra::SpriteRenderer* r = q.icon.TryGet();
        n += q.slot == hopperSlot && r && r->Owner().ActiveInHierarchy() ? 1 : 0;
    }
    return n;
}

// Shows the powerups waiting on empty slots. The icons are rebuilt only when the list of what
// waits has changed, while their places are set every frame because the rack turns.
void BoardView::UpdateQueuedMarkers(const Match& m) {
    const Hopper& hopper = m.GetHopper();
    // What waits where: (slot, powerup id, how many of it) for every empty slot with a queue.
    std::vector<int> key;
    for (int slot = 0; slot < hopper.SlotCount(); ++slot) {
        if (hopper.SlotBubble(slot)) {
            continue;
        }
        std::vector<std::pair<int, int>> levels;
        for (const Powerup* p : hopper.AttachedPowerups(slot)) {
            const PowerupDefinition* d = p ? p->PowerupDefinition() : nullptr;
            if (!d) {
                continue;
            }
            // Powerups of one kind on the same slot become a single entry with a higher level, in
            // the order in which the kinds first appear.
            auto it = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.first == d->Id; });
            if (it == levels.end()) {
                levels.push_back({d->Id, 1});
            } else {
                it->second += 1;
            }
        }
        for (const auto& [id, level] : levels) {
            // The key is a flat list of triples. Slot 2 with two of id 7 and one of id 9 gives 2,
            // 7, 2, 2, 9, 1, and comparing it with the last one shows any change of slot, kind or
            // level.
            key.insert(key.end(), {slot, id, level});
        }
    }
    if (key != queuedKey) {
        queuedKey = key;
        for (QueuedMarker& q : queuedMarkers) {
            if (tivra::SpriteRenderer* r = q.icon.TryGet()) {
                tivra::Destroy(&r->Owner());
            }
        }
        queuedMarkers.clear();
        for (size_t i = 0; i + 2 < key.size(); i += 3) {
            const PowerupDefinition* d = m.Config().GetPowerupDefinition(key[i + 1]);
            if (!d) {
                continue;
            }
            // The level counts from one, and the leveled sprite is asked for with one less.
            const int level = key[i + 2];
            // A powerup's icon in its own colour over the empty socket, its level as pips under it from two.
            tivra::SpriteRenderer* icon = AddSprite(&Owner(), "QueuedPowerup", d->Color.GetLeveledSprite(level - 1),
                                                    {0, 0}, 0.62f, kHopperOrder + 1);
            icon->color = ColorOf(d->Color.rgb);
            icon->material = overlayFactory.spriteDefaultMat;
            tivra::SceneObject* pips = icon->Owner().CreateChild("Level");
            auto* levelRenderer = pips->AddComponent<tivra::SpriteRenderer>();
            // The clamp also gives level 1 a picture that exists, though its pips are switched off
            // below.
            levelRenderer->sprite = ArtLibrary::World(tivra::Format("powerup_level_{0}", std::clamp(level, 2, 4)));
            levelRenderer->sortingOrder = kHopperOrder + 2;
            pips->SetLocalPosition({0, -0.58f, 0});
            pips->SetLocalScale(2.4f);
            pips->SetActive(level >= 2);
            queuedMarkers.push_back({key[i], key[i + 1], tivra::Ref(icon), tivra::Ref(levelRenderer)});
        }
    }
    // Two or more powerups on one slot stand side by side over it.
    for (size_t i = 0; i < queuedMarkers.size(); ++i) {
        QueuedMarker& q = queuedMarkers[i];
        tivra::SpriteRenderer* r = q.icon.TryGet();
        if (!r) {
            continue;
        }
        int before = 0, together = 0;
        for (size_t j = 0; j < queuedMarkers.size(); ++j) {
            if (queuedMarkers[j].slot == q.slot) {
                before += j < i ? 1 : 0;
                together += 1;
            }
        }
        const float spread = 0.36f;
        // Centres the group on its slot: two icons stand at -0.18 and 0.18, three at -0.36, 0 and
        // 0.36.
        const glm::vec2 at =
            RackSlotAt(hopper, q.slot) + glm::vec2(spread * (float(before) - float(together - 1) / 2), 0);
        // This also switches the icons back on after SetVisible has hidden them, as long as the
        // game has not ended.
        r->Owner().SetActive(m.EndReason() == GameEndReason::None);
        r->Owner().SetLocalPosition({at.x, at.y, 0});
    }
}

void BoardView::Shake(float strength) {
    if (tivra::CameraShake* s = shake.TryGet()) {
        s->StartShake(strength);
    }
}

// Gives one shared material per name, made on first use, so a change to it shows on everything
// drawn with it. An empty name gives null.
tivra::MaterialPtr BoardView::MaterialNamed(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    for (const auto& [known, material] : materials) {
        if (known == name) {
            return material;
        }
    }
    tivra::MaterialPtr made;
    if (name == kAdditiveMaterial) {
        made = std::make_shared<tivra::Material>();
        made->blend = tivra::BlendMode::Additive;
    } else {
        tivra::Log::Warning(tivra::Format("No material named {0}: drawn plain", name));
    }
    // Unknown names are stored too, with a null material, so the warning is logged once per name
    // and not on every frame that asks.
    materials.emplace_back(name, made);
    return made;
}

const tivra::Material* BoardView::AimLineMaterial() const {
    return aimLine ? aimLine->material.get() : nullptr;
}

bool BoardView::ReticleShowsPicture() const {
    // Tested through the hierarchy: the picture's own switch may be on while the reticle that
    // carries it is hidden.
    return reticleInner && reticleInner->Owner().ActiveInHierarchy();
}

// Called again as the aim moves. It draws the path in the look's colour and materials, or in plain
// white without a picture when there is no look. A path of fewer than two points has no line to
// draw and hides the aim.
void BoardView::ShowAim(const std::vector<glm::vec2>& path, const BubbleColor* look, glm::vec2 fingerWorldPoint) {
    if (!aimLine || path.size() < 2) {
        HideAim();
        return;
    }
    const Color color = look ? ColorOf(look->rgb) : Color::White();
    const bool picture = look && !look->AimReticleSprite.empty();
    tivra::SpritePtr inner = picture ? ArtLibrary::World(look->AimReticleSprite) : nullptr;
    tivra::MaterialPtr lineMaterial = MaterialNamed(look ? look->AimMaterialOverride : "");
    tivra::MaterialPtr spriteMaterial = MaterialNamed(look ? look->MaterialOverride : "");
    // Enable is for the first call only; while the aim is up, the look is changed in place.
    if (!indicator.Active()) {
        indicator.Enable(color, std::move(inner), std::move(lineMaterial), std::move(spriteMaterial));
    } else {
        indicator.SetColor(color, std::move(inner), std::move(lineMaterial), std::move(spriteMaterial));
    }
    // The path is given afresh each time, so the old points go first. The reticle is adjusted
    // last, when the new path is complete.
    indicator.SetPositionCount(0);
    for (const glm::vec2& p : path) {
        indicator.AddPosition(p);
    }
    indicator.AdjustReticle(fingerWorldPoint);
}

void BoardView::HideAim() {
    indicator.Disable();
}

glm::vec2 BoardView::Muzzle() const {
    Match* m = match ? match() : nullptr;
    if (!m) {
        return {0, 0};
    }
    return m->GetHopper().ActiveChamberPosition();
}

// Lays the slots out in rows, from the origin to the right and then down. The number of rows is
// the square root rounded down and the columns are rounded up: 5 slots make 2 rows of 3 columns,
// with slots 3 and 4 in the second row, and 3 slots make one row.
std::vector<glm::vec2> BoardView::InventoryLayout(int count, glm::vec2 origin, float step) {
    std::vector<glm::vec2> places;
    if (count <= 0) {
        return places;
    }
    const int rows = std::max(1, int(std::floor(std::sqrt(float(count)))));
    const int columns = (count + rows - 1) / rows;
    for (int i = 0; i < count; ++i) {
        places.push_back(origin + glm::vec2(float(i % columns) * step, -float(i / columns) * step));
    }
    return places;
}

// Finds the slot meant by a touch. Anywhere inside the box round all the slots counts, gaps
// included, and outside it the answer is -1. The slot returned may be empty, so the caller has to
// check what it holds.
int BoardView::InventorySlotAt(glm::vec2 point, const std::vector<std::optional<int>>& inventory) const {
    if (inventorySlots.empty()) {
        return -1;
    }
    glm::vec2 low = inventorySlots[0], high = inventorySlots[0];
    for (const glm::vec2& c : inventorySlots) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    const float half = inventorySlotSize / 2;
    if (point.x < low.x - half || point.x > high.x + half || point.y < low.y - half || point.y > high.y + half) {
        return -1;
    }
    int best = -1;
    float nearest = 0;
    for (size_t i = 0; i < inventorySlots.size(); ++i) {
        const glm::vec2 d = point - inventorySlots[i];
        const bool held = i < inventory.size() && inventory[i].has_value();
        // A filled slot counts as nearer than it is, so a touch between two favours the one with a
        // powerup. A filled slot 0.5 away counts as 0.33 and beats an empty one at 0.4.
        const float distance = std::sqrt(d.x * d.x + d.y * d.y) * (held ? 0.66f : 1.0f);
        if (best < 0 || distance < nearest) {
            best = int(i);
            nearest = distance;
        }
    }
    return best;
}

// Stores the state for UpdateHoverRing to draw. A slot outside the hopper, such as -1, turns the
// ring off.
void BoardView::SetHoverState(int hopperSlot, bool canAttach, int powerupId) {
    hoverSlot = hopperSlot;
    hoverAccepts = canAttach;
    hoverPowerup = powerupId;
}

// Sends the remaining bubbles down at the end of a round and returns the seconds until the last
// has gone, or 0 if there are none. From here until the next Build, the dropping flag keeps the
// board's pieces and the slot icons hidden.
float BoardView::TriggerFallingBubbles() {
    dropping = true;
    Match* m = match ? match() : nullptr;
    if (!m) {
        return 0;
    }
    // The waits and times are the engine's own draws: they touch no seeded stream.
    float last = 0;
    for (BubbleId id : m->GetBoard().GetRemainingBubbles()) {
        if (id < int(pieces.size()) && pieces[size_t(id)].object) {
            const glm::vec3 at = pieces[size_t(id)].object->LocalPosition();
            const float time = tivra::UnseededRandom::Range(dropTimeMin, dropTimeMax);
            const float delay = tivra::UnseededRandom::Range(delayMin, delayMax);
            SpawnEffect({at.x, at.y}, BubbleSprite(m->Config(), m->GetBoard().Get(id).ColorId), Color::White(),
                        m->Config().BubbleSize, false, time, delay);
            // Turns the plain effect just added into a fall straight down from the piece's present
            // place, which UpdateEffects moves along fallCurve.
            Effect& e = effects.back();
            e.outro = true;
            e.grow = 0;
            e.from = {at.x, at.y};
            e.to = {at.x, -15};
            // It stays in its place while it waits.
            e.object->SetActive(true);
            pieces[size_t(id)].object->SetActive(false);
            // The longest sum counts, not the longest fall: 0.5 s of waiting and 0.6 s of falling
            // outlast 0.1 and 0.9.
            last = std::max(last, delay + time);
        }
    }
    return last;
}

// Bursts the powerups left in the slots, once per round; Build clears the flag. The same flag
// hides the slot icons, so the bursts take their place.
void BoardView::PopInventory() {
    Match* m = match ? match() : nullptr;
    if (!m || inventoryPopped) {
        return;
    }
    inventoryPopped = true;
    const auto& inventory = m->Inventory();
    for (size_t i = 0; i < inventory.size() && i < inventorySlots.size(); ++i) {
        const PowerupDefinition* d = inventory[i] ? m->Config().GetPowerupDefinition(*inventory[i]) : nullptr;
        if (!d) {
            continue;
        }
        const glm::vec2 at = inventorySlots[i];
        // The delay follows the slot's index, so an empty slot leaves a beat in the sequence: slot
        // 3 starts at 0.18 s whatever stands before it.
        const float delay = 0.06f * float(i);
        SpawnEffect(at, d->Color.UiSprite, Color::White(), 0.78f, false, 0.25f, delay);
        SpawnEffect(at, "pop_ring", ColorOf(d->Color.rgb, 0.9f), 0.7f, false, 0.35f, delay);
    }
}

// Works out where a live bubble is and draws its piece there. An enabled collider marks it as on
// the board; otherwise it is the flying bubble or one in a hopper slot, and a bubble that is none
// of these is hidden. Refresh has to run first, as the overlays ordered here are made there.
void BoardView::Place(BubbleId id, Piece& p, const Match& m, float dt) {
    const GameGrid& board = m.GetBoard();
    const Bubble& b = board.Get(id);
    const Hopper& hopper = m.GetHopper();
    glm::vec2 at{0};
    float scale = m.Config().BubbleSize;
    int order = kGridOrder;
    bool shown = true;
    bool masked = false;
    if (b.circleCollider.enabled) {
        // The height comes from the sliding visualGridY, not the board's own position, so the rows
        // move smoothly while the rules already use the new place.
        at = glm::vec2(board.GridPosition().x, visualGridY) + board.GridToLocal(b.GridPosition);
        // Rows still sliding in from above the ceiling come out from under it, cut by the well's mask; one
        // wholly behind the ceiling is not shown at all.
        shown = !dropping && at.y - scale / 2 < board.GetFrame().top;
        masked = true;
    } else if (m.FlyingBubble() == id) {
        at = b.position;
        order = kFlightOrder;
    } else {
        int slot = -1;
        for (int i = 0; i < hopper.SlotCount(); ++i) {
            if (hopper.SlotBubble(i) == id) {
                slot = i;
                break;
            }
        }
        if (slot < 0) {
            shown = false;
        } else {
            const int n = std::max(hopper.SlotCount(), 1);
            if (reloadElapsed >= 0) {
                // Revealed in turn from the bottom of the rack, as the spin carries each past it.
                const int turn = (slot - revealFirst + n) % n;
                // With 8 slots, a reload of 0.8 s and slot 4 first, slot 4 shows at once, slot 6
                // is two turns on and shows at 0.2 s, and slot 3 comes last at 0.7 s.
                shown = reloadElapsed >= reloadTime * float(turn) / float(n);
            }
            const RackSlot look = RackSlotLook(hopper, slot);
            at = RackSlotAt(hopper, slot);
            // The loaded bubble has a fixed size, whatever the number of slots does to the others.
            scale = slot == hopper.PositionIndex() ? 0.95f : look.scale;
            order = kHopperOrder;
            masked = true;
        }
    }
    p.object->SetActive(shown);
    if (!shown) {
        return;
    }
    if (b.circleCollider.enabled) {
        // Recoil is added after the test against the ceiling, so a push on a bubble near the top
        // cannot make it flicker in and out.
        at += hitReactions.RecoilOf(id, m.Config().ReactionModifier);
    }
    p.object->SetLocalPosition({at.x, at.y, 0});
    p.object->SetLocalScale(scale);
    p.face->sortingOrder = order;
    for (auto& marker : p.overlays) {
        if (tivra::SpriteRenderer* r = marker.TryGet()) {
            r->sortingOrder = order + 1;
        }
    }
    p.level->sortingOrder = order + 2;
    if (p.effect->Owner().ActiveSelf()) {
        // Behind the face, breathing slowly.
        p.effect->sortingOrder = order - 1;
        p.effect->maskInteraction = masked ? tivra::MaskInteraction::VisibleInsideMask : tivra::MaskInteraction::None;
        // The scale swings between 1.36 and 1.48. It runs on unscaled time, so it goes on when
        // game time is slowed or stopped.
        p.effect->Owner().SetLocalScale(1.42f + 0.06f * std::sin(float(tivra::Time::UnscaledNow()) * 4));
    }
    // Face, overlays and level must share one mask setting, or an icon would stay visible where
    // its bubble is cut off. The flying bubble is unmasked, so the well's edges do not clip it.
    const auto inside = masked ? tivra::MaskInteraction::VisibleInsideMask : tivra::MaskInteraction::None;
    p.face->maskInteraction = inside;
    for (auto& marker : p.overlays) {
        if (tivra::SpriteRenderer* r = marker.TryGet()) {
            r->maskInteraction = inside;
        }
    }
    p.level->maskInteraction = inside;
}

void BoardView::UpdateGlow(Match& m, float dt) {
    // The launcher's bubble while the game runs: a new one (or none) starts a new fade, and the game's end fades
    // the glows out for good.
    const bool ended = m.EndReason() != GameEndReason::None;
    const std::optional<BubbleId> current = ended ? std::optional<BubbleId>{} : m.CurrentBubble(false);
    // Changes are detected by colour id, so loading another bubble of the same colour starts no
    // new fade. -1000 stands for an empty launcher.
    const int color = current ? m.GetBoard().Get(*current).ColorId : -1000;
    if (ended && backgroundEffects.IsInitialized()) {
        glowColor = color;
        backgroundEffects.DeinitializeSystem();
    } else if (!ended && !backgroundEffects.IsInitialized()) {
        glowColor = color;
        backgroundEffects.InitializeSystem(m.Config(), current ? &m.GetBoard().Get(*current) : nullptr);
    } else if (color != glowColor) {
        glowColor = color;
        backgroundEffects.OnCurrentBubbleChanged(current ? &m.GetBoard().Get(*current) : nullptr);
    }
    // Runs after the branches, so a fade started on this frame also makes its first step on it.
    backgroundEffects.Update(dt);
}

bool BoardView::EmblemShowsPowerup() const {
    return logoPN.IsVisible() && logoPN.ShowsEffect();
}

tivra::Color BoardView::EmblemColor() const {
    const UILogoPanel& shown = skinPN ? static_cast<const UILogoPanel&>(logoPN) : logoZW;
    const tivra::SpriteRenderer* r = shown.logoImage.TryGet();
    return r ? r->color : Color::White();
}

// Shows the emblem of the skin in use and keeps the other one hidden, while both follow the same
// launcher.
void BoardView::UpdateEmblem(Match& m) {
    UILogoPanel& shown = skinPN ? static_cast<UILogoPanel&>(logoPN) : logoZW;
    UILogoPanel& other = skinPN ? static_cast<UILogoPanel&>(logoZW) : logoPN;
    const std::optional<BubbleId> current =
        m.EndReason() == GameEndReason::None ? m.CurrentBubble(false) : std::optional<BubbleId>{};
    const Bubble* bubble = current ? &m.GetBoard().Get(*current) : nullptr;
    // True when the skin has changed, and also when neither emblem is up yet. Show then takes the
    // bubble itself, so the update at the end is not needed on that frame.
    if (other.IsVisible() || !shown.IsVisible()) {
        other.Hide();
        if (tivra::SpriteRenderer* r = other.logoImage.TryGet()) {
            r->Owner().SetActive(false);
        }
        if (tivra::SpriteRenderer* r = shown.logoImage.TryGet()) {
            r->Owner().SetActive(true);
        }
        shown.Show(bubble);
        return;
    }
    // The loaded bubble, or its look (a powerup put on it), may change from frame to frame.
    shown.OnCurrentBubbleChanged(bubble);
}

void BoardView::UpdateBolts(float dt) {
    std::erase_if(bolts, [dt](LightningLineEffect& bolt) { return !bolt.Update(dt); });
}

// The order matters. The push and the launcher come before the pieces, which are placed by
// visualGridY, rackAngle and the reload timer. The hit reactions come before the pieces and the
// effects that read recoils and falling bodies. The collected icons come before the slot icons, so
// a slot fills on the frame its powerup lands.
void BoardView::OnLateUpdate() {
    Match* m = match ? match() : nullptr;
    const float dt = float(tivra::Time::DeltaTime());
    layoutAnimation.Update(dt);
    shooter.Update(dt);
    // The slide and the shooter above still run without a match or on a hidden board; everything
    // below stands still then.
    if (!m || hidden) {
        return;
    }
    UpdatePush(*m, dt);
    UpdateGlow(*m, dt);
    UpdateEmblem(*m);
    UpdateBolts(dt);
    UpdateHoverRing(*m);
    UpdateLauncher(*m, dt);
    hitReactions.Update(m->GetBoard(), dt);
    bubbleReplacer.Update(dt, kFallStep, {0, kGravity});
    UpdatePieces(*m, dt);
    UpdateCollected(dt);
    UpdateBursts();
    UpdateSlotIcons(*m);
    UpdateQueuedMarkers(*m);
    UpdateLines(dt);
    UpdateEffects(dt);
}

void BoardView::UpdatePush(const Match& m, float dt) {
    if (pushElapsed >= 0) {
        pushElapsed += dt;
        // Negative during the delay, and the clamp then holds the rows at their start. With a
        // delay of 0.2 and a duration of 0.3, t is 0.5 at 0.35 s.
        const float t = (pushElapsed - pushDelay) / pushDuration;
        visualGridY =
            pushFromY + (pushToY - pushFromY) * tivra::Evaluate(m.Config().RowDropEaseType, std::clamp(t, 0.0f, 1.0f));
        if (t >= 1) {
            // Set exactly at the end, so the result does not depend on what the ease returns at 1.
            visualGridY = pushToY;
            pushElapsed = -1;
        }
    } else {
        // With no push running the pieces follow the board directly.
        visualGridY = m.GetBoard().GridPosition().y;
    }
}

void BoardView::UpdateHoverRing(const Match& m) {
    tivra::SpriteRenderer* ring = hoverRing.TryGet();
    if (!ring) {
        return;
    }
    const bool on = hoverSlot >= 0 && hoverSlot < m.GetHopper().SlotCount() && m.EndReason() == GameEndReason::None;
    ring->Owner().SetActive(on);
    if (on) {
        const glm::vec2 at = m.GetHopper().SlotPosition(hoverSlot);
        const float scale = m.GetHopper().SlotScale() * 1.25f;
        ring->Owner().SetLocalPosition({at.x, at.y, 0});
        ring->Owner().SetLocalScale(scale);
        // Where it may go, the ring takes the powerup's own colour and overlay material; a refusal is plain red.
        const BubbleColor* look = hoverAccepts ? m.Config().GetColor(hoverPowerup) : nullptr;
        ring->color = !hoverAccepts ? Color::Hex(0xff5a5a) : look ? ColorOf(look->rgb) : Color::Hex(0x6dff8a);
        ring->material = MaterialNamed(look ? look->OverlayMaterialOverride : "");
    }
}

// Advances the cannon's threshold fade, the launcher's fade at the end of the round, the rack's
// turn and the reload's spin, and puts them on the barrel, the plate and the rack. The first two
// multiply into the barrel's alpha; the plate takes only the threshold fade.
void BoardView::UpdateLauncher(const Match& m, float dt) {
    const Hopper& hopper = m.GetHopper();
    const GameGrid& board = m.GetBoard();
    // The cannon fades towards its threshold's alpha when the rows left before the line change, and back to
    // full once the game has ended.
    const int emptyRows = m.EndReason() == GameEndReason::None ? board.BottomEmptyRows() : 2147483647;
    // The end of the game uses the largest int as its row count. No threshold can exceed it, so
    // CannonAlpha returns 1.
    if (emptyRows != cannonRows) {
        cannonRows = emptyRows;
        // The fade starts from the alpha shown now, so a new threshold during a running fade
        // causes no jump.
        cannonFrom = cannonAlpha;
        cannonTarget = CannonAlpha(cannonThresholds, emptyRows);
        cannonElapsed = 0;
    }
    if (cannonElapsed >= 0) {
        cannonElapsed += dt;
        const float t = alphaChangeTime > 0 ? std::clamp(cannonElapsed / alphaChangeTime, 0.0f, 1.0f) : 1.0f;
        cannonAlpha = cannonFrom + (cannonTarget - cannonFrom) * t;
        if (t >= 1) {
            cannonElapsed = -1;
        }
    }
    if (launcherFadeElapsed >= 0) {
        // Eased, as the loaded colour leaves the launcher at the round's end.
        launcherFadeElapsed += dt;
        // FadeOutLauncher starts this timer only when the fade time is above zero, so the division
        // is defined.
        const float k = std::clamp(launcherFadeElapsed / launcherFadeTime, 0.0f, 1.0f);
        // A smooth step turned round, flat at both ends: at a quarter of the time 0.84 is left, at
        // half 0.5.
        launcherFade = 1 - k * k * (3 - 2 * k);
        if (k >= 1) {
            launcherFadeElapsed = -1;
        }
    }
    // The launcher shows the colour it is loaded with.
    if (launcher) {
        if (auto* barrel = launcher->GetComponentInChildren<tivra::SpriteRenderer>(false)) {
            const std::optional<BubbleId> loaded = hopper.SlotBubble(hopper.PositionIndex());
            const Color c = loaded && board.IsLive(*loaded) ? ColorOf(m.Config().ColorOf(board.Get(*loaded).ColorId))
                                                            : Color(0.7f, 0.75f, 0.85f, 1);
            // Each channel is lifted from 0..1 to 0.55..1, so a dark colour tints the barrel
            // without blackening it.
            barrel->color =
                Color(0.55f + 0.45f * c.r, 0.55f + 0.45f * c.g, 0.55f + 0.45f * c.b, cannonAlpha * launcherFade);
        }
    }
    if (rack) {
        if (auto* plate = rack->GetComponentInChildren<tivra::SpriteRenderer>(false)) {
            plate->color = Color(1, 1, 1, cannonAlpha);
        }
    }
    const int n = std::max(hopper.SlotCount(), 1);
    // The target turns the loaded slot to the top. Slot 2 of 8 stands a quarter turn
    // counter-clockwise, so the rack turns a quarter clockwise, to -1.571.
    const float target = -6.28318531f * float(hopper.PositionIndex()) / float(n);
    // The rack turns the short way round to its target.
    float diff = std::remainder(target - rackAngle, 6.28318531f);
    // The remainder lies between minus and plus half a turn, so going from slot 7 of 8 to slot 0
    // is one step on, not seven back. A frame of 1/60 s closes about 23% of the gap, and the cap
    // at 1 keeps a long frame from overshooting. rackAngle may grow past a full turn, which its
    // users allow for.
    rackAngle += diff * std::min(1.0f, dt * 14);
    if (reloadElapsed >= 0) {
        reloadElapsed += dt;
        if (reloadElapsed >= reloadTime) {
            reloadElapsed = -1;
        }
    }
    if (rack) {
        const float spin = reloadElapsed >= 0 ? -6.28318531f * std::min(reloadElapsed / reloadTime, 1.0f) : 0;
        // The rotation takes degrees, hence the factor 180 / pi.
        rack->SetLocalRotation(tivra::AngleAxis((rackAngle + spin) * 57.2957795f, Vec3(0, 0, 1)));
    }
}

// Goes through every id the board or the view knows, hides the pieces of ids not in use and draws
// the rest, then lets the trail follow the flying bubble.
void BoardView::UpdatePieces(const Match& m, float dt) {
    const GameGrid& board = m.GetBoard();
    // The bound is worked out again on each pass, because PieceFor may lengthen the list inside
    // the loop.
    for (BubbleId id = 0; id < std::max(int(pieces.size()), board.Capacity()); ++id) {
        if (!board.IsLive(id)) {
            if (id < int(pieces.size()) && pieces[size_t(id)].object) {
                pieces[size_t(id)].object->SetActive(false);
            }
            continue;
        }
        Piece& p = PieceFor(id);
        Refresh(id, p);
        Place(id, p, m, dt);
    }
    if (tivra::TrailRenderer* t = trail.TryGet()) {
        const std::optional<BubbleId> flying = m.FlyingBubble();
        if (flying && board.IsLive(*flying)) {
            const Bubble& b = board.Get(*flying);
            const BubbleTrailState& state = b.TrailRenderer();
            // The look is set once per shot, when the flying id differs from the one the trail
            // belongs to. The old points are cleared first, or a line would run from the last
            // shot's end to the new start.
            if (trailOf != *flying) {
                t->Clear();
                trailOf = *flying;
                trailTemplate = state.Template;
                // A powerup's replacement trail is its own: wider, in the powerup's colour.
                const PowerupDefinition* grease =
                    state.Template.empty() ? nullptr : m.Config().GetPowerupDefinition(EPowerup::Grease);
                // A named template takes the grease powerup's colour and the wider line. If the
                // config does not define that powerup, the bubble's own trail colour and the
                // standard width are used.
                const Color c = ColorOf(grease ? grease->Color.rgb : b.trailColor);
                flightTrail.SetColor(Color(c.r, c.g, c.b, grease ? 0.75f : 0.55f));
                t->startWidth = grease ? 0.8f : 0.55f;
            }
            // The trail is moved to the bubble before emission is turned on, so it does not start
            // from where the last shot left it.
            t->Owner().SetLocalPosition({b.position.x, b.position.y, 0});
            if (state.emitting) {
                flightTrail.EnableEmission();
            } else {
                t->emitting = false;
            }
        } else {
            t->emitting = false;
        }
    }
}

// Ends the flight of any icon bound for this slot. The update with a zero step then removes a
// finished icon at once, so the slot need not wait for the next frame.
void BoardView::SkipFlyAnimation(int slot) {
    for (const tivra::Ref<UIPowerup>& c : collected) {
        if (UIPowerup* icon = c.TryGet(); icon && icon->slot == slot) {
            icon->SkipFlyAnimation();
        }
    }
    UpdateCollected(0);
}

void BoardView::UpdateCollected(float dt) {
    const bool paused = gamePaused && gamePaused();
    // Taken out before it flies on: its landing may collect the next one.
    std::vector<tivra::Ref<UIPowerup>> flying = std::exchange(collected, {});
    // Icons still in flight are gathered here. A landing callback that collects another powerup
    // adds it to the emptied member list, so it does not disturb this loop.
    std::vector<tivra::Ref<UIPowerup>> still;
    for (tivra::Ref<UIPowerup>& c : flying) {
        UIPowerup* icon = c.TryGet();
        if (!icon) {
            continue;
        }
        icon->OnPause(paused);
        icon->Fly(dt);
        if (icon->Finished()) {
            tivra::Destroy(&icon->Owner());
        } else {
            still.push_back(c);
        }
    }
    // Icons added by callbacks during the loop go behind those still flying. Assigning the
    // survivors without this step would lose them.
    still.insert(still.end(), collected.begin(), collected.end());
    collected = std::move(still);
}

void BoardView::UpdateBursts() {
    for (size_t i = 0; i < bursts.size();) {
        tivra::SceneObject* o = bursts[i].TryGet();
        tivra::ParticleSystem* p = o ? o->GetComponent<tivra::ParticleSystem>() : nullptr;
        if (!p || !p->IsAlive()) {
            if (o) {
                tivra::Destroy(o);
            }
            // The index stays where it is after an erase, since the next burst has moved into this
            // place.
            bursts.erase(bursts.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
}

// Makes each slot's icon agree with the inventory. The icon is hidden while its powerup is still
// flying in, while the board drops its bubbles, and after the inventory has popped.
void BoardView::UpdateSlotIcons(const Match& m) {
    const auto& inventory = m.Inventory();
    for (size_t i = 0; i < slots.size(); ++i) {
        UIPowerupSlot* slot = slots[i].TryGet();
        tivra::SpriteRenderer* image = slot ? slot->occupiedImage.TryGet() : nullptr;
        if (!image) {
            continue;
        }
        const PowerupDefinition* held =
            i < inventory.size() && inventory[i] ? m.Config().GetPowerupDefinition(*inventory[i]) : nullptr;
        if (!held) {
            slot->DetachPowerup();
            continue;
        }
        // Attached only when the kind differs from what the slot holds, not again on every frame.
        if (slot->Powerup != held->Id) {
            slot->AttachPowerup(*held);
        }
        bool arriving = false;
        for (const tivra::Ref<UIPowerup>& c : collected) {
            const UIPowerup* flying = c.TryGet();
            arriving = arriving || (flying && flying->slot == int(i));
        }
        tivra::SceneObject& icon = image->Owner();
        icon.SetActive(!dropping && !arriving && !inventoryPopped);
        if (int(i) == draggedSlot) {
            // The icon is a child of its slot, so the pointer's place is turned into an offset
            // from the slot. The effects' order lifts it over the board and the rack while it is
            // dragged.
            const glm::vec2 local = draggedAt - inventorySlots[i];
            icon.SetLocalPosition({local.x, local.y, 0});
            icon.SetLocalScale(0.95f);
            image->sortingOrder = kEffectOrder;
        } else {
            icon.SetLocalPosition({0, 0, 0});
            icon.SetLocalScale(slot->GridsSize());
            image->sortingOrder = kHopperOrder;
        }
    }
}

void BoardView::UpdateLines(float dt) {
    losingLine.Update(dt);
    dropLine.Update(dt);
}

// Moves each effect in one of three ways: an outro runs along a curve to a fixed end, a dropped
// bubble follows its body in the hit reactions, and the rest fall or grow while they fade. A
// finished one has its object destroyed and its handle emptied, and the entry leaves the list
// after the loop.
void BoardView::UpdateEffects(float dt) {
    for (Effect& e : effects) {
        tivra::SceneObject* o = e.object.TryGet();
        if (!o) {
            continue;
        }
        e.age += dt;
        if (e.age < 0) {
            continue;
        }
        o->SetActive(true);
        const float t = e.age / e.life;
        if (e.outro) {
            const float k = std::clamp(t, 0.0f, 1.0f);
            // The curve's value is clamped, so one that overshoots cannot carry the bubble past
            // either end.
            const glm::vec2 p = e.from + (e.to - e.from) * std::clamp(tivra::Evaluate(fallCurve, k), 0.0f, 1.0f);
            o->SetLocalPosition({p.x, p.y, 0});
            if (t >= 1) {
                tivra::Destroy(o);
                e.object = {};
            }
            continue;
        }
        if (e.dropped) {
            // The hit reactions move it; gone once it has passed the losing line's upper edge.
            const auto& falling = hitReactions.FallingBubbles();
            const auto f = std::find_if(falling.begin(), falling.end(),
                                        [&](const HitReactionSystem::Falling& x) { return x.token == e.fallToken; });
            // The token is gone from the list once the hit reactions have finished with the body,
            // and that ends the effect; its age plays no part.
            if (f == falling.end()) {
                tivra::Destroy(o);
                e.object = {};
            } else {
                o->SetLocalPosition({f->body.position.x, f->body.position.y, 0});
            }
            continue;
        }
        if (e.falls) {
            e.velocity.y -= 22 * dt;
            const glm::vec3 p = o->LocalPosition();
            o->SetLocalPosition({p.x + e.velocity.x * dt, p.y + e.velocity.y * dt, 0});
        } else {
            const glm::vec3 s = o->LocalScale();
            // Growth compounds from frame to frame: at 1.2 per second a step of 0.05 s multiplies
            // the scale by 1.06. The x scale is used for all axes, so the effect stays even.
            o->SetLocalScale(s.x * (1 + e.grow * dt));
        }
        Color c = e.color;
        // Alpha is taken from the stored colour each frame, not from the sprite, so the fade is
        // linear: a quarter of the way through its life an effect has 75% of its alpha.
        c.a *= std::clamp(1 - t, 0.0f, 1.0f);
        e.sprite->color = c;
        if (t >= 1) {
            tivra::Destroy(o);
            e.object = {};
        }
    }
    // Erasing here leaves the list unchanged while it is walked. It also clears entries whose
    // object was destroyed elsewhere.
    std::erase_if(effects, [](const Effect& e) { return !e.object; });
}

}  // namespace Tivra3PrimeBubblePopper
