/*
 * Lays lamps along a line of waypoints and recolours them every frame from a script of timed
 * colour fades. An effect names a list of patterns, a pattern runs its stages in turn, and a stage
 * runs its sections side by side, each fading one range of lamps. Step advances the running stage;
 * when the last one ends, OnReset calls ResetPattern, which starts the effect's next pattern or
 * returns to the default. OnEnable makes that connection, so the patterns have to be in place
 * before the strip is enabled.
 */
#include "games/slotsdice/ui/light_strip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeSlotsDice {

namespace {

const tivra::Color kOff = tivra::Color::Hex(0x5a3b12);
const tivra::Color kGold = tivra::Color::Hex(0xffe27a);
const tivra::Color kWarm = tivra::Color::Hex(0xffb020);
const tivra::Color kPink = tivra::Color::Hex(0xff5fa2);
const tivra::Color kBlue = tivra::Color::Hex(0x7dd3fc);

LightSection Section(float start, float end, float delay, float time, tivra::Color from, tivra::Color to) {
    LightSection s;
    s.m_start = start;
    s.m_end = end;
    s.m_delay = delay;
    s.m_transitionTime = time;
    s.m_startColor = from;
    s.m_endColor = to;
    return s;
}

// A chase: the strip lit in `parts` runs, one after another, each fading from lit to dark.
LightPattern Chase(const std::string& name, int parts, float step, tivra::Color lit, tivra::Color dark) {
    LightPattern p;
    p.m_name = name;
    LightStage stage;
    stage.m_name = "Chase";
    // Each part fades in for one step and out during the next, while its neighbour fades in. With
    // 8 parts and a step of 0.12, part 2 covers 0.25 to 0.375 of the strip, brightens from 0.24 s
    // to 0.36 s and is dark again at 0.48 s; the whole run takes 9 steps, about 1.08 s.
    for (int i = 0; i < parts; ++i) {
        const float a = float(i) / float(parts), b = float(i + 1) / float(parts);
        stage.m_sections.push_back(Section(a, b, step * float(i), step, dark, lit));
        stage.m_sections.push_back(Section(a, b, step * float(i + 1), step, lit, dark));
    }
    p.m_stage.push_back(stage);
    return p;
}

// Every lamp blinks together between two colours, `times` over.
LightPattern Blink(const std::string& name, int times, float time, tivra::Color a, tivra::Color b) {
    LightPattern p;
    p.m_name = name;
    // A blink is two stages, since sections within one stage would run at the same time. Three
    // blinks of 0.12 s take about 0.72 s.
    for (int i = 0; i < times; ++i) {
        LightStage on;
        on.m_sections.push_back(Section(0, 1, 0, time, b, a));
        LightStage off;
        off.m_sections.push_back(Section(0, 1, 0, time, a, b));
        p.m_stage.push_back(on);
        p.m_stage.push_back(off);
    }
    return p;
}

// Halves of the strip swapping colours.
LightPattern Split(const std::string& name, int times, float time, tivra::Color a, tivra::Color b) {
    LightPattern p;
    p.m_name = name;
    for (int i = 0; i < times; ++i) {
        LightStage stage;
        // Each stage starts from the colours the one before ended on: the first half goes from `b`
        // to `a` on even turns and back on odd ones, so no half jumps between stages.
        stage.m_sections.push_back(Section(0, 0.5f, 0, time, i % 2 ? a : b, i % 2 ? b : a));
        stage.m_sections.push_back(Section(0.5f, 1, 0, time, i % 2 ? b : a, i % 2 ? a : b));
        p.m_stage.push_back(stage);
    }
    return p;
}

}  // namespace

