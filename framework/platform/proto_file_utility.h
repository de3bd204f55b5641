#pragma once
// Offers a file to other apps through the Android link; recorded where there is none.

#include <string>

namespace TivProto {

class ProtoFileUtility {
public:
    static void ShareFile(const std::string& filePath);
    // Writes the text to a file of that plain name in the temporary folder and shares it.
    static void ShareStringAsFile(const std::string& fileName, const std::string& contents);
};

}  // namespace TivProto
