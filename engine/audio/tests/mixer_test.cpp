/*
 * Checks clip decoding and the mixer without the engine: WAV files are built in memory, and clips
 * of known shape are played and compared with levels and positions worked out by hand. Mixer time
 * moves by the frames asked for, so passing null instead of a buffer advances voices without
 * output, and tests use that to skip ahead. Output is interleaved stereo, so frame f sits at 2f
 * and 2f + 1. Block size matters when reading levels, because gain changes are spread over a
 * block. The last test moves time in seconds through Advance, with and without a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace tivra {
namespace {

// The vector holds frames times channels values, all equal, so interleaving does not matter and an
// output sample shows the gain directly.
std::shared_ptr<const AudioClip> Constant(float value, int64_t frames, int rate = Mixer::kRate, int channels = 1) {
    return std::make_shared<const AudioClip>("c", rate, channels,
                                             std::vector<float>(static_cast<size_t>(frames * channels), value));
}

// Sample i is i / frames, so the output level tells which frame was played: frame 500 of 1000
// gives 0.5.
std::shared_ptr<const AudioClip> Ramp(int64_t frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(frames);
    return std::make_shared<const AudioClip>("ramp", Mixer::kRate, 1, std::move(s));
}

// Mixes everything as one block. Splitting it would change where gain glides begin and end, and
// with them the levels some tests expect.
std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    mixer.Mix(out.data(), frames);
    return out;
}

// Frames a voice plays before it ends, counted one frame at a time.
int64_t FramesUntilEnd(Mixer& mixer, Voice voice, bool render) {
    int64_t count = 0;
    float out[2];
    // The cap keeps a voice that never ends, such as a loop, from hanging the test; the count then
    // comes back as 1000000 and fails the comparison.
    while (mixer.IsPlaying(voice) && count < 1000000) {
        mixer.Mix(render ? out : nullptr, 1);
        ++count;
    }
    return count;
}

// Low byte first, as RIFF wants, whatever the host's byte order. The casts drop the higher bits.
void PutU16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

// Builds a 44-byte header followed by the samples. The RIFF size leaves out the first 8 bytes,
// hence 36 plus the data. Format 1 is integer PCM and 3 is float. The values are not checked, so
// tests can also describe files the decoder must refuse.
std::vector<uint8_t> Wav(int format, int bits, int channels, int rate, const std::vector<uint8_t>& pcm) {
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    PutU32(b, static_cast<uint32_t>(36 + pcm.size()));
    for (char c : std::string("WAVEfmt "))
        b.push_back(uint8_t(c));
    PutU32(b, 16);
    PutU16(b, static_cast<uint32_t>(format));
    PutU16(b, static_cast<uint32_t>(channels));
    PutU32(b, static_cast<uint32_t>(rate));
    PutU32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    PutU16(b, static_cast<uint32_t>(channels * bits / 8));
    PutU16(b, static_cast<uint32_t>(bits));
    for (char c : std::string("data"))
        b.push_back(uint8_t(c));
    PutU32(b, static_cast<uint32_t>(pcm.size()));
    b.insert(b.end(), pcm.begin(), pcm.end());
    return b;
}

TEST(AudioClip, DecodesEveryWavSampleFormat) {
    float half = 0.5f;
    uint32_t halfBits;
    // Copies the float's bit pattern into an integer so that the case below can write its bytes
    // low first.
    std::memcpy(&halfBits, &half, 4);
    struct Case {
        int format, bits, channels;
        std::vector<uint8_t> pcm;
        std::vector<float> expected;
    };
    // 8-bit samples are unsigned around 0x80: 0xC0 is 64 above it, and 64 / 128 = 0.5. The wider
    // integers are signed and low byte first, so 0x00, 0x40 is 16384, and 16384 / 32768 = 0.5.
    // These fractions are exact in a float, so the results can be compared without a tolerance.
    std::vector<Case> cases = {
        {1, 8, 1, {0x80, 0xC0, 0x00}, {0.0f, 0.5f, -1.0f}},
        {1, 16, 1, {0x00, 0x40, 0x00, 0x80}, {0.5f, -1.0f}},
        {1, 16, 2, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
        {1, 24, 1, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, {0.5f, -0.5f}},
        {1, 32, 1, {0x00, 0x00, 0x00, 0x40}, {0.5f}},
        {3,
         32,
         1,
         {uint8_t(halfBits), uint8_t(halfBits >> 8), uint8_t(halfBits >> 16), uint8_t(halfBits >> 24)},
         {0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        auto clip = AudioClip::Decode("t", Wav(c.format, c.bits, c.channels, 22050, c.pcm));
        EXPECT_EQ(clip->Rate(), 22050);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Samples(), c.expected);
    }
}

TEST(AudioClip, ShortWavSamplesAreHeldAsSixteenBitsAndMixAsTheirFloatsWould) {
    // A mono 8-bit and a stereo 16-bit WAV of a few thousand frames, each mixed beside a clip that holds the same
    // samples as floats: looped, at a pitch that blends neighbouring frames and at a rate the mixer steps through.
    struct Case {
        int bits, channels, rate;
        float pitch;
    };
    for (Case c : {Case{8, 1, 22050, 1.3f}, Case{16, 2, 44100, 0.7f}, Case{16, 1, 22050, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.bits << " " << c.channels);
        std::vector<uint8_t> pcm;
        for (int i = 0; i < 3000 * c.channels; ++i) {
            // Scatters values over the whole 16-bit range. The 8-bit case keeps the high byte and
            // shifts it to unsigned: -32768 becomes 0 and 32767 becomes 255.
            int v = (i * 7919) % 65536 - 32768;
            if (c.bits == 8)
                pcm.push_back(static_cast<uint8_t>((v >> 8) + 128));
            else
                pcm.insert(pcm.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)});
        }
        auto held = AudioClip::Decode("held", Wav(1, c.bits, c.channels, c.rate, pcm));
        EXPECT_TRUE(held->Floats().empty());
        // One 16-bit value is held for a sample even when the file had 8 bits, so the count is the
        // byte count divided by the file's sample width.
        ASSERT_EQ(held->Pcm16().size(), pcm.size() / static_cast<size_t>(c.bits / 8));
        auto floats = std::make_shared<const AudioClip>("floats", c.rate, c.channels, held->Samples());
        ASSERT_EQ(floats->Frames(), held->Frames());
        // Two of the cases are mono, so this also asks for a second channel they lack; both
        // storage forms must answer alike.
        EXPECT_EQ(floats->Sample(1234, 1), held->Sample(1234, 1));
        Mixer a, b;
        for (auto [mixer, clip] : {std::pair{&a, held}, std::pair{&b, floats}})
            mixer->Play(clip, {.volume = 0.4f, .pitch = c.pitch, .pan = 0.3f, .loop = true});
        // 12 blocks of 997 frames take each case past its 3000-frame end at least once. The
        // slowest moves half a clip frame per output frame, about 5982 in all, so the blend across
        // the loop point is compared too.
        for (int block = 0; block < 12; ++block)
            ASSERT_EQ(Render(a, 997), Render(b, 997)) << block;
    }
}

TEST(AudioClip, RejectsDamagedOrUnsupportedFiles) {
    std::vector<uint8_t> good = Wav(1, 16, 1, 44100, {0, 0, 0, 0});
    std::vector<std::vector<uint8_t>> bad = {
        {},
        {'R', 'I', 'F', 'F'},
        std::vector<uint8_t>(good.begin(), good.begin() + 20),  // cut inside fmt
        Wav(1, 12, 1, 44100, {0, 0}),                           // odd sample width
        Wav(1, 16, 3, 44100, {0, 0, 0, 0, 0, 0}),               // three channels
        Wav(1, 16, 1, 0, {0, 0}),                               // no rate
        Wav(2, 16, 1, 44100, {0, 0}),                           // compressed
        {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6},
        {'M', 'T', 'h', 'd'},
    };
    // The exact exception type matters: an out-of-range error or another exception from a short
    // buffer would fail here.
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(AudioClip::Decode("bad", bad[i]), AudioDecodeError);
    }
    // A data chunk that claims more than the file holds plays what is there.
    std::vector<uint8_t> cut = good;
    cut.pop_back();
    cut.pop_back();
    EXPECT_EQ(AudioClip::Decode("cut", cut)->Frames(), 1);
}

TEST(Mixer, LengthFollowsPitchAndRateTheSameWithAndWithoutOutput) {
    struct Case {
        int64_t frames;
        int rate;
        float pitch;
        int64_t expected;
    };
    // A voice moves pitch * rate / 44100 clip frames per output frame. At 22050 and pitch 1 that
    // is 0.5, so 1000 frames last 2000; at pitch 1.5, 999 last 666.
    for (Case c : {Case{1000, 44100, 1.0f, 1000}, Case{1000, 44100, 2.0f, 500}, Case{1000, 22050, 1.0f, 2000},
                   Case{1000, 44100, 0.5f, 2000}, Case{999, 44100, 1.5f, 666}}) {
        for (bool render : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.frames << " " << c.rate << " " << c.pitch << " " << render);
            Mixer mixer;
            Voice v = mixer.Play(Constant(0.1f, c.frames, c.rate), {.pitch = c.pitch});
            EXPECT_EQ(FramesUntilEnd(mixer, v, render), c.expected);
            // A voice that reaches its end gives up its place without a Stop.
            EXPECT_EQ(mixer.VoiceCount(), 0);
        }
    }
}

TEST(Mixer, SilentAdvanceMatchesRenderingInEveryBlockSize) {
    // The state that games see (playing, positions) must not depend on whether sound is heard.
    Mixer heard, silent;
    auto clip = Ramp(3001);
    std::vector<Voice> a, b;
    for (float pitch : {1.0f, 1.37f, 0.71f, 3.3f}) {
        for (bool loop : {false, true}) {
            // Start times differ with pitch, so voices begin at different points inside blocks,
            // which the silent path must handle like the rendering one.
            PlayOptions o{.pitch = pitch, .loop = loop, .startAt = static_cast<int64_t>(pitch * 100)};
            a.push_back(heard.Play(clip, o));
            b.push_back(silent.Play(clip, o));
        }
    }
    int sizes[] = {1, 7, 64, 735, 512, 1, 2048, 333};
    // Room for 2048 stereo frames, the largest block in sizes; a larger block there needs a larger
    // buffer here.
    std::vector<float> out(4096);
    for (int round = 0; round < 40; ++round) {
        int n = sizes[round % 8];
        heard.Mix(out.data(), n);
        silent.Mix(nullptr, n);
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(heard.IsPlaying(a[i]), silent.IsPlaying(b[i])) << round << " " << i;
            ASSERT_EQ(heard.SamplePosition(a[i]), silent.SamplePosition(b[i])) << round << " " << i;
        }
    }
    EXPECT_EQ(heard.VoiceCount(), 4);  // only the loops remain
}

TEST(Mixer, SoundsSumAtTheirLevelsAndLoudMixesAreHeldUnderTheCeiling) {
    Mixer mixer;
    mixer.Play(Constant(0.25f, 100));
    // 0.5 at volume 0.5 adds 0.25 to the first sound's 0.25. This one ends after 50 frames, so
    // frame 60 holds the first alone.
    mixer.Play(Constant(0.5f, 50), {.volume = 0.5f});
    auto out = Render(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], 0.5f);  // a centred mono sound plays at its level on both sides
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 60], 0.25f);
    // Five loud sounds at once are held under the ceiling; then the level comes back for a quiet one.
    for (int i = 0; i < 5; ++i)
        mixer.Play(Constant(0.9f, 1000));
    out = Render(mixer, 1000);
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    // The five sum to 4.5 and must be scaled down to just below the ceiling, not far under it.
    EXPECT_LE(peak, 0.95f);
    EXPECT_GT(peak, 0.9f);
    mixer.Play(Constant(0.2f, 20000));
    out = Render(mixer, 20000);
    // Below 0.1 means the 0.2 sound is still at less than half its level: the reduction outlasts
    // the sounds that caused it and recovers gradually.
    EXPECT_LT(out[0], 0.1f);                // still ducked just after the loud ones
    EXPECT_FLOAT_EQ(out[2 * 19999], 0.2f);  // and back to its own level
}

TEST(Mixer, PanAndBalance) {
    struct Case {
        int channels;
        float pan, left, right;
    };
    // Panning lowers the far side and leaves the near one at full level, so a centred sound is not
    // reduced. Stereo at 0.5 keeps the right at 1 and halves the left.
    for (Case c : {Case{1, -1.0f, 1.0f, 0.0f}, Case{1, 1.0f, 0.0f, 1.0f}, Case{1, 0.0f, 1.0f, 1.0f},
                   Case{2, 0.5f, 0.5f, 1.0f}, Case{2, -1.0f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " " << c.pan);
        Mixer mixer;
        mixer.Play(Constant(0.5f, 10, Mixer::kRate, c.channels), {.pan = c.pan});
        auto out = Render(mixer, 4);
        EXPECT_NEAR(out[2], 0.5f * c.left, 1e-6);
        EXPECT_NEAR(out[3], 0.5f * c.right, 1e-6);
    }
}

TEST(Mixer, GroupsAttenuateInDecibelsThroughTheirParents) {
    Mixer mixer;
    MixerGroupId voice = mixer.AddGroup("voice", mixer.Effects());
    // Adding a name that exists returns the existing group, even when no parent is given.
    EXPECT_EQ(mixer.AddGroup("voice"), voice);
    EXPECT_EQ(mixer.FindGroup("music"), mixer.Music());
    EXPECT_FALSE(mixer.FindGroup("nothing").IsValid());
    mixer.SetGroupVolumeDb(mixer.Effects(), -6.0206f);
    mixer.SetGroupVolumeDb(voice, -20.0f);
    mixer.Play(Constant(1.0f, 100), {.group = voice});
    mixer.Play(Constant(0.5f, 100), {.group = mixer.Music()});
    // -6.0206 dB is a gain of 0.5 and -20 dB is 0.1. The voice group passes through both, giving
    // 0.05, while Music adds its 0.5 unaffected by Effects.
    EXPECT_NEAR(Render(mixer, 1)[0], 0.5f + 0.05f, 1e-4);
    mixer.SetGroupVolumeDb(mixer.Master(), Mixer::kSilentDb);
    Render(mixer, 1);  // gains glide to the new level over one block
    EXPECT_EQ(Render(mixer, 1)[0], 0.0f);
    // The plain formula would give 0.00001 here; the conversion has a floor below which the gain
    // is exactly zero.
    EXPECT_EQ(DbToGain(-100.0f), 0.0f);
    EXPECT_NEAR(GainToDb(0.1f), -20.0f, 1e-4);
}

TEST(Mixer, GroupFadeAndVoiceFadesRunOnMixerTime) {
    Mixer mixer;
    mixer.FadeGroupDb(mixer.Music(), -20.0f, 1.0);
    mixer.Mix(nullptr, Mixer::kRate / 2);
    // The fade is linear in decibels, not in gain: half of the way from 0 to -20 is -10. The next
    // step runs past the end, where the level must hold.
    EXPECT_NEAR(mixer.GroupVolumeDb(mixer.Music()), -10.0f, 1e-3);
    mixer.Mix(nullptr, Mixer::kRate);
    EXPECT_FLOAT_EQ(mixer.GroupVolumeDb(mixer.Music()), -20.0f);

    // Fade lengths are in seconds, so dividing by the rate gives a length of exactly 1000 frames.
    // The voice is outside Music, so the -20 dB set above does not lower it.
    Voice in = mixer.Play(Constant(1.0f, 10000), {.fadeIn = 1000.0 / Mixer::kRate});
    EXPECT_FLOAT_EQ(mixer.Volume(in), 0.0f);
    auto out = Render(mixer, 500);
    EXPECT_NEAR(out[2 * 250], 0.25f, 0.01f);  // gains glide linearly across the block
    EXPECT_NEAR(mixer.Volume(in), 0.5f, 1e-6);
    Render(mixer, 500);
    EXPECT_FLOAT_EQ(mixer.Volume(in), 1.0f);
    // A stop with a fade leaves the voice playing until the fade is over, so the handle stays
    // valid for those 300 frames.
    mixer.Stop(in, 300.0 / Mixer::kRate);
    EXPECT_TRUE(mixer.IsPlaying(in));
    EXPECT_EQ(FramesUntilEnd(mixer, in, true), 300);

    Voice v = mixer.Play(Constant(1.0f, 10000), {.volume = 0.8f});
    mixer.FadeVolume(v, 0.2f, 100.0 / Mixer::kRate);
    mixer.Mix(nullptr, 50);
    // Halfway from 0.8 to 0.2 is 0.5.
    EXPECT_NEAR(mixer.Volume(v), 0.5f, 1e-6);
    mixer.Mix(nullptr, 100);
    EXPECT_FLOAT_EQ(mixer.Volume(v), 0.2f);
    EXPECT_TRUE(mixer.IsPlaying(v));  // a volume fade never stops the sound
}

TEST(Mixer, ScheduledStartsAreSampleExact) {
    Mixer mixer;
    mixer.Mix(nullptr, 1000);
    // startAt is a point in mixer time, not a delay, hence the added SampleTime; the earlier 1000
    // frames would expose a mix-up of the two. The start falls inside the 512-frame block: 200
    // frames from 300 on make 499 the last one heard.
    Voice v = mixer.Play(Constant(0.5f, 200), {.startAt = mixer.SampleTime() + 300});
    EXPECT_TRUE(mixer.IsScheduled(v));
    auto out = Render(mixer, 512);
    EXPECT_EQ(out[2 * 299], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 300], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 499], 0.5f);
    EXPECT_EQ(out[2 * 500], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(v));
    // Paused while waiting, and resumed after its start time: it starts at once.
    Voice waiting = mixer.Play(Constant(0.5f, 10), {.startAt = mixer.SampleTime() + 50});
    mixer.SetPaused(waiting, true);
    mixer.Mix(nullptr, 200);
    mixer.SetPaused(waiting, false);
    out = Render(mixer, 64);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // All 10 frames are heard after resuming: the time spent paused is not cut from the start of
    // the sound.
    EXPECT_EQ(out[2 * 10], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(waiting));
    // A start time already past starts at once.
    Voice late = mixer.Play(Constant(0.5f, 10), {.startAt = 5});
    EXPECT_FALSE(mixer.IsScheduled(late));
}

TEST(Mixer, SamplePositionsLoopsPauseAndStaleHandles) {
    Mixer mixer;
    Voice v = mixer.Play(Ramp(1000), {.loop = true, .fromFrame = 900});
    EXPECT_EQ(mixer.SamplePosition(v), 900);
    mixer.Mix(nullptr, 250);
    // 900 + 250 = 1150, which wraps to 150 in a 1000-frame loop.
    EXPECT_EQ(mixer.SamplePosition(v), 150);
    mixer.SetSamplePosition(v, 2500);  // wraps on a loop
    EXPECT_EQ(mixer.SamplePosition(v), 500);
    mixer.SetPaused(v, true);
    mixer.Mix(nullptr, 100);
    EXPECT_EQ(mixer.SamplePosition(v), 500);
    mixer.SetPaused(v, false);
    auto out = Render(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    mixer.SetLoop(v, false);
    // The rendered frame moved the position from 500 to 501, which leaves 499. An ended voice then
    // reports -1, since 0 would be a real position.
    EXPECT_EQ(FramesUntilEnd(mixer, v, false), 499);
    EXPECT_EQ(mixer.SamplePosition(v), -1);
    Voice reused = mixer.Play(Ramp(10));
    // The slot is used again, so the index alone does not identify a sound; the old handle must
    // still be told apart from the new one.
    EXPECT_EQ(reused.index, v.index);
    mixer.Stop(v);  // stale: must not touch the new sound
    EXPECT_TRUE(mixer.IsPlaying(reused));
    EXPECT_FALSE(mixer.IsPlaying(Voice{}));
    EXPECT_FALSE(mixer.Play(nullptr).IsSet());
}

TEST(Mixer, WhenEveryVoiceIsTakenTheLeastImportantOldestGivesWay) {
    Mixer mixer;
    auto clip = Constant(0.01f, 100000);
    std::vector<Voice> voices;
    voices.reserve(Mixer::kMaxVoices);
    // Fills the mixer without advancing it, so no voice ends by itself. A higher number means less
    // important, which makes voice 5 the first to go.
    for (int i = 0; i < Mixer::kMaxVoices; ++i)
        voices.push_back(mixer.Play(clip, {.priority = i == 5 ? 200 : 128}));
    Voice loud = mixer.Play(clip, {.priority = 10});
    EXPECT_TRUE(loud.IsSet());
    EXPECT_FALSE(mixer.IsPlaying(voices[5]));  // the least important went first
    EXPECT_TRUE(mixer.IsPlaying(voices[0]));
    Voice equal = mixer.Play(clip, {.priority = 128});
    EXPECT_TRUE(equal.IsSet());
    EXPECT_FALSE(mixer.IsPlaying(voices[0]));  // then the oldest of equal importance
    // The voices left have priority 128 or 10, more important than 129, so the new sound is
    // refused and gets an unset handle.
    EXPECT_FALSE(mixer.Play(clip, {.priority = 129}).IsSet());
    EXPECT_EQ(mixer.VoiceCount(), Mixer::kMaxVoices);
    EXPECT_TRUE(mixer.IsPlaying(voices[1]));
}

TEST(Mixer, PositionalSoundsFallOffWithDistanceAndPanToTheirSide) {
    struct Case {
        glm::vec3 position;
        float gain, left, right;
    };
    // minDistance 2, maxDistance 8: 1 inside 2, 2/d between, 2/8 beyond 8.
    for (Case c :
         {Case{{0, 0, 1}, 1.0f, 1.0f, 1.0f}, Case{{0, 0, 4}, 0.5f, 1.0f, 1.0f}, Case{{0, 0, 100}, 0.25f, 1.0f, 1.0f},
          Case{{4, 0, 0}, 0.5f, 0.0f, 1.0f}, Case{{-8, 0, 0}, 0.25f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.position.x << " " << c.position.z);
        Mixer mixer;
        mixer.SetListener({10, 0, 0});
        // The cases are relative to the listener, so its position is added here. A mixer that
        // measured from the origin would fail them.
        PlayOptions o{
            .spatial = true, .position = c.position + glm::vec3(10, 0, 0), .minDistance = 2, .maxDistance = 8};
        mixer.Play(Constant(0.5f, 10), o);
        auto out = Render(mixer, 2);
        EXPECT_NEAR(out[2], 0.5f * c.gain * c.left, 1e-5);
        EXPECT_NEAR(out[3], 0.5f * c.gain * c.right, 1e-5);
    }
    Mixer mixer;
    mixer.Play(Constant(0.5f, 10), {.spatial = true, .position = {0, 0, 4}, .minDistance = 2, .spatialBlend = 0.5f});
    // Half blend lies midway between the plain gain 1 and the distance gain 2 / 4, so 0.75 * 0.5 =
    // 0.375. The sound is straight ahead, which keeps panning out of the figure.
    EXPECT_NEAR(Render(mixer, 2)[2], 0.375f, 1e-5);
}

TEST(Mixer, PositionalSoundsPanByTheListenersRight) {
    // A listener turned a quarter to the left: its right is +z, so +z plays right, -z left and +x in front.
    struct Case {
        glm::vec3 position;
        float left, right;
    };
    for (Case c : {Case{{0, 0, 4}, 0.0f, 1.0f}, Case{{0, 0, -4}, 1.0f, 0.0f}, Case{{4, 0, 0}, 1.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.position.x << " " << c.position.z);
        Mixer mixer;
        // The right vector has length 3 on purpose: the expected pans are those of a unit vector.
        // At distance 4 the gain is 2 / 4, so the 0.5 clip gives 0.25 on a side that hears it.
        mixer.SetListener({0, 0, 0}, {0, 0, 3});
        mixer.Play(Constant(0.5f, 10), {.spatial = true, .position = c.position, .minDistance = 2});
        auto out = Render(mixer, 2);
        EXPECT_NEAR(out[2], 0.25f * c.left, 1e-5);
        EXPECT_NEAR(out[3], 0.25f * c.right, 1e-5);
    }
    Mixer mixer;  // a right of no length keeps the world's +x
    mixer.SetListener({0, 0, 0}, {0, 0, 0});
    mixer.Play(Constant(0.5f, 10), {.spatial = true, .position = {4, 0, 0}, .minDistance = 2});
    EXPECT_NEAR(Render(mixer, 2)[2], 0.0f, 1e-5);
}

TEST(Mixer, AdvanceFollowsTheEngineClockWithAndWithoutADevice) {
    // SDL's dummy driver gives a device that plays into nothing at real speed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver must be set before the device is opened, since SDL picks its driver when
    // audio starts.
    Mixer withDevice, without;
    std::string error;
    ASSERT_TRUE(withDevice.OpenDevice(&error)) << error;
    auto clip = Constant(0.3f, Mixer::kRate / 2);
    Voice a = withDevice.Play(clip), b = without.Play(clip);
    for (int frame = 0; frame < 60; ++frame) {
        withDevice.Advance(1.0 / 60.0);
        without.Advance(1.0 / 60.0);
        ASSERT_EQ(withDevice.IsPlaying(a), without.IsPlaying(b)) << frame;
        ASSERT_EQ(withDevice.SamplePosition(a), without.SamplePosition(b)) << frame;
        // Half a second is 30 steps of 735 samples. The check follows Advance, so the voice has
        // already ended at index 29.
        EXPECT_EQ(withDevice.IsPlaying(a), frame < 29) << frame;
    }
    // Sixty steps of 1/60 s must add up to exactly one second of samples; a rounding loss per step
    // would show here.
    EXPECT_EQ(withDevice.SampleTime(), Mixer::kRate);
    EXPECT_EQ(without.SampleTime(), Mixer::kRate);
    // A long pause (the app in the background) is stepped through, not queued for the device.
    Voice loop = withDevice.Play(clip, {.loop = true});
    withDevice.Advance(70.0);
    EXPECT_EQ(withDevice.SampleTime(), 71 * Mixer::kRate);
    // 70 seconds are 140 whole passes of the half-second loop, so it ends up back at frame 0.
    EXPECT_EQ(withDevice.SamplePosition(loop), 0);
    withDevice.CloseDevice();
    EXPECT_FALSE(withDevice.HasDevice());
}

}  // namespace
}  // namespace tivra
