#pragma once
// A round of the flow on its own: the SDK's value store for the settings record, a controller made from a join and a
// start record, and a plain player that aims at the flag, pulls full, releases on the needle's centre, putts at the
// cup and closes every report.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf::testing {

struct Round {
    tivra::Value joinRecord = tivra::Value::MakeObject();
    tivra::Value startRecord = tivra::Value::MakeObject();
    std::unique_ptr<DataLockerConfig> config;
    GolfTuningSet tunings;
    std::unique_ptr<GameController> controller;
    std::vector<CalloutRequest> callouts;
    std::vector<std::string> errors;
    std::function<void(GameController&)> beforeStart;  // subscribes to the controller before its match starts

    Round(const std::string& mode, const std::string& holes, int holeCount, const std::string& pardist, uint32_t seed) {
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>());
        // The runtime's clock moves with the frames, as the pipe host moves it.
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        joinRecord["GM"] = tivra::Value(mode);
        joinRecord["PH"] = tivra::Value(holes);
        joinRecord["NH"] = tivra::Value(holeCount);
        joinRecord["PARDIST"] = tivra::Value(pardist);
        startRecord["Seed"] = tivra::Value(int64_t(seed));
        startRecord["GMSR"] = tivra::Value(mode);
    }

    GameController& Start() {
        config = std::make_unique<DataLockerConfig>(joinRecord);
        controller = std::make_unique<GameController>(*config, tunings);
        controller->callout.Subscribe([this](const CalloutRequest& c) { callouts.push_back(c); });
        controller->containerError.Subscribe([this](const std::string& key) { errors.push_back(key); });
        if (beforeStart) {
            beforeStart(*controller);
        }
        controller->OnAssetsReady();
        controller->StartGame(uint32_t(startRecord["Seed"].AsInt()), startRecord, joinRecord);
        return *controller;
    }
};

// Lets a frame of `seconds` pass on the runtime's clock and the controller.
inline void Tick(GameController& c, float seconds = 1.0f / 60.0f) {
    tivra::Clock::Get().Advance(seconds);
    c.Update(seconds, true);
}

// The plain layout's swing pulled straight down by a share of a full pull.
inline void PullSwing(GameController& c, float share) {
    const Vec2 area = PlainPullLayout::Area();
    c.OnPullHandleBeginDrag(area);
    c.OnPullHandleDrag(area - Vec2(0, share * PlainPullLayout::kFullPull));
}

// The putt's pull, straight down, that sends the ball `metres` along the line to the first aim.
inline void PullPuttFor(GameController& c, float metres) {
    const FlowTuning& flow = c.Tunings().flow;
    const Vec2 area = PlainPullLayout::Area();
    c.OnPuttingPullHandleBeginDrag(area);
    const float feet = DistanceXZ(c.Ball().position, c.InitialAimPoint()) * 3.28084f;
    const float longest = flow.puttingHoleDistanceToMaxPuttDistance.Evaluate(feet) / 3.28084f;
    const float power = std::clamp(metres / longest, 0.1f, 1.0f);
    const float pull = (power - 0.1f) / 0.9f;
    const float minD = area.y * flow.puttingPullDistMin, maxD = area.y * flow.puttingPullDistMax;
    c.OnPuttingPullHandleDrag(area - Vec2(0, minD + std::max(pull, 0.001f) * (maxD - minD)));
}

// One frame of the plain player: acts on the state it finds, then lets 1/60 s pass. A swing is pulled full and let
// go in the frame the needle is caught at the centre; a putt is pulled to roll `puttPast` metres past the cup.
inline void PlayFrame(GameController& c, float puttPast = 0.3f) {
    const Hole* hole = c.CurrentHole();
    switch (c.State()) {
        case EState::ShotIntro:
        case EState::PuttingIntro:
        case EState::PuttingAutoIntro:
        case EState::Interhole:
            c.CompleteBetweenShotReport();
            break;
        case EState::PlanningIdle: {
            const Vec3 flag = hole->CurrentFlag().position;
            const float reach = c.CurrentClub().GetSubTuning(c.CurrentShotParams().shotContext.surfaceType).maxDist;
            if (Length(flag - c.Ball().position) <= reach) {
                c.SetAimPoint(flag);
            }
            c.SwingButtonClicked();
            break;
        }
        case EState::ExecuteIdle:
            PullSwing(c, 1);
            break;
        case EState::ExecuteEngaged:
            if (c.CurrentNeedle() == 0 && c.ExecuteState() != EExecuteState::Idle) {
                c.OnPullHandleOnEndDrag(PlainPullLayout::Area());
            }
            break;
        case EState::PuttingIdle:
            PullPuttFor(c, DistanceXZ(hole->CurrentFlag().position, c.Ball().position) + puttPast);
            break;
        case EState::PuttingEngaged:
            c.OnPuttingPullHandleEndDrag(PlainPullLayout::Area());
            break;
        default:
            break;
    }
    Tick(c);
}

// Plays until the match ends or the time limit of frames runs out; returns the frames played.
inline int PlayToEnd(GameController& c, int maxFrames = 60 * 60 * 20) {
    int frames = 0;
    while (c.State() != EState::Fini && frames < maxFrames) {
        PlayFrame(c);
        ++frames;
    }
    return frames;
}

}  // namespace Tivra3PrimeGolf::testing
