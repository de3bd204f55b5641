#include "games/blocks/view/effects.h"

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/screens/sounds.h"
#include "legacy/utilities.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

void VibrateLater(int ms) {
    TweenUtils::ExecuteDeferredCallback(
        [] {
            if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
                auto& haptics = sdk->GetHaptics();
                if (haptics.AreHapticsSupported() && haptics.AreHapticsEnabled()) {
                    haptics.Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
                }
            }
        },
        ms);
}

void ShowFor(tivra::Label* label, const std::string& text, int ms) {
    if (!label) {
        return;
    }
    label->SetText(text);
    label->Owner().SetActive(true);
    tivra::Ref<tivra::Label> ref(label);
    TweenUtils::ExecuteDeferredCallback(
        [ref] {
            if (tivra::Label* l = ref.TryGet()) {
                l->Owner().SetActive(false);
            }
        },
        ms);
}

}  // namespace

const MessageData* LineClearEffects::Combo(const std::vector<MessageData>& list, int lines) {
    for (const MessageData& m : list) {
        if (m.Count == lines) {
            return &m;
        }
    }
    return nullptr;
}

const MessageData* LineClearEffects::Streak(const std::vector<MessageData>& list, int streak) {
    const MessageData* best = nullptr;
    for (const MessageData& m : list) {
        if (m.Count <= streak && (!best || m.Count > best->Count)) {
            best = &m;
        }
    }
    return best;
}

std::string LineClearEffects::StreakSound(int streak) {
    if (streak < 2) {
        return "";
    }
    return "tp_sfx_celebrate_streak_" + std::to_string(std::min(streak - 1, 8));
}

std::string LineClearEffects::FloatingText(int score) {
    return (score >= 1 ? "+" : "") + tivra::Format("{0:N0}", score);
}

void LineClearEffects::OnComponentsInitialized() {
    if (listening) {
        return;
    }
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    runtime->AddEventListener(EventConstants::COLLECTED_LINES, {this, &LineClearEffects::OnLines});
    runtime->AddEventListener(EventConstants::UPDATE_SCORE, {this, &LineClearEffects::OnScore});
    listening = true;
}

void LineClearEffects::OnDestroy() {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find(); runtime && listening) {
        runtime->RemoveEventListener(EventConstants::COLLECTED_LINES, {this, &LineClearEffects::OnLines});
        runtime->RemoveEventListener(EventConstants::UPDATE_SCORE, {this, &LineClearEffects::OnScore});
    }
}

void LineClearEffects::OnLines(const CollectedLinesEvent& e) {
    const MessageData* combo = Combo(comboMessages, int(e.CollectedLineIds.size()));
    const MessageData* streak = e.StreakCount >= 2 ? Streak(streakMessages, e.StreakCount) : nullptr;
    if (combo) {
        PlayEffect(sounds::celebrate_combo);
        ShowFor(comboLabel.TryGet(), combo->Message, 1500);
        VibrateLater(250);
    }
    if (streak) {
        std::string sound = StreakSound(e.StreakCount);
        PlayEffect(sound.c_str());
        if (combo) {
            PlayEffect(sounds::celebrate_extra);
        }
        ShowFor(streakLabel.TryGet(), streak->Message + " x" + std::to_string(e.StreakCount), 1500);
        VibrateLater(350);
    }
    VibrateLater(150);
}

void LineClearEffects::OnScore(const UpdateScoreEvent& e) {
    tivra::Label* label = floatingScore.TryGet();
    if (!label) {
        return;
    }
    int value = e.IsBackup ? -e.PreviousStepScore : e.GetScoreByType(ScoreTypes::StepScore);
    label->SetText(FloatingText(value));
    label->Owner().SetActive(true);
    auto* rect = label->Owner().GetComponent<tivra::RectTransform>();
    flight.Kill();
    // From the board up to the score, over 750 ms.
    tivra::Ref<tivra::RectTransform> r(rect);
    flight = tivra::TweenProgress(&label->Owner(), 0.75f, [r](float t) {
        if (tivra::RectTransform* live = r.TryGet()) {
            live->anchoredPosition = tivra::Vec2(0, 95) + (tivra::Vec2(150, 470) - tivra::Vec2(0, 95)) * t;
        }
    });
    flight.OnComplete([r] {
        if (tivra::RectTransform* live = r.TryGet()) {
            live->Owner().SetActive(false);
        }
    });
}

}  // namespace Tivra3PrimeTilepath
