/*
 * Turns the manifest's text into a version number and two lists of lines. Parse splits the text,
 * takes the version from the first line and sorts each later line by StaysInFolder; an early
 * return leaves both lists empty and the reason in result.
 */
#include "games/golf/ui/advanced_tips_manifest.h"

#include <cctype>
#include <charconv>

namespace Tivra3PrimeGolf {
namespace {

std::string Trim(const std::string& text) {
    size_t from = 0, to = text.size();
    // isspace is undefined for negative values, which a plain char can hold, hence the cast.
    while (from < to && std::isspace(static_cast<unsigned char>(text[from]))) {
        ++from;
    }
    while (to > from && std::isspace(static_cast<unsigned char>(text[to - 1]))) {
        --to;
    }
    return text.substr(from, to - from);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            if (!line.empty()) {
                lines.push_back(line);
            }
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

bool AdvancedTipsManifest::StaysInFolder(const std::string& raw) {
    const std::string path = Trim(raw);
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find(':') != std::string::npos) {
        return false;  // absolute, a drive, or a scheme ("https:", "file:")
    }
    size_t start = 0;
    // The test is <= so that a trailing separator still yields its empty part: "a/b" passes,
    // "a//b" and "a/" do not.
    while (start <= path.size()) {
        const size_t end = path.find_first_of("/\\", start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "..") {
            return false;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

AdvancedTipsManifest AdvancedTipsManifest::Parse(const std::string& text) {
    AdvancedTipsManifest manifest;
    const std::vector<std::string> lines = Lines(text);
    // The defaults stand here: NoVideos, version -1 and an empty firstLine.
    if (lines.size() < 2) {
        return manifest;
    }
    manifest.firstLine = lines[0];
    if (lines[0].find("version=") == std::string::npos) {
        manifest.result = Result::NoVersion;
        return manifest;
    }
    std::string first = lines[0];
    for (char& c : first) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    for (size_t at = first.find("version="); at != std::string::npos; at = first.find("version=")) {
        first.erase(at, 8);
    }
    const std::string number = Trim(first);
    int version = 0;
    const char* end = number.data() + number.size();
    // from_chars accepts a minus but no plus, so a plus is stepped over: "version=+12" gives 12.
    // Leftover text, as in "12b", or a number too large for int ends as BadVersion.
    const char* from = number.data() + (number.starts_with('+') ? 1 : 0);
    const auto [stop, error] = std::from_chars(from, end, version);
    if (number.empty() || error != std::errc() || stop != end) {
        manifest.result = Result::BadVersion;
        return manifest;
    }
    manifest.result = Result::Read;
    manifest.version = version;
    // Lines are stored as they came; StaysInFolder trims only its own copy.
    for (size_t i = 1; i < lines.size(); ++i) {
        (StaysInFolder(lines[i]) ? manifest.videos : manifest.skipped).push_back(lines[i]);
    }
    return manifest;
}

}  // namespace Tivra3PrimeGolf
