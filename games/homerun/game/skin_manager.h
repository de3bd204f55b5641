#pragma once
// Which of the two looks is in force: the partner brand's ("ZW", and any other value) or the product's own ("PN"),
// chosen by the join record's "SK" once the assets are ready. Whatever shows a look listens for the change; one
// set up later reads it at once.

#include <functional>
#include <string>
#include <vector>

namespace Tivra3PrimeBaseball {

class SkinManager {
public:
    static constexpr const char* PN_SKIN = "PN";

    bool IsSkinSet() const { return skinSet; }
    bool IsPN() const { return pn; }
    // Listeners hear the new look; one that throws is logged ("Error while setting skin: ...") and the look stays.
    std::vector<std::function<void(bool isPN)>> OnSkinChanged;
    // A listener set up after the look was chosen hears it at once.
    void WhenSet(std::function<void(bool isPN)> listener);
    void SetSkin(const std::string& skin);

private:
    bool skinSet = false;
    bool pn = false;
};

}  // namespace Tivra3PrimeBaseball
