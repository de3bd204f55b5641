// The start screen: the mode and its colours, the intro, the rules and settings opened from it, and the
// start of a game up to the HUD.

#include "games/common/world/while_alive.h"
#include "games/spider/ui/spider_screens.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/format.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/loading_icon.h"
#include "games/common/ui/screen_stack.h"
#include "games/common/ui/settings_screen.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/ui/bg_pattern.h"
#include "games/spider/ui/help_screen.h"
#include "games/spider/ui/logo_anim_player.h"
#include "games/spider/world/game_proto_world.h"
#include "games/spider/world/input_handler.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeSpider {

using Tivra3PrimeCommon::ArtLibrary;

namespace {

// The four schemes follow the number of suits: backgrounds and card backs.
const char* kBackgrounds[] = {"bg_scheme1", "bg_scheme2", "bg_scheme3", "bg_scheme4"};
const char* kBacks[] = {"card_back_pn", "card_back_teal", "card_back_pink", "card_back_gold"};

int SchemeIndex(const GameProtoWorld& world) {
    const int suits = world.DataConfig ? int(world.DataConfig->DistinctSuits.UnprotectedValue()) : 1;
    return std::clamp(suits, 1, 4) - 1;
}

}  // namespace

void SpiderScreens::ModeKnown(int mode) {
    gameMode = mode;
    GameProtoWorld& world = GameWorld();
    ApplyColourScheme();
    if (tivra::Label* l = modeLabel.TryGet()) {
        const int suits = world.DataConfig ? int(world.DataConfig->DistinctSuits.UnprotectedValue()) : 1;
        std::string text = suits == 1 ? "ONE SUIT" : tivra::Format("{0} SUITS", suits);
        if (mode == 1) {
            text = "TURBO  -  " + text;
        } else if (mode == 2) {
            text = "DAILY  -  " + text;
        }
        l->SetText(text);
    }
    if (buildPages && world.DataConfig) {
        buildPages(*this, mode, world.DataConfig->BonusStackCount.UnprotectedValue() > 0);
    }
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        OfferPlayAgain(sdk->GetJoinRecord());
    }
    // The host's own skin has its golden logo; the partner skin the violet one.
    if (tivra::Image* l = logo.TryGet()) {
        l->sprite = ArtLibrary::Ui(world.isPN ? "logo_pn" : "logo");
    }
    // Another skin shows no card choice; its stored style reads as the first.
    if (!world.isPN) {
        PlayerSettings::SetInt(PlayerSettings::kCardType, 0);
    }
}

void SpiderScreens::ApplyColourScheme() {
    GameProtoWorld& world = GameWorld();
    const int k = SchemeIndex(world);
    if (tivra::SpriteRenderer* bg = background.TryGet()) {
        bg->sprite = ArtLibrary::World(kBackgrounds[k]);
    }
    if (BoardView* b = board.TryGet()) {
        b->SetBack(kBacks[k]);
    }
    // Tiles under a board with a bonus column, cobwebs without one.
    if (BGPattern* p = pattern.TryGet()) {
        const bool bonus = !world.DataConfig || world.DataConfig->BonusStackCount.UnprotectedValue() != 0;
        p->SetPattern(bonus ? BGPattern::BGPatternType::Tile : BGPattern::BGPatternType::Cobweb);
    }
}

void SpiderScreens::CloseAllPopups() {
    if (auto* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    if (auto* c = confirm.TryGet()) {
        c->Close();
    }
    if (auto* h = howToPlay.TryGet()) {
        h->CloseQuietly();
    }
    if (HelpScreen* h = help.TryGet(); h && h->IsOpen()) {
        h->OnClickClose();
    }
    if (auto* e = endScreen.TryGet()) {
        e->Owner().SetActive(false);
    }
    if (tivra::SceneObject* c = cardScreen.TryGet()) {
        c->SetActive(false);
        cardScreenOpen = false;
    }
}

void SpiderScreens::ShowStartScreen() {
    ShowScreen(startScreen, startUiScreen, true);
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    // The card styles are the host's own skin's; without them the row closes up round the other two buttons.
    const bool cards = GameWorld().isPN;
    if (tivra::Button* b = cardStyleButton.TryGet()) {
        b->Owner().SetActive(cards);
    }
    const float inner = cards ? 296 : 232;
    if (tivra::Button* b = howToPlayButton.TryGet(); b && b->Owner().Parent()) {
        b->Owner().Parent()->GetComponent<tivra::RectTransform>()->Stretch(0, 0, inner, 0);
    }
    if (tivra::Button* b = settingsButton.TryGet(); b && b->Owner().Parent()) {
        b->Owner().Parent()->GetComponent<tivra::RectTransform>()->Stretch(inner, 0, 0, 0);
    }
    GameWorld().PlayMusic("MusicStartScreen");
    PlayKey("IntroAnim");
    PlayStartAnimation();
}

void SpiderScreens::PlayStartAnimation() {
    for (const auto& a : {bgAnimator, logoAnimator}) {
        if (tivra::Animator* animator = a.TryGet()) {
            animator->speed = 1;
            animator->SetTrigger("Show");
        }
    }
    if (tivra::Button* b = skipButton.TryGet(); b && b->Owner().Parent()) {
        b->Owner().Parent()->SetActive(true);
    }
}

// The intro ends at once: the table and the logo as they stand at its end, the spider in its web, no intro sound.
void SpiderScreens::SkipStartScreenAnimation() {
    for (const auto& a : {bgAnimator, logoAnimator}) {
        if (tivra::Animator* animator = a.TryGet()) {
            animator->speed = 999999;
        }
    }
    ClearSkipButton();
    if (LogoAnimPlayer* l = logoAnim.TryGet()) {
        l->FinishDrop();
    }
    GameWorld().StopIntroSound();
}

void SpiderScreens::ClearSkipButton() {
    if (tivra::Button* b = skipButton.TryGet(); b && b->Owner().Parent()) {
        b->Owner().Parent()->SetActive(false);
    }
}

void SpiderScreens::HideWaitPopup() {
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(false, false);
    }
}

