#pragma once
// The arena's energy: three channels that play raises and time drains. The crowd's cheer and the lamps read the
// short and long crowd energy, the ball's fiery look and the callouts the hot streak's heat. Which event a make or a
// miss posts is the bucket's; what each event gives each channel, and how fast each drains, is the library's.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "games/basketball/play/bb_court.h"

namespace Tivra3PrimeBasketball {

enum class EExcitementChannel { CrowdEnergyLong = 0, CrowdEnergyShort = 1, HotStreakHeat = 2, _NUM = 3 };

struct ExcitementChannelTuning {
    enum class EDissipationPattern { Linear = 0, Fractional = 1 };
    EExcitementChannel Channel = EExcitementChannel::CrowdEnergyLong;
    EDissipationPattern DissipationPattern = EDissipationPattern::Linear;
    float DissipationRate = 3;
    float MaxEnergy = 100;
};

struct ExcitementEventEffect {
    EExcitementChannel Channel = EExcitementChannel::CrowdEnergyLong;
    float Energy = 0;
    float HoldTime = 0;
};

struct ExcitementEvent {
    EExcitementEvent Event = EExcitementEvent::ShotMade;
    std::vector<ExcitementEventEffect> Effects;
};

struct ExcitementLibrary {
    std::vector<ExcitementChannelTuning> Channels;
    std::vector<ExcitementEvent> Events;
    // The shipped tuning: every channel and every event.
    static ExcitementLibrary Shipped();
};

class ExcitementChannel {
public:
    EExcitementChannel Channel = EExcitementChannel::CrowdEnergyLong;
    ExcitementChannelTuning Tuning;
    tivra::Event<float> EnergyGained, EnergyLossed;
    float HoldTime = 0;
    std::optional<float> EnergyOverride;

    float Energy() const { return energy; }
    void SetEnergy(float value);

private:
    float energy = 0;
};

class ExcitementMgr {
public:
    explicit ExcitementMgr(ExcitementLibrary library);

    // Throws std::out_of_range for a channel or an event the library lacks.
    ExcitementChannel& GetChannel(EExcitementChannel channel);
    void PostEvent(EExcitementEvent event);
    float GetChannelEnergy(EExcitementChannel channel);
    float GetChannelEnergy01(EExcitementChannel channel);
    void BeginExcitementOverride(EExcitementChannel channel, float overrideValue);
    void EndExcitementOverride(EExcitementChannel channel);
    void Reset();
    // One frame of draining, `dt` scaled seconds.
    void Step(float dt);
    // The tester's readout: a line a channel of its name, its energy and its hold time.
    std::string DebugText();

private:
    ExcitementLibrary Library;
    std::map<EExcitementChannel, ExcitementChannel> Channels;
    std::map<EExcitementEvent, ExcitementEvent> Events;
};

}  // namespace Tivra3PrimeBasketball
