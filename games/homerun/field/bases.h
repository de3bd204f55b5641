#pragma once
// The diamond: home plate, first, second and third, each knowing the player who stands on it or is bound for it
// and the runner claiming it. A hit with bases to run decides in one pass who ends where and who scores; each
// moving player then runs base by base, claiming the next base before he leaves, waiting while a runner ahead
// holds it, and scoring when he reaches home. A lone scorer slides into the plate.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/homerun/field/actors.h"
#include "games/homerun/field/field_context.h"

namespace Tivra3PrimeBaseball {

class BaseballBase {
public:
    int index = 0;
    tivra::Vec3 position{0};
    bool m_homeBase = false;
    // The bases link to each other within one list, made once; the actors are the environment's, and a base
    // lets go of one before it goes.
    BaseballBase* m_nextBase = nullptr;
    BaseballBase* m_prevBase = nullptr;
    Actor* m_batter = nullptr;
    Actor* m_runner = nullptr;
    std::vector<Actor*> m_runners;

    // The runner replaced by none leaves this base's list first.
    void SetRunner(Actor* runner);
};

class BaseballBases {
public:
    explicit BaseballBases(FieldContext& context);
    ~BaseballBases();

    BaseballBase& HomeBase() { return bases[0]; }
    BaseballBase& FirstBase() { return bases[1]; }
    BaseballBase& SecondBase() { return bases[2]; }
    BaseballBase& ThirdBase() { return bases[3]; }
    BaseballBase& Base(int i) { return bases[size_t(i)]; }
    int LoadedBaseCount() const;
    int HomeRunnersCount() const { return m_homeRunnersCount; }

    void RunBases(int baseCount);
    int QueryHomeruns(int baseCount) const;
    bool IsBasesReady() const { return m_activeRunners.empty() && m_runnersForHome.empty(); }
    BaseballBase& ClosestBase(const Actor* player);
    // The players still moving.
    const std::vector<Actor*>& ActiveRunners() const { return m_activeRunners; }
    bool InHomeQueue(const Actor* a) const;

    // One frame of every runner's run, slide or wait, then the diamond display's step.
    void UpdateRunner(Actor& runner);
    void UpdateDisplay();
    // A runner's object goes (home, or the slide's end): he leaves every list.
    void Forget(Actor* runner);
    // A player put on a base by the loaded-bases powerup.
    void PlaceRunner(Actor& runner, int base);

    bool homeRunOverride = false;

    // The diamond display's marker of base `b`: popped in as a runner reaches it; popped out as he leaves, unless a
    // runner is already running to it (the home-run lap pops every base out).
    void OnBaseArrival(BaseballBase& b);
    void OnBaseDeparture(BaseballBase& b);

private:
    struct RunData {
        // The environment's actor and this list's bases, as above.
        Actor* actor = nullptr;
        std::vector<BaseballBase*> m_path;
        BaseballBase* m_originBase = nullptr;
        tivra::Vec3 m_runoffPos{0}, m_destOffset{0};
        float m_timerOffset = 0;
        std::string m_timerName;
        bool m_sliding = false, m_hasLeftBase = false;
        // Lent by the timer manager, which outlives its holders; given back through `Release` when done with.
        Tivra3PrimeAppKit::SafeTimer* m_runTimer = nullptr;
        Tivra3PrimeAppKit::SafeTimer* m_slideTimer = nullptr;
        tivra::Vec3 m_slideBeginPosition{0}, m_slideEndPosition{0};
    };
    RunData& Data(Actor* actor);
    void CheckHomeRuns(int baseCount);
    void QueryRunner(int baseCount, Actor* player);
    void EnterRunning(RunData& d);
    void ExitRunning(RunData& d);
    void CalculatePath(RunData& d);
    void RunToBase(RunData& d);
    void AddScore();
    void EnterSlide(RunData& d);
    void EnterIdle(RunData& d);
    bool SlideHome(const Actor* a) const;
    static void Remove(std::vector<Actor*>& list, const Actor* a);
    static bool Contains(const std::vector<Actor*>& list, const Actor* a);

    FieldContext& context;
    std::vector<BaseballBase> bases;
    std::vector<Actor*> m_runnersForHome;
    int m_homeRunnersCount = 0;
    int m_runnerCount = 0;
    int m_totalActiveRunners = 0;
    bool m_checkLastRunner = false;
    std::vector<Actor*> m_activeRunners;
    // Lent by the timer manager, which outlives its holders; given back through `Release` when done with.
    Tivra3PrimeAppKit::SafeTimer* m_homeRunUITimer = nullptr;
    int basePosition = 0;
    std::vector<RunData> runs;
};

}  // namespace Tivra3PrimeBaseball
