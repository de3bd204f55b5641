// The scores screen and its two buttons.

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/scores_screen.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

// Builds the scores view under a group of its own and wires its two buttons to the running game.
// Neither button keeps hold of a state: each press looks the scores state up afresh through the
// root, so the view can be built before any game runs.
void SlotsScreens::BuildScores(Ui canvas, SlotsScreens* screens) {
    // The screen's one layout, the tall one, under the group that shows it.
    Ui group = canvas.Child("IngameScoresUI");
    group.Fill();
    auto* scoresUI = group.Object()->AddComponent<YatzyIngameScoresUI>();
    YatzyIngameScoresUIContainer* ui = YatzyIngameScoresUIContainer::Build(group);
    scoresUI->m_containers = {Ref(ui)};
    screens->m_ingameScoresUI = Ref(scoresUI);
    screens->coinMoundParent = ui->m_coinMoundParent;
    // Null unless the root is alive, its app state is an IngameController and that controller now
    // stands in its scores state.
    auto scoresState = [screens]() -> IngameScoresState* {
        SystemManager* r = screens->root.TryGet();
        auto* c = r ? dynamic_cast<IngameController*>(r->GetAppState()) : nullptr;
        return c ? dynamic_cast<IngameScoresState*>(c->IngameStateMachine().CurrentState()) : nullptr;
    };
    ui->m_exitButton->onClick.Add(screens, [screens, scoresState] {
        if (IngameScoresState* s = scoresState()) {
            // Outside the scores state this button still leaves, through the root, while the other
            // one does nothing.
            s->ExitButtonPressed();
        } else if (auto* r = screens->root.TryGet()) {
            r->ReturnToContainer();
        }
    });
    ui->m_playAgainButton->onClick.Add(screens, [scoresState] {
        if (IngameScoresState* s = scoresState()) {
            s->OnClickPlayAgainButton();
        }
    });
}

}  // namespace Tivra3PrimeSlotsDice
