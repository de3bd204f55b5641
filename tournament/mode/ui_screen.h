#pragma once
// The tournament's screen stack: the games' stack over the tournament's component, whose screens open on the one
// manager of their tournament world (`STWorld::UIManager`). No tournament screen opens on it yet; a screen of the
// scene would derive from `UIScreen` and be made with `Tivra3PrimeCommon::StackScreen<Screen>`.

#include "games/common/ui/screen_stack.h"
#include "tournament/mode/st_comp.h"

namespace Tivra3PrimeCommon {
extern template class BasicUIScreen<TivSuperTournament::STComp>;
extern template class BasicScreenStack<TivSuperTournament::STComp>;
extern template class BasicUIScreenAnimEvents<TivSuperTournament::STComp>;
}  // namespace Tivra3PrimeCommon

namespace TivSuperTournament {

using UIManager = Tivra3PrimeCommon::BasicScreenStack<STComp>;
using UIScreenAnimEvents = Tivra3PrimeCommon::BasicUIScreenAnimEvents<STComp>;

class UIScreen : public Tivra3PrimeCommon::BasicUIScreen<STComp> {
public:
    // Always its world's manager (none outside a tournament scene); the `manager` field is not read.
    Stack* Manager() const override;
};

}  // namespace TivSuperTournament
