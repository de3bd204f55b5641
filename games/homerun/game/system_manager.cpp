/*
 * Carries a launch from ready assets to the submitted score. OnAssetsReady builds the
 * configuration and the store adapter, picks the skin and adds the states; ProcessStartRecord then
 * seeds the stream and loads the tuning through that adapter. NewGame builds a play loop on all of
 * these, so it needs both steps behind it. Finish reads the score from the current loop, and it
 * and ReturnToContainer each act on their first call only.
 */
#include "games/homerun/game/system_manager.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/pools/pools_manager.h"
#include "games/common/services/tutorial_seen.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"

namespace Tivra3PrimeBaseball {

using Tivra3PrimeAPI::Tivra3Prime;

namespace {
// The mode's number picks the entry, so the order of these keys has to follow the numbering of
// GameModeType.
constexpr Tivra3PrimeCommon::TutorialSeen kTutorialSeen({"openedInstructions_Default", "openedInstructions_DailySwing",
                                                         "openedInstructions_Turbo"});
}  // namespace

Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* SystemManager::ValueStore() const {
    return m_safeDataLocker.get();
}

void SystemManager::OnCreate() {
    AppRoot::SetSingletonPrefix("/RZ");
    AppRoot::OnCreate();
    inputTelemetry.positionFormat = "0";
    InitMgr(poolsManager, true);
    CreateManagers();
}

void SystemManager::OnUpdate() {
    ManagedAppRoot::OnUpdate();
    const float frame = tivra::Time::UnscaledDeltaTime();
    m_frameTimeAccum += frame;
    // The sum restarts with this frame's time alone and the increment below brings the count to 1,
    // so sum and count still describe the same frames.
    if (m_frameCount >= 2147483646) {
        m_frameCount = 0;
        m_frameTimeAccum = frame;
    }
    ++m_frameCount;
}

float SystemManager::AverageFrameTime() const {
    return m_frameCount > 0 ? m_frameTimeAccum / float(m_frameCount) : tivra::Time::UnscaledDeltaTime();
}

void SystemManager::OnAssetsReady() {
    AreAssetsReady = true;
    auto sdk = Tivra3Prime::Instance();
    // With no SDK the configuration is built from an empty record, and m_safeDataLocker stays
    // null, which ValueStore then returns.
    dataLockerConfig = std::make_unique<GameDataLocker>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    if (sdk) {
        m_safeDataLocker = std::make_unique<HVSCorrectedSafeDataLocker>(sdk->GetSafeDataLocker());
        sdk->GetLocalStorage().SetInt("InternalVersion", 1);
    }
    m_skinManager.SetSkin(dataLockerConfig->SkinName.UnprotectedValue());
    WireManagers();
    AddAppStates(false);
    if (tivra::SceneObject* overlay = m_overlayUI.TryGet()) {
        if (Mode() == GameModeType::DailySwing) {
            overlay->SetActive(false);
        }
        // Done after the states are added, so that nothing they put beside the overlay comes after
        // it.
        overlay->SetAsLastSibling();
    }
}

void SystemManager::OnLoadScreenHide() {
    SetAppState("MainMenu");
}

void SystemManager::StartGame() {
    if (!Tivra3Prime::Instance()) {
        return;
    }
    startRequest.Ask(this, &SystemManager::ProcessStartRecord);
}

void SystemManager::ProcessStartRecord(const tivra::Value& startRecord) {
    uint32_t seed = 0;
    try {
        seed = Tivra3PrimeCommon::StartSeed(startRecord);
    } catch (const std::exception& error) {
        // Without a seed there is no stream for the set-up's draws: the launch ends through the SDK's error road.
        const bool given = startRecord.IsObject() && startRecord.Has("Seed");
        const std::string why = given ? "expecting Seed to be a uint32" : "expecting a Seed start record parameter";
        tivra::Log::Error(why + " (" + error.what() + ")");
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(why, false);
        }
        // Leaves before the tuning is loaded, with startRecordProcessed not set.
        return;
    }
    m_random.emplace(seed);
    // The steps below dereference the configuration, so it is built here if the record comes
    // first.
    if (!dataLockerConfig) {
        OnAssetsReady();
    }
    // GlobalConfig takes the store by reference; with no SDK there is none to give.
    if (!m_safeDataLocker) {
        return;
    }
    // The record's overrides go in before Mode() is read on the next line, so the tuning is loaded
    // for the mode that holds after them. Load is handed the same stream that NewGame later passes
    // to the play loop: one more or one fewer draw there shifts the later draws for the same seed.
    dataLockerConfig->OverrideStartRecordDefaults(startRecord);
    GlobalConfig(*m_safeDataLocker).Load(startRecord, &*m_random, Mode());
    startRecordProcessed = true;
}

