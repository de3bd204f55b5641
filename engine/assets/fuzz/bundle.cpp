// Fuzzes bundles. The first byte picks what the rest is:
//   even: the bytes of a zip, opened as a download would be;
//   odd:  the parts of a bundle, split at each "\n--\n": the index (bundle.json) first, then entries, each its
//         name, a line break and its bytes. They are zipped here, so the fuzzer spends its time on the index and
//         the entries rather than on the zip's framing.
// Whatever opens is then read the way a launch reads it: pictures, sounds, music, texts and fonts.
// Any failure must be a BundleError; anything else escaping is a finding.

#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"

namespace {

std::vector<uint8_t> Zip(std::string_view input) {
    std::vector<std::string_view> parts;
    constexpr std::string_view kSeparator = "\n--\n";
    for (size_t start = 0;;) {
        size_t end = input.find(kSeparator, start);
        parts.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + kSeparator.size();
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    std::vector<std::string> names;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string_view name = "bundle.json", bytes = parts[i];
        if (i > 0) {
            size_t newline = bytes.find('\n');
            name = bytes.substr(0, newline);
            bytes = newline == std::string_view::npos ? std::string_view() : bytes.substr(newline + 1);
        }
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (zip_file_add(zip, std::string(name).c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
        }
    }
    std::vector<uint8_t> out;
    if (zip_close(zip) == 0 && zip_source_open(target) == 0) {
        zip_stat_t stat;
        if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            out.resize(stat.size);
            zip_source_read(target, out.data(), stat.size);
        }
        zip_source_close(target);
    } else {
        zip_discard(zip);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

template <typename F>
void Tolerate(F&& read) {
    try {
        read();
    } catch (const tivra::BundleError&) {
        // ignored: refusing a broken bundle is the answer the fuzzer wants
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    std::vector<uint8_t> bytes;
    if (data[0] % 2 == 0) {
        bytes.assign(data + 1, data + size);
    } else {
        bytes = Zip(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    std::shared_ptr<tivra::Bundle> bundle;
    try {
        bundle = tivra::Bundle::FromBytes(std::move(bytes), "fuzz");
    } catch (const tivra::BundleError&) {
        return 0;
    }
    Tolerate([&] { bundle->ComputeVersion(); });
    for (const auto& [name, page] : bundle->Pages()) {
        Tolerate([&] { bundle->LoadPageImage(name); });
    }
    for (const auto& [name, sprite] : bundle->Sprites()) {
        Tolerate([&] { bundle->Get(tivra::SpriteId{bundle->Name(), name}); });
    }
    for (const std::string& name : bundle->SoundNames()) {
        Tolerate([&] { bundle->LoadSound(name); });
    }
    for (const std::string& name : bundle->MusicNames()) {
        Tolerate([&] { bundle->LoadMusic(name); });
    }
    for (const std::string& name : bundle->TextNames()) {
        Tolerate([&] { bundle->ReadText(name); });
    }
    for (const std::string& name : bundle->FontNames()) {
        Tolerate([&] { bundle->ReadFont(name); });
    }
    return 0;
}
