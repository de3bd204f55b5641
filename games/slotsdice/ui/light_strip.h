#pragma once
// The bulbs around the slot cabinet: lamps laid along waypoints, coloured range by range by the running light
// pattern. Game events choose the pattern; between them the default one runs and now and then an idle one. The
// lights read no game state and draw only on the engine's unseeded generator.

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/system_base.h"
#include "games/slotsdice/world/view.h"

namespace Tivra3PrimeSlotsDice {

struct LightSection {
    enum class ColourState { Delay = 0, Lerping = 1, Complete = 2 };
    float m_start = 0, m_end = 1;
    float m_delay = 0, m_transitionTime = 0.2f;
    tivra::Color m_startColor = tivra::Color::Black(), m_endColor = tivra::Color::White();
    float m_elsapedDelayTime = 0, m_elaspedTime = 0;
    ColourState m_currentState = ColourState::Delay;
    void Reset() {
        m_elsapedDelayTime = m_elaspedTime = 0;
        m_currentState = ColourState::Delay;
    }
};

struct LightStage {
    std::string m_name;
    std::vector<LightSection> m_sections;
    bool m_isStageComplete = false;
    int m_currentLightSection = 0;
};

struct LightPattern {
    std::string m_name;
    std::vector<LightStage> m_stage;
    // Raised as the last stage completes and the pattern comes round to its first again.
    tivra::Event<> OnReset;
    int m_currentStage = 0;
    bool m_isStageComplete = false;
    int m_counter = 0;
};

struct PatternEffects {
    std::string m_name;
    std::vector<std::string> m_patterns;
};

struct AddressableLight {
    tivra::Ref<tivra::RoundedBox> m_image;
    tivra::Color m_color = tivra::Color::Black();
    int m_colorCount = 0;
};

// The lamp each place on the strip gets: a round bulb of this size.
struct LightStripLamp {
    tivra::Vec2 size{12, 12};
};

class LightStrip : public Tivra3PrimeAppKit::SystemBase {
public:
    tivra::Ref<tivra::SceneObject> m_parentLight;
    int m_lightCount = 10;
    std::vector<tivra::Vec2> m_waypoints;
    LightStripLamp m_lightStripPrefab;
    tivra::Color m_tint = tivra::Color::White();
    std::vector<PatternEffects> m_patternEffects;
    std::vector<LightPattern> m_lightPattern;
    std::vector<PatternEffectType> m_idlePatterns{PatternEffectType::Default, PatternEffectType::IdleA,
                                                  PatternEffectType::IdleB, PatternEffectType::IdleC,
                                                  PatternEffectType::IdleD};
    float m_idleLightPatternMaxTime = 1.5f;
    int m_idleLightPatternChance = 50;

    // The cabinet's own patterns.
    void AuthorPatterns();
    void Initialise();
    void SetPattern(PatternEffectType type);
    void ResetPatternToDefault();
    void ResetPattern();
    void ResetLights();
    void Step(float deltaTime);

    const std::vector<AddressableLight>& Lights() const { return m_addressableLights; }
    PatternEffectType Previous() const { return m_prevPatternEffect; }
    // The effect running: the one last set, or the default when none is.
    const PatternEffects* CurrentPatternEffect();
    const LightPattern* CurrentPattern() const {
        return m_currentLightPattern >= 0 ? &m_lightPattern[size_t(m_currentLightPattern)] : nullptr;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    int FindPattern(const std::string& name) const;
    const PatternEffects* FindEffect(PatternEffectType type) const;
    void StartPattern(int index);

    std::vector<AddressableLight> m_addressableLights;
    int m_currentLightPattern = -1;
    const PatternEffects* currentEffect = nullptr;
    int m_patternIndex = 0;
    PatternEffectType m_currentPatternEffect = PatternEffectType::Default;
    PatternEffectType m_prevPatternEffect = PatternEffectType::Default;
    float m_idleChanceMaxTime = 1.5f;
    float m_idleChance = 0.5f;
    float m_idleChanceTimer = 0;
    bool m_initialized = false;
};

}  // namespace Tivra3PrimeSlotsDice
