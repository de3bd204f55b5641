#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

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
    auto take = [&] {
        while (avcodec_receive_frame(codec, frame) == 0) {
            if (frames++ == 0) {
                width = frame->width;
                height = frame->height;
                rgb.resize(size_t(width * height * 3));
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
        av_packet_unref(packet);
    }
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
    auto encoder = VideoEncoder::Open({file, 65, 48, 15, 0.5f}, &error);
    ASSERT_TRUE(encoder) << error;
    EXPECT_EQ(encoder->Width(), 64);
    // The top half red, the bottom half blue.
    std::vector<uint8_t> picture(64 * 48 * 4);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &picture[size_t((y * 64 + x) * 4)];
            p[0] = y < 24 ? 220 : 20;
            p[2] = y < 24 ? 20 : 220;
            p[3] = 255;
        }
    }
    for (int i = 0; i < 30; ++i) {
        encoder->Push(picture, i / 15.0);
        encoder->Push(picture, i / 15.0 + 0.01);  // the same slot: dropped
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    bool written = false, ok = false;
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
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 30);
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
    EXPECT_GT(pixels[size_t((8 * 64 + 32) * 4)], 170);
    EXPECT_GT(pixels[size_t((40 * 64 + 32) * 4) + 2], 170);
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

TEST(VideoDecoder, WhatHoldsNoVideoIsRefusedWithAReason) {
    auto file = std::filesystem::temp_directory_path() / ("tivra_not_video_" + std::to_string(::getpid()) + ".mp4");
    std::ofstream(file, std::ios::binary) << "ftyp, but no movie in it at all";
    for (const std::filesystem::path& path : {file, std::filesystem::path("/proc/no/such/clip.mp4")}) {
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
    for (int round = 0; round < 3; ++round) {
        auto decoder = VideoDecoder::Open(file, &error);
        ASSERT_TRUE(decoder) << error;
        std::vector<uint8_t> pixels;
        ASSERT_TRUE(decoder->FrameAt(0.1, pixels));
        ASSERT_EQ(pixels.size(), picture.size());
        EXPECT_GT(pixels[pixels.size() - 4], 200);
        EXPECT_LT(pixels[pixels.size() - 3], 90);
    }
    encoder.reset();
    std::filesystem::remove(file);
    Engine::Get().Reset();
}

}  // namespace tivra