PlayLoop& SystemManager::NewGame(PlayView& shownThrough) {
    auto sdk = Tivra3Prime::Instance();
    // Destroys the old loop before the new one is constructed; the assignment alone would build
    // the new one while the old was still alive. References returned by earlier calls end here.
    playLoop.reset();
    // The SDK, the store adapter, the timer manager and the configuration are dereferenced
    // unchecked, so all must exist by now; only the stream may be missing, and is then passed as
    // null.
    playLoop = std::make_unique<PlayLoop>(sdk->GetSafeDataLocker(), *m_safeDataLocker, *m_safeTimerManager,
                                          m_random ? &*m_random : nullptr, *dataLockerConfig, shownThrough);
    return *playLoop;
}

void SystemManager::SetGildburstAnchor(tivra::SceneObject* anchor) {
    if (!anchor) {
        return;
    }
    GildburstBubbleAnchor_Portrait = tivra::Ref(anchor);
    GildburstBubbleAnchor_Landscape = tivra::Ref(anchor);
}

std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> SystemManager::GetKeyStats() const {
    const int used = playLoop ? playLoop->powerupUseCount : 0;
    const int collected = playLoop ? playLoop->powerupCollectCount : 0;
    const int pigeons = playLoop ? playLoop->pigeonsHit : 0;
    // Three collected and two used reads "2 of 3"; before the first game it reads "0 of 0".
    return {{"POWERUPS USED", std::to_string(used) + " of " + std::to_string(collected)},
            {"PIGEONS HIT", std::to_string(pigeons)}};
}

void SystemManager::Finish(bool aborted) {
    if (submitted) {
        return;
    }
    // Set before the host is called, so a second call arriving during the submission, or after one
    // that threw, does nothing. The first caller also settles the aborted flag: GameAbort after
    // GameComplete has no effect.
    submitted = true;
    const int score = playLoop ? playLoop->Score().GetScore() : 0;
    const std::vector<Tivra3PrimeCommon::SubScore> lines =
        playLoop ? playLoop->Score().GetSubScores() : std::vector<Tivra3PrimeCommon::SubScore>{};
    try {
        Tivra3PrimeCommon::FinishWithHost(score, GetKeyStats(), lines, aborted, std::nullopt);
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Home-run derby: ") + error.what());
    }
}

void SystemManager::ReturnToContainer() {
    if (returned) {
        return;
    }
    // Marked before the hand-over, so a repeated call made while it runs is ignored.
    returned = true;
    Tivra3PrimeCommon::ReturnToHost(poolsManager);
}

void SystemManager::ReportInput(const std::string& action, const std::string& key, const std::string& value) {
    ManagedAppRoot::ReportInput(action, key, value);
    if (developmentBuild) {
        // With no touch recorded, the log shows a default point's coordinates.
        const Tivra3PrimeCommon::TouchPoint at = pointer.value_or(Tivra3PrimeCommon::TouchPoint{});
        tivra::Log::Info("IRS Input Report: Action = " + action + ", x = " + tivra::Format("{0}", at.x) + ", y = " +
                         tivra::Format("{0}", at.y) + ", customKey = " + key + ", customPropertyValue = " + value);
    }
}

void SystemManager::ReportScore(int score) {
    inputTelemetry.ReportScoreChange(score);
}

void SystemManager::Vibrate(VibrationType type) {
    // Each kind plays the SDK kind of the same number.
    if (Tivra3PrimeAppKit::VibrationManager* v = m_vibrationManager.TryGet()) {
        v->Haptic(Tivra3PrimeAPI::Tivra3VibrationType(int(type)));
    }
}

void SystemManager::CountSummary(const std::string& key) {
    const tivra::Value* found = gameSummary.Find(key);
    int32_t count = 0;
    if (found) {
        RecordInt(*found, count);
    }
    // An absent key counts from 0, so the first call stores 1 and the second 2.
    gameSummary[key] = count + 1;
}

void SystemManager::SendAnalytics() {
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent("game_summary", gameSummary);
    }
}

std::string SystemManager::Translate(const std::string& key) {
    Tivra3PrimeAppKit::Localization* loc = m_localization.TryGet();
    // Without a localization manager the key itself is shown as the text.
    return loc ? loc->Translate(key) : key;
}

bool SystemManager::TutorialWasOpened() const {
    return TutorialWasOpened(Mode());
}

void SystemManager::SetTutorialWasOpened(bool opened) {
    SetTutorialWasOpened(Mode(), opened);
}

// Static, so the flag can be read for a given mode without a SystemManager; the overload above
// passes the current mode.
bool SystemManager::TutorialWasOpened(GameModeType mode) {
    return kTutorialSeen.Get(int(mode));
}

void SystemManager::SetTutorialWasOpened(GameModeType mode, bool opened) {
    kTutorialSeen.Set(int(mode), opened);
}

}  // namespace Tivra3PrimeBaseball
