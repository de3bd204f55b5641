/*
 * Takes the start menu from its opening camera flight to a looping view, then hands the screen to
 * the game. StartMainMenuTimelines either skips the menu or authors and plays the opening, whose
 * marker starts the loop. Both ways out go through the world's StartScreenComplete event, which
 * Hook ties to ExitMainMenu; that covers the screen in black and DoExitMainMenu swaps figures and
 * cameras behind it.
 */
#include "games/basketball/arena/bb_start_menu_timelines.h"

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/tween.h"
#include "engine/ui/input.h"
#include "games/basketball/core/bb_world.h"
#include "games/common/world/while_alive.h"

namespace Tivra3PrimeBasketball {

using tivra::Vec3;

namespace {

bool Pressed() {
    return tivra::Input::FingerCount() > 0 || tivra::Input::MouseButtonHeld(tivra::MouseButton::Left);
}

}  // namespace

BBWorld* StartMenuTimelineController::World() {
    // A search that finds no world leaves the reference empty, so a later call can try again.
    if (!world) {
        for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
            auto all = scene->FindComponents<BBWorld>(true);
            if (!all.empty()) {
                world = tivra::Ref(all.front());
                break;
            }
        }
    }
    return world.TryGet();
}

void StartMenuTimelineController::Hook() {
    BBWorld* w = World();
    // Called from both OnStart and StartMainMenuTimelines, so the flag keeps the handler from
    // being added twice. With no world the flag stays false and the next call retries.
    if (hooked || !w) {
        return;
    }
    hooked = true;
    w->StartScreenComplete.Add(this, [this](bool instant) { ExitMainMenu(instant); });
}

void StartMenuTimelineController::OnStart() {
    Hook();
}

void StartMenuTimelineController::Author(const BBStartPoint& spot) {
    // From high over the corner behind the first spot, swinging out wide and craning down behind the shooter
    // to the spot's own view of the hoop as the menu comes in.
    const Vec3 from{-4.5f, 6.5f, -11}, fromLook{0, 2, 0};
    const Vec3 to = spot.CameraPoint, toLook = spot.CameraLookPoint;
    const float lens = spot.FOV();
    const Vec3 swing = glm::mix(from, to, 0.45f) + Vec3(2.2f, 0.9f, -0.6f);
    auto opening = CameraMove(
        "Opening", "StartMenuCamera",
        {{0, from, fromLook, 70}, {1.7f, swing, glm::mix(fromLook, toLook, 0.35f), 64}, {kMenuAt, to, toLook, lens}},
        kMenuAt + 0.5f, false);
    // The marker falls on the last camera key, whose view is also the loop's first key, so the
    // change of timeline does not jump. The clip runs half a second past it, which keeps the
    // marker clear of the clip's end.
    opening->Event(kMenuAt, "StartMainMenuLoop");
    // On the menu: the camera breathes round the spot, a little to each side and up, eight seconds a round.
    const Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), toLook - to));
    auto loop = CameraMove("MenuLoop", "StartMenuCamera",
                           {{0, to, toLook, lens},
                            {2, to + side * 0.3f + Vec3(0, 0.08f, 0), toLook + side * 0.1f, lens},
                            {4, to + Vec3(0, 0.18f, 0), toLook, lens - 1.5f},
                            {6, to - side * 0.3f + Vec3(0, 0.08f, 0), toLook - side * 0.1f, lens},
                            {8, to, toLook, lens}},
                           8, true);
    if (BBTimeline* t = startTimeline.TryGet()) {
        t->SetClip(opening);
        t->OnMarker("StartMainMenuLoop", [self = tivra::Ref(this)] {
            if (StartMenuTimelineController* c = self.TryGet()) {
                c->StartMainMenuLoop();
            }
        });
    }
    if (BBTimeline* t = loopTimeline.TryGet()) {
        t->SetClip(loop);
    }
}

void StartMenuTimelineController::StartMainMenuTimelines() {
    // The skip path below may raise StartScreenComplete within this very call, so the handler has
    // to be in place first.
    Hook();
    BBWorld* w = World();
    if (!w || !w->DataLocker) {
        return;
    }
    BBPresentation& ui = w->Presentation();
    const BBDataLocker& c = *w->DataLocker;
    if (c.ShouldSkipStartScreen()) {
        ui.BlackoutInstant();
        ui.SetRenderCamera(StartMenuCamera);
        // The rules still show once, unless the tournament skips them or they were seen.
        if (c.SkipRules.Get() || c.Rules.Get() < 0 || kTutorialSeen.Get(c.RulesTemplate())) {
            w->StartScreenComplete.Raise(true);
            return;
        }
        ui.ShowHowToPlay(Tivra3PrimeCommon::WhileAlive(w, [](BBWorld& bw) { bw.StartScreenComplete.Raise(true); }));
        return;
    }
    ShowInScene(startMenuCharacter, true);
    ShowInScene(playerCharacter, false);
    // The clips end at the current spot's view, so they can be built only once that spot is known.
    if (w->court && w->court->spots.CurrentStartPoint) {
        Author(*w->court->spots.CurrentStartPoint);
    }
    opened = true;
    if (BBTimeline* t = startTimeline.TryGet()) {
        t->Play();
    }
    Start(CheckForTapToSkip());
    ui.SetRenderCamera(StartMenuCamera);
    if (tivra::Camera* main = MainCamera.TryGet()) {
        main->SetEnabled(false);
    }
}

