/*
 * Turns callout requests into banners. TriggerCallout queues a request, OnUpdate releases one at a
 * time once the block time has passed, and TriggerCalloutImmediate looks up the tuning, picks a
 * parent, spawns the banner and hands it the spec. The banner then times its entry and exit from
 * that spec. Tunings are found by the type's number, so the order of the library's entries is part
 * of the contract.
 */
#include "games/cornhole/ui/callouts.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace Tivra3PrimeCornhole {

const CalloutTuning& CalloutTuningLibrary::GetTuning(ECalloutType type) const {
    // The cast turns a negative type into a huge index, so the single comparison below rejects
    // both ends: -1 fails just as a number past the last entry does.
    const size_t index = size_t(int(type));
    if (index >= CalloutTunings.size()) {
        throw std::out_of_range(tivra::Format("no callout tuning for type {0}", int(type)));
    }
    return CalloutTunings[index];
}

void CHCallout::Played() {
    // Cleared for each showing, so that a banner played again raises EnterComplete again.
    isEnterComplete = false;
}

void CHCallout::Initialize(const CalloutSpec& s) {
    spec = s;
    if (tivra::Label* text = Text.TryGet()) {
        text->SetText(s.Params.Text);
    }
    if (tivra::Label* text = Text2.TryGet()) {
        // Without a number the second text is emptied, so none is left over from an earlier use of
        // the banner.
        text->SetText(s.Params.Scalar ? tivra::Format("{0}", *s.Params.Scalar) : std::string());
    }
    // A negative lifespan keeps it until its owner takes it away.
    duration = s.Tuning.Lifespan >= 0 ? s.Tuning.Lifespan : 0;
    popIn = s.Tuning.EnterSeconds > 0 ? s.Tuning.EnterSeconds : 0;
    fadeOut = s.Tuning.ExitSeconds > 0 ? s.Tuning.ExitSeconds : 0;
    kind = int(s.Params.Type);
    sound = s.Tuning.SlideSound;
    // OnSpawn must run before the Animate call below: with an entry time of 0 that call raises
    // EnterComplete at once, and a listener added in OnSpawn would miss it.
    if (s.Params.OnSpawn) {
        s.Params.OnSpawn(*this);
    }
    Animate(Elapsed());
}

void CHCallout::Animate(float age) {
    if (!isEnterComplete && age >= spec.Tuning.EnterSeconds) {
        // Set before raising, so a listener that asks IsEnterComplete gets true, and a nested
        // Animate does not raise the event twice.
        isEnterComplete = true;
        EnterComplete.Raise();
    }
}

void CHCallout::TransitionOut() {
    if (Complete()) {
        return;
    }
    // Its life ends after the exit fade from now.
    duration = Elapsed() + fadeOut;
    // With no fade the end is immediate. Setting the duration would not do: at age 0 it would be
    // 0, the value Initialize gives a banner that stays. With a fade of 0.2 at age 4, the life
    // ends at 4.2.
    if (fadeOut <= 0) {
        Finish();
    }
}

// The type is not checked here; a bad one is logged and dropped when its turn comes.
void CalloutMgr::TriggerCallout(CalloutParams params) {
    pendingCallouts.push_back(std::move(params));
}

tivra::Ref<CHCallout> CalloutMgr::TriggerCalloutImmediate(CalloutParams params) {
    // Checked against both the enum and the library's size, so that GetTuning below cannot throw.
    if (int(params.Type) < 0 || int(params.Type) >= int(ECalloutType::_NUM) ||
        size_t(int(params.Type)) >= library.CalloutTunings.size()) {
        tivra::Log::Error(tivra::Format("TriggerCallout failing - invalid callout type: {0}", int(params.Type)));
        return {};
    }
    const CalloutTuning& tuning = library.GetTuning(params.Type);
    // A parent given in the request wins over the tuning's layout.
    tivra::SceneObject* parent = params.LayoutParent.TryGet();
    if (!parent) {
        switch (tuning.LayoutType) {
            case ECalloutLayout::ThrowFeedback:
                parent = ThrowFeedbackRoot.TryGet();
                break;
            case ECalloutLayout::Upper:
                parent = UpperRoot.TryGet();
                break;
            case ECalloutLayout::Middle:
                parent = MiddleRoot.TryGet();
                break;
            case ECalloutLayout::Lower:
                parent = LowerRoot.TryGet();
                break;
        }
    }
    // Set before the manager and parent are tested, so a request that fails to spawn still holds
    // the queue for its block time.
    blockedUntilRealtime = tivra::Time::RealtimeSinceStartup() + double(tuning.BlockTime);
    Tivra3PrimeCommon::CalloutManager* shared = manager.TryGet();
    if (!shared || !parent) {
        return {};
    }
    // A template that makes some other kind of callout yields an empty ref here, and its banner
    // gets no text or timing.
    auto* callout = dynamic_cast<CHCallout*>(shared->Spawn(tuning.Prefab, tuning.make, parent, true));
    if (!callout) {
        return {};
    }
    callout->Initialize({tuning, std::move(params)});
    if (!tuning.SlideSound.empty() && playSound) {
        playSound(tuning.SlideSound);
    }
    return tivra::Ref<CHCallout>(callout);
}

