/*
 * Runs the real GameLogic by hand. A test fills join, start and tuning as it needs, calls Begin,
 * then drives the game with Tap, Spell and Step and reads what came back from out. Begin has to
 * come first, because Tap and Step go straight through the game pointer, which is null until then.
 * Time moves only through now, which the game reads by a callback.
 */
#pragma once
// A game of the letter cubes with no world: a clock the test moves, an output that records what the rules ask
// for, and letter stores laid out by hand.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/debug/tivra3prime_test.h"
#include "games/lettercubes/rules/game_logic.h"

namespace Tivra3PrimeLexitileCubes {

// Calls that tests look at are kept in the fields; the rest have empty bodies and leave no trace.
// Lists keep their calls in order, while single values such as analytics and finishedScore hold
// just the latest call's.
struct RecordingOutput : RulesOutput {
    std::vector<std::string> sounds;
    std::vector<std::string> tooltips;
    std::vector<Vibration> vibrations;
    std::vector<std::string> lightMessages, timerMessages;
    std::vector<int> broken, hits, reportedScores;
    std::vector<UsedWordEntry> usedWords;
    std::vector<double> timeFlyouts;
    std::map<std::string, int> stored;
    // Set by a test to choose what the rules are told when they ask for this setting.
    bool doubleTap = false;
    // A count rather than a flag, so that a game finished twice can be told from one finished
    // once.
    int finishCount = 0;
    int finishedScore = 0;
    bool finishedAborted = false;
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats;
    std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> subScores;
    tivra::Value analytics;
    int resultsShown = 0;
    // These show whether the hint is up now: a hint shown and then hidden reads false again.
    bool pointy = false, swipe = false;

    // The key is copied into a string, since the view need not outlive the call.
    void PlaySound(std::string_view key) override { sounds.emplace_back(key); }
    void Vibrate(Vibration kind) override { vibrations.push_back(kind); }
    void CubeSpawned(int) override {}
    void RefreshCube(int) override {}
    void CubeHit(int cube) override { hits.push_back(cube); }
    void CubeBroken(int cube) override { broken.push_back(cube); }
    void CubesDropped(const std::vector<CubeStack::Drop>&) override {}
    void WordChanged() override {}
    void HideTray() override {}
    void SetMaxTrayTiles(int) override {}
    void UsedWordAdded(const UsedWordEntry& entry) override { usedWords.push_back(entry); }
    void ScoreEffect(int) override {}
    void TimeFlyout(double seconds) override { timeFlyouts.push_back(seconds); }
    void ScoreChanged(int) override {}
    void OpenToolTip(const ToolTipTarget&, const std::string& text, float) override { tooltips.push_back(text); }
    void CleanupToolTips() override {}
    void ShowPointyHint() override { pointy = true; }
    void HidePointyHint() override { pointy = false; }
    void ShowSwipeToRotateHint() override { swipe = true; }
    void HideSwipeToRotateHint() override { swipe = false; }
    void LightMessage(const std::string& text, float) override { lightMessages.push_back(text); }
    void TimerMessage(const std::string& text, float) override { timerMessages.push_back(text); }
    void GlyphExcitement(bool) override {}
    void GlyphBurst(float) override {}
    void StackDespawn() override {}
    int GetStoredInt(const std::string& key, int fallback) override {
        // Looked up with find, because operator[] would add the missing key with 0 and lose the
        // difference between a stored 0 and the fallback.
        auto it = stored.find(key);
        return it == stored.end() ? fallback : it->second;
    }
    void SetStoredInt(const std::string& key, int value) override { stored[key] = value; }
    bool DoubleTapToSubmit() override { return doubleTap; }
    void ReportScore(int score) override { reportedScores.push_back(score); }
    void QueueAnalytics(const std::string&, const tivra::Value& data) override { analytics = data; }
    void FinishGame(int score, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> s,
                    std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> sub, bool aborted) override {
        ++finishCount;
        finishedScore = score;
        finishedAborted = aborted;
        stats = std::move(s);
        subScores = std::move(sub);
    }
    void GameOver(const GameScore&, bool) override { ++resultsShown; }
};

// Words of the tests' own small list, in byte order as the game needs it.
inline const char* kTestWords = "ab act at bat cat cats dog ear eat quiz rat sat tab tea";

// The configuration's values live in the SDK's value store.
struct TestSdk {
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
};

class RulesTest : public ::testing::Test {
protected:
    // Declared first because members are built in order of declaration: the SDK instance is then
    // in place before tuning is filled and before Begin makes the configuration.
    TestSdk sdk;
    tivra::Value join = tivra::Value::MakeObject();
    tivra::Value start = tivra::Value::MakeObject();
    std::unique_ptr<DataLockerConfig> config;
    GlobalConfig tuning = ShippedGlobalConfig();
    RecordingOutput out;
    SessionAnalytics analytics;
    // Declared after config, tuning, out and analytics, so it is destroyed before the objects it
    // was given.
    std::unique_ptr<GameLogic> game;
    double now = 100;

