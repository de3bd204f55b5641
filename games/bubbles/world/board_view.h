#pragma once
// The board as the player sees it: the frame, every bubble where the rules have it (on the board under the
// sinking grid, in the hopper's rack, in flight), the launcher and its aim line, the drop and losing lines, the
// powerup slots, and the short effects of pops, drops and bounces.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/component.h"
#include "games/bubbles/rules/match.h"
#include "games/bubbles/world/aim_indicator.h"
#include "games/bubbles/world/board_effects.h"
#include "games/bubbles/world/bubble_replacer.h"
#include "games/bubbles/world/drop_line.h"
#include "games/bubbles/world/hit_reaction.h"
#include "games/bubbles/world/layout_animation.h"
#include "games/bubbles/world/lightning_line_effect.h"
#include "games/bubbles/world/logo_panel.h"
#include "games/bubbles/world/powerups_panel.h"
#include "games/bubbles/world/shooter.h"

namespace tivra {
class LineRenderer;
class TrailRenderer;
class CameraShake;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

// The picture of a colour or powerup id, and its name for the player.
std::string BubbleSprite(const GridConfigSO& config, int colorId);
std::string BubbleName(const GridConfigSO& config, int colorId);
tivra::Color ColorOf(unsigned rgb, float alpha = 1);

// The pool of overlay markers drawn over bubbles: made ahead as the board is built, taken by a bubble that shows an
// overlay and given back when it no longer does.
class OverlayFactory {
public:
    static constexpr int kPrefill = 10;
    // Fills the pool under `root`, where pooled markers wait hidden.
    void Build(tivra::SceneObject& root);
    // A marker under `parent` at its centre, unscaled and unturned.
    tivra::SpriteRenderer* SpawnOverlay(tivra::SceneObject& parent);
    void ReturnToPool(tivra::SpriteRenderer& overlay);
    int Created() const { return created; }
    int Pooled() const { return int(pool.size()); }
    // The material of a marker given none of its own.
    tivra::MaterialPtr spriteDefaultMat;

private:
    tivra::Ref<tivra::SceneObject> poolRoot;
    std::vector<tivra::Ref<tivra::SpriteRenderer>> pool;
    int created = 0;
};

class BoardView : public tivra::Component {
public:
    std::function<Match*()> match;
    // A collected powerup has flown into its slot.
    std::function<void(int definitionId)> powerupLanded;
    // Whether the game is paused: a collected powerup's flight stands still then.
    std::function<bool()> gamePaused;
    tivra::Ref<tivra::CameraShake> shake;
    // The inventory slots' places, in world units; the input reads them too.
    std::vector<glm::vec2> inventorySlots{{-4.25f, -8.1f}, {-3.0f, -8.1f}, {-4.25f, -9.35f}, {-3.0f, -9.35f}};
    float inventorySlotSize = 1.1f;
    // Where the first slot stands and how far apart neighbours stand.
    glm::vec2 inventoryOrigin{-4.25f, -8.1f};
    float inventoryStep = 1.25f;
    // The places of `count` slots in floor(sqrt(count)) rows, each row filled left to right from `origin`, the
    // rows going down.
    static std::vector<glm::vec2> InventoryLayout(int count, glm::vec2 origin, float step);
    bool skinPN = false;

