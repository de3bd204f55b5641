#pragma once
// Inside the 3D pass: its registries and GL objects, and the steps that its files share. Only engine/render3d
// includes this.

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render3d/bounds.h"
#include "engine/render3d/mesh.h"

namespace tivra {

class BlobShadow;
class Camera;
class Environment;
class Light;
class MeshRenderer;
class SceneObject;
class Texture;
class WorldLabel;
struct LitMaterial;

namespace pass3d {

// The stages of the lit program, the sky's, the blob shadows' and the shadow map's.
extern const char* const kVertex;
extern const char* const kFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The sky's pixels without the clouds' code (Environment::cloudlessSkyProgram).
const char* SkyFragmentWithoutClouds();
extern const char* const kBlobVertex;
extern const char* const kBlobFragment;
extern const char* const kEdgeVertex;
extern const char* const kEdgeFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

// What a lit draw needs of the program: its stages keep only that code. Point lights are neither named nor
// counted by it: a draw hands its own lights over in the slots the program reads, with how many of them are lit
// at every pixel, so a mesh whose lights change (a ball rolling out of a lamp's reach) keeps its program, and a
// scene needs few programs (the software driver's code for each one and each state is what a cold load waits for).
// Only whether the frame lights any is the program's: the loop over their slots costs a software rasteriser a few
// percent of every pixel it shades even when it runs no turn.
struct LitVariant {
    bool instanced = false;
    bool unlit = false;
    int shadows = 0;            // 0 none, 1 one tap, 2 filtered
    bool vertexPoints = false;  // and after them, those too faint on the mesh to show their shape, lit at its vertices
    bool fog = false;
    bool bake = false;  // drawn in the space of the mesh's texture coordinates, into a picture of its light
    // A still surface (LitMaterial::stillLight): its ambient and point lights from a map, its highlights from its
    // vertices; baked, that still light alone.
    bool still = false;
    bool hole = false;  // a round hole cut through the surface (LitMaterial::holeRadius)
    // Faded where the camera's kept depth lies close behind it (LitMaterial::depthFade).
    bool depthFade = false;
    // Reads no picture (LitMaterial::untexturedProgram, on a material without one).
    bool untextured = false;
    // Its light from the vertices (LitMaterial::vertexLit, where no pixel needs its own).
    bool vertexLit = false;
    // Its fill and diffuse light from the vertices under a shadow map (LitMaterial::vertexDiffuse).
    bool vertexDiffuse = false;
    // The frame lights point lights: the loop over the slots of those lit at every pixel (a still surface's bake has
    // it whatever this says).
    bool pixelPoints = false;
    static constexpr int kCount = 2 * 2 * 3 * 2 * 2 * 2 * 2 * 2 * 2 * 2 * 2 * 2 * 2;
    int Key() const {
        const int sh = unlit ? 0 : shadows, vp = unlit ? 0 : int(vertexPoints), st = unlit ? 0 : int(still);
        const int lit = (((((int(instanced) * 2 + int(unlit)) * 3 + sh) * 2 + vp) * 2 + int(fog)) * 2 + int(bake)) * 2;
        const int lighting = (((lit + st) * 2 + int(hole)) * 2 + int(depthFade)) * 2 + int(vertexLit);
        // The highest bit, so that the others keep their places.
        return (lighting * 2 + int(vertexDiffuse)) * 2 + int(untextured) + (PixelPoints() ? kCount / 2 : 0);
    }
    // Whether the stages hold that loop: only the light worked out at every pixel has one.
    bool PixelPoints() const { return pixelPoints && !unlit && !still && !vertexLit && !vertexDiffuse; }
    std::string Defines() const;
};

// The point lights of one draw, in the slots its program reads: first those lit at every pixel, then those lit at
// the vertices; bits of the frame's lights (bit i for light i).
struct DrawLights {
    int pixel = 0, vertex = 0;
    bool operator==(const DrawLights&) const = default;
};

struct Program {
    unsigned id = 0;
    bool failed = false;
    unsigned frameStamp = 0;    // the camera frame whose uniforms it holds
    DrawLights lights{-1, -1};  // whose point lights its slots hold, in that frame
    int sampling = -1;          // SamplingOf the first picture it drew with; -1 before one
    std::vector<std::pair<const char*, int>> locations;
    int Loc(const char* name) {
        for (auto& [n, l] : locations)
            if (n == name)
                return l;
        int l = glGetUniformLocation(id, name);
        locations.emplace_back(name, l);
        return l;
    }
};

// How far round a point the lit program's shadow lookup reads the map, in its texels: the filtered taps' offset and
// the texels each tap blends, and the step out along the surface's normal; with room to spare.
constexpr float kShadowReach = 5.0f;

// One caster as the shadow map last drew it (the first entry holds the light's view-projection alone).
struct ShadowCaster {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    uint64_t meshVersion;
    Mat4 model;
    bool operator==(const ShadowCaster&) const = default;
};

// A level mesh facing up: its height, how its texture coordinates follow x and z (uv = uvMap * (x, z, 1)), and its
// one colour.
struct LevelSurface {
    float height = 0;
    glm::mat3x2 uvMap{0};
    Color color = Color::White();
};

// Where a renderer of a camera's picture stands, its tint and its mesh's vertices: two pictures of the same things
// that differ in these alone differ only in the pixels that those renderers and their shadows cover, inside the
// boxes they had and have.
struct PicturePlace {
    const MeshRenderer* renderer = nullptr;
    Mat4 model{1};
    Color tint = Color::White();
    uint64_t meshVersion = 0, shadowMeshVersion = 0;
    Bounds bounds, casting;  // in the world: the mesh's, and the one that casts its shadow
    bool operator==(const PicturePlace& o) const {
        return renderer == o.renderer && model == o.model && tint == o.tint && meshVersion == o.meshVersion &&
               shadowMeshVersion == o.shadowMeshVersion;
    }
};

// A box of a picture's pixels, from its bottom left.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) by [y0, y1)
    int Area() const { return std::max(x1 - x0, 0) * std::max(y1 - y0, 0); }
};

// Everything a screen camera's picture is drawn from (see PictureKey): the renderers' places apart from the rest.
struct PictureRecord {
    std::string fixed;                 // all but the places, written out; empty when it can't be told so
    std::vector<PicturePlace> places;  // every renderer that draws or casts, in the order of the pass's list
    // Whether a change of places alone is drawn over the pixels it reaches rather than whole: not with point
    // lights (a mover may change the lights chosen for the group it belongs to), level receivers (their shadowed
    // parts follow every caster), or a kept scene depth where an opaque surface is drawn after the opaque queues
    // (the depth is copied whole between them).
    bool inPart = false;
    bool Empty() const { return fixed.empty(); }
    bool operator==(const PictureRecord& o) const { return fixed == o.fixed && places == o.places; }
};

struct State {
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<Environment*> environments;
    std::vector<BlobShadow*> blobs;
    std::vector<WorldLabel*> labels;
    bool installed = false;
    int drawCalls = 0, meshesDrawn = 0;

    unsigned generation = 0;
    std::array<Program, LitVariant::kCount> litPrograms;
    Program depth, skyProgram, cloudlessSkyProgram, blobProgram, edgeProgram;
    bool software = false;                                 // the context draws in software
    unsigned edgeFbo = 0, edgeTexture = 0, edgeDepth = 0;  // a screen camera's picture before its edges are filtered
    int edgeWidth = 0, edgeHeight = 0;
    unsigned keptFbo = 0, keptTexture = 0;  // and that picture filtered, as the frame last showed it
    PictureRecord edgeRecord;               // what both hold; empty when they may hold anything
    // What the camera's picture showed in the frame before, kept or not, and how many frames running it changed
    // whole: a picture that keeps changing whole is filtered straight into the frame and not kept.
    PictureRecord edgeShown;
    int edgeWholeChanges = 0;
    // The depth of the opaque meshes of the camera drawing now, once they are drawn, when it keeps it
    // (Camera::DepthTextureMode).
    unsigned sceneDepthFbo = 0, sceneDepthTexture = 0;
    int sceneDepthWidth = 0, sceneDepthHeight = 0;
    bool sceneDepthReady = false;
    // The viewport the camera's meshes are drawn into, from which a draw reads its pixel of the kept depth.
    int sceneDepthView[4] = {};
    // Pictures and maps of another size, put aside with what they hold for the camera that draws at that size: two
    // screen cameras of different sizes each find their own, not one made again for each of them every frame.
    struct EdgeSet {
        unsigned fbo = 0, texture = 0, depth = 0, keptFbo = 0, keptTexture = 0;
        int width = 0, height = 0;
        PictureRecord record;
    };
    // The depth of the casters that stood still, drawn once into a map of their own and copied in before the
    // moving ones each time the shadow map is drawn again (the first entry holds the light's view-projection).
    struct StillShadows {
        unsigned fbo = 0, texture = 0;
        std::vector<ShadowCaster> holds;
        // While the shadow map holds this depth and the moving casters drawn over it: the boxes of texels those
        // reach, the only ones where the map differs from it (a next map copies in these alone). Empty with
        // `copied` false when the map holds anything else.
        std::vector<PixelBox> moved;
        bool copied = false;
    };
    struct ShadowSet {
        unsigned fbo = 0, texture = 0;
        int size = 0;
        std::vector<ShadowCaster> holds;
        std::vector<int> stillFor;
        StillShadows still;
        Bounds fit;
    };
    std::vector<EdgeSet> spareEdges;
    std::vector<ShadowSet> spareShadows;
    unsigned shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    bool shadowReady = false;  // the map holds this camera's casters
    std::vector<ShadowCaster> shadowHolds;
    std::vector<int> shadowStillFor;  // for each of shadowHolds, how many draws of the map it has stood as it is
    // What the map drawn last held, whichever size it was: a map new to a camera counts its casters' stillness
    // from it.
    std::vector<ShadowCaster> lastShadowHolds;
    std::vector<int> lastShadowStillFor;
    StillShadows stillShadows;
    // The light's fit of the map in hand, across the light and then its depth range (for a light whose map stands
    // through a camera's cut; empty otherwise).
    Bounds shadowFit;
    // For a light whose map stands through a camera's cut: how many times each caster has been found as it is when a
    // map was made ready, wherever the camera looked, and in which of those times (`shadowStamp` counts them) it last
    // lay within the camera's shadow distance.
    struct Stood {
        ShadowCaster caster{};
        int times = 0;
        uint64_t stamp = 0;
    };
    std::unordered_map<const MeshRenderer*, Stood> casterStood;
    uint64_t shadowStamp = 0;
    Mat4 lightViewProjection{1};
    float shadowTexelWorld = 0, shadowBias = 0;
    MeshPtr sky, blob;
    // The parts of a level receiver (MeshRenderer::shadowRegions) that a shadow can reach, made again when their
    // rectangles change.
    MeshPtr regionMesh;
    std::vector<std::vector<Vec2>> regionOutlines;
    // Each caster's outline on the surface as last worked out, for the same caster under the same light and surface:
    // the table's still pieces keep theirs from frame to frame.
    struct CasterOutline {
        ShadowCaster caster{};
        Vec3 direction{0};
        float margin = 0, height = 0;
        Vec4 area{0};
        std::vector<Vec2> outline;
    };
    std::vector<CasterOutline> casterOutlines;
    Mat4 regionModel{1};
    LevelSurface regionLevel;
    std::vector<unsigned> mipmapped;  // texture names of this context
    unsigned instanceVbo = 0, tintVbo = 0, instanceGeneration = 0;
    // The lights of this camera's frame, chosen once a camera and sent to each program it binds.
    unsigned frameStamp = 0;
    Light* frameKey = nullptr;
    Light* framePoints[4] = {};
    int framePointCount = 0;
    float framePointPositions[16] = {}, framePointColors[12] = {};
};
State& S();

// Compiles and links once; false while the program can't be used (the failure is logged once). `defines`, when
// given, goes before both stages (with the version line).
bool Build(Program& p, const char* vertex, const char* fragment, const char* defines = nullptr);
// The lit program of a variant, built on first use; nullptr when it can't be built.
Program* LitProgram(const LitVariant& variant);

// Before a frame draws: the warm-up cases that a load left for the frames (World3D::WarmUp), as many as fit.
void WarmPendingCases();
// Objects of an old context died with it.
void FollowContext();
// Sends the mesh when it changed; false when it has nothing to draw.
bool Upload(const Mesh& mesh);
void DrawMesh(const Mesh& mesh);
// The vertex attribute of an instanced copy's tint (the model matrix takes 4 to 7).
constexpr unsigned kTintAttribute = 8;
// Copies of one mesh, one a matrix, in one call: the matrices go in as a per-instance attribute, and so do the
// copies' tints when given (one a matrix; none: every copy untinted).
void DrawInstanced(const Mesh& mesh, const std::vector<Mat4>& models, const std::vector<Vec4>& tints = {});

// Renderers that may be drawn together: one mesh, one material that asks for it, and one winding.
struct InstanceGroup {
    const Mesh* mesh = nullptr;
    const LitMaterial* material = nullptr;
    bool mirrored = false;
    MeshRenderer* first = nullptr;
    std::vector<Mat4> models;
    std::vector<Vec4> tints;  // one a model once any copy is tinted, else empty
    Bounds bounds;            // round every copy: the lights are chosen for it
};

// Sorts renderers into groups of two or more to instance; the rest are left for single draws, in their order.
std::vector<InstanceGroup> GroupInstances(const std::vector<MeshRenderer*>& list, std::vector<MeshRenderer*>& single);
// The groups of two or more among every renderer this camera's layers see, in view or not.
std::vector<InstanceGroup> WholeGroups(const Camera& camera);
// Of `list` (in view), those that belong to one of the whole groups, drawn with it (with its bounds), even alone;
// the rest are left for single draws, in their order.
std::vector<InstanceGroup> VisibleGroups(const std::vector<InstanceGroup>& whole,
                                         const std::vector<MeshRenderer*>& list, std::vector<MeshRenderer*>& single);

bool Sees(const Camera& camera, const SceneObject& o);
bool Drawable(const MeshRenderer* r);
// Makes the blob shadows' quad and program and sets their drawing state (blended over the frame, no depth written,
// pulled towards the camera so that they sit on the ground they lie on); null when either can't be made. The pass
// and the warm-up both start with it, so that the warm-up draws in the state the pass will.
Program* BeginBlobs(const Camera& camera);

// The six planes of a view-projection (Gribb and Hartmann), for culling boxes.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        Mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
    }
    bool Touches(const Bounds& b) const {
        if (b.Empty())
            return false;
        for (const Vec4& p : planes) {
            Vec3 corner{p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z};
            if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0)
                return false;
        }
        return true;
    }
};

// The brightest directional light: the one that shines on the lit side and casts the map.
Light* KeyLight();
Environment* CurrentEnvironment();

// Draws a camera's meshes, sky, blob shadows, labels and the flat renderers of its queues into what is bound.
// With `cull`, a matrix that takes the camera's clip space to that of a part of its picture: what lies outside that
// part is left out (the scissor box holds the rest to it).
void DrawWorld(const Camera& camera, const Mat4* cull = nullptr);
// Whether a camera's meshes are smoothed by the edge filter rather than by multisampling the frame.
bool FiltersEdges(const Camera& camera);
// The picture (with depth) that a screen camera's meshes draw into before the filter, and the one that keeps it
// filtered, made at that size; false
// when it can't be made.
bool EdgeTarget(int width, int height);
// The filter over that picture, into what is bound, at the camera's pixels.
// With `within`, only the pixels of that box of the camera's (the scissor box), the rest left as they are.
void DrawEdgeFilter(int x, int y, int w, int h, const PixelBox* within = nullptr);
// Copies w x h pixels of colour from one framebuffer at `source` to another at `target`, and binds the second for
// drawing. The scissor test is left off: with it on, a software driver copies through a shader of its own (built on
// first use) rather than as memory.
void CopyPixels(unsigned from, IVec2 source, unsigned to, IVec2 target, int w, int h);
// Everything a screen camera's picture is drawn from, written out: the camera, the quality settings, the
// surroundings, the lights and the shadow map's view, and the place, layer, mesh and material of every renderer that
// draws (those the camera doesn't see cast into its shadow map), the blob shadows, and what the flat renderers in
// its queues paint. The edge filter's picture is kept while the key stays the same. Empty when the camera draws what
// can't be told so (world labels, a flat renderer that can't say what it paints) or doesn't clear to a colour: then
// its picture is drawn every frame.
std::string PictureKey(const Camera& camera);
// The same, with the renderers' places apart (PictureKey writes them after the rest).
PictureRecord RecordPicture(const Camera& camera);
// The pixels of a camera's picture (w x h) that can differ between what `last` holds and what `now` draws, when
// they differ only in renderers' places: the screen boxes of those renderers where they stood and where they stand,
// and of the shadows they cast there. False when the whole picture must be drawn (anything else differs, or a box
// reaches behind the camera).
bool ChangedPixels(const Camera& camera, const PictureRecord& last, const PictureRecord& now, int w, int h,
                   PixelBox& box);

// The texture unit the kept scene depth is bound to while a camera draws.
constexpr int kSceneDepthUnit = 3;
// Once a camera's opaque meshes are drawn into what is bound: their depth, into a texture of the viewport's size
// bound for the blended draws after them, when the camera keeps it and one of them reads it; otherwise nothing is
// kept for it.
void CaptureSceneDepth(const Camera& camera, bool anyReader);

// Whether the key light casts the shadow map, as it and the quality settings stand.
bool KeyLightCasts();
// Renders the key light's depth over the casters that matter to this camera.
void PrepareShadows(const Camera& camera);
// For a load: the map this camera's picture wants (and the still casters' own, for a light that makes it with the
// map) made now, though the camera may see no caster yet, so that the first frame whose view takes one in does not
// stop to make them.
void MakeShadowMapAhead(const Camera& camera);
// A depth picture of the shadow map's format; false (nothing left made) when it can't be made.
bool MakeShadowTarget(int size, unsigned& texture, unsigned& fbo);
// The shadow map's program and drawing state, into what is bound, single draws first (uInstanced 0); false when
// the program can't be built. The map and the warm-up both start with it, so that the warm-up draws in the state
// the map will; EndShadowPass leaves that state.
bool BeginShadowPass(const Mat4& viewProjection);
void EndShadowPass();
// Where a shadow of the casters in the map can fall on a level surface at `height` inside `area` (min x, min z,
// max x, max z, in world space): a convex outline in x and z for each caster that reaches it, widened by what the
// shadow's filter reads round a point, counter-clockwise from x towards z. Nothing when the map holds no casters.
std::vector<std::vector<Vec2>> ShadowRegions(float height, const Vec4& area);
// Whether every line of sight of a camera meets the environment's sky cover (Environment::skyCover) between its near
// and far planes, so that the cover's pixels hide all of the sky.
bool SkyCovered(const Camera& camera, const Environment& env);
// The camera's sky after its opaque queues, on the far plane, where its environment draws one; a view whose sky
// cover hides all of it leaves it out unless `evenCovered` (the warm-up's case for the views that show it).
void DrawSky(const Camera& camera, bool evenCovered = false);
// How a level mesh's texture coordinates follow its x and z, and its colour, when the mesh is one level plane facing
// up whose coordinates change evenly across it (see LevelSurface); false for any other mesh.
bool LevelSurfaceOf(const Mesh& mesh, LevelSurface& out);

// What every lit draw of this camera's frame shares: the shadow lookup (0 none, 1 one tap, 2 filtered) and fog.
int FrameShadows();
bool FrameFog();

// Chooses the lights of a camera's frame; then everything a lit program takes once a camera, sent once to each.
void BeginFrameLighting(const Camera& camera);
void SetFrameUniforms(Program& p, const Camera& camera);
// Which of this frame's lights reach an object of a layer: bit 0 the key light, bits 1 to 4 the points; with
// bounds, only the point lights whose range meets them (a light adds nothing past its range).
int LightMaskFor(int layer);
int LightMaskFor(int layer, const Bounds& bounds);
// Of the point lights in a mask (bits 1 to 4), those that can add no more than a few colour levels anywhere on a
// surface of that base colour and highlight strength inside the bounds: their shape can't show, so they are lit
// at the vertices.
int FaintPointLights(int mask, const Bounds& bounds, Color base, float highlight);
// The slots of a draw's point lights, from its mask and the faint ones among them (bits 1 to 4); and sending them
// to the bound program, when it doesn't hold them already.
DrawLights ChooseDrawLights(int mask, int faint);
void SetDrawLights(Program& p, const DrawLights& lights);
// How strong a highlight of that roughness (0.04 to 1) is.
float HighlightStrength(float roughness);
// The program and point lights of a lit draw of a material on a layer, lit for those bounds.
struct LitChoice {
    LitVariant variant;
    DrawLights lights;
    int mask = 0;  // LightMaskFor's
};
LitChoice ChooseLit(const LitMaterial& m, int layer, bool instanced, const Bounds& bounds, int frameShadows, bool fog);
// Where a renderer's lights are chosen for: its light bounds when it has them, else its own.
Bounds LightingBounds(const MeshRenderer* r);
// How a picture is sampled, as a software driver builds a program's code for it: wrap, filter, mip levels, and
// whether each side is a power of two; -1 for a picture no white can stand in for (one channel).
int SamplingOf(const Texture& t);
// Binds what an untextured draw of a program samples: white, sampled as the first picture it drew with (the
// driver then builds one program for both), or the plain white before any. Every such white reads as 1.
void BindUntextured(Program& p);
// The pictures of the material that has them: the program keeps their sampling for its untextured draws.
void SetMaterial(Program& p, const LitMaterial& m);
void SetModel(Program& p, const Mat4& model);
const LitMaterial& MaterialOf(const MeshRenderer* r);

}  // namespace pass3d
}  // namespace tivra
