#pragma once
// What the rules ask of the world that plays them: sounds, vibration, the views of the cubes and of the word, the
// tooltips and hints, the clock's messages and effects, stored player flags, the input log, analytics and the
// submission. The world implements it; the rules' tests record it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "games/lettercubes/rules/cube_stack.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileCubes {

// The vibration kinds the game uses, numbered as the SDK's.
enum class Vibration { Success = 1, Failure = 2, Soft = 3, Light = 4, Heavy = 5 };

// Where a tooltip points.
struct ToolTipTarget {
    enum class Kind { WordScore, Face, Cube } kind = Kind::WordScore;
    FaceRef face;
    int cube = -1;
};

struct UsedWordEntry {
    std::string wordString;
    bool wordValid = false;
    int score = 0;
    LexitileCubeType kind = LexitileCubeType::normal;
    // The kinds of the word's faces, letter by letter (empty for an invalid word).
    std::vector<LexitileCubeType> faceKinds;
};

struct GameScore;

class RulesOutput {
public:
    virtual ~RulesOutput() = default;

    virtual void PlaySound(std::string_view key) = 0;
    virtual void Vibrate(Vibration kind) = 0;

    // The start routine: a cube placed, and the whole stack placed.
    virtual void CubeSpawned(int cube) = 0;
    // A cube's look: HP colours, damage, selection and selectable markers of its faces.
    virtual void RefreshCube(int cube) = 0;
    virtual void CubeHit(int cube) = 0;
    virtual void CubeBroken(int cube) = 0;
    // Cubes moved in the stack: each to its new place.
    virtual void CubesDropped(const std::vector<CubeStack::Drop>& drops) = 0;

    // The word under construction changed: its tiles, its score and the buttons.
    virtual void WordChanged() = 0;
    virtual void HideTray() = 0;
    virtual void SetMaxTrayTiles(int n) = 0;
    virtual void UsedWordAdded(const UsedWordEntry& entry) = 0;
    virtual void ScoreEffect(int score) = 0;
    virtual void TimeFlyout(double seconds) = 0;
    virtual void ScoreChanged(int moveScore) = 0;

    virtual void OpenToolTip(const ToolTipTarget& target, const std::string& text, float seconds) = 0;
    virtual void CleanupToolTips() = 0;
    // The pointing finger at the stack, and the swipe-to-rotate hint.
    virtual void ShowPointyHint() = 0;
    virtual void HidePointyHint() = 0;
    virtual void ShowSwipeToRotateHint() = 0;
    virtual void HideSwipeToRotateHint() = 0;

    // The light message line ("Timer Started!") and the timer's large one ("Game\nComplete!").
    virtual void LightMessage(const std::string& text, float size) = 0;
    virtual void TimerMessage(const std::string& text, float size) = 0;
    // The backdrop's rising excitement and its bursts.
    virtual void GlyphExcitement(bool rising) = 0;
    virtual void GlyphBurst(float strength) = 0;
    // The stack's leaving animation.
    virtual void StackDespawn() = 0;

    virtual int GetStoredInt(const std::string& key, int fallback) = 0;
    virtual void SetStoredInt(const std::string& key, int value) = 0;
    // The player's double-tap-to-submit setting.
    virtual bool DoubleTapToSubmit() = 0;

    virtual void ReportScore(int score) = 0;
    virtual void QueueAnalytics(const std::string& name, const tivra::Value& data) = 0;
    virtual void FinishGame(int score, std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats,
                            std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> subScores, bool aborted) = 0;
    // After the win or lose sequence: the results.
    virtual void GameOver(const GameScore& score, bool won) = 0;
};

}  // namespace Tivra3PrimeLexitileCubes
