#pragma once
// The penguins of a run: the player's own, started on its lane of the round, and one for each other player that the
// tournament reports, each started on its own lane. Lanes zig-zag out from the middle in the order of the round's
// player list (the middle, left, right, two left, ...), so that no two penguins of a round start on one column.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace TivProtoBroker {
class PlayerData;
}

namespace Tivra3PrimeGlaciby {

class GameLogic;
class GameProtoWorld;
class LocalPlayerCharacterController;
class RemotePlayerCharacterController;

class CharacterManager : public tivra::Component {
public:
    tivra::Ref<GameProtoWorld> world;

    // The player's own penguin comes with the run: from then on sound is heard from it, so the stand-in ears go.
    // A run that has none is an error, logged.
    void CreateLocalCharacter(GameLogic* run);
    // The player's own penguin on its start cell: the middle lane alone, or its lane of the round.
    void InitializeLocalCharacter(GameLogic& run);
    // A penguin for another player of the round, on the start cell of its lane; one a player. Without a run to
    // hold it, none is made and the error is logged.
    void CreateRemoteCharacter(const TivProtoBroker::PlayerData& player);
    void OnRemotePlayerAdded(const TivProtoBroker::PlayerData& player);
    // The start column of a player of the current round: its lane by its place in the round's list, the middle
    // when it is not in the list (or there is no round).
    int StartColumnOf(int playerId) const;
    const LocalPlayerCharacterController* LocalCharacter() const;
    std::vector<const RemotePlayerCharacterController*> RemoteCharacters() const;

    // Where sound is heard from until the player's penguin exists; gone once it does.
    tivra::Ref<tivra::AudioListener> _placeholderListener;

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Tivra3PrimeGlaciby
