/*
 * Runs the root of the dice game: it creates the managers and the application's states, holds the
 * config, the clock and the rules, and links the rules with the view, the sounds, the analytics
 * and the host's SDK. Control runs from OnAssetsReady, which adds the states, to OnLoadScreenHide,
 * which opens the menu, then StartGame, whose start record reaches ProcessStartRecord, which seeds
 * the draws, builds the rules and tells the menu to go on. Until then there are no rules, and the
 * score queries answer 0. GameComplete closes the run by handing the score to the SDK, once.
 */
#include "games/slotsdice/world/system_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/appkit/safe_timer_manager.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "games/common/world/time_limit.h"
#include "games/slotsdice/world/states.h"

namespace Tivra3PrimeSlotsDice {

using Tivra3PrimeAPI::Tivra3Prime;

namespace {
// One shared empty view, so that View() can return a reference at any time and its callers need no
// null check. Being static, it keeps whatever is written to it between calls.
SlotsView& NoView() {
    static SlotsView none;
    return none;
}
}  // namespace

// The enum's number indexes the table, so the entries must stay in the enum's order. A new entry
// needs the bound of 14 raised too: with the 15 names here, 14 gives "IdleD" while 15 or -1 gives
// an empty string.
const char* Name(PatternEffectType type) {
    static const char* names[] = {"None",       "Default",  "Yatzy",      "Powerup",    "Roll",
                                  "ThreeDice",  "FourDice", "UpperBonus", "EndOfRollA", "EndOfRollB",
                                  "EndOfRollC", "IdleA",    "IdleB",      "IdleC",      "IdleD"};
    int i = int(type);
    return i >= 0 && i <= 14 ? names[i] : "";
}

// The reference is looked up at each call, so a view that goes away is replaced by the empty one
// from the next call on. Don't keep the result across frames.
SlotsView& SystemManager::View() {
    SlotsView* shown = view.TryGet();
    return shown ? *shown : NoView();
}

Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker* SystemManager::ValueStore() const {
    return AppRoot::ValueStore();
}

void SystemManager::OnCreate() {
    // Set ahead of the base's creation, so that the prefix is already in place when that runs.
    AppRoot::SetSingletonPrefix("/RZSystemManager/RZ");
    AppRoot::OnCreate();
    inputTelemetry.positionFormat = "0.##";
    InitMgr(gameTimer, false);
    InitMgr(poolsManager, true);
    CreateManagers();
    // The sound table plays through the audio manager, and the view hears of what it plays.
    m_gameAudio.audioManager = [this] { return m_audioManager.TryGet(); };
    // Like the hook above, this finds its target when a sound plays and not when it is wired, so
    // the view may be set after creation.
    m_gameAudio.played = [this](const std::string& name) { View().PlaySound(name); };
}

void SystemManager::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    DataConfig = std::make_unique<DataLockerConfig>(joinRecord);
}

