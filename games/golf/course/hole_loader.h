#pragma once
// Loading a hole: each hole comes in a bundle of its own and each biome's scenery in another. The loader drops the
// bundles the next hole no longer needs, fetches the ones it lacks one by one (announcing the start, progress, end
// or error of each), waits for the player's retry after a failure, and then makes the hole from its bundle's
// template. After the start-screen hole it holds a reserve of memory that the next hole's load gives back: taken
// from the system untouched, it costs no resident memory while it is held.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/memory_reserve.h"
#include "games/golf/course/hole.h"
#include "games/golf/course/hole_blueprint.h"

namespace Tivra3PrimeGolf {

// Where bundles come from. The game's own source serves the holes it carries; another may fetch them.
class HoleBundleSource {
public:
    struct Callbacks {
        std::function<void()> finish;
        std::function<void(float)> progress;
        std::function<void(const std::string&)> error;
    };
    virtual ~HoleBundleSource() = default;
    // Starts fetching the bundle; the callbacks may come at once or on later steps.
    virtual void LoadBundle(const std::string& bundleName, const Callbacks& callbacks) = 0;
    virtual void Step() {}
    // The hole template in a fetched bundle; none when the bundle holds none.
    virtual const HoleBlueprint* Template(const std::string& bundleName, const std::string& assetName) = 0;
};

// The holes the game carries: every bundle is at hand and holds the hole of its name.
class BuiltInHoleBundles : public HoleBundleSource {
public:
    void LoadBundle(const std::string& bundleName, const Callbacks& callbacks) override;
    const HoleBlueprint* Template(const std::string& bundleName, const std::string& assetName) override;
};

class HoleLoader {
public:
    static constexpr int kDummyBlockCount = 10;
    static constexpr size_t kDummyBlockSize = 5242880;

    // The loading's announcements, for the loading dialog and the analytics.
    std::function<void(const std::string& title, const std::string& assetName, const std::string& fancyName)>
        loadingBegun;
    std::function<void(float)> loadingProgress;
    std::function<void()> loadingComplete;
    std::function<void(const std::string&)> loadingError;
    std::function<void(const std::string& assetName)> beginLoad;
    std::function<void(const std::string& assetName, double seconds, bool success)> endLoad;

    explicit HoleLoader(std::shared_ptr<HoleBundleSource> source);

    static std::string EnvironmentBundleName(EBiome biome);
    // Starts loading the hole; `Step` carries it on and answers the hole once it is made (once), or none while it
    // is on its way or waits for a retry. A hole whose bundle holds no template is logged as failed and answers an
    // error until retried.
    void Begin(const HoleBlueprint& hole, bool isStartScreenHole);
    std::unique_ptr<Hole> Step();
    void OnLoadingRetry();
    bool Busy() const { return phase != EPhase::Idle; }
    bool WaitingForRetry() const { return phase == EPhase::Failed || phase == EPhase::TemplateMissing; }

    const std::set<std::string>& LoadedBundles() const { return loaded; }
    int Downloads() const { return downloads; }
    int ReservedBlocks() const { return int(startScreenHoleDummyBlocks.size()); }
    // Gives back the memory held since the start-screen hole.
    void ClearExistingHole();

private:
    enum class EPhase { Idle, Fetching, Waiting, Failed, TemplateMissing, Reserving };
    void SwitchBundles();
    void FetchNext();
    std::unique_ptr<Hole> Instantiate();

    std::shared_ptr<HoleBundleSource> source;
    EPhase phase = EPhase::Idle;
    HoleTuningFull wantedHole;
    bool startScreenHole = false;
    std::optional<HoleTuningFull> currentlyLoadedHoleTuning;
    std::set<std::string> loaded;
    std::vector<std::string> wanted;
    size_t wantedIndex = 0;
    int receivedFinishCallbackCount = 0;
    bool doLoadHole = false;
    int downloads = 0;
    double beganAt = 0;
    std::vector<tivra::MemoryReserve> startScreenHoleDummyBlocks;
};

}  // namespace Tivra3PrimeGolf