// Effects refer to patterns by name, and effect names have to equal what Name gives for their
// type; a misspelt one is simply not found. Call this before enabling, because OnEnable subscribes
// to the patterns and `currentEffect` points into the effect list.
void LightStrip::AuthorPatterns() {
    m_lightPattern = {
        Chase("Marquee", 8, 0.12f, kGold, kOff), Chase("Rush", 12, 0.04f, kWarm, kOff),
        Blink("Flash", 3, 0.12f, kGold, kOff),   Blink("Party", 6, 0.08f, kPink, kBlue),
        Split("Swap", 4, 0.18f, kGold, kWarm),   Split("Cool", 4, 0.2f, kBlue, kOff),
        Chase("Crawl", 4, 0.3f, kWarm, kOff),    Blink("Glow", 1, 0.6f, kGold, kOff),
        Chase("Comet", 16, 0.05f, kPink, kOff),  Blink("Jackpot", 8, 0.07f, kGold, kPink),
    };
    m_patternEffects = {
        {"Default", {"Marquee"}},
        {"Yatzy", {"Jackpot", "Party"}},
        {"Powerup", {"Party"}},
        {"Roll", {"Rush", "Rush"}},
        {"ThreeDice", {"Flash"}},
        {"FourDice", {"Flash", "Flash"}},
        {"UpperBonus", {"Swap", "Jackpot"}},
        {"EndOfRollA", {"Flash"}},
        {"EndOfRollB", {"Swap"}},
        {"EndOfRollC", {"Glow"}},
        {"IdleA", {"Crawl"}},
        {"IdleB", {"Cool"}},
        {"IdleC", {"Comet"}},
        {"IdleD", {"Glow", "Crawl"}},
    };
}

int LightStrip::FindPattern(const std::string& name) const {
    for (size_t i = 0; i < m_lightPattern.size(); ++i) {
        if (m_lightPattern[i].m_name == name) {
            return int(i);
        }
    }
    return -1;
}

const PatternEffects* LightStrip::FindEffect(PatternEffectType type) const {
    for (const PatternEffects& effect : m_patternEffects) {
        if (effect.m_name == Name(type)) {
            return &effect;
        }
    }
    return nullptr;
}

// A negative index stops the strip and leaves the lamps in their last colours. Only the first
// stage is rewound here; Step rewinds a later one when it is reached with all its sections still
// Complete from an earlier run.
void LightStrip::StartPattern(int index) {
    m_currentLightPattern = index;
    if (index < 0) {
        return;
    }
    LightPattern& p = m_lightPattern[size_t(index)];
    p.m_counter = 0;
    p.m_currentStage = 0;
    if (!p.m_stage.empty()) {
        for (LightSection& s : p.m_stage[0].m_sections) {
            s.Reset();
        }
    }
}

const PatternEffects* LightStrip::CurrentPatternEffect() {
    if (!currentEffect) {
        m_currentPatternEffect = PatternEffectType::Default;
        currentEffect = FindEffect(PatternEffectType::Default);
    }
    return currentEffect;
}

void LightStrip::OnEnable() {
    currentEffect = nullptr;
    const PatternEffects* effect = CurrentPatternEffect();
    m_prevPatternEffect = PatternEffectType::Default;
    m_patternIndex = 0;
    StartPattern(effect && !effect->m_patterns.empty() ? FindPattern(effect->m_patterns[0]) : -1);
    // Each pattern's end moves the effect on to its next pattern, or back to the default.
    for (LightPattern& pattern : m_lightPattern) {
        pattern.OnReset.Add(this, &LightStrip::ResetPattern);
    }
}

// Undoes the subscriptions of OnEnable. Left in place, they would double on the next enable and
// ResetPattern would skip a pattern at each end.
void LightStrip::OnDisable() {
    for (LightPattern& pattern : m_lightPattern) {
        pattern.OnReset.Remove(this, &LightStrip::ResetPattern);
    }
}

// Lamps take their first colour from the running pattern, so they are laid here only if one has
// been chosen.
void LightStrip::OnStart() {
    if (m_currentLightPattern >= 0) {
        Initialise();
    }
}

