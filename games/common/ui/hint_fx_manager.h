#pragma once
// Opens the hint tooltips from the pool of the tooltip template, under its own object, and clears them.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "framework/core/proto_comp.h"
#include "framework/pools/pools_manager.h"
#include "framework/pools/prefab.h"
#include "games/common/ui/tool_tip.h"

namespace Tivra3PrimeCommon {

class HintFXManager : public TivProto::ProtoComp {
public:
    TivProto::PrefabPtr template_ToolTip;
    tivra::Ref<TivProto::PoolsManager> pools;

    TivProto::PoolRef<UIToolTip> OpenToolTip(tivra::SceneObject* target, std::string tipText, float duration,
                                             std::function<void()> onCloseAction, tivra::Vec2 offset, bool pointUp,
                                             std::function<bool()> earlyCloseReason = {});
    // The same by side, for a bubble that may stand beside its target.
    TivProto::PoolRef<UIToolTip> OpenToolTip(tivra::SceneObject* target, std::string tipText, float duration,
                                             std::function<void()> onCloseAction, tivra::Vec2 offset, ToolTipSide side,
                                             std::function<bool()> earlyCloseReason = {});
    // Every open tooltip starts to close; with kill they go at once, without their closing animation.
    void CleanupToolTips(bool kill);
};

}  // namespace Tivra3PrimeCommon