tivra::Routine StartMenuTimelineController::CheckForTapToSkip() {
    const double from = tivra::Time::UnscaledNow();
    // Skipping is possible only during the flight. Unscaled time closes the window even if game
    // time is slowed or the timeline is gone.
    while (tivra::Time::UnscaledNow() - from < kMenuAt) {
        if (Pressed()) {
            if (BBTimeline* t = startTimeline.TryGet()) {
                // Jumps to the marker's moment, from which OpeningDone also counts the opening as
                // over.
                t->SetTime(kMenuAt);
            }
            co_return;
        }
        co_await tivra::NextFrame();
    }
}

void StartMenuTimelineController::StartMainMenuLoop() {
    // Both clips drive the same camera, and the opening still has half a second left at its
    // marker, so it is stopped before the loop plays.
    if (BBTimeline* t = startTimeline.TryGet()) {
        t->Stop();
    }
    if (BBTimeline* t = loopTimeline.TryGet()) {
        t->Play();
    }
}

bool StartMenuTimelineController::OpeningDone() const {
    const BBTimeline* start = startTimeline.TryGet();
    const BBTimeline* loop = loopTimeline.TryGet();
    if (!start) {
        return true;
    }
    // Without opened, a timeline that has not yet been played would pass for one that has
    // finished.
    return opened && ((loop && loop->IsPlaying()) || !start->IsPlaying() || start->Time() >= kMenuAt);
}

void StartMenuTimelineController::ExitMainMenu(bool instant) {
    BBWorld* w = World();
    // The flag covers the fade: a second event during that half second would otherwise hand over
    // twice.
    if (exiting || !w || w->State() != BBWorld::EState::PreGame) {
        return;
    }
    exiting = true;
    if (instant) {
        w->Presentation().BlackoutInstant();
        DoExitMainMenu();
        return;
    }
    w->Presentation().BlackOut(
        true, 0.5f, Tivra3PrimeCommon::WhileAlive(this, [](StartMenuTimelineController& c) { c.DoExitMainMenu(); }));
}

void StartMenuTimelineController::DoExitMainMenu() {
    // The fade may have run since ExitMainMenu checked, so the world is looked up again.
    BBWorld* w = World();
    if (!w) {
        return;
    }
    BBPresentation& ui = w->Presentation();
    ui.ShowWaitScreen(true);
    w->OnStartScreenComplete();
    // The exit can come during the opening or the loop, so both are stopped.
    for (auto* t : {startTimeline.TryGet(), loopTimeline.TryGet()}) {
        if (t) {
            t->Stop();
        }
    }
    ShowInScene(startMenuCharacter, false);
    ShowInScene(playerCharacter, true);
    // Output moves to the main camera before the menu camera's whole object is switched off below.
    ui.SetRenderCamera(MainCamera);
    if (tivra::Camera* main = MainCamera.TryGet()) {
        main->SetEnabled(true);
    }
    if (tivra::Camera* menu = StartMenuCamera.TryGet()) {
        menu->Owner().SetActive(false);
    }
    const bool skipped = w->DataLocker && w->DataLocker->ShouldSkipStartScreen();
    // The delayed calls outlive this function, so they keep a Ref and check it when they run.
    tivra::Ref<BBWorld> worldRef(w);
    if (skipped) {
        // A skipped start stays black for 0.6 seconds and then takes 0.5 to clear, about 1.1 in
        // all; the ordinary exit begins clearing at once.
        tivra::DelayedCall(this, 0.6f, [worldRef] {
            if (BBWorld* bw = worldRef.TryGet()) {
                bw->Presentation().BlackOut(false, 0.5f, nullptr);
            }
        });
        return;
    }
    ui.BlackOut(false, 0.5f, nullptr);
    // The wheel goes once the game is made; a start record still on its way hides it when it comes.
    tivra::DelayedCall(this, 0.5f, [worldRef] {
        if (BBWorld* bw = worldRef.TryGet(); bw && bw->IsInitialized()) {
            bw->Presentation().ShowWaitScreen(false);
        }
    });
}

}  // namespace Tivra3PrimeBasketball
