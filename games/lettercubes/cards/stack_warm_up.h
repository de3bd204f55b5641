#pragma once
// Makes ready, once the load is over, what the stack's first frames would otherwise stop for. The stack is built
// only as play starts, so the 3D pass has nothing to warm over the start screen: its edge filter's pictures, the
// key light's map, the casters' pass and the programs and driver states of the cubes and their markers are made from
// stand-ins (StackView::WarmCases) over the start screen's frames instead of in the frame the stack first shows.

#include "engine/scene/component.h"
#include "games/lettercubes/cards/stack_view.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeLexitileCubes {

class StackWarmUp : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    tivra::Ref<StackView> stack;

    // The scene is laid out by the game in the same step: it is read a frame later.
    void OnLoadScreenHide() override { pending = true; }

protected:
    void OnUpdate() override;

private:
    bool pending = false;
};

}  // namespace Tivra3PrimeLexitileCubes
