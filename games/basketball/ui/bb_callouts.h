#pragma once
// The HUD's callouts: the streak's word that grows with it ("GOOD" to "ON FIRE"), the perfect rack, the miss and
// sudden death's perfect game. Requests of one frame make one batch, shown in the order their holders stand in the
// HUD; batches wait their turn, and one that waits hurries the running batch along. Each callout may carry points
// that fly from it to the score. Timed on real seconds, so a slowed game does not slow them.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"
#include "games/basketball/core/bb_game_controller.h"
#include "games/basketball/ui/bb_flyoff_mgr.h"
#include "games/common/ui/callout_manager.h"

namespace Tivra3PrimeBasketball {

class HUDCalloutController : public tivra::Component {
public:
    struct CalloutParams {
        CalloutType calloutType = CalloutType::None;
        float hotStreakHeat = 0;
        int streakNumber = 0;
        int sorting = 0;
        bool entered = false;
        int flyoff_score = 0;
        EFlyoffType flyoff_type = EFlyoffType::_INVALID;
        EPowerupType flyoff_powerupType = EPowerupType::NONE;
    };
    // One place a callout shows in, under the HUD's stack of callouts.
    struct CalloutHolder {
        tivra::Ref<tivra::SceneObject> holder;
        // The words it was made with (a streak's holder writes its own).
        std::string text;
        tivra::Color top = tivra::Color::White(), bottom = tivra::Color::Hex(0xffc02e);
        float size = 40;
        // The callout showing in it, if any.
        tivra::Ref<Tivra3PrimeCommon::Callout> shown;
    };

    CalloutHolder calloutHolder_Streak, calloutHolder_SmallStreak, calloutHolder_BigStreak, calloutHolder_RackBonus,
        calloutHolder_SuddenDeathPerfectGame, calloutHolder_Miss;
    tivra::Ref<Tivra3PrimeCommon::CalloutManager> callouts;
    tivra::Ref<FlyoffMgr> flyoffs;
    // The heat of the streak at a request, 0 to 1.
    std::function<float()> hotStreakHeat;
    // A holder's centre in canvas points, where its points set off.
    std::function<tivra::Vec2(const tivra::SceneObject&)> canvasPoint;
    float spedUpSpeed = 3;
    bool TEST = false;

    // Builds the stack of holders under `hud`.
    static HUDCalloutController* Build(tivra::Ui hud);

    void RequestCallout(CalloutType calloutType, int streakNumber, EFlyoffType flyoffType, int flyoffScore,
                        EPowerupType flyoffPowerupType);
    void EndAllCallouts();
    void ResetCallouts();
    CalloutHolder* GetHolderByType(CalloutType type, int streakValue);
    bool EnterCallout(CalloutType type, float heat, int streakNumber, bool instant);
    void ExitCallout(CalloutType type, bool instant);
    // "GOOD" for 2 up to "ON FIRE" from 6 on; nothing below 2.
    static std::string StreakText(int streak);

    bool IsSequenceRunning() const { return isSequenceRunning; }
    bool IsBackedUp() const { return isBackedUp; }
    size_t BatchesWaiting() const { return pendingCalloutList.size(); }

protected:
    void OnUpdate() override;

private:
    void TriggerNextCallouts();
    tivra::Routine CalloutSeq(std::vector<CalloutParams> batch);
    void LayOut();
    std::vector<CalloutHolder*> Holders();
    int SiblingIndex(CalloutType type, int streak);

    std::vector<CalloutParams> pendingCallouts;
    std::vector<std::vector<CalloutParams>> pendingCalloutList;
    bool isSequenceRunning = false, isBackedUp = false;
    tivra::RoutineHandle calloutsCo;
    int lastStreakValue = 0;
};

}  // namespace Tivra3PrimeBasketball
