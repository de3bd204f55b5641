// The end of a game: the ending scene round the far board with its skip button, then the results' count of the
// round scores and the total, and the button that hands back to the host.

#include "games/common/ui/end_screen.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/ui_parts.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/cinematics.h"

namespace Tivra3PrimeCornhole {

using UiParts::Show;

namespace {

const char* TitleFor(EEndgameType type) {
    switch (type) {
        case EEndgameType::Timeout:
            return "TIMEOUT";
        case EEndgameType::Abort:
            return "ABORT";
        case EEndgameType::Complete:
            return "RESULTS";
        default:
            // Not an end: said, and the results shown as for a whole game rather than leaving the player stuck.
            tivra::Log::Error("ShowEndScreen: endgameType out of range");
            return "RESULTS";
    }
}

}  // namespace

void CornholeUI::ShowEndScreen(EEndgameType type) {
    CHWorld* w = world.TryGet();
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    if (!w) {
        return;
    }
    SetState(EUIState::EndScreen);
    const bool skip = w->Config().SkipEndScreen.Get();
    endHandOver.Take(e && !skip, w->poolsManager, [&] {
        DataLockerState& run = w->RunState();
        e->SetTitle(TitleFor(type));
        for (int r = 0; r < 6; ++r) {
            const bool played = r < run.RoundScores.Length();
            const int score = played ? run.RoundScores.Get(r) : 0;
            // Under each round's title its score in bold, beside the count that climbs to it.
            e->SetRow(size_t(r), score, played ? "<size=120%><B>" + std::to_string(score) + "</B></size>" : "", played);
        }
        e->SetFinal(run.TotalScore.Get());
        Show(hud, false);
        PlayEndingCinematic();
    });
}

void CornholeUI::PlayEndingCinematic() {
    CHWorld* w = world.TryGet();
    Cinematic_EndGame* ending = w ? w->endGameCinematic.TryGet() : nullptr;
    if (!ending) {
        OpenResultsScreen();
        return;
    }
    endingRunning = true;
    Show(endingSkipButton, true);
    ending->Owner().SetActive(true);
    ending->PlayEndGameCinematic(0);
}

void CornholeUI::SkipEndingCinematic() {
    if (endingRunning) {
        OpenResultsScreen();
    }
}

void CornholeUI::OpenResultsScreen() {
    if (resultsOpened) {
        return;
    }
    resultsOpened = true;
    endingRunning = false;
    Show(endingSkipButton, false);
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->Show(fullEffects);
    }
}

}  // namespace Tivra3PrimeCornhole

namespace Tivra3PrimeCornhole {

void CornholeUI::NewDailyHighScore() {
    hasTriggeredNewDailyHighScore = true;
    NewHighScore();
    if (tivra::Animator* a = endScreenAnimCon.TryGet()) {
        a->SetTrigger("SpawnDaily");
    }
}

void CornholeUI::NewLifeTimeHighScore() {
    hasTriggeredNewLifetimeHighScore = true;
    NewHighScore();
    if (tivra::Animator* a = endScreenAnimCon.TryGet()) {
        a->SetTrigger("SpawnLifeTime");
    }
}

void CornholeUI::MaybePlayTallySound() {
    CHWorld* w = world.TryGet();
    const double now = tivra::Time::RealtimeSinceStartup();
    if (!w || now <= nextSoundTime) {
        return;
    }
    PlaySound("ScoreCountup");
    nextSoundTime =
        now + double(countupInterval + TivProto::ProtoUtility::RandomFloat(w->SecondaryStream(), -ScoreCountupRand / 2,
                                                                           ScoreCountupRand / 2));
}

// The badge stands already (the screen shows it with the best scores).
void CornholeUI::NewHighScore() {
    if (!playedHighScoreSound) {
        playedHighScoreSound = true;
        PlaySound("SoundGenericHighScoreReached");
    }
}

}  // namespace Tivra3PrimeCornhole
