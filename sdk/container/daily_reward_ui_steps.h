#pragma once
// Small steps the daily reward screen takes on its parts, any of which may already be gone.

#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace Container::DailyRewardUiSteps {

inline int64_t NowUtc() {
    return tivra::Clock::Get().UtcMilliseconds();
}

inline void SetText(const tivra::Ref<tivra::Label>& label, const std::string& text) {
    if (auto* l = label.TryGet()) {
        l->SetText(text);
    }
}

inline void SetShown(const tivra::Ref<tivra::SceneObject>& object, bool shown) {
    if (auto* o = object.TryGet()) {
        o->SetActive(shown);
    }
}

inline void SetShown(const tivra::Ref<tivra::Label>& label, bool shown) {
    if (auto* l = label.TryGet()) {
        l->Owner().SetActive(shown);
    }
}

}  // namespace Container::DailyRewardUiSteps
