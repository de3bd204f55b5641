#include "sdk/api/tween_utils.h"

#include "sdk/api/singleton_helper.h"

namespace Tivra3PrimeAPI {

TweenUtils* TweenUtils::GetTweenUtils() {
    return SingletonHelper::GetSelfAssignedSingleton<TweenUtils>("TweenUtils");
}

void TweenUtils::ExecuteDeferredCallback(std::function<void()> callback, int delay) {
    TweenUtils* utils = GetTweenUtils();
    if (utils) {
        utils->Start(Deferred(std::move(callback), delay));
    }
}

tivra::Routine TweenUtils::Deferred(std::function<void()> callback, int delay) {
    co_await tivra::WaitSeconds(delay / 1000.0);
    if (callback) {
        callback();
    }
}

}  // namespace Tivra3PrimeAPI
