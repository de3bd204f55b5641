/*
 * Runs two pieces of a round's screen: digits that count down to "GO!" and a result banner that
 * unfolds and folds away. Each is made by a static Build that creates its objects and keeps
 * references to the parts changed later. The countdown advances in OnUpdate and reports its end
 * through OnCountdownFinished. The banner runs on routines: PopulateAndShow starts a wait, after
 * which Fold drives the height while Animate drives scale and fade, and Hide starts the same pair
 * towards closed. HardClose stops them all and closes at once.
 */
#include "tournament/mode/round_start.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/clock.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/labels.h"
#include "tournament/mode/small_components.h"
#include "tournament/mode/st_world.h"

namespace TivSuperTournament {

using tivra::Color;
using tivra::Ref;

// ---- the countdown ----

RoundStartCountdown* RoundStartCountdown::Build(tivra::Ui parent) {
    tivra::Ui layer = parent.Child("RoundStartingCountdown");
    auto* countdown = layer.Add<RoundStartCountdown>().TryGet();
    tivra::Ui holder = layer.Child("Digit");
    holder.Fill();
    countdown->digit = Tivra3PrimeCommon::BigNumber(holder, "Number", "", 150, Color::Hex(0xffe27a),
                                                    Color::Hex(0xffa51f), tivra::TextAlign::Center);
    countdown->digit->style.valign = tivra::TextVAlign::Middle;
    return countdown;
}

// Starts from the first digit each time, also when a countdown is still running.
void RoundStartCountdown::StartCountdown() {
    running = true;
    elapsed = 0;
    lastShown = -1;
    Owner().SetActive(true);
    // Shows the first digit at once and records it in lastShown, so the next update does not beat
    // it a second time.
    Beat(digits);
}

void RoundStartCountdown::Beat(int shown) {
    // Must be set before the sound is played, since AnimEvent_CountDownSFX picks the sound by it.
    lastShown = shown;
    if (auto* label = digit.TryGet()) {
        label->SetText(shown > 0 ? std::to_string(shown) : "GO!");
        tivra::SceneObject* object = &label->Owner();
        // The digit jumps to 1.35 times its size and shrinks back over 0.35 seconds, which gives
        // the beat.
        object->SetLocalScale(1.35f);
        tivra::ScaleTo(object, {1, 1, 1}, 0.35f);
    }
    AnimEvent_CountDownSFX();
    AnimEvent_CountDownHaptics();
}

void RoundStartCountdown::AnimEvent_CountDownHaptics() {
    Haptics::VibrateHeavy();
}

void RoundStartCountdown::AnimEvent_CountDownSFX() {
    if (auto* w = world.TryGet()) {
        w->PlaySound(lastShown > 0 ? w->globalConfig->Countdown.c_str() : w->globalConfig->CountdownGo.c_str());
    }
}

void RoundStartCountdown::OnStartCountdownComplete_AE() {
    if (OnCountdownFinished) {
        OnCountdownFinished();
    }
}

void RoundStartCountdown::OnUpdate() {
    if (!running) {
        return;
    }
    elapsed += tivra::Time::DeltaTime();
    // With 3 digits of 1 second each, 0.9 seconds shows 3, 1.2 shows 2, and from 3 seconds on it
    // is 0, shown as "GO!". The digit comes from the elapsed time, so a long frame can skip one
    // but the countdown does not fall behind.
    const int shown = std::max(0, digits - int(std::floor(elapsed / secondsPerDigit)));
    if (shown != lastShown) {
        Beat(shown);
    }
    if (elapsed >= Length()) {
        // Cleared before the callback, so that a callback which starts the countdown again is not
        // undone.
        running = false;
        OnStartCountdownComplete_AE();
    }
}

// ---- the result banner ----

SuperTournamentBanner* SuperTournamentBanner::Build(tivra::Ui parent, const std::string& name, const std::string& title,
                                                    const std::string& description, const std::string& sign,
                                                    bool gold) {
    tivra::Ui holder = parent.Child(name);
    // Just above the bottom bar, so that the standings' leading rows stay in sight.
    holder.At({0.5f, 0}, {0, 272}, {500, 150});
    auto* banner = holder.Add<SuperTournamentBanner>().TryGet();
    // The root takes the body's height about the banner's middle, and clips what the height leaves out.
    tivra::Ui root = holder.Child("Root");
    // Built with no height, the closed state; SetFlexHeight changes it later.
    root.At({0.5f, 0.5f}, {0, 0}, {500, 0});
    tivra::BoxLook look = tivra::Theme::Current().panel;
    look.top = gold ? Color::Hex(0x3a2a8c) : Color::Hex(0x25306e);
    look.bottom = gold ? Color::Hex(0x1c1450) : Color::Hex(0x141a45);
    look.border = gold ? Color::Hex(0xffc93c) : Color(1, 1, 1, 0.25f);
    look.borderWidth = gold ? 3 : 2;
    look.shadow = true;
    look.radius = 22;
    root.Box(look);
    root.Add<tivra::Mask>();
    banner->Root = Ref<tivra::SceneObject>(root.Object());
    banner->le_Flex = root.Add<tivra::LayoutElement>();
    banner->le_Flex->preferredHeight = 0;
    tivra::Ui glow = root.Child("GoldGradient");
    glow.Fill(4);
    tivra::BoxLook shine;
    shine.top = Color(1, 0.85f, 0.3f, 0.35f);
    shine.bottom = Color(1, 0.85f, 0.3f, 0);
    shine.radius = 18;
    glow.Box(shine);
    banner->obj_GoldGradient = Ref<tivra::SceneObject>(glow.Object());
    // The body: its blocks stacked from the top, as tall as those shown, in the root's middle.
    tivra::Ui body = root.Child("Body");
    body.At({0.5f, 0.5f}, {0, 0}, {500, 0});
    auto column = body.Add<tivra::LayoutGroup>();
    column->kind = tivra::LayoutGroup::Kind::Column;
    column->fitHeight = true;
    column->padding = {15, 15, 0, 0};
    auto block = [&](const char* blockName, float height) {
        tivra::Ui b = body.Child(blockName);
        b.Height(height);
        return b;
    };
    tivra::Ui signBlock = block("Sign", 46);
    signBlock.Badge(sign.empty() ? "RESULT" : sign);
    banner->block_Sign = Ref<tivra::SceneObject>(signBlock.Object());
    tivra::Ui titleHolder = block("BannerText", 54);
    banner->block_BannerText = Ref<tivra::SceneObject>(titleHolder.Object());
    banner->titleText =
        Tivra3PrimeCommon::BigNumber(titleHolder, "Text", title, 40, gold ? Color::Hex(0xffe27a) : Color::White(),
                                     gold ? Color::Hex(0xffa51f) : Color::Hex(0xc9d3ff), tivra::TextAlign::Center);
    banner->block_Spacer = Ref<tivra::SceneObject>(block("Spacer", 4).Object());
    tivra::Ui descriptionHolder = block("SubText", 42);
    banner->block_SubText = Ref<tivra::SceneObject>(descriptionHolder.Object());
    banner->descriptionText =
        Tivra3PrimeCommon::TextLabel(descriptionHolder, "Text", description, 17, Color(1, 1, 1, 0.85f),
                                     tivra::TextAlign::Center, tivra::FontWeight::Regular);
    banner->defaultDescription = description;
    // Without a sign text the badge reads "RESULT" and is shown only for rank 0; with one it is
    // shown for every rank.
    banner->alwaysShowSign = !sign.empty();
    // SetOpenness fades the banner through this group.
    root.Add<tivra::CanvasGroup>();
    if (gold) {
        // A child of the holder and not of the root, whose mask would clip the fireworks to the
        // banner's body. Banners that are not gold have no confetti, so its users check the
        // reference.
        tivra::Ui confetti = holder.Child("Confetti");
        confetti.Rect().Stretch();
        auto* fx = confetti.Add<Tivra3PrimeCommon::Fireworks>().TryGet();
        fx->options.bundle = STWorld::kBundle;
        fx->options.sound = nullptr;
        fx->options.areaMin = {60, 60};
        fx->options.areaMax = {440, 130};
        fx->options.speedMin = 140;
        fx->options.speedMax = 280;
        fx->options.life = 1.4f;
        banner->obj_FX_Confetti = Ref(fx);
    }
    // A tap folds it away. The banner reads as its title: its sign badge comes first in it, and would otherwise
    // name it ("CHAMPION" for "YOU WON!").
    auto button = root.Add<tivra::Button>();
    button->label = title;
    // The click handler holds a checked reference, so a click after the banner is destroyed does
    // nothing.
    Ref<SuperTournamentBanner> self(banner);
    button->onClick.Add(banner, [self] {
        if (auto* b = self.TryGet()) {
            b->Hide();
        }
    });
    return banner;
}

void SuperTournamentBanner::OnCreate() {}

void SuperTournamentBanner::OnStart() {
    // A banner may be shown between Build and its first start. Closing it then would cancel a show
    // that is waiting or already open, so only an idle one is closed.
    if (!isOpen && !showing.IsRunning()) {
        HardClose();
    }
}

void SuperTournamentBanner::OnUpdate() {
    // Each test switch is cleared as it is read and so acts once. This one starts the show
    // directly, without PopulateAndShow's check that the banner is closed.
    if (TEST_Banner) {
        TEST_Banner = false;
        showing.Stop();
        showing = Start(ShowAfter({1, 0, false}));
    }
    if (TEST_Banner_Close) {
        TEST_Banner_Close = false;
        Hide();
    }
}

void SuperTournamentBanner::SetOpenness(float k) {
    openness = k;
    if (auto* root = Root.TryGet()) {
        // The height scale stops at 0.001 so that it never becomes zero. The fade runs ahead of
        // the scale: openness 0.5 gives alpha 0.75, and from two thirds on the banner is opaque.
        root->SetLocalScale(tivra::Vec3(1, std::max(k, 0.001f), 1));
        if (auto* group = root->GetComponent<tivra::CanvasGroup>()) {
            group->alpha = std::clamp(k * 1.5f, 0.0f, 1.0f);
        }
    }
}

float SuperTournamentBanner::FlexHeight() const {
    const tivra::LayoutElement* flex = le_Flex.TryGet();
    return flex ? std::max(0.0f, flex->preferredHeight) : 0.0f;
}

// The height is kept twice: FlexHeight reads it back from the layout element, and the rect gives
// the root its actual size.
void SuperTournamentBanner::SetFlexHeight(float height) {
    if (auto* flex = le_Flex.TryGet()) {
        flex->preferredHeight = height;
    }
    if (auto* rect = Root.TryGet() ? Root->GetComponent<tivra::RectTransform>() : nullptr) {
        rect->sizeDelta.y = height;
    }
}

float SuperTournamentBanner::OpenHeight() const {
    float height = 0;
    for (const auto* block : {&block_BannerText, &block_Spacer, &block_Sign, &block_SubText}) {
        // Only blocks active in the hierarchy count, so the root must be active before this is
        // measured. The four blocks are built 46, 54, 4 and 42 high, 146 together; without the
        // sign 100 remain.
        if (tivra::SceneObject* object = block->TryGet(); object && object->ActiveInHierarchy()) {
            height += tivra::PreferredSizeOf(*object, 0).y;
        }
    }
    return height;
}

// Ignored while the banner is open. During the delay it is not open yet, so a second call replaces
// the one that waits.
void SuperTournamentBanner::PopulateAndShow(CalloutParams params) {
    if (isOpen) {
        return;
    }
    showing.Stop();
    showing = Start(ShowAfter(params));
}

tivra::Routine SuperTournamentBanner::ShowAfter(CalloutParams params) {
    if (params.Delay > 0) {
        co_await tivra::WaitSeconds(params.Delay);
    }
    // A banner built without a description keeps its text as it is, even for a tie.
    if (auto* label = descriptionText.TryGet(); label && !defaultDescription.empty()) {
        label->SetText(params.IsTie ? TIE_DESCRIPTION : defaultDescription);
    }
    // The root and the sign are switched before FlexBlocks, which measures the blocks that are
    // showing.
    Root->SetActive(true);
    isOpen = true;
    if (auto* gradient = obj_GoldGradient.TryGet()) {
        gradient->SetActive(params.Rank == 0);
    }
    if (auto* sign = block_Sign.TryGet()) {
        sign->SetActive(params.Rank == 0 || alwaysShowSign);
    }
    FlexBlocks(true);
    animating.Stop();
    animating = Start(Animate(true));
    if (auto* confetti = obj_FX_Confetti.TryGet()) {
        confetti->Launch(5);
    }
}

void SuperTournamentBanner::FlexBlocks(bool toOpen) {
    const float target = toOpen ? OpenHeight() : 0.0f;
    if (toOpen) {
        totalHeight = target;
    }
    // The running fold is stopped first, or two routines would write different heights each frame.
    // The new one starts from the height reached so far, so turning round midway does not jump.
    folding.Stop();
    folding = Start(Fold(target));
}

void SuperTournamentBanner::Hide() {
    if (!isOpen) {
        return;
    }
    // Has to be false before Animate ends, because that routine switches the root off only when
    // the banner counts as closed.
    isOpen = false;
    FlexBlocks(false);
    animating.Stop();
    animating = Start(Animate(false));
    if (auto* confetti = obj_FX_Confetti.TryGet()) {
        confetti->Clear();
    }
}

// The body's height over a quarter second: easing in as it opens, easing out as it folds.
tivra::Routine SuperTournamentBanner::Fold(float target) {
    const float start = FlexHeight();
    float elapsed = 0;
    while (true) {
        elapsed += tivra::Time::DeltaTime();
        const float k = std::clamp(elapsed * 4, 0.0f, 1.0f);
        // Halfway through, b is about 0.29 when opening and 0.71 when folding, so with a full
        // height of 146 both stand near 43: folding retraces the opening backwards.
        const float b =
            target > 0 ? 1 - std::cos(k * std::numbers::pi_v<float> / 2) : std::sin(k * std::numbers::pi_v<float> / 2);
        SetFlexHeight(start + std::clamp(b, 0.0f, 1.0f) * (target - start));
        co_await tivra::NextFrame();
        // Tested after the height is set, so the step with b at 1 is still written before the
        // routine ends.
        if (b >= 1) {
            break;
        }
    }
}

tivra::Routine SuperTournamentBanner::Animate(bool show) {
    const float start = openness, target = show ? 1.0f : 0.0f;
    const tivra::AnimationCurve& curve = show ? OpenCurve : FoldCurve;
    // The time of the last key is the length. An empty curve has length 0, so the first pass goes
    // straight to the target.
    const float length = curve.Empty() ? 0 : curve.Keys().back().time;
    float elapsed = 0;
    while (true) {
        elapsed += tivra::Time::DeltaTime();
        const bool done = elapsed >= length;
        // Showing follows the curve from where the banner stood; hiding shrinks what was shown by it.
        const float v = curve.Empty() ? target : curve.Evaluate(std::min(elapsed, length));
        // Showing from 0.4 with a curve value of 0.5 gives 0.7; hiding from 0.8 with 0.25 gives
        // 0.2. The last pass sets the target itself, whatever value the curve ends on.
        SetOpenness(done ? target : (show ? start + v * (target - start) : start * v));
        co_await tivra::NextFrame();
        if (done) {
            break;
        }
    }
    // A folded banner leaves nothing behind to hit or to read.
    if (!show && !isOpen) {
        if (auto* root = Root.TryGet()) {
            root->SetActive(false);
        }
    }
}

void SuperTournamentBanner::HardClose() {
    isOpen = false;
    if (auto* confetti = obj_FX_Confetti.TryGet()) {
        confetti->Clear();
    }
    // All three routines stop before the height and openness are zeroed, otherwise one still
    // running would overwrite them on a later frame. This also cancels a show that is waiting out
    // its delay.
    showing.Stop();
    folding.Stop();
    animating.Stop();
    SetFlexHeight(0);
    SetOpenness(0);
    if (auto* root = Root.TryGet()) {
        root->SetActive(false);
    }
}

void SuperTournamentBanner::UpdateDescriptionForTie() {
    auto* label = descriptionText.TryGet();
    if (!label) {
        return;
    }
    label->SetText(TIE_DESCRIPTION);
    // The punch scales the label alone, as the root's own scale is written by SetOpenness.
    tivra::PunchScale(&label->Owner(), {0.2f, 0.2f, 0.2f}, 0.8f);
}

// Takes back what rank 0 switched on: the gradient goes, and the sign stays only on a banner built
// with one. The height is not changed here; the next show measures it again.
void SuperTournamentBanner::ResetMadeCutCallout() {
    if (auto* gradient = obj_GoldGradient.TryGet()) {
        gradient->SetActive(false);
    }
    if (auto* sign = block_Sign.TryGet()) {
        sign->SetActive(alwaysShowSign);
    }
}

}  // namespace TivSuperTournament
