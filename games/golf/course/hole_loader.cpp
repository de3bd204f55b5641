/*
 * Turns a hole blueprint into a playable hole in stages, driven by repeated calls to a step
 * function. Begin records the wanted hole, works out which bundles are missing and returns at
 * once; each Step then advances the phase, and the one that completes the load returns the new
 * Hole, while the others return null. Bundle callbacks don't change the phase themselves: they
 * leave counts and flags which Step reads. Errors park the loader until OnLoadingRetry is called.
 */
#include "games/golf/course/hole_loader.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/golf/course/course_library.h"

namespace Tivra3PrimeGolf {
namespace {

// The runtime's own clock, which the pipe host and the tests make virtual: a load's time in the analytics is the
// same on every run of the same entry.
double Seconds() {
    return tivra::Time::RealtimeSinceStartup();
}

}  // namespace

// Calls back before returning, so the caller sees the finish count raised as soon as the call ends
// and can go on in the same Step.
void BuiltInHoleBundles::LoadBundle(const std::string&, const Callbacks& callbacks) {
    if (callbacks.progress) {
        callbacks.progress(1);
    }
    if (callbacks.finish) {
        callbacks.finish();
    }
}

const HoleBlueprint* BuiltInHoleBundles::Template(const std::string&, const std::string& assetName) {
    return FindHoleBlueprint(assetName);
}

HoleLoader::HoleLoader(std::shared_ptr<HoleBundleSource> bundles) : source(std::move(bundles)) {}

std::string HoleLoader::EnvironmentBundleName(EBiome biome) {
    // Every biome but Tropical shares the classic environment, so moving between two such holes
    // keeps that bundle.
    return biome == EBiome::Tropical ? "golftivra3prime_environment_btropical" : "golftivra3prime_environment_aclassic";
}

void HoleLoader::ClearExistingHole() {
    startScreenHoleDummyBlocks.clear();
}

void HoleLoader::Begin(const HoleBlueprint& hole, bool isStartScreenHole) {
    ClearExistingHole();
    wantedHole = TuningOf(hole);
    startScreenHole = isStartScreenHole;
    tivra::Log::Info("LoadHoleBundle(" + wantedHole.ToString() + ")");
    beganAt = Seconds();
    if (beginLoad) {
        beginLoad(wantedHole.assetName);
    }
    SwitchBundles();
    FetchNext();
}

// From hole A to hole B in one biome, unload starts as {environment, A} and wanted as
// {environment, B}; they end as {A} and {B}, and only B is fetched.
void HoleLoader::SwitchBundles() {
    std::vector<std::string> unload;
    if (currentlyLoadedHoleTuning) {
        unload = {EnvironmentBundleName(currentlyLoadedHoleTuning->biome), currentlyLoadedHoleTuning->BundleName()};
    }
    wanted = {EnvironmentBundleName(wantedHole.biome), wantedHole.BundleName()};
    // This must come before wanted loses its loaded names, or the shared environment would be
    // dropped from the loaded set though the new hole needs it.
    std::erase_if(unload, [this](const std::string& name) {
        return std::find(wanted.begin(), wanted.end(), name) != wanted.end();
    });
    std::erase_if(wanted, [this](const std::string& name) { return loaded.contains(name); });
    for (const std::string& name : unload) {
        loaded.erase(name);
    }
    // Stays empty until Instantiate succeeds, so a load in progress is not taken for the current
    // hole.
    currentlyLoadedHoleTuning.reset();
    wantedIndex = 0;
}

void HoleLoader::FetchNext() {
    // Also covers nothing to fetch: with both bundles loaded, the first Step goes straight to
    // building.
    if (wantedIndex >= wanted.size()) {
        phase = EPhase::Waiting;
        return;
    }
    receivedFinishCallbackCount = 0;
    doLoadHole = true;
    phase = EPhase::Fetching;
}

std::unique_ptr<Hole> HoleLoader::Step() {
    if (source) {
        source->Step();
    }
    // Each pass may finish a bundle at once; the loop carries on until something has to wait.
    for (int guard = 0; guard < 8; ++guard) {
        switch (phase) {
            case EPhase::Idle:
                return nullptr;
            case EPhase::Reserving:
                // One block a step, ten in all.
                startScreenHoleDummyBlocks.emplace_back(kDummyBlockSize);
                if (int(startScreenHoleDummyBlocks.size()) >= kDummyBlockCount) {
                    phase = EPhase::Idle;
                }
                return nullptr;
            case EPhase::Failed:
            case EPhase::TemplateMissing:
                // Here the flag means a retry was asked for; without one, each Step stops at this
                // point.
                if (!doLoadHole) {
                    return nullptr;
                }
                if (phase == EPhase::TemplateMissing) {
                    // The hole's bundle is fetched again before its template is looked for once more.
                    loaded.erase(wantedHole.BundleName());
                    wanted = {wantedHole.BundleName()};
                    wantedIndex = 0;
                }
                // After a failed download wantedIndex has not moved, so the same bundle is
                // requested again and those before it are kept.
                FetchNext();
                break;
            case EPhase::Fetching: {
                if (doLoadHole) {
                    // Cleared before the request, so later Steps wait for the answer instead of
                    // asking again.
                    doLoadHole = false;
                    const std::string name = wanted[wantedIndex];
                    if (loadingBegun) {
                        loadingBegun("Downloading", wantedHole.assetName, wantedHole.fancyName);
                    }
                    ++downloads;
                    bool errored = false;
                    HoleBundleSource::Callbacks callbacks;
                    callbacks.finish = [this, name] {
                        ++receivedFinishCallbackCount;
                        loaded.insert(name);
                        if (loadingComplete) {
                            loadingComplete();
                        }
                    };
                    callbacks.progress = [this](float progress) {
                        if (loadingProgress) {
                            loadingProgress(progress);
                        }
                    };
                    callbacks.error = [this, &errored](const std::string& text) {
                        errored = true;
                        if (loadingError) {
                            loadingError(text);
                        }
                    };
                    source->LoadBundle(name, callbacks);
                    // An error counts only if no finish came with it during the call.
                    if (errored && receivedFinishCallbackCount == 0) {
                        phase = EPhase::Failed;
                        return nullptr;
                    }
                }
                if (receivedFinishCallbackCount == 0) {
                    return nullptr;
                }
                ++wantedIndex;
                FetchNext();
                break;
            }
            case EPhase::Waiting:
                return Instantiate();
        }
    }
    return nullptr;
}

// Only raises the flag; the next Step does the work.
void HoleLoader::OnLoadingRetry() {
    doLoadHole = true;
}

std::unique_ptr<Hole> HoleLoader::Instantiate() {
    const HoleBlueprint* found = source ? source->Template(wantedHole.BundleName(), wantedHole.AssetPath()) : nullptr;
    // Taken before the layout is built, so that work is not counted. A retry keeps the start from
    // Begin, so its time includes the wait.
    const double seconds = Seconds() - beganAt;
    if (!found) {
        if (endLoad) {
            endLoad(wantedHole.assetName, seconds, false);
        }
        phase = EPhase::TemplateMissing;
        // The flag may still be set if nothing had to be fetched; left so, the next Step would
        // retry unasked.
        doLoadHole = false;
        if (loadingError) {
            loadingError(
                tivra::Format("The bundle {0} holds no hole {1}", wantedHole.BundleName(), wantedHole.assetName));
        }
        return nullptr;
    }
    if (endLoad) {
        endLoad(wantedHole.assetName, seconds, true);
    }
    currentlyLoadedHoleTuning = wantedHole;
    // A start screen hole is returned now, and the following ten Steps reserve its blocks.
    phase = startScreenHole ? EPhase::Reserving : EPhase::Idle;
    return std::make_unique<Hole>(BuildHoleLayout(*found));
}

}  // namespace Tivra3PrimeGolf