void SystemManager::OnAssetsReady() {
    // When no join record has arrived by now, the config comes from the SDK's record, or from an
    // empty object without an SDK. Either way DataConfig is set for the lines below that
    // dereference it.
    if (!DataConfig) {
        auto sdk = Tivra3Prime::Instance();
        DataConfig = std::make_unique<DataLockerConfig>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    WireManagers();
    // The empty check keeps a repeated run from loading the atlases a second time.
    if (Tivra3PrimeAppKit::AssetLoader* loader = assetLoader.TryGet(); loader && atlases.empty()) {
        for (const char* atlas : {"UIMain", "UILogos", "UIPowerups", "UIDialogs"}) {
            atlases.push_back(loader->LoadAsset(atlas));
        }
    }
    View().InitHowToPlay(DataConfig->DisplayRules.UnprotectedValue());
    AddAppStates(true);
}

// Stops the display and its warnings while the clock itself runs on; FreezeClock is what stops the
// clock.
void SystemManager::StopTimerDisplay() {
    if (IngamePlayingState* playing = PlayingState()) {
        playing->m_updateTimerUI = false;
    }
}

void SystemManager::OnLoadScreenHide() {
    // The name must match the m_stateName that MainMenuController sets in its constructor.
    SetAppState("MainMenu");
}

// Looked up by state name once and then kept. A lookup that finds nothing, or a state of another
// type, leaves the reference empty, so the next call tries again.
IngameController* SystemManager::IngameController() {
    if (!m_ingameController && m_appStateMachine) {
        m_ingameController = tivra::Ref<Tivra3PrimeSlotsDice::IngameController>(
            dynamic_cast<Tivra3PrimeSlotsDice::IngameController*>(m_appStateMachine->GetState("IngameController")));
    }
    return m_ingameController.TryGet();
}

// Null as long as the in-game controller can't be found, so callers check the result before use.
IngamePlayingState* SystemManager::PlayingState() {
    Tivra3PrimeSlotsDice::IngameController* controller = IngameController();
    return controller ? controller->IngamePlayingState() : nullptr;
}

// Before the first counted frame there is nothing to divide by, so the current frame's time stands
// in for the average.
float SystemManager::AverageFrameTime() const {
    return m_frameCount > 0 ? m_frameTimeAccum / float(m_frameCount) : tivra::Time::UnscaledDeltaTime();
}

void SystemManager::ShakeCamera() {
    m_shakeTime = m_standardShakeTime;
    if (tivra::SceneObject* camera = m_mainCamera.TryGet()) {
        origin = camera->LocalPosition();
    }
    m_shakeTimer = 0;
    m_shakeCamera = true;
}

void SystemManager::OnUpdate() {
    ManagedAppRoot::OnUpdate();
    const float unscaled = tivra::Time::UnscaledDeltaTime();
    // One below the largest signed 32-bit number. Count and sum are cleared together, before the
    // increment could overflow, and the average starts afresh from this frame; clearing just one
    // of them would distort it.
    if (m_frameCount >= 2147483646) {
        m_frameCount = 0;
        m_frameTimeAccum = 0;
    }
    m_frameTimeAccum += unscaled;
    ++m_frameCount;
    // The frame average above is kept on every frame, while the rest runs only during a shake.
    if (!m_shakeCamera) {
        return;
    }
    const float scale = tivra::Time::TimeScale();
    m_shakeTimer += std::fmod(tivra::Time::DeltaTime(), 60.0f) * scale;
    // Decoration only: the engine's unseeded draws pick the offsets.
    const float x = tivra::UnseededRandom::Range(-m_normalShakeRange, m_normalShakeRange);
    const float y = tivra::UnseededRandom::Range(-m_normalShakeRange, m_normalShakeRange);
    tivra::SceneObject* camera = m_mainCamera.TryGet();
    // The end is tested before the camera is moved, so the last frame puts it back exactly on the
    // origin with no offset left over.
    if (m_shakeTimer >= m_shakeTime) {
        if (camera) {
            camera->SetLocalPosition(origin);
        }
        m_shakeCamera = false;
        return;
    }
    if (camera) {
        // The offset is added to the stored origin and not to the current position, so the shakes
        // don't add up to a drift. At a time scale of 0 the offset is 0 as well and the camera
        // rests on the origin.
        camera->SetLocalPosition({origin.x + x * scale, origin.y + y * scale, origin.z});
    }
}

// The menu hears of the result through StartRecordReady, which ProcessStartRecord calls as its
// last step.
void SystemManager::StartGame() {
    startRequest.Ask(this, &SystemManager::ProcessStartRecord);
}

// The steps depend on each other: the seed, the config with the record's values, the check of the
// game time, then the rules made from all of these. Each early return leaves the menu without its
// StartRecordReady, so no game begins.
void SystemManager::ProcessStartRecord(const tivra::Value& startRecord) {
    uint32_t seed = 0;
    try {
        seed = Tivra3PrimeCommon::StartSeed(startRecord);
    } catch (const std::exception& error) {
        // A record without a usable seed cannot deal: the launch ends through the SDK's error road.
        tivra::Log::Error(std::string("Slots and dice: ") + error.what());
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error.what(), false);
        }
        return;
    }
    // Emplacing replaces any earlier generator, so the draws start from the beginning of this
    // seed's sequence.
    random.emplace(seed);
    if (!DataConfig) {
        OnAssetsReady();
    }
    // A clock that is no positive number of seconds plays the default time.
    const tivra::Value usable = Tivra3PrimeCommon::WithUsableTimeLimit(startRecord);
    // The record's values must be in the config before the time is checked and before the rules
    // are built from it.
    DataConfig->OverrideStartRecordDefaults(usable);
    const std::string timeError = Tivra3PrimeCommon::TimeLimitError("T", DataConfig->GameTime.Get());
    if (!timeError.empty()) {
        tivra::Log::Error("Slots and dice: " + timeError);
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(timeError, false);
        }
        return;
    }
    auto* store = ValueStore();
    if (!store) {
        return;
    }
    // The rules get this object as their last argument, next to the store, the config and the
    // generator, so all four must exist by now.
    rules = std::make_unique<PlayingRules>(*store, *DataConfig, *random, *this);
    if (GameManager* game = m_gameManager.TryGet()) {
        // A plain pointer into the rules object: whenever the rules are replaced it must be set
        // again, or it points at freed memory.
        game->m_powerupManager = &rules->m_powerupManager;
    }
    if (auto* menu = dynamic_cast<MainMenuController*>(m_appStateMachine->GetState("MainMenu"))) {
        menu->StartRecordReady();
    }
}

