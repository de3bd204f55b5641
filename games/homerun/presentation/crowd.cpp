/*
 * Turns cheers into movement in the stands. Cheer loads a target and three lengths, and Step runs
 * them down frame by frame into one intensity. Each CrowdQuad reads that value from the manager it
 * refers to, and it speeds up the phases and adds to the swing. ApplyProgram then writes the swing
 * into the mesh's texture coordinates, starting each time from the copy BuildMesh kept, so the
 * vertices themselves stay still. A stand without a manager still moves, at its own rate and
 * amplitude.
 */
#include "games/homerun/presentation/crowd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/gfx/texture.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBaseball {

using tivra::Vec2;
using tivra::Vec3;
using tivra::Vec4;

void CrowdManager::Cheer(float targetIntensity, float lerpInTime, float holdTime, float lerpOutTime) {
    m_cheerTargetIntensity = targetIntensity;
    m_cheerLerpInTime = lerpInTime;
    m_cheerHoldTime = holdTime;
    m_cheerLerpOutTime = lerpOutTime;
    // The intensity is left to Step, which counts the rise from 0 even when an earlier cheer is
    // still running.
    m_cheerState = CheerState::LerpIn;
    m_cheerTimer = lerpInTime;
}

// Enters a state by hand with the target and lengths of the last Cheer. The two lerps only reload
// the timer, and Step sets the intensity from it.
void CrowdManager::SetCheerState(CheerState state) {
    m_cheerState = state;
    switch (state) {
        case CheerState::LerpIn:
            m_cheerTimer = m_cheerLerpInTime;
            break;
        case CheerState::Hold:
            m_cheerTimer = m_cheerHoldTime;
            m_cheerIntensity = m_cheerTargetIntensity;
            break;
        case CheerState::LerpOut:
            m_cheerTimer = m_cheerLerpOutTime;
            break;
        case CheerState::None:
            m_cheerIntensity = 0;
            break;
        case CheerState::MainMenu:
            break;
    }
}

void CrowdManager::SetMainMenuCheer(bool enable) {
    m_cheerState = enable ? CheerState::MainMenu : CheerState::None;
    m_cheerIntensity = enable ? 1.0f : 0.0f;
}

void CrowdManager::Step(float dt) {
    if (m_cheerState == CheerState::None) {
        return;
    }
    m_cheerTimer = std::max(0.0f, m_cheerTimer - dt);
    // At most one change of state happens in a step, and time left over is not carried on: a cheer
    // with all lengths 0 reaches its target on the first step and 0 on the third.
    const bool ended = m_cheerTimer == 0;
    // The share of the state still to run. A length of 0 gives 1 instead of dividing by 0, and the
    // ended branch of the same step then sets the final value.
    auto fraction = [this](float length) { return length == 0 ? 1.0f : std::clamp(m_cheerTimer / length, 0.0f, 1.0f); };
    switch (m_cheerState) {
        case CheerState::LerpOut:
            m_cheerIntensity = m_cheerTargetIntensity * fraction(m_cheerLerpOutTime);
            if (ended) {
                m_cheerIntensity = 0;
                m_cheerState = CheerState::None;
            }
            break;
        case CheerState::Hold:
            if (ended) {
                m_cheerState = CheerState::LerpOut;
                m_cheerTimer = m_cheerLerpOutTime;
            }
            break;
        case CheerState::LerpIn:
            // With a target of 0.8, a rise of 0.5 and a dt of 0.1, the first step leaves 0.4 on
            // the timer, a share of 0.8, and so an intensity of 0.16.
            m_cheerIntensity = m_cheerTargetIntensity * (1 - fraction(m_cheerLerpInTime));
            if (ended) {
                m_cheerIntensity = m_cheerTargetIntensity;
                m_cheerState = CheerState::Hold;
                m_cheerTimer = m_cheerHoldTime;
            }
            break;
        default:
            break;
    }
}

void CrowdManager::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

tivra::MeshPtr CrowdQuad::CreateMesh(int height, int topWidth, int bottomWidth, float rowHeight, float rowSpacing,
                                     Vec2 uvSpacing, Vec3 worldUpLocal) {
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "CrowdQuad";
    // A spacing of 0 or less gives a mesh without rows; a height of 10 at spacing 2 gives 5.
    const int rows = rowSpacing > 0 ? int(float(height) / rowSpacing) : 0;
    const int H = height / 2, T = topWidth / 2, B = bottomWidth / 2;
    const Vec3 up = worldUpLocal * rowHeight;
    for (int j = 0; j < rows; ++j) {
        const float y = float(-H) + float(j) * float(2 * H) / float(rows);
        // Both edges run straight from foot to top: with height 10, spacing 2, bottom 20 and top
        // 40, row 1 lies at y -3 and spans -12 to 12. The last row stands one step short of the
        // top.
        const float left = float(-B) + float(j) * (float(-T + B) / float(rows));
        const float right = float(B) + float(j) * (float(T - B) / float(rows));
        const Vec3 a{left, y, 0}, b{right, y, 0};
        // Dividing the width by the spacing keeps people the same size in wide and narrow rows: a
        // row 24 wide at 6.8 repeats the picture about 3.5 times.
        const float w = glm::length(b - a) / uvSpacing.x;
        const uint32_t first = uint32_t(mesh->positions.size());
        // Four vertices a row, row after row; ApplyProgram relies on this to tell a vertex's row
        // from its index.
        mesh->AddVertex(a, Vec3(0, 0, -1), {0, float(j) * uvSpacing.y});
        mesh->AddVertex(b, Vec3(0, 0, -1), {w, float(j) * uvSpacing.y});
        mesh->AddVertex(a + up, Vec3(0, 0, -1), {0, float(j + 1) * uvSpacing.y});
        mesh->AddVertex(b + up, Vec3(0, 0, -1), {w, float(j + 1) * uvSpacing.y});
        mesh->AddTriangle(first, first + 1, first + 2);
        mesh->AddTriangle(first + 1, first + 3, first + 2);
    }
    mesh->RecalculateNormals();
    mesh->Changed();
    return mesh;
}

tivra::TexturePtr CrowdQuad::SpectatorTexture() {
    static const tivra::TexturePtr kTexture = [] {
        // Eight spectators across, standing in the lower part of a row's picture: a shirt and a head each, in
        // colours of their own. A row's foot reads the picture's first line, so they are drawn from the foot up.
        constexpr int kW = 256, kH = 64, kEach = kW / 8;
        static const uint32_t kShirts[] = {0xd23b3b, 0x2f6fd6, 0xf2f2f2, 0xf5c542,
                                           0x2e9e5b, 0x7a4fc9, 0x333a48, 0xe8803a};
        static const uint32_t kSkins[] = {0xf1c7a4, 0xd9a27a, 0xa8704a, 0x6d4630};
        static const uint32_t kHair[] = {0x1a1a1a, 0x5a3a1a, 0xc89a3a, 0x8c8c8c};
        std::vector<uint8_t> pixels(size_t(kW * kH * 4), 0);
        auto put = [&](int x, int y, uint32_t rgb) {
            if (x < 0 || y < 0 || x >= kW || y >= kH) {
                return;
            }
            // Flips the picture, so that y 63, where the bodies end, lands in the first line of
            // memory.
            uint8_t* p = &pixels[size_t(((kH - 1 - y) * kW + x) * 4)];
            p[0] = uint8_t(rgb >> 16);
            p[1] = uint8_t(rgb >> 8);
            p[2] = uint8_t(rgb);
            p[3] = 255;
        };
        uint32_t state = 12345;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return state >> 8;
        };
        for (int s = 0; s < 8; ++s) {
            // The centre falls 14 to 18 into a cell of 32 and a body reaches at most 11 either
            // way, so neighbours never overlap.
            const int cx = s * kEach + kEach / 2 + int(next() % 5) - 2;
            const uint32_t shirt = kShirts[next() % 8], skin = kSkins[next() % 4], hair = kHair[next() % 4];
            const int headY = 22 + int(next() % 5), headR = 6;
            // Shoulders and body, rounded at the top, down to the picture's foot.
            for (int y = headY + headR + 1; y < kH; ++y) {
                const int half = std::min(11, 6 + (y - headY - headR) * 2);
                for (int x = cx - half; x <= cx + half; ++x) {
                    put(x, y, shirt);
                }
            }
            for (int y = headY - headR; y <= headY + headR; ++y) {
                for (int x = cx - headR; x <= cx + headR; ++x) {
                    const int dx = x - cx, dy = y - headY;
                    if (dx * dx + dy * dy <= headR * headR) {
                        put(x, y, dy < -2 ? hair : skin);
                    }
                }
            }
        }
        auto texture = tivra::Texture::FromPixels(kW, kH, tivra::TextureFormat::Rgba8, std::move(pixels), "crowd");
        texture->SetWrap(tivra::TextureWrap::Repeat);
        return texture;
    }();
    return kTexture;
}

