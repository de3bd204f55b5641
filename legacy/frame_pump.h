#pragma once
// Turns wall-clock time into game time once per frame: takes out paused time, applies the time scale, delivers
// at most a cap per frame and pays the excess out later. Pauses by itself on a long frame gap, charges pauses
// against an allowance, and takes from the game what goes beyond it.

#include <cstdint>
#include <vector>

namespace Tivra3PrimeLegacy {

class LMGameInput;
class LMPauseHandler;
class Tivra3Runtime;

// The game's time scale: int × fraction, truncated toward zero.
class RationalNumber {
public:
    constexpr RationalNumber(int numerator, int denominator) : _numerator(numerator), _denominator(denominator) {}
    int Numerator() const { return _numerator; }
    int Denominator() const { return _denominator; }
    bool operator==(const RationalNumber&) const = default;

private:
    int _numerator;
    int _denominator;
};

// A zero denominator gives 0 rather than a crash.
inline int operator*(int value, RationalNumber scale) {
    if (scale.Denominator() == 0) {
        return 0;
    }
    return int32_t(uint32_t(value) * uint32_t(scale.Numerator())) / scale.Denominator();
}

class IPauseListener {
public:
    virtual ~IPauseListener() = default;
    virtual void OnPauseRemainingTimeUpdate(int remainingPauseMS) = 0;
    virtual void OnGamePaused(bool intentional, int pauseTimeLeft) = 0;
    virtual void OnGameResumed(bool intentional) = 0;
};

class IPauseTimerListener {
public:
    virtual ~IPauseTimerListener() = default;
    virtual void OnPauseRemainingTimeUpdate(int remainingPausedTimeMS) = 0;
};

class LMFramePump {
public:
    static constexpr int AUTO_PAUSE_DELTA_TIME_THRESHOLD = 2000;
    static constexpr int MAX_CATCHUP_TIME = 2000;

    LMFramePump(Tivra3Runtime& runtime, int maxMillisendsCappedDelta);

    void Start(LMGameInput& gameInput, int allowedPauseTime);
    // This frame's game delta in ms (0 or more); runs the game step when game time advanced.
    int Update();
    int GetPauseTimeLeft() const { return allowedPauseTime - totalTimePaused; }
    void StopPump() { pumpStoped = true; }
    void RestartPump() { pumpStoped = false; }
    void OnGameEnd() { gameEnded = true; }
    void SetTimeScale(RationalNumber scale);
    void ResetTimeScale();

    bool IsStarted() const { return pumpStarted; }
    bool IsStopped() const { return pumpStoped; }
    bool IsGameEnded() const { return gameEnded; }
    int GetAllowedPauseTime() const { return allowedPauseTime; }
    int GetTotalTimePaused() const { return totalTimePaused; }
    int GetCappedTotalTime() const { return cappedTotalTime; }
    int GetCatchUpTime() const { return catchUpTime; }
    RationalNumber GetTimeScale() const { return timeScale; }

private:
    int64_t excecutionStartTime;
    bool pumpStarted = false;
    bool pumpStoped = false;
    LMGameInput* _gameInput = nullptr;
    int lastUpdateTime = -1;
    int lastUnpausedUpdateTime = -1;
    int totalTimePaused = 0;
    int allowedPauseTime = 0;
    int timeAlreadyReduced = 0;
    RationalNumber timeScale{1, 1};
    int cappedTotalTime = 0;
    int catchUpTime = 0;
    bool gameEnded = false;
    int currentNativeTime = 0;
    int latestNativeTime = -1;
    int maxMillisendsCappedDelta;
    LMPauseHandler* pauseHandler = nullptr;
    Tivra3Runtime& runtime;

    int NativeTime() const;
    void AccountPause();
    int GameDelta();
    void CheckBacklog();
};

class LMPauseHandler {
public:
    enum class LMFlowMessage { Pause = 0, Resume = 1 };

    void Init(LMFramePump& pump) { _lmFramePump = &pump; }
    void Pause(bool intentional);
    void Resume(bool intentional);
    void AddPauseListener(IPauseListener* listener);
    void RemovePauseListener(IPauseListener* listener);
    void AddPauseRemainingTimeListener(IPauseTimerListener* listener);
    void RemovePauseRemainingTimeListener(IPauseTimerListener* listener);
    void OnPauseRemainingTimeUpdate(int remainingPausedTimeMS);
    void ApplicationPauseChanged(bool pause);
    void HandleFlowMessage(LMFlowMessage message);

    bool UserPauseEnabled() const { return _userPauseEnabled; }
    void SetUserPauseEnabled(bool enabled) { _userPauseEnabled = enabled; }
    bool IsPaused() const;

private:
    LMFramePump* _lmFramePump = nullptr;
    std::vector<IPauseListener*> _pauseListeners;
    std::vector<IPauseTimerListener*> _pauseTimerListeners;
    bool _userPauseEnabled = true;
};

}  // namespace Tivra3PrimeLegacy
