// The build's size report step: one report per built bundle, from the bundle build log.
//
//   tivra_bundle_report --manifest FILE --bundles DIR --log FILE --data DIR --out DIR [--hash TEXT]
//
// The manifest lists the bundle names, one a line; DIR/<name>.zip is each bundle.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/tools/asset_bundle_report.h"

int main(int argc, char** argv) {
    std::string manifestPath, bundles, log, data, out, hash;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        std::string value = argv[i + 1];
        if (option == "--manifest") {
            manifestPath = value;
        } else if (option == "--bundles") {
            bundles = value;
        } else if (option == "--log") {
            log = value;
        } else if (option == "--data") {
            data = value;
        } else if (option == "--out") {
            out = value;
        } else if (option == "--hash") {
            hash = value;
        } else {
            std::fprintf(stderr, "bundle report: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (manifestPath.empty() || bundles.empty() || log.empty()) {
        std::fprintf(stderr, "bundle report: --manifest, --bundles and --log are needed\n");
        return 2;
    }
    std::vector<std::string> manifest;
    std::ifstream in(manifestPath);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            manifest.push_back(line);
        }
    }
    try {
        TivProto::AssetBundleReport::projectDataPath = data.empty() ? "." : data;
        // The build's bundle files carry an extension that the names in the log don't.
        for (const std::string& name : manifest) {
            auto size = int64_t(std::filesystem::file_size(std::filesystem::path(bundles) / (name + ".zip")));
            TivProto::AssetBundleReport::ParseBundleReportFromEditorLog(name, size, hash, out, log, {});
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bundle report: %s\n", e.what());
        return 1;
    }
    return 0;
}
