/*
 * Turns a fragmented MP4 into a flat list of pictures with offsets, times and key marks, leaving
 * the picture data on disk. ReadFragmentedMp4 walks the top-level boxes and loads only moov and
 * moof whole, into one reused buffer. ReadMovie fills the Track from the first, then ReadFragment
 * appends samples and advances the running duration, so the moov has to come before the fragments
 * that take their track number and defaults from it. A failed check ends in nullopt, with no
 * partial result. Box and Reader hold plain pointers into the buffer, good only until it is loaded
 * again.
 */
#include "engine/video/mp4_reader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace tivra {

namespace {

// A run of bytes read field by field, big-endian; reading past its end marks it spoilt and yields zeros.
struct Reader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
    bool bad = false;

    // Once a read has failed, `bad` makes the later ones fail too, so a caller can read a run of
    // fields and test it once at the end.
    bool Has(size_t n) const { return !bad && at + n <= size; }
    uint64_t Read(int bytes) {
        if (!Has(size_t(bytes))) {
            bad = true;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            v = v << 8 | data[at++];
        }
        return v;
    }
    uint32_t U32() { return uint32_t(Read(4)); }
    void Skip(size_t n) {
        if (!Has(n)) {
            bad = true;
            return;
        }
        at += n;
    }
};

// One box inside a run of bytes: its type and its body.
struct Box {
    char type[5] = {};
    Reader body;
};

// The boxes of a run of bytes, in order; false when one runs past the end.
bool Children(const uint8_t* data, size_t size, std::vector<Box>& boxes) {
    // A box's length counts its own header: a length of 16 is the usual 8-byte header and an
    // 8-byte body, and the next box starts 16 bytes on.
    size_t at = 0;
    while (at + 8 <= size) {
        Reader r{data + at, size - at};
        uint64_t length = r.U32();
        Box box;
        for (int i = 0; i < 4; ++i) {
            box.type[i] = char(r.Read(1));
        }
        // A length of 1 means that the real one follows the type as 64 bits; r.at is then 16
        // rather than 8, and the body starts that much later.
        if (length == 1) {
            length = r.Read(8);
        }
        // A length below the header's own size is refused. That covers 0, which would keep the
        // loop in one place, and a 64-bit length that is cut off, which reads as 0.
        if (length < r.at || length > size - at) {
            return false;
        }
        box.body = Reader{data + at + r.at, size_t(length) - r.at};
        boxes.push_back(box);
        at += size_t(length);
    }
    // One to seven bytes left over cannot hold a box header and count as a failure.
    return at == size;
}

// The first match, as a pointer into the vector that holds only until the vector changes; null
// when there is none.
const Box* Find(const std::vector<Box>& boxes, const char* type) {
    for (const Box& box : boxes) {
        if (std::memcmp(box.type, type, 4) == 0) {
            return &box;
        }
    }
    return nullptr;
}

// Appends to `boxes` without emptying it, so a vector used a second time has to be cleared first.
bool Inside(const Box& box, std::vector<Box>& boxes) {
    return Children(box.body.data, box.body.size, boxes);
}

// What the fragments need from the movie's header; the three defaults stand in for fields that a
// fragment leaves out.
struct Track {
    uint32_t id = 0;
    uint32_t timescale = 0;
    uint32_t defaultDuration = 0;
    uint32_t defaultSize = 0;
    uint32_t defaultFlags = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> configuration;
};

// A sample that others depend on to be decoded carries this flag.
constexpr uint32_t kNotASyncSample = 0x00010000;