    // Builds the frame and the fixed pieces for a match's board.
    void Build(Match& m);
    // The aim line through these points in the look of the loaded bubble's colour (its tint, its line's and
    // reticle's materials, the picture inside the reticle); white and plain without one. Fewer than two hide it.
    // The reticle rides on the line where the finger points.
    void ShowAim(const std::vector<glm::vec2>& path, const BubbleColor* look, glm::vec2 fingerWorldPoint);
    void HideAim();
    glm::vec2 Muzzle() const;
    // The cannon grows see-through as the board's lowest bubbles come near: the thresholds are scanned from
    // the last, the first with more rows than are left giving its alpha, else 1.
    struct CannonThreshold {
        int rows;
        float alpha;
    };
    std::vector<CannonThreshold> cannonThresholds{{4, 0.6f}, {2, 0.3f}};
    float alphaChangeTime = 0.2f;
    static float CannonAlpha(const std::vector<CannonThreshold>& thresholds, int emptyRows);
    // The level a bubble shows of its powerup: the count of its projectile, else of its multiplier.
    static int PowerupLevelShown(const Bubble& b);
    // Where a rack slot's bubble stands from the rack's centre, and its size.
    struct RackSlot {
        float radius;
        float scale;
    };
    static constexpr int kOneRingSlots = 12;
    static constexpr float kInnerRing = 0.64f;
    static RackSlot RackSlotLook(const Hopper& hopper, int slot);
    // The slot standing lowest on a rack of `count` slots turned by `rackAngle` (radians): a reload shows its
    // bubbles from there on, one after another as the spin carries them past the bottom.
    static int BottomSlot(int count, float rackAngle);
    // The markers shown on an empty rack slot for the powerups waiting there: one a powerup.
    int QueuedMarkersShown(int hopperSlot) const;
    // The slot under a world point, or -1.
    // The slot a finger at the point means: none outside the slots' block; inside it the nearest slot, a held
    // powerup's slot counting as a third nearer than an empty one.
    int InventorySlotAt(glm::vec2 point, const std::vector<std::optional<int>>& inventory) const;
    // The inventory's slots, in index order; each shows the powerup it holds.
    const std::vector<tivra::Ref<UIPowerupSlot>>& Slots() const { return slots; }
    // The hopper position a selected powerup would go to, ringed in the powerup's own colour and overlay material
    // when it may go there, in plain red when it may not; -1 none.
    void SetHoverState(int hopperSlot, bool canAttach, int powerupId = 0);
    int HoveredHopperSlot() const { return hoverSlot; }
    bool HoverAccepts() const { return hoverAccepts; }
    // Every bubble falls off the board (the outro of a lost game).
    // Every bubble left falls to well under the board, each after its own short wait and over its own time; the
    // seconds until the last is down.
    float TriggerFallingBubbles();
    // The powerups left in the slots pop as their points are counted at the end; the slots stay empty after.
    void PopInventory();
    bool InventoryPopped() const { return inventoryPopped; }
    // The launcher's colour fades away over `launcherFadeTime` as the round ends; a new board shows it again.
    void FadeOutLauncher();
    float launcherFadeTime = 1;
    float LauncherFade() const { return launcherFade; }
    void SetVisible(bool visible);
    // The board slides up into place from below the screen, or away down it, over `seconds`; onFinish once it is
    // in place or gone.
    void Slide(bool in, float seconds, std::function<void()> onFinish = {});
    // As the last round is lost every bubble left falls off the board: each waits a time in [delayMin, delayMax]
    // and falls for one in [dropTimeMin, dropTimeMax], in seconds.
    float dropTimeMin = 0.7f, dropTimeMax = 1.1f;
    float delayMin = 0, delayMax = 0.45f;
    // How a falling bubble gathers speed over its fall.
    tivra::Ease fallCurve = tivra::Ease::InQuad;
    LayoutAnimationController layoutAnimation;
    // A powerup being dragged out of its slot follows the finger; -1 puts every icon back.
    int DraggedSlot() const { return draggedSlot; }
    void DragPowerup(int slot, glm::vec2 at);

