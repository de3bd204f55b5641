// The start screen: the skin's logo, deck and felt, the intro, the rules and the pause screen opened from
// it, the card style, and the start of a game.

#include "games/common/world/while_alive.h"
#include "games/klondike/ui/klondike_screens.h"

#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/content/video_preload_manager.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/play_sound_on_enable.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/settings_screen.h"
#include "games/klondike/cards/board_view.h"
#include "games/klondike/ui/start_deck.h"
#include "games/klondike/ui/start_screen.h"
#include "games/klondike/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeKlondike {

std::string KlondikeScreens::BackFor(int colorIndex) {
    switch (colorIndex) {
        case 1:
            return "card_back_pn";
        case 2:
        case 6:
            return "card_back_gold";
        case 3:
            return "card_back_pink";
        case 4:
            return "card_back_teal";
        default:
            return "card_back_zw";
    }
}

void KlondikeScreens::RulesKnown(int rules) {
    // The skin and the colour scheme are known with the join record too.
    GameProtoWorld& world = GameWorld();
    if (tivra::Image* l = logo.TryGet()) {
        l->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(world.isPN ? "logo_pn" : "logo_zw");
    }
    if (tivra::Button* cards = cardSelectButton.TryGet()) {
        cards->Owner().SetActive(world.isPN);
    }
    // The 3D deck takes the configured deck colour under the host's own skin.
    if (StartDeck* deck = startDeck.TryGet(); deck && world.isPN && world.DataConfig) {
        deck->Recolor3DDeck(world.DataConfig->ColorIndex.UnprotectedValue());
    }
    if (StartScreen* st = start.TryGet()) {
        if (Tivra3PrimeCommon::PlaySoundOnEnable* sound = st->introSound.TryGet()) {
            sound->soundToPlay = world.isPN ? "IntroAnim_Cardvale" : "IntroAnim";
            sound->play = Tivra3PrimeCommon::WhileAlive(
                this, [](KlondikeScreens& s, const std::string& key) { s.PlayKey(key.c_str()); });
        }
    }
    if (tivra::SceneObject* felt = table.TryGet()) {
        if (auto* r = felt->GetComponent<tivra::SpriteRenderer>()) {
            r->sprite = Tivra3PrimeCommon::ArtLibrary::World(world.isPN ? "bg_felt_pn" : "bg_felt_zw");
        }
    }
    if (rules != 0 && buildHowToPlay) {
        buildHowToPlay(*this, UI::GameRules(rules));
    }
    // The pages' clips are fetched ahead, unless the entry shows the any-card pages.
    TivProto::VideoPreloadManager* preloader = videoPreloader.TryGet();
    if (preloader && !(world.DataConfig && world.DataConfig->DisplayRules.UnprotectedValue() == 1)) {
        preloader->PreloadVideos(world.isPN ? GameProtoWorld::PN_SKIN : GameProtoWorld::ZW_SKIN);
    }
}

void KlondikeScreens::CloseAllPopups() {
    if (auto* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    if (auto* c = confirm.TryGet()) {
        c->Close();
    }
    if (auto* h = howToPlay.TryGet()) {
        h->Owner().SetActive(false);
    }
    if (auto* e = endScreen.TryGet()) {
        e->Owner().SetActive(false);
    }
}

void KlondikeScreens::HideWaitPopup() {
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(false, false);
    }
}

void KlondikeScreens::PlayStartAnimation() {
    introPending = true;
}

void KlondikeScreens::ShowStartScreen() {
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
    }
    if (tivra::SceneObject* c = startCards.TryGet()) {
        c->SetActive(true);
    }
    if (StartDeck* deck = startDeck.TryGet()) {
        deck->SetFocus(true);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    if (StartScreen* st = start.TryGet(); st && introPending) {
        introPending = false;
        st->PlayIntro();
    }
}

void KlondikeScreens::SkipStartScreenAnimation() {
    SkipIntro();
}

