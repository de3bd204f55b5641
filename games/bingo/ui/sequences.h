#pragma once
// The game's three staged moments: a Buena (one or more lines claimed, with a board covered in play shown on a
// panel of its own), a streak's combo, and the end's blackout. `SequenceManager` owns one handler for each; the
// rules start a sequence and learn whether the game clock must stop meanwhile, ask whether any still runs, and cut
// them short on skips, touches and power-ups where they allow it. Every handler runs on the presentation's scaled
// time, so the accelerate button hurries it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

class BingoScreens;
class BuenaCallout;
class Callout;
class ComboBanner;

enum class ESequenceState { Inactive = 0, Active = 1, Exiting = 2 };

class SequenceHandlerBase {
public:
    virtual ~SequenceHandlerBase() = default;

    // Whether the sequence asks for the game clock to stop (a scene value).
    bool _pauseTimer = true;
    ESequenceState State = ESequenceState::Inactive;
    std::function<void()> OnCompleteSequence;
    // The screens the sequence plays on; they outlive their sequences.
    BingoScreens* screens = nullptr;

    bool Running() const { return State != ESequenceState::Inactive; }
    virtual bool ShouldPauseTimer() const { return _pauseTimer; }
    virtual bool IgnoreAbortOnCard() const { return false; }
    virtual void Abort() = 0;
    virtual void Play() { State = ESequenceState::Active; }
    virtual void TriggerExit() { State = ESequenceState::Exiting; }
    virtual void OnExitComplete() { State = ESequenceState::Inactive; }
    // One frame of the sequence's routine.
    virtual void Step(float dt) {}
};

// A Buena's callout, which gathers the Buenas made while it stands, each board's lines played on the board, and a
// board covered in play: its panel bumps to the blackout's points and sends them off while the play is held.
class BuenaSequenceHandler : public SequenceHandlerBase {
public:
    enum class EBuenaSequenceState { Showing = 0, Despawning = 1, Hide = 2 };

    // The Buenas gathered under one callout.
    struct SequenceData {
        struct PendingBoardLines {
            int BoardIndex = 0;
            std::vector<int> CardID;  // the line's cells on its board
            bool Done = false;        // its clip has started
        };
        int CurrentScore = 0, CurrentLineCount = 0;
        bool SequenceEnd = false, MustRefresh = false;
        int TotalLinesCount = 0, TotalScore = 0, StartScore = 0, ScorePerBuena = 0, PrevCumulativeScore = 0;
        bool HasBlackout = false;
        int BlackoutScore = 0;
        bool IsGameEnd = false;
        std::vector<PendingBoardLines> PendingLines;

        static SequenceData Build(const BuenaSequenceBlob& blob);
        void Add(const BuenaSequenceBlob& blob);

    private:
        void AddLines(const BuenaSequenceBlob& blob);
    };

    // Seconds between the blackout panel's bump and its points' flight.
    float _sequenceExitDelay = 1;
    // The panel's bump after it comes in, and its exit.
    static constexpr float kBlackoutBump = 0.3f;
    static constexpr float kBlackoutExit = 0.25f;
    // The longest wait for the panel to leave once its exit began; the play goes on after it whatever the panel does.
    static constexpr float kExitWaitCap = 4;

    bool ShouldPauseTimer() const override { return Running() || _pauseTimer; }
    bool IgnoreAbortOnCard() const override { return Running(); }
    using SequenceHandlerBase::Play;
    // Nothing cuts a Buena short.
    void Abort() override {}
    // Plays a Buena: its lines on their boards, its callout, and a covered board's panel unless it ends the game.
    void Play(const BuenaSequenceBlob& buenaBlob, std::function<void()> onComplete);
    // A board covered in play: its panel, while the play is held. A second one while the panel stands adds its
    // points to the panel's, or sends them after the panel's once those have left; it starts no panel of its own.
    void PlayBlackoutCallout(int blackoutScore, std::function<void()> onComplete);
    void Step(float dt) override;
    // The callout standing now, if any.
    BuenaCallout* CurrentBuenaCallout() const;
    const std::optional<SequenceData>& Data() const { return _sequenceData; }

private:
    void OnBuenaCalloutDespawn(Callout& callout);
    void ShowCallout(int lines, int score);

    EBuenaSequenceState _state = EBuenaSequenceState::Hide;
    std::optional<SequenceData> _sequenceData;
    std::function<void()> OnComplete;
    tivra::Ref<BuenaCallout> _buenaCallout;
    // The panel's routine.
    struct Run {
        int score = 0;
        float time = 0, exitAt = 0;
        bool bumped = false, flown = false;
    } _animCoroutine;
};

// A streak's combo on the combo banner, at double speed for a short streak; a skip makes the next bump the last and
// drops the waits before the exit.
class ComboSequenceHandler : public SequenceHandlerBase {
public:
    tivra::Ref<ComboBanner> banner;
    float overallSpeed = 1;
    // The longest wait for the banner to leave once its exit began.
    static constexpr float kExitWaitCap = 3;

    using SequenceHandlerBase::Play;
    void Abort() override;
    void TriggerExit() override;
    void OnExitComplete() override;
    // False when one already runs (the banner is missing or busy).
    bool Play(int score, int comboCount, std::function<void()> onComboSequenceEnds);
    bool IsSafeToExit() const;
    void Step(float dt) override;
    bool IsSkipping() const { return isSkipping; }

private:
    int _totalScore = 0;
    bool isSkipping = false;
    float exitWait = 0;
};

// The end's blackout: the pyramid rises, the blackout's sound, music and caller, its callout with the points, which
// then fly to the score.
class BlackoutSequenceHandler : public SequenceHandlerBase {
public:
    float _blackoutDelay = 0;
    float _blackoutCalloutDelay = 0;
    float _blackoutFlyoffDelay = 0;
    float _blackoutDespawnDelayAfterFlyoff = 0.75f;
    // The callout's text keys for the maker's skin and the partner's.
    std::string _blackout_callout_pn = "blackout_callout_pn";
    std::string _blackout_callout_zw = "blackout_callout_zw";

    using SequenceHandlerBase::Play;
    void Abort() override {}
    void OnExitComplete() override;
    // Only in the end sequence; otherwise nothing plays.
    void Play(int blackoutScore);
    void Step(float dt) override;

private:
    tivra::Ref<Callout> _blackoutRef;
    int score = 0;
    float time = 0;
    int step = 0;
};

class SequenceManager {
public:
    BuenaSequenceHandler _buenaSequence;
    ComboSequenceHandler _comboSequence;
    BlackoutSequenceHandler _blackoutSequence;

    void SetScreens(BingoScreens* screens);
    SequencePlay PlayBuenaSequence(const BuenaSequenceBlob& buenaBlob, std::function<void()> onComplete);
    SequencePlay PlayComboSequence(int score, int comboCount, std::function<void()> onComboSequenceEnds);
    bool PlayBlackoutSequence(int score);
    bool HasSequenceActive() const;
    bool MustAbortCardProcess() const;
    void AbortAllSequence(bool byCard);
};

}  // namespace Tivra3PrimeLoteria
