/*
 * Supplies the shared setup for tests of the rules: a test calls Configure first, then Build if it
 * needs a level, because Build dereferences the configuration. The content, tuning and object
 * kinds are the shipped ones, so only the record and the seed vary between tests.
 */
#pragma once
// The rules with no scene: the configuration from a start record given as JSON, and a level built from a seed.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/value.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/hiddenobject/rules/config.h"
#include "games/hiddenobject/rules/content.h"
#include "games/hiddenobject/rules/level.h"
#include "games/hiddenobject/rules/tuning.h"

namespace Tivra3PrimeHiddenObject {

class RulesFixture : public ::testing::Test {
protected:
    void SetUp() override { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    void TearDown() override {
        // The builder was constructed from the level and the configuration, so it is released
        // before them.
        builder.reset();
        level.reset();
        config.reset();
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    }

    void Configure(const std::string& start = "{}") {
        config = std::make_unique<HODataLockerConfig>(tivra::Value::MakeObject());
        config->OverrideStartRecordDefaults(tivra::ParseJson(start));
        // The check has to follow the override, since it is the record's values that are put back
        // to defaults when they cannot be played.
        config->RefuseUnplayable(Limits());
    }
    ContentLimits Limits() const {
        const PrefabsConfig& c = ShippedContent();
        return {int(ShippedTuning().roundSpots.size()), int(ShippedKinds().HiddenObjects.size()), c.LargestTemplate(),
                c.SmallestRoom()};
    }
    static const ThemeKinds& ShippedKinds() {
        // Built on first use from the first theme only, then shared by later tests in the process,
        // so the returned reference stays valid after a fixture is gone.
        static const ThemeKinds kKinds = SetupTheme(ShippedContent(), ShippedContent().themes.front());
        return kKinds;
    }
    void Build(uint32_t seed) {
        level = std::make_unique<Level>();
        // Seeding comes before generation, so building again with the same seed and configuration
        // gives the same level.
        seedHolder.Initialize(seed);
        builder = std::make_unique<GameGrid>(*level, ShippedContent(), ShippedKinds(), *config, seedHolder);
        builder->InitializeSystem();
        builder->Generate();
    }

    std::unique_ptr<HODataLockerConfig> config;
    std::unique_ptr<Level> level;
    HiddenObjectRandomSO seedHolder;
    std::unique_ptr<GameGrid> builder;
};

}  // namespace Tivra3PrimeHiddenObject
