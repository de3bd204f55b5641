/*
 * Checks how a world finds its managers, how records and named points are looked up, and when
 * videos are prepared and discarded. The tests build small scenes through the shared fixture, with
 * tiny components and records defined here standing in for game content. Several checks rely on
 * the order of setup: managers are looked for when the world becomes active or is initialised, so
 * what a test adds before or after that moment decides the result.
 */
#include <gtest/gtest.h>

#include "framework/content/video_preload_manager.h"
#include "framework/core/proto_data.h"
#include "framework/core/proto_point.h"
#include "framework/core/proto_world.h"
#include "framework/pools/pools_manager.h"
#include "framework/sound/sound_manager.h"
#include "framework/tests/framework_fixture.h"

namespace TivProto {
namespace {

using WorldTest = testing::FrameworkTest;

struct Thing : ProtoComp {};
// Score and Colour are separate record types, so a lookup by id can meet a record of the wrong
// type.
struct Score : ProtoData {
    int points = 0;
};
struct Colour : ProtoData {};

class ListLibrary : public ProtoDataLibrary {
public:
    std::vector<ProtoDataPtr> records;
    // Returns a copy of the list, but its pointers share the records.
    std::vector<ProtoDataPtr> GetProtoDatas() override { return records; }
};

template <typename T>
std::shared_ptr<T> Make(std::string id) {
    auto record = std::make_shared<T>();
    record->id = std::move(id);
    return record;
}

TEST_F(WorldTest, ARootWithoutManagersCreatesOnlyTheVideoPreloader) {
    tivra::SceneObject* root = scene->CreateObject("World");
    ProtoWorld* world = root->AddComponent<ProtoWorld>();
    // Checked right after AddComponent: outside a batch the world looks for its managers at once.
    EXPECT_TRUE(log.Contains("World failed to find subsystem<VideoPreloadManager>.  Creating one"));
    ASSERT_TRUE(world->videoPreloadManager);
    EXPECT_EQ(world->videoPreloadManager->Owner().Name(), "VideoPreloadManager");
    EXPECT_EQ(world->videoPreloadManager->Owner().Parent(), root);
    EXPECT_FALSE(world->poolsManager);
    EXPECT_FALSE(world->soundManager);
    EXPECT_FALSE(world->pointMgr);
}

TEST_F(WorldTest, ManagersBelowTheRootWinAndComponentsFindTheirRoot) {
    tivra::SceneObject* elsewhere = scene->CreateObject("Elsewhere");
    PoolsManager* outside = elsewhere->AddComponent<PoolsManager>();
    tivra::SceneObject* root;
    ProtoWorld* world;
    Thing* thing;
    PoolsManager* inside;
    {
        // Holds activation back until the closing brace, so the world looks for its managers when
        // the children below exist. Without the batch it would search a root that is still empty.
        tivra::Engine::ActivationBatch batch;
        root = scene->CreateObject("World");
        world = root->AddComponent<ProtoWorld>();
        // Set beforehand to a manager outside the root, which the one below the root must replace.
        world->poolsManager = tivra::Ref<PoolsManager>(outside);
        tivra::SceneObject* pools = root->CreateChild("Pools");
        // The manager has to be found even on an inactive object.
        pools->SetActive(false);
        inside = pools->AddComponent<PoolsManager>();
        thing = root->CreateChild("Board")->CreateChild("Thing")->AddComponent<Thing>();
    }
    EXPECT_EQ(world->poolsManager.TryGet(), inside);
    EXPECT_EQ(thing->GetProtoWorld(), world);
    EXPECT_EQ(&thing->World(), world);
}

TEST_F(WorldTest, DataLookupPrefersOverridesThenEarlierLibraries) {
    auto first = std::make_shared<ListLibrary>();
    first->records = {Make<Score>("a"), Make<Score>("b")};
    auto second = std::make_shared<ListLibrary>();
    auto shadowed = Make<Score>("b");
    // The 99 must not show up: the b of the earlier library, with 0 points, wins.
    shadowed->points = 99;
    second->records = {shadowed, Make<Colour>("c")};
    ProtoDataManager* data = scene->CreateObject("Data")->AddComponent<ProtoDataManager>();
    data->masterProtoDataLibrary = std::make_shared<MasterProtoDataLibrary>();
    data->masterProtoDataLibrary->protoDataLibraries = {first, second};
    EXPECT_EQ(data->Data<Score>("b")->points, 0);
    // The word override is special only after a member function's declaration, so it is a legal
    // variable name.
    auto override = Make<Score>("a");
    override->points = 7;
    data->ApplyDataOverrides({override});
    EXPECT_EQ(data->Data<Score>("a")->points, 7);
    // The id c exists, but as a Colour, so the lookup logs the mismatch and gives null.
    EXPECT_EQ(data->Data<Score>("c"), nullptr);
    EXPECT_TRUE(log.Contains("expecting type TivProto::(anonymous namespace)::Score got type"));
    EXPECT_EQ(data->Data<Score>("zzz"), nullptr);
    EXPECT_TRUE(log.Contains("failed to get generic data with id zzz"));
    HapticsKey empty;
    EXPECT_FALSE(empty.HasValue());
    EXPECT_EQ(empty.ToString(), "Haptics[]");
}

TEST_F(WorldTest, PointsResolveByKindAndMissingNamesGiveTheOrigin) {
    tivra::SceneObject* root = scene->CreateObject("World");
    ProtoWorld* world = root->AddComponent<ProtoWorld>();
    ProtoPointMgr* points = root->AddComponent<ProtoPointMgr>();
    // Runs once the point manager is on the root, because points are resolved through the world.
    world->Init();
    tivra::SceneObject* marker = scene->CreateObject("Marker");
    marker->SetPosition({1, 2, 3});
    points->worldPoints.push_back({ProtoPoint::EType::IsWorldPoint_Position, "spot", {4, 5, 6}});
    // This kind takes its position from the marker, so its own vectors stay empty.
    points->worldPoints.push_back({ProtoPoint::EType::IsWorldPoint_Transform, "mark", {}, {}, marker});
    points->OnValidate();
    EXPECT_EQ(points->GetPointNames(), (std::vector<std::string>{"spot", "mark"}));
    ProtoPoint byName{ProtoPoint::EType::WorldPoint, "mark"};
    EXPECT_EQ(byName.GetPosition(world), tivra::Vec3(1, 2, 3));
    ProtoPoint missing{ProtoPoint::EType::WorldPoint, "nowhere"};
    EXPECT_EQ(missing.GetPosition(world), tivra::Vec3(0));
    EXPECT_EQ(missing.GetRotation(world), tivra::Quat(1, 0, 0, 0));
    // A bad kind throws, unlike an unknown name, which gives the origin and the identity rotation.
    ProtoPoint bad{ProtoPoint::EType(9)};
    EXPECT_THROW(bad.GetPosition(world), std::out_of_range);
}

// Counts the calls it gets instead of loading a video.
class CountingPlayer : public VideoPreloadBase {
public:
    int prepared = 0, discarded = 0;
    std::string VideoFileName() const override { return "a.mp4"; }
    void Prepare() override { ++prepared; }
    void DiscardVideoMemory() override { ++discarded; }
};

TEST_F(WorldTest, VideosArePreparedOnceAndReleasedWhenPlayBegins) {
    auto* player = scene->CreateObject("Player")->AddComponent<CountingPlayer>();
    auto* videos = scene->CreateObject("Videos")->AddComponent<VideoPreloadManager>();
    videos->PreloadVideos("");
    // Whatever the first request prepared, the total after this one must be one.
    videos->PreloadVideos(std::vector<tivra::Ref<VideoPreloadBase>>{player});
    EXPECT_EQ(player->prepared, 1);
    videos->PreloadVideos("missing");
    EXPECT_TRUE(log.Contains("No preload in VideoPreLoadManager with the name missing"));
    // Raising the record request is what makes the manager discard the prepared video.
    sdk->OnStartRecordRequested.Raise();
    EXPECT_EQ(player->discarded, 1);
}

}  // namespace
}  // namespace TivProto
