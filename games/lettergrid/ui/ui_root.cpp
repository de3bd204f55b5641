/*
 * Picks the interface root that fits the screen at start-up and links it to the world, which then
 * hands it out through GetUI. The choice is made once in Init; a later change of the screen's
 * shape does not revisit it. The window getters give null for a link that is not set.
 */
#include "games/lettergrid/ui/ui_root.h"

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "games/lettergrid/ui/game.h"
#include "games/lettergrid/ui/menus.h"
#include "games/lettergrid/ui/options_window.h"

namespace Tivra3PrimeLexitileJumblex {

MenuWindow* UI::Menu() const {
    return _menu.TryGet();
}

GameWindow* UI::Game() const {
    return _game.TryGet();
}

OptionsWindow* UI::Options() const {
    return _options.TryGet();
}

ResultWindow* UI::Result() const {
    return _result.TryGet();
}

HelpWindow* UI::Help() const {
    return _help.TryGet();
}

bool WorldInitializator::IsVerticalWindow() {
    const int h = tivra::Display::Height();
    // The height test comes first and guards the division. 1080 by 1920 gives 0.56, vertical; 1920
    // by 1080 gives 1.78, horizontal.
    return h <= 0 || float(tivra::Display::Width()) / float(h) <= 1;
}

void WorldInitializator::Init() {
    LexitileProtoComp::Init();
    LexitileProtoWorld* world = _lexitileWorld.TryGet();
    UI* vertical = _verticalUI.TryGet();
    UI* horizontal = _horizontalUI.TryGet();
    if (!world || !vertical || !horizontal) {
        return;
    }
    UI* chosen = IsVerticalWindow() ? vertical : horizontal;
    UI* other = chosen == vertical ? horizontal : vertical;
    // The world is given its root before that root is activated.
    world->Init(*chosen);
    if (other != chosen) {
        other->Owner().SetActive(false);
    }
    chosen->Owner().SetActive(true);
}

// The scene root's links to what stands above it.

void LexitileProtoWorld::Init(UI& ui) {
    if (_ui.TryGet() != &ui) {
        _ui = tivra::Ref<UI>(&ui);
    }
}

UI* LexitileProtoWorld::GetUI() const {
    return _ui.TryGet();
}

Game* LexitileProtoWorld::GetGame() const {
    return _game.TryGet();
}

}  // namespace Tivra3PrimeLexitileJumblex
