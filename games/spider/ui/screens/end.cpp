// The end: the HUD put away, the end screen with its values, play again and submit.

#include "games/common/world/while_alive.h"
#include "games/spider/ui/spider_screens.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/return_to_host.h"
#include "games/spider/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSpider {

// Hides the buttons' whole objects rather than just refusing presses. Buttons that are gone are
// skipped.
void SpiderScreens::DeactivateHud() {
    for (auto& b : {undoButton, pauseButton, helpButton}) {
        if (tivra::Button* button = b.TryGet()) {
            button->Owner().SetActive(false);
        }
    }
}

void SpiderScreens::ClearHud() {
    // Whatever may lie open over the board is closed first, then the buttons go and the clock's
    // animation stops.
    CloseTip(openTip);
    if (auto* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    if (auto* c = confirm.TryGet()) {
        c->Close();
    }
    DeactivateHud();
    if (timer) {
        timer->StopAnimation();
    }
}

void SpiderScreens::SetEndValues(const GameScore& s) {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    if (!end) {
        return;
    }
    // Winning is tested first, so a board solved with 0 seconds left still reads "SOLVED!". A loss
    // with 12 seconds left reads "GAME OVER", and one with none left "TIME'S UP!".
    end->SetTitle(s.WonGame ? "SOLVED!" : (s.TimeRemainingSeconds > 0 ? "GAME OVER" : "TIME'S UP!"));
    // The count in bold at the line's size, the rate after it smaller.
    end->SetRow(0, s.RevealScore, tivra::Format("<b>{0}</b><size=80%> x {1} pts", s.RevealCount, s.ScoreForOpen));
    // Three sequences at 100 points each would read "3 x 100 pts".
    end->SetRow(1, s.SequenceScore,
                tivra::Format("<b>{0}</b><size=80%> x {1} pts", s.SequenceCount, s.ScoreForSequence));
    // The last argument carries whether this game has a bonus column, as the time row's does for a
    // time score.
    end->SetRow(2, s.BonusColumnScore, "", s.hasBonusColumn);
    end->SetRow(3, s.TimeBonus,
                "<b>" + tivra::FormatDuration(s.TimeRemainingSeconds, "m\\:ss") + "</b><size=80%> x " +
                    s.SequenceShare() + " pts",
                s.hasTimeScore);
    end->SetFinal(s.TotalScore);
}

void SpiderScreens::ShowEndScreen() {
    Tivra3PrimeCommon::EndScreen* end = endScreen.TryGet();
    // Once the end screen is shown, further calls stop here, so the sound and the count-up do not
    // start over.
    if (!end || end->Shown()) {
        return;
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    // The end screen stands on the bare table: the emptied board's outlines, its bonus sign and spiders would
    // show beside and past the panel.
    for (const auto& part : {boardRoot, spiderRow}) {
        if (tivra::SceneObject* o = part.TryGet()) {
            o->SetActive(false);
        }
    }
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->Clear();
    }
    PlaceEndScreen();
    PlayKey("ResultsScreenAppear");
    // The full effects setting counts as on when the player has never chosen.
    end->Show(PlayerSettings::GetFlag(PlayerSettings::kFullVfx, 1));
    // A player who cut the ending short sees the results whole, once the best scores are known.
    if (GameWorld().SkippedEndSequence) {
        end->FinishNow();
    }
}

void SpiderScreens::OfferPlayAgain(const tivra::Value& joinRecord) {
    tivra::SceneObject* parent = playAgainParent.TryGet();
    if (!parent) {
        return;
    }
    const tivra::Value* frs = joinRecord.Find("FRS");
    // The offer needs the text "1" exactly; a missing field, the number 1 or other text hides it.
    const bool offered = frs && frs->IsString() && frs->AsString() == "1";
    parent->SetActive(offered);
    if (!offered) {
        return;
    }
    if (const tivra::Value* fee = joinRecord.Find("flavor_fee"); fee && playAgainMessage) {
        // A fee given as text is used as it is, so "5" reads "$5", while other kinds are written
        // out as JSON. Without a fee the message keeps its text.
        playAgainMessage->SetText("$" + (fee->IsString() ? fee->AsString() : tivra::ToJson(*fee)));
    }
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        // PlayAgainPressed turns both end buttons off, and a dismissed re-entry is what turns them
        // on again after a successful request.
        sdk->AddReentryDismissedListener(
            Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s) { s.EnableEndButtons(true); }));
    }
}

void SpiderScreens::EnableEndButtons(bool enabled) {
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        if (tivra::Button* b = e->submitButton.TryGet()) {
            b->interactable = enabled;
        }
    }
    if (tivra::Button* b = playAgainButton.TryGet()) {
        b->interactable = enabled;
    }
}

// A re-entry that cannot be made leaves both buttons working, so the player can still submit.
void SpiderScreens::PlayAgainPressed() {
    PlayKey("SoundSubmitScoreButton");
    // Both buttons go off before the request, so a second press cannot send another or submit
    // meanwhile.
    EnableEndButtons(false);
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        // Any count-up still running is brought to its end before the player leaves the results.
        e->FinishNow();
    }
    if (TivProto::PoolsManager* pools = GameWorld().poolsManager.TryGet()) {
        pools->Quit();
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        // With no SDK the request is never made and no dismissal would come, so the buttons must
        // be restored here.
        EnableEndButtons(true);
        return;
    }
    // The event and the request share one block, so a failure in either is logged and gives the
    // buttons back. If the event throws, the request is not made.
    try {
        sdk->GetAnalytics().QueueEvent("FrictionlessResignup", tivra::Value::MakeObject());
        sdk->PlaySameTournamentAgain();
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Spider: play again failed: ") + error.what());
        EnableEndButtons(true);
    }
}

void SpiderScreens::SubmitPressed() {
    if (tivra::Button* b = playAgainButton.TryGet()) {
        // Play again goes off before the return to the host begins, so the player cannot ask for a
        // re-entry while submitting. The submit button itself is not changed here.
        b->interactable = false;
    }
    GameProtoWorld& world = GameWorld();
    Tivra3PrimeCommon::ReturnToHost(world.poolsManager);
}

}  // namespace Tivra3PrimeSpider
