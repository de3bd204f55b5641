#pragma once
// Offers a file to other apps through the Android link; recorded where there is none.

#include <string>

namespace TivProto {

class ProtoFileUtility {
public:
    static void ShareFile(const std::string& filePath);
};

}  // namespace TivProto
