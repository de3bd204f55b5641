/*
 * Builds the main menu's centrepiece from plain UI shapes, then animates it and starts the menu's
 * sound. HeroArtAssets offers three builders as named templates; ShowHeroArt picks a name, builds
 * that template under the given root and attaches a MainMenuHero. From then on the component moves
 * and fades the whole piece through the RectTransform and CanvasGroup on its top object, until
 * Exit sends it away.
 */
#include "games/slotsdice/ui/main_menu_hero.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/asset_loader.h"
#include "games/common/art/art_library.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using tivra::Color;
using tivra::Ui;
using tivra::Vec2;

namespace {

const char* kHeroPips[6] = {"000010000", "001000100", "001010100", "101000101", "101010101", "101101101"};

void Die(Ui parent, const std::string& name, Vec2 at, float size, int face, float tilt, Color top = kCream) {
    Ui die = parent.Child(name);
    die.At({0.5f, 0.5f}, at, {size, size});
    die.Box({.top = top, .bottom = Color::Hex(0xe9dcc0), .radius = size * 0.18f, .shadow = true, .gloss = 0.3f})
        ->raycastTarget = false;
    die.Object()->SetLocalRotation(tivra::EulerDegrees({0, 0, tilt}));
    const float step = size * 0.28f, pip = size * 0.19f;
    // The nine characters are read row by row from the top left, and a '1' places a pip. For face
    // 2, cells 2 and 6 are set, giving offsets of (1, 1) and (-1, -1) steps: top right and bottom
    // left. `face` has to be 1 to 6, as it indexes the table unchecked.
    for (int p = 0; p < 9; ++p) {
        if (kHeroPips[face - 1][p] != '1') {
            continue;
        }
        Ui dot = die.Child("Pip");
        dot.At({0.5f, 0.5f}, {float(p % 3 - 1) * step, float(1 - p / 3) * step}, {pip, pip});
        dot.Box({.top = kInk, .bottom = kInk, .radius = pip / 2})->raycastTarget = false;
    }
}

// Common top object for the builders. The CanvasGroup is what OnUpdate fades; without it the piece
// would still move but stay fully visible.
Ui HeroBase(Ui parent, const char* name) {
    Ui hero = parent.Child(name);
    hero.Fill();
    hero.Object()->AddComponent<tivra::CanvasGroup>();
    return hero;
}

// A large run of five dice in an arc.
tivra::SceneObject* BuildDiceFan(Ui parent) {
    Ui hero = HeroBase(parent, "HeroDiceFan");
    for (int i = 0; i < 5; ++i) {
        // Offsets run from -2 to 2. The first die sits at (-184, -28) showing 2 and tilted by 12
        // degrees, the middle one at (0, 0) upright, the last at (184, -28) showing 6 and tilted
        // by -12.
        const float off = float(i) - 2;
        Die(hero, "Die" + std::to_string(i + 1), {off * 92, -std::abs(off) * 14}, 78, i + 2, -off * 6);
    }
    return hero.Object();
}

// A little cabinet on three reels showing five, five, five, with a coin on top.
tivra::SceneObject* BuildJackpotCabinet(Ui parent) {
    Ui hero = HeroBase(parent, "HeroJackpot");
    Ui cabinet = hero.Child("Cabinet");
    cabinet.At({0.5f, 0.5f}, {0, -6}, {330, 124});
    cabinet
        .Box({.top = Color::Hex(0xffd54a),
              .bottom = Color::Hex(0xf59e0b),
              .radius = 22,
              .shadow = true,
              .lip = 6,
              .lipColor = Color::Hex(0x9a5b00),
              .gloss = 0.25f})
        ->raycastTarget = false;
    Ui window = cabinet.Child("Window");
    window.At({0.5f, 0.5f}, {0, 2}, {304, 98});
    window.Box({.top = Color::Hex(0x160826), .bottom = Color::Hex(0x2b1149), .radius = 14})->raycastTarget = false;
    for (int i = 0; i < 3; ++i) {
        // The outer reels reach 98 + 41 = 139 from the centre, inside the window's half width of
        // 152.
        Die(window, "Reel" + std::to_string(i + 1), {float(i - 1) * 98, 0}, 82, 5, 0);
    }
    for (int side : {-1, 1}) {
        Die(hero, side < 0 ? "LeftDie" : "RightDie", {float(side) * 205, -34}, 58, side < 0 ? 6 : 1, float(side) * 16);
    }
    if (tivra::SpritePtr coin = Tivra3PrimeCommon::ArtLibrary::Ui("coin")) {
        Ui c = hero.Child("Coin");
        c.At({0.5f, 0.5f}, {0, 78}, {56, 56});
        c.Picture(coin, "CoinPicture")->raycastTarget = false;
    }
    return hero.Object();
}

// A pile of coins with two dice on it.
tivra::SceneObject* BuildCoinPile(Ui parent) {
    Ui hero = HeroBase(parent, "HeroCoinPile");
    tivra::SpritePtr coin = Tivra3PrimeCommon::ArtLibrary::Ui("coin");
    const int rows[] = {6, 5, 3};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < rows[r]; ++c) {
            Ui at = hero.Child("Coin");
            // Centres each row: six coins run from -125 to 125, five from -100 to 100, three from
            // -50 to 50. Coins are 56 wide at a spacing of 50, so they overlap slightly.
            at.At({0.5f, 0.5f}, {(float(c) - float(rows[r] - 1) / 2) * 50, -60 + float(r) * 34}, {56, 56});
            if (coin) {
                at.Picture(coin, "CoinPicture")->raycastTarget = false;
            }
        }
    }
    Die(hero, "Die1", {-40, 60}, 64, 6, -12);
    Die(hero, "Die2", {44, 56}, 64, 6, 10);
    return hero.Object();
}

}  // namespace

