#pragma once
// A light for the lit shader. The key light is the brightest directional light: it shines along its object's +Z and
// casts the shadow map. Point lights (up to four, the nearest to the camera) add coloured pools, as neon does.

#include <cstdint>

#include "engine/core/math.h"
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
    // The key light's map keeps the depth of the casters that stand still in a second picture of its size while
    // others move. With this, that picture is made with the map itself, not in the first frame that keeps them
    // (whose memory that frame would touch first): for a scene whose casters will stand beside moving ones.
    bool stillMapAhead = false;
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

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tivra
