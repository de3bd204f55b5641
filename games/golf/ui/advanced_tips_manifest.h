#pragma once
// The advanced tips' manifest as the content host publishes it: a first line "version=N", then one video a line,
// each a path below the videos' folder. Lines end in CR LF, CR or LF; empty ones are dropped. A line that would
// leave that folder (a scheme, a leading slash or backslash, a ".." part) is skipped, so that a manifest from outside
// can name nothing but the videos beside it.

#include <string>
#include <vector>

namespace Tivra3PrimeGolf {

struct AdvancedTipsManifest {
    enum class Result {
        Read,       // a version and the videos, none of them perhaps
        NoVideos,   // fewer than two lines: no tips yet, and no error
        NoVersion,  // the first line holds no "version="
        BadVersion  // "version=" with no whole number after it
    };
    Result result = Result::NoVideos;
    int version = -1;
    std::vector<std::string> videos;   // in file order
    std::vector<std::string> skipped;  // lines that would leave the folder
    std::string firstLine;

    bool Failed() const { return result == Result::NoVersion || result == Result::BadVersion; }
    static AdvancedTipsManifest Parse(const std::string& text);
    // A relative path that stays below its folder: no scheme, no leading "/" or "\", no empty or ".." part.
    static bool StaysInFolder(const std::string& path);
};

}  // namespace Tivra3PrimeGolf
