/*
 * Sends points flying to the score, spaced out so that those on one channel do not start on top of
 * each other. A request looks up its kind's tuning and joins that channel's queue; Process lets it
 * go once the channel's block time has passed, and BeginFlyoff hands it to the shared flyoff
 * manager. Configure has to run before flyoffs begin, because it gives that manager the kinds,
 * normal and sped up, that BeginFlyoff later names by number. Changes to the library need another
 * Configure.
 */
#include "games/basketball/ui/bb_flyoff_mgr.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"

namespace Tivra3PrimeBasketball {

using tivra::AnimationCurve;
using tivra::Vec2;
using Tivra3PrimeCommon::EFlyoffMovementPattern;

namespace {

// A sped-up variant's kind on the shared manager: the kind moved past every real one.
constexpr int kSpedUpKind = 100;

// Indexed by the enum's value, so the names have to follow the enum's order. Values outside the
// table, negative ones included, give "_INVALID".
const char* KindName(EFlyoffType type) {
    static const char* const kNames[] = {"NormalShotMade",
                                         "BackboardShotMade",
                                         "SwishShotMade",
                                         "PowerupShotDoubleScore",
                                         "PowerupShotMegaBackboard",
                                         "PowerupShotMegaHoop",
                                         "TimeBonus",
                                         "PerfectRackBonus",
                                         "PerfectGameBonus",
                                         "ShotStreak2",
                                         "ShotStreak3",
                                         "ShotStreak4",
                                         "RackStreak2",
                                         "RackStreak3",
                                         "RackStreak4",
                                         "Powerup",
                                         "PowerupOverflow",
                                         "MoneyShotMade",
                                         "BonusBackboardShotMade"};
    const int i = int(type);
    return i >= 0 && i < int(std::size(kNames)) ? kNames[i] : "_INVALID";
}

// Fills both halves of a tuning: the queue's part (channel, block time, start offset) and the
// motion the shared manager plays. The kind is written to both, and bulge becomes the motion's
// drift.
BBFlyoffTuning Tuning(EFlyoffType type, EFlyoffChannel channel, float block, float delay, float duration, float linger,
                      Vec2 offset = {0, 0}, Vec2 bulge = {0, 0}) {
    BBFlyoffTuning t;
    t.Type = type;
    t.Channel = channel;
    t.ChannelBlockTime = block;
    t.StartPositionOffsetScreen = offset;
    t.motion.Type = type;
    t.motion.MoveStartDelay = delay;
    t.motion.Duration = duration;
    t.motion.LingerTime = linger;
    t.motion.MovementPattern = EFlyoffMovementPattern::ToUIElement;
    t.motion.DriftVel = bulge;
    // Slow away from the start, fast into the score; the rise leads the sideways run.
    t.motion.LerpXCurve = AnimationCurve({{0, 0, 0, 0}, {1, 1, 2.2f, 0}});
    t.motion.LerpYCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    return t;
}

}  // namespace

// The pointer leads into Flyoffs, and queued flyoffs keep it until they start. Changing that list
// while any wait would leave them pointing at dead entries.
const BBFlyoffTuning* BBFlyoffLibrary::GetTuning(EFlyoffType type) const {
    for (const BBFlyoffTuning& t : Flyoffs) {
        if (t.Type == type) {
            return &t;
        }
    }
    return nullptr;
}

BBFlyoffLibrary BBFlyoffLibrary::Shipped() {
    using T = EFlyoffType;
    using C = EFlyoffChannel;
    BBFlyoffLibrary lib;
    // A made shot's points hang over the hoop a moment, then run to the score; a bank bonus beside them on a channel
    // of its own; the streak and rack bonuses leave their callout; the time bonus leaves the clock.
    lib.Flyoffs = {
        Tuning(T::NormalShotMade, C::Score, 0.15f, 0.45f, 0.6f, 0.15f, {0, 0}, {30, 0}),
        Tuning(T::BackboardShotMade, C::Score, 0.15f, 0.45f, 0.6f, 0.15f, {0, 0}, {30, 0}),
        Tuning(T::SwishShotMade, C::Score, 0.15f, 0.45f, 0.6f, 0.15f, {0, 0}, {30, 0}),
        Tuning(T::PowerupShotDoubleScore, C::Score, 0.15f, 0.45f, 0.6f, 0.15f),
        Tuning(T::PowerupShotMegaBackboard, C::Score, 0.15f, 0.45f, 0.6f, 0.15f),
        Tuning(T::PowerupShotMegaHoop, C::Score, 0.15f, 0.45f, 0.6f, 0.15f),
        Tuning(T::TimeBonus, C::Score, 0.2f, 0.35f, 0.8f, 0.2f, {0, -30}, {0, -40}),
        Tuning(T::PerfectRackBonus, C::Cutout, 0.2f, 0.1f, 0.7f, 0.15f, {0, -10}, {-40, 0}),
        Tuning(T::PerfectGameBonus, C::Cutout, 0.2f, 0.1f, 0.7f, 0.15f),
        Tuning(T::ShotStreak2, C::Cutout, 0.2f, 0.1f, 0.7f, 0.15f, {0, -10}, {-40, 0}),
        Tuning(T::ShotStreak3, C::Cutout, 0.2f, 0.1f, 0.7f, 0.15f),
        Tuning(T::ShotStreak4, C::Cutout, 0.2f, 0.1f, 0.7f, 0.15f),
        Tuning(T::RackStreak2, C::Cutout, 0.2f, 0.1f, 0.7f, 0.15f),
        Tuning(T::RackStreak3, C::Cutout, 0.2f, 0.1f, 0.7f, 0.15f),
        Tuning(T::RackStreak4, C::Cutout, 0.2f, 0.1f, 0.7f, 0.15f),
        Tuning(T::Powerup, C::Cutout, 0.2f, 0.1f, 0.7f, 0.15f),
        Tuning(T::PowerupOverflow, C::Cutout, 0.2f, 0.1f, 0.7f, 0.15f),
        Tuning(T::MoneyShotMade, C::Score, 0.15f, 0.55f, 0.65f, 0.2f, {0, 10}, {30, 0}),
        Tuning(T::BonusBackboardShotMade, C::Cutout, 0.15f, 0.55f, 0.65f, 0.2f, {70, 24}, {50, 0}),
    };
    // Finds the entry by the enum's value, so the list above has to keep the enum's order without
    // gaps. A bonus of 25 then reads "BANK +25".
    lib.Flyoffs[size_t(T::BonusBackboardShotMade)].TextFormat = "BANK +{0}";
    return lib;
}

void FlyoffMgr::Configure() {
    Tivra3PrimeCommon::FlyoffManager* m = manager.TryGet();
    if (!m) {
        return;
    }
    m->unscaledTime = true;
    m->pointRangeMinMax = {20, 80};
    m->fontSizeMinMax = {36 * library.overrideScaling, 42 * library.overrideScaling};
    // Emptied first, so that configuring again replaces the kinds instead of adding them twice.
    m->library.Flyoffs.clear();
    for (const BBFlyoffTuning& t : library.Flyoffs) {
        m->library.Flyoffs.push_back(t.motion);
        Tivra3PrimeCommon::FlyoffTuning fast = t.motion;
        // Each kind goes in twice: kind 3 also appears as 103 with its delay, flight and linger
        // shortened by the same factor. The step has to stay larger than the highest kind, or the
        // two sets would collide.
        fast.Type.value = int(t.Type) + kSpedUpKind;
        fast.Duration /= kSpedUpSpeedMultiplier;
        fast.MoveStartDelay /= kSpedUpSpeedMultiplier;
        fast.LingerTime /= kSpedUpSpeedMultiplier;
        m->library.Flyoffs.push_back(fast);
    }
    m->library.ignored = EFlyoffType::_INVALID;
}

void FlyoffMgr::RequestScoreFlyoff(EFlyoffType flyoffType, int score, std::function<Vec2()> start, EPowerupType,
                                   std::function<void()> onFinish, bool instant) {
    // The type of a request that carries no points. Here, as for a kind without tuning, nothing is
    // queued and onFinish is not called.
    if (flyoffType == EFlyoffType::_INVALID) {
        return;
    }
    const BBFlyoffTuning* tuning = library.GetTuning(flyoffType);
    if (!tuning) {
        if (logError) {
            logError(tivra::Format("Unknown flyoff type {0}", KindName(flyoffType)));
        }
        return;
    }
    // By default the score on show grows when the points land. A caller's own onFinish replaces
    // this, so it has to add the points itself if they should count there. The callback is copied
    // now, so replacing addToDisplayedScore later does not affect flyoffs already asked for.
    if (!onFinish) {
        onFinish = [add = addToDisplayedScore, score] {
            if (add) {
                add(score);
            }
        };
    }
    FlyoffSpec spec{tuning, score, std::move(start), std::move(onFinish), instant};
    ChannelData& channel = channels[tuning->Channel];
    channel.Queue.push_back(std::move(spec));
    // Tried at once, so a free channel starts the flyoff without waiting for the next frame.
    Process(channel);
}

void FlyoffMgr::Process(ChannelData& channel) {
    // With a block of 0.15 s, a flyoff begun at 10.0 holds the channel until the time is past
    // 10.15. Setting the block ends the loop too, so one call starts a single flyoff per channel
    // and the rest keep their order.
    while (!channel.Queue.empty() && timeAccum > channel.BlockTime) {
        FlyoffSpec spec = std::move(channel.Queue.front());
        channel.Queue.erase(channel.Queue.begin());
        // The spec is out of the queue and the block is set before it begins, because beginning
        // may run onFinish, which could ask for another flyoff on this same channel.
        channel.BlockTime = timeAccum + spec.tuning->ChannelBlockTime;
        BeginFlyoff(std::move(spec));
    }
}

void FlyoffMgr::BeginFlyoff(FlyoffSpec spec) {
    Tivra3PrimeCommon::FlyoffManager* m = manager.TryGet();
    if (!m) {
        // Without a manager there is no flight, but the finish still runs, so the points reach the
        // score.
        if (spec.onFinish) {
            spec.onFinish();
        }
        return;
    }
    const BBFlyoffTuning& t = *spec.tuning;
    Tivra3PrimeCommon::FlyoffParameters p;
    // Has to match the numbering Configure gave the manager.
    p.Type.value = int(t.Type) + (spec.speedUp ? kSpedUpKind : 0);
    const Vec2 offset = t.StartPositionOffsetScreen;
    if (spec.start) {
        // Start is asked when the manager wants the position, not at the request, so a flyoff that
        // waited still leaves from the current place.
        p.CustomStartPosition = [start = spec.start, offset] { return start() + offset; };
    } else {
        p.StartPosition = offset;
    }
    // Flyoffs worth no points head for the power-up's target instead of the score. An unset target
    // leaves the manager's default destination.
    const auto target = spec.score >= 1 ? scoreTarget : powerupTarget;
    if (target) {
        p.destination = target;
    }
    p.Str = tivra::Format(t.TextFormat, spec.score);
    p.Scalar = float(spec.score);
    p.OnFinish = std::move(spec.onFinish);
    m->TriggerFlyoff(std::move(p));
}

void FlyoffMgr::ClearAllFlyoffs() {
    if (Tivra3PrimeCommon::FlyoffManager* m = manager.TryGet()) {
        m->AbortAllFlyoffs(false);
    }
}

// Counts only those still waiting; a flyoff handed to the manager is no longer included.
size_t FlyoffMgr::Queued() const {
    size_t n = 0;
    for (const auto& [kind, channel] : channels) {
        n += channel.Queue.size();
    }
    return n;
}

void FlyoffMgr::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    // A NaN added once would stay in timeAccum and make every later comparison in Process false,
    // so no queue would move again.
    if (std::isfinite(dt) && dt > 0) {
        timeAccum += dt;
    }
    // Runs after the clock moves on, so a block that ends this frame lets the next flyoff go in
    // the same frame.
    for (auto& [kind, channel] : channels) {
        Process(channel);
    }
}

}  // namespace Tivra3PrimeBasketball
