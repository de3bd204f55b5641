/*
 * Scatters coloured points over a grid of cells and answers colour queries from them. Initialize
 * must come first, as it sets the area, the cell size and the random stream; before it no points
 * are made and queries give 0. The points then persist between calls, which shift, recolour or
 * read them. Draws go through the stream, so changing their number or order changes the layouts
 * that follow.
 */
#include "games/bubbles/rules/spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeBubblePopper {

using TivProto::ProtoUtility;

void Spawner::Initialize(Tivra3PrimeRandom* stream, glm::vec2 gridOrigin, float bubbleSize, float rowHeight,
                         int boardWidth, int colors, int startingRows) {
    _random = stream;
    // With a bubble size of 1 and 10 columns, the area runs from 0.75 left of the origin to 10.25
    // right of it.
    spawnRect.x = gridOrigin.x - 0.75f * bubbleSize;
    spawnRect.y = gridOrigin.y;
    spawnRect.width = float(double(bubbleSize) * double(boardWidth + 1));
    spawnRect.height = float(std::max(colors, startingRows)) * rowHeight;
    granularity = rowHeight;
    granularityHalf = rowHeight / 2;
}

void Spawner::GenerateSpawners(const std::vector<int>& colors, double clusteringModifier) {
    spawners.clear();
    const int k = int(colors.size());
    if (k == 0 || !_random) {
        return;
    }
    const int cols = int(std::floor(spawnRect.width / granularity));
    const int rows = int(std::floor(spawnRect.height / granularity));
    const int total = std::max(cols * rows, k);
    // Clamped where it is a double, so that no modifier narrows past a float; one that is no number clusters none.
    const double modifier = std::isnan(clusteringModifier) ? 0.0 : std::clamp(clusteringModifier, 0.0, 1.0);
    const float keep = 1.0f - float(modifier);
    // The first k ids are one of each colour, so this count never falls below k. With 100 cells, 5
    // colours and a modifier of 0.25 it is 95 * 0.75 + 5 = 76.25, rounded up to 77.
    const int n = int(std::ceil(float(total - k) * std::clamp(keep, 0.0f, 1.0f) + float(k)));
    std::vector<int> ids = colors;
    for (int i = k; i < n; ++i) {
        ids.push_back(ProtoUtility::RandomSelectOne(*_random, colors));
    }
    ProtoUtility::RandomShuffle(*_random, ids);
    std::vector<glm::vec2> candidates;
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) {
            candidates.push_back({spawnRect.x + granularityHalf + spawnRect.width * float(i) / float(cols),
                                  spawnRect.y + granularityHalf + spawnRect.height * float(j) / float(rows)});
        }
    }
    for (int id : ids) {
        if (candidates.empty()) {
            break;
        }
        const int index = ProtoUtility::RandomIndex(*_random, int(candidates.size()));
        spawners.push_back({id, candidates[size_t(index)]});
        // A used cell is removed, so no two points share one.
        candidates.erase(candidates.begin() + index);
    }
}

// Shifts the points down and moves those now below the area into a band of height dropDistance at
// its top. For an area from 0 to 8, a drop of 2 and cells of 1, the new heights are 6.5 and 7.5.
void Spawner::UpdatePositions(float dropDistance) {
    if (dropDistance <= 0 || !_random) {
        return;
    }
    const int cols = int(std::floor(spawnRect.width / granularity));
    int rows = int(std::floor(dropDistance / granularity));
    if (rows <= 0) {
        tivra::Log::Warning("spawner rect height too low");
        rows = 1;
    }
    std::vector<glm::vec2> candidates;
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) {
            candidates.push_back({spawnRect.x + (spawnRect.width * float(i) / float(cols) + granularityHalf),
                                  (spawnRect.y + spawnRect.height - dropDistance) +
                                      (float(j) * dropDistance / float(rows) + granularityHalf)});
        }
    }
    for (SpawnPosition& point : spawners) {
        point.Position.y -= dropDistance;
        // Once the band's cells run out, further points keep their lowered place.
        if (point.Position.y < spawnRect.y && !candidates.empty()) {
            const int index = ProtoUtility::RandomIndex(*_random, int(candidates.size()));
            point.Position = candidates[size_t(index)];
            candidates.erase(candidates.begin() + index);
        }
    }
}

void Spawner::UpdateColors(const std::vector<int>& remaining) {
    for (SpawnPosition& point : spawners) {
        if (std::find(remaining.begin(), remaining.end(), point.Id) != remaining.end()) {
            continue;
        }
        // Only the id changes, so a cluster keeps its place and shape.
        point.Id = remaining.empty() || !_random ? 0 : ProtoUtility::RandomSelectOne(*_random, remaining);
    }
}

int Spawner::GetColorId(glm::vec2 p) const {
    int id = 0;
    float best = 0;
    bool found = false;
    for (const SpawnPosition& point : spawners) {
        const glm::vec2 d = point.Position - p;
        const float distance = d.x * d.x + d.y * d.y;
        // Squared distances order the same as real ones; on a tie the earlier point wins.
        if (!found || distance < best) {
            best = distance;
            id = point.Id;
            found = true;
        }
    }
    return id;
}

}  // namespace Tivra3PrimeBubblePopper
