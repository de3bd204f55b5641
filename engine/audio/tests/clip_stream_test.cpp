#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "bundles/demo.h"
#include "engine/assets/bundles.h"
#include "engine/audio/clip_stream.h"
#include "engine/audio/mixer.h"
#include "engine/core/paths.h"

namespace tivra {
namespace {

namespace demo = bundles::demo;

// The demo bundle's tune (four bars, stereo, baked to OGG Vorbis) twice: streamed as the bundle gives it, and
// decoded whole from the same bytes, as every tune was before streaming.
class ClipStreamTest : public testing::Test {
protected:
    void SetUp() override {
        Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "test-bundles");
        Bundles::UnloadAll();
        streamed = Bundles::Get(demo::music::tune);
        ASSERT_TRUE(streamed->IsStreamed());
        whole = AudioClip::DecodeOgg("tune", streamed->Encoded());
        ASSERT_EQ(whole->Frames(), streamed->Frames());
    }
    void TearDown() override { Bundles::UnloadAll(); }

    std::shared_ptr<const AudioClip> streamed;
    std::shared_ptr<const AudioClip> whole;
};

// Renders frames in uneven blocks, as a device's frames of varying length ask for them.
std::vector<float> Render(Mixer& mixer, int64_t frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    static const int kBlocks[] = {735, 1, 4096, 997, 2000, 64};
    int64_t done = 0;
    for (int i = 0; done < frames; ++i) {
        int n = static_cast<int>(std::min<int64_t>(kBlocks[i % 6], frames - done));
        mixer.Mix(out.data() + 2 * done, n);
        done += n;
    }
    return out;
}

// The first frame at which two renders differ, or -1.
int64_t FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return static_cast<int64_t>(i / 2);
    return a.size() == b.size() ? -1 : static_cast<int64_t>(std::min(a.size(), b.size()) / 2);
}

TEST_F(ClipStreamTest, AStreamedTuneSoundsExactlyLikeTheWholeOneAcrossItsLoop) {
    const int64_t frames = whole->Frames();
    struct Case {
        const char* name;
        PlayOptions options;
        int64_t render;
    };
    const Case cases[] = {
        {"once through, ending", {.loop = false}, frames + 5000},
        {"twice round the loop", {.loop = true}, 2 * frames + 3000},
        {"from near the end into the loop", {.loop = true, .fromFrame = frames - 1500}, 20000},
        {"faster, round the loop", {.pitch = 1.37f, .loop = true}, frames},
        {"slower, faded in", {.pitch = 0.61f, .fadeIn = 0.5}, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer a, b;
        Voice va = a.Play(whole, c.options);
        Voice vb = b.Play(streamed, c.options);
        EXPECT_EQ(FirstDifference(Render(a, c.render), Render(b, c.render)), -1);
        EXPECT_EQ(a.IsPlaying(va), b.IsPlaying(vb));
        EXPECT_EQ(a.SamplePosition(va), b.SamplePosition(vb));
    }
}

TEST_F(ClipStreamTest, ATuneStoppedOrMovedAndStartedAgainPlaysFromWhereItIsTold) {
    Mixer a, b;
    Voice va = a.Play(whole, {.loop = true});
    Voice vb = b.Play(streamed, {.loop = true});
    Render(a, 50000);
    Render(b, 50000);
    // Stopped and played again: from the start.
    a.Stop(va);
    b.Stop(vb);
    va = a.Play(whole, {.loop = true});
    vb = b.Play(streamed, {.loop = true});
    EXPECT_EQ(FirstDifference(Render(a, 30000), Render(b, 30000)), -1);
    // Sent back to the start while playing, then past it: the decoder starts over or decodes on to the frame.
    for (int64_t to : {int64_t{0}, int64_t{9000}, whole->Frames() - 700}) {
        SCOPED_TRACE(to);
        a.SetSamplePosition(va, to);
        b.SetSamplePosition(vb, to);
        EXPECT_EQ(FirstDifference(Render(a, 12000), Render(b, 12000)), -1);
    }
    // Stepped on without being heard (no device), then heard again from where the clock has taken it.
    a.Mix(nullptr, 100000);
    b.Mix(nullptr, 100000);
    ASSERT_EQ(a.SamplePosition(va), b.SamplePosition(vb));
    EXPECT_EQ(FirstDifference(Render(a, 20000), Render(b, 20000)), -1);
}

TEST_F(ClipStreamTest, TwoTunesAtOnceEachKeepTheirOwnPlace) {
    Mixer a, b;
    a.Play(whole, {.volume = 0.5f, .loop = true});
    b.Play(streamed, {.volume = 0.5f, .loop = true});
    Render(a, 12345);
    Render(b, 12345);
    a.Play(whole, {.volume = 0.4f, .pan = 0.5f, .loop = true});
    b.Play(streamed, {.volume = 0.4f, .pan = 0.5f, .loop = true});
    EXPECT_EQ(FirstDifference(Render(a, whole->Frames() + 9000), Render(b, whole->Frames() + 9000)), -1);
}

TEST_F(ClipStreamTest, ADecoderDecodesEachChunkOnceInOrderAndSilenceOutsideTheStream) {
    ClipStream stream(streamed);
    const int64_t frames = whole->Frames();
    for (int64_t f = 0; f < frames; ++f) {
        const float* s = stream.At(f);
        ASSERT_EQ(s[0], whole->Sample(f, 0)) << f;
        ASSERT_EQ(s[1], whole->Sample(f, 1)) << f;
    }
    const int64_t chunks = (frames + ClipStream::kChunkFrames - 1) / ClipStream::kChunkFrames;
    EXPECT_EQ(stream.Decodes(), chunks);
    // After the loop the first chunk is still held: nothing is decoded again.
    stream.At(0);
    stream.At(ClipStream::kChunkFrames - 1);
    EXPECT_EQ(stream.Decodes(), chunks);

    // Bytes that are not a stream decode to silence rather than failing in the middle of a mix.
    std::vector<uint8_t> junk(streamed->Encoded().begin(), streamed->Encoded().begin() + 64);
    auto broken = std::make_shared<const AudioClip>(AudioClip::StreamTag{}, "broken", Mixer::kRate, 2, 5000, junk);
    ClipStream silent(broken);
    EXPECT_EQ(silent.At(0)[0], 0.0f);
    EXPECT_EQ(silent.At(4999)[1], 0.0f);
}

}  // namespace
}  // namespace tivra
