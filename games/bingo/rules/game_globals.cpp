/*
 * Passes a debug line to the engine's info log only when its switch is on.
 */
#include "games/bingo/rules/game_globals.h"

#include "engine/core/log.h"

namespace Tivra3PrimeLoteria {

void GameGlobals::Log(bool flag, const std::string& text) {
    if (flag) {
        tivra::Log::Info(text);
    }
}

}  // namespace Tivra3PrimeLoteria