// Leaves blockedUntilRealtime as it is, so a request queued right afterwards still waits out the
// last banner's block.
void CalloutMgr::Clear() {
    pendingCallouts.clear();
    if (Tivra3PrimeCommon::CalloutManager* shared = manager.TryGet()) {
        shared->Clear();
    }
}

void CalloutMgr::OnUpdate() {
    // At most one request leaves the queue per update. After a BeginRound shown at 10.0 s, with a
    // block of 0.6, the next goes at the first update later than 10.6 s.
    if (!pendingCallouts.empty() && tivra::Time::RealtimeSinceStartup() > blockedUntilRealtime) {
        CalloutParams next = std::move(pendingCallouts.front());
        // Popped before it is triggered, so that an OnSpawn which queues another callout finds the
        // queue consistent, and a failed request is not tried again.
        pendingCallouts.pop_front();
        TriggerCalloutImmediate(std::move(next));
    }
}

CalloutTuningLibrary ShippedCalloutLibrary(Tivra3PrimeCommon::CalloutManager::Template banner,
                                           Tivra3PrimeCommon::CalloutManager::Template feedback,
                                           Tivra3PrimeCommon::CalloutManager::Template row,
                                           Tivra3PrimeCommon::CalloutManager::Template negativeRow) {
    using T = ECalloutType;
    using L = ECalloutLayout;
    struct Row {
        const char* name;
        T type;
        int look;  // 0 banner, 1 feedback, 2 row, 3 negative row
        L layout;
        float lifespan, enter, exit;
        const char* sound;
        float block;
    };
    // Keep the rows in the numeric order of ECalloutType: GetTuning indexes by position and does
    // not compare the stored type, so a misplaced row would give its neighbours the wrong look and
    // timing. The rows with lifespan -1 stay until something removes them.
    const Row rows[] = {
        {"BeginRound", T::BeginRound, 0, L::Upper, 1.6f, 0.3f, 0.3f, "", 0.6f},
        {"StandardScoringEvent", T::StandardScoringEvent, 1, L::Middle, 1, 0.25f, 0.25f, "", 0.35f},
        {"ExtraScoringEvent", T::ExtraScoringEvent, 1, L::Middle, 1, 0.25f, 0.25f, "", 0.35f},
        {"NegativeScoringEvent", T::NegativeScoringEvent, 1, L::Middle, 1, 0.25f, 0.25f, "", 0.35f},
        {"PerfectThrow", T::PerfectThrow, 1, L::ThrowFeedback, 1.1f, 0.2f, 0.25f, "", 0.4f},
        {"GoodThrow", T::GoodThrow, 1, L::ThrowFeedback, 1.1f, 0.2f, 0.25f, "", 0.4f},
        {"OkayThrow", T::OkayThrow, 1, L::ThrowFeedback, 1.1f, 0.2f, 0.25f, "", 0.4f},
        {"BadThrow", T::BadThrow, 1, L::ThrowFeedback, 1.1f, 0.2f, 0.25f, "", 0.4f},
        {"BadThrowB", T::BadThrowB, 1, L::ThrowFeedback, 1.6f, 0.2f, 0.25f, "", 0.4f},
        {"OpponentThrow", T::OpponentThrow, 1, L::ThrowFeedback, 1.1f, 0.2f, 0.25f, "", 0.4f},
        {"PlayerTurn", T::PlayerTurn, 0, L::Middle, 1.4f, 0.3f, 0.3f, "", 0.5f},
        {"OpponentTurn", T::OpponentTurn, 0, L::Middle, 1.4f, 0.3f, 0.3f, "", 0.5f},
        {"ComboScoringPanelEvent", T::ComboScoringPanelEvent, 2, L::Middle, -1, 0.22f, 0.2f, "", 0},
        {"ComboScoringPanelEvent_Negative", T::ComboScoringPanelEvent_Negative, 3, L::Middle, -1, 0.22f, 0.2f, "", 0},
        {"LastPlayerTurnInRound", T::LastPlayerTurnInRound, 1, L::Lower, 1.4f, 0.25f, 0.3f, "", 0.5f},
        {"ThrowType", T::ThrowType, 1, L::ThrowFeedback, 1.1f, 0.2f, 0.25f, "", 0.4f},
        {"EndGamePending", T::EndGamePending, 0, L::Middle, -1, 0.3f, 0.3f, "", 0.5f},
    };
    // The look column indexes both this array and the names below, so the two must keep the same
    // order: look 2 takes the row template and the name "CalloutRow".
    const Tivra3PrimeCommon::CalloutManager::Template* looks[] = {&banner, &feedback, &row, &negativeRow};
    const char* lookNames[] = {"CalloutBanner", "CalloutFeedback", "CalloutRow", "CalloutRowNegative"};
    CalloutTuningLibrary library;
    for (const Row& r : rows) {
        CalloutTuning t;
        t.Name = r.name;
        t.Type = r.type;
        t.Prefab = lookNames[r.look];
        t.make = *looks[r.look];
        t.LayoutType = r.layout;
        t.Lifespan = r.lifespan;
        t.EnterSeconds = r.enter;
        t.ExitSeconds = r.exit;
        t.SlideSound = r.sound;
        t.BlockTime = r.block;
        library.CalloutTunings.push_back(std::move(t));
    }
    return library;
}

}  // namespace Tivra3PrimeCornhole