void SystemManager::OnLoseFocus() {
    if (IngamePlayingState* playing = PlayingState()) {
        // The getting-ready count doesn't allow a pause, so it is skipped first and the press
        // below then comes with the first hand dealt.
        if (rules && rules->subState == SubState::Ready && !playing->GettingReadyFinished()) {
            playing->SkipGettingReady();
        }
        playing->PausePressed();
    }
}

// Like LowerScore, answers 0 while there are no rules, so the score lines can be built before a
// game has started.
int SystemManager::UpperScore() const {
    return rules ? rules->SheetScore(true) : 0;
}

int SystemManager::LowerScore() const {
    return rules ? rules->SheetScore(false) : 0;
}

// The manager owns the timer, so callers hand it back through ReleaseTimer and don't delete it.
// The result is null when the manager is gone.
Tivra3PrimeAppKit::SafeTimer* SystemManager::GetNewSafeTimer(const Tivra3PrimeAppKit::SafeDuration& durationSrc,
                                                             bool unscaled) {
    Tivra3PrimeAppKit::SafeTimerManager* timers = m_safeTimerManager.TryGet();
    return timers ? timers->GetNewSafeTimer(durationSrc, unscaled) : nullptr;
}

void SystemManager::ReleaseTimer(Tivra3PrimeAppKit::SafeTimer* timer) {
    // Gone with the scene, the manager took its timers with it.
    if (Tivra3PrimeAppKit::SafeTimerManager* timers = m_safeTimerManager.TryGet()) {
        timers->ReleaseTimer(timer);
    }
}

// An empty result means there is no game manager to ask, which callers can tell apart from a real
// style.
std::optional<ScoringStyle> SystemManager::GameScoringStyle() {
    if (GameManager* game = m_gameManager.TryGet()) {
        return game->ScoringStyle();
    }
    return std::nullopt;
}

// Decides whether the perfect game line belongs in the sub-scores. Needs DataConfig to be set.
bool SystemManager::CanAchievePerfectGame() const {
    const DataLockerConfig& c = *DataConfig;
    if (c.HandCount.Get() < 1) {
        return true;
    }
    if (c.ExtraHandsSelectedFieldsMin.Get() < 1 && c.ExtraHandsSelectedFieldsMax.Get() < 1) {
        return true;
    }
    // The extra hands count only when their maximum is above 0. With 10 hands, a maximum of 2 and
    // a limit of 3 the total is 13, which is enough without pairs (13 needed) but not with them
    // (15 needed).
    int hands = c.HandCount.Get() + (c.ExtraHandsSelectedFieldsMax.Get() > 0 ? c.ExtraHandsLimit.Get() : 0);
    return hands >= (c.UsePairs.Get() ? 15 : 13);
}

// The perfect game line appears only when it can be reached and the time line only when that bonus
// is on. The other lines are listed even at 0.
std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> SystemManager::GetSubScores() const {
    std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore> list;
    auto accumulated = [&](BonusScoreType type) { return rules ? rules->AccumulatedBonus(type) : 0; };
    list.push_back({"UPPER\nSHEET", "", UpperScore()});
    list.push_back({"LOWER\nSHEET", "", LowerScore()});
    if (CanAchievePerfectGame()) {
        list.push_back({"PERFECT\nGAME", "", accumulated(BonusScoreType::FullSheet)});
    }
    list.push_back({"POWER UP\nBONUS", "", accumulated(BonusScoreType::Powerup)});
    if (DataConfig->TimeBonusEnabled.Get()) {
        list.push_back({"TIME\nBONUS", "", accumulated(BonusScoreType::Time)});
    }
    list.push_back({"QUINTIRO\nBONUS", "", accumulated(BonusScoreType::MultiFiveOAK)});
    return list;
}

void SystemManager::GameComplete(bool aborted) {
    if (poolsManager) {
        poolsManager->Quit();
    }
    auto sdk = Tivra3Prime::Instance();
    // A second call stops here, so the score goes in once, while the pools are told to quit on
    // each call. Without an SDK the submitted mark stays clear.
    if (!sdk || submitted) {
        return;
    }
    // Marked before the SDK is called, so a call that came back in during the submission would not
    // submit again.
    submitted = true;
    // A tutorial game reports 0 whatever was scored, and sends no statistics or sub-scores.
    if (DataConfig->TUT.Get() != 0) {
        sdk->CompleteGame(0);
        return;
    }
    // The final score is the one kept in the value store under "score", not a fresh sum of the
    // sheets; without a store it is 0.
    const int score = ValueStore() ? ValueStore()->GetInt("score", 0) : 0;
    Tivra3PrimeCommon::FinishWithHost(score, GetKeyStats(), GetSubScores(), aborted, std::nullopt);
}

