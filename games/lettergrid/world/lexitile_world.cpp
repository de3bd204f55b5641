/*
 * Implements the scene root's services and the way components find that root. The configuration is
 * built on first use and rebuilt when a join record arrives. The round clock calls are passed on
 * to the framework's timer, and each of them tolerates a missing timer. Components use the world
 * they were given, or else look one up through the framework and remember it in Init.
 */
#include "games/lettergrid/world/lexitile_world.h"

#include "bundles/lettergridtivra3prime_scene.h"
#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/scene/tween.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex {

namespace assets = tivra::bundles::lettergridtivra3prime_scene;

void LexitileProtoWorld::Init() {
    ProtoWorld::Init();
    InitMgr(gameTimer, false);
    InitMgr(poolsManager, true);
}

DataLockerConfig& LexitileProtoWorld::DataConfig() {
    // Reset empties the pointer, so the next call builds a fresh record. A join value that is not
    // an object is replaced by an empty object.
    if (!dataConfig) {
        auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
        const tivra::Value& join = sdk ? sdk->GetJoinRecord() : tivra::Value();
        dataConfig = std::make_unique<DataLockerConfig>(join.IsObject() ? join : tivra::Value::MakeObject());
    }
    return *dataConfig;
}

void LexitileProtoWorld::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    // A component that read the configuration before the join record came (the copyright label starts with the
    // scene) had one without the tournament's keys: this one takes them.
    dataConfig = std::make_unique<DataLockerConfig>(joinRecord.IsObject() ? joinRecord : tivra::Value::MakeObject());
}

void LexitileProtoWorld::LoadSeedCollections() {
    const tivra::Value root = tivra::ParseJson(tivra::Bundles::Get(assets::texts::seed_collections));
    // Starts from empty collections, so loading twice does not append the extra ones to seedList a
    // second time.
    seeds = SeedCollections{};
    for (const tivra::Value& c : root["Collections"].AsArray()) {
        SeedCollection collection{c["Name"].AsString(), {}};
        for (const tivra::Value& s : c["Seeds"].AsArray()) {
            collection.seeds.push_back(int(s.AsInt()));
        }
        // Two names have fields of their own and the rest go to the list in file order: "Size5"
        // fills seedCollection5, while a "Size6" would land in seedList. A repeated "Size4"
        // overwrites the earlier one.
        if (collection.name == "Size4") {
            seeds.seedCollection4 = collection;
        } else if (collection.name == "Size5") {
            seeds.seedCollection5 = collection;
        } else {
            seeds.seedList.push_back(collection);
        }
    }
}

std::string_view LexitileProtoWorld::DictionaryDigest(int index) const {
    // An index other than 1 gives dictionary 0's digest; there is no range check.
    return index == 1 ? assets::digests::grid_words_1 : assets::digests::grid_words_0;
}

double LexitileProtoWorld::GameTime() const {
    return tivra::Time::Now();
}

void LexitileProtoWorld::ConfigureRound(double seconds, std::function<void()> onGameTimeOver) {
    if (TivProto::ProtoTimer* timer = gameTimer.TryGet()) {
        timer->ConfigureTimer(seconds, 0, 0, nullptr, std::move(onGameTimeOver), nullptr, nullptr, 999999);
        // The timer is left frozen after being configured, so the round's time does not run until
        // UnFreezeTimer is called.
        timer->FreezeTimer();
    }
}

double LexitileProtoWorld::Elapsed() const {
    const TivProto::ProtoTimer* timer = gameTimer.TryGet();
    // Time used is the maximum less what remains: 60 with 45 left gives 15. Without a timer it is
    // 0.
    return timer ? double(timer->MaxTimeSeconds() - timer->TimeRemainingSeconds()) : 0;
}

// Only passes the duration to the listener, if one is set; the framework's timer is set up by
// ConfigureRound.
void LexitileProtoWorld::InitializeTimer(int roundDuration) {
    if (onInitializeTimer) {
        onInitializeTimer(roundDuration);
    }
}

void LexitileProtoWorld::FreezeTimer() {
    if (TivProto::ProtoTimer* timer = gameTimer.TryGet()) {
        timer->FreezeTimer();
    }
}

void LexitileProtoWorld::UnFreezeTimer() {
    if (TivProto::ProtoTimer* timer = gameTimer.TryGet()) {
        timer->UnFreezeTimer();
    }
}

float LexitileProtoWorld::TimeRemainingSeconds() const {
    const TivProto::ProtoTimer* timer = gameTimer.TryGet();
    return timer ? timer->TimeRemainingSeconds() : 0;
}

void LexitileProtoWorld::OnDestroy() {
    // Tweens tied to this object are ended before the base tears down, so none goes on acting on a
    // destroyed world.
    tivra::KillTweens(this);
    ProtoWorld::OnDestroy();
}

// Prefers the stored reference and falls back to the framework's lookup, which also serves calls
// made before Init has filled _world. HasWorld tests the same two sources without demanding a
// result.
LexitileProtoWorld& LexitileProtoComp::ProtoWorld() const {
    if (LexitileProtoWorld* w = _world.TryGet()) {
        return *w;
    }
    return World<LexitileProtoWorld>();
}

bool LexitileProtoComp::HasWorld() const {
    return _world.TryGet() || dynamic_cast<LexitileProtoWorld*>(GetProtoWorld());
}

void LexitileProtoComp::Init() {
    ProtoComp::Init();
    // A world set by the builder is kept; the lookup only fills an empty reference.
    if (!_world) {
        if (auto* found = dynamic_cast<LexitileProtoWorld*>(GetProtoWorld())) {
            _world = tivra::Ref<LexitileProtoWorld>(found);
        }
    }
}

}  // namespace Tivra3PrimeLexitileJumblex
