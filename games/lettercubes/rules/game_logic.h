#pragma once
// One game of the letter cubes: the clock on real time, the start routine that spawns the stack, the word under
// construction and its submission, the wear and breaking of cubes, the hints, the end of the game and the score
// submitted once. Plain logic: the world feeds it frames, taps and drags, and shows what it reports.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/ui/proto_hardened_string_list.h"
#include "games/lettercubes/rules/config.h"
#include "games/lettercubes/rules/cube_stack.h"
#include "games/lettercubes/rules/global_config.h"
#include "games/lettercubes/rules/letters.h"
#include "games/lettercubes/rules/rules_output.h"
#include "games/lettercubes/rules/session_analytics.h"

namespace Tivra3PrimeLexitileCubes {

struct GameScore {
    bool WonGame = false;
    int TotalScore = 0;
    double TimeRemainingSeconds = 0;
    int scorePerSecondRemaining = 0;
    int MoveScore = 0;
    int TimeBonus = 0;
};

// The player's flags kept across games.
struct HintKeys {
    static constexpr const char* kTouchedAFace = "hasTouchedAFace";
    static constexpr const char* kBrokenCubeTooltip = "hasSeenBrokenCubeTooltip";
    static constexpr const char* kSelectableTooltip = "hasSeenSelectableTooltip";
    static constexpr const char* kRotateTip = "hasSeenRotateTip";
    static constexpr const char* kRotateCount = "rotateCount";
};

class GameLogic {
public:
    using Clock = std::function<double()>;
    // In the older mode a face a covering cube leaves open is also tested against the view (rays toward the
    // camera); the world sets the test, which otherwise passes.
    using ViewExposure = std::function<bool(FaceRef)>;

    GameLogic(const DataLockerConfig& config, const GlobalConfig& tuning, RulesOutput& output,
              SessionAnalytics& analytics, Clock now);

    // --- the game's life
    // Once per game: takes the word list (lower-case words in byte order, as the binary search needs), starts the
    // pregame countdown and the start routine; the letters come from the mode's seeded generator.
    void StartGame(TivProto::ProtoHardenedStringList words, LetterDraw draw);
    // The same with a letter store already made: a fixed deal (the rules' tests).
    void StartGame(TivProto::ProtoHardenedStringList words, std::vector<char> store);
    // Every frame: the start routine, the pregame watcher and the hints. `settingsOpen` stops the hints' waits.
    void Update(float deltaTime, bool settingsOpen);
    void StartClockIfNotStarted(bool timeAlreadySet);
    double GameElapsedTimeSeconds() const;
    // Ends the game on time when it has run out (the display's poll every frame).
    double GetTimeRemainingSeconds();
    double TimeRemainingNow() const;
    void GameOver(bool won, bool aborted);
    GameScore ComputeScore();
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> GetStats(const GameScore& score) const;
    std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> GetSubScores(const GameScore& score) const;
    void SkipEndSequence();
    bool IsAllowedToOpenSettings() const { return !GameEnded; }
    bool HasEnded() const { return GameEnded; }
    void Pause() {}
    void UnPause() {}
    bool StartRoutineRunning() const { return startPhase != StartPhase::Done && startPhase != StartPhase::NotStarted; }

    // --- input (the first pointer only)
    // A press: true when it should be reported to the input log (a touch target was hit during play).
    bool ProcessPointerDown(bool hitTarget);
    // A release: true when it may be handled as a tap on the stack.
    bool ProcessPointerUp(bool hitTarget);
    // During a drag, a release counts as a tap only near the press point and soon after the drag began.
    bool ReleaseIsTap(tivra::Vec3 releaseWorld) const;
    // The face a tap's hit normal (in the cube's own axes) points out of, when it may be played.
    FaceRef GetFace(int cube, tivra::Vec3 localNormal) const;
    bool IsFaceExposed(FaceRef face) const;
    // A tap on a face of the stack; `pointer` is the release's screen position, `world` its world point.
    void TapFace(FaceRef face, tivra::Vec2 pointer, tivra::Vec3 world);
    // Drags turn the stack (current mode only): the angle about the stack's up axis from the press.
    bool ProcessOnBeginDrag(tivra::Vec3 world);
    std::optional<float> ProcessOnDrag(tivra::Vec3 world);
    std::optional<float> ProcessOnEndDrag(tivra::Vec3 world);
    void LostApplicationFocus() { dragging = false; }
    // Stops the tooltip routine of a first-time tip: a drag or the settings screen takes the player elsewhere.
    void KillSlomo() { tooltipRoutine = false; }
    bool TooltipRoutineRunning() const { return tooltipRoutine; }
    bool Dragging() const { return dragging; }

    // --- the word (buttons and keys)
    void Undo();
    std::string Submit();
    void Clear();
    bool CanSubmit() const { return currentWord.size() > 1; }
    bool CanUndo() const { return !currentWord.empty(); }

