// The match's events on the board and the player's feel, round by round.

#include "games/bubbles/ui/bubbles_screens.h"

#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"
#include "games/bubbles/world/sound_table.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"
#include "games/common/world/while_alive.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

// Connects a match to what the player sees and hears: its events go on to the board view, the
// world's feedback and sounds, the score and quota panels, and the message queues. BoardReady sets
// up a round: it empties the old messages, builds the view, installs both groups of listeners and
// restarts the score. The callbacks hold Refs and look their objects up again at each call, so an
// event that finds its screen or view gone skips that part. SoundSlide works by polling instead:
// it compares the flying bubble's state with the loop it holds each time it is called.
void BubblesScreens::BoardReady(Match& m) {
    Wire();
    ApplySkin();
    // The pause screen counts the pauses left only where the limit is a small number (99 at most).
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        BubblePopperWorld* w = World();
        const bool counted = w && w->settings && int(w->settings->PauseLimit) <= 99;
        // The threshold serves as a switch. A limit of 3 sets the largest int, which the count
        // left stays below; a limit of 100, or missing settings, sets -1, which no count of pauses
        // falls below.
        st->options.pauseCountShownBelow = counted ? std::numeric_limits<int>::max() : -1;
    }
    BoardView* view = board.TryGet();
    if (!view) {
        return;
    }
    // The view asks the world for its match at each call instead of keeping m, so it gets null
    // when the world holds none.
    view->match = [w = world] { return w ? w->match.get() : nullptr; };
    // A missing timer counts as not paused.
    view->gamePaused = [w = world] {
        TivProto::ProtoTimer* clock = w ? w->gameTimer.TryGet() : nullptr;
        return clock && clock->IsPaused();
    };
    // A collected powerup is announced by its name, in its colour, once it is in its slot.
    view->powerupLanded = [self = Ref<BubblesScreens>(this)](int definitionId) {
        BubblesScreens* s = self.TryGet();
        BubblePopperWorld* w = s ? s->World() : nullptr;
        const PowerupDefinition* d = w && w->match ? w->match->Config().GetPowerupDefinition(definitionId) : nullptr;
        if (!s) {
            return;
        }
        // It sounds as collected when its name shows.
        if (d && w->match->Playing()) {
            s->EnqueuePowerupMessage(
                {.text = tivra::Format("<color=#{0}>{1}</color>", AnnouncementColor(d->Color.rgb), d->DisplayName),
                 .collected = true});
        }
        // This runs whether or not a name was queued: an unknown definition or a match that no
        // longer plays skips the message alone.
        s->TriggerDelayedMessageAction();
    };
    // The queues are emptied before the listeners go on, so this cannot drop a message that the
    // new round's events queue.
    ResetRoundMessages();
    view->Build(m);
    PrepareQuotaPanel(m);
    ListenToBoard(m.events);
    ListenToRound(m.events);
    ResetScore(m);
    if (InputHandler* i = input.TryGet()) {
        i->world = World();
        if (UIPowerupsPanel* panel = i->powerupsPanel.TryGet()) {
            panel->world = World();
        }
        if (BubblePopperWorld* w = World()) {
            w->autoFire = [in = input] {
                if (InputHandler* h = in.TryGet()) {
                    h->TriggerAutoFire();
                }
            };
        }
    }
}

void BubblesScreens::ResetRoundMessages() {
    // A new round drops what the last one left queued.
    ColorMessageHandler.OnHide();
    PowerupMessageHandler.OnHide();
    noticeShownBy = nullptr;
    delayedMessageAction.clear();
    // TrackClock sets this flag when the countdown before the clock has run out. Clearing it lets
    // the start of the clock be announced again in the new round.
    timerStartedShown = false;
    if (BubblePopperWorld* w = World(); w && w->gameClock) {
        w->gameClock->ClearPauseInvokers();
    }
    // The tracker need not check the phase itself: OnTimeWarning ignores a warning unless both the
    // match and the world's phase are playing.
    if (BubblePopperWorld* w = World(); w && w->timeWarningTracker) {
        w->timeWarningTracker->onTimeWarning = Tivra3PrimeCommon::WhileAlive(
            this, [](BubblesScreens& s, const std::string& message, const std::string& soundKey) {
                s.OnTimeWarning(message, soundKey);
            });
    }
}

