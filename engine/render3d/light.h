#pragma once
// A light for the lit shader. The key light is the brightest directional light: it shines along its object's +Z and
// casts the shadow map. Point lights (up to four, the nearest to the camera) add coloured pools, as neon does.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render3d/bounds.h"
#include "engine/scene/component.h"

namespace tivra {

class Light : public Component {
public:
    enum class Type { Directional, Point };

    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 5;  // point lights fade to nothing at this distance
    bool castShadows = true;
    float shadowStrength = 0.75f;  // 0: no darkening .. 1: only ambient light in shadow
    // The key light's map is at most this many texels a side (0: as the quality settings and the picture give it):
    // a light whose casters stand in a small part of the picture needs fewer texels than a full-screen scene.
    int shadowMapLimit = 0;
    // The key light's scene keeps casters standing beside moving ones: the depth picture that holds the standing
    // casters' depth is made with the map itself (in the load's warm-up) rather than in the first frame of play
    // that needs it, which stopped for the allocation.
    bool stillCastersMapEarly = false;
    // The key light's map leaves out the casters whose shadows can't fall where the camera looks (a player off to
    // the side of the view). The map is fitted round the same casters as before, so every shadow the picture shows
    // stays as it was.
    bool castersOnlyIntoView = false;
    // When the standing casters' depth is made again, the map drawn with it draws them a second time instead of
    // copying their depth in over the whole map: cheaper where they are few and the map large.
    bool standingDrawnAgain = false;
    // The key light's map stands through a camera's cut to another shot: its depth range stays while what it must
    // hold lies within it and fills at least half of it, a caster that comes into the view keeps the stillness it
    // had wherever the camera looked, and the standing casters' depth keeps those that left the view while they
    // stand (their shadows can't fall where it looks). The picture is the same; fewer casters are drawn again.
    bool mapStandsThroughCuts = false;
    // Bit n: it lights meshes of layer n (its shadow still falls where the key light's map puts it).
    uint32_t cullingMask = 0xffffffffu;

    // World direction in which a directional light travels.
    Vec3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The surroundings: hemisphere ambient light, fog and the sky behind everything. The first enabled one is used.
class Environment : public Component {
public:
    // Ambient light from a gradient (sky above, ground below) or one flat colour, the sky's, from every side.
    enum class AmbientMode { Gradient, Flat };
    // Fog by distance: linear between the two distances, or growing exponentially with the density (squared: clear
    // near the camera, then thickening fast).
    enum class FogMode { Linear, Exponential, ExponentialSquared };

    AmbientMode ambientMode = AmbientMode::Gradient;
    Color skyLight = Color::Hex(0xbcd3ff);     // ambient from above
    Color groundLight = Color::Hex(0x5a4a3c);  // ambient from below
    float ambientIntensity = 0.45f;
    // Fog blends towards its colour; linear fog between the two distances from the camera (fogEnd <= fogStart: no
    // fog), exponential fog by its density per metre (0 or less: no fog).
    FogMode fogMode = FogMode::Linear;
    Color fogColor = Color::Hex(0x9fb8d8);
    float fogStart = 0, fogEnd = 0;
    float fogDensity = 0;

    // The ambient light's colour from below, as the mode gives it.
    Color GroundAmbient() const { return ambientMode == AmbientMode::Flat ? skyLight : groundLight; }
    bool FogOn() const;
    // How far (0 to 1) a point so many metres from the camera is taken toward the fog's colour.
    float FogAmount(float distance) const;
    // A vertical gradient drawn behind the scene when the camera clears with a solid colour.
    bool drawSky = true;
    Color skyTop = Color::Hex(0x4a78c0);
    Color skyHorizon = Color::Hex(0xc9dcf0);
    Color skyBottom = Color::Hex(0x6d6152);
    // Clouds on the upper sky, over the gradient: `cloudColor`'s alpha is how much of the sky they cover (0, the
    // default, draws none), their lit tops take its colour and their thick undersides `cloudShadowColor`'s.
    // `cloudOffset` slides them across the sky (a unit is about a cloud's width), for instance with the wind.
    Color cloudColor{1, 1, 1, 0};
    Color cloudShadowColor = Color::Hex(0xa9b4c6);
    Vec2 cloudOffset{0};
    // While no cloud covers the sky, drawn by a program without the clouds' code: a software rasteriser works out
    // their noise at every pixel of the sky even where its branch is not taken. The pixels are the same; a sky that
    // gains clouds later meets the program with them then, one more for a software driver to build.
    bool cloudlessSkyProgram = false;
    // A level, opaque rectangle that every camera drawing this sky draws as well (a hall's floor), as the box it
    // fills: a view all of whose lines of sight meet it in front of the far plane shows no sky, and the sky is not
    // drawn for it (a software driver tests every pixel of a sky that lies behind the whole picture). Empty: off.
    Bounds skyCover;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tivra
