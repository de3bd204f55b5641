/*
 * Moves players round the diamond in two stages: RunBases settles every destination and scorer at
 * once, then UpdateRunner, called per runner and frame, plays the run out leg by leg. A base's
 * m_batter marks where a player stands or will end and is rewritten in the settling pass; m_runner
 * is the short claim that makes a following runner wait. Paths, timers and start points sit in
 * RunData entries that Data makes on first use and Forget erases. A run ends through ExitRunning
 * or Forget, which take the actor off the lists IsBasesReady tests.
 */
#include "games/homerun/field/bases.h"

#include <algorithm>
#include <limits>

#include "games/homerun/field/layout.h"

namespace Tivra3PrimeBaseball {

// The erase needs the old runner, so the assignment comes last. Putting one runner straight over
// another leaves the old one in m_runners.
void BaseballBase::SetRunner(Actor* runner) {
    if (!runner && m_runner) {
        m_runners.erase(std::remove(m_runners.begin(), m_runners.end(), m_runner), m_runners.end());
    }
    m_runner = runner;
}

// The links are pointers into the vector, so it gets its four bases here; adding or removing one
// later would leave them dangling.
BaseballBases::BaseballBases(FieldContext& context) : context(context), bases(4) {
    const tivra::Vec3 places[] = {Layout::kHome, Layout::kFirst, Layout::kSecond, Layout::kThird};
    for (int i = 0; i < 4; ++i) {
        bases[size_t(i)].index = i;
        bases[size_t(i)].position = places[i];
        bases[size_t(i)].m_nextBase = &bases[size_t((i + 1) % 4)];
        // Adding 3 modulo 4 steps back one base without going negative: for home, (0 + 3) % 4
        // gives 3, third base.
        bases[size_t(i)].m_prevBase = &bases[size_t((i + 3) % 4)];
    }
    bases[0].m_homeBase = true;
}

BaseballBases::~BaseballBases() {
    if (!context.timers) {
        return;
    }
    context.Release(m_homeRunUITimer);
    for (RunData& d : runs) {
        context.Release(d.m_runTimer);
        context.Release(d.m_slideTimer);
    }
}

bool BaseballBases::Contains(const std::vector<Actor*>& list, const Actor* a) {
    return std::find(list.begin(), list.end(), a) != list.end();
}

void BaseballBases::Remove(std::vector<Actor*>& list, const Actor* a) {
    list.erase(std::remove(list.begin(), list.end(), a), list.end());
}

bool BaseballBases::InHomeQueue(const Actor* a) const {
    return Contains(m_runnersForHome, a);
}

// Finds the actor's entry or appends a fresh one. An append may move the entries and Forget's
// erase shifts them, so the reference must not be kept across either.
BaseballBases::RunData& BaseballBases::Data(Actor* actor) {
    for (RunData& d : runs) {
        if (d.actor == actor) {
            return d;
        }
    }
    runs.push_back(RunData{});
    runs.back().actor = actor;
    return runs.back();
}

// Starts at 1 so that the batter at home is not counted; the result is 0 to 3.
int BaseballBases::LoadedBaseCount() const {
    int count = 0;
    for (size_t i = 1; i < bases.size(); ++i) {
        count += bases[i].m_batter ? 1 : 0;
    }
    return count;
}

// A null player gets home. At equal distances the later base wins, because the test is <=.
BaseballBase& BaseballBases::ClosestBase(const Actor* player) {
    if (!player) {
        return HomeBase();
    }
    BaseballBase* best = &bases[0];
    float bestDistance = std::numeric_limits<float>::max();
    for (BaseballBase& b : bases) {
        const float d = glm::length(b.position - player->position);
        if (d <= bestDistance) {
            bestDistance = d;
            best = &b;
        }
    }
    return *best;
}

void BaseballBases::RunBases(int n) {
    m_homeRunnersCount = 0;
    m_runnerCount = 0;
    m_totalActiveRunners = 0;
    m_activeRunners.clear();
    m_checkLastRunner = true;
    // Scorers are found while each m_batter still shows the positions before the hit; the loop
    // below rewrites them.
    CheckHomeRuns(n);
    // From third back to home, so a leading runner has left his base before the one behind is put
    // on it. The other way round, with n = 1, the batter would overwrite first's m_batter, and the
    // loop would then meet him there and move him again.
    for (int index = 3; index >= 0; --index) {
        QueryRunner(n, bases[size_t(index)].m_batter);
    }
    // A separate pass, because CalculatePath picks the home-run route by the size of
    // m_activeRunners, which must be complete by then.
    const std::vector<Actor*> moving = m_activeRunners;
    for (Actor* player : moving) {
        player->SetState("ActorRunningState");
        EnterRunning(Data(player));
    }
}

// Walks each player n bases on and queues him if he reaches home. With n = 2 a runner on second
// gets there, while one on first stops at third; with n = 4 the batter himself comes round.
void BaseballBases::CheckHomeRuns(int n) {
    m_runnersForHome.clear();
    for (int index = 3; index >= 0; --index) {
        BaseballBase* base = &bases[size_t(index)];
        Actor* player = base->m_batter;
        if (!player) {
            continue;
        }
        for (int step = 0; step < n; ++step) {
            base = base->m_nextBase;
            if (base == &bases[0] && !Contains(m_runnersForHome, player)) {
                m_runnersForHome.push_back(player);
                ++m_homeRunnersCount;
                break;
            }
        }
    }
}

// The same walk as CheckHomeRuns, but it changes nothing and leaves out players already queued for
// home.
int BaseballBases::QueryHomeruns(int n) const {
    int count = 0;
    for (int index = 3; index >= 0; --index) {
        const BaseballBase* base = &bases[size_t(index)];
        const Actor* player = base->m_batter;
        if (!player) {
            continue;
        }
        for (int step = 0; step < n; ++step) {
            base = base->m_nextBase;
            if (base == &bases[0]) {
                if (!Contains(m_runnersForHome, player)) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

// Moves the player's m_batter mark to his new base. A scorer loses the mark and keeps his old
// m_base until EnterRunning sends him home. With n = 0 he is counted in m_totalActiveRunners but
// does not move.
void BaseballBases::QueryRunner(int n, Actor* player) {
    if (!player) {
        return;
    }
    ++m_totalActiveRunners;
    BaseballBase* current = player->m_base;
    for (size_t round = 0; round < bases.size() && current; ++round) {
        if (current->m_batter && n > 0) {
            BaseballBase* destination = current;
            for (int step = 0; step < n; ++step) {
                destination = destination->m_nextBase;
                if (destination == &bases[0]) {
                    break;
                }
            }
            if (player->m_base) {
                player->m_base->m_batter = nullptr;
            }
            if (!Contains(m_activeRunners, player)) {
                m_activeRunners.push_back(player);
            }
            if (destination != &bases[0]) {
                destination->m_batter = player;
                destination->SetRunner(nullptr);
                player->m_base = destination;
            }
            return;
        }
        current = current->m_nextBase;
    }
}

void BaseballBases::EnterRunning(RunData& d) {
    Actor* batter = d.actor;
    if (!d.m_originBase) {
        d.m_originBase = &ClosestBase(batter);
    }
    if (context.Hooks().HomeRunHit()) {
        homeRunOverride = true;
    }
    d.m_runoffPos = d.m_originBase->position;
    // Must come before CalculatePath, which traces the route back from m_base.
    if (Contains(m_runnersForHome, batter)) {
        batter->SetBase(&HomeBase());
    }
    CalculatePath(d);
    if (batter->holdsBat) {
        batter->holdsBat = false;
        context.Hooks().PlaySound("BatDrop");
        context.Hooks().PlaySound("BatterRun");
    }
    d.m_timerName.clear();
    d.m_sliding = false;
}

// Collects bases backwards from the destination to the origin, then reverses them so that the
// front is the next base. A batter bound for second gathers second and first, and runs first,
// second.
void BaseballBases::CalculatePath(RunData& d) {
    Actor* batter = d.actor;
    d.m_path.clear();
    BaseballBase* base = batter->m_base;
    while (base && base != d.m_originBase) {
        d.m_path.push_back(base);
        base->m_runners.push_back(batter);
        base = base->m_prevBase;
    }
    // For a batter who starts and ends at home the walk above collects nothing, so the lap is
    // spelled out. With three or fewer movers it skips second: first, third, home. With four it
    // touches every base.
    if (base == &HomeBase() && Contains(m_runnersForHome, batter)) {
        if (m_activeRunners.size() <= 3) {
            d.m_path.insert(d.m_path.end(), {&HomeBase(), &ThirdBase(), &FirstBase()});
        } else if (m_activeRunners.size() == 4) {
            d.m_path.insert(d.m_path.end(), {&HomeBase(), &ThirdBase(), &SecondBase(), &FirstBase()});
        }
    }
    std::reverse(d.m_path.begin(), d.m_path.end());
}

bool BaseballBases::SlideHome(const Actor* a) const {
    return m_runnersForHome.size() == 1 && m_runnersForHome[0] == a;
}

void BaseballBases::AddScore() {
    context.store->SetInt("runnershome", context.GetInt("runnershome", 0) + 1);
    context.Hooks().RunnerHome();
}

// Runs one leg towards the front of m_path. A free base is claimed and the leg's timer restarted;
// while another runner holds it, the method returns before moving the actor, so he waits where he
// is. UpdateRunner must have set m_timerName first, or no claim is made.
void BaseballBases::RunToBase(RunData& d) {
    if (d.m_path.empty()) {
        return;
    }
    Actor* a = d.actor;
    BaseballBase* b = d.m_path.front();
    if (!b->m_runner && !d.m_timerName.empty()) {
        b->SetRunner(a);
        d.m_hasLeftBase = true;
        context.Release(d.m_runTimer);
        d.m_runTimer = context.Timer(d.m_timerName);
    }
    if (!d.m_runTimer || b->m_runner != a) {
        return;
    }
    // The offset starts the leg part way along: with 0.5 on the home leg, a timer at 0.25 gives t
    // = 0.75.
    float t = std::min(d.m_runTimer->NormalisedTime() + d.m_timerOffset, 1.0f);
    t = t < 0 ? 0 : t;
    const tivra::Vec3 dest = b->position + d.m_destOffset;
    a->position = d.m_runoffPos + (dest - d.m_runoffPos) * t;
    a->m_fadeEndPosition = dest;
    // A leg that starts on its own base, as for a runner put there off screen, has no direction to
    // face.
    if (glm::length(b->position - d.m_runoffPos) > std::numeric_limits<float>::min()) {
        a->LookAlong(b->position - d.m_runoffPos);
    }
    // Arrival frees the base for the runner behind and makes this point the start of the next leg.
    // The timer begun here is replaced when the next base is claimed.
    if (glm::length(a->position - dest) < 0.1f) {
        d.m_runoffPos = a->position;
        b->SetRunner(nullptr);
        d.m_path.erase(d.m_path.begin());
        context.Release(d.m_runTimer);
        d.m_runTimer = context.Timer("cfg_base_run_time");
    }
}

// The base he was bound for becomes the origin of his next run, where CalculatePath will stop
// tracing back.
void BaseballBases::ExitRunning(RunData& d) {
    context.Release(d.m_runTimer);
    Remove(m_activeRunners, d.actor);
    Remove(m_runnersForHome, d.actor);
    if (d.actor->m_base) {
        d.m_originBase = d.actor->m_base;
    }
}

void BaseballBases::EnterSlide(RunData& d) {
    ExitRunning(d);
    d.actor->SetState("ActorSlideState");
    context.Hooks().PlaySound("RunnerSlide");
    context.Release(d.m_slideTimer);
    d.m_slideTimer = context.Timer("cfg_base_slide_time");
    d.m_slideBeginPosition = d.actor->position;
    d.m_slideEndPosition =
        HomeBase().position + d.actor->Forward() * float(context.GetDouble("cfg_batterSlideDistance", 2.8));
    // ExitRunning has just taken him off this list; he goes back on so that IsBasesReady stays
    // false until Forget ends the slide.
    m_activeRunners.push_back(d.actor);
}

void BaseballBases::EnterIdle(RunData& d) {
    ExitRunning(d);
    d.actor->SetState("ActorRunnerIdleState");
    if (d.actor->m_base) {
        d.actor->LookAlong(d.actor->m_base->m_nextBase->position - d.actor->position);
    }
}

// The timers are released before the entry holding their pointers is erased. A caller's RunData
// reference is no longer valid afterwards, so UpdateRunner does not touch d again after this call.
void BaseballBases::Forget(Actor* runner) {
    runner->destroyed = true;
    Remove(m_activeRunners, runner);
    Remove(m_runnersForHome, runner);
    for (BaseballBase& b : bases) {
        if (b.m_batter == runner) {
            b.m_batter = nullptr;
        }
        if (b.m_runner == runner) {
            b.SetRunner(nullptr);
        }
        Remove(b.m_runners, runner);
    }
    for (auto it = runs.begin(); it != runs.end(); ++it) {
        if (it->actor == runner) {
            context.Release(it->m_runTimer);
            context.Release(it->m_slideTimer);
            runs.erase(it);
            break;
        }
    }
}

void BaseballBases::UpdateRunner(Actor& actor) {
    RunData& d = Data(&actor);
    if (actor.InState("ActorSlideState")) {
        if (d.m_slideTimer) {
            const float n = d.m_slideTimer->NormalisedTime();
            const float t = std::clamp(n, 0.0f, 1.0f);
            actor.position = d.m_slideBeginPosition + (d.m_slideEndPosition - d.m_slideBeginPosition) * t;
            actor.m_fadeEndPosition = d.m_slideEndPosition;
            if (n == 1) {
                Forget(&actor);
            }
        }
        return;
    }
    if (!actor.InState("ActorRunningState")) {
        return;
    }
    // RunToBase raised the flag when he claimed a base in an earlier frame, so m_runnerCount
    // counts claims for UpdateDisplay.
    if (d.m_hasLeftBase) {
        d.m_hasLeftBase = false;
        ++m_runnerCount;
    }
    if (!d.m_path.empty()) {
        BaseballBase* next = d.m_path.front();
        d.m_timerName = next == &HomeBase() ? "cfg_base_homerun_time" : "cfg_base_run_time";
        if (d.m_runTimer) {
            d.m_timerOffset = 0;
            // A runner no one can see is put on first at once, or runs to third from there.
            if (next == &Base(1) && context.Hooks().IsOffScreen(actor.id, actor.position)) {
                // Both ends of the leg are now first base, so RunToBase puts him there whatever t
                // is.
                d.m_runoffPos = Base(1).position;
                d.m_timerOffset = d.m_runTimer->NormalisedTime();
            } else if (next == &Base(3) && context.Hooks().IsOffScreen(actor.id, actor.position)) {
                d.m_runoffPos = Base(3).position;
            }
            if (next == &HomeBase()) {
                actor.m_runningHome = true;
                d.m_timerOffset = 0.5f;
                const float slide = float(context.GetDouble("cfg_batterSlideDistance", 2.8));
                d.m_destOffset = actor.Forward() * slide;
                // A lone scorer leaves the run once he is within the slide distance. He scores
                // here because the return skips the scoring at the end of the path.
                if (SlideHome(&actor) && glm::length(actor.position - HomeBase().position) < slide) {
                    AddScore();
                    d.m_path.clear();
                    d.m_sliding = true;
                    EnterSlide(d);
                    return;
                }
            }
        }
        RunToBase(d);
    }
    // Reached in the same frame as the last arrival. A scorer passes through idle, which takes him
    // off the moving lists, before he scores and is forgotten.
    if (d.m_path.empty() && !d.m_sliding) {
        EnterIdle(d);
        if (actor.m_base == &HomeBase()) {
            AddScore();
            Forget(&actor);
        }
    }
}

// The index must be 0 to 3, as it is not checked. Setting m_originBase makes his next run start
// from this base instead of an earlier origin or the one ClosestBase would find.
void BaseballBases::PlaceRunner(Actor& runner, int base) {
    runner.SetBase(&bases[size_t(base)]);
    runner.position = bases[size_t(base)].position;
    runner.SetState("ActorRunnerIdleState");
    Data(&runner).m_originBase = &bases[size_t(base)];
    OnBaseArrival(bases[size_t(base)]);
}

void BaseballBases::OnBaseArrival(BaseballBase& b) {
    context.Hooks().QueueBaseAnimation(b.index, "PopIn");
}

void BaseballBases::OnBaseDeparture(BaseballBase& b) {
    if (!b.m_runner || homeRunOverride) {
        context.Hooks().QueueBaseAnimation(b.index, "PopOut");
    }
}

void BaseballBases::UpdateDisplay() {
    if (!context.Hooks().HomeRunHit()) {
        // Waits until the claims match the movers, so the markers change together. With two movers
        // the count reaches 2, their claims on first and second bring it back to 0, and two more
        // claims start the next step.
        if (m_runnerCount != m_totalActiveRunners || m_runnerCount == 0) {
            return;
        }
        for (BaseballBase& b : bases) {
            if (b.m_runner && !b.m_homeBase) {
                OnBaseDeparture(*b.m_prevBase);
                OnBaseArrival(b);
                --m_runnerCount;
            } else if (b.m_runner && b.m_homeBase && !b.m_prevBase->m_runner && m_checkLastRunner) {
                // Third's marker goes out once per RunBases, when someone is running home and
                // nobody is still claiming third.
                OnBaseDeparture(*b.m_prevBase);
                m_checkLastRunner = false;
            }
        }
        return;
    }
    if (!homeRunOverride) {
        return;
    }
    if (!m_homeRunUITimer) {
        m_homeRunUITimer = context.Timer("cfg_homeRunUI_time");
    }
    // Each expiry pops one marker in and out and moves on a base. After third the position returns
    // to 0, and clearing homeRunOverride ends the lap.
    if (m_homeRunUITimer->IsFinished()) {
        OnBaseArrival(bases[size_t(basePosition)]);
        OnBaseDeparture(bases[size_t(basePosition)]);
        ++basePosition;
        context.Release(m_homeRunUITimer);
        if (basePosition >= int(bases.size())) {
            basePosition = 0;
            homeRunOverride = false;
        }
    }
}

}  // namespace Tivra3PrimeBaseball
