/*
 * Runs a visit to the daily reward screen, from fetching the status to booking a claim. Entering
 * the state shows the screen and starts LoadData; the parsed status is stored in data and its
 * address raised to the listeners. ClaimReward posts the claim, and its answer updates that same
 * record in place, so the streak, today's day and the claimable id have to change together. A
 * failed request or a bad answer ends the visit through ReturnToNativeWithError. Leaving the
 * state, or a long enough absence, stops the running routines.
 */
#include "sdk/container/daily_reward_data_manager.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "sdk/bridge/host_native_api.h"
#include "sdk/container/backend_utils.h"
#include "sdk/container/daily_reward_ui.h"
#include "sdk/container/opening_sequence.h"

namespace Container {

using State = ContainerStateManager::EngineAppState;

// Follows the status: true while a day waits to be claimed, false after the claim. Each change is
// copied to the ContainerStateManager's member of the same name if there is a manager, so the two
// have to be written together.
bool DailyRewardDataManager::HasSkippedClaimableReward = false;

namespace {

int64_t NowUtc() {
    return tivra::Clock::Get().UtcMilliseconds();
}

// One attempt of a daily reward request; the answer, or the transport's error text with the body.
struct Outcome {
    bool ok = false;
    std::string body;
    std::string error;
};

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first co_await. The shared outcome is how the result reaches
// the awaiting routine.
tivra::Routine SendOnce(std::function<tivra::HttpRequest()> make, std::shared_ptr<Outcome> out) {
    tivra::HttpRequest request;
    try {
        // Building the request may throw; caught here, it becomes a failed outcome like a
        // transport error.
        request = make();
    } catch (const std::exception& e) {
        out->error = e.what();
        co_return;
    }
    auto response = std::make_shared<tivra::HttpResponse>();
    co_await APICallBase::Send(request, response);
    out->body = response->body;
    // Statuses 200 to 399 count as success, provided the transport reported no error; 400 and
    // above fail.
    if (response->error.empty() && response->status >= 200 && response->status < 400) {
        out->ok = true;
    } else {
        out->error = APICallBase::ErrorText(*response);
    }
}

}  // namespace

void DailyRewardDataManager::OnStart() {
    if (auto* manager = ContainerStateManager::Instance()) {
        manager->OnAppAction.Add(this, &DailyRewardDataManager::OnAppAction);
        subscribed = true;
    }
}

void DailyRewardDataManager::OnDestroy() {
    if (auto* manager = ContainerStateManager::Instance(); manager && subscribed) {
        manager->OnAppAction.Remove(this, &DailyRewardDataManager::OnAppAction);
    }
}

void DailyRewardDataManager::OnAppAction(State state) {
    if (state == State::DailyRewards) {
        auto* screen = ui.TryGet();
        if (screen && !screen->PicturesReady()) {
            // The first visit reads the screen's pictures now, and the screen shows in the next frame, so that
            // the frame which first shows it reads nothing.
            screen->ReadyPictures();
            // The routine calls Show and LoadData itself a frame later, so this branch must return
            // before doing either.
            Start(ShowAfterPicturesAreRead());
            return;
        }
        if (screen) {
            screen->Show();
        }
        LoadData();
        return;
    }
    DestroyOpeningSequence();
    if (auto* screen = ui.TryGet()) {
        screen->Hide();
    }
    // Ends a delayed show or a request still waiting, so that neither acts on the screen after the
    // visit is over.
    StopAllRoutines();
}

tivra::Routine DailyRewardDataManager::ShowAfterPicturesAreRead() {
    co_await tivra::NextFrame();
    if (auto* screen = ui.TryGet()) {
        screen->Show();
    }
    LoadData();
}

// The old records go first: a claim made before the new status arrives then finds no data and is
// refused instead of using an outdated day id.
void DailyRewardDataManager::LoadData() {
    data.reset();
    claimData.reset();
    Start(FetchData());
}

tivra::Routine DailyRewardDataManager::FetchData() {
    auto outcome = std::make_shared<Outcome>();
    co_await SendOnce([] { return BackendUtils::GetRequestForEndPoint(StatusEndPoint, RequestTimeout); }, outcome);
    if (!outcome->ok) {
        ReturnToNativeWithError(outcome->error + "|" + outcome->body, true);
        co_return;
    }
    OnDataReceived(outcome->body);
}

void DailyRewardDataManager::OnDataReceived(const std::string& json) {
    try {
        data = DailyRewardsData::Read(json);
    } catch (const std::exception& e) {
        // A status that would index or divide past what it holds ends the visit like a failed request.
        data.reset();
        // Not flagged as a backend error, so unlike a failed request it is logged too.
        ReturnToNativeWithError(std::string("bad daily reward status: ") + e.what());
        return;
    }
    HasSkippedClaimableReward = data->HasClaimableDay();
    if (auto* manager = ContainerStateManager::Instance()) {
        manager->HasSkippedClaimableReward = HasSkippedClaimableReward;
    }
    // With nobody listening the screen would never be filled, so this ends the visit as an error.
    if (OnDataReceivedAction.Count() == 0) {
        ReturnToNativeWithError("nullRef: OnDataReceivedAction is null");
        return;
    }
    // Listeners get a pointer to the stored record, not a copy. A claim's changes show through it,
    // but it must not be used once LoadData has reset data.
    OnDataReceivedAction.Raise(&*data);
}

void DailyRewardDataManager::ClaimReward(std::string daily_door_reward_id) {
    Start(FetchClaimedReward(std::move(daily_door_reward_id)));
}

tivra::Routine DailyRewardDataManager::FetchClaimedReward(std::string rewardId) {
    if (!data || !data->HasClaimableDay()) {
        ReturnToNativeWithError("claimable_day_id is null!", true);
        co_return;
    }
    std::string body = ClaimBody(data->claimable_day_id, rewardId);
    auto outcome = std::make_shared<Outcome>();
    co_await SendOnce([body] { return BackendUtils::PostRequestForEndPoint(ClaimEndPoint, body, RequestTimeout); },
                      outcome);
    if (!outcome->ok) {
        ReturnToNativeWithError(outcome->error + "|" + outcome->body, true);
        co_return;
    }
    OnClaimRecieved(outcome->body);
}

void DailyRewardDataManager::OnClaimRecieved(const std::string& json) {
    try {
        claimData = ClaimResponse::Read(json);
    } catch (const std::exception& e) {
        claimData.reset();
        ReturnToNativeWithError(std::string("bad claim response: ") + e.what());
        return;
    }
    // The answer can be a valid object and still lack the option, and everything below needs one.
    if (!claimData->claimed_option) {
        ReturnToNativeWithError("claimed option is null, ERROR parsing claim response! - json: " + json, true);
        return;
    }
    // Looked up by the streak, so this has to happen before the streak is raised, or it would
    // return tomorrow's day.
    DayRewardData* today = data ? data->GetCurrentDay() : nullptr;
    if (!today) {
        ReturnToNativeWithError("claim received without a claimable day");
        return;
    }
    const RewardOption& won = *claimData->claimed_option;
    // Also needs the old streak: with 6 days claimed before, the event says "Day 7".
    std::string analytics = tivra::ToJson(ClaimAnalytics(won, data->current_streak));
    Tivra3PrimeAPI::HostNativeAPI::analyticsQueueEvent("Reward Claimed", analytics);
    Tivra3PrimeAPI::HostNativeAPI::brazeEvent("Daily Locker Claimed", analytics);
    // The option and the flag are set together, because the day's texts reveal the prize only when
    // both are there.
    today->claimed_option = won;
    today->claimed = true;
    if (auto* sequence = openingSequence.TryGet()) {
        sequence->SetReadyForOpenAnimation(won);
    }
    data->current_streak += 1;
    HasSkippedClaimableReward = false;
    if (auto* manager = ContainerStateManager::Instance()) {
        manager->HasSkippedClaimableReward = false;
    }
    // The streak already points at the next day, and a leftover id would make the calendar offer
    // that day at once. Clearing it also makes a second claim fail the check in
    // FetchClaimedReward.
    data->claimable_day_id.clear();
}

// Removes a sequence still on screen first, so at most one exists. Without a prefab none is
// created, and a claim then goes through without the animation.
void DailyRewardDataManager::SpawnOpeningSequence() {
    DestroyOpeningSequence();
    if (!openingSequencePrefab) {
        return;
    }
    openingSequence = openingSequencePrefab(Owner());
    if (auto* sequence = openingSequence.TryGet()) {
        sequence->ui = ui;
    }
}

void DailyRewardDataManager::DestroyOpeningSequence() {
    if (auto* sequence = openingSequence.TryGet()) {
        sequence->StopAllRoutines();
        tivra::Destroy(&sequence->Owner());
    }
    openingSequence = {};
}

void DailyRewardDataManager::Reload() {
    DestroyOpeningSequence();
    if (auto* screen = ui.TryGet()) {
        screen->Hide();
        screen->Show();
    }
    // Must come before LoadData, whose new request it would otherwise stop as well.
    StopAllRoutines();
    LoadData();
}

// Backend errors are passed on without being logged here; other non-empty errors are logged first.
// Both kinds return to the previous native target with the error text.
void DailyRewardDataManager::ReturnToNativeWithError(const std::string& error, bool isBackendError) {
    if (!error.empty() && !isBackendError) {
        tivra::Log::Error(error);
    }
    if (auto* manager = ContainerStateManager::Instance()) {
        manager->ReturnToNative(ContainerStateManager::NativeAppTarget::Previous, "", error, "");
    }
}

void DailyRewardDataManager::OnApplicationPause(bool paused) {
    PauseStateChanged(paused);
}

void DailyRewardDataManager::OnApplicationFocus(bool focused) {
    PauseStateChanged(!focused);
}

void DailyRewardDataManager::PauseStateChanged(bool paused) {
    // A pause and a focus loss of the same moment count once, as do their two returns; a return with no pause
    // before it (the first focus of a launch) is no return at all, so it can't reload the screen and drop a
    // claim in flight.
    if (paused) {
        // Keeps the earlier time when a pause and a focus loss arrive one after the other, so the
        // absence is measured from its start.
        if (!pauseTime) {
            pauseTime = NowUtc();
        }
        return;
    }
    if (!pauseTime) {
        return;
    }
    int64_t away = NowUtc() - *pauseTime;
    // Cleared at the first return, so the second signal of the same return finds no pause and
    // stops above.
    pauseTime.reset();
    auto* manager = ContainerStateManager::Instance();
    // An absence of exactly the limit doesn't reload yet, and outside the daily rewards state
    // there is no visit to refresh.
    if (away > ReloadAfterMilliseconds && manager && manager->CurrentState() == State::DailyRewards) {
        Reload();
    }
}

}  // namespace Container
