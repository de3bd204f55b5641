#pragma once
// The flag in the wind: its cloth flutters with the wind's strength and is tinted by the wind's colour ramp; near
// the camera it flaps audibly, louder the closer it stands, and a distant or removed flag is silent.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/gfx/texture.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class FlagView : public tivra::Component {
public:
    enum class EVisState : int { Distant = 0, Normal = 1, Raised = 2, Removed = 3 };
    enum class EWindLevel : int { Off = 0, Light = 1, Medium = 2, High = 3 };
    static constexpr float kNormalDistance = 100;
    // Where the stick's middle and the cloth's pivot stand above the cup.
    static constexpr float kPoleMiddle = 1.15f;
    static constexpr float kClothHeight = 2.05f;

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::SceneObject> flag, cloth, pole, camera;
    std::string bundle;

    // The wind's colour at the speed (m/s): the ramp read at mph / 4, between its entries; white for no ramp.
    static tivra::Color GetWindColor(float windMetresPerSecond, const std::vector<tivra::Color>& ramp);
    // Off for a flag out of sight or out of its cup; else by the wind: above 10 mph High, above 5 Medium, else Light.
    static EWindLevel WindLevelFor(EVisState visState, float windMetresPerSecond);
    // The flapping's volume by the camera's distance: full within 10 m, none past 100 m.
    static float DistanceToVolume(float metres);

    // What the wind shows on the flag: "WindPct", the stick's bend, is mph / 16; "_WindFlutter", the cloth's flutter,
    // is m/s / 10; "_WindTangent", the axis the cloth ripples and the stick bends about, is the wind's direction
    // turned a quarter turn about the vertical (w 0), zero in still air (under 0.00001 m/s).
    struct WindDisplay {
        float windPct = 0;
        float windFlutter = 0;
        tivra::Vec4 windTangent{0};
    };
    static WindDisplay WindDisplayFor(Vec3 wind);
    // The stick's bend in the world: up to kMaxStickBend degrees about the wind's tangent, its top leaning downwind.
    static constexpr float kMaxStickBend = 9;
    static tivra::Quat StickBend(const WindDisplay& display);
    // The cup's ground square: `size` by `size` round `centre`, `lift` above the ground, laid on it as a grid of two
    // by two cells so that it follows a slope, its texture coordinates 0 to 1 across; vertices relative to the centre.
    static tivra::MeshPtr GenerateMesh(const TerrainField& terrain, Vec3 centre, float size, float lift);
    // The picture on it: the hole's light lip round a clear mouth (where the ground is cut away and the cup's
    // liner shows), a soft shadow round the lip, clear to the square's edges.
    static tivra::TexturePtr CupTexture();
    static constexpr int kCupTextureSize = 64;
    static std::vector<uint8_t> CupPixels();  // RGBA rows of kCupTextureSize
    static constexpr float kRadius = 0.108f;
    static constexpr float kCupSquare = 4 * kRadius;
    static constexpr float kCupLift = 0.004f;
    // The mouth's radius on the picture (its lip starts there), and the cut in the ground under it.
    static constexpr float kMouthRadius = 0.235f * kCupSquare;
    // The cup under the hole: a tube of `radius` from the ground round `centre` down to `depth` below the centre,
    // shaded darker toward its floor, and the floor; vertices relative to the centre, normals facing in.
    static constexpr float kLinerDepth = 0.4f;
    static tivra::MeshPtr CupLinerMesh(const TerrainField& terrain, Vec3 centre, float radius, float depth);
    // Takes a new wind for the stick and the cloth.
    void OnWindChanged(Vec3 wind);
    const WindDisplay& CurrentWindDisplay() const { return windDisplay; }

    EVisState VisState() const { return visState; }
    EWindLevel CurrentWindLevel() const { return currentWindLevel; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    EVisState visState = EVisState::Normal;
    EWindLevel currentWindLevel = EWindLevel::Off;
    tivra::Ref<tivra::AudioSource> windAudioEmitter;
    float flutter = 0;
    WindDisplay windDisplay;
    Vec3 shownWind{-1};
    // The cloth's own colour, which the wind's tints.
    tivra::Color clothColor = tivra::Color::White();
    bool clothColorKept = false;
};

// Hands the cup's place to the ground's material, which cuts the hole there: the ground's pixels within the mouth's
// radius of this object's position (w of the place 0: straight down, whatever the height) are not drawn, so the
// cup's liner and a holed ball show through.
class HolePositionToMat : public tivra::Component {
public:
    std::shared_ptr<tivra::LitMaterial> terrainMat;
    float radius = FlagView::kMouthRadius;

    // Sets the material's hole to the object's position now (the course calls it as it moves the cup).
    void Apply();

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeGolf
