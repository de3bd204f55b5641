#pragma once
// Shader warm-up. The first draw with a material compiles its program, which can stall a frame on a phone, so a
// game scene's Tivra3PrimeShaderPrewarm draws every listed material once during loading, off screen: mesh
// materials as small quads in front of a hidden camera, interface materials as tiny elements (plain, clipped or
// masked) on a canvas beneath everything, trails as short moving trails, all into a small picture, and then
// removes it all. ShaderPreWarmer compiles the shaders of a variant collection.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/material.h"
#include "engine/render3d/lit_material.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "sdk/api/services.h"

namespace tivra {
class Camera;
class Graphic;
class Mesh;
class RenderTexture;
class TrailRenderer;
class Ui;
}  // namespace tivra

namespace TivProto {

class Tivra3PrimeShaderPrewarm : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    static constexpr int kCanvasSortingOrder = -32000;
    static constexpr int kGridColumns = 4;
    static constexpr float kUiGraphicSize = 8.0f;
    static constexpr float kUiHostOffset = 72.0f;
    static constexpr float kCanvasPlaneDistance = 10.0f;
    static constexpr float kTrailDepth = 4.0f;
    static constexpr int kWarmTargetSize = 256;
    static constexpr float kWarmOriginOffset = 10000.0f;
    static constexpr float kWarmNearClip = 0.1f;

    enum class DrawPath { Mesh = 0, UI = 1, Trail = 2 };

    struct Entry {
        std::string label;
        // A 2D or interface material, or a lit material for a mesh (either one is the entry's material).
        tivra::MaterialPtr material;
        tivra::LitMaterialPtr litMaterial;
        DrawPath path = DrawPath::Mesh;
        // Switched on in a copy of the material (as float parameters set to 1).
        std::vector<std::string> enableKeywords;
        bool lightmapped = false;
        bool beyondShadowDistance = false;
        bool trailGenerateLightingData = false;
        // The font family of a text proxy; empty: an image.
        std::string labelFont;
        bool underRectMask = false;
        bool underStencilMask = false;

        bool HasMaterial() const { return material || litMaterial; }
        const void* MaterialKey() const {
            return material ? static_cast<const void*>(material.get()) : static_cast<const void*>(litMaterial.get());
        }
    };

    std::vector<Entry> entries;
    float proxyViewportSize = 0.01f;
    float renderTime = 0.34f;
    bool hideOnLoadScreenHide = true;
    bool verboseLogging = true;

    // The entries in order, without the earlier ones of a material listed again further down.
    static std::vector<Entry> BuildPlan(const std::vector<Entry>& entries);

    void OnLoadScreenHide() override;

protected:
    void OnStart() override;
};

// Lives on its own hidden object for the few frames of the warm-up, then takes it down.
class PrewarmRig : public tivra::Component {
public:
    using Entry = Tivra3PrimeShaderPrewarm::Entry;

    std::vector<Entry> plan;
    float proxyViewportSize = 0.01f;
    float renderTime = 0.34f;
    bool verbose = true;
    std::vector<tivra::MaterialPtr> temps;
    std::vector<tivra::LitMaterialPtr> litTemps;
    std::vector<tivra::Ref<tivra::Graphic>> uiGraphics;
    std::shared_ptr<tivra::Mesh> quad;
    float nearDist = 0;
    float farDist = 0;
    tivra::Ref<tivra::Camera> warmCam;
    std::shared_ptr<tivra::RenderTexture> warmTarget;
    std::vector<tivra::Ref<tivra::TrailRenderer>> trails;
    float trailStep = 6.25f;
    // How often the warm camera was asked to render, for the tests.
    int renders = 0;
    bool tornDown = false;

    void Init(std::vector<Entry> plan, float proxyViewportSize, float renderTime, bool verbose);
    // Makes the camera and the proxies; the number of proxies made.
    int Build();
    void Teardown();

    static std::shared_ptr<tivra::Mesh> BuildQuad();

protected:
    void OnDestroy() override;

private:
    tivra::Routine Run();
    void RenderOnce();
    void StepTrails(float dt);
    void CreateWarmCamera();
    void AddMeshProxy(tivra::SceneObject* parent, const Entry& entry, const tivra::MaterialPtr& mat,
                      const tivra::LitMaterialPtr& lit, int index, float sizePerUnit, bool beyondShadowDistance);
    void AddTrailProxy(tivra::SceneObject* parent, int index, float sizePerUnit);
    tivra::Graphic* AddUiProxy(tivra::SceneObject* host, const tivra::MaterialPtr& mat, const std::string& font,
                               int index);
    void BuildCanvas(tivra::SceneObject*& plain, tivra::SceneObject*& clipped, tivra::SceneObject*& masked);
};

// A set of shaders to compile up front, with the number of variants it stands for.
struct ShaderVariantCollection {
    std::vector<std::shared_ptr<tivra::Shader>> shaders;
    int variantCount = 0;
    // Compiles the given shaders of the collection (all when none are named); false when a display is missing.
    bool WarmUp(const std::vector<std::shared_ptr<tivra::Shader>>& only = {}) const;
};

class ShaderPreWarmer : public tivra::Component {
public:
    enum class GraphicsAPI { DX11 = 0, DX12 = 1, OPENGL = 2, VULKAN = 3, METAL = 4 };
    struct VertexAttribute {
        std::string name;
        int components = 0;
        int stream = 0;
    };

    std::shared_ptr<ShaderVariantCollection> m_SVC;
    std::vector<std::shared_ptr<tivra::Shader>> m_Shaders;
    GraphicsAPI m_GAPI = GraphicsAPI::DX11;

    void PreWarmShaders();
    void PreWarmSelectedShaders(const std::vector<std::shared_ptr<tivra::Shader>>* a_Shaders,
                                const std::shared_ptr<ShaderVariantCollection>& a_SVC);
    // The vertex layout the variants are warmed with; nothing for an unknown interface.
    std::optional<std::vector<VertexAttribute>> GetSetup() const;
};

}  // namespace TivProto
