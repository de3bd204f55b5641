// The results: the score's rows, the final score and the new bests.
#include "games/homerun/presentation/screens.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBaseball {

using tivra::Ui;

void DerbyScreens::BuildResults(Ui canvas) {
    auto self = tivra::Ref<DerbyScreens>(this);
    Tivra3PrimeCommon::EndScreenOptions end;
    end.rows = {"BILLBOARDS", "RUNNERS HOME", "GRAND SLAMS",   "HR + STREAKS",
                "GS STREAKS", "PENALTY",      "POWERUP BONUS", "PERFECT GAME"};
    end.size = {470, 760};
    // A best the game beats reads the game's score, under its star, with the new best's sound; a new lifetime best
    // also sets off the fireworks and a buzz of success.
    end.newBestShown = true;
    end.newDailySound = end.newLifetimeSound = "NewHighScore";
    endScreen = tivra::Ref(Tivra3PrimeCommon::EndScreen::Build(canvas, end));
    endScreen->playSound = SoundPlayer();
    endScreen->onBestBeaten = [self](bool, bool lifetime) {
        SystemManager* r = self ? self->root.TryGet() : nullptr;
        if (lifetime && r && r->view) {
            r->view->Effect(EffectEnum::GrandSlam, std::nullopt);
            r->view->Vibrate(VibrationType::Success);
        }
    };
    endScreen->onSubmit = [self] {
        if (DerbyScreens* s = self.TryGet(); s && s->scores) {
            s->scores->ExitButtonPressed();
        }
    };
}

void DerbyScreens::HideResultsExitButton() {
    if (endScreen) {
        endScreen->EnableButtons(false);
    }
}

void DerbyScreens::ShowResults(PlayLoop& loop, int, int, const std::string& description) {
    const ScoreReport& r = loop.Score();
    endScreen->SetTitle(description);
    const int values[] = {r.BillboardPoints(),     r.RunnersHomePoints(),     r.GrandSlamPoints(),
                          r.HomeRunStreakPoints(), r.GrandSlamStreakPoints(), r.BillboardPenalty(),
                          r.PowerUpExtraPoints(),  r.PerfectGamePoints()};
    for (size_t i = 0; i < 8; ++i) {
        endScreen->SetRow(i, values[i], "", i != 5 || loop.Mode() != GameModeType::Turbo);
    }
    endScreen->SetFinal(r.GetScore());
    endScreen->Show(true);
}

}  // namespace Tivra3PrimeBaseball
