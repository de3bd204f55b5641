/*
 * Keeps an energy level for each channel, raised or lowered by posted events and drained frame by
 * frame. The library's tuning is copied into maps once, at construction; PostEvent then looks up
 * an event's effects and Step applies each channel's drain once its hold has run out. Both change
 * energy through SetEnergy, which tells the listeners. An override replaces only what the energy
 * getters return.
 */
#include "games/basketball/core/bb_excitement.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/format.h"

namespace Tivra3PrimeBasketball {

using C = EExcitementChannel;
using E = EExcitementEvent;

ExcitementLibrary ExcitementLibrary::Shipped() {
    using P = ExcitementChannelTuning::EDissipationPattern;
    ExcitementLibrary lib;
    // HotStreakHeat has a drain rate of 0 and no event below touches it, so neither Step nor
    // PostEvent moves it under this tuning.
    lib.Channels = {{C::CrowdEnergyLong, P::Linear, 4, 100},
                    {C::CrowdEnergyShort, P::Fractional, 1.2f, 100},
                    {C::HotStreakHeat, P::Linear, 0, 1}};
    lib.Events = {
        {E::ShotMade, {{C::CrowdEnergyLong, 8, 0.5f}, {C::CrowdEnergyShort, 35, 0.3f}}},
        {E::ShotMadeMedium, {{C::CrowdEnergyLong, 12, 0.8f}, {C::CrowdEnergyShort, 50, 0.4f}}},
        {E::ShotMadeHard, {{C::CrowdEnergyLong, 16, 1}, {C::CrowdEnergyShort, 70, 0.5f}}},
        {E::ShotMadeVeryHard, {{C::CrowdEnergyLong, 22, 1.2f}, {C::CrowdEnergyShort, 90, 0.6f}}},
        {E::ShotMissed, {{C::CrowdEnergyLong, -6, 0}, {C::CrowdEnergyShort, -20, 0}}},
        {E::StreakStarted, {{C::CrowdEnergyLong, 6, 0.5f}}},
        {E::StreakMaxed, {{C::CrowdEnergyLong, 20, 1.5f}, {C::CrowdEnergyShort, 60, 0.5f}}},
        {E::StreakBlown, {{C::CrowdEnergyLong, -12, 0}}},
        {E::RackBonus, {{C::CrowdEnergyLong, 18, 1}, {C::CrowdEnergyShort, 80, 0.6f}}},
        {E::PowerballMade, {{C::CrowdEnergyLong, 30, 2}, {C::CrowdEnergyShort, 100, 0.8f}}},
    };
    return lib;
}

// Listeners get the new level, not the difference, and it is stored before they run. An unchanged
// value raises nothing.
void ExcitementChannel::SetEnergy(float value) {
    if (value > energy) {
        energy = value;
        EnergyGained.Raise(value);
    } else if (value < energy) {
        energy = value;
        EnergyLossed.Raise(value);
    }
}

ExcitementMgr::ExcitementMgr(ExcitementLibrary library) : Library(std::move(library)) {
    // Reads the member, since the parameter has been moved from. If a channel or event is listed
    // twice, the later entry wins.
    for (const auto& tuning : Library.Channels) {
        ExcitementChannel& c = Channels[tuning.Channel];
        c.Channel = tuning.Channel;
        c.Tuning = tuning;
    }
    for (const auto& event : Library.Events) {
        Events[event.Event] = event;
    }
}

ExcitementChannel& ExcitementMgr::GetChannel(EExcitementChannel channel) {
    return Channels.at(channel);
}

void ExcitementMgr::PostEvent(EExcitementEvent event) {
    for (const ExcitementEventEffect& effect : Events.at(event).Effects) {
        ExcitementChannel& c = GetChannel(effect.Channel);
        c.SetEnergy(std::clamp(c.Energy() + effect.Energy, 0.0f, c.Tuning.MaxEnergy));
        // The longer hold wins, so a miss, whose hold is 0, lowers the energy at once but does not
        // cut short a hold already running.
        c.HoldTime = std::max(c.HoldTime, effect.HoldTime);
    }
}

float ExcitementMgr::GetChannelEnergy(EExcitementChannel channel) {
    const ExcitementChannel& c = GetChannel(channel);
    // The real energy keeps changing beneath an override and shows again, at its current level,
    // when the override ends.
    return c.EnergyOverride ? *c.EnergyOverride : c.Energy();
}

float ExcitementMgr::GetChannelEnergy01(EExcitementChannel channel) {
    const float most = GetChannel(channel).Tuning.MaxEnergy;
    return most != 0 ? GetChannelEnergy(channel) / most : 0;
}

void ExcitementMgr::BeginExcitementOverride(EExcitementChannel channel, float overrideValue) {
    GetChannel(channel).EnergyOverride = overrideValue;
}

void ExcitementMgr::EndExcitementOverride(EExcitementChannel channel) {
    GetChannel(channel).EnergyOverride.reset();
}

void ExcitementMgr::Reset() {
    for (auto& [id, c] : Channels) {
        // Goes through SetEnergy, so a channel that held energy raises EnergyLossed with 0.
        c.SetEnergy(0);
        c.HoldTime = 0;
        c.EnergyOverride.reset();
    }
}

std::string ExcitementMgr::DebugText() {
    static const char* const kNames[] = {"CrowdEnergyLong", "CrowdEnergyShort", "HotStreakHeat"};
    std::string text;
    for (auto& [channel, c] : Channels) {
        const int i = int(channel);
        text +=
            tivra::Format("{0}->{1}, {2}\n", i >= 0 && i < 3 ? kNames[i] : "?", GetChannelEnergy(channel), c.HoldTime);
    }
    return text;
}

void ExcitementMgr::Step(float dt) {
    using P = ExcitementChannelTuning::EDissipationPattern;
    for (auto& [id, c] : Channels) {
        if (c.HoldTime > 0) {
            // The frame that ends a hold drains nothing: a hold of 0.1 with a step of 0.25 becomes
            // 0, and the spare 0.15 is not charged.
            c.HoldTime = std::max(0.0f, c.HoldTime - dt);
            continue;
        }
        switch (c.Tuning.DissipationPattern) {
            case P::Linear:
                c.SetEnergy(std::max(c.Energy() - dt * c.Tuning.DissipationRate, 0.0f));
                break;
            case P::Fractional:
                // At rate 1.2 a step of 0.1 keeps 0.88 of the energy, so 50 becomes 44. The clamp
                // makes a very long step empty the channel instead of turning it negative.
                c.SetEnergy(c.Energy() * std::clamp(1 - dt * c.Tuning.DissipationRate, 0.0f, 1.0f));
                break;
        }
    }
}

}  // namespace Tivra3PrimeBasketball
