/*
 * Plays a game mode without a table, physics or camera. Game builds the score, the flag groups and
 * a mode against a FakeHost, and Shot feeds that mode its collision, rail and pocket events in
 * order. What the mode asks for arrives at the TableHost overrides, which count it, store it or
 * drop it, for tests to read afterwards. The host's ball list is shared: the mode reads it, while
 * Shot or a test takes pocketed balls out.
 */
#pragma once
// The rules on their own: a table host that keeps what the rules ask of it, and the events of a shot.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/debug/tivra3prime_test.h"
#include "games/pool/flow/group_assets.h"
#include "games/pool/rules/game_mode.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimePool::testing {

class FakeHost : public TableHost {
public:
    std::vector<int> balls;
    std::vector<GameNotification> lines;
    std::vector<GameEndReason> ends;
    std::vector<int> flyouts;
    int breaks = 0, settingsEnabled = 0, ballInHand = 0, returned = 0, lifeFlyouts = 0, lifeFlyoutsAtPockets = 0;
    bool held = false, cue = false;
    // Both keep the last marked pair after the marks come off, so read them together with
    // `marked`.
    int bonus = -1, penalty = -1;
    bool marked = false;
    // Held, the camera's settling waits until Settle(); else it is settled at once.
    bool holdBlends = false;
    std::vector<std::function<void()>> blends;

    std::vector<int> ObjectBallsOnTable() const override { return balls; }
    // Spots differ by id, so a position tells which ball it came from: ball 5 is at x 0.5, and
    // pocket 3 at z 3.
    Vec3 BallPosition(int id) const override { return {float(id) * 0.1f, 0, 0}; }
    Vec3 PocketPosition(int pocket) const override { return {0, 0, float(pocket)}; }
    int PocketCount() const override { return 6; }
    bool IsTopView() const override { return true; }
    void StartAutomaticBreak() override { ++breaks; }
    void EnableBallInHand(MoveAreaType) override { ++ballInHand; }
    void ShowCue(bool visible) override { cue = visible; }
    void ChangeToTopView() override {}
    // Counts even a ball that is already there, but lists it once and in order: 8 returned to {2,
    // 9} gives {2, 8, 9}.
    void ReturnBallToTable(int id) override {
        ++returned;
        if (std::find(balls.begin(), balls.end(), id) == balls.end()) {
            balls.push_back(id);
            std::sort(balls.begin(), balls.end());
        }
    }
    void MoveCueBallClearOfBalls() override {}
    void SetPauseGameClock(bool h) override { held = h; }
    void ShowCueControls(bool) override {}
    void EnableSettingsButton() override { ++settingsEnabled; }
    void Notify(const GameNotification& line) override { lines.push_back(line); }
    void Message(const std::string&, bool, bool) override {}
    void ScoreFlyout(int total, Vec3) override { flyouts.push_back(total); }
    void LifeFlyout(Vec3, bool pocket) override {
        ++lifeFlyouts;
        lifeFlyoutsAtPockets += pocket ? 1 : 0;
    }
    void MarkTargetBalls(const std::vector<int>&) override {}
    void PlayerGroupDecided(PlayerBallType) override {}
    void EightBallIsTarget() override {}
    // A negative bonus pocket means the marks are taken off.
    void PocketsMoved(int b, int p) override {
        marked = b >= 0;
        if (b >= 0) {
            bonus = b;
            penalty = p;
        }
    }
    void WaitToFinishCameraBlend(std::function<void()> then) override {
        if (holdBlends) {
            blends.push_back(std::move(then));
        } else {
            then();
        }
    }
    void Settle() {
        std::vector<std::function<void()>> due;
        // Swapped out first, since a callback may ask for another blend: that one joins the
        // emptied list and waits for the next Settle().
        due.swap(blends);
        for (auto& then : due) {
            then();
        }
    }
    void BallPocketedLight(int, int, bool) override {}
    void EndConditionTriggered(GameEndReason reason) override { ends.push_back(reason); }

    void Remove(int id) { balls.erase(std::remove(balls.begin(), balls.end(), id), balls.end()); }
    bool HasLine(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const GameNotification& l) { return l.message == text; });
    }
};

// Protected values keep their store in the SDK: one for the test's life.
struct TestSdk {
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    ~TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

// A mode with its records and score, started.
struct Game {
    // First member, so the store exists before the values below are built and outlives them.
    TestSdk sdk;
    PoolGameDataLockerConfig config{tivra::Value::MakeObject()};
    ScoreSO score;
    FakeHost host;
    // The groups the rules publish their flags and events through, as in a game.
    GameParametersSO gameGroup;
    TableSO tableGroup;
    StartRecordSO startGroup;
    // Last member, so the mode goes before the score, host and groups it was given.
    std::unique_ptr<GameMode> mode;

    explicit Game(const std::string& name, const tivra::Value& start = tivra::Value::MakeObject(), int balls = 15) {
        // Must precede the reads of config below: a start record with "L" at 2 gives the mode and
        // the lives value 2.
        config.OverrideStartRecordDefaults(start);
        score.InitializeSO();
        ScoreTracker(score).PrepareForNewGame();
        for (int i = 1; i <= balls; ++i) {
            host.balls.push_back(i);
        }
        gameGroup.InitializeSO();
        tableGroup.InitializeSO();
        // The fixed seed makes random draws repeat from one Game to the next.
        mode = MakeGameMode(name, config, score, host, 12345);
        startGroup.LivesValue.SetValue(config.Lives);
        mode->PublishFlags(FlagsInto(gameGroup, tableGroup, &startGroup));
        mode->StartGame();
    }

    // A shot: the balls start, the cue ball meets `first`, the listed balls drop, and the table stops.
    void Shot(int first, const std::vector<std::pair<int, int>>& pots, bool rail = true) {
        mode->BallsStartedMoving();
        if (first > 0) {
            mode->BallsCollision(0, first);
            mode->BallsCollision(first, 0);
        }
        if (rail) {
            mode->BallRailCollision(first > 0 ? first : 0);
        }
        for (auto [ball, pocket] : pots) {
            // The mode hears of the pot while the ball is still listed, so for the last ball the
            // list holds one entry, not none.
            mode->BallInPocket(ball, pocket);
            if (ball != 0) {
                host.Remove(ball);
            }
        }
        mode->BallsStoppedMoving();
    }
    int Total() const { return GameResult::From(score).TotalPlayerScore(); }
};

}  // namespace Tivra3PrimePool::testing