    // What the match tells the view.
    void BubbleChanged(BubbleId id);
    void BubbleFreed(BubbleId id);
    // A shot reached the board: the push it gives the bubbles about it, before it attaches.
    void Reaching(BubbleId id, const MoveEndResult& result);
    void Landed(BubbleId id, const ShotResolution& resolution);
    void RowsPushed(int rows, float seconds);
    void WallBounce(glm::vec2 point);
    void DropLine(int rows, bool instantly);
    void Quota(const char* what);
    void Shake(float strength);
    // A powerup's effect as it goes off: a particle effect at a point, a lightning's bolt through the bubbles it
    // struck.
    void PlaceEffect(const ParticleEffectTemplate& effect, glm::vec2 at, float scale);
    void PlaceLightningLine(const LineEffectTemplate& line, const std::vector<glm::vec2>& points);
    // A new hopper load: the rack spins once round and shows its bubbles one after another.
    void HopperReloaded(float seconds);
    // The old face of a hopper bubble a powerup took over, thrown off the rack.
    void BubbleReplaced(int hopperSlot, int oldColor);
    // A collected powerup flies from where it was popped to its slot, which shows it once it arrives.
    void PowerupCollected(int slot, int definitionId, glm::vec2 from);
    // A powerup's burst of particles: where a projectile lands, or on the loaded bubble it was put on.
    void PowerupParticles(EPowerup kind, glm::vec2 at);
    // Seconds a collected powerup is still on its way to a slot.
    static constexpr float kCollectFlight = UIPowerup::kFlightSeconds;
    bool PowerupsInFlight() const { return !collected.empty(); }
    const std::vector<tivra::Ref<UIPowerup>>& Flying() const { return collected; }
    // A powerup still flying to this slot lands at once (it is taken up before it arrives).
    void SkipFlyAnimation(int slot);

protected:
    void OnLateUpdate() override;

private:
    struct Piece {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<tivra::SpriteRenderer> face;
        // The markers of the bubble's overlays, in the order added, from the overlay pool.
        std::vector<tivra::Ref<tivra::SpriteRenderer>> overlays;
        // A projectile powerup's aura about the bubble, in the powerup's colour.
        tivra::Ref<tivra::SpriteRenderer> effect;
        int shownEffect = 0;
        // The level of a stacked powerup, as a row of pips under the bubble (two and more).
        tivra::Ref<tivra::SpriteRenderer> level;
        int shownColor = -2;
        int shownCollectable = -1;
        int shownChain = -1;
        int shownOverlay = -1;
    };
    struct Effect {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<tivra::SpriteRenderer> sprite;
        glm::vec2 velocity{0};
        float age = 0;
        float life = 0.3f;
        float grow = 0;
        bool falls = false;
        // A bubble dropped from the board falls in fixed steps, off the side walls, until it passes the losing line.
        bool dropped = false;
        int fallToken = 0;
        FallingBubble fall;
        float fallClock = 0;
        // The end's fall: straight down from `from` to `to` over the effect's life, easing in.
        bool outro = false;
        glm::vec2 from{0}, to{0};
        tivra::Color color = tivra::Color::White();
    };
    Piece& PieceFor(BubbleId id);
    // The rack's round windows, one a slot, made again for each round's hopper.
    void BuildSlotMasks(const Match& m);
    void Refresh(BubbleId id, Piece& piece);
    void Place(BubbleId id, Piece& piece, const Match& m, float dt);
    void SpawnEffect(glm::vec2 at, const std::string& sprite, tivra::Color color, float scale, bool falls, float life,
                     float delay);

    tivra::SpriteRenderer* AddSprite(tivra::SceneObject* parent, const std::string& name, const std::string& sprite,
                                     glm::vec2 at, float scale, int order);

