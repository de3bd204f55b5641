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

void SlotsScreens::BuildScores(Ui canvas, SlotsScreens* screens) {
    screens->scoresUi = Ref(ScoresScreenUI::Build(canvas));
    screens->coinMoundParent = screens->scoresUi->m_coinMoundParent;
    auto scoresState = [screens]() -> IngameScoresState* {
        SystemManager* r = screens->root.TryGet();
        auto* c = r ? dynamic_cast<IngameController*>(r->GetAppState()) : nullptr;
        return c ? dynamic_cast<IngameScoresState*>(c->IngameStateMachine().CurrentState()) : nullptr;
    };
    screens->scoresUi->m_exitButton->onClick.Add(screens, [screens, scoresState] {
        if (IngameScoresState* s = scoresState()) {
            s->ExitButtonPressed();
        } else if (auto* r = screens->root.TryGet()) {
            r->ReturnToContainer();
        }
    });
    screens->scoresUi->m_playAgainButton->onClick.Add(screens, [scoresState] {
        if (IngameScoresState* s = scoresState()) {
            s->OnClickPlayAgainButton();
        }
    });
}

}  // namespace Tivra3PrimeSlotsDice
