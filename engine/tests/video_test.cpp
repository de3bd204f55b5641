/*
 * Records small synthetic pictures to MP4 files in the temp folder and reads them back through
 * FFmpeg directly, through VideoDecoder and through VideoDecoder::Probe, so the engine's writer
 * and readers are checked against each other and against an outside reader. A recording test
 * pushes RGBA frames with their times in seconds, calls Finish, then steps the engine while it
 * waits for the completion callback; only after that is the file read. Clock and Engine are shared
 * by the whole process, so the recording tests set virtual time and reset the engine first, and
 * reset it again at the end. File names carry the process id, which keeps runs side by side apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_encoder.h"

namespace tivra {
namespace {

// The first decoded frame of a video as RGB, or empty.
std::vector<uint8_t> FirstFrame(const std::filesystem::path& file, int& width, int& height, int& frames) {
    AVFormatContext* format = nullptr;
    std::vector<uint8_t> rgb;
    // A file that can't be opened returns before width, height or frames are written, so the
    // caller's starting values stay as they were.
    if (avformat_open_input(&format, file.string().c_str(), nullptr, nullptr) < 0) {
        return rgb;
    }
    avformat_find_stream_info(format, nullptr);
    const AVCodec* decoder = nullptr;
    int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    EXPECT_GE(stream, 0);
    EXPECT_EQ(format->streams[stream]->codecpar->codec_id, AV_CODEC_ID_H264);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    avcodec_open2(codec, decoder, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    frames = 0;
    // Drains what the codec has ready, since one packet may yield no frame or several. Only the
    // first frame is converted, but each one is counted, so `frames` ends as the total for the
    // file.
    auto take = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            if (frames++ == 0) {
                width = frame->width;
                height = frame->height;
                rgb.resize(size_t(width * height * 3));
                // Source and target have the same size, so this changes the pixel format only. The
                // output rows are packed without padding: at 64 pixels wide, a row is 192 bytes.
                SwsContext* sws = sws_getContext(width, height, AVPixelFormat(frame->format), width, height,
                                                 AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
                uint8_t* out[1] = {rgb.data()};
                int stride[1] = {width * 3};
                sws_scale(sws, frame->data, frame->linesize, 0, height, out, stride);
                sws_freeContext(sws);
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == stream) {
            avcodec_send_packet(codec, packet);
            take();
        }
        // Runs for packets of other streams too, because av_read_frame hands over a new reference
        // on each call.
        av_packet_unref(packet);
    }
    // A null packet tells the codec that the input has ended, and it gives up the frames it was
    // still holding back. Without this and the last drain the count could come out short.
    avcodec_send_packet(codec, nullptr);
    take();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return rgb;
}

TEST(VideoEncoder, WritesAnH264Mp4OffTheMainThreadThatDecodesToThePicture) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine::Get().Reset();
    std::string error;
    ASSERT_TRUE(VideoEncoder::Available(&error)) << error;
    auto file = std::filesystem::temp_directory_path() / ("tivra_video_" + std::to_string(::getpid()) + ".mp4");
    // The odd width is deliberate: 65 comes down to 64, and the picture below is built for 64.
    auto encoder = VideoEncoder::Open({file, 65, 48, 15, 0.5f}, &error);
    ASSERT_TRUE(encoder) << error;
    EXPECT_EQ(encoder->Width(), 64);
    // The top half red, the bottom half blue.
    std::vector<uint8_t> picture(64 * 48 * 4);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Four bytes a pixel, rows packed: x 32 in row 8 starts at (8 * 64 + 32) * 4 = 2176.
            // Green is never written and stays 0 from the vector's own fill.
            uint8_t* p = &picture[size_t((y * 64 + x) * 4)];
            p[0] = y < 24 ? 220 : 20;
            p[2] = y < 24 ? 20 : 220;
            p[3] = 255;
        }
    }
    // Thirty slots of 1/15 s make two seconds. For i = 1 the pushes are at 0.0667 and 0.0767, both
    // inside the second slot, so 60 pushes may give 30 frames at most. The sleep gives the encoder
    // time to keep up.
    for (int i = 0; i < 30; ++i) {
        encoder->Push(picture, i / 15.0);
        encoder->Push(picture, i / 15.0 + 0.01);  // the same slot: dropped
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    bool written = false, ok = false;
    // `written` turns true only if the path handed back is the one asked for, so a wrong path
    // shows up as a wait that runs out. The loop below is bounded, which makes a missing callback
    // a failure and not a hang.
    encoder->Finish([&](const std::filesystem::path& path, bool success) {
        written = path == file;
        ok = success;
    });
    for (int i = 0; i < 2000 && !written; ++i) {
        Engine::Get().StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(written);
    EXPECT_TRUE(ok);
    int width = 0, height = 0, frames = 0;
    std::vector<uint8_t> rgb = FirstFrame(file, width, height, frames);
    ASSERT_FALSE(rgb.empty());
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    // Up to five frames may be lost to timing on a busy machine; more than 30 would mean that
    // second pushes to a slot were kept.
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 30);
    // Rows 8 and 40 lie well away from the colour change at row 24, where lossy coding blends the
    // halves. The limits of 170 and 70 leave room around the 220 and 20 that went in.
    const uint8_t* top = &rgb[size_t((8 * 64 + 32) * 3)];
    const uint8_t* bottom = &rgb[size_t((40 * 64 + 32) * 3)];
    EXPECT_GT(top[0], 170);
    EXPECT_LT(top[2], 70);
    EXPECT_GT(bottom[2], 170);
    EXPECT_LT(bottom[0], 70);
    // The engine's own decoder reads it back: the picture, its size and its length.
    auto decoder = VideoDecoder::Open(file, &error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->Width(), 64);
    EXPECT_NEAR(decoder->FrameRate(), 15, 0.01);
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(decoder->FrameAt(0.5, pixels));
    // The engine's decoder returns four bytes a pixel, not three as FirstFrame does. The first
    // check reads red in the top half, the second reads blue, two bytes further into its pixel.
    EXPECT_GT(pixels[size_t((8 * 64 + 32) * 4)], 170);
    EXPECT_GT(pixels[size_t((40 * 64 + 32) * 4) + 2], 170);
    // Thirty seconds is far beyond this two-second clip, so no frame is given. The call after it
    // shows that a request past the end leaves the decoder usable.
    EXPECT_FALSE(decoder->FrameAt(30, pixels));
    EXPECT_TRUE(decoder->FrameAt(0, pixels));  // from the start again
    // Its header alone tells the same size, rate and length.
    std::optional<VideoInfo> info = VideoDecoder::Probe(file, &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->width, 64);
    EXPECT_EQ(info->height, 48);
    EXPECT_DOUBLE_EQ(info->frameRate, decoder->FrameRate());
    EXPECT_EQ(info->frameCount, decoder->FrameCount());
    EXPECT_DOUBLE_EQ(info->Duration(), decoder->Duration());
    encoder.reset();
    std::filesystem::remove(file);
    Engine::Get().Reset();
}

// The offsets of a file's top-level boxes of one type.
std::vector<size_t> TopLevelBoxes(const std::vector<char>& bytes, const char* type) {
    std::vector<size_t> found;
    // Goes from box to box without looking inside them. A box opens with a four-byte big-endian
    // size, which counts the header itself, and a four-letter type, so adding the size lands on
    // the next box.
    size_t at = 0;
    while (at + 8 <= bytes.size()) {
        // The cast through uint8_t matters where char is signed: a byte of 0x80 or more would
        // otherwise widen to a huge size_t.
        auto byte = [&](size_t i) { return size_t(uint8_t(bytes[at + i])); };
        size_t size = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        // A size under 8 can't cover the box's own header. Stopping here also keeps a size of 0
        // from looping on the same offset for ever.
        if (size < 8) {
            break;
        }
        if (std::equal(type, type + 4, bytes.begin() + std::ptrdiff_t(at + 4))) {
            found.push_back(at);
        }
        at += size;
    }
    return found;
}

// The times of a file's video packets, in seconds, as the file states them.
std::vector<double> PacketTimes(const std::filesystem::path& file) {
    std::vector<double> times;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.string().c_str(), nullptr, nullptr) < 0) {
        return times;
    }
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        // A packet's time is counted in ticks of its stream's time base: 45000 ticks of 1/15000 s
        // are 3.0 seconds. Nothing is decoded, and the times stay in file order.
        times.push_back(double(packet->pts) * av_q2d(format->streams[packet->stream_index]->time_base));
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return times;
}

// Waits for the encoder's worker to end the file.
bool Finished(VideoEncoder& encoder) {
    bool written = false;
    // False covers both a wait that ran out and a file the encoder reported as failed; in the
    // second case the loop still runs to its limit.
    encoder.Finish([&](const std::filesystem::path&, bool ok) { written = ok; });
    for (int i = 0; i < 4000 && !written; ++i) {
        Engine::Get().StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return written;
}

// Frames missing from a recording (the queue was full) leave the picture before them shown for as long, and a
// file cut short, as a recording is when the app dies, plays up to its last whole fragment.
TEST(VideoEncoder, AGapHoldsThePictureBeforeItAndAFileCutShortPlaysItsWholeFragments) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine::Get().Reset();
    std::string error;
    auto file = std::filesystem::temp_directory_path() / ("tivra_video_gap_" + std::to_string(::getpid()) + ".mp4");
    auto encoder = VideoEncoder::Open({file, 64, 48, 15, 0.5f}, &error);
    ASSERT_TRUE(encoder) << error;
    auto picture = [](uint8_t red, uint8_t blue) {
        // Filling with 255 makes the alpha opaque, as the loop sets only the three colours.
        std::vector<uint8_t> rgba(64 * 48 * 4, 255);
        for (size_t p = 0; p < rgba.size(); p += 4) {
            rgba[p] = red;
            rgba[p + 1] = 20;
            rgba[p + 2] = blue;
        }
        return rgba;
    };
    // Red for two seconds, nothing for one, then blue to the ninth second: a fragment at least every five.
    for (int frame = 0; frame < 135; ++frame) {
        if (frame >= 30 && frame < 45) {
            continue;
        }
        encoder->Push(frame < 30 ? picture(220, 20) : picture(20, 220), frame / 15.0);
        // Waits until this frame is written before pushing the next, so the queue can't fill and
        // the only gap is the intended one. Past the gap the count lags by the 15 skipped frames:
        // frame 45 is the 31st pushed, and 45 - 14 = 31.
        while (encoder->FramesWritten() < (frame < 30 ? frame + 1 : frame - 14)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_TRUE(Finished(*encoder));

    // Each picture keeps its own time: the first blue one is shown at the third second, not the third after 2.
    std::vector<double> times = PacketTimes(file);
    // 135 slots less the 15 skipped. Index 29 is the last red frame and index 30 is frame 45, at
    // 45 / 15 = 3 seconds.
    ASSERT_EQ(times.size(), 120u);
    EXPECT_NEAR(times[29], 29 / 15.0, 1e-6);
    EXPECT_NEAR(times[30], 3.0, 1e-6);
    EXPECT_NEAR(times.back(), 134 / 15.0, 1e-6);
    auto decoder = VideoDecoder::Open(file, &error);
    ASSERT_TRUE(decoder) << error;
    // The last frame starts at 134 / 15, about 8.93 seconds, and its own slot brings the end to 9.
    EXPECT_NEAR(decoder->Duration(), 9.0, 0.1);
    // The header alone, read without the codec libraries, tells the same uneven rate and length as the decoder
    // and as the container library reads them.
    std::optional<VideoInfo> info = VideoDecoder::Probe(file, &error);
    ASSERT_TRUE(info) << error;
    EXPECT_DOUBLE_EQ(info->frameRate, decoder->FrameRate());
    EXPECT_EQ(info->frameCount, decoder->FrameCount());
    AVFormatContext* format = nullptr;
    // Opened without avformat_find_stream_info, so the values compared are those the container
    // gives on opening.
    ASSERT_GE(avformat_open_input(&format, file.string().c_str(), nullptr, nullptr), 0);
    const AVStream* stream = format->streams[0];
    EXPECT_DOUBLE_EQ(info->frameRate, av_q2d(stream->avg_frame_rate));
    // Adding 0.5 before the cut to an integer rounds to the nearest frame: 119.9996 counts as 120,
    // not 119.
    EXPECT_EQ(info->frameCount,
              int64_t(double(stream->duration) * av_q2d(stream->time_base) * av_q2d(stream->avg_frame_rate) + 0.5));
    EXPECT_EQ(stream->codecpar->width, info->width);
    avformat_close_input(&format);
    std::vector<uint8_t> pixels;
    // The middle pixel is tested in both channels, so red must be high and blue low, or the
    // reverse. The step from 1.9 to 3.1 crosses the gap.
    for (auto [seconds, red] : {std::pair{1.0, true}, {1.9, true}, {3.1, false}, {8.9, false}}) {
        ASSERT_TRUE(decoder->FrameAt(seconds, pixels)) << seconds;
        EXPECT_EQ(pixels[size_t((24 * 64 + 32) * 4)] > 128, red) << seconds;
        EXPECT_EQ(pixels[size_t((24 * 64 + 32) * 4) + 2] > 128, !red) << seconds;
    }
    decoder.reset();

    std::vector<char> bytes(std::filesystem::file_size(file));
    std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    // Each fragment keeps its pictures in an mdat box of its own, so these offsets stand for the
    // fragments.
    std::vector<size_t> fragments = TopLevelBoxes(bytes, "mdat");
    ASSERT_GE(fragments.size(), 3u);
    // The mfra box is the index of fragments that the cut below removes.
    ASSERT_EQ(TopLevelBoxes(bytes, "mfra").size(), 1u);
    // Cut a little way into the last fragment's pictures: the fragments before it still play, and the index at
    // the end is gone.
    std::filesystem::resize_file(file, fragments.back() + 20);
    times = PacketTimes(file);
    // All 30 red frames and at least 75 of the 90 blue ones must remain, so the cut fragment may
    // take 15 at most with it.
    ASSERT_GE(times.size(), 30u + 75u);
    EXPECT_NEAR(times[30], 3.0, 1e-6);
    decoder = VideoDecoder::Open(file, &error);
    ASSERT_TRUE(decoder) << error;
    info = VideoDecoder::Probe(file, &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frameCount, decoder->FrameCount());
    ASSERT_TRUE(decoder->FrameAt(1.0, pixels));
    EXPECT_GT(pixels[size_t((24 * 64 + 32) * 4)], 128);
    ASSERT_TRUE(decoder->FrameAt(4.0, pixels));
    EXPECT_GT(pixels[size_t((24 * 64 + 32) * 4) + 2], 128);
    decoder.reset();
    encoder.reset();
    std::filesystem::remove(file);
    Engine::Get().Reset();
}

// The codec libraries are held while a decoder is open or while clips are kept ready, and let go half a second
// after neither; a decoder open as they are no longer kept ready still plays.
TEST(VideoDecoder, TheCodecLibrariesAreHeldWhileADecoderNeedsThemOrClipsAreKeptReady) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine::Get().Reset();
    std::string error;
    auto file = std::filesystem::temp_directory_path() / ("tivra_video_held_" + std::to_string(::getpid()) + ".mp4");
    auto encoder = VideoEncoder::Open({file, 32, 32, 15, 0.5f}, &error);
    ASSERT_TRUE(encoder) << error;
    for (int i = 0; i < 8; ++i) {
        encoder->Push(std::vector<uint8_t>(32 * 32 * 4, 200), i / 15.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ASSERT_TRUE(Finished(*encoder));
    EXPECT_FALSE(VideoDecoder::LibrariesOpen()) << "writing needs none of them";
    ASSERT_TRUE(VideoDecoder::Probe(file, &error)) << error;
    EXPECT_FALSE(VideoDecoder::LibrariesOpen()) << "nor does reading the header of a file of this runtime's";

    // Opening and closing the libraries is a worker's, a moment after it is asked for.
    auto openSoon = [](bool open) {
        // Polls for six seconds or more, well over the half second the libraries are kept, and
        // then reads the state once more for the answer.
        for (int i = 0; i < 6000 && VideoDecoder::LibrariesOpen() != open; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return VideoDecoder::LibrariesOpen() == open;
    };
    auto decoder = VideoDecoder::Open(file, &error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_TRUE(VideoDecoder::LibrariesOpen());
    decoder.reset();
    EXPECT_TRUE(VideoDecoder::LibrariesOpen()) << "kept a while for the clip that may follow";
    EXPECT_TRUE(openSoon(false));

    // The hold lasts as long as this object; the pointer lets the test end it midway while a
    // decoder is still open.
    auto hold = std::make_unique<VideoDecoder::LibraryHold>();
    EXPECT_TRUE(openSoon(true)) << "opened ahead of the first decoder";
    decoder = VideoDecoder::Open(file, &error);
    ASSERT_TRUE(decoder) << error;
    decoder.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(VideoDecoder::LibrariesOpen()) << "kept between decoders";
    decoder = VideoDecoder::Open(file, &error);
    ASSERT_TRUE(decoder) << error;
    hold.reset();
    std::vector<uint8_t> pixels;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // With the hold gone, the open decoder is the one user left. 0.2 s lies inside the clip, whose
    // eight frames last about 0.53 s.
    EXPECT_TRUE(decoder->FrameAt(0.2, pixels));
    EXPECT_TRUE(VideoDecoder::LibrariesOpen());
    decoder.reset();
    EXPECT_TRUE(openSoon(false));
    encoder.reset();
    std::filesystem::remove(file);
    Engine::Get().Reset();
}

TEST(VideoDecoder, WhatHoldsNoVideoIsRefusedWithAReason) {
    auto file = std::filesystem::temp_directory_path() / ("tivra_not_video_" + std::to_string(::getpid()) + ".mp4");
    // The stream is a temporary, so it is closed and the text is on disk before the loop opens the
    // file. The letters ftyp stand where a box keeps its size, not its type.
    std::ofstream(file, std::ios::binary) << "ftyp, but no movie in it at all";
    for (const std::filesystem::path& path : {file, std::filesystem::path("/proc/no/such/clip.mp4")}) {
        // Separate strings, new for each path, so that a message from one call can't pass for the
        // other's.
        std::string openError, probeError;
        EXPECT_FALSE(VideoDecoder::Open(path, &openError)) << path;
        EXPECT_FALSE(VideoDecoder::Probe(path, &probeError)) << path;
        EXPECT_FALSE(openError.empty());
        EXPECT_FALSE(probeError.empty());
    }
    std::filesystem::remove(file);
}

TEST(VideoEncoder, RefusesWhatItCannotWrite) {
    std::string error;
    // The size is fine here and the place is not; in the last check the place is fine, but a
    // single pixel leaves no even width or height.
    EXPECT_FALSE(VideoEncoder::Open({"/proc/no/such/place.mp4", 64, 64}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(VideoEncoder::Open({std::filesystem::temp_directory_path() / "tiny.mp4", 1, 1}, &error));
}

}  // namespace
TEST(VideoDecoder, APictureOfAnyEvenWidthComesBackWhole) {
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine::Get().Reset();
    std::string error;
    auto file = std::filesystem::temp_directory_path() / ("tivra_video_wide_" + std::to_string(::getpid()) + ".mp4");
    // 440 is even but no multiple of 16: the converter's wide writes must stay inside the picture.
    auto encoder = VideoEncoder::Open({file, 440, 280, 15, 0.5f}, &error);
    ASSERT_TRUE(encoder) << error;
    // White with green lowered to 40 gives magenta, so red and green differ widely in each pixel
    // checked below.
    std::vector<uint8_t> picture(440 * 280 * 4, 255);
    for (size_t p = 0; p < picture.size(); p += 4) {
        picture[p + 1] = 40;
    }
    for (int i = 0; i < 6; ++i) {
        encoder->Push(picture, i / 15.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    bool written = false;
    encoder->Finish([&](const std::filesystem::path&, bool) { written = true; });
    for (int i = 0; i < 2000 && !written; ++i) {
        Engine::Get().StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(written);
    // Each round takes a new decoder and an empty buffer, so the size and the last pixel are
    // checked on newly allocated memory.
    for (int round = 0; round < 3; ++round) {
        auto decoder = VideoDecoder::Open(file, &error);
        ASSERT_TRUE(decoder) << error;
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(decoder->FrameAt(0.1, pixels));
        // 440 * 280 * 4 = 492800 bytes: the rows come back packed, with no padding up to a wider
        // stride.
        ASSERT_EQ(pixels.size(), picture.size());
        // The last four bytes are the bottom right pixel, red first and then green, the place
        // where a row cut short or shifted would show.
        EXPECT_GT(pixels[pixels.size() - 4], 200);
        EXPECT_LT(pixels[pixels.size() - 3], 90);
    }
    encoder.reset();
    std::filesystem::remove(file);
    Engine::Get().Reset();
}

}  // namespace tivra
