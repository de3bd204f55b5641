#pragma once
// The wiring every card game's screens share: the settings screen, the end-game popup, the rules' pages, the end
// screen, the fireworks, the score's fly-outs, the clock and the prize meter told what to call. A game's screens
// call it first in their Init, naming their own steps, and then wire what is theirs alone (their buttons, their
// settings rows, what the end-game button asks):
//
//     Tivra3PrimeCommon::WireCardScreens(*this, confirm,
//                                        {.world = &KlondikeScreens::GameWorld,
//                                         .root = &KlondikeScreens::Root,
//                                         .playKey = &KlondikeScreens::PlayKey,
//                                         .scoreOnCanvas = &KlondikeScreens::ScoreOnCanvas,
//                                         .submit = &KlondikeScreens::SubmitPressed,
//                                         .playFromPages = &KlondikeScreens::PlayOrChooseCards});
//
// Every callback holds the screens weakly and does nothing once they are gone.

#include <concepts>
#include <type_traits>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/core/proto_timer.h"
#include "framework/core/proto_world.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/game_timer_display.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"

namespace Tivra3PrimeCommon {

// What the shared wiring reads of a game's screens: the shared screens it wires, each a `Ref` that may be empty (a
// screen the game lacks is left alone). A `timer` (`GameTimerDisplay`) is wired too where the screens have one. A
// card game's screens have them all by deriving from `CardScreenParts` (card_screen_parts.h).
template <typename Screens>
concept CardScreensParts = std::derived_from<Screens, tivra::Component> && requires(Screens& s) {
    { s.settings } -> std::convertible_to<tivra::Ref<SettingsScreen>>;
    { s.howToPlay } -> std::convertible_to<tivra::Ref<HowToPlayPager>>;
    { s.endScreen } -> std::convertible_to<tivra::Ref<EndScreen>>;
    { s.loading } -> std::convertible_to<tivra::Ref<LoadingIcon>>;
    { s.fireworks } -> std::convertible_to<tivra::Ref<Fireworks>>;
    { s.flyouts } -> std::convertible_to<tivra::Ref<ScoreFlyouts>>;
    { s.score } -> std::convertible_to<tivra::Ref<ScoreDisplay>>;
    { s.prizeMeter } -> std::convertible_to<tivra::Ref<PrizeMeter>>;
};

// What it reads of the game's world: the running game (null before the start record), whether it has ended and
// may open the settings, the game clock, the scene's sound player under it, and the music by key.
template <typename World>
concept CardWorld = std::derived_from<World, TivProto::ProtoWorld> && requires(World& w, const char* music) {
    { w.currentGame != nullptr } -> std::convertible_to<bool>;
    { w.currentGame->HasEnded() } -> std::convertible_to<bool>;
    { w.currentGame->IsAllowedToOpenSettings() } -> std::convertible_to<bool>;
    w.PlayMusic(music);
};

// What it reads of the game's interface root: whether the end of the game has begun.
template <typename Interface>
concept CardInterface = requires(Interface& i) {
    { i.EndSequenceStarted() } -> std::convertible_to<bool>;
};

// The screens' own steps the shared screens call, as member pointers (they may be private).
template <typename Screens, typename World, typename Interface>
struct CardScreenSteps {
    World& (Screens::*world)() = nullptr;
    Interface& (Screens::*root)() = nullptr;
    void (Screens::*playKey)(const char*) = nullptr;
    tivra::Vec2 (Screens::*scoreOnCanvas)() const = nullptr;
    void (Screens::*submit)() = nullptr;
    // The rules' last page, when they were opened from their own button before a game began.
    void (Screens::*playFromPages)() = nullptr;
};

// Where the games' shared wiring differs.
struct CardScreensOptions {
    // The settings screen shows the game clock only while a game is on.
    bool clockOnlyInGame = false;
    // A game counts as running for the settings screen until it has ended, not only until it is over.
    bool runningUntilEnded = false;
    // Fly-outs add their points only while a game is on and not ended.
    bool pointsOnlyInPlay = true;
    // A sound for points that reach the score; none when empty.
    const char* pointsSound = nullptr;
    // The clock plays its own warning sounds (off when the game plays its own).
    bool clockSounds = true;
};

template <CardScreensParts Screens, CardWorld World, CardInterface Interface>
void WireCardScreens(Screens& screens, const tivra::Ref<ConfirmPopup>& endGamePopup,
                     const CardScreenSteps<Screens, World, Interface>& steps, const CardScreensOptions& options = {}) {
    const auto world = steps.world;
    const auto play = WhileAlive(&screens, [key = steps.playKey](Screens& s, const char* name) { (s.*key)(name); });
    if (SettingsScreen* st = screens.settings.TryGet()) {
        st->playSound = play;
        st->clock = WhileAlive(&screens, [world, options](Screens& s) -> TivProto::ProtoTimer* {
            World& w = (s.*world)();
            return !options.clockOnlyInGame || w.currentGame ? w.gameTimer.TryGet() : nullptr;
        });
        st->gameRunning = WhileAlive(&screens, [world, options](Screens& s) {
            World& w = (s.*world)();
            return w.currentGame != nullptr && !(options.runningUntilEnded && w.currentGame->HasEnded());
        });
        st->allowedToOpen = [self = tivra::Ref<Screens>(&screens), world] {
            Screens* s = self.TryGet();
            const auto* game = s ? ((*s).*world)().currentGame.get() : nullptr;
            return !game || game->IsAllowedToOpenSettings();
        };
        st->volumesChanged = WhileAlive(&screens, [world](Screens& s) {
            if (auto* p = (s.*world)().Owner().template GetComponentInChildren<SoundPlayer>(true)) {
                p->ApplyVolumes();
            }
        });
    }
    if (ConfirmPopup* c = endGamePopup.TryGet()) {
        c->playSound = play;
    }
    if (HowToPlayPager* h = screens.howToPlay.TryGet()) {
        h->playSound = play;
        h->onPlay = WhileAlive(&screens, [world, root = steps.root, start = steps.playFromPages](Screens& s) {
            if (!(s.*world)().currentGame && !(s.*root)().EndSequenceStarted()) {
                (s.*start)();
            }
        });
    }
    if (EndScreen* e = screens.endScreen.TryGet()) {
        e->loading = screens.loading;
        e->playSound = play;
        e->playMusic = WhileAlive(&screens, [world](Screens& s, const char* music) { (s.*world)().PlayMusic(music); });
        e->onSubmit = WhileAlive(&screens, [submit = steps.submit](Screens& s) { (s.*submit)(); });
    }
    if (Fireworks* f = screens.fireworks.TryGet()) {
        f->playSound = play;
    }
    if (ScoreFlyouts* f = screens.flyouts.TryGet()) {
        f->target = [self = tivra::Ref<Screens>(&screens), at = steps.scoreOnCanvas] {
            Screens* s = self.TryGet();
            return s ? ((*s).*at)() : tivra::Vec2(400, 1100);
        };
        f->arrive = WhileAlive(&screens, [world, key = steps.playKey, options](Screens& s, int points) {
            const auto& game = (s.*world)().currentGame;
            if (!s.score || (options.pointsOnlyInPlay && (!game || game->HasEnded()))) {
                return;
            }
            s.score->Add(points);
            if (options.pointsSound && points > 0) {
                (s.*key)(options.pointsSound);
            }
        });
    }
    if constexpr (requires { screens.timer; }) {
        if (GameTimerDisplay* t = screens.timer.TryGet()) {
            t->timeLeft = WhileAlive(&screens, [world](Screens& s) -> float {
                TivProto::ProtoTimer* clock = (s.*world)().gameTimer.TryGet();
                // Below 0 until the game's clock is set: nothing to show or warn of yet.
                return clock && clock->IsConfigured() ? clock->TimeRemainingSecondsUnprotected() : -1.0f;
            });
            if (options.clockSounds) {
                t->playSound = play;
            } else {
                t->playSound = nullptr;
            }
        }
    }
    if (PrizeMeter* m = screens.prizeMeter.TryGet()) {
        m->playSound = play;
        if (ScoreDisplay* d = screens.score.TryGet()) {
            d->ScoreDisplayChanged.Add(&screens, WhileAlive(&screens, [](Screens& s, int shown) {
                if (s.prizeMeter && s.prizeMeter->Owner().ActiveSelf()) {
                    s.prizeMeter->OnScoreDisplayChanged(shown);
                }
            }));
        }
    }
}

}  // namespace Tivra3PrimeCommon
