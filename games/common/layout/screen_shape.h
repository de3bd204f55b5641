#pragma once
// The screen's shape class, by its aspect (width over height): portrait up to `CameraFitOptions::intermediateAbove`,
// landscape above `landscapeAbove`, the intermediate landscape between them. Games pick their board's layout by it.

namespace Tivra3PrimeCommon {

enum class ScreenShape { Portrait = 0, LandscapeIntermediate = 1, Landscape = 2 };

}  // namespace Tivra3PrimeCommon
