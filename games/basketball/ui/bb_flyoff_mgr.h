#pragma once
// The points flying to the score. A request names its kind; the kind's tuning (`BBFlyoffLibrary`) gives its
// channel, the least time between two starts on that channel, its text and its motion. Requests wait in their
// channel's queue, on the game's clock (so they wait through a pause), and each begins on the shared fly-off manager,
// which moves it on real time and, when it arrives, adds its points to the shown score. A request flagged instant
// (a callout queue that has backed up) runs three times as fast.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/basketball/core/bb_tuning.h"
#include "games/basketball/play/bb_powerups.h"
#include "games/common/ui/flyoff_manager.h"

namespace Tivra3PrimeBasketball {

enum class EFlyoffChannel { Score = 0, Cutout = 1 };

struct BBFlyoffTuning {
    EFlyoffType Type = EFlyoffType::NormalShotMade;
    EFlyoffChannel Channel = EFlyoffChannel::Score;
    float ChannelBlockTime = 0;
    // "{0}" stands for the points.
    std::string TextFormat = "+{0}";
    // A shift of the start, in canvas points.
    tivra::Vec2 StartPositionOffsetScreen{0, 0};
    // Duration, delays (the end delay is the linger), pattern, drift and curves.
    Tivra3PrimeCommon::FlyoffTuning motion;
};

struct BBFlyoffLibrary {
    // The size of every fly-off's text against its tuning's.
    float overrideScaling = 1;
    std::vector<BBFlyoffTuning> Flyoffs;
    const BBFlyoffTuning* GetTuning(EFlyoffType type) const;
    // One tuning for each of the 19 kinds, as the game ships.
    static BBFlyoffLibrary Shipped();
};

class FlyoffMgr : public tivra::Component {
public:
    // The speed of an instant fly-off against its tuning.
    static constexpr float kSpedUpSpeedMultiplier = 3;

    tivra::Ref<Tivra3PrimeCommon::FlyoffManager> manager;
    BBFlyoffLibrary library = BBFlyoffLibrary::Shipped();
    // Where points of at least 1 fly to (the score), and where the others go.
    std::function<tivra::Vec2()> scoreTarget, powerupTarget;
    // The points of a fly-off without its own finish, added to the shown score when it arrives.
    std::function<void(int points)> addToDisplayedScore;
    std::function<void(const std::string& message)> logError;

    // Hands the library's motions to the manager; call after changing `library`.
    void Configure();
    // `start` in canvas points; a start that moves is read again until the fly-off sets off. `powerupType` is not
    // used. Without `onFinish` the score's points join the shown score on arrival.
    void RequestScoreFlyoff(EFlyoffType flyoffType, int score, std::function<tivra::Vec2()> start,
                            EPowerupType powerupType = EPowerupType::NONE, std::function<void()> onFinish = nullptr,
                            bool instant = false);
    // Ends every fly-off on its way, without adding its points; queued ones stay queued.
    void ClearAllFlyoffs();
    size_t Queued() const;
    float Clock() const { return timeAccum; }

protected:
    void OnUpdate() override;

private:
    struct FlyoffSpec {
        // One of `library`'s tunings: the library is set before the game and left alone while fly-offs wait.
        const BBFlyoffTuning* tuning = nullptr;
        int score = 0;
        std::function<tivra::Vec2()> start;
        std::function<void()> onFinish;
        bool speedUp = false;
    };
    struct ChannelData {
        float BlockTime = 0;
        std::vector<FlyoffSpec> Queue;
    };
    void Process(ChannelData& channel);
    void BeginFlyoff(FlyoffSpec spec);

    std::map<EFlyoffChannel, ChannelData> channels;
    float timeAccum = 0;
};

}  // namespace Tivra3PrimeBasketball
