/*
 * Puts the game's dictionary line into the label, and leaves the label untouched when the label,
 * the world, its data config or a matching line is absent.
 */
#include "games/lettercubes/ui/licence_line.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/text/label.h"
#include "games/lettercubes/world/game_proto_world.h"

namespace Tivra3PrimeLexitileCubes {

void LicenceLine::Initialize() {
    tivra::Label* label = licenceText.TryGet();
    const GameProtoWorld* root = ProtoWorld();
    if (!label || !root || !root->DataConfig) {
        return;
    }
    const int index = root->DataConfig->Dictionary();
    if (index < 0 || size_t(index) >= dictionaryLegalese.size()) {
        tivra::Log::Error(tivra::Format("No licence line for dictionary {0}", index));
        return;
    }
    // The label's own text is the format, so the first fill uses up its {0}.
    label->SetText(tivra::Format(label->Text(), dictionaryLegalese[size_t(index)]));
}

}  // namespace Tivra3PrimeLexitileCubes
