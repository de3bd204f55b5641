#include "games/bingo/world/loteria_sound_manager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "games/bingo/world/anticheat_events.h"

namespace Tivra3PrimeLoteria {

void LoteriaSoundManager::Handle2DSoundPlay(const TivProto::Sound2d& sound2d) {
    const std::string& id = sound2d.haptics.id;
    std::string lower = id;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (id.empty() || lower == "none") {
        return;
    }
    Haptics::Vibrate(id);
}

}  // namespace Tivra3PrimeLoteria
