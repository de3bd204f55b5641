#include "games/lettergrid/ui/ui_root.h"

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
