/*
 * Keeps the chosen look and passes it on to listeners, in the order they were added.
 */
#include "games/homerun/game/skin_manager.h"

#include <exception>

#include "engine/core/log.h"

namespace Tivra3PrimeBaseball {

void SkinManager::WhenSet(std::function<void(bool isPN)> listener) {
    if (skinSet) {
        listener(pn);
    }
    OnSkinChanged.push_back(std::move(listener));
}

void SkinManager::SetSkin(const std::string& skin) {
    pn = skin == PN_SKIN;
    // Both flags are set before the loop, so a listener that asks IsPN or IsSkinSet gets the new
    // state.
    skinSet = true;
    for (const auto& listener : OnSkinChanged) {
        try {
            listener(pn);
        } catch (const std::exception& error) {
            tivra::Log::Error(std::string("Error while setting skin: ") + error.what());
        }
    }
}

}  // namespace Tivra3PrimeBaseball
