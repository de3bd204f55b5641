#pragma once
// The rack's panel under the scoreboard: one marker a ball of the current rack (gold for a money ball, blue for a
// power ball, a ring for a bank bonus), green once made and red once missed; in sudden death one pip a rack of the
// run, in its ball's look (blind, swish-only, the final power ball) until it falls, the rack in play ringed. Only the
// markers and pips there are take a rack or a ball: a rack past them shows none. A swish-only ball is violet, and a
// blind one wears a question mark until it is made. While the infinite rack runs, its badge in the powerup's colour
// stands in for the markers; a rack it grew past the markers then shows its last balls.

#include <memory>
#include <vector>

#include "engine/text/label.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

class BBRackDescrUI : public tivra::Component {
public:
    static constexpr int kShotMarkers = 10;
    static constexpr int kPips = 22;
    static constexpr float kPipSize = 20;

    std::weak_ptr<BBGameController> game;
    std::vector<tivra::Ref<tivra::RoundedBox>> shots;
    std::vector<tivra::Ref<tivra::RoundedBox>> pips;
    // Each marker's question mark for a blind ball.
    std::vector<tivra::Ref<tivra::SceneObject>> blindIcons;
    // And each sudden-death pip's, for a blind rack.
    std::vector<tivra::Ref<tivra::SceneObject>> pipBlindIcons;
    tivra::Ref<tivra::SceneObject> shotRow, pipRow;
    tivra::Ref<tivra::RoundedBox> infiniteRackImage;
    tivra::Ref<tivra::Label> infiniteRackText;

    // How a ball's marker looks: a money ball first, then a power ball, a blind one (which keeps the plain look
    // and shows its mark until made), a swish-only one, a plain one; then made, missed or in play.
    struct MarkerLook {
        tivra::Color colour;
        bool blindIcon = false;
    };
    static MarkerLook LookOf(const ShotDescr& shot);

    static BBRackDescrUI* Build(tivra::Ui hud);

protected:
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeBasketball
