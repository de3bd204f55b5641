#pragma once
// The run in 3D: the rows of the window as they come and go, what stands and moves on them, the penguin with its
// babies, the pick-ups and the follow camera under its orthographic projection. It reads the run every frame and
// changes nothing of it.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/camera.h"
#include "engine/render3d/light.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "games/penguin/rules/level.h"
#include "games/penguin/world/character_views.h"
#include "games/penguin/world/collectable_views.h"
#include "games/penguin/world/models.h"

namespace Tivra3PrimeGlaciby {

class AmbientSoundController;
class CameraController;
class FollowerController;
class PlayerCharacterControllerBase;
class GameLogic;
class GameProtoWorld;
struct PenguinParts;

class PlaygroundView : public tivra::Component {
public:
    tivra::Ref<GameProtoWorld> world;
    tivra::Ref<tivra::Camera> camera;
    // The camera's follow: the view tells it what to follow and how the run ended, and steps it last in the frame.
    tivra::Ref<CameraController> cameraController;
    tivra::Ref<AmbientSoundController> AmbientSound;
    // Starts a crossing's warning loop; the source it plays on, or null.
    std::function<tivra::AudioSource*()> startTrainWarningLoop;
    tivra::Ref<tivra::Light> sun;
    tivra::Ref<tivra::Environment> environment;

    // Forgets the rows of an earlier run and lays out this one's.
    void Attach(GameLogic& logic);
    // The look of the skin: the first a bright noon, the second ("ZW") a dusk with a scarf on the penguin.
    void ApplySkin(bool zw);
    // A skin's light and sky, which the help pages' clips film under too.
    struct SkinLight {
        tivra::Color light, background, skyLight, groundLight, skyTop, skyHorizon, skyBottom;
        float intensity, ambient;
    };
    static const SkinLight& LightOf(bool zw);
    tivra::SceneObject* PenguinObject() const { return penguin; }
    // The player's penguin's view and each rival's, made for each run.
    const LocalPlayerCharacterView* LocalView() const { return localView.get(); }
    const RemoteCharacterView* RivalView(size_t k) const {
        return k < rivalViews.size() ? rivalViews[k].get() : nullptr;
    }
    // Rows are pooled: a retired row and what stood on it wait to be laid out again.
    int RowsMade() const { return rowsMade; }
    size_t SpareRows() const;
    // The camera's offset from the point it looks at.
    static tivra::Vec3 CameraOffset();
    // Leaves the vehicles and trains out of the picture while the start sequences run, or puts them back.
    void SetMovingObstaclesVisibility(bool visible);

protected:
    void OnLateUpdate() override;

private:
    // Every object the view points at is made under its own object, and only the view destroys or shelves it, so
    // none outlives the view.
    struct Penguin {
        tivra::SceneObject* root = nullptr;
        tivra::SceneObject* model = nullptr;
        tivra::SceneObject* flipperLeft = nullptr;
        tivra::SceneObject* flipperRight = nullptr;
        tivra::SceneObject* frozen = nullptr;
        tivra::SceneObject* scarf = nullptr;
        // A rival's ring on the ground where it went down.
        tivra::SceneObject* deathMarker = nullptr;
        // The feathers the model wears now: a baby's change with the follower it shows.
        bool girl = false;
    };
    struct RowView {
        tivra::SceneObject* root = nullptr;
        std::vector<tivra::SceneObject*> vehicles;
        std::vector<tivra::SceneObject*> floating;
        std::vector<tivra::SceneObject*> sprays;
        std::vector<tivra::SceneObject*> ice;
        tivra::SceneObject* train = nullptr;
        TrafficLightView trafficLight;
        StartLineView startLine;
        std::string ambientKey;
        RowKind kind = RowKind::Land;
    };

    void BuildRow(int index);
    // BuildRow's parts: a row's own pieces by its kind (a reused row keeps the ground its kind shares), then the
    // edges of a run of rows.
    void BuildGroundRow(RowView& view, const RowLayout& row, int index);
    void BuildRoadRow(RowView& view, const RowLayout& row, bool fresh);
    void BuildRailsRow(RowView& view, const RowLayout& row, bool fresh);
    void BuildIceRow(RowView& view, const RowLayout& row, bool fresh);
    void BuildWaterRow(RowView& view, const RowLayout& row, bool fresh);
    // The moving water's two surfaces drift with its current: the ripples at `kWaterSpeedScale` of its speed, the
    // glints over them at half that, so that the water shows depth.
    static void ApplyWaterSpeedToMaterial(tivra::SceneObject& row, double speed);
    void BuildRowEdges(const RowView& view, const RowLayout& row);
    // Puts a row and its pieces away for the next row of its kind.
    void ReleaseRow(RowView& view, RowKind kind);
    // A piece of a row by its key: one put away before, or a new one from `make`.
    tivra::SceneObject* Piece(tivra::SceneObject* parent, const std::string& key,
                              const std::function<tivra::SceneObject*(tivra::SceneObject*)>& make);
    void SyncRows();
    // The shaded lanes of the rows of snow shown, made again when those rows change.
    void SyncShadedLanes();
    void UpdateRow(int index, RowView& view, float now);
    // A row as the level laid it out: the live row, or the view's copy of one the glacier has since retired.
    const RowLayout* Layout(int index) const;
    void UpdatePenguin(float now);
    void UpdateFollowers(float now);
    void UpdateRivals(float now);
    void UpdateCollectables(float now);
    void UpdateCamera(float dt);
    void UpdateCashOutRing();
    // The floating piece a penguin landing on a cell stands on: a walkable ice block, a log or an orca.
    tivra::SceneObject* PlatformAt(int column, int row);
    // A floating piece dips as a penguin lands on it.
    float BounceDip(const tivra::SceneObject* piece);
    Penguin MakePenguin(const PenguinParts& parts, const char* name);

    // The models the rows are made of, as this view's camera sees them (it never turns).
    const Models& RowModels();
    std::shared_ptr<const Models> rowModels;
    // A model that this view's camera sees only turned by `yaw` degrees about the vertical, and moved (a vehicle,
    // the train, an orca): without its triangles that then face away, which the camera never draws.
    const Model& Facing(const Model& model, float yaw);
    std::map<std::pair<const tivra::Mesh*, int>, Model> facingModels;
    // A row's length of ground (the snow, a road, the rails, a kerb, the ballast or a bank) under a new child of
    // `parent`: its middle and its two ends, which lie out of the picture but on the widest windows.
    tivra::SceneObject* PutGround(tivra::SceneObject* parent, const char* name, const Model& model,
                                  tivra::Vec3 at = tivra::Vec3(0));
    std::map<const tivra::Mesh*, std::array<Model, 3>> groundParts;
    // The world's run: every frame first checks that it is still the world's current one.
    GameLogic* logic = nullptr;
    std::map<int, RowView> rows;
    // Every row this run has shown, as it was laid out. The glacier keeps only sixteen rows behind the furthest
    // reached, yet a tall screen, or a watched rival who lags behind the leader, sees further back: those rows are
    // drawn from here, still, as they were, so the foot of the view reads as the level did.
    std::map<int, RowLayout> seen;
    static constexpr int kSeenBehind = 20, kSeenAhead = 24;
    // Retired rows by kind and pieces by key, kept inactive under the shelf.
    std::map<RowKind, std::vector<tivra::SceneObject*>> spareRows;
    std::map<std::string, std::vector<tivra::SceneObject*>> sparePieces;
    std::map<const tivra::SceneObject*, std::string> pieceKeys;
    tivra::SceneObject* shelf = nullptr;
    int rowsMade = 0;
    tivra::SceneObject* rowsRoot = nullptr;
    tivra::SceneObject* shadedLanes = nullptr;
    std::vector<int> shadedRows;
    tivra::SceneObject* penguin = nullptr;
    Penguin local;
    std::shared_ptr<LocalPlayerCharacterView> localView;
    std::vector<std::shared_ptr<RemoteCharacterView>> rivalViews;
    // Seconds since each floating piece was landed on, while it dips; the platform the penguin stood on last.
    std::map<const tivra::SceneObject*, float> bounces;
    const tivra::SceneObject* lastPlatform = nullptr;
    static constexpr float kBounceSeconds = 0.35f;
    // A baby on the ground: its model, its two bursts of feathers and its view, kept for the follower it shows
    // while that follower is about, then put back for the next one.
    struct Baby {
        Penguin penguin;
        tivra::SceneObject* blue = nullptr;
        tivra::SceneObject* pink = nullptr;
        std::shared_ptr<FollowerView> view;
        // What the view last played: a hop, the rescue, the cash-out, the fall; how long it has been down.
        bool moving = false, rescued = false, extracted = false, fallen = false;
        float fallenFor = 0;
    };
    Baby MakeBaby();
    void ShowBaby(Baby& baby, const PlayerCharacterControllerBase& leader, const FollowerController& f, float now);
    std::map<std::pair<const PlayerCharacterControllerBase*, int>, Baby> babies;
    std::vector<Baby> spareBabies;
    // Each baby's burst of feathers when it falls, and how long each fallen baby has been down, by its id.
    static constexpr int kBabyFeathers = 5;

    // The cash-out ring: it lights segment by segment as CASH OUT is held, and turns red when the penguin falls.
    struct Ring {
        tivra::SceneObject* root = nullptr;
        tivra::SceneObject* track = nullptr;
        std::vector<tivra::SceneObject*> fill, red;
    };
    Ring ring;
    std::vector<Penguin> rivals;
    // Each pick-up's view, by its id.
    std::map<int, std::unique_ptr<CollectableView>> collectables;
    float hopClock = 0;
    // The local penguin's fall effects, in the playground's space: the splash ring and the burst of feathers.
    static constexpr int kFeathers = 8;
    tivra::SceneObject* splash = nullptr;
    tivra::SceneObject* featherBurst = nullptr;
    std::vector<tivra::SceneObject*> feathers;
    // The water's ripples drift at this share of the current.
    static constexpr double kWaterSpeedScale = 0.2;
    // The local penguin's splash or burst of feathers as it falls.
    void UpdateFallEffects();
};

}  // namespace Tivra3PrimeGlaciby
