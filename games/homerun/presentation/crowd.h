#pragma once
// The stadium's crowd. `CrowdManager` holds one excitement value that rises, holds and falls after a hit or an out
// (and stays full over the main menu); each stand of spectators (`CrowdQuad`) is one generated mesh of rows, a
// quad a row standing up from the stand's slope, its picture of spectators moved by four phases that run faster
// and swing wider while the crowd is excited.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh.h"
#include "games/common/appkit/system_base.h"

namespace tivra {
class MeshRenderer;
}

namespace Tivra3PrimeBaseball {

class CrowdManager : public Tivra3PrimeAppKit::SystemBase {
public:
    enum class CheerState { LerpIn = 0, Hold = 1, LerpOut = 2, None = 3, MainMenu = 4 };

    float m_cheerIntensity = 0;
    tivra::Vec4 m_cheerRate{1, 1, 1, 1};
    tivra::Vec4 m_cheerMagnitude{0, 0, 0, 0};
    float m_cheerLerpInTime = 0, m_cheerHoldTime = 0, m_cheerLerpOutTime = 0, m_cheerTargetIntensity = 0,
          m_cheerTimer = 0;
    float m_rowHeight = 1.1f, m_rowSpacing = 2.0f;
    tivra::Vec2 m_uvSpacing{6.8f, 1.0f};
    CheerState m_cheerState = CheerState::None;

    float CheerIntensity() const { return m_cheerIntensity; }
    void SetCheerIntensity(float value) { m_cheerIntensity = value; }
    CheerState State() const { return m_cheerState; }

    void Cheer(float targetIntensity, float lerpInTime, float holdTime, float lerpOutTime);
    void SetCheerState(CheerState state);
    void SetMainMenuCheer(bool enable);
    // One frame of the excitement's curve.
    void Step(float dt);

protected:
    void OnUpdate() override;
};

class CrowdQuad : public Tivra3PrimeAppKit::SystemBase {
public:
    int m_height = 10, m_topWidth = 10, m_bottomWidth = 10;
    bool m_regenerate = false;
    tivra::Ref<tivra::MeshRenderer> m_renderer;
    std::shared_ptr<tivra::LitMaterial> m_material;
    tivra::Vec4 m_animOffsetPos{0, 0, 0, 0};
    tivra::Vec4 m_animOffsetRate{1, 1, 1, 1};
    tivra::Vec4 m_animOffsetMagnitude{1, 1, 1, 1};
    tivra::Ref<CrowdManager> crowd;
    // The two vectors the spectators' program reads: the phases, and the amplitudes with the excitement in.
    tivra::Vec4 animationOffsetPos{0, 0, 0, 0}, animationOffsetMag{1, 1, 1, 1};

    // The stand's rows: `height` along its slope, from `bottomWidth` wide at the foot to `topWidth` at the top, one
    // row each `rowSpacing`, each quad `rowHeight` high along world up (`worldUpLocal`, in the stand's space).
    static tivra::MeshPtr CreateMesh(int height, int topWidth, int bottomWidth, float rowHeight, float rowSpacing,
                                     tivra::Vec2 uvSpacing, tivra::Vec3 worldUpLocal);
    void UpdateSpectators(float dt);
    const tivra::Mesh* GeneratedMesh() const { return mesh.get(); }
    // The picture of spectators every stand shares: a strip of them on a clear ground.
    static tivra::TexturePtr SpectatorTexture();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void BuildMesh();
    // The program's work: each row's picture sways and bobs by the phases, each row a little out of step.
    void ApplyProgram();
    tivra::MeshPtr mesh;
    std::vector<tivra::Vec2> baseUvs;
};

}  // namespace Tivra3PrimeBaseball
