#include "games/blocks/view/day_night.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/view/palette.h"

namespace Tivra3PrimeTilepath {

float DayNightBackground::Phase(int durationMs, int leftMs) {
    if (durationMs <= 0) {
        return 0;
    }
    float start = durationMs < SHORT_GAME_MS ? 1.0f / 3.0f : 0.0f;
    float progress = std::clamp(1.0f - float(leftMs) / float(durationMs), 0.0f, 1.0f);
    return start + (1 - start) * progress;
}

void DayNightBackground::OnLateUpdate() {
    auto* box = GetComponent<tivra::RoundedBox>();
    GameModel* model = nullptr;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        auto found = scene->FindComponents<GameModel>(true);
        if (!found.empty()) {
            model = found.front();
        }
    }
    if (!box || !model || !model->Timer()) {
        return;
    }
    float t = Phase(model->Timer()->GetGameDuration(), model->Timer()->GetTimeLeft());
    tivra::BoxLook day = Palette::BackgroundLook(false);
    tivra::BoxLook night = Palette::BackgroundLook(true);
    auto mix = [t](tivra::Color a, tivra::Color b) {
        return tivra::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
    };
    box->look.top = mix(day.top, night.top);
    box->look.bottom = mix(day.bottom, night.bottom);
    if (tivra::Image* sky = this->night.TryGet()) {
        sky->color.a = t;
    }
}

}  // namespace Tivra3PrimeTilepath