void SystemManager::SetSummary(const std::string& key, tivra::Value value) {
    if (LMAnalytics* analytics = m_LMAnalytics.TryGet()) {
        analytics->GameSummaryData.SetData(key, std::move(value));
    }
}

void SystemManager::CountPress(const std::string& key) {
    if (LMAnalytics* analytics = m_LMAnalytics.TryGet()) {
        analytics->ButtonPressesData.IncrementIntData(key);
    }
}

// A set outside 0 to 2, or a missing config, falls back to 0, so a setting of 5 is treated as the
// default set.
int SystemManager::RulesSet() const {
    const int set = DataConfig ? DataConfig->DisplayRules.UnprotectedValue() : 0;
    return set >= 0 && set <= 2 ? set : 0;
}

// Checks the range itself, since it takes any number: 1 gives "openedInstructions_Turbo" and 7
// gives "openedInstructions_Default". The names are part of the stored keys, so changing one makes
// its stored mark unreadable.
std::string SystemManager::OpenedKey(int set) {
    static const char* const kSets[] = {"Default", "Turbo", "Daily"};
    return std::string("openedInstructions_") + kSets[set >= 0 && set <= 2 ? set : 0];
}

// The mark is kept per rules set, so a player who has opened one set still counts as new to
// another. With no stored mark, or no SDK, the answer is false.
bool SystemManager::TutorialWasOpened() {
    auto sdk = Tivra3Prime::Instance();
    return sdk && sdk->GetLocalStorage().GetInt(OpenedKey(RulesSet()), 0) == 1;
}

void SystemManager::SetTutorialWasOpened(bool opened) {
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(OpenedKey(RulesSet()), opened ? 1 : 0);
    }
}

void SystemManager::SendAnalyticsData() {
    if (LMAnalytics* analytics = m_LMAnalytics.TryGet()) {
        analytics->SendAnalyticsData();
    }
}

void SystemManager::ReturnToContainer() {
    Tivra3PrimeCommon::ReturnToHost(poolsManager);
}

void SystemManager::PlaySameTournamentAgain() {
    if (poolsManager) {
        poolsManager->Quit();
    }
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->PlaySameTournamentAgain();
    }
}

void SystemManager::AddReentryDismissedListener(const std::function<void()>& listener) {
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->AddReentryDismissedListener(listener);
    }
}

void SystemManager::SetGildburstAnchors(const tivra::Ref<tivra::SceneObject>& landscape,
                                        const tivra::Ref<tivra::SceneObject>& portrait) {
    GildburstBubbleAnchor_Landscape = landscape;
    GildburstBubbleAnchor_Portrait = portrait;
}

void SystemManager::Report(const std::string& action, const std::string& key, const std::string& value) {
    ReportInput(action, key, value);
}

// The SDK's score report comes first and the view last; without an SDK the first step is skipped
// and the other two still run.
void SystemManager::ScoreChanged(int score) {
    auto sdk = Tivra3Prime::Instance();
    if (Tivra3PrimeAPI::Tivra3PrimeIRS* irs = sdk ? sdk->GetIRS() : nullptr) {
        irs->ReportScoreUpdate(score);
    }
    if (GameManager* game = m_gameManager.TryGet()) {
        game->CheckScoreTempo();
    }
    View().ScoreChanged(score);
}

tivra::SceneObject* SystemManager::ParentLayers() {
    tivra::CanvasGroup* group = View().ParentLayersGroup();
    return group ? &group->Owner() : nullptr;
}

// Without a group the layers read as fully visible, and ParentLayersBlocksRaycasts likewise reads
// as blocking.
float SystemManager::ParentLayersAlpha() {
    tivra::CanvasGroup* group = View().ParentLayersGroup();
    return group ? group->alpha : 1;
}

void SystemManager::SetParentLayersAlpha(float alpha) {
    if (tivra::CanvasGroup* group = View().ParentLayersGroup()) {
        group->alpha = alpha;
    }
}

bool SystemManager::ParentLayersBlocksRaycasts() {
    tivra::CanvasGroup* group = View().ParentLayersGroup();
    return group ? group->blocksRaycasts : true;
}