    // A store whose cube n, face f holds letters[n][f] (current mode: cube n reads elements 5n + f); '-' elsewhere.
    static std::vector<char> Store(const std::map<int, std::string>& letters) {
        // Places that no entry names hold 'z', which can still complete a word: a 'z' beside a
        // spelt q, u, i makes "quiz".
        std::vector<char> store(81, 'z');
        for (const auto& [cube, faces] : letters) {
            for (size_t f = 0; f < faces.size(); ++f) {
                // The index wraps at 81, so cubes from 16 up share elements with the low ones.
                // Cube 16's face 0 is element 80 and its face 1 is element 0, also cube 0's face
                // 0. The map runs in rising cube order, so where two entries meet the higher
                // cube's letter stays.
                store[(size_t(5 * cube) + f) % 81] = faces[f];
            }
        }
        return store;
    }

    // Configures, starts and lands the stack; the clock has not started.
    void Begin(const std::vector<char>& store = Store({}), const char* words = kTestWords) {
        config = std::make_unique<DataLockerConfig>(join);
        config->OverrideStartRecordDefaults(start);
        // Written on each Begin, so a test that wants another value in play has to set it
        // afterwards.
        out.stored["hasTouchedAFace"] = 1;
        game = std::make_unique<GameLogic>(*config, tuning, out, analytics, [this] { return now; });
        std::vector<std::string> list;
        // Cuts at each single space and keeps the order given, so the words must already be
        // sorted. Two spaces in a row would add an empty word.
        for (std::string rest = words; !rest.empty();) {
            const size_t space = rest.find(' ');
            list.push_back(rest.substr(0, space));
            rest = space == std::string::npos ? "" : rest.substr(space + 1);
        }
        game->StartGame(TivProto::ProtoHardenedStringList(std::move(list), ""), store);
        // At most 200 frames, about 3.3 seconds of game time, so a stack that never lands fails
        // below instead of hanging. The clock has moved on from 100 by then, so tests should
        // measure from now.
        for (int frame = 0; frame < 200 && !game->GameStarted; ++frame) {
            Step(1.0f / 60);
        }
        // A failure here leaves Begin but not the test that called it, which goes on to its next
        // line.
        ASSERT_TRUE(game->GameStarted);
    }
    void Step(float dt) {
        // The clock moves before Update, so the time the game reads already includes this dt.
        now += dt;
        game->Update(dt, false);
    }
    // The front face of the cube at that index (current mode: front layer cubes 0 to 8).
    FaceRef Front(int cube) const { return {cube, int(FaceOrder::front)}; }
    // The made-up position differs for each face: cube 4, face 2 is at (40, 20, 0).
    void Tap(FaceRef face) { game->TapFace(face, {0, 0}, {float(face.cube) * 10, float(face.face) * 10, 0}); }
    // Taps in the order given with no time passing between them, since Tap leaves the clock alone.
    void Spell(std::initializer_list<FaceRef> faces) {
        for (FaceRef f : faces) {
            Tap(f);
        }
    }
};

}  // namespace Tivra3PrimeLexitileCubes