    // --- reading
    const CubeStack& Stack() const { return *stack; }
    bool HasStack() const { return stack != nullptr; }
    const std::string& CurrentWord() const { return currentWord; }
    const std::vector<FaceRef>& SelectedFaces() const { return selectedFaces; }
    int FullScore() const { return fullScore; }
    bool DoubleWordActive() const { return doubleWord && !tripleWord; }
    bool TripleWordActive() const { return tripleWord; }
    int MoveScore() const { return moveScore; }
    double BonusGameTime() const { return bonusGameTime; }
    const std::vector<UsedWordEntry>& UsedWordEntries() const { return spawnedUsedWords; }
    // The entries as the results list shows them: highest score first.
    std::vector<UsedWordEntry> SortedUsedWords() const;
    std::string GetBestWord() const;
    int GetValidWordCount() const;
    LexitileCubeType GetWordBestType() const;
    bool HintActive() const { return hintActive; }
    bool PointyHintShown() const { return pointyShown; }
    bool Dragged() const { return dragged; }
    int WordLengthLimit() const { return maxWordLength; }
    double PregameStartTime() const { return pregameStartTime; }
    double StartTime() const { return startTime; }
    const LetterDealer* Dealer() const { return dealer.get(); }

    ViewExposure viewExposure;

    bool GameEnded = false;
    bool GameAborted = false;
    bool GameClockStarted = false;
    bool GameStarted = false;
    bool GameWon = false;
    bool SkippedEndSequence = false;

private:
    enum class StartPhase { NotStarted, FirstFrame, Build, Spawning, Done };
    enum class HintKind { None, Finger, Rotate };

    void SetMoveScore(int value);
    void AddToWord(FaceRef face);
    void ClearInternal();
    void UpdateFullScore();
    void UpdateHudWord();
    void RecomputeWordFlags();
    void AddUsedWord(const std::string& word, bool valid, int score, bool withFaces);
    void SetSelectableFaces(FaceRef face, bool on);
    void DestroyCube(int cube);
    // The first break ever opens the broken-cube tip on that cube.
    void MaybeShowBrokenCubeTooltip(int cube);
    void WearCubes();
    bool StoredFlag(const char* key) const;
    void SpawnNextCube();
    void FinishStartRoutine();
    double Now() const { return now(); }

    // Hints.
    void RefreshHintCoroutine();
    void StopHints();
    void SetHintActive(bool on);
    void UpdateHints(float deltaTime, bool settingsOpen);
    // One frame's step of the pointing finger's routine and of the rotate hint's; `waited` takes a frame's time off
    // the running wait and says whether it is over.
    void PointyFingerHintImplemention(const std::function<bool()>& waited);
    void HintCoroutineImplementation(const std::function<bool()>& waited);
    void StartTooltipRoutine() { tooltipRoutine = true; }

    const DataLockerConfig& config;
    const GlobalConfig& tuning;
    RulesOutput& output;
    SessionAnalytics& analytics;
    Clock now;

    std::unique_ptr<CubeStack> stack;
    std::unique_ptr<LetterDealer> dealer;
    // Bonus points by word length, 0 to 8 letters.
    static constexpr int LengthToBonus[9] = {0, 0, 0, 0, 5, 10, 25, 50, 100};
    TivProto::ProtoHardenedStringList LegalWords;
    std::vector<std::string> UsedWords;
    std::vector<UsedWordEntry> spawnedUsedWords;
    int maxWordLength = DataLockerConfig::kLongestWord;

    StartPhase startPhase = StartPhase::NotStarted;
    LetterDraw letterDraw;
    std::optional<std::vector<char>> fixedStore;
    int spawnIndex = 0;
    float spawnWait = 0;
    bool pregameWatching = false;
    bool resultsPending = false;

    double gameEndTime = 0;
    double startTime = 0;
    double bonusGameTime = 0;
    double pregameStartTime = 0;
    int moveScore = 0;

    std::string currentWord;
    std::vector<FaceRef> selectedFaces;
    std::vector<int> currentCubes;
    FaceRef lastFace;
    int rawScore = 0;
    int fullScore = 0;
    bool doubleWord = false;
    bool tripleWord = false;
    double lastPressTime = 0;
    bool hasPressed = false;
    tivra::Vec3 lastPressPosition{0};

    bool dragging = false;
    bool dragged = false;
    tivra::Vec3 initialDragPosition{0};
    double dragStartTime = 0;

    HintKind hintKind = HintKind::None;
    int hintStep = 0;
    float hintTimeLeft = 0;
    bool hintActive = false;
    bool pointyShown = false;
    bool hasSeenRotateTipThisGame = false;
    // The slot of the first-time tooltips' routine, which runs for one frame after the tip opens.
    bool tooltipRoutine = false;
};

}  // namespace Tivra3PrimeLexitileCubes