void CrowdQuad::BuildMesh() {
    const CrowdManager* manager = crowd.TryGet();
    const float rowHeight = manager ? manager->m_rowHeight : 1.1f;
    const float rowSpacing = manager ? manager->m_rowSpacing : 2.0f;
    const Vec2 uv = manager ? manager->m_uvSpacing : Vec2(6.8f, 1.0f);
    // World up turned into the stand's own space, so that the rows stand upright however the stand
    // is tilted.
    const Vec3 up = glm::normalize(glm::inverse(Owner().Rotation()) * Vec3(0, 1, 0));
    mesh = CreateMesh(m_height, m_topWidth, m_bottomWidth, rowHeight, rowSpacing, uv, up);
    baseUvs = mesh->uvs;
    if (tivra::MeshRenderer* r = m_renderer.TryGet()) {
        r->mesh = mesh;
    }
}

void CrowdQuad::OnStart() {
    if (!m_renderer) {
        m_renderer = tivra::Ref(Owner().GetComponent<tivra::MeshRenderer>());
    }
    if (tivra::MeshRenderer* r = m_renderer.TryGet()) {
        m_material = r->material;
    }
    BuildMesh();
    // The stands' phases start apart. They come from a stream of the stand's own, so that no draw of the field's
    // moves.
    uint32_t state = uint32_t(m_height * 7919 + m_topWidth * 104729 + m_bottomWidth * 1299709);
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24) * 2 * tivra::kPi;
    };
    m_animOffsetPos = {next(), next(), next(), 0};
}

void CrowdQuad::OnUpdate() {
    // While the flag is set, the mesh is rebuilt every update, before the picture is moved over
    // the fresh coordinates.
    if (m_regenerate) {
        BuildMesh();
    }
    UpdateSpectators(tivra::Time::DeltaTime());
}

void CrowdQuad::UpdateSpectators(float dt) {
    const CrowdManager* manager = crowd.TryGet();
    const float I = manager ? manager->CheerIntensity() : 0.0f;
    const Vec4 R = manager ? manager->m_cheerRate : Vec4(1), M = manager ? manager->m_cheerMagnitude : Vec4(0);
    // Adding up the rate frame by frame lets the speed change with the excitement without a jump
    // in the phase. With both rates 1 and full intensity, a phase gains 2 radians a second.
    m_animOffsetPos += (m_animOffsetRate + R * I) * dt;
    animationOffsetPos = m_animOffsetPos;
    animationOffsetMag = m_animOffsetMagnitude + M * I;
    ApplyProgram();
}

void CrowdQuad::ApplyProgram() {
    if (!mesh || baseUvs.size() != mesh->uvs.size()) {
        return;
    }
    // x sways the row's picture sideways, y bobs it (people jumping); each row runs a little behind the one below
    // and starts its picture further along, so that no two rows show the same people.
    for (size_t v = 0; v < baseUvs.size(); ++v) {
        const float row = float(v / 4);
        const float sway = 0.012f * animationOffsetMag.x * tivra::exact::Sin(animationOffsetPos.x + row * 1.3f);
        // Clipping the sine at 0 keeps people on their feet for half of each cycle. Lowering v
        // lifts them, and the row's foot then wraps round to the top of the picture, whose upper
        // quarter is clear. With a v spacing of 1, an amplitude of up to 5, a shift of 0.25,
        // therefore brings no heads in at the foot.
        const float bob =
            0.05f * animationOffsetMag.y * std::max(0.0f, tivra::exact::Sin(animationOffsetPos.y + row * 2.1f));
        mesh->uvs[v] = baseUvs[v] + Vec2(sway + row * 0.37f, -bob);
    }
    mesh->Changed();
}

}  // namespace Tivra3PrimeBaseball
