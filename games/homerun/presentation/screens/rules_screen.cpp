// The rules pages of each mode and the pop-up that shows them.
#include "games/homerun/presentation/screens.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBaseball {

using tivra::Ui;

void DerbyScreens::BuildRules(Ui canvas) {
    auto self = tivra::Ref<DerbyScreens>(this);
    // The rules pop-ups, one a mode, made when first wanted.
    Ui rules = canvas.Child("HowToPlay");
    rules.Fill();
    auto* manager = rules.Object()->AddComponent<HowToPlayPopupManager>();
    manager->canvas = tivra::Ref(rules.Object());
    manager->templates = HowToPlayPopupManager::DerbyPages();
    manager->playSound = SoundPlayer();
    manager->translate = [self](const std::string& key) {
        DerbyScreens* s = self.TryGet();
        SystemManager* r = s ? s->root.TryGet() : nullptr;
        return r ? r->Translate(key) : key;
    };
    howToPlay = tivra::Ref(manager);
}

HowToPlayUI* DerbyScreens::HowToPlayFor(int gameMode) {
    HowToPlayPopupManager* manager = howToPlay.TryGet();
    if (!manager) {
        return nullptr;
    }
    manager->Initialize(gameMode);
    if (!manager->CurrentHowToPlayPopup()) {
        // A "GM" the game lacks plays the default game: its rules are the default game's too.
        manager->Initialize(int(GameModeType::Default));
    }
    return manager->CurrentHowToPlayPopup();
}

}  // namespace Tivra3PrimeBaseball