void LightStrip::Initialise() {
    if (m_initialized) {
        return;
    }
    m_idleChanceMaxTime = m_idleLightPatternMaxTime;
    m_idleChance = float(m_idleLightPatternChance) / 100.0f;
    float total = 0;
    for (size_t i = 0; i + 1 < m_waypoints.size(); ++i) {
        total += std::trunc(glm::length(m_waypoints[i + 1] - m_waypoints[i]));
    }
    tivra::SceneObject* parent = m_parentLight ? m_parentLight.TryGet() : &Owner();
    // A lamp starts in the start colour of the running section of the pattern's current stage.
    tivra::Color first = kOff;
    if (const LightPattern* pattern = CurrentPattern(); pattern && !pattern->m_stage.empty()) {
        const LightStage& stage = pattern->m_stage[size_t(pattern->m_currentStage)];
        if (!stage.m_sections.empty()) {
            const LightSection& section =
                stage.m_sections[size_t(stage.m_currentLightSection) % stage.m_sections.size()];
            const tivra::Color c = section.m_startColor;
            first = {c.r * m_tint.r, c.g * m_tint.g, c.b * m_tint.b, c.a * m_tint.a};
        }
    }
    // Lamps are shared out by segment length. For waypoints (0,0), (100,0), (100,50) and a count
    // of 30, the total is 150: the first segment gets 20 lamps at a spacing of 5, from 0 to 95,
    // leaving the corner to the next segment. That one gets 10 plus the closing lamp, 31 in all.
    for (size_t i = 0; i + 1 < m_waypoints.size() && total > 0; ++i) {
        const tivra::Vec2 a = m_waypoints[i], b = m_waypoints[i + 1];
        const float d = glm::length(b - a);
        const tivra::Vec2 direction = d > 1e-5f ? (b - a) / d : tivra::Vec2(0);
        float share = float(tivra::RoundHalfEven(d)) / total * float(m_lightCount);
        const float spacing = d / float(tivra::RoundHalfEven(share));
        // Added after the spacing is worked out, so the extra lamp lands on the last waypoint
        // without squeezing the others.
        if (i + 2 == m_waypoints.size()) {
            share += 1;
        }
        const int n = int(tivra::RoundHalfEven(share));
        for (int k = 0; k < n; ++k) {
            const tivra::Vec2 at = a + direction * spacing * float(k);
            tivra::SceneObject* lamp = parent->CreateChild("Lamp");
            auto* rect = lamp->AddComponent<tivra::RectTransform>();
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = at;
            rect->sizeDelta = m_lightStripPrefab.size;
            auto* box = lamp->AddComponent<tivra::RoundedBox>();
            box->look = {.top = first, .bottom = first, .radius = m_lightStripPrefab.size.x / 2};
            box->raycastTarget = false;
            m_addressableLights.push_back({tivra::Ref(box), tivra::Color::Black(), 0});
        }
    }
    m_initialized = true;
    ResetLights();
}

// Clears only the record of what was written. The boxes keep the colour last drawn until a fading
// section covers them again.
void LightStrip::ResetLights() {
    for (AddressableLight& light : m_addressableLights) {
        if (light.m_colorCount > 0) {
            light.m_color = tivra::Color::Black();
            light.m_colorCount = 0;
        }
    }
}

void LightStrip::SetPattern(PatternEffectType type) {
    if (type == PatternEffectType::None) {
        return;
    }
    // The default effect counts as idle too. A roll therefore replaces the default or IdleB, but
    // is ignored during Yatzy or an earlier roll; other types cut in at once.
    const bool idle =
        std::find(m_idlePatterns.begin(), m_idlePatterns.end(), m_prevPatternEffect) != m_idlePatterns.end();
    if (type == PatternEffectType::Roll && m_currentLightPattern >= 0 && !idle) {
        return;  // a spin does not cut a celebration short
    }
    m_prevPatternEffect = type;
    m_currentPatternEffect = type;
    currentEffect = FindEffect(type);
    m_patternIndex = 0;
    const PatternEffects* effect = currentEffect;
    StartPattern(effect && !effect->m_patterns.empty() ? FindPattern(effect->m_patterns[0]) : -1);
}

// Changes the effect but lets the running pattern play out; ResetPattern then picks up from the
// default. Since the previous effect is now Default, a roll may cut in and the idle timer runs
// straight away.
void LightStrip::ResetPatternToDefault() {
    m_currentPatternEffect = PatternEffectType::Default;
    currentEffect = FindEffect(PatternEffectType::Default);
    m_prevPatternEffect = PatternEffectType::Default;
}

// For Yatzy, the end of Jackpot moves the index to 1 and starts Party; the end of Party moves it
// to 2, past the list, and the default takes over. The default reaches its own end the same way
// and so loops.
void LightStrip::ResetPattern() {
    ++m_patternIndex;
    const PatternEffects* effect = CurrentPatternEffect();
    if (effect && size_t(m_patternIndex) < effect->m_patterns.size()) {
        StartPattern(FindPattern(effect->m_patterns[size_t(m_patternIndex)]));
        return;
    }
    m_currentLightPattern = -1;
    SetPattern(PatternEffectType::Default);
}

void LightStrip::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