// The callbacks copy the board's Ref as it stands now. If board is later pointed at another view,
// this must run again, or the events keep going to the old one.
void BubblesScreens::ListenToBoard(MatchEvents& e) {
    Ref<BoardView> b = board;
    Ref<BubblesScreens> self(this);
    e.bubbleChanged = [b](BubbleId id) {
        if (BoardView* v = b.TryGet()) {
            v->BubbleChanged(id);
        }
    };
    e.bubbleFreed = [b](BubbleId id) {
        if (BoardView* v = b.TryGet()) {
            v->BubbleFreed(id);
        }
    };
    e.wallBounce = [b, self](glm::vec2 p) {
        if (BoardView* v = b.TryGet()) {
            v->WallBounce(p);
        }
        // View and world are checked apart, so the feedback still comes when there is no view to
        // show the bounce.
        if (BubblePopperWorld* w = self.TryGet() ? self.TryGet()->World() : nullptr) {
            w->feedback.OnWallBounce();
        }
    };
    e.shot = [self](BubbleId, glm::vec2) {
        if (BubblePopperWorld* w = self.TryGet() ? self.TryGet()->World() : nullptr) {
            w->feedback.OnBubbleShot();
        }
    };
    e.reaching = [b, self](BubbleId id, const MoveEndResult& result) {
        if (BoardView* v = b.TryGet()) {
            v->Reaching(id, result);
        }
        // A wild bubble rings as it takes the colour of what it met.
        BubblesScreens* s = self.TryGet();
        BubblePopperWorld* w = s ? s->World() : nullptr;
        if (w && w->match && w->match->GetBoard().Get(id).Count(EPowerup::Wild) > 0) {
            s->PlaySound("Wild");
        }
    };
    e.landed = [b, self](BubbleId id, const ShotResolution& r, const MoveEndResult&) {
        if (BoardView* v = b.TryGet()) {
            v->Landed(id, r);
        }
        // The colour is read from the board by the bubble's id, so the bubble must still be
        // readable there when this event is raised.
        if (BubblePopperWorld* w = self.TryGet() ? self.TryGet()->World() : nullptr; w && w->match) {
            w->feedback.OnBubbleReachedGrid(w->match->GetBoard().Get(id).ColorId, r.Matches.size(), r.Floaters.size());
        }
    };
    e.flyouts = [self](const std::vector<Flyout>& shown) {
        if (BubblesScreens* s = self.TryGet()) {
            s->Flyouts(shown);
        }
    };
    e.points = [self](int points) {
        if (BubblesScreens* s = self.TryGet(); s && s->scorePanel) {
            s->scorePanel->OnPoints(points);
        }
    };
    e.rowsPushed = [b, self](int rows, float t) {
        if (BoardView* v = b.TryGet()) {
            v->RowsPushed(rows, t);
        }
        // A push of 0 rows still reaches the view with its t, but makes no sound.
        if (BubblesScreens* s = self.TryGet(); s && rows > 0) {
            s->PlaySound("RowDrop", 0.15f);
        }
    };
    e.hopperReloaded = [self, b] {
        if (BubblePopperWorld* w = self.TryGet() ? self.TryGet()->World() : nullptr) {
            w->feedback.OnHopperReload();
        }
        if (BoardView* v = b.TryGet()) {
            // The quota panel's reload is given the same 0.25 in ListenToRound; changing one
            // leaves the other behind.
            v->HopperReloaded(0.25f);
        }
    };
    e.hopperRotated = [self] {
        if (BubblePopperWorld* w = self.TryGet() ? self.TryGet()->World() : nullptr) {
            w->feedback.OnHopperRotate();
        }
    };
}

