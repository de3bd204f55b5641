#pragma once
// The explanation panel of the power-up in use (wild, eraser, tip) and of a hand whose reels are all held. Entries
// stack: the newest shows, closing it shows the one before, and the panel slides out with the last. A speech-bubble
// tooltip manager stands beside it: one bubble at a time, laid out from a `Tooltip`.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/common/ui/callout_manager.h"

namespace tivra {
class Label;
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class MoveToPosition;

class TooltipUI : public tivra::Component {
public:
    tivra::Ref<tivra::RectTransform> m_bubble;
    tivra::Ref<tivra::Label> m_header, m_body;
    // Where the panel rests while shown and while hidden, and how long a slide takes: the markers of its mover,
    // made on first use when the scene gives it none.
    tivra::Vec2 shownPosition{0, 0}, hiddenPosition{-600, 0};
    float slideTime = 0.28f;
    tivra::Ref<MoveToPosition> m_moveToPosition;
    // Turns a key into its text (the string table); the key itself without one.
    std::function<std::string(const std::string&)> translate;

    void ActivateTooltip(const std::string& headerKey, const std::string& bodyKey);
    void DeactivateTooltip(const std::string& headerKey, const std::string& bodyKey);
    bool Listed(const std::string& headerKey) const;
    bool Animating() const { return m_isAnimating; }
    int Slides() const { return slides; }

private:
    void ShowLast();
    void Slide(bool in);
    MoveToPosition* Mover();

    std::vector<std::string> m_tooltipHeaders, m_tooltipBodies;
    bool m_isAnimating = false;
    int slides = 0;
};

// One speech bubble's layout.
struct Tooltip {
    std::string m_content = "tooltip";
    tivra::Vec2 m_tailOffsetFromParent{-20, -50};
    float m_tailRotationalOffset = 0;  // degrees about the view axis
    tivra::Vec2 m_bubbleOffsetFromParent{0, 125};
    tivra::Vec2 m_bubbleScale{2, 1};
    tivra::Vec2 m_tailScale{0.5f, 0.5f};
};

class UITooltipEffect : public Tivra3PrimeCommon::Callout {
public:
    tivra::Ref<tivra::RectTransform> m_bubble, m_tail;
    tivra::Ref<tivra::Label> m_content;
    void Layout(const Tooltip& tooltip);
    void Clear() { ReturnToPool(); }
};

class UITooltipManager : public tivra::Component {
public:
    tivra::Ref<Tivra3PrimeCommon::CalloutManager> callouts;
    // Clears any bubble first: one shows at a time.
    UITooltipEffect* Spawn(const std::string& name, const Tivra3PrimeCommon::CalloutManager::Template& make,
                           tivra::SceneObject* parent, const Tooltip& tooltip);
    void ClearTooltips();
    size_t Active() const;

    // A bubble with a tail, for Spawn.
    static Tivra3PrimeCommon::Callout* BuildBubble(tivra::Ui parent);

private:
    std::vector<tivra::Ref<UITooltipEffect>> m_activeTooltips;
};

}  // namespace Tivra3PrimeSlotsDice
