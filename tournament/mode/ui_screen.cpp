/*
 * Holds the one instantiation of the games' screen-stack templates for the tournament's component,
 * and finds a screen's manager through its world, null when either is absent.
 */
#include "tournament/mode/ui_screen.h"

#include "games/common/ui/screen_stack_impl.h"
#include "tournament/mode/st_world.h"

namespace Tivra3PrimeCommon {
template class BasicUIScreen<TivSuperTournament::STComp>;
template class BasicScreenStack<TivSuperTournament::STComp>;
template class BasicUIScreenAnimEvents<TivSuperTournament::STComp>;
}  // namespace Tivra3PrimeCommon

namespace TivSuperTournament {

UIScreen::Stack* UIScreen::Manager() const {
    const STWorld* w = World();
    return w ? w->UIManager.TryGet() : nullptr;
}

}  // namespace TivSuperTournament
