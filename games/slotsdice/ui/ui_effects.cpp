#include "games/slotsdice/ui/ui_effects.h"

#include "engine/gfx/display.h"
#include "games/slotsdice/ui/anim_move_a2b.h"
#include "games/slotsdice/ui/coin_spawner.h"
#include "games/slotsdice/ui/effect_count_up.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/localization.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/coin_shower.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/hud_ui.h"
#include "games/slotsdice/ui/light_strip.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/ui_particles.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::Callout;
using Tivra3PrimeCommon::CalloutManager;

namespace {

UIEffectBase* TextEffect(Ui parent, const char* name, float size, float duration) {
    Ui root = parent.Child(name);
    root.Fill();
    auto effect = root.Add<UITimedEffect>();
    effect->m_duration = duration;
    effect->duration = duration;
    // A layer's effect is stretched over its layer: the words keep their own place, over the reels.
    Ui words = root.Child("Words");
    words.At({0.5f, 1}, {0, -250}, {520, 120});
    effect->title = Tivra3PrimeCommon::TextLabel(words.Child("TitleBox").Fill(), "Exclaim", "", size, kGold,
                                                 tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    effect->title->effects.shadow = true;
    // Dark-rimmed, so that it reads over the cream dice.
    effect->title->effects.outlineWidth = 3;
    effect->title->effects.outlineColor = Color::Hex(0x2a1450);
    return effect.TryGet();
}

// A power-up's arrival: its words show, then fade out over the last of their time as the effect's own
// animation runs to its end.
UIEffectBase* PowerupEffect(Ui parent) {
    Ui root = parent.Child("PowerupCallout");
    root.Fill();
    auto effect = root.Add<UIAnimationEffect>();
    effect->duration = 0;  // until its animation completes
    effect->m_anim.states = {{"Show", 0.95f}, {"FadeOut", 0.25f}, {"Complete", 0}};
    Ui words = root.Child("Words");
    words.At({0.5f, 1}, {0, -250}, {520, 120});
    effect->fadeGroup = words.Add<tivra::CanvasGroup>();
    effect->title = Tivra3PrimeCommon::TextLabel(words.Child("TitleBox").Fill(), "Exclaim", "", 40, kGold,
                                                 tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    effect->title->effects.shadow = true;
    effect->title->effects.outlineWidth = 3;
    effect->title->effects.outlineColor = Color::Hex(0x2a1450);
    return effect.TryGet();
}

// Gold sparks thrown from behind a plate or a cell as it shows, falling away as they fade.
UIEffectBase* SparklesEffect(Ui parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size, int burst, float speed) {
    Ui root = parent.Child(name);
    root.Fill();
    auto effect = root.Add<UIParticleEffect>();
    effect->duration = 0;  // until the last spark has gone
    effect->popIn = 0;
    effect->fadeOut = 0;
    Ui area = root.Child("Particles");
    area.At(anchor, offset, size);
    auto sparks = area.Add<UIParticles>();
    sparks->raycastTarget = false;
    sparks->burst = burst;
    sparks->rate = 0;
    sparks->duration = 0.1f;
    sparks->speed = {speed * 0.4f, speed};
    sparks->size = {12, 26};
    sparks->lifetime = {0.45f, 0.85f};
    sparks->gravity = {0, -speed * 1.2f};
    sparks->palette = {Color::Hex(0xfff1a6), kGold, Color::Hex(0xffffff), Color::Hex(0xfbbf24)};
    sparks->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("glint");
    effect->m_particles = sparks;
    return effect.TryGet();
}

// A bonus: a gold-rimmed plate across the cabinet with the bonus's name and its points. Its animation throws
// sparks over the plate as it lands.
template <class Effect = UICombinationEffect>
UICombinationEffect* BannerEffect(Ui parent, const char* name = "BonusBanner") {
    Ui root = parent.Child(name);
    root.Fill();
    auto effect = root.Add<Effect>();
    effect->duration = 1.2f;
    effect->length = 1.2f;
    effect->m_effectPrefabs = {{"BannerSparkles", 1}};  // over the plate
    effect->marks = {{.at = 0.05f, .startEffect = 0}};
    Ui plate = root.Child("Plate");
    plate.At({0.5f, 1}, {0, -236}, {500, 150});
    plate.Box(Plate(Color::Hex(0x4a1f86), Color::Hex(0x240d4a), 26, 4, kGold, 0.18f))->raycastTarget = false;
    effect->title = Tivra3PrimeCommon::BigNumber(plate.Child("TitleBox").At({0.5f, 1}, {0, -14}, {480, 64}), "Exclaim",
                                                 "", 46, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    // The points ride an object of their own, which a five-of-a-kind bonus sends to its cell on the card.
    Ui moving = plate.Child("BonusEffectMoveObject");
    moving.At({0.5f, 0.5f}, {0, -32}, {480, 50});
    effect->move = moving.Add<AnimMoveA2B>();
    effect->move->m_transformToMove = Ref(moving.Object());
    effect->move->m_animHeightStrength = 40;
    effect->move->m_heightOverPath = tivra::AnimationCurve({{0, 0, 0, -4}, {0.5f, -1, 0, 0}, {1, 0, 4, 0}});
    effect->value = Tivra3PrimeCommon::TextLabel(moving.Child("ValueBox").Fill(), "Points", "", 38, kCream,
                                                 tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    // The points count up, then swell as far as their box lets them.
    effect->value->style.autoSize = true;
    effect->value->style.minSize = 15;
    effect->countUp = Ui(&effect->value->Owner()).Add<EffectCountUp>();
    effect->countUp->m_scoreText = effect->value;
    effect->countUp->m_additionalCharacters = "+";
    return effect.TryGet();
}

// Five of a kind: the banner with the category's logo, five dice, under its words. Marked moments put both back
// where the box last took them from, and send the points to the box's value and the logo to its caption.
UICombinationEffect* FiveBannerEffect(Ui parent) {
    UICombinationEffect* effect = BannerEffect(parent, "FiveBanner");
    Ui plate(effect->Owner().FindDeep("Plate"));
    Ui logo = plate.Child("LogoMoveObject");
    // The dice sit astride the plate's top rim.
    logo.At({0.5f, 0.5f}, {0, 75}, {150, 30});
    for (int d = 0; d < 5; ++d) {
        Ui die = logo.Child("Die");
        die.At({0.5f, 0.5f}, {(float(d) - 2) * 30, 0}, {24, 24});
        die.Box({.top = kCream,
                 .bottom = Color::Hex(0xe6d6b5),
                 .radius = 5,
                 .borderWidth = 1.5f,
                 .border = Color::Hex(0xb7791f)})
            ->raycastTarget = false;
        Ui pip = die.Child("Pip");
        pip.At({0.5f, 0.5f}, {0, 0}, {7, 7});
        pip.Box({.top = Color::Hex(0x1e1033), .bottom = Color::Hex(0x3a2a55), .radius = 3.5f})->raycastTarget = false;
    }
    effect->logoMove = logo.Add<AnimMoveA2B>();
    effect->logoMove->m_transformToMove = Ref(logo.Object());
    effect->logoMove->m_animHeightStrength = 60;
    effect->logoMove->m_heightOverPath = tivra::AnimationCurve({{0, 0, 0, -4}, {0.5f, -1, 0, 0}, {1, 0, 4, 0}});
    effect->marks = {{.at = 0, .event = "YatzyResetPosition"},
                     {.at = 0.05f, .startEffect = 0},
                     {.at = kBonusScoreMoveAt, .event = "YatzyScoreMove"},
                     {.at = kBonusScoreMoveAt, .event = "YatzyLogoMove"}};
    return effect;
}

// The time bonus: the banner, whose marked moment pulses the clock in the heads-up bar.
UICombinationEffect* TimeBannerEffect(Ui parent) {
    UICombinationEffect* effect = BannerEffect<UITimeBonusEffect>(parent, "TimeBanner");
    effect->marks = {{.at = 0.05f, .startEffect = 0}, {.at = kTimeBonusPulseAt, .event = "PlayTimeBonusOnTimerUI"}};
    return effect;
}

// Coins rain over the whole cabinet, behind the banners.
UIEffectBase* CoinsEffect(Ui parent) {
    Ui root = parent.Child("CoinShower");
    root.Fill();
    auto effect = root.Add<UIEffectBase>();
    effect->duration = 0;  // until the coins have left
    effect->popIn = 0;
    effect->fadeOut = 0;
    Ui area = root.Child("Coins");
    area.Fill();
    auto* spawner = area.Object()->AddComponent<CoinSpawner>();
    // The coin of the game's main atlas; the shower's own gold disc when the picture is missing.
    if (tivra::SpritePtr coin = Tivra3PrimeCommon::ArtLibrary::Ui("coin")) {
        auto picture = [coin](float size, float alpha) {
            return [coin, size, alpha](Ui cell) {
                Ui picture = cell.Child("Coin");
                picture.At({0.5f, 0.5f}, {0, 0}, {size, size});
                auto image = picture.Picture(coin, "CoinPicture");
                image->raycastTarget = false;
                image->color.a = alpha;
            };
        };
        spawner->m_middleCoins = spawner->m_topCoins = spawner->m_endCoins = picture(54, 1);
        spawner->m_extraCoins = picture(44, 0.8f);
    }
    effect->coins = Ref(spawner->Initialize());
    Tivra3PrimeCommon::Callout* self = effect.TryGet();
    effect->coins->screenClear = [ref = Ref<Callout>(self)] {
        if (Callout* c = ref.TryGet()) {
            c->Finish();
        }
    };
    return effect.TryGet();
}

// The extra hand: "+1 HAND" with the seconds it added under it.
UIEffectBase* ExtraHandEffect(Ui parent) {
    UIEffectBase* effect = TextEffect(parent, "ExtraHandCallout", 48, 1.2f);
    effect->title->SetText("+1 HAND");
    Ui words(effect->Owner().FindDeep("Words"));
    Ui time = words.Child("TimeBox");
    time.At({0.5f, 0}, {0, -34}, {300, 44});
    effect->value = Tivra3PrimeCommon::TextLabel(time, "AddedTime", "", 32, Color::Hex(0x7ee081),
                                                 tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    effect->value->effects.shadow = true;
    auto* hand = effect->Owner().AddComponent<UICalloutBonusHand>();
    hand->_timeTMP = effect->value;
    hand->_timeGOs = {Ref(time.Object())};
    return effect;
}

// A lock's points: marked moments send them out to the middle of the screen and back into the box, and a few
// sparks leave the box with them.
UIEffectBase* CellScoreEffect(Ui parent) {
    Ui root = parent.Child("CellScore");
    root.At({0.5f, 0.5f}, {0, 10}, {160, 44});
    auto effect = root.Add<UICombinationEffect>();
    effect->duration = kCellScoreOut + kCellScoreBack + 0.15f;
    effect->length = effect->duration;
    effect->fadeOut = 0.15f;
    effect->m_effectPrefabs = {{"CellSparkles", 0}};
    effect->marks = {{.at = 0, .event = "MoveStartToEnd"},
                     {.at = 0, .startEffect = 0},
                     {.at = kCellScoreOut, .event = "MoveEndToStart"}};
    // The points ride their own object out and back, over the starburst left at the cell.
    Ui moving = root.Child("EffectMoveObject");
    moving.At({0.5f, 0.5f}, {0, 0}, {160, 44});
    effect->move = moving.Add<AnimMoveA2B>();
    effect->move->m_transformToMove = Ref(moving.Object());
    effect->move->m_animHeightStrength = 30;
    effect->move->m_heightOverPath = tivra::AnimationCurve({{0, 0, 0, -4}, {0.5f, -1, 0, 0}, {1, 0, 4, 0}});
    effect->title = Tivra3PrimeCommon::TextLabel(moving.Child("PointsBox").Fill(), "Points", "", 30, kGold,
                                                 tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    effect->title->effects.shadow = true;
    effect->title->effects.outlineWidth = 3;
    effect->title->effects.outlineColor = Color::Hex(0x2a0f4d);
    root.Add<UICalloutScore>()->label = effect->title;
    // The starburst: eight gold rays round the cell, drawn behind the points.
    Ui burst = root.Child("ButtonStarburst");
    burst.At({0.5f, 0.5f}, {0, -6}, {10, 10});
    burst.Object()->SetSiblingIndex(0);
    for (int i = 0; i < 8; ++i) {
        Ui ray = burst.Child("Ray");
        ray.At({0.5f, 0.5f}, {0, 0}, {6, 18});
        ray.Box({.top = Color::Hex(0xfff1a6), .bottom = kGoldDeep, .radius = 3})->raycastTarget = false;
        ray.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, float(i) * 45}));
        effect->starburst.emplace_back(ray.Object());
    }
    return effect.TryGet();
}

// A lock of nothing: a grey "0" that sinks from the cell as it fades, no rays and no flight.
UIEffectBase* CellZeroEffect(Ui parent) {
    Ui root = parent.Child("CellZero");
    root.At({0.5f, 0.5f}, {0, 0}, {160, 44});
    auto effect = root.Add<UITimedEffect>();
    effect->m_duration = 0.7f;
    effect->duration = 0.7f;
    effect->rise = -24;
    effect->title =
        Tivra3PrimeCommon::TextLabel(root.Child("PointsBox").Fill(), "Points", "0", 30, Color::Hex(0xa8a2c0),
                                     tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    effect->title->effects.shadow = true;
    root.Add<UICalloutScore>()->label = effect->title;
    return effect.TryGet();
}

// The end of play: its words stamped in over a plate across the cabinet, which swings once as it lands. Both
// outlast the banner's least wait, so the scores follow the effect's own end.
UICombinationEffect* EndEffect(Ui parent, const char* name, const char* words, Color rim, float duration) {
    Ui root = parent.Child(name);
    root.Fill();
    auto effect = root.Add<UICombinationEffect>();
    effect->duration = duration;
    effect->popIn = 0.3f;
    effect->fadeOut = 0.35f;
    effect->swing = true;
    Ui plate = root.Child("Plate");
    plate.At({0.5f, 0.5f}, {0, 40}, {500, 170});
    plate.Box(Plate(Color::Hex(0x4a1f86), Color::Hex(0x1c0a3a), 30, 5, rim, 0.2f))->raycastTarget = false;
    effect->title =
        Tivra3PrimeCommon::BigNumber(plate.Child("TitleBox").At({0.5f, 0.5f}, {0, 0}, {480, 120}), "Exclaim", words, 64,
                                     Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    effect->title->effects.outlineWidth = 4;
    effect->title->effects.outlineColor = Color::Hex(0x2a0f4f);
    effect->swingObject = Ref(plate.Object());
    return effect.TryGet();
}

// A card played to its last hand is a win: sparks burst over its plate as it lands.
UICombinationEffect* HandsCompleteEffect(Ui parent) {
    UICombinationEffect* effect = EndEffect(parent, "HandsCompleteEffect", "CARD COMPLETE!", kGold, kHandsEffectTime);
    effect->length = kHandsEffectTime;
    effect->m_effectPrefabs = {{"EndSparkles", 1}};
    effect->marks = {{.at = 0.15f, .startEffect = 0}};
    return effect;
}

}  // namespace

const CalloutManager::Template& UIEffectsManager::Template(const std::string& name) {
    static const std::map<std::string, CalloutManager::Template> kTemplates = {
        {"Banner", [](Ui parent) -> Callout* { return BannerEffect(parent); }},
        {"FiveBanner", [](Ui parent) -> Callout* { return FiveBannerEffect(parent); }},
        {"TimeBanner", [](Ui parent) -> Callout* { return TimeBannerEffect(parent); }},
        {"BannerSparkles",
         [](Ui parent) -> Callout* {
             return SparklesEffect(parent, "BannerSparkles", {0.5f, 1}, {0, -236}, {460, 120}, 28, 320);
         }},
        {"CellSparkles",
         [](Ui parent) -> Callout* {
             return SparklesEffect(parent, "CellSparkles", {0.5f, 0.5f}, {0, -10}, {120, 30}, 10, 170);
         }},
        {"EndSparkles",
         [](Ui parent) -> Callout* {
             return SparklesEffect(parent, "EndSparkles", {0.5f, 0.5f}, {0, 40}, {460, 140}, 40, 380);
         }},
        {"Coins", [](Ui parent) -> Callout* { return CoinsEffect(parent); }},
        {"Text", [](Ui parent) -> Callout* { return TextEffect(parent, "Callout", 44, 1.2f); }},
        {"Powerup", [](Ui parent) -> Callout* { return PowerupEffect(parent); }},
        {"CellScore", [](Ui parent) -> Callout* { return CellScoreEffect(parent); }},
        {"CellZero", [](Ui parent) -> Callout* { return CellZeroEffect(parent); }},
        {"ExtraHand", [](Ui parent) -> Callout* { return ExtraHandEffect(parent); }},
        {"TimeOut",
         [](Ui parent) -> Callout* {
             return EndEffect(parent, "TimeOutEffect", "TIME'S UP!", Color::Hex(0xff6b6b), kTimeOutEffectTime);
         }},
        {"HandsComplete", [](Ui parent) -> Callout* { return HandsCompleteEffect(parent); }},
    };
    static const CalloutManager::Template kNone;
    auto it = kTemplates.find(name);
    return it == kTemplates.end() ? kNone : it->second;
}

void UICalloutBonusHand::SetExtraTime(int seconds) {
    for (const Ref<tivra::SceneObject>& object : _timeGOs) {
        if (tivra::SceneObject* o = object.TryGet()) {
            o->SetActive(seconds >= 1);
        }
    }
    if (tivra::Label* v = _timeTMP.TryGet(); v && seconds >= 1) {
        v->SetText(tivra::Format("+{0}s", seconds));
    }
}

int UICalloutScore::Shown() const {
    const SystemManager* r = root.TryGet();
    if (!r || !r->rules) {
        return 0;
    }
    return m_displayBonus ? r->rules->GetBonusScore(m_bonusType) : r->rules->CellValue(int(m_scoreType));
}

void UICalloutScore::UpdateCallout() {
    if (tivra::Label* l = label.TryGet()) {
        l->SetText(tivra::Format("{0:N0}", Shown()));
    }
}

void UIEffectBase::DeactiveGlowEffect() {
    if (GlowController* g = glow.TryGet()) {
        g->ActivateGlowEffect(m_glowType, false);
    }
    glow = {};
}

void UIEffectBase::EnableChild(const std::string& name) {
    if (tivra::SceneObject* child = Owner().FindDeep(name)) {
        child->SetActive(true);
    }
}

void UIEffectBase::DisableChild(const std::string& name) {
    if (tivra::SceneObject* child = Owner().FindDeep(name)) {
        child->SetActive(false);
    }
}

void UIEffectBase::Played() {
    if (Tivra3PrimeCommon::CoinShowerScroll* shower = coins.TryGet()) {
        shower->Run(coinLoop);
    }
}

void UIEffectBase::Animate(float age) {
    // An end plate lands tilted and swings to rest over half a second.
    if (tivra::SceneObject* plate = swingObject.TryGet(); plate && swing) {
        const float t = std::min(1.0f, age / 0.5f);
        const float angle = -8 * (1 - t) * std::cos(t * 9.42478f);
        plate->SetLocalRotation(tivra::EulerDegrees({0, 0, angle}));
    }
    // The rays fly out 60 points over 0.4 s, shrinking away.
    const float t = std::min(1.0f, age / 0.4f);
    for (size_t i = 0; i < starburst.size(); ++i) {
        if (tivra::SceneObject* ray = starburst[i].TryGet()) {
            const float angle = float(i) * 0.785398f;
            if (auto* rect = ray->GetComponent<tivra::RectTransform>()) {
                rect->anchoredPosition = {-std::sin(angle) * (20 + 60 * t), std::cos(angle) * (20 + 60 * t)};
            }
            ray->SetLocalScale(std::max(0.0f, 1 - t));
        }
    }
}

void UIEffectBase::OnDisable() {
    DeactiveGlowEffect();
    if (Tivra3PrimeCommon::CoinShowerScroll* shower = coins.TryGet()) {
        shower->Stop();
    }
}

void EffectAnimation::Play(const std::string& name) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            current = i;
            time = 0;
            return;
        }
    }
}

void EffectAnimation::Play(int hash) {
    for (const State& state : states) {
        if (StringToHash(state.name) == hash) {
            Play(state.name);
            return;
        }
    }
}

void EffectAnimation::Update(float seconds) {
    time += seconds;
    // A long frame may pass through several states; the last one holds.
    while (current + 1 < states.size() && time >= states[current].seconds) {
        time -= states[current].seconds;
        ++current;
    }
}

bool EffectAnimation::IsState(const std::string& name) const {
    return current < states.size() && states[current].name == name;
}

const std::string& EffectAnimation::Current() const {
    static const std::string kNone;
    return current < states.size() ? states[current].name : kNone;
}

float EffectAnimation::Progress() const {
    if (current >= states.size() || states[current].seconds <= 0) {
        return 1;
    }
    return std::clamp(time / states[current].seconds, 0.0f, 1.0f);
}

int EffectAnimation::StringToHash(const std::string& name) {
    // FNV-1a, folded to an int.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h = (h ^ c) * 16777619u;
    }
    return int(h);
}

void UIAnimationEffect::Restart() {
    if (!m_anim.states.empty()) {
        m_anim.Play(m_anim.states.front().name);
    }
    animatedTo = 0;
    if (tivra::CanvasGroup* g = fadeGroup.TryGet()) {
        g->alpha = 1;
    }
}

void UIAnimationEffect::Played() {
    Restart();
    UIEffectBase::Played();
}

void UIAnimationEffect::Animate(float age) {
    // Each showing runs its animation from the start: its first frame (age 0) comes before it is played, and must
    // not read the last showing's end.
    if (age <= 0) {
        Restart();
    }
    m_anim.Update(std::max(0.0f, age - animatedTo));
    animatedTo = age;
    if (tivra::CanvasGroup* g = fadeGroup.TryGet()) {
        g->alpha = m_anim.IsState("FadeOut") ? 1 - m_anim.Progress() : m_anim.IsState("Complete") ? 0 : 1;
    }
    if (m_anim.IsState("Complete")) {
        Finish();
    }
    UIEffectBase::Animate(age);
}

void UITimedEffect::Played() {
    // Each showing lasts its whole duration again.
    duration = m_duration;
    UIEffectBase::Played();
}

void UIParticleEffect::Played() {
    UIEffectBase::Played();
    if (UIParticles* sparks = m_particles.TryGet()) {
        sparks->Play();
    }
    playing = true;
}

void UIParticleEffect::Animate(float age) {
    UIEffectBase::Animate(age);
    if (UIParticles* sparks = m_particles.TryGet(); sparks && playing && !sparks->IsAlive()) {
        Finish();
    }
}

void UIParticleEffect::OnDisable() {
    playing = false;
    if (UIParticles* sparks = m_particles.TryGet()) {
        sparks->Stop(true);
    }
    UIEffectBase::OnDisable();
}

void UICombinationEffect::RegisterAnimEvent(const std::string& eventName, int siblingOrder,
                                            std::function<void()> action) {
    m_animEvents.push_back({eventName, std::move(action), siblingOrder});
}

void UICombinationEffect::AnimEvent(const std::string& eventName) {
    // Over a copy: an action may register another for a later moment.
    const std::vector<AnimEventMapping> mappings = m_animEvents;
    for (const AnimEventMapping& mapping : mappings) {
        if (mapping.m_eventName == eventName && mapping.m_function) {
            mapping.m_function();
        }
    }
}

UIEffectBase* UICombinationEffect::StartEffect(int index) {
    UIEffectsManager* manager = Effects();
    if (!manager || index < 0 || size_t(index) >= m_effectPrefabs.size()) {
        return nullptr;
    }
    UIEffectBase* child = manager->SpawnUnder(m_effectPrefabs[size_t(index)].m_prefab, &Owner(),
                                              m_effectPrefabs[size_t(index)].m_siblingOrder);
    if (child) {
        m_activeEffects.emplace_back(child);
    }
    return child;
}

bool UICombinationEffect::ChildrenAlive() const {
    return std::any_of(m_activeEffects.begin(), m_activeEffects.end(), [](const Ref<UIEffectBase>& c) {
        const UIEffectBase* effect = c.TryGet();
        return effect && effect->Owner().ActiveSelf() && !effect->Complete();
    });
}

void UICombinationEffect::Played() {
    // Each showing raises its marks afresh and lasts its own animation again.
    marksArmed = true;
    marksAge = -1;
    m_activeEffects.clear();
    if (length > 0) {
        duration = length;
    }
    m_startAnim.states = {{"Start", length > 0 ? length : duration}, {"Complete", 0}};
    m_startAnim.Play("Start");
    startAnimAge = 0;
    UIEffectBase::Played();
}

void UICombinationEffect::SetState(const std::string& name) {
    m_startAnim.Play(name);
    EndIfComplete();
}

void UICombinationEffect::SetStateInt(int id) {
    m_startAnim.Play(id);
    EndIfComplete();
}

void UICombinationEffect::EndIfComplete() {
    // Its animation is over: it fades out now, unless a child still shows (then it holds, as at its own end).
    if (m_startAnim.IsState("Complete") && duration > 0 && Elapsed() < duration - fadeOut) {
        duration = Elapsed() + fadeOut;
    }
}

void UICombinationEffect::Animate(float age) {
    // Its animation from the start each showing, whose first frame (age 0) comes before it is played.
    if (age <= 0) {
        m_startAnim.Play("Start");
        startAnimAge = 0;
    }
    m_startAnim.Update(std::max(0.0f, age - startAnimAge));
    startAnimAge = age;
    // Children that have gone back to their pool are forgotten.
    std::erase_if(m_activeEffects, [](const Ref<UIEffectBase>& c) {
        const UIEffectBase* effect = c.TryGet();
        return !effect || !effect->Owner().ActiveSelf();
    });
    // The animation's marked moments, each once a showing (the first frame of a showing raises those at 0).
    if (marksArmed) {
        for (const Mark& mark : marks) {
            if (mark.at > marksAge && mark.at <= age) {
                if (mark.startEffect >= 0) {
                    StartEffect(mark.startEffect);
                } else {
                    AnimEvent(mark.event);
                }
            }
        }
        marksAge = age;
    }
    // A combination holds its last frame until its children have gone, and only then fades.
    if (length > 0 && duration > 0 && age >= duration - fadeOut && ChildrenAlive()) {
        duration = age + fadeOut;
    }
    UIEffectBase::Animate(age);
}

void UICombinationEffect::OnDisable() {
    // What was registered on its events lives for one showing.
    m_animEvents.clear();
    marksArmed = false;
    UIEffectBase::OnDisable();
}

void UITimeBonusEffect::Started() {
    // The seconds' points count into the score only once the clock has pulsed.
    if (UIEffectsManager* e = Effects(); e && points > 0) {
        if (ScoreUI* score = e->scoreUI.TryGet()) {
            score->PauseScore();
        }
    }
}

UIEffectsManager* UIEffectsManager::Build(Ui column, tivra::SceneObject& host, SystemManager* root) {
    auto* effects = host.AddComponent<UIEffectsManager>();
    effects->root = Ref<SystemManager>(root);
    static const char* names[kLayers] = {"EffectsFirst",       "EffectsSecond", "EffectsThird", "EffectsCells",
                                         "EffectsCelebration", "EffectsClock",  "EffectsBanner"};
    auto* callouts = host.AddComponent<CalloutManager>();
    effects->callouts = Ref<CalloutManager>(callouts);
    for (size_t i = 0; i < kLayers; ++i) {
        Ui layer = column.Child(names[i]);
        layer.Fill();
        effects->parentLayer[i] = {Ref(layer.Object()), ParentLayerType(i)};
        callouts->layers.emplace_back(layer.Object());
    }
    effects->AuthorBonusEffects();
    return effects;
}

void UIEffectsManager::Play(UIEffectBase* effect) {
    if (!effect) {
        return;
    }
    effect->effects = Ref<UIEffectsManager>(this);
    if (SystemManager* r = root.TryGet()) {
        // Every text that the effect shows goes through the string table, as it stands once configured.
        if (Tivra3PrimeAppKit::Localization* loc = r->m_localization.TryGet()) {
            loc->Translate(&effect->Owner());
        }
        // An exclamation cuts the lock's score sound short.
        if (effect->m_audioName.rfind("Exclaim_", 0) == 0) {
            r->PlayExclaimAudio(effect->m_audioName);
        } else if (!effect->m_audioName.empty()) {
            r->PlaySound(effect->m_audioName);
        }
        if (effect->m_vibrationType != Tivra3PrimeAPI::Tivra3VibrationType::None) {
            r->Vibrate(effect->m_vibrationType);
        }
        if (effect->m_lightEffect != PatternEffectType::None) {
            r->View().SetLightPattern(effect->m_lightEffect);
        }
    }
    if (GlowController* g = glowController.TryGet(); g && effect->m_glowType != GlowType::None) {
        g->ActivateGlowEffect(effect->m_glowType, true);
        effect->glow = Ref<GlowController>(g);
    }
    effect->Started();
}

void UIEffectsManager::AuthorBonusEffects() {
    // Five of a kind and a full card rain coins; every bonus has its banner.
    m_bonusEffects = {{BonusScoreType::Powerup, "Banner"},          {BonusScoreType::FirstFiveOAK, "FiveBanner"},
                      {BonusScoreType::MultiFiveOAK, "FiveBanner"}, {BonusScoreType::UpperFullSheet, "Banner"},
                      {BonusScoreType::LowerFullSheet, "Banner"},   {BonusScoreType::Time, "TimeBanner"},
                      {BonusScoreType::FullSheet, "Banner"},        {BonusScoreType::ExtraHand, "ExtraHand"}};
}

std::string UIEffectsManager::GetBonusEffect(BonusScoreType type) const {
    for (const BonusEffectMapping& mapping : m_bonusEffects) {
        if (mapping.m_bonusType == type) {
            return mapping.m_effectPrefab;
        }
    }
    return {};
}

UIEffectBase* UIEffectsManager::Spawn(const std::string& name, ParentLayerType layer,
                                      const std::function<void(UIEffectBase&)>& configure, bool setAsFirstSibling) {
    CalloutManager* c = callouts.TryGet();
    const CalloutManager::Template& make = Template(name);
    if (!c || !make) {
        return nullptr;
    }
    auto* effect = dynamic_cast<UIEffectBase*>(c->SpawnInLayer(name, make, size_t(layer), setAsFirstSibling));
    if (effect) {
        if (configure) {
            configure(*effect);
        }
        PlaceWords(*effect, size_t(layer));
        Play(effect);
    }
    return effect;
}

void UIEffectsManager::PlaceWords(UIEffectBase& effect, size_t layer) {
    tivra::SceneObject* words = effect.Owner().FindDeep("Words");
    tivra::SceneObject* layerObject = layer < kLayers ? parentLayer[layer].m_transform.TryGet() : nullptr;
    tivra::RectTransform* target = wordsOver.TryGet();
    auto* rect = words ? words->GetComponent<tivra::RectTransform>() : nullptr;
    auto* space = layerObject ? layerObject->GetComponent<tivra::RectTransform>() : nullptr;
    if (!rect || !space || !target || space->Rect().width <= 0) {
        return;
    }
    // The effect is stretched over its layer, so the layer's space is the words' parent's: centre them on the
    // reels, which stand elsewhere once the cabinet is laid out wide.
    const tivra::Vec2 centre = space->ScreenToLocal(target->ScreenRect().Center()) - space->Rect().Center();
    rect->Place({0.5f, 0.5f}, centre, rect->sizeDelta);
}

UIEffectBase* UIEffectsManager::SpawnUnder(const std::string& name, tivra::SceneObject* parent, int siblingOrder) {
    CalloutManager* c = callouts.TryGet();
    const CalloutManager::Template& make = Template(name);
    if (!c || !make || !parent) {
        return nullptr;
    }
    auto* effect = dynamic_cast<UIEffectBase*>(c->Spawn(name, make, parent, true));
    if (effect && siblingOrder > 0) {
        effect->Owner().SetSiblingIndex(siblingOrder);
    }
    Play(effect);
    return effect;
}

UIEffectBase* UIEffectsManager::SpawnEnd(const std::string& name, tivra::SceneObject* banner, const std::string& sound,
                                         GlowType glow) {
    CalloutManager* c = callouts.TryGet();
    const CalloutManager::Template& make = Template(name);
    if (!c || !make || !banner) {
        return nullptr;
    }
    auto* effect = dynamic_cast<UIEffectBase*>(c->Spawn(name, make, banner));
    if (effect) {
        effect->m_audioName = sound;
        effect->m_glowType = glow;
        effect->m_vibrationType = Tivra3PrimeAPI::Tivra3VibrationType::Success;
        Play(effect);
    }
    return effect;
}

UICombinationEffect* UIEffectsManager::ShowBonus(BonusScoreType type, int value) {
    const std::string name = GetBonusEffect(type);
    if (name.empty()) {
        return nullptr;
    }
    const char* word = "";
    // A bonus without an exclamation of its own sounds the plain bonus chime.
    GameAudioExclaim exclaim = GameAudioExclaim::None;
    PatternEffectType lights = PatternEffectType::Powerup;
    GlowType glow = GlowType::Scoring;
    bool coins = false;
    switch (type) {
        case BonusScoreType::Powerup:
            word = "TRAY FULL";
            exclaim = GameAudioExclaim::PowerupBonus;
            break;
        case BonusScoreType::FirstFiveOAK:
            word = "FIVE OF A KIND!";
            exclaim = GameAudioExclaim::Quintiro;
            lights = PatternEffectType::Yatzy;
            coins = true;
            break;
        case BonusScoreType::MultiFiveOAK:
            word = "QUINTIRO BONUS!";
            exclaim = GameAudioExclaim::QuintiroBonus;
            lights = PatternEffectType::Yatzy;
            coins = true;
            break;
        case BonusScoreType::UpperFullSheet:
            word = "UPPER BONUS!";
            exclaim = GameAudioExclaim::TopBonus;
            lights = PatternEffectType::UpperBonus;
            glow = GlowType::UpperComplete;
            break;
        case BonusScoreType::LowerFullSheet:
            word = "LOWER BONUS!";
            break;
        case BonusScoreType::Time:
            word = "TIME BONUS";
            exclaim = GameAudioExclaim::TimeBonus;
            glow = GlowType::TimeOut;
            break;
        case BonusScoreType::FullSheet:
            word = "PERFECT GAME!";
            exclaim = GameAudioExclaim::PerfectGame;
            coins = true;
            break;
        default:
            break;
    }
    // The coins rain behind the banner they celebrate, so that its words and points read over them.
    if (coins) {
        Spawn("Coins", First, {}, true);
    }
    return dynamic_cast<UICombinationEffect*>(Spawn(name, First, [&](UIEffectBase& banner) {
        banner.points = value;
        const SystemManager* r = root.TryGet();
        const std::string sound = r && exclaim != GameAudioExclaim::None ? r->ExclaimSound(exclaim) : std::string();
        banner.m_audioName = sound.empty() ? std::string("Bonus") : sound;
        banner.m_lightEffect = lights;
        banner.m_glowType = glow;
        banner.m_vibrationType = Tivra3PrimeAPI::Tivra3VibrationType::Success;
        if (tivra::Label* t = banner.title.TryGet()) {
            t->SetText(word);
        }
        if (EffectCountUp* count = banner.countUp.TryGet(); count && value > 0) {
            count->Begin(value);
        } else if (tivra::Label* v = banner.value.TryGet()) {
            v->SetText(value > 0 ? tivra::Format("+{0:N0}", value) : "");
        }
    }));
}

UIEffectBase* UIEffectsManager::ShowText(const std::string& text, ParentLayerType layer) {
    return Spawn("Text", layer, [&](UIEffectBase& effect) {
        if (tivra::Label* t = effect.title.TryGet()) {
            t->SetText(text);
        }
    });
}

GameAudioExclaim UIEffectsManager::PowerupExclaim(PowerupType type) {
    switch (type) {
        case PowerupType::Wild:
            return GameAudioExclaim::PowerupWild;
        case PowerupType::Extra:
            return GameAudioExclaim::PowerupExtra;
        case PowerupType::Eraser:
            return GameAudioExclaim::PowerupEraser;
        case PowerupType::Tip:
            return GameAudioExclaim::PowerupTipIt;
        default:
            return GameAudioExclaim::None;
    }
}

UIEffectBase* UIEffectsManager::ShowPowerup(PowerupType type, const std::string& title) {
    return Spawn("Powerup", Second, [&](UIEffectBase& effect) {
        const SystemManager* r = root.TryGet();
        effect.m_audioName = r ? r->ExclaimSound(PowerupExclaim(type)) : std::string();
        effect.m_lightEffect = PatternEffectType::Powerup;
        effect.m_vibrationType = Tivra3PrimeAPI::Tivra3VibrationType::Light;
        if (tivra::Label* t = effect.title.TryGet()) {
            t->SetText(title);
        }
    });
}

UIEffectBase* UIEffectsManager::ShowExtraHand(int seconds) {
    return Spawn(GetBonusEffect(BonusScoreType::ExtraHand), First, [&](UIEffectBase& effect) {
        effect.m_audioName = "Bonus";
        effect.m_lightEffect = PatternEffectType::Powerup;
        effect.m_vibrationType = Tivra3PrimeAPI::Tivra3VibrationType::Success;
        if (auto* hand = effect.Owner().GetComponent<UICalloutBonusHand>()) {
            hand->SetExtraTime(seconds);
        }
    });
}

UIEffectBase* UIEffectsManager::ShowCellScore(tivra::SceneObject* cell, ScoreType type, PatternEffectType lights,
                                              tivra::Label* lockedLabel, const std::string& templateName) {
    CalloutManager* c = callouts.TryGet();
    if (!c || !cell) {
        return nullptr;
    }
    const SystemManager* r = root.TryGet();
    const int points = r && r->rules ? r->rules->CellValue(int(type)) : 0;
    // In the cells' own layer at the cell's place, so the cell's look (dimmed between hands) never tints it.
    tivra::SceneObject* layerObject = parentLayer[Cells].m_transform.TryGet();
    auto* layer = layerObject ? layerObject->GetComponent<tivra::RectTransform>() : nullptr;
    auto* from = cell->GetComponent<tivra::RectTransform>();
    const std::string name = !templateName.empty() ? templateName : points >= 1 ? "CellScore" : "CellZero";
    auto* effect = dynamic_cast<UIEffectBase*>(c->Spawn(name, Template(name), layerObject ? layerObject : cell));
    if (!effect) {
        return nullptr;
    }
    // Places in the layer's space, from where things stand on screen.
    auto toLayer = [layer](const tivra::RectTransform* rect) {
        return layer->ScreenToLocal(rect->ScreenRect().Center()) - layer->Rect().Center();
    };
    if (auto* rect = effect->Owner().GetComponent<tivra::RectTransform>(); rect && layer && from) {
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = toLayer(from);
        rect->sizeDelta = {160, 44};
        effect->Rebase();
        // The points go out to the middle of the screen and come back into the cell's value.
        AnimMoveA2B* move = effect->move.TryGet();
        if (auto* combination = dynamic_cast<UICombinationEffect*>(effect); move && combination) {
            const tivra::Vec2 middle = layer->ScreenToLocal(tivra::Display::SafeArea().Center()) -
                                       layer->Rect().Center() - rect->anchoredPosition;
            tivra::RectTransform* landing =
                lockedLabel ? lockedLabel->Owner().GetComponent<tivra::RectTransform>() : from;
            const tivra::Vec2 back = toLayer(landing) - rect->anchoredPosition;
            tivra::Ref<AnimMoveA2B> self(move);
            combination->RegisterAnimEvent("MoveStartToEnd", 0, [self, middle] {
                if (AnimMoveA2B* m = self.TryGet()) {
                    m->StartAnim({0, 0}, middle, kCellScoreOut);
                }
            });
            combination->RegisterAnimEvent("MoveEndToStart", 0, [self, middle, back] {
                if (AnimMoveA2B* m = self.TryGet()) {
                    m->StartAnim(middle, back, kCellScoreBack);
                }
            });
        }
    }
    if (auto* callout = effect->Owner().GetComponent<UICalloutScore>()) {
        callout->root = root;
        callout->m_scoreType = type;
        callout->UpdateCallout();
    }
    effect->m_lightEffect = lights;
    Play(effect);
    m_currentActiveCallout = tivra::Ref<UIEffectBase>(effect);
    return effect;
}

bool UIEffectsManager::IsShowing(const tivra::Ref<UIEffectBase>& effect) {
    const UIEffectBase* e = effect.TryGet();
    return e && e->Owner().ActiveInHierarchy() && !e->IsEffectComplete();
}

bool UIEffectsManager::IsAnyEffectActive() const {
    const CalloutManager* c = callouts.TryGet();
    return c && c->IsAnyActive();
}

void UIEffectsManager::Clear() {
    if (CalloutManager* c = callouts.TryGet()) {
        c->Clear();
    }
    if (GlowController* g = glowController.TryGet()) {
        g->ResetGlowEffect();
    }
}

}  // namespace Tivra3PrimeSlotsDice
