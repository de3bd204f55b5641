#include <gtest/gtest.h>

#include "engine/render3d/render_quality.h"
#include "sdk/api/tivra3prime_quality_setting.h"

namespace Tivra3PrimeAPI {
namespace {

TEST(QualitySetting, ApplyDrivesTheThreeDimensionalDrawing) {
    using tivra::RenderQuality;
    struct Case {
        int32_t shadowQuality, resolution, antiAliasing;
        RenderQuality::Shadows shadows;
        int mapSize;
    };
    for (Case c :
         {Case{0, 1, 0, RenderQuality::Shadows::Off, 1024}, Case{1, 0, 2, RenderQuality::Shadows::Hard, 512},
          Case{2, 3, 8, RenderQuality::Shadows::Soft, 4096}, Case{2, 9, 4, RenderQuality::Shadows::Soft, 4096}}) {
        Tivra3PrimeQualitySetting asset;
        asset.m_shadowQuality = c.shadowQuality;
        asset.m_shadowResolution = c.resolution;
        asset.m_antiAliasing = c.antiAliasing;
        asset.m_shadowDistance = 35;
        asset.Apply();
        const RenderQuality& q = RenderQuality::Current();
        EXPECT_EQ(q.shadows, c.shadows);
        EXPECT_EQ(q.ShadowMapSize(), c.mapSize);
        EXPECT_EQ(q.antiAliasing, c.antiAliasing);
        EXPECT_FLOAT_EQ(q.shadowDistance, 35);
    }
    // The container's own quality keeps the shadows and sets the sampling.
    Tivra3PrimeQualitySetting::SetAppQuality(90, 4);
    EXPECT_EQ(RenderQuality::Current().antiAliasing, 4);
    EXPECT_EQ(RenderQuality::Current().shadows, RenderQuality::Shadows::Soft);
    RenderQuality::Reset();
}

}  // namespace
}  // namespace Tivra3PrimeAPI
