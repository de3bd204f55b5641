#pragma once
// The rack's panel under the scoreboard: one marker a ball of the current rack (gold for a money ball, blue for a
// power ball, a ring for a bank bonus), green once made and red once missed; in sudden death one pip a rack of the
// run, lit as the racks fall. Only the markers and pips there are take a rack or a ball: a rack past them shows none.

#include <memory>
#include <vector>

#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

class BBRackDescrUI : public tivra::Component {
public:
    static constexpr int kShotMarkers = 10;
    static constexpr int kPips = 22;

    std::weak_ptr<BBGameController> game;
    std::vector<tivra::Ref<tivra::RoundedBox>> shots;
    std::vector<tivra::Ref<tivra::RoundedBox>> pips;
    tivra::Ref<tivra::SceneObject> shotRow, pipRow;

    static BBRackDescrUI* Build(tivra::Ui hud);

protected:
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeBasketball
