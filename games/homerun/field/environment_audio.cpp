#include "games/homerun/field/environment_audio.h"

namespace Tivra3PrimeBaseball {

EnvironmentAudio::CheerType EnvironmentAudio::CheerOf(const std::string& contentId) {
    if (contentId == "bb1b") {
        return CheerType::Small;
    }
    if (contentId == "bb2b" || contentId == "bb3b") {
        return CheerType::Medium;
    }
    if (contentId == "bbhr") {
        return CheerType::Large;
    }
    if (contentId == "bb-1s" || contentId == "bbout") {
        return CheerType::Boo;
    }
    return CheerType::None;
}

std::string EnvironmentAudio::CheerSound(CheerType type) {
    switch (type) {
        case CheerType::Small:
            return "CrowdCheerSmall";
        case CheerType::Medium:
            return "CrowdCheerMed";
        case CheerType::Large:
            return "CrowdCheerLarge";
        case CheerType::Boo:
            return "CrowdBoo";
        case CheerType::None:
            break;
    }
    return "";
}

std::string EnvironmentAudio::OrganSting(const std::string& contentId) {
    if (contentId == "bbhr") {
        return "";
    }
    if (contentId == "bbout") {
        return "Org_Fail";
    }
    if (contentId == "bb-1s") {
        return "Org_Neg1";
    }
    if (contentId == "bb3b") {
        return "Org_B3";
    }
    if (contentId == "bb2b") {
        return "Org_B2";
    }
    return "Org_B1";
}

}  // namespace Tivra3PrimeBaseball
