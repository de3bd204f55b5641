/*
 * Marks which gem colours are out of play by switching an overlay and tinting the matching shape.
 * Both board events lead to UpdateValidShapes, which works out every entry afresh from the model
 * and keeps no state between calls, so it can be run at any time.
 */
#include "games/match3/ui/shape_display_ui.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "games/match3/rules/model.h"
#include "games/match3/world/listen.h"

namespace Tivra3PrimeMatch3 {

void ShapeDisplayUI::AddEventHandlers() {
    // A second registration would run each handler twice for every event.
    if (listening) {
        return;
    }
    listening = true;
    ListenTo(this, BoardIntroCompletedEvent::ID, &ShapeDisplayUI::OnBoardIntroCompleted);
    ListenTo(this, BoardSizeChangeEvent::ID, &ShapeDisplayUI::OnBoardSizeChange);
}

void ShapeDisplayUI::OnBoardIntroCompleted(const BoardIntroCompletedEvent&) {
    UpdateValidShapes();
}

void ShapeDisplayUI::OnBoardSizeChange(const BoardSizeChangeEvent&) {
    UpdateValidShapes();
}

void ShapeDisplayUI::UpdateValidShapes() {
    Model* m = Model::GetModel();
    const GameModelConstants* k = Model::GameModelConstants();
    // Before the model has a game, the row keeps its last look.
    if (!m || !m->HasGameplay() || !k) {
        return;
    }
    const GameplayModel& play = m->Gameplay();
    const std::vector<GemColor>& removed = play.GetPartyTimeColorsRemoved();
    // The index is the gem colour's number. In party time only the removed list counts; otherwise,
    // with 5 colours in the run, entries 0 to 4 are in play and 5 upwards are out.
    for (size_t i = 0; i < allGemColorsGlowShapes.size(); ++i) {
        const bool out = play.IsPartyTimeActive
                             ? std::find(removed.begin(), removed.end(), GemColor(int(i))) != removed.end()
                             : int(i) > int(k->GEM_COLORS) - 1;
        if (tivra::SceneObject* overlay = allGemColorsGlowShapes[i].TryGet()) {
            overlay->SetActive(out);
        }
        // The list of shapes may be shorter than the list of overlays.
        if (tivra::Image* shape = i < allGemColorsShapes.size() ? allGemColorsShapes[i].TryGet() : nullptr) {
            shape->color = out ? tivra::Color(0, 0, 0, 1) : tivra::Color::White();
        }
    }
}

}  // namespace Tivra3PrimeMatch3
