#pragma once
// The row of shapes in the heads-up display, one a gem colour: a colour out of play (beyond the run's colours, or
// taken out for party time) shows as a black silhouette over its overlay. It looks again once each board has come
// in and whenever the board grows or shrinks; the board's frame asks it too as party time begins and ends.

#include <vector>

#include "games/match3/world/game_proto_comp.h"

namespace tivra {
class Image;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

struct BoardIntroCompletedEvent;
struct BoardSizeChangeEvent;

class ShapeDisplayUI : public GameProtoComp {
public:
    // By gem colour.
    std::vector<tivra::Ref<tivra::Image>> allGemColorsShapes;
    std::vector<tivra::Ref<tivra::SceneObject>> allGemColorsGlowShapes;

    // Hears the board's arrivals and resizes, once the runtime stands.
    void AddEventHandlers();
    void UpdateValidShapes();
    void OnBoardIntroCompleted(const BoardIntroCompletedEvent& e);
    void OnBoardSizeChange(const BoardSizeChangeEvent& e);

private:
    bool listening = false;
};

}  // namespace Tivra3PrimeMatch3