    // The collected powerups' icons still flying to their slots.
    std::vector<tivra::Ref<UIPowerup>> collected;
    std::vector<tivra::Ref<tivra::SceneObject>> bursts;
    std::vector<Piece> pieces;
    std::vector<Effect> effects;
    // The lightning strikes' bolts still showing.
    std::vector<LightningLineEffect> bolts;
    void UpdateBolts(float dt);
    // The late update's parts, in the order it runs them.
    void UpdatePush(const Match& m, float dt);
    void UpdateHoverRing(const Match& m);
    void UpdateLauncher(const Match& m, float dt);
    void UpdatePieces(const Match& m, float dt);
    void UpdateCollected(float dt);
    void UpdateBursts();
    void UpdateSlotIcons(const Match& m);
    // Where a rack slot's bubble stands now, the rack's turn and a reload's spin with it.
    glm::vec2 RackSlotAt(const Hopper& hopper, int slot) const;
    // The powerups queued on empty rack slots, as markers over the slots.
    void UpdateQueuedMarkers(const Match& m);
    struct QueuedMarker {
        int slot;
        int definitionId;
        tivra::Ref<tivra::SpriteRenderer> icon;
        tivra::Ref<tivra::SpriteRenderer> level;
    };
    std::vector<QueuedMarker> queuedMarkers;
    std::vector<int> queuedKey;
    void UpdateLines(float dt);
    void ResetLines();
    void UpdateEffects(float dt);
    float visualGridY = 0;
    float pushFromY = 0;
    float pushToY = 0;
    float pushDelay = 0;
    float pushDuration = 0;
    float pushElapsed = -1;
    float rackAngle = 0;
    bool dropping = false;
    bool inventoryPopped = false;
    bool hidden = false;
    int draggedSlot = -1;
    int cannonRows = -1;
    float reloadElapsed = -1, reloadTime = 0.25f;
    int revealFirst = 0;
    float cannonFrom = 1, cannonTarget = 1, cannonAlpha = 1, cannonElapsed = -1;
    float launcherFade = 1;  // the launcher's alpha as the round ends
    float launcherFadeElapsed = -1;
    glm::vec2 draggedAt{0};
    tivra::Ref<tivra::SceneObject> frameRoot;
    tivra::Ref<tivra::SceneObject> launcher;
    tivra::Ref<tivra::SceneObject> rack;
    tivra::Ref<tivra::LineRenderer> aimLine;
    tivra::Ref<tivra::TrailRenderer> trail;
    int trailOf = -1;
    // The look of the trail now flying: empty for the standard one.
    std::string trailTemplate;
    tivra::Ref<tivra::SpriteRenderer> reticle, reticleInner;
    tivra::Ref<tivra::SpriteRenderer> glowBack, glowFront;
    int glowColor = -1000;
    void UpdateGlow(Match& m, float dt);
    tivra::Ref<tivra::SpriteRenderer> hoverRing;
    int hoverSlot = -1;
    bool hoverAccepts = false;
    int hoverPowerup = 0;
    // The materials the colours' looks name, made on first use; none for an empty or unknown name.
    std::vector<std::pair<std::string, tivra::MaterialPtr>> materials;
    tivra::MaterialPtr MaterialNamed(const std::string& name);
    void UpdateEmblem(Match& m);

public:
    // The push of each landing shot, the recoils and the falls of the dropped bubbles.
    HitReactionSystem hitReactions;
    // The glows behind the board, in the launcher's colour.
    BoardBackgroundEffects backgroundEffects;
    // The trail behind the flying bubble.
    BubbleTrail flightTrail;
    // The aim line and its reticle, and the launcher's barrel.
    AimIndicator indicator;
    Shooter shooter;
    // Throws away the hopper bubbles that projectile powerups took over.
    BubbleReplacer bubbleReplacer;
    OverlayFactory overlayFactory;
    // The overlay markers a bubble shows now, and whether its projectile powerup's aura shows.
    int OverlaysShown(BubbleId id) const;
    bool EffectShown(BubbleId id) const;
    // The falls, pops and bursts still showing.
    int EffectsShowing() const { return int(effects.size()); }
    // The colours of the glows behind the board now: the wash and the launcher's pool.
    tivra::Color GlowBack() const { return glowBack ? glowBack->color : tivra::Color(1, 1, 1, 0); }
    tivra::Color GlowFront() const { return glowFront ? glowFront->color : tivra::Color(1, 1, 1, 0); }
    // The material both glows draw with now (none: the plain one).
    const tivra::Material* GlowMaterial() const { return glowBack ? glowBack->material.get() : nullptr; }
    // The aim as drawn: the line's material, the reticle's, and whether a picture shows inside the reticle.
    const tivra::Material* AimLineMaterial() const;
    const tivra::Material* ReticleMaterial() const { return reticle ? reticle->material.get() : nullptr; }
    bool ReticleShowsPicture() const;
    // The hover ring as drawn: its tint and material.
    tivra::Color HoverRingColor() const { return hoverRing ? hoverRing->color : tivra::Color::White(); }
    const tivra::Material* HoverRingMaterial() const { return hoverRing ? hoverRing->material.get() : nullptr; }
    // The launcher's emblem: its tint, and the powerup it shows (the partner skin's only).
    tivra::Color EmblemColor() const;
    // The launcher's logo, one look a skin; the one of the entry's skin shows.
    UILogoPanelZW logoZW;
    UILogoPanelPN logoPN;
    bool EmblemShowsPowerup() const;
    tivra::Color DropLineColor() const { return dropLine.Shown(); }
    // The line across the board's foot that warms as the bubbles near it, and the line of the next drop.
    LosingLine losingLine;
    Tivra3PrimeBubblePopper::DropLine dropLine;
    // The colour the quota's panel shows now, which the drop line's markers take.
    std::function<tivra::Color()> quotaBackground;
    // The inventory's slots beside the rack, in index order.
    std::vector<tivra::Ref<UIPowerupSlot>> slots;
    std::vector<tivra::Ref<tivra::SceneObject>> slotMasks;
};

}  // namespace Tivra3PrimeBubblePopper
