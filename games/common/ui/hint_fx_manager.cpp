/*
 * Opens tooltips from the template's pool and clears them. Both ways of opening end in the one
 * that takes a side, which packs the request into a setup function for the spawn.
 */
#include "games/common/ui/hint_fx_manager.h"

#include "framework/pools/pools_manager.h"
#include "games/common/ui/tool_tip.h"

namespace Tivra3PrimeCommon {

TivProto::PoolRef<UIToolTip> HintFXManager::OpenToolTip(tivra::SceneObject* target, std::string tipText, float duration,
                                                        std::function<void()> onCloseAction, tivra::Vec2 offset,
                                                        bool pointUp, std::function<bool()> earlyCloseReason) {
    // A bubble that points up at its target stands below it.
    return OpenToolTip(target, std::move(tipText), duration, std::move(onCloseAction), offset,
                       pointUp ? ToolTipSide::Below : ToolTipSide::Above, std::move(earlyCloseReason));
}

TivProto::PoolRef<UIToolTip> HintFXManager::OpenToolTip(tivra::SceneObject* target, std::string tipText, float duration,
                                                        std::function<void()> onCloseAction, tivra::Vec2 offset,
                                                        ToolTipSide side, std::function<bool()> earlyCloseReason) {
    TivProto::PoolsManager* manager = pools.TryGet();
    // Without a pool manager the caller gets an empty reference, and `onCloseAction` is dropped
    // without being run.
    if (!manager) {
        return {};
    }
    // Held as a reference, not a bare pointer, so that the target is looked up when the setup
    // function runs.
    tivra::Ref<tivra::SceneObject> aim(target);
    return manager->Spawn<UIToolTip>(
        template_ToolTip,
        [aim, text = std::move(tipText), duration, close = std::move(onCloseAction), offset, side,
         early = std::move(earlyCloseReason)](UIToolTip* tip) mutable {
            // The close action and the early-close test are moved out of the function, so it
            // serves one opening only.
            tip->OpenToolTip(aim.TryGet(), text, duration, offset, std::move(close), side, std::move(early));
        },
        &Owner());
}

void HintFXManager::CleanupToolTips(bool kill) {
    if (TivProto::PoolsManager* manager = pools.TryGet(); manager && template_ToolTip) {
        manager->UnspawnPool(template_ToolTip, kill, false);
    }
}

}  // namespace Tivra3PrimeCommon