void SpiderScreens::BackgroundGameEnd() {
    if (tivra::Animator* a = bgAnimator.TryGet()) {
        a->speed = 1;
        a->SetTrigger("GameEnd");
    }
}

// The first game of a new player shows the rules first; with the host's own skin the card-style screen follows
// before the game starts, the first time it is pressed whatever the player's best.
void SpiderScreens::StartPressed() {
    GameProtoWorld& world = GameWorld();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // Best scores that have not come in yet count as the largest there is: no player is taken for a new one then.
    const bool highScore =
        sdk && (sdk->GetHighScoreGetter().GetStatus() != Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE ||
                sdk->GetHighScoreGetter().GetLifetimeHighscore() != 0);
    const bool firstCards = world.isPN && !PlayerSettings::GetFlag(PlayerSettings::kSelectedCards, 0);
    if (!UI::TutorialSeen(gameMode) && !highScore) {
        PlayKey("SoundHowToPlayButton");
        if (OpenHowToPlay(Tivra3PrimeCommon::WhileAlive(this, [](SpiderScreens& s) {
                if (!s.GameWorld().currentGame) {
                    if (s.GameWorld().isPN && !PlayerSettings::GetFlag(PlayerSettings::kSelectedCards, 0)) {
                        s.OpenCardScreen(true);
                    } else {
                        s.BeginGame();
                    }
                }
            }))) {
            return;
        }
    }
    if (firstCards) {
        OpenCardScreen(true);
        return;
    }
    BeginGame();
}

void SpiderScreens::BeginGame() {
    if (GameWorld().currentGame) {
        return;
    }
    PlayKey("SoundStartButton");
    for (tivra::Button* b : {playButton.TryGet(), howToPlayButton.TryGet()}) {
        if (b) {
            b->interactable = false;
        }
    }
    if (InputHandler* h = input.TryGet()) {
        h->startButtonPressed = true;
    }
    if (LogoAnimPlayer* l = logoAnim.TryGet()) {
        l->AE_FallSpider();
    }
    ClearSkipButton();
    // The table comes up to full light as the logo goes.
    for (const auto& [a, trigger] : {std::pair{bgAnimator, "MenuEnd"}, std::pair{logoAnimator, "Hide"}}) {
        if (tivra::Animator* animator = a.TryGet()) {
            animator->speed = 1;
            animator->SetTrigger(trigger);
        }
    }
    ShowScreen(startScreen, startUiScreen, false);
    // The host answers with the start record; until then the game is being got ready.
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(true, true);
    }
    Root().StartGame();
}

void SpiderScreens::ActivateHud() {
    if (Tivra3PrimeCommon::UIScreen* s = startUiScreen.TryGet(); s && s->IsOpen()) {
        s->CloseScreen();
    } else if (tivra::SceneObject* o = startScreen.TryGet(); o && !s) {
        o->SetActive(false);
    }
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(true);
    }
    if (tivra::Animator* a = hudAnim.TryGet()) {
        a->SetTrigger("ShowButtons");
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* entry = sdk ? sdk->GetTournamentInfo() : nullptr;
    Tivra3PrimeAPI::PayoutTable table = entry ? entry->payoutTable : Tivra3PrimeAPI::PayoutTable{};
    if (sdk) {
        // A payout table in the join record's text stands for the entry's own.
        table.TryInitFromJoinRecord(sdk->GetJoinRecord());
    }
    const bool payout = !table.payouts.empty();
    if (prizeMeter) {
        prizeMeter->Owner().SetActive(payout);
        if (payout) {
            prizeMeter->Initialize(table);
        }
    }
    if (tivra::SceneObject* e = emblem.TryGet()) {
        e->SetActive(!payout);
    }
    if (score) {
        score->UpdateScoreNow(0);
    }
}

void SpiderScreens::GameCreated() {
    // A tap on the table after the play button, while the game was on its way, skips its deal.
    if (InputHandler* h = input.TryGet(); h && h->skipped && GameWorld().currentGame) {
        GameWorld().currentGame->SkipStartGameSequence();
    }
    if (buildBoard && !board) {
        buildBoard(*this);
    }
    ApplyColourScheme();
    if (BoardView* b = board.TryGet()) {
        b->SetStyle(PlayerSettings::CardType(GameWorld().isPN));
    }
}

bool SpiderScreens::OpenHowToPlay(std::function<void()> onClose) {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager || !pager->Open(std::move(onClose))) {
        return false;
    }
    UI::SetTutorialSeen(gameMode);
    GameWorld().SessionAnalytics.RecordHowToPlayScreen();
    return true;
}

void SpiderScreens::OpenHowToPlayFromStart() {
    PlayKey("SoundHowToPlayButton");
    OpenHowToPlay(nullptr);
}

void SpiderScreens::OpenSettings() {
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    if (!s) {
        return;
    }
    if (s->Open()) {
        CloseTip(openTip);
    }
}

}  // namespace Tivra3PrimeSpider
