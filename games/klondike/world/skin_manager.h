#pragma once
// The look that the skin and the card style choose: the pictures each card style draws with, and the mip-map bias
// that keeps those pictures sharp while the cards are drawn smaller than painted.

#include <string>
#include <vector>

#include "engine/gfx/sprite.h"

namespace Tivra3PrimeKlondike {

class SkinManager {
public:
    // The bias of the cards' pictures, and of the start screen's logo.
    static constexpr float kCardsMipBias = -0.6f;
    static constexpr float kLogoMipBias = -0.7f;

    // The sprites of one card style, loaded now; missing ones are null.
    struct CardConfig {
        std::string cardAtlas;
        std::vector<std::string> sprites;
    };
    static const CardConfig& CardConfigFor(int style);

    // Every sprite of the stored style's card atlas, biased.
    void SetCardsMipBias(int style);
    // Makes the mip maps of that atlas's pictures in the load, leaving them drawn unbiased until the bias is set:
    // made when the card choice opens, they cost its frame several milliseconds.
    void PrepareCardsMipChain(int style);
    // Sets the bias of every present sprite's texture that differs from it, with a log line for each.
    void SetAtlasMipBias(const std::vector<tivra::SpritePtr>& sprites, float biasLvl);

    std::vector<tivra::SpritePtr> allsprites;
};

}  // namespace Tivra3PrimeKlondike
