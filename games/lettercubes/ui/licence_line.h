#pragma once
// The line under the play area that names the licensors of the word list in play: its label's text is a format
// text whose {0} takes the line of the dictionary the game plays.

#include <array>
#include <string>

#include "engine/core/object.h"
#include "games/lettercubes/world/game_proto_comp.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeLexitileCubes {

class LicenceLine : public GameProtoComp {
public:
    tivra::Ref<tivra::Label> licenceText;
    // One line for each dictionary index (0 and 1).
    std::array<std::string, 2> dictionaryLegalese;

    // Fills the label from its format text with the line of the game's dictionary (as the assets are ready and as
    // the HUD starts; once filled the text stands).
    void Initialize();
};

}  // namespace Tivra3PrimeLexitileCubes
