#pragma once
// A tiny game for the SDK's own tests: one scene with one lifecycle component that asks for its start record,
// reports a few inputs, scores from the seeded generator, submits and returns. Join-record keys make it
// misbehave on purpose: "THROW_IN" names a lifecycle call that throws, "NO_RETURN" keeps it in the game,
// "RETURN_FIRST" goes back to the container before its start record comes, "SCORE" fixes the score and
// "INPUTS" the number of inputs it reports.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "sdk/api/services.h"

namespace StandIn {

inline constexpr const char* kGameName = "standintivra3prime";

class StandInGame : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    void OnJoinRecordReceived(const tivra::Value& joinRecord) override;
    void OnAssetsReady() override;
    void OnAssetsReady(Tivra3PrimeAPI::Tivra3PrimeLocalStorage& settings) override;
    void OnLoadScreenHide() override;

    // What it saw, in order, for the tests.
    static std::vector<std::string>& Seen();

private:
    void Throws(const std::string& where) const;
    tivra::Value join;
};

// Registers the game (once per process).
void Register();

}  // namespace StandIn