void LightStrip::Step(float dt) {
    if (m_currentLightPattern < 0) {
        return;
    }
    LightPattern& pattern = m_lightPattern[size_t(m_currentLightPattern)];
    if (pattern.m_stage.empty()) {
        return;
    }
    // Advance the current stage's sections.
    {
        LightStage& stage = pattern.m_stage[size_t(pattern.m_currentStage)];
        bool complete = true;
        for (LightSection& s : stage.m_sections) {
            // Both tests use <=, so even a zero delay spends one frame waiting, and the last
            // fading frame runs past its time and is clamped to the end colour. A 0.12 s fade at
            // 0.05 s a frame waits once, then reaches 0.05, 0.10 and 0.15, and is Complete on the
            // fifth frame.
            if (s.m_elsapedDelayTime <= s.m_delay) {
                s.m_currentState = LightSection::ColourState::Delay;
                s.m_elsapedDelayTime += dt;
            } else if (s.m_elaspedTime <= s.m_transitionTime) {
                s.m_currentState = LightSection::ColourState::Lerping;
                s.m_elaspedTime += dt;
            } else {
                s.m_currentState = LightSection::ColourState::Complete;
            }
            complete = complete && s.m_currentState == LightSection::ColourState::Complete;
        }
        stage.m_isStageComplete = complete;
        if (complete) {
            stage.m_currentLightSection =
                (stage.m_currentLightSection + 1) % std::max<int>(1, int(stage.m_sections.size()));
            if (++pattern.m_currentStage >= int(pattern.m_stage.size())) {
                pattern.m_currentStage = 0;
                ++pattern.m_counter;
                // The handler runs inside this call and may switch patterns or leave none running,
                // so the index is tested again and the pattern and stage are looked up afresh
                // below.
                pattern.OnReset.Raise();
                if (m_currentLightPattern < 0) {
                    return;
                }
            }
        }
    }
    LightPattern& now = m_lightPattern[size_t(m_currentLightPattern)];
    LightStage& stage = now.m_stage[size_t(now.m_currentStage)];
    // A stage entered again still holds the finished state of its last run; without this rewind it
    // would complete at once and draw nothing.
    if (std::all_of(stage.m_sections.begin(), stage.m_sections.end(),
                    [](const LightSection& s) { return s.m_currentState == LightSection::ColourState::Complete; })) {
        ResetLights();
        for (LightSection& s : stage.m_sections) {
            s.Reset();
        }
    }
    const int n = int(m_addressableLights.size());
    for (const LightSection& s : stage.m_sections) {
        if (s.m_currentState != LightSection::ColourState::Lerping || n == 0) {
            continue;
        }
        const float t = s.m_transitionTime > 0 ? std::clamp(s.m_elaspedTime / s.m_transitionTime, 0.0f, 1.0f) : 1.0f;
        tivra::Color c = s.m_startColor + (s.m_endColor - s.m_startColor) * t;
        c = {c.r * m_tint.r, c.g * m_tint.g, c.b * m_tint.b, c.a * m_tint.a};
        // Both ends are included, so neighbouring ranges share a lamp and the later section in the
        // list wins it. With 31 lamps, 0.25 to 0.375 gives lamps 7 to 11, and the range before it
        // ends on 7.
        const int from = int(std::trunc(s.m_start * float(n - 1)));
        const int to = int(std::trunc(s.m_end * float(n - 1)));
        for (int i = std::max(0, from); i <= std::min(n - 1, to); ++i) {
            AddressableLight& light = m_addressableLights[size_t(i)];
            light.m_color = c;
            ++light.m_colorCount;
            if (tivra::RoundedBox* box = light.m_image.TryGet()) {
                box->look.top = c;
                box->look.bottom = c * 0.8f;
                // Keeps the darker lower edge exactly as opaque as the top.
                box->look.bottom.a = c.a;
            }
        }
    }
    // Idle effects are drawn for only while the default runs; during others the timer stands
    // still. With the defaults of 1.5 s and 50, there is an even chance every 1.5 s. The test
    // against zero matters because a draw of exactly 0 would otherwise pass with the chance turned
    // off.
    if (m_prevPatternEffect == PatternEffectType::Default) {
        m_idleChanceTimer += dt;
        if (m_idleChanceTimer >= m_idleChanceMaxTime) {
            if (tivra::UnseededRandom::Value() <= m_idleChance && m_idleChance != 0) {
                // The type is an offset from IdleA, so the idle values have to stay next to each
                // other in the enum.
                SetPattern(PatternEffectType(int(PatternEffectType::IdleA) + tivra::UnseededRandom::Range(0, 4)));
            }
            m_idleChanceTimer = 0;
        }
    }
}

}  // namespace Tivra3PrimeSlotsDice