// The start screen's entrance runs to its end at once, and its jingle fades out.
void KlondikeScreens::SkipIntro() {
    if (StartScreen* st = start.TryGet()) {
        st->SkipIntro();
    }
    GameWorld().StopIntroSound();
}

void KlondikeScreens::StartPressed() {
    SkipIntro();
    // A player who has never seen the rules, and has no best score yet, sees them first.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const bool highScore = sdk && sdk->GetHighScoreGetter().GetLifetimeHighscore() != 0;
    if (UI::TutorialSeen(Root().howToPlayRules) || highScore || GameWorld().DataConfig->SkipRules) {
        PlayOrChooseCards();
        return;
    }
    PlayKey("SoundHowToPlayButton");
    const bool opened =
        OpenHowToPlay(Tivra3PrimeCommon::WhileAlive(this, [](KlondikeScreens& s) { s.PlayOrChooseCards(); }));
    if (!opened) {
        PlayOrChooseCards();
    }
}

void KlondikeScreens::PlayOrChooseCards() {
    // A new player of the host's own skin picks a card style before the first game.
    StartScreen* st = start.TryGet();
    if (!st || StartScreen::SelectedCardsFirstTime() || !GameWorld().isPN) {
        PlayKey("SoundStartButton");
        BeginGame();
        return;
    }
    st->OpenCardSelect(true);
}

void KlondikeScreens::BeginGame() {
    if (tivra::Button* b = playButton.TryGet()) {
        b->interactable = false;
    }
    if (StartScreen* st = start.TryGet()) {
        st->Hide();
    } else if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
    if (tivra::SceneObject* c = startCards.TryGet()) {
        c->SetActive(false);
    }
    if (StartDeck* deck = startDeck.TryGet()) {
        deck->SetFocus(false);
    }
    // The host answers with the start record; until then the game is being got ready.
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(true, true);
    }
    Root().StartGame();
}

void KlondikeScreens::GameCreated() {
    if (buildBoard && !board) {
        buildBoard(*this);
    }
}

void KlondikeScreens::OpenHowToPlayFromStart() {
    PlayKey("SoundHowToPlayButton");
    OpenHowToPlay(nullptr);
}

bool KlondikeScreens::OpenHowToPlay(std::function<void()> onClose) {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        return false;
    }
    if (!pager->Open(std::move(onClose))) {
        return false;
    }
    UI::SetTutorialSeen(Root().howToPlayRules);
    if (StartScreen* st = start.TryGet()) {
        st->SetToolTipActive(false);
    }
    FocusStartScreen(false);
    return true;
}

void KlondikeScreens::OpenPause() {
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (!s || !s->Open()) {
        return;
    }
    if (StartScreen* st = start.TryGet()) {
        st->SetToolTipActive(false);
    }
    if (!GameWorld().currentGame) {
        FocusStartScreen(false);
    }
}

void KlondikeScreens::SetCardStyle(int style) {
    if (StartScreen* st = start.TryGet()) {
        st->SetCardStyle(style);
    } else {
        StoreCardStyle(style);
    }
}

void KlondikeScreens::StoreCardStyle(int style) {
    PlayerSettings::SetInt(PlayerSettings::kCardType, style);
    if (BoardView* b = board.TryGet()) {
        b->SetStyle(PlayerSettings::CardType(GameWorld().isPN));
    }
}

void KlondikeScreens::FocusStartScreen(bool focused) {
    // The fan of cards on the table would show through beside the popups.
    const bool shown = focused && startScreen && startScreen->ActiveSelf() && !GameWorld().currentGame;
    if (tivra::SceneObject* c = startCards.TryGet(); c && !GameWorld().currentGame) {
        c->SetActive(shown);
    }
    if (StartDeck* deck = startDeck.TryGet(); deck && !GameWorld().currentGame) {
        deck->SetFocus(shown);
    }
}

}  // namespace Tivra3PrimeKlondike