void BubblesScreens::ListenToRound(MatchEvents& e) {
    Ref<BoardView> b = board;
    Ref<BubblesScreens> self(this);
    // This is a question the view asks, not an event, so it is installed on the view itself and is
    // skipped when there is none.
    if (BoardView* v = b.TryGet()) {
        // The drop line's markers take the quota panel's light: plain, green when met, red when failed.
        v->quotaBackground = [self] {
            BubblesScreens* s = self.TryGet();
            UIQuotaPanel* panel = s ? s->quotaPanel.TryGet() : nullptr;
            const tivra::RoundedBox* glow = panel ? panel->glow.TryGet() : nullptr;
            // With no panel or glow the colour has alpha 0, which the blend below turns into the
            // plain look.
            const tivra::Color c = glow ? glow->color : tivra::Color(1, 1, 1, 0);
            // The glow's alpha decides the blend, full at 0.55. Alpha 0 gives white at 0.85; 0.275
            // gives halfway, with an alpha of 0.925; 0.55 and above give the glow's own colour,
            // opaque. The min keeps a stronger glow from overshooting that colour.
            return tivra::Lerp(tivra::Color(1, 1, 1, 0.85f), tivra::Color(c.r, c.g, c.b, 1),
                               std::min(c.a / 0.55f, 1.0f));
        };
    }
    e.quota = [b, self](const char* what) {
        if (BoardView* v = b.TryGet()) {
            v->Quota(what);
        }
        BubblesScreens* s = self.TryGet();
        UIQuotaPanel* panel = s ? s->quotaPanel.TryGet() : nullptr;
        BubblePopperWorld* w = s ? s->World() : nullptr;
        if (!panel || !w || !w->match) {
            return;
        }
        // The copy into a string makes the comparisons below go by the characters; comparing the
        // bare pointers would not. A name that matches none of them has reached the view but
        // leaves the panel as it is.
        const std::string event = what;
        if (event == "success") {
            panel->TriggerQuotaSuccess();
        } else if (event == "failed") {
            panel->TriggerQuotaFailed();
        } else if (event == "reload") {
            panel->TriggerQuotaReload(w->match->RoundQuota(), 0.25f);
        } else if (event == "drop") {
            panel->QuickRowDrop();
        }
    };
    e.dropLine = [b](int rows, bool instantly) {
        if (BoardView* v = b.TryGet()) {
            v->DropLine(rows, instantly);
        }
    };
    e.colorsCleared = [self](const std::vector<int>& colors, int points) {
        BubblesScreens* s = self.TryGet();
        if (!s) {
            return;
        }
        s->HandleColorsCleared(colors, points);
    };
    e.powerupStored = [self](int slot, int definitionId, glm::vec2 from) {
        BubblesScreens* s = self.TryGet();
        BubblePopperWorld* w = s ? s->World() : nullptr;
        // Once the match stops playing, a stored powerup is neither shown on its way nor
        // explained.
        if (!w || !w->match || !w->match->Playing()) {
            return;
        }
        // Its name is not announced here but in powerupLanded, set in BoardReady, when the view
        // reports it in its slot. The view hears of it before the explanation, which may open the
        // tutorial and hold the clock.
        if (BoardView* v = s->board.TryGet()) {
            v->PowerupCollected(slot, definitionId, from);
        }
        // The first powerup of each kind a player collects is explained, once, unless the tutorials were skipped.
        s->OnPowerupAquired(definitionId);
    };
    e.bubbleReplaced = [b](int slot, int oldColor) {
        if (BoardView* v = b.TryGet()) {
            v->BubbleReplaced(slot, oldColor);
        }
    };
    e.powerupActivated = [self](int definitionId, int) {
        if (BubblesScreens* s = self.TryGet()) {
            // The powerup's sparkle on the bubble it went onto.
            BubblePopperWorld* w = s->World();
            BoardView* v = s->board.TryGet();
            const PowerupDefinition* d =
                w && w->match ? w->match->Config().GetPowerupDefinition(definitionId) : nullptr;
            // A definition is found only through a world with a match, so testing d covers both.
            // The slot count is tested because an empty hopper has no position to ask for.
            if (v && d && w->match->GetHopper().SlotCount() > 0) {
                const Hopper& h = w->match->GetHopper();
                v->PowerupParticles(d->Powerup, h.SlotPosition(h.PositionIndex()));
            }
        }
    };
    // A stacked powerup's level: its own sound is the one of the powerup going on.
    e.message = [self](const std::string& text) {
        if (BubblesScreens* s = self.TryGet()) {
            s->QueuePowerupMessage(text, false);
        }
    };
    e.appliedAtOnce = [self](const std::string& text) {
        if (BubblesScreens* s = self.TryGet()) {
            // Queued with the same collected flag as a powerup whose name powerupLanded announces.
            s->EnqueuePowerupMessage({.text = text, .collected = true});
        }
    };
    e.overflowMessages = [self](int overflowCount, int points, const std::string& messagePrefix) {
        if (BubblesScreens* s = self.TryGet()) {
            s->HandleOverflowMessages(overflowCount, points, messagePrefix);
        }
    };
    e.sound = [self](const char* key) {
        if (BubblesScreens* s = self.TryGet()) {
            s->PlaySound(key);
        }
    };
    e.placeEffect = [b](const ParticleEffectTemplate& effect, glm::vec2 at, float scale) {
        if (BoardView* v = b.TryGet()) {
            v->PlaceEffect(effect, at, scale);
        }
    };
    e.placeLine = [b](const LineEffectTemplate& line, const std::vector<glm::vec2>& points) {
        if (BoardView* v = b.TryGet()) {
            v->PlaceLightningLine(line, points);
        }
    };
    e.shake = [b, self](EPowerup kind, float strength) {
        if (BoardView* v = b.TryGet()) {
            v->Shake(strength);
        }
        if (BubblesScreens* s = self.TryGet()) {
            // Every kind other than Bomb sounds as lightning, so a new kind that shakes the board
            // needs its own case here.
            s->PlaySound(kind == EPowerup::Bomb ? "Bomb" : "Lightning");
        }
    };
}