// The movie's header: one H.264 video track with no samples of its own and fragments to follow.
bool ReadMovie(const Box& moov, Track& track) {
    std::vector<Box> movie, trak, mdia, minf, stbl, mvex;
    if (!Inside(moov, movie)) {
        return false;
    }
    int tracks = 0;
    for (const Box& box : movie) {
        tracks += std::memcmp(box.type, "trak", 4) == 0 ? 1 : 0;
    }
    const Box* trakBox = Find(movie, "trak");
    const Box* mvexBox = Find(movie, "mvex");
    // The count is tested first because it guards the dereference of trakBox. An edit list is
    // refused since sample times come straight from the running duration, with no shift applied.
    if (tracks != 1 || !mvexBox || !Inside(*trakBox, trak) || Find(trak, "edts") || !Inside(*mvexBox, mvex)) {
        return false;
    }
    const Box* tkhd = Find(trak, "tkhd");
    const Box* mdiaBox = Find(trak, "mdia");
    if (!tkhd || !mdiaBox || !Inside(*mdiaBox, mdia)) {
        return false;
    }
    Reader header = tkhd->body;
    int version = int(header.Read(1));
    // After the version come 3 bytes of flags and two times, which are 64 bits each in version 1
    // and 32 bits otherwise: 16 or 8 bytes. The mdhd box below starts the same way.
    header.Skip(3 + (version == 1 ? 16 : 8));
    track.id = header.U32();

    const Box* mdhd = Find(mdia, "mdhd");
    const Box* hdlr = Find(mdia, "hdlr");
    const Box* minfBox = Find(mdia, "minf");
    if (!mdhd || !hdlr || !minfBox || !Inside(*minfBox, minf)) {
        return false;
    }
    Reader media = mdhd->body;
    version = int(media.Read(1));
    media.Skip(3 + (version == 1 ? 16 : 8));
    track.timescale = media.U32();
    Reader handler = hdlr->body;
    handler.Skip(8);
    if (handler.U32() != 0x76696465) {  // "vide"
        return false;
    }

    const Box* stblBox = Find(minf, "stbl");
    if (!stblBox || !Inside(*stblBox, stbl)) {
        return false;
    }
    const Box* stsd = Find(stbl, "stsd");
    const Box* stsz = Find(stbl, "stsz");
    if (!stsd || !stsz) {
        return false;
    }
    Reader sizes = stsz->body;
    // Passes the version, the flags and the common sample size to reach the sample count.
    sizes.Skip(8);
    if (sizes.U32() != 0) {  // samples in the header: not a file of fragments alone
        return false;
    }
    Reader descriptions = stsd->body;
    descriptions.Skip(4);
    if (descriptions.U32() != 1) {
        return false;
    }
    std::vector<Box> entries;
    if (!Children(descriptions.data + descriptions.at, descriptions.size - descriptions.at, entries) ||
        entries.size() != 1 || std::memcmp(entries[0].type, "avc1", 4) != 0) {
        return false;
    }
    Reader entry = entries[0].body;
    // Reserved bytes, the data reference and unused fields: 6 + 2 + 16.
    entry.Skip(24);
    track.width = int(entry.Read(2));
    track.height = int(entry.Read(2));
    // The rest of the fixed part, after which the nested boxes start: 8 bytes of resolution, 4
    // reserved, 2 for the frame count, 32 for the compressor name and 4 for depth and a closing
    // field.
    entry.Skip(50);
    std::vector<Box> codec;
    const Box* avcC = nullptr;
    if (entry.bad || !Children(entry.data + entry.at, entry.size - entry.at, codec) || !(avcC = Find(codec, "avcC")) ||
        avcC->body.size < 7) {
        return false;
    }
    // Copied, because the box points into a buffer that the caller fills again for the next
    // fragment.
    track.configuration.assign(avcC->body.data, avcC->body.data + avcC->body.size);

    for (const Box& box : mvex) {
        if (std::memcmp(box.type, "trex", 4) == 0) {
            Reader trex = box.body;
            trex.Skip(4);
            if (trex.U32() == track.id) {
                // Passes the sample description's index, which is not used here.
                trex.Skip(4);
                track.defaultDuration = trex.U32();
                track.defaultSize = trex.U32();
                track.defaultFlags = trex.U32();
            }
        }
    }
    return !header.bad && !media.bad && !handler.bad && !sizes.bad && !descriptions.bad && track.timescale > 0 &&
           track.width > 0 && track.height > 0;
}

// Adds one fragment's pictures; false when it is not the next stretch of the one track, or lays its pictures out
// in a way not read here. `duration` is the track's length so far, in its ticks.
bool ReadFragment(const Box& moof, uint64_t moofOffset, const Track& track, std::vector<Mp4Video::Sample>& samples,
                  uint64_t& duration) {
    std::vector<Box> fragment, traf;
    if (!Inside(moof, fragment)) {
        return false;
    }
    for (const Box& trackFragment : fragment) {
        if (std::memcmp(trackFragment.type, "traf", 4) != 0) {
            continue;
        }
        traf.clear();
        if (!Inside(trackFragment, traf)) {
            return false;
        }
        const Box* tfhd = Find(traf, "tfhd");
        if (!tfhd) {
            return false;
        }
        Reader header = tfhd->body;
        // The top byte is the box's version; the flags are the 24 bits below it and tell which
        // optional fields follow.
        uint32_t flags = header.U32() & 0xffffff;
        if (header.U32() != track.id) {
            return false;
        }
        uint64_t base = moofOffset;
        if (flags & 0x01) {
            base = header.Read(8);
        } else if (!(flags & 0x020000)) {
            return false;  // offsets from the end of the fragment before: not written here
        }
        // The optional fields have a fixed order, so one that is present but not wanted must still
        // be stepped over, or the defaults after it would be read from the wrong place.
        header.Skip(flags & 0x02 ? 4 : 0);
        uint32_t defaultDuration = flags & 0x08 ? header.U32() : track.defaultDuration;
        uint32_t defaultSize = flags & 0x10 ? header.U32() : track.defaultSize;
        uint32_t defaultFlags = flags & 0x20 ? header.U32() : track.defaultFlags;
        if (header.bad) {
            return false;
        }
        if (const Box* tfdt = Find(traf, "tfdt")) {
            Reader time = tfdt->body;
            int version = int(time.Read(1));
            time.Skip(3);
            // The stated start must equal the ticks counted so far: after 30 pictures of 1024
            // ticks the next fragment has to say 30720. A gap or an overlap fails. Without a tfdt
            // the fragment is taken to carry straight on.
            if (time.Read(version == 1 ? 8 : 4) != duration || time.bad) {
                return false;
            }
        }
        for (const Box& box : traf) {
            if (std::memcmp(box.type, "trun", 4) != 0) {
                continue;
            }
            Reader run = box.body;
            uint32_t runFlags = run.U32() & 0xffffff;
            uint32_t count = run.U32();
            if (!(runFlags & 0x01)) {
                return false;
            }
            // The offset is signed, so it is widened through int64_t before the unsigned addition;
            // a negative one then wraps to the right place before the base.
            uint64_t offset = base + uint64_t(int64_t(int32_t(run.U32())));
            uint32_t firstFlags = runFlags & 0x04 ? run.U32() : defaultFlags;
            // How many 4-byte fields each sample has in this run: length, size, flags and display
            // offset.
            const size_t fields = size_t((runFlags & 0x100 ? 1 : 0) + (runFlags & 0x200 ? 1 : 0) +
                                         (runFlags & 0x400 ? 1 : 0) + (runFlags & 0x800 ? 1 : 0));
            // When samples have fields of their own, the count must fit the bytes left before the
            // loop adds a sample. With three fields, 288 bytes allow at most 24 samples. The
            // `fields > 0` test also keeps the division from being by zero.
            if (run.bad || (fields > 0 && count > (run.size - run.at) / (4 * fields))) {
                return false;
            }
            for (uint32_t i = 0; i < count; ++i) {
                Mp4Video::Sample sample;
                uint32_t length = runFlags & 0x100 ? run.U32() : defaultDuration;
                sample.size = runFlags & 0x200 ? run.U32() : defaultSize;
                // A sample's own flags win; firstFlags replaces the default for the first sample
                // of the run only.
                uint32_t sampleFlags = runFlags & 0x400 ? run.U32() : (i == 0 ? firstFlags : defaultFlags);
                if (runFlags & 0x800 && run.U32() != 0) {
                    return false;  // pictures shown in another order than decoded
                }
                // Samples lie back to back from the run's offset. With the run at 456 and sizes
                // 900 and 200, the second sample is at 1356 and the next would be at 1556. Time is
                // taken before `duration` grows, so it is the picture's start.
                sample.offset = offset;
                sample.time = duration;
                sample.key = !(sampleFlags & kNotASyncSample);
                offset += sample.size;
                duration += length;
                samples.push_back(sample);
            }
            if (run.bad) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<Mp4Video> ReadFragmentedMp4(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) {
        return std::nullopt;
    }
    // Box by box: the header and each fragment's description are read, the pictures between them skipped.
    auto readAt = [&](uint64_t offset, size_t size, std::vector<uint8_t>& bytes) {
        bytes.resize(size);
        return std::fseek(in, long(offset), SEEK_SET) == 0 && std::fread(bytes.data(), 1, size, in) == size;
    };
    std::fseek(in, 0, SEEK_END);
    const auto fileSize = uint64_t(std::max(0L, std::ftell(in)));
    Track track;
    bool movie = false, ok = true;
    uint64_t duration = 0, at = 0;
    Mp4Video video;
    std::vector<uint8_t> bytes;
    while (ok && at + 8 <= fileSize) {
        // Sixteen bytes cover a header with a 64-bit length; near the end of the file, where fewer
        // are left, the plain 8-byte header is enough.
        ok = readAt(at, 16 <= fileSize - at ? 16 : 8, bytes);
        if (!ok) {
            break;
        }
        Reader r{bytes.data(), bytes.size()};
        uint64_t length = r.U32();
        char type[4];
        for (char& c : type) {
            c = char(r.Read(1));
        }
        if (length == 1) {
            length = r.Read(8);
        }
        // A box that runs past the end: the file was cut short.
        if (r.bad || length < r.at || length > fileSize - at) {
            ok = false;
            break;
        }
        const bool isMovie = std::memcmp(type, "moov", 4) == 0, isFragment = std::memcmp(type, "moof", 4) == 0;
        if (isMovie || isFragment) {
            // Only these two kinds are held in memory whole, and one above 64 MiB is refused
            // before the buffer grows to its size. Other boxes, picture data among them, are
            // passed by their length alone.
            if (length > (64u << 20) || !readAt(at, size_t(length), bytes)) {
                ok = false;
                break;
            }
            std::vector<Box> boxes;
            ok = Children(bytes.data(), bytes.size(), boxes) && boxes.size() == 1;
            if (ok && isMovie) {
                // A second moov is refused, as it would change the track under samples already
                // read.
                ok = !movie && ReadMovie(boxes[0], track);
                movie = true;
            } else if (ok) {
                // `at` is still the start of this moof, from which its data offsets may count.
                ok = movie && ReadFragment(boxes[0], at, track, video.samples, duration);
            }
        }
        at += length;
    }
    std::fclose(in);
    const uint64_t samples = video.samples.size();
    // `at` falls short of the file's size when a few stray bytes follow the last box. The zero
    // checks also protect the divisions below.
    if (!ok || !movie || samples == 0 || duration == 0 || at != fileSize) {
        return std::nullopt;
    }
    for (const Mp4Video::Sample& sample : video.samples) {
        // The picture data was not read, so its place is checked here: a sample with no bytes, or
        // one reaching past the end of the file, rejects the whole file.
        if (sample.size == 0 || sample.offset + sample.size > fileSize) {
            return std::nullopt;
        }
    }
    // The rate is the pictures over their length, as a fraction in lowest terms, as the codec libraries state it.
    const uint64_t num = samples * track.timescale, divisor = std::gcd(num, duration);
    // For 30 pictures over 30720 ticks at 15360 a second, num is 460800 and the divisor 30720,
    // which gives 15/1. Both parts have to fit an int.
    if (num / divisor > uint64_t(INT_MAX) || duration / divisor > uint64_t(INT_MAX)) {
        return std::nullopt;
    }
    VideoInfo& info = video.info;
    info.width = track.width;
    info.height = track.height;
    info.frameRate = double(num / divisor) / double(duration / divisor);
    // Length in seconds times the rate, rounded to the nearest: 30720 ticks at 15360 a second is 2
    // seconds, and at 15 a second 30 pictures.
    info.frameCount = int64_t(double(duration) * (1.0 / double(track.timescale)) * info.frameRate + 0.5);
    video.timescale = track.timescale;
    video.decoderConfiguration = std::move(track.configuration);
    return video;
}

std::optional<VideoInfo> ReadFragmentedMp4Info(const std::filesystem::path& file) {
    // Does the full read, fragments included, so it accepts exactly the files that
    // ReadFragmentedMp4 does.
    std::optional<Mp4Video> video = ReadFragmentedMp4(file);
    return video ? std::optional<VideoInfo>(video->info) : std::nullopt;
}

}  // namespace tivra
