/*
 * Ties the model to the scene: finds it for callers, passes on the start of components, and runs
 * the unlock retries as a routine that the model switches through retryUnlocks.
 */
#include "games/match3/world/model_host.h"

#include "legacy/utilities.h"

namespace Tivra3PrimeMatch3 {

using namespace Tivra3PrimeLegacy;

ModelHost::ModelHost() {
    // The retries are the host's routine: they end with it, or when the model stops them.
    model.retryUnlocks = [this](bool run) {
        // Stopped first, so that a repeated request never leaves two retry loops running.
        unlockRetry.Stop();
        if (run) {
            unlockRetry = Start(UnlockRetry());
        }
    };
}

Model* ModelHost::SceneModel() {
    if (Model* running = Model::GetModel()) {
        return running;
    }
    ModelHost* host = SingletonHelper::GetSingleton<ModelHost>(Model::kObjectName);
    return host ? &host->GetModel() : nullptr;
}

void ModelHost::OnComponentsInitialized() {
    model.OnComponentsInitialized();
    if (!Listening()) {
        ListenOnce(model.Runtime());
    }
}

tivra::Routine ModelHost::UnlockRetry() {
    // The first retry comes a second after the start; a retry that returns false ends the loop.
    while (model.WaitsToUnlock()) {
        co_await tivra::WaitSeconds(1.0);
        if (!model.RetryUnlock()) {
            break;
        }
    }
}

}  // namespace Tivra3PrimeMatch3