void SystemManager::SetParentLayersBlocksRaycasts(bool blocksRaycasts) {
    if (tivra::CanvasGroup* group = View().ParentLayersGroup()) {
        group->blocksRaycasts = blocksRaycasts;
        // Both flags change together, so the layers stop responding to input at the same time as
        // they stop catching presses.
        group->interactable = blocksRaycasts;
    }
}

void SystemManager::PlaySound(const std::string& name) {
    if (Tivra3PrimeAppKit::AudioManager* audio = m_audioManager.TryGet()) {
        audio->PlaySound(name);
    }
    // The view is told even when there is no audio manager. Sounds from m_gameAudio reach it
    // through the hook set in OnCreate instead.
    View().PlaySound(name);
}

void SystemManager::PlayMusic(const std::string& name, float crossFadeRate) {
    if (Tivra3PrimeAppKit::AudioManager* audio = m_audioManager.TryGet()) {
        audio->PlayMusic(name, false, 0, crossFadeRate, true, false, 0);
    }
}

void SystemManager::PauseMusic(bool pause) {
    if (Tivra3PrimeAppKit::AudioManager* audio = m_audioManager.TryGet()) {
        if (pause) {
            audio->PauseMusic();
        } else {
            audio->ResumeMusic();
        }
    }
}

void SystemManager::PauseAllSounds(bool pause) {
    if (Tivra3PrimeAppKit::AudioManager* audio = m_audioManager.TryGet()) {
        if (pause) {
            audio->PauseAll();
        } else {
            audio->UnPauseAll();
        }
    }
}

void SystemManager::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    if (Tivra3PrimeAppKit::VibrationManager* v = m_vibrationManager.TryGet()) {
        v->Haptic(type);
    }
}

void SystemManager::ReelRespun(int slot, int face) {
    View().SpinReel(slot);
}

void SystemManager::PowerupCollected(PowerupType type, int slot, int reel) {
    View().PowerupCollected(type, slot, reel);
}

void SystemManager::PowerupUsed(PowerupType type) {
    m_gameAudio.PlayPowerupUseAudio(type);
    View().Refresh();
}

void SystemManager::BonusShown(BonusScoreType type, int value, int accumulated) {
    View().BonusShown(type, value);
}

void SystemManager::ExtraHandGained(int allowedHands) {
    // Without a config the time passed to the view is 0.
    View().ExtraHandShown(DataConfig ? DataConfig->ExtraHandBonusTime.Get() : 0);
    View().HandLocked(true);
}

void SystemManager::ExtraHandMissed() {
    View().HandLocked(false);
}

void SystemManager::TierProgress(int current, int next, int tiersAdvanced, int step) {
    // Kept for later use besides being shown: 120 points with the next hand at 200 leave 80 to go.
    pointsToNextHand = next - current;
    View().HandProgress(current, next, tiersAdvanced, step);
    // One call can pass several tiers: 1 shows "+1 HAND", 2 shows "+2 HANDS", and 0 only moves the
    // progress.
    if (tiersAdvanced > 0) {
        View().Exclaim(tiersAdvanced == 1 ? "+1 HAND" : tivra::Format("+{0} HANDS", tiersAdvanced));
    }
    View().Refresh();
}

void SystemManager::SummaryCount(const std::string& key) {
    if (LMAnalytics* analytics = m_LMAnalytics.TryGet()) {
        analytics->GameSummaryData.IncrementIntData(key);
    }
}

// A clock that is gone reads as 0 seconds left, the same as one that has run out.
float SystemManager::TimeRemaining() {
    TivProto::ProtoTimer* clock = gameTimer.TryGet();
    return clock ? clock->TimeRemainingSeconds() : 0.0f;
}

void SystemManager::AddGameTime(float seconds) {
    if (TivProto::ProtoTimer* clock = gameTimer.TryGet()) {
        clock->AddTime(seconds);
    }
}

void SystemManager::FreezeClock() {
    if (TivProto::ProtoTimer* clock = gameTimer.TryGet()) {
        clock->FreezeTimer();
    }
}

// Without a playing state the answer is true, so a missing state doesn't hold anything back.
bool SystemManager::TutorialComplete() {
    IngamePlayingState* playing = PlayingState();
    return !playing || playing->IsTutorialComplete();
}

void SystemManager::RequestSubState(SubState state) {
    if (IngamePlayingState* playing = PlayingState()) {
        // The switch goes by name, so the text Name gives for a sub-state must equal the
        // m_stateName set in that state's constructor.
        playing->PlayingStateMachine().SetState(Name(state));
    }
}

}  // namespace Tivra3PrimeSlotsDice
