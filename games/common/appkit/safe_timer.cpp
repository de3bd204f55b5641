/*
 * Times a span from a start and a duration, working out the rest from the clock when asked, so
 * nothing counts down between calls. Whether a duration source is set decides if start and
 * duration come from outside the object or from its own fields. TimeStart slides the start while
 * paused, and Resume writes that slide back. An Init call must come before SetCallback, because it
 * clears the callback, and the callback fires only from Update.
 */
#include "games/common/appkit/safe_timer.h"

#include <algorithm>
#include <limits>

#include "engine/core/clock.h"
#include "games/common/appkit/system_base.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeAppKit {

std::string MakeGuid() {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    uint64_t bits[2] = {tivra::UnseededRandom::Next(), tivra::UnseededRandom::Next()};
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            out.push_back('-');
        }
        // The first 16 digits come from one random word and the last 16 from the other, four bits
        // at a time from the low end.
        int nibble = int((bits[i / 16] >> ((i % 16) * 4)) & 15);
        if (i == 12) {
            nibble = 4;  // version 4
        } else if (i == 16) {
            // Keeps two random bits under a fixed top bit, so the digit is 8, 9, a or b: 7 becomes
            // 8 | 3 = 11, written b.
            nibble = 8 | (nibble & 3);  // the variant
        }
        out.push_back(hex[nibble]);
    }
    return out;
}

SafeTimer::SafeTimer(AppRoot* systemManager) : m_guid(MakeGuid()), m_systemManager(systemManager) {}

SafeTimer::SafeTimer(Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* store) : m_guid(MakeGuid()), valueStore(store) {}

Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* SafeTimer::Store() const {
    // A store given directly wins over the root's, and the SDK's serves only when neither is
    // there.
    if (valueStore) {
        return valueStore;
    }
    if (const AppRoot* root = m_systemManager.TryGet()) {
        return root->ValueStore();
    }
    return TivProto::datalocker::Store();
}

float SafeTimer::TimeNow() const {
    return float(m_unscaled ? tivra::Time::UnscaledNow() : tivra::Time::Now());
}

void SafeTimer::InitSafe(SafeDuration durationSrc, bool unscaled) {
    m_durationSrc = std::move(durationSrc);
    m_unscaled = unscaled;
    // The GUID keeps timers sharing one store apart; a reused timer overwrites its own earlier
    // start.
    m_timeStartId = m_guid + "_timer_start";
    if (auto* store = Store()) {
        store->SetDouble(m_timeStartId, double(TimeNow()));
    }
    // Timers are reused from a pool, so the previous user's callback and pause must not carry
    // over.
    m_callback = nullptr;
    m_callbackParams.clear();
    m_callbackCallCount = 0;
    m_pauseTime = -1;
}

void SafeTimer::InitUnsafe(float duration, bool unscaled) {
    m_duration = duration;
    // An empty source is what makes IsSafe false, so start and duration now come from the fields.
    m_durationSrc = {};
    m_unscaled = unscaled;
    m_timeStartId.clear();
    m_callback = nullptr;
    m_callbackParams.clear();
    m_callbackCallCount = 0;
    m_timeStart = TimeNow();
    m_pauseTime = -1;
}

void SafeTimer::SetCallback(Callback callback, int callbackCallCount, Params callbackParams) {
    m_callback = std::move(callback);
    m_callbackCallCount = callbackCallCount;
    m_callbackParams = std::move(callbackParams);
}

float SafeTimer::Duration() const {
    if (!IsSafe()) {
        return m_duration;
    }
    if (m_durationSrc.config) {
        return float(m_durationSrc.config->Get());
    }
    auto* store = Store();
    // The largest double, made a float, is +infinity: never finished, its normalised time 0.
    const double missing = m_durationSrc.endlessWhenMissing ? std::numeric_limits<double>::max() : 0.0;
    return store ? float(store->GetDouble(m_durationSrc.storeKey, missing)) : float(missing);
}

float SafeTimer::UnpausedStart() const {
    if (!IsSafe()) {
        return m_timeStart;
    }
    auto* store = Store();
    // A start the store lacks reads as endlessly far off, so the timer does not count as finished.
    double stored = store ? store->GetDouble(m_timeStartId, std::numeric_limits<double>::max())
                          : std::numeric_limits<double>::max();
    return float(stored);
}

float SafeTimer::TimeStart() const {
    float start = UnpausedStart();
    if (IsPaused()) {
        // Moves the start along with the clock, freezing the elapsed time: start 10, paused at 12,
        // read at 15 gives 13, still 2 elapsed.
        start += TimeNow() - m_pauseTime;
    }
    return start;
}

void SafeTimer::WriteStart(float start) {
    if (IsSafe()) {
        if (auto* store = Store()) {
            store->SetDouble(m_timeStartId, double(start));
        }
    } else {
        m_timeStart = start;
    }
}

bool SafeTimer::IsFinished() const {
    return TimeNow() >= TimeStart() + Duration();
}

float SafeTimer::TimeRemaining() const {
    float left = TimeStart() + Duration() - TimeNow();
    return left < 0 ? 0 : left;
}

float SafeTimer::NormalisedTime() const {
    float d = Duration();
    return std::min(d, TimeNow() - TimeStart()) / d;
}

void SafeTimer::Update() {
    if (!m_callback || m_callbackCallCount == 0 || !IsFinished()) {
        return;
    }
    // Counted down before the call, so a count the callback sets for itself stands. A negative
    // count moves away from 0 and keeps firing.
    --m_callbackCallCount;
    Callback callback = m_callback;  // the call may set another one
    callback(m_callbackParams);
    // Restarts from now, not from the due time: a 5-second timer due at 5 but ticked at 5.2 is
    // next due at 10.2.
    WriteStart(TimeNow());
}

void SafeTimer::Pause() {
    if (!IsPaused()) {
        m_pauseTime = TimeNow();
    }
}

void SafeTimer::Resume(float timeToRemove) {
    if (!IsPaused()) {
        return;
    }
    float pausedAt = m_pauseTime;
    m_pauseTime = -1;
    // Removed time moves the start back, so the timer ends sooner: start 10, paused at 12, resumed
    // at 15 with 1 removed gives 12.
    WriteStart(UnpausedStart() + (TimeNow() - pausedAt) - timeToRemove);
}

void SafeTimer::AddTime(float time) {
    float now = TimeNow();
    float start = IsSafe() ? [&] {
        auto* store = Store();
        return store ? float(store->GetDouble(m_timeStartId, 0.0)) : 0.0f;
    }()
                           : m_timeStart;
    float end = TimeStart() + Duration();
    // An expired timer is first brought up to now, so the full time is added from here: start 10,
    // duration 5, now 18, adding 3 gives start 16 and end 21.
    float overrun = end - now < 0 ? now - end : 0;
    WriteStart(start + overrun + time);
}

}  // namespace Tivra3PrimeAppKit