std::vector<Tivra3PrimeAppKit::Asset> HeroArtAssets() {
    using Tivra3PrimeAppKit::AssetLoader;
    return {AssetLoader::Template("HeroDiceFan", BuildDiceFan),
            AssetLoader::Template("HeroJackpot", BuildJackpotCabinet),
            AssetLoader::Template("HeroCoinPile", BuildCoinPile)};
}

int PickHeroArt(int count) {
    return tivra::UnseededRandom::Range(0, std::max(0, count - 1));
}

// Returns null when there are no names or no root, when the picked asset is missing or not a
// template, or when its builder makes nothing; callers have to allow for a menu with no hero.
MainMenuHero* ShowHeroArt(const Tivra3PrimeAppKit::AssetLoader& loader, const std::vector<std::string>& names,
                          tivra::SceneObject* heroRoot, SystemManager* root) {
    if (names.empty() || !heroRoot) {
        return nullptr;
    }
    const Tivra3PrimeAppKit::Asset* asset = loader.LoadAsset(names[size_t(PickHeroArt(int(names.size())))]);
    if (!asset || !asset->IsTemplate()) {
        return nullptr;
    }
    return tivra::Instantiate([&]() -> MainMenuHero* {
        tivra::SceneObject* made = asset->build(Ui(heroRoot));
        if (!made) {
            return nullptr;
        }
        auto* hero = made->AddComponent<MainMenuHero>();
        // Set before the callback returns, because OnStart reads it and plays nothing when it is
        // empty.
        hero->root = tivra::Ref<SystemManager>(root);
        return hero;
    });
}

void MainMenuHero::OnStart() {
    SystemManager* r = root.TryGet();
    if (!r) {
        return;
    }
    if (Tivra3PrimeAppKit::AudioManager* audio = r->m_audioManager.TryGet()) {
        m_gameBootHandle = audio->PlaySound(m_gameBootSFX, 0, 0, 0, 0, -1, false);
        // With the start screen skipped, the boot sound still plays but the menu music is not
        // started from here.
        if (r->DataConfig && r->DataConfig->SkipStartScreen.Get()) {
            return;
        }
        // The music waits only if the boot sound really is playing or queued; otherwise it starts
        // at once.
        const float delay = m_gameBootHandle.IsPlayingOrDelayed() ? m_bootMusicDelay : 0;
        audio->PlayMusic(r->m_gameAudio.m_mainMusic, false, delay, 0, true, false, 0);
    }
}

// A negative `exitAge` means not leaving, so repeated calls do not restart the exit.
void MainMenuHero::Exit() {
    if (exitAge < 0) {
        exitAge = 0;
    }
}

void MainMenuHero::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    age += dt;
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    auto* group = Owner().GetComponent<tivra::CanvasGroup>();
    // It floats gently, drops in when it appears and rises away on exit.
    const float in = std::clamp(age / 0.45f, 0.0f, 1.0f);
    // The height is set afresh each frame from the two ages. On entry the extra 60 shrinks with
    // the square of what is left: halfway, at 0.225 s, it is 15. Halfway through the exit, at
    // 0.175 s, 30 is added and the opacity is halved. Opacity multiplies both fades, so leaving
    // during the entry causes no jump.
    float y = 6 * std::sin(age * 1.6f) + 60 * (1 - in) * (1 - in);
    float alpha = in;
    if (exitAge >= 0) {
        exitAge += dt;
        const float out = std::clamp(exitAge / 0.35f, 0.0f, 1.0f);
        y += 120 * out * out;
        alpha *= 1 - out;
    }
    if (rect) {
        rect->anchoredPosition.y = y;
    }
    if (group) {
        group->alpha = alpha;
    }
}

}  // namespace Tivra3PrimeSlotsDice
