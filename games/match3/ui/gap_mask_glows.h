#pragma once
// Small glows that fly from matched gems to the powerup meter and from cleared gold panels to their counter, outside
// the legacy rules only. The glows come from a pool made ahead that grows by one whenever every glow is in flight.

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/gfx/color.h"
#include "engine/gfx/sprite.h"
#include "games/match3/rules/events.h"
#include "games/match3/world/game_proto_comp.h"

namespace tivra {
class Image;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

class Match3Screens;

class GapMaskGlowsUI : public GameProtoComp {
public:
    static constexpr int kGlowsMadeAhead = 32;

    tivra::SpritePtr glowTemplate;  // the picture of one glow
    tivra::Color clr_Gold = tivra::Color::Hex(0xffd54a), clr_Powerup = tivra::Color::Hex(0x7dffb8);
    // Where gold glows fly (the panels' counter), where match glows fly (the powerup meter), and the layer the glows
    // are drawn on.
    tivra::Ref<tivra::SceneObject> topTarget, bottomTarget, slate;
    tivra::Ref<Match3Screens> screens;  // places the board's points on the interface
    // Over a glow's flight: how far along its way it is, its opacity, and its scale (it grows out of nothing past
    // its size and shrinks into the target).
    tivra::AnimationCurve moveCurve, alphaCurve, scaleCurve;
    std::vector<tivra::Ref<tivra::Image>> glows;
    float lastKnownPowerupFill = 0;
    double lastShineTime = -100, lastBlockShineTime = -100;
    int blockCounter = 0;

    // Makes the pool ahead.
    void Init();
    // Listens to the model's matches, destroyed blocks and the powerup meter (once).
    void AddEventHandlers();
    // One glow from each point of the board to its target.
    void AddGapGlows(const std::vector<tivra::Vec3>& worldPositions, bool isGold);
    void SelfDestruct(tivra::SceneObject* object);

protected:
    void OnUpdate() override;

private:
    struct GlowFlight {
        tivra::Vec2 from{0, 0}, to{0, 0};
        float t = 0, duration = 0;
        float alpha = 1;  // of its colour
        bool busy = false;
    };
    std::vector<GlowFlight> flights;
    bool listening = false;

    tivra::Image* NewGlow();
    static bool Legacy();
    void OnPowerUpMeterFill(const PowerUpMeterFillEvent& event);
    void OnMatch(const MatchEvent& event);
    void OnBlockDestruction(const BlockDestructionEvent& event);
};

}  // namespace Tivra3PrimeMatch3
