#pragma once
// The colour of every bubble the board makes: seed points of each colour scattered over the rows being made, a
// new bubble taking the colour of the nearest one. Few points ("CM" 1) give large clusters, many ("CM" 0) a
// speckled board. The points move down with the board, and those that leave the area come back at the top.

#include <vector>

#include <glm/vec2.hpp>

#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeBubblePopper {

using Tivra3PrimeAPI::Tivra3PrimeRandom;

struct SpawnPosition {
    int Id = 0;
    glm::vec2 Position{0};
};

struct SpawnRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Spawner {
public:
    // `stream` is the stream the spawner draws on (the shared one, or a copy of its own).
    void Initialize(Tivra3PrimeRandom* stream, glm::vec2 gridOrigin, float bubbleSize, float rowHeight, int boardWidth,
                    int colors, int startingRows);
    void GenerateSpawners(const std::vector<int>& availableColors, double clusteringModifier);
    void UpdatePositions(float dropDistance);
    void UpdateColors(const std::vector<int>& remainingColors);
    int GetColorId(glm::vec2 position) const;

    const std::vector<SpawnPosition>& Spawners() const { return spawners; }
    const SpawnRect& Rect() const { return spawnRect; }

private:
    // The board's own stream or the match's shared one: the match holds both for as long as its board's spawner.
    Tivra3PrimeRandom* _random = nullptr;
    std::vector<SpawnPosition> spawners;
    SpawnRect spawnRect;
    float granularity = 1;
    float granularityHalf = 0.5f;
};

}  // namespace Tivra3PrimeBubblePopper
