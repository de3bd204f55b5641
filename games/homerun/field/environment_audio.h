#pragma once
// The stadium's sounds by what happened: the crowd's reaction to each billboard and the organ's sting for it, the
// ambience at the start of play, and the sound of each powerup used. Names are keys of the audio manager's
// catalogue.

#include <string>

namespace Tivra3PrimeBaseball {

class EnvironmentAudio {
public:
    enum class CheerType { Small = 0, Medium = 1, Large = 2, Boo = 3, None = 4 };

    static constexpr const char* kCrowdAmbient = "CrowdAmbience";
    static constexpr const char* kOrganAmbient = "AmbientOrgan";

    // How the crowd takes a billboard by its content id: a single a little cheer, a home run the loudest, the
    // minus and out boards a boo.
    static CheerType CheerOf(const std::string& contentId);
    // The cheer of a type; empty for `None`.
    static std::string CheerSound(CheerType type);
    // The organ's sting for a billboard: none for a home run (it has its own sting).
    static std::string OrganSting(const std::string& contentId);
};

}  // namespace Tivra3PrimeBaseball
