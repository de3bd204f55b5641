/*
 * Writes coded H.264 pictures to a fragmented MP4, holding one fragment in memory at a time. Open
 * writes the header boxes, Write collects pictures, Flush turns the collected ones into a moof and
 * an mdat, and Finish flushes the rest, adds the index and closes the file; they are called in
 * that order. Boxes assembles the headers in memory, and Put is the one way to the file, counting
 * bytes so that the index knows where a fragment starts. After a failed write, `failed` stays set
 * and later writes are refused.
 */
#include "engine/video/mp4_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tivra {

namespace {

// Big-endian fields and nested boxes, each box's size filled in when it ends.
class Boxes {
public:
    std::vector<uint8_t> bytes;

    void U8(uint32_t v) { bytes.push_back(uint8_t(v)); }
    void U16(uint32_t v) {
        U8(v >> 8);
        U8(v);
    }
    void U32(uint32_t v) {
        U16(v >> 16);
        U16(v & 0xffff);
    }
    void U64(uint64_t v) {
        U32(uint32_t(v >> 32));
        U32(uint32_t(v & 0xffffffffu));
    }
    void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
    void Text(const char* text) { bytes.insert(bytes.end(), text, text + std::strlen(text)); }
    void Bytes(const std::vector<uint8_t>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
    // Begin and End pair up like brackets: Begin notes where the box starts and leaves four bytes
    // for its size, and End fills in those of the box opened last.
    void Begin(const char* type) {
        open.push_back(bytes.size());
        U32(0);
        Text(type);
    }
    // A box with a version and flags.
    void BeginFull(const char* type, uint8_t version, uint32_t flags) {
        Begin(type);
        U8(version);
        U8(flags >> 16);
        U16(flags & 0xffff);
    }
    void End() {
        size_t start = open.back();
        open.pop_back();
        // The size counts the header too: an mfhd with 4 bytes of version and flags and a 4-byte
        // number comes to 16.
        auto size = uint32_t(bytes.size() - start);
        for (int i = 0; i < 4; ++i) {
            bytes[start + size_t(i)] = uint8_t(size >> (24 - 8 * i));
        }
    }
    // The identity transform of a movie or a track.
    void Matrix() {
        for (uint32_t v : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) {
            U32(v);
        }
    }

private:
    std::vector<size_t> open;
};

// Sample flags: a key picture depends on no other; any other picture does and is no place to start.
constexpr uint32_t kKeySample = 0x02000000;
// The 0x00010000 bit in this value is the one that marks a picture as not a key picture.
constexpr uint32_t kOtherSample = 0x01010000;

}  // namespace

// Doubling keeps the scale a whole multiple of the rate, so a frame lasts a whole number of ticks:
// 15 becomes 15360, with 1024 ticks a frame, and 25 becomes 12800, with 512. A rate below 1 counts
// as 1.
uint32_t Mp4Writer::Timescale(int frameRate) {
    auto scale = uint32_t(std::max(frameRate, 1));
    while (scale < 10000) {
        scale *= 2;
    }
    return scale;
}

// Reached with the file open when Finish was not called; pictures still collected are then
// dropped. Finish clears `out`, so the file is not closed twice.
Mp4Writer::~Mp4Writer() {
    if (out) {
        std::fclose(out);
    }
}

bool Mp4Writer::Put(const std::vector<uint8_t>& bytes) {
    if (failed || !out) {
        return false;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        failed = true;
        return false;
    }
    // `written` is therefore the offset at which the next box will start, which Flush stores in
    // the index.
    written += bytes.size();
    return true;
}

bool Mp4Writer::Open(const std::filesystem::path& file, const Track& track, double fragmentSeconds,
                     std::string* error) {
    auto fail = [&](std::string why) {
        if (error) {
            *error = std::move(why);
        }
        return false;
    };
    // Bytes 1 to 3 of the SPS are copied into the avcC box below, so it needs at least four.
    if (track.sps.size() < 4 || track.pps.empty()) {
        return fail("the stream has no parameter sets");
    }
    frameRate = std::max(track.frameRate, 1);
    timescale = Timescale(frameRate);
    ticksPerFrame = timescale / uint32_t(frameRate);
    // At least one frame, however short the time asked for; 2 seconds at 15 frames a second gives
    // 30.
    framesPerFragment = std::max<int64_t>(1, std::llround(fragmentSeconds * frameRate));
    out = std::fopen(file.c_str(), "wb");
    if (!out) {
        return fail("cannot write " + file.string());
    }

    Boxes b;
    b.Begin("ftyp");
    b.Text("iso5");
    b.U32(512);
    b.Text("iso5iso6mp41");
    b.End();

    b.Begin("moov");
    b.BeginFull("mvhd", 0, 0);
    b.U32(0);  // made
    b.U32(0);  // changed
    b.U32(1000);
    b.U32(0);  // the length is the fragments'
    b.U32(0x00010000);
    b.U16(0x0100);
    b.Zeros(10);
    b.Matrix();
    b.Zeros(24);
    b.U32(2);  // the next track's number
    b.End();

    b.Begin("trak");
    b.BeginFull("tkhd", 0, 3);  // enabled, in the movie
    b.U32(0);
    b.U32(0);
    b.U32(1);  // track 1
    b.U32(0);
    b.U32(0);
    b.Zeros(8);
    b.U16(0);  // layer
    b.U16(0);  // alternate group
    b.U16(0);  // no sound
    b.U16(0);
    b.Matrix();
    // Sizes here are 16.16 fixed point, so a width of 640 is stored as 0x02800000; the avc1 box
    // below takes plain integers.
    b.U32(uint32_t(track.width) << 16);
    b.U32(uint32_t(track.height) << 16);
    b.End();

    b.Begin("mdia");
    b.BeginFull("mdhd", 0, 0);
    b.U32(0);
    b.U32(0);
    b.U32(timescale);
    b.U32(0);
    b.U16(0x55c4);  // language: undetermined
    b.U16(0);
    b.End();
    b.BeginFull("hdlr", 0, 0);
    b.U32(0);
    b.Text("vide");
    b.Zeros(12);
    b.Text("VideoHandler");
    b.U8(0);
    b.End();

    b.Begin("minf");
    b.BeginFull("vmhd", 0, 1);
    b.Zeros(8);
    b.End();
    b.Begin("dinf");
    b.BeginFull("dref", 0, 0);
    b.U32(1);
    b.BeginFull("url ", 0, 1);  // the samples are in this file
    b.End();
    b.End();
    b.End();

    b.Begin("stbl");
    b.BeginFull("stsd", 0, 0);
    b.U32(1);
    b.Begin("avc1");
    b.Zeros(6);
    b.U16(1);  // data reference
    b.Zeros(16);
    b.U16(uint32_t(track.width));
    b.U16(uint32_t(track.height));
    b.U32(0x00480000);  // 72 dpi
    b.U32(0x00480000);
    b.U32(0);
    b.U16(1);     // one picture a sample
    b.Zeros(32);  // no compressor name
    b.U16(0x0018);
    b.U16(0xffff);
    b.Begin("avcC");
    b.U8(1);
    b.U8(track.sps[1]);  // profile
    b.U8(track.sps[2]);  // its constraints
    b.U8(track.sps[3]);  // level
    b.U8(0xfc | 3);      // NAL lengths of 4 bytes
    // The low five bits count the SPS sets: one.
    b.U8(0xe0 | 1);
    b.U16(uint32_t(track.sps.size()));
    b.Bytes(track.sps);
    b.U8(1);
    b.U16(uint32_t(track.pps.size()));
    b.Bytes(track.pps);
    const uint8_t profile = track.sps[1];
    // For these profiles the configuration record has four more bytes, for chroma format, bit
    // depths and the count of SPS extensions; other profiles end after the PPS.
    if (profile == 100 || profile == 110 || profile == 122 || profile == 144) {
        b.U8(0xfc | 1);  // 4:2:0
        b.U8(0xf8);      // 8 bits of luma
        b.U8(0xf8);      // and of chroma
        b.U8(0);
    }
    b.End();
    b.End();
    b.End();
    // These tables have to be present but have no entries, since the fragments describe the
    // samples.
    for (const char* empty : {"stts", "stsc", "stco"}) {
        b.BeginFull(empty, 0, 0);
        b.U32(0);
        b.End();
    }
    b.BeginFull("stsz", 0, 0);
    b.U32(0);
    b.U32(0);
    b.End();
    b.End();  // stbl
    b.End();  // minf
    b.End();  // mdia
    b.End();  // trak

    // Announces that fragments follow. The defaults for length, size and flags stay 0 because the
    // runs written by Flush state all three for each sample.
    b.Begin("mvex");
    b.BeginFull("trex", 0, 0);
    b.U32(1);
    b.U32(1);
    b.U32(0);
    b.U32(0);
    b.U32(0);
    b.End();
    b.End();
    b.End();  // moov
    if (!Put(b.bytes)) {
        return fail("cannot write " + file.string());
    }
    return true;
}

bool Mp4Writer::Write(const uint8_t* data, size_t size, int64_t frame, bool key) {
    if (!out || failed) {
        return false;
    }
    // Frame numbers have to rise, or a sample would have no length: after frame 10, a picture
    // given as 10 or 7 is stored as 11.
    if (!samples.empty() && frame <= samples.back().frame) {
        frame = samples.back().frame + 1;
    }
    // The fragment so far is written before this picture joins the next one, and `frame` is passed
    // as its end so that its last picture lasts until this one.
    if (!samples.empty() && (key || frame - samples.front().frame >= framesPerFragment) && !Flush(frame)) {
        return false;
    }
    samples.push_back({frame, uint32_t(size), key});
    sampleData.insert(sampleData.end(), data, data + size);
    return true;
}

bool Mp4Writer::Flush(int64_t endFrame) {
    if (samples.empty()) {
        return true;
    }
    const uint64_t start = uint64_t(samples.front().frame) * ticksPerFrame;
    // Only fragments that begin with a key picture are indexed, as places to start decoding; one
    // begun because the time ran out is left out. `written` is still the offset of the moof about
    // to be written.
    if (samples.front().key) {
        fragments.push_back({start, written});
    }
    Boxes b;
    b.Begin("moof");
    b.BeginFull("mfhd", 0, 0);
    b.U32(++sequence);
    b.End();
    b.Begin("traf");
    b.BeginFull("tfhd", 0, 0x020000);  // offsets count from the moof
    b.U32(1);
    b.End();
    b.BeginFull("tfdt", 1, 0);
    b.U64(start);
    b.End();
    b.BeginFull("trun", 0, 0x000701);  // data offset; each sample's length, size and flags
    b.U32(uint32_t(samples.size()));
    // The data offset depends on the finished moof's size, so its place is kept and filled in
    // below.
    const size_t dataOffsetAt = b.bytes.size();
    b.U32(0);
    for (size_t i = 0; i < samples.size(); ++i) {
        // A picture lasts until the next one. With frames 0, 1 and 4, an end at 5 and 1024 ticks a
        // frame, the lengths are 1024, 3072 and 1024.
        int64_t next = i + 1 < samples.size() ? samples[i + 1].frame : endFrame;
        b.U32(uint32_t(std::max<int64_t>(1, next - samples[i].frame)) * ticksPerFrame);
        b.U32(samples[i].size);
        b.U32(samples[i].key ? kKeySample : kOtherSample);
    }
    b.End();
    b.End();  // traf
    b.End();  // moof
    // At this point the buffer holds the moof alone, and the 8 bytes added are the mdat header.
    // One sample makes a moof of 100 bytes, so its data starts at 108.
    const auto dataOffset = uint32_t(b.bytes.size() + 8);
    for (int i = 0; i < 4; ++i) {
        b.bytes[dataOffsetAt + size_t(i)] = uint8_t(dataOffset >> (24 - 8 * i));
    }
    // The mdat header is written by hand because its body goes to the file straight from
    // sampleData, without being copied into `b`.
    b.U32(uint32_t(sampleData.size() + 8));
    b.Text("mdat");
    bool ok = Put(b.bytes) && Put(sampleData);
    samples.clear();
    sampleData.clear();
    return ok;
}

bool Mp4Writer::Finish() {
    if (!out) {
        return false;
    }
    // No picture follows the last one, so it is given a length of one frame.
    bool ok = Flush(samples.empty() ? 0 : samples.back().frame + 1);
    if (ok) {
        Boxes b;
        b.Begin("mfra");
        b.BeginFull("tfra", 1, 0);
        b.U32(1);
        b.U32(0);  // one byte each for the fragment, run and sample numbers
        b.U32(uint32_t(fragments.size()));
        for (const FragmentStart& fragment : fragments) {
            b.U64(fragment.time);
            // Version 1 of the box makes the time and the offset 64 bits each. The three ones
            // after them count from 1: the first track fragment, its first run and its first
            // sample.
            b.U64(fragment.offset);
            b.U8(1);
            b.U8(1);
            b.U8(1);
        }
        b.End();
        b.BeginFull("mfro", 0, 0);
        // The size of the whole mfra, so that a player can find the index from the file's last
        // four bytes. The buffer already holds the header of this box, and the 4 added are this
        // field itself: 63 + 4 = 67 with one fragment.
        b.U32(uint32_t(b.bytes.size() + 4));
        b.End();
        b.End();
        ok = Put(b.bytes);
    }
    // Buffered bytes may fail to reach the disk only now, so both the flush and the close count
    // towards the result. The file is closed even after an earlier failure.
    ok = std::fflush(out) == 0 && !failed && ok;
    ok = std::fclose(out) == 0 && ok;
    out = nullptr;
    return ok;
}

}  // namespace tivra