void BubblesScreens::ResetScore(const Match& m) {
    UIScorePanel* sc = scorePanel.TryGet();
    if (!sc) {
        return;
    }
    // The puzzle family's score is the share of its board cleared: the label shows that share of the round, read
    // as it counts.
    std::function<std::string(int)> format;
    if (IsPuzzleFamily(m.Mode())) {
        // The label's number is ignored: the text is made from the match's round score at the
        // moment it is asked for, and from 0 when there is no match.
        format = [self = Ref<BubblesScreens>(this)](int) {
            BubblesScreens* s = self.TryGet();
            BubblePopperWorld* w = s ? s->World() : nullptr;
            return PuzzleScoreText(w && w->match ? w->match->GetScore().GetRoundScore().PuzzleModePercentage10 : 0);
        };
    }
    // Outside the puzzle family the function is empty, so StartRound has to accept an empty one.
    sc->StartRound(std::move(format));
}

// Keeps one looping sound going for as long as the flying bubble slides. It is meant to be called
// again and again: a call that finds nothing changed leaves the sound alone.
void BubblesScreens::SoundSlide(float dt) {
    BubblePopperWorld* w = World();
    const Match* m = w ? w->match.get() : nullptr;
    const std::optional<BubbleId> f = m ? m->FlyingBubble() : std::nullopt;
    // f holds a value only when m exists, so m is not read when null. A dt of 0 ends the loop too,
    // and a later call with time passing starts it afresh if the bubble still slides.
    if (!f || !m->GetBoard().Get(*f).isSliding || dt <= 0) {
        if (tivra::AudioSource* loop = soundPoolRef.TryGet()) {
            loop->Stop();
        }
        soundPoolRef = {};
        return;
    }
    // A source already held means the loop is running; without this return each call would raise
    // another loop on top of it.
    if (soundPoolRef.TryGet()) {
        return;
    }
    // The loop is the grease's own, as its feedback names it.
    const PowerupDefinition* grease = m->Config().GetPowerupDefinition(EPowerup::Grease);
    const std::optional<FeedbackData> feedback = grease ? GetFeedbackOverride(m->Config(), grease->Id) : std::nullopt;
    if (feedback && !feedback->SoundPowerupLoop.empty()) {
        // The source comes back through the callback. Until one does, soundPoolRef stays empty and
        // the next call during the slide raises the event again.
        w->audioSO.Sound2DLoopingEvent.Raise(
            std::string(feedback->SoundPowerupLoop),
            Tivra3PrimeCommon::WhileAlive(
                this, [](BubblesScreens& s, tivra::Ref<tivra::AudioSource> source) { s.soundPoolRef = source; }));
    }
}

void BubblesScreens::PowerupSelected() {
    if (BubblePopperWorld* w = World()) {
        w->feedback.OnPowerupSelected();
    }
}

void BubblesScreens::PowerupReleased(PowerupRelease state) {
    if (BubblePopperWorld* w = World()) {
        w->feedback.OnPowerupReleased(state);
    }
}

void BubblesScreens::PopInventory() {
    // The view remembers whether it has popped, so repeated calls pop and sound once.
    if (BoardView* v = board.TryGet(); v && !v->InventoryPopped()) {
        v->PopInventory();
        PlaySound("Pop");
    }
}

float BubblesScreens::TriggerFallingBubbles() {
    BoardView* v = board.TryGet();
    // The caller gets the view's own figure, or 0 when there is no view.
    return v ? v->TriggerFallingBubbles() : 0;
}

}  // namespace Tivra3PrimeBubblePopper
