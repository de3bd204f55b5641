/*
 * Builds the prize bubble and the in-game bubble that wraps one, and answers their touches, knocks
 * and pops. Build assembles the pictures and an animator; SetValue then makes the bubble a prize
 * or a filler, which decides whether a tap wiggles it or pops it. Reactions start their clips
 * through Fire, while sounds, droplets and tap counts go through hooks that may be empty. The
 * in-game bubble takes touches from its button or from an input forwarder, chosen when it is
 * enabled, and each frame it follows the screen's shape and hides while a window is open.
 */
#include "tournament/mode/prizes/gildburst_bubble.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "framework/core/proto_world.h"
#include "framework/sound/sound_manager.h"
#include "games/common/audio/sound_player.h"
#include "tournament/mode/input_forwarders.h"
#include "tournament/mode/prizes/prize_format.h"
#include "tournament/mode/small_components.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"

namespace TivSuperTournament {

using tivra::Color;
using tivra::Ref;

namespace {

using tivra::AnimatedProperty;
using tivra::AnimationCurve;

// The bubble's picture scaled across and up by the two curves over `length` seconds.
std::shared_ptr<const tivra::AnimationClip> ScaleClip(const char* name, float length, AnimationCurve x,
                                                      AnimationCurve y) {
    auto clip = std::make_shared<tivra::AnimationClip>();
    clip->name = name;
    clip->length = length;
    // The keys are absolute scales, 1 being the built size. A clip that leaves the bubble standing
    // ends at 1, so that it meets the resting size without a jump; only the pop ends elsewhere, at
    // 0.01.
    clip->Track("", AnimatedProperty::ScaleX, std::move(x)).Track("", AnimatedProperty::ScaleY, std::move(y));
    return clip;
}

// Made on the first call and shared by every bubble, hence const. In the wiggle and the bump the
// two curves run against each other so that the area stays nearly the same: 0.08 s into the wiggle
// it is 1.18 wide and 0.88 high, about 1.04 of the resting area. Each clip's name is also the
// trigger that starts it.
const std::shared_ptr<const tivra::AnimatorController>& BubbleController() {
    static const std::shared_ptr<const tivra::AnimatorController> controller = [] {
        const AnimationCurve one = AnimationCurve::Linear(0, 1, 1, 1);
        return tivra::AnimatorController::Triggered(
            {
                ScaleClip("Idle", 1, one, one),
                // A jelly wobble that settles.
                ScaleClip(Gildburst_Bubble::kWiggle, 0.45f,
                          AnimationCurve(
                              {{0, 1}, {0.08f, 1.18f}, {0.18f, 0.92f}, {0.28f, 1.06f}, {0.37f, 0.98f}, {0.45f, 1}}),
                          AnimationCurve(
                              {{0, 1}, {0.08f, 0.88f}, {0.18f, 1.07f}, {0.28f, 0.96f}, {0.37f, 1.01f}, {0.45f, 1}})),
                // Squashed along the knock, then springing back.
                ScaleClip(Gildburst_Bubble::kBump, 0.3f,
                          AnimationCurve({{0, 1}, {0.06f, 0.84f}, {0.16f, 1.06f}, {0.24f, 0.98f}, {0.3f, 1}}),
                          AnimationCurve({{0, 1}, {0.06f, 1.12f}, {0.16f, 0.96f}, {0.24f, 1.01f}, {0.3f, 1}})),
                // Burst: it shrinks to nothing.
                ScaleClip(Gildburst_Bubble::kPop, 0.18f, AnimationCurve::Linear(0, 1, 0.18f, 0.01f),
                          AnimationCurve::Linear(0, 1, 0.18f, 0.01f)),
                // Chosen: a breath in before it opens out.
                ScaleClip(Gildburst_Bubble::kPopSelected, 0.5f, AnimationCurve({{0, 1}, {0.2f, 1.12f}, {0.5f, 1}}),
                          AnimationCurve({{0, 1}, {0.2f, 1.12f}, {0.5f, 1}})),
            },
            "Idle");
    }();
    return controller;
}

}  // namespace

Gildburst_Bubble* Gildburst_Bubble::Build(tivra::Ui parent, float diameter) {
    tivra::Ui bubbleRoot = parent.Child("Bubble");
    bubbleRoot.At({0.5f, 0.5f}, {0, 0}, {diameter, diameter});
    auto* bubble = bubbleRoot.Add<Gildburst_Bubble>().TryGet();
    // What the animations move: the whole picture, inside the bubble's own size.
    tivra::Ui root = bubbleRoot.Child("Visual");
    root.Rect().Stretch();
    auto* animator = root.Add<tivra::Animator>().TryGet();
    animator->controller = BubbleController();
    bubble->anim = Ref(animator);
    // The radii follow from the insets, so that every layer stays a circle. At a diameter of 100
    // the rim has radius 50, the body is inset by 6 to 88 across with radius 44, and the halo
    // reaches out by 8 to 116 across with radius 58. Change an inset and its radius together.
    tivra::BoxLook rim;
    rim.radius = diameter / 2;
    rim.shadow = true;
    rim.shadowBlur = 10;
    bubble->bubbleImage_B = root.Box(rim);
    tivra::Ui body = root.Child("Body");
    body.Fill(diameter * 0.06f);
    tivra::BoxLook inner;
    inner.radius = diameter * 0.44f;
    inner.gloss = 0.35f;
    bubble->bubbleImage_A = body.Box(inner);
    tivra::Ui glow = root.Child("TopTier");
    glow.Fill(-diameter * 0.08f);
    tivra::BoxLook halo;
    halo.radius = diameter * 0.58f;
    // Zero alpha at top and bottom leaves the halo hollow: only its border shows, as a ring around
    // the rim.
    halo.top = Color(1, 0.9f, 0.4f, 0.0f);
    halo.bottom = Color(1, 0.9f, 0.4f, 0.0f);
    halo.borderWidth = 4;
    halo.border = Color(1, 0.88f, 0.35f, 0.9f);
    glow.Box(halo);
    bubble->fx_TopTier = Ref(glow.Object());
    // Hidden until SetValue is told that the bubble is of the top tier.
    glow.Object()->SetActive(false);
    tivra::Ui text = root.Child("Text");
    text.Fill(diameter * 0.08f);
    bubble->insidesToCounterRotate = Ref(text.Object());
    bubble->bubbleText = text.Text("", diameter * 0.3f);
    bubble->bubbleText->style.align = tivra::TextAlign::Center;
    bubble->bubbleText->style.valign = tivra::TextVAlign::Middle;
    bubble->bubbleText->style.weight = tivra::FontWeight::Bold;
    // A long amount shrinks on its one line, down to size 15, instead of wrapping.
    bubble->bubbleText->style.autoSize = true;
    bubble->bubbleText->style.minSize = 15;
    bubble->bubbleText->style.wrap = false;
    return bubble;
}

// Zero or less makes a filler: no text and a white rimColor for its droplets, though the rim
// itself still takes colorA. TierIndex isn't set here; the caller sets it separately, and the tap,
// pop, knock and reveal sounds are picked by it.
void Gildburst_Bubble::SetValue(float value, const BubbleColorConfig& colours, bool isTopTier) {
    bubbleText->SetText(value > 0 ? GildburstPrizeFormat::PrizeText(value) : "");
    isFiller = value <= 0;
    if (auto* a = bubbleImage_A.TryGet()) {
        a->look.top = colours.colorB;
        // The body darkens to 70% of its colour at the foot, a channel of 1.0 becoming 0.7, with
        // its alpha kept.
        a->look.bottom =
            Color(colours.colorB.r * 0.7f, colours.colorB.g * 0.7f, colours.colorB.b * 0.7f, colours.colorB.a);
    }
    if (auto* b = bubbleImage_B.TryGet()) {
        b->look.top = colours.colorA;
        b->look.bottom = colours.colorA;
    }
    rimColor = isFiller ? Color::White() : colours.colorA;
    if (auto* fx = fx_TopTier.TryGet()) {
        fx->SetActive(isTopTier);
    }
}

// The listeners and the count run before a filler pops, so they see it still whole. A prize isn't
// used up by a tap and can wiggle again and again. `skipSFX` silences only the sound: the droplets
// and the vibration still come.
void Gildburst_Bubble::TapBubble(bool skipSFX, bool skipAnalytics) {
    if (!tappable) {
        return;
    }
    // An action must not add to or remove from OnTapped, since that would invalidate this loop.
    for (const auto& action : OnTapped) {
        action();
    }
    if (!skipAnalytics && countTap) {
        countTap();
    }
    if (isFiller) {
        PopBubble(false, skipSFX);
        return;
    }
    if (!skipSFX && playSound) {
        playSound(GlobalConfig::OfTier(globalConfig->ChimeTier, TierIndex), 1, 1);
    }
    Haptics::VibrateLight();
    Fire(kWiggle, false);
}

void Gildburst_Bubble::Fire(const char* trigger, bool clearWiggle) {
    if (auto* animator = anim.TryGet()) {
        // Drops a wiggle still waiting from an earlier tap, which could otherwise play after the
        // stronger reaction.
        if (clearWiggle) {
            animator->ResetTrigger(kWiggle);
        }
        animator->SetTrigger(trigger);
    }
}

// Works once: the flag cleared at the end turns away further taps and pops while the bubble
// shrinks. The clip lasts 0.18 s and the object is switched off at 0.2 s, so the burst is seen to
// its end. The object is only deactivated, not destroyed, and pointers to it stay good.
void Gildburst_Bubble::PopBubble(bool skipParticles, bool skipSFX) {
    if (!tappable) {
        return;
    }
    Fire(kPop, true);
    if (auto* fx = fx_TopTier.TryGet()) {
        fx->SetActive(false);
    }
    if (!skipSFX && playSound) {
        if (isFiller) {
            playSound(globalConfig->FillerBubblePop, 1, FillerBubblePitch());
        } else {
            playSound(GlobalConfig::OfTier(globalConfig->BubblePopTier, TierIndex), 1, 1);
            Haptics::VibrateLight();
        }
    }
    if (!skipParticles && spray) {
        spray(*this);
    }
    // Gone once it has shrunk: no speck is left where it was.
    tivra::DelayedCall(this, 0.2f, [this] { Owner().SetActive(false); });
    tappable = false;
    IsPopped = true;
}

float Gildburst_Bubble::FillerBubblePitch() const {
    const float high = globalConfig->FillerBubblePopPitchMax, low = globalConfig->FillerBubblePopPitchMin;
    // Runs from the highest pitch at scale 0 to the lowest at scale 1, clamped outside that range.
    // With pitches of 1.4 and 0.8, a RelativeScale of 0.5 gives 1.1.
    return high + (low - high) * tivra::Clamp01(RelativeScale);
}

// Turns the whole bubble so that the bump clip, which squashes along local x, works along the
// knock. Only the direction counts, not its length: for (0, -1) the negated vector points up, the
// bubble turns by 90 degrees and its text by -90, which cancel out. The turn stays until the next
// knock or SelectBubble_Win.
void Gildburst_Bubble::PlayHitReaction(tivra::Vec2 hitDirection) {
    // Local +x along the way the knock pushes it.
    const float degrees = std::atan2(-hitDirection.y, -hitDirection.x) * 57.29578f;
    Owner().SetLocalRotation(tivra::EulerDegrees({0, 0, degrees}));
    if (auto* insides = insidesToCounterRotate.TryGet()) {
        insides->SetLocalRotation(tivra::EulerDegrees({0, 0, -degrees}));
    }
    if (playSound) {
        playSound(GlobalConfig::OfTier(globalConfig->ChimeTier, TierIndex), 0.65f, 1);
    }
    Fire(kBump, true);
}

void Gildburst_Bubble::SelectBubble_Win() {
    // Undoes the turn left by the last knock, on the bubble and its text alike; resetting only one
    // would leave the amount askew.
    Owner().SetLocalRotation(tivra::EulerDegrees({0, 0, 0}));
    if (auto* insides = insidesToCounterRotate.TryGet()) {
        insides->SetLocalRotation(tivra::EulerDegrees({0, 0, 0}));
    }
    if (playSound) {
        playSound(globalConfig->BubbleSwell, 1, 1);
    }
    Fire(kPopSelected, true);
}

// SelectBubble_Win plays just the swell; this sound needs its own call, at the moment the bubble
// opens out. The vibration comes even without a sound hook.
void Gildburst_Bubble::AnimEvent_RevealSFX() {
    if (playSound) {
        playSound(GlobalConfig::OfTier(globalConfig->GildburstBubbleRevealTier, TierIndex), 1, 1);
    }
    Haptics::VibrateSuccess();
}

// ---- the in-game bubble ----

Gildburst_HUD_Bubble* Gildburst_HUD_Bubble::Build(tivra::Ui parent, float diameter) {
    tivra::Ui root = parent.Child("GildburstInGameBubble");
    root.At({0.5f, 0.5f}, {0, 0}, {diameter, diameter});
    auto* hud = root.Add<Gildburst_HUD_Bubble>().TryGet();
    hud->bubble = Ref(Gildburst_Bubble::Build(root, diameter));
    // The button sits on the bubble's own picture, so that a touch on the bubble is a touch on it.
    hud->button = Ref(hud->bubble->bubbleImage_B->Owner().AddComponent<tivra::Button>());
    // The player sits on a child of its own beside the bubble, so hiding the bubble for a window
    // doesn't switch it off.
    auto* sounds = root.Object()->CreateChild("Sound")->AddComponent<Tivra3PrimeCommon::SoundPlayer>();
    sounds->bundle = STWorld::kBundle;
    sounds->voices = 2;
    hud->_audioSource = Ref(sounds);
    return hud;
}

void Gildburst_HUD_Bubble::RegisterWorlds(TivProto::ProtoWorld* gameProtoWorld, STWorld* stWorld) {
    // Either may be missing: without the tournament's world an in-game tap isn't recorded, and
    // without the game's world its clip plays with no sound group assigned.
    _gameProtoWorld = Ref(gameProtoWorld);
    _stWorld = Ref(stWorld);
}

void Gildburst_HUD_Bubble::PlaceForShape() {
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    // Noted before the anchor is checked, so a shape without an anchor isn't tried again every
    // frame, only when the screen turns or the caller asks. A square screen counts as portrait.
    placedShape = wide ? 1 : 0;
    const Spot& spot = spots[static_cast<std::size_t>(placedShape)];
    tivra::SceneObject* anchor = spot.anchor.TryGet();
    if (!anchor || !anchor->Parent()) {
        return;
    }
    // The copied anchors and offsets are relative to a parent, so the bubble must share the
    // anchor's parent before they mean the same place.
    if (Owner().Parent() != anchor->Parent()) {
        Owner().SetParent(anchor->Parent());
    }
    auto* from = anchor->GetComponent<tivra::RectTransform>();
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    if (from && rect) {
        rect->anchorMin = from->anchorMin;
        rect->anchorMax = from->anchorMax;
        rect->pivot = from->pivot;
        rect->anchoredPosition = from->anchoredPosition;
        rect->sizeDelta = from->sizeDelta;
    }
    if (spot.scale) {
        Owner().SetLocalScale(*spot.scale);
    }
}

void Gildburst_HUD_Bubble::OnLateUpdate() {
    // A round's game may turn the screen after the bubble was placed: it follows to the other shape's spot.
    const int shape = tivra::Display::Width() > tivra::Display::Height() ? 1 : 0;
    // placedShape starts at -1, so the first update places the bubble even if nobody has. The
    // shape test must match the one in PlaceForShape, or the bubble would be placed anew every
    // frame.
    if (shape != placedShape) {
        PlaceForShape();
    }
    // A window of the game (its rules, its pause, its settings) stands over everything on its canvas: the bubble
    // steps away while one is open, so that it never covers the window's buttons.
    if (Gildburst_Bubble* b = bubble.TryGet()) {
        const bool covered = GameWindowOpen();
        // True when the bubble is shown though covered, or hidden though clear. Only the inner
        // bubble is switched, because this component has to keep updating to bring it back.
        if (b->Owner().ActiveSelf() == covered) {
            b->Owner().SetActive(!covered);
        }
    }
}

bool Gildburst_HUD_Bubble::GameWindowOpen() const {
    const tivra::Scene* scene = Owner().GetScene();
    if (!scene) {
        return false;
    }
    for (const tivra::Modal* modal : scene->FindComponents<tivra::Modal>(false)) {
        if (modal->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

void Gildburst_HUD_Bubble::OnEnable() {
    // A forwarder has to be set before enabling; one given later is taken up only at the next
    // enable. This branch returns without listening to the button, so that one touch can't tap
    // through both.
    if (STInputForwarder* forwarder = inputForwarder.TryGet()) {
        if (auto* b = button.TryGet()) {
            b->SetEnabled(false);
        }
        forwarder->PointerDown.Add(this, &Gildburst_HUD_Bubble::OnPointerDown);
        forwarder->PointerUp.Add(this, &Gildburst_HUD_Bubble::OnPointerUp);
        forwarder->BeginDrag.Add(this, &Gildburst_HUD_Bubble::OnBeginDrag);
        forwarder->Drag.Add(this, &Gildburst_HUD_Bubble::OnDrag);
        forwarder->EndDrag.Add(this, &Gildburst_HUD_Bubble::OnEndDrag);
        // Remembered apart from inputForwarder, so that OnDisable unsubscribes from the right one
        // even if that field has changed since.
        listenedTo = inputForwarder;
        return;
    }
    if (auto* b = button.TryGet()) {
        b->onClick.Add(this, &Gildburst_HUD_Bubble::TapBubble_InGame);
    }
}

void Gildburst_HUD_Bubble::OnDisable() {
    if (STInputForwarder* forwarder = listenedTo.TryGet()) {
        forwarder->PointerDown.RemoveAll(this);
        forwarder->PointerUp.RemoveAll(this);
        forwarder->BeginDrag.RemoveAll(this);
        forwarder->Drag.RemoveAll(this);
        forwarder->EndDrag.RemoveAll(this);
        if (auto* b = button.TryGet()) {
            b->SetEnabled(true);
        }
    }
    listenedTo = {};
    // Forgets a touch in progress, so that a release after the next enable doesn't finish a press
    // made before it.
    _tapInProgress = _isDraggedOver = false;
    if (auto* b = button.TryGet()) {
        b->onClick.Remove(this, &Gildburst_HUD_Bubble::TapBubble_InGame);
    }
}

bool Gildburst_HUD_Bubble::IsOverBubble(const tivra::PointerEvent& event) const {
    const Gildburst_Bubble* b = bubble.TryGet();
    const auto* rect = b ? b->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    // A bubble hidden under a window counts as not touched, since the forwarder's events may still
    // arrive.
    return rect && b->Owner().ActiveInHierarchy() && rect->ContainsScreenPoint(event.position);
}

void Gildburst_HUD_Bubble::TapBubble() {
    if (Gildburst_Bubble* b = bubble.TryGet()) {
        b->TapBubble(false, false);
    }
}

void Gildburst_HUD_Bubble::OnPointerDown(tivra::PointerEvent& event) {
    if (IsOverBubble(event)) {
        _tapInProgress = true;
    }
}

void Gildburst_HUD_Bubble::OnPointerUp(tivra::PointerEvent&) {
    // The release point isn't tested: a press that began on the bubble counts unless a drag has
    // cleared it.
    if (_tapInProgress) {
        TapBubble();
    }
    _tapInProgress = false;
}

void Gildburst_HUD_Bubble::OnBeginDrag(tivra::PointerEvent&) {
    // Leaves the tap to OnDrag, so that a press on the bubble that turns into a drag taps once and
    // not again on release.
    _tapInProgress = false;
}

// A finger dragged across the bubble taps it once on the way in, and again only after it has left.
void Gildburst_HUD_Bubble::OnDrag(tivra::PointerEvent& event) {
    // Traced for a press on the bubble followed by a drag: the first move over it taps, further
    // moves over it do nothing, leaving clears the flag, coming back taps again, and the release
    // adds none.
    const bool over = IsOverBubble(event);
    if (over && !_isDraggedOver) {
        TapBubble();
    }
    _isDraggedOver = over;
}

void Gildburst_HUD_Bubble::OnEndDrag(tivra::PointerEvent&) {
    _isDraggedOver = false;
}

void Gildburst_HUD_Bubble::TapBubble_InGame() {
    Gildburst_Bubble* b = bubble.TryGet();
    if (!b) {
        return;
    }
    // Both are skipped because this tap has its own clip and is recorded directly with the client
    // below; the wiggle and the OnTapped actions still run.
    b->TapBubble(true, true);
    if (auto* world = _stWorld.TryGet()) {
        if (SuperTournamentClient* client = world->Client()) {
            client->Analytics().RecordInGameBubbleTap();
        }
    }
    // Its own clip, on its own source: the tournament's sounds aren't heard in the round's game. A tier beyond the
    // clips takes the last one.
    if (!inGameTapSFX.empty()) {
        // With three clips, tier 5 takes index 2 and a negative tier takes index 0. The check for
        // an empty list above matters, as size() - 1 would wrap round to a huge number.
        const std::size_t tier = static_cast<std::size_t>(std::max(0, b->TierIndex));
        const std::string& clip = inGameTapSFX[std::min(tier, inGameTapSFX.size() - 1)];
        tivra::AudioSource* playing = nullptr;
        if (auto* source = _audioSource.TryGet()) {
            playing = source->Play(clip);
        }
        // Heard through the game's own sound output, as its other sounds are.
        const TivProto::ProtoWorld* game = _gameProtoWorld.TryGet();
        const TivProto::SoundManager* sounds = game ? game->soundManager.TryGet() : nullptr;
        // The group is set on the source that Play hands back, so it has to follow each start; if
        // nothing started or the game has no sound settings, the output is left as it is.
        if (playing && sounds && sounds->globalSoundConfig) {
            playing->SetGroup(sounds->globalSoundConfig->soundGroup);
        }
    }
}

}  // namespace TivSuperTournament
