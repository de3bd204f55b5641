// Power-ups in play: the kick's card offered as a spot is set up, a card collected into a slot (or acting at once),
// and what each type changes as it starts and ends.
#include <algorithm>

#include "engine/scene/scene_object.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_controller.h"
#include "games/fieldgoal/world/game_delegates.h"
#include "games/fieldgoal/world/goal.h"
#include "games/fieldgoal/world/pigeon.h"
#include "games/fieldgoal/world/player_jig.h"
#include "games/fieldgoal/world/powerup_cards.h"
#include "games/fieldgoal/world/powerup_mgr.h"

namespace Tivra3PrimeFieldGoalKicker {

// Returns before any draw in a daily kick or with the bird turned off, so the main stream is not
// advanced for a bird that won't appear.
void GameController::SpawnPigeon() {
    FGWorld* w = world.TryGet();
    PigeonMgr* p = pigeons.TryGet();
    if (!w || !p || w->Config().DailyKick.Get() || w->Config().DisablePigeon.Get() || !w->MainStream()) {
        return;
    }
    // Looks the world up at each request instead of keeping the stream's pointer, so a bird that
    // outlives the world gets null.
    Pigeon* bird = p->Spawn([worldRef = tivra::Ref<FGWorld>(w)] {
        const FGWorld* live = worldRef.TryGet();
        return live ? live->MainStream() : nullptr;
    });
    if (!bird) {
        return;
    }
    // The bird's callbacks hold a Ref and look the controller up on each call, so they do nothing
    // once it is gone.
    tivra::Ref<GameController> self(this);
    bird->onExploded = [self](Pigeon& pigeon) {
        if (GameController* gc = self.TryGet()) {
            gc->OnPigeonExploded(pigeon);
        }
    };
    bird->playSound = [self](const std::string& key) {
        if (GameController* gc = self.TryGet(); gc && gc->world) {
            gc->world->View().PlaySound(key);
        }
    };
}

// Called from Scare once the bird is Exploded; its object is only deactivated, so its position can
// still be read for the event. Outside the Game state a hit earns nothing and sends no event.
void GameController::OnPigeonExploded(Pigeon& pigeon) {
    FGWorld* w = world.TryGet();
    if (!w || gameState != EGameState::Game) {
        return;
    }
    Announce(PigeonExplodedRewards(w->gameState, w->Config(), IsPowerupActive(EPowerupType::DoubleScore)));
    w->Delegates().EmitPigeonExploded(&pigeon, pigeon.Owner().Position());
    ReportPartialScore();
}

namespace {
// Frames a collected power-up waits for a slot to come free before it is lost.
constexpr int kBindAttempts = 100;
}  // namespace

bool GameController::IsPowerupActive(EPowerupType type) const {
    const PowerupMgr* m = powerups.TryGet();
    return m && m->IsPowerupTypeActive(type);
}

// Joins the manager and the cards to this controller, which neither of them knows. Nothing is
// wired unless both exist. Each callback goes through a Ref and falls back to a harmless answer,
// such as no strikes or no kick in flight.
void GameController::WirePowerups() {
    PowerupMgr* m = powerups.TryGet();
    PowerupWHud* c = cards.TryGet();
    if (!m || !c) {
        return;
    }
    tivra::Ref<GameController> self(this);
    m->kickInFlight = [self] {
        const GameController* gc = self.TryGet();
        return gc && IsShotState(gc->State());
    };
    m->strikes = [self] {
        const GameController* gc = self.TryGet();
        return gc && gc->world ? gc->world->gameState.Strikes() : 0;
    };
    m->onActivated = [self](int slot, EPowerupType type) {
        if (GameController* gc = self.TryGet()) {
            // The controller applies the effect before the event goes out, so listeners find it in
            // place; finishing keeps the same order.
            gc->OnPowerupActivated(slot, type);
            if (FGWorld* w = gc->world.TryGet()) {
                w->Delegates().EmitPowerupActivated(slot, type);
            }
        }
    };
    m->onFinished = [self](EPowerupType type) {
        if (GameController* gc = self.TryGet()) {
            gc->OnPowerupFinished(type);
            if (FGWorld* w = gc->world.TryGet()) {
                w->Delegates().EmitPowerupFinished(type);
            }
        }
    };
    m->onKickCollected = [self](int count) {
        if (GameController* gc = self.TryGet(); gc && gc->world) {
            // Keeps the best count of the game: kicks collecting 1, 3 and 2 cards leave 3.
            gc->world->gameState.MaxPowerUpInSingleKick = std::max(gc->world->gameState.MaxPowerUpInSingleKick, count);
        }
    };
    c->timersRun = [self] {
        const GameController* gc = self.TryGet();
        return gc && gc->State() != EControlState::Idle && gc->State() != EControlState::BeforeFirstAction &&
               gc->State() != EControlState::Fini;
    };
    c->onPickup = [self](const PowerupTuning& tuning, tivra::Vec3 at) {
        if (GameController* gc = self.TryGet()) {
            gc->OnCardPickup(tuning, at);
        }
    };
}

// Offers the cards for the present kick. An offer is dropped when GetAvailableTarget finds no free
// card, and a daily kick gets none. Card choice uses the secondary stream, so it leaves the main
// stream's draws as they are.
void GameController::SpawnPowerups() {
    FGWorld* w = world.TryGet();
    PowerupWHud* c = cards.TryGet();
    if (!w || !c || w->Config().DailyKick.Get()) {
        return;
    }
    const EGameMode mode = w->Config().GameMode();
    const KickSpec& spec = KickAt(KickSpecs, w->gameState.KickIndex());
    auto spawn = [&](EPowerupType type, int index) {
        const int card = c->GetAvailableTarget(index, w->SecondaryStream());
        if (card >= 0) {
            c->Activate(card, w->powerupLibrary->GetTuning(mode, type));
        }
    };
    if (spec.PowerupType != EPowerupType::_INVALID) {
        spawn(spec.PowerupType, spec.PowerUpTargetHudIndex);
    }
    // Checked after the kick's own card, so a SurvivalExtension just placed, or one still hanging
    // from before, is not doubled. The index -1 asks for a drawn card.
    if (mode == EGameMode::Survival && !c->HasTargetWithPowerup(EPowerupType::SurvivalExtension)) {
        spawn(EPowerupType::SurvivalExtension, -1);
    }
}

void GameController::OnCardPickup(const PowerupTuning& tuning, tivra::Vec3 at) {
    FGWorld* w = world.TryGet();
    PowerupMgr* m = powerups.TryGet();
    if (!w || !m) {
        return;
    }
    w->View().PlaySound(w->globalConfig->PowerupCollect);
    // A power-up that acts on pickup skips the slots, so full slots cannot hold it back.
    if (tuning.ActivateOnPickup) {
        w->View().PlaySound(w->globalConfig->PowerupUse);
        m->ActivatePowerupUpByType(tuning.Type);
        return;
    }
    // Queued even when a slot may be free, so there is a single path into the slots. The first try
    // follows at once: if it fails, 99 of the 100 remain.
    pendingPickups.push_back({tuning.Type, at, kBindAttempts});
    BindPending();
}

// Tries each waiting pickup once, oldest first, so the earliest collected gets the first chance at
// a slot. Success sets framesLeft to 0 and failure takes one off; either way an entry at 0 is
// dropped at the end.
void GameController::BindPending() {
    FGWorld* w = world.TryGet();
    PowerupMgr* m = powerups.TryGet();
    if (!w || !m) {
        return;
    }
    for (PendingPickup& p : pendingPickups) {
        const int slot = m->AddPowerup(p.type);
        if (slot >= 0) {
            p.framesLeft = 0;
            // The flight may end after the manager is gone; then there is no bind, event or sound.
            // Until CompleteBind runs, the slot has been given out but its binding is not
            // complete.
            tivra::Ref<PowerupMgr> mgr(m);
            w->View().FlyPowerupToSlot(slot, p.at, [mgr, slot, w] {
                if (PowerupMgr* live = mgr.TryGet()) {
                    live->CompleteBind(slot);
                    w->Delegates().EmitPowerupSlotBound(slot);
                    w->View().PlaySound(w->globalConfig->PowerupInSlot);
                }
            });
        } else {
            p.framesLeft -= 1;
        }
    }
    // Erased after the loop, since erasing inside it would invalidate the loop's iterators.
    std::erase_if(pendingPickups, [](const PendingPickup& p) { return p.framesLeft <= 0; });
}

// The slot's range is checked before Slot is called. A power-up whose type is already active is
// refused and stays in its slot for later, with no sound.
void GameController::UsePowerupSlot(int slot) {
    PowerupMgr* m = powerups.TryGet();
    FGWorld* w = world.TryGet();
    if (!m || !w || gameState != EGameState::Game || slot < 0 || slot >= PowerupMgr::kSlots) {
        return;
    }
    const PowerupSlot& s = m->Slot(slot);
    if (s.state != PowerupSlot::EState::Idle || m->IsPowerupTypeActive(s.Type)) {
        return;
    }
    w->View().PlaySound(w->globalConfig->PowerupUse);
    m->ActivatePowerupBySlotIndex(slot);
}

// Applies what a power-up changes as it starts. WidePosts, NoWind and GoldenBall switch something
// on that OnPowerupFinished switches off; the flags move the kicker; all other types go to
// ApplyPowerup at once.
void GameController::OnPowerupActivated(int slot, EPowerupType type) {
    FGWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    switch (type) {
        case EPowerupType::WidePosts:
            if (Goal* g = goal.TryGet()) {
                g->SetIsWide(true);
            }
            // The posts' widening scares a perched bird up.
            if (PigeonMgr* p = pigeons.TryGet(); p && p->Current() && p->Current()->State() == Pigeon::EState::Idle) {
                p->Current()->Scare(nullptr);
            }
            break;
        case EPowerupType::NoWind:
            SetWindSuppressed(true);
            break;
        case EPowerupType::GoldenBall:
            // A ball already in flight turns golden too; the goal's target shows whether or not
            // there is one.
            if (Ball* ball = liveBall.TryGet(); ball && ball->State() == Ball::EState::Live) {
                ball->SetGoldenBall(true);
            }
            if (Goal* g = goal.TryGet(); g && g->GoldenBallTarget) {
                g->GoldenBallTarget->SetActive(true);
            }
            break;
        case EPowerupType::Flag15:
        case EPowerupType::Flag10:
        case EPowerupType::Flag5:
            // The kicker comes closer for this kick; it is still scored from the spot as it was set up.
            if (PlayerJig* j = jig.TryGet()) {
                // From 40 yards Flag15 moves the kick to 25, Flag10 to 30 and Flag5 to 35, never
                // below kShotYardsMinimum. The lateral 0 also brings the kicker to the middle, and
                // MoveToShot sets an idle ball on the moved tee.
                const float closer = type == EPowerupType::Flag15 ? 15.0f : type == EPowerupType::Flag10 ? 10.0f : 5.0f;
                j->MoveToShot(std::max(j->ShotYards() - closer, float(DataLockerConfig::kShotYardsMinimum)), 0);
            }
            break;
        default:
            Announce(
                ApplyPowerup(w->gameState, w->Config(), *w->tuning, type, IsPowerupActive(EPowerupType::DoubleScore)));
            ReportPartialScore();
            break;
    }
    w->View().PowerupsChanged();
}

// Undoes only the three lasting effects. A flag's shorter distance is not restored here, and
// points already given stay. The goal and the wind are reset even without a world; only the view's
// refresh needs one.
void GameController::OnPowerupFinished(EPowerupType type) {
    FGWorld* w = world.TryGet();
    if (type == EPowerupType::WidePosts) {
        if (Goal* g = goal.TryGet()) {
            g->SetIsWide(false);
        }
    } else if (type == EPowerupType::NoWind) {
        SetWindSuppressed(false);
    } else if (type == EPowerupType::GoldenBall) {
        if (Goal* g = goal.TryGet(); g && g->GoldenBallTarget) {
            g->GoldenBallTarget->SetActive(false);
        }
    }
    if (w) {
        w->View().PowerupsChanged();
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
