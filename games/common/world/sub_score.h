#pragma once
// A line of a game's final score as the end screen and the host show it: its name, the working behind it
// ("4:56 x 1/6 pts") and its points.

#include <string>

namespace Tivra3PrimeCommon {

struct SubScore {
    std::string name;
    std::string description;
    int value = 0;
};

}  // namespace Tivra3PrimeCommon
