// The caller's table: the cards called before on their shelf with the mini-game meter, the card called
// now, its timer wheel, the deck's count and the streak.

#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/card_reveal.h"
#include "games/bingo/ui/card_revealer_containers.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/mini_game_progress_fill.h"
#include "games/bingo/ui/new_card_timer.h"
#include "games/bingo/ui/screen_style.h"
#include "games/bingo/world/bingo_world.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

void BingoScreens::BuildCallerTable(Ui g, BingoScreens* screens) {
    HUD& hud = *screens->hudView;
    // The caller's table: the cards called before on the left, the card called now in the middle, its time and the
    // deck on the right.
    Ui called = g.Child("Called");
    called.At({0.5f, 1}, {0, -164}, {520, 196});
    screens->calledArea = Ref(called.Object());
    hud.plates.push_back(Box(called, Panel(Color::Hex(0x6b1f4f), Color::Hex(0x3d0f30), 24)));
    Ui shelf = called.Child("Shelf");
    shelf.At({0, 0.5f}, {12, -6}, {182, 150});
    Box(shelf, {.top = Color(0, 0, 0, 0.25f), .bottom = Color(0, 0, 0, 0.15f), .radius = 14});
    screens->shelfCaption = TextLabel(shelf.Child("Caption").At({0.5f, 1}, {0, 22}, {182, 22}), "Label", "CALLED", 15,
                                      kDim, tivra::TextAlign::Center);
    screens->shelfCaption->style.autoSize = true;
    screens->shelfCaption->style.minSize = 15;
    // The mini-game meter, when the entry has mini-games: points fill it, a full one opens a game.
    Ui meter = shelf.Child("Meter");
    meter.At({0.5f, 0}, {0, 8}, {166, 22});
    screens->Localize(TextLabel(meter.Child("Caption").At({0, 0.5f}, {0, 0}, {60, 22}), "Label", "BONUS", 15, kGold,
                                tivra::TextAlign::Left),
                      "meter_bonus");
    Ui track = meter.Child("Track");
    track.At({1, 0.5f}, {0, 0}, {100, 10});
    Box(track, {.top = Color(0, 0, 0, 0.5f), .bottom = Color(0, 0, 0, 0.35f), .radius = 5});
    Ui meterFill = track.Child("Fill");
    meterFill.Rect().anchorMin = {0, 0};
    meterFill.Rect().anchorMax = {0, 1};
    meterFill.Rect().pivot = {0, 0.5f};
    meterFill.Rect().sizeDelta = {0, 0};
    auto progress = meter.Add<MiniGameProgressFill>();
    progress->fill = Box(meterFill, {.top = kGold, .bottom = kGoldDeep, .radius = 5});
    // The bar warms from a dull gold to a bright one as it fills.
    progress->emptyColor = Color(0.8f, 0.72f, 0.6f, 1);
    progress->fullColor = Color::White();
    // The meter stands where it was laid, with one board or more.
    progress->_singleBoardOffset = progress->_multiBoardOffset = meter.Rect().anchoredPosition;
    // A bump's burst at the bar's end, and its sparkles above the track.
    Ui burst = track.Child("Burst");
    burst.At({0, 0.5f}, {0, 0}, {26, 26});
    auto flash = burst.Add<tivra::Image>();
    flash->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("sparkle");
    flash->color = Color(1, 0.9f, 0.55f, 1);
    flash->raycastTarget = false;
    progress->_fxBump = Ref(burst.Object());
    burst.Object()->AddComponent<MiniGameProgressFill_AE>()->controller = Ref(progress);
    burst.Object()->SetActive(false);
    progress->sparkleOffsets = {{-8, 12}, {8, 15}, {2, -12}};
    for (size_t i = 0; i < progress->sparkleOffsets.size(); ++i) {
        Ui spark = track.Child("Sparkle" + std::to_string(i + 1));
        spark.At({0, 0.5f}, progress->sparkleOffsets[i], {14, 14});
        auto image = spark.Add<tivra::Image>();
        image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("sparkle");
        image->raycastTarget = false;
        progress->_fxSparkles.emplace_back(spark.Object());
        spark.Object()->SetActive(false);
    }
    hud.miniGameProgressFill = progress;
    meter.Object()->SetActive(false);
    // The called cards: the current one in its slot and those before it on the shelf, taken from the pool.
    screens->currentCardSpot = Ref(called.Child("CurrentSpot").At({0.5f, 0.5f}, kCurrentCardAt, {124, 164}).Object());
    Ui cards = called.Child("CalledCards");
    cards.Fill();
    Ui joining = called.Child("TempCallHolder");
    joining.Fill();
    joining.Object()->SetActive(false);
    auto row = called.Add<DefaultCardRevealerContainer>();
    CardRevealerManager& conveyor = screens->cardRevealerManager;
    conveyor._defaultContainer = row;
    // A card's face at full size; the current card stands a little larger, those before it about half as large.
    conveyor._cardPrefab = RevealerCard::Template(screens, {112, 148});
    row->_cardContainer = Ref(cards.Object());
    row->_tempCallHolder = Ref(joining.Object());
    row->worldUnit = 100;
    // The history runs away from the current card to the left, along the shelf; a new card comes in from the right.
    row->_direction = ERevealDirection::RightToLeft;
    row->_newCardPosition = kCurrentCardAt;
    row->_historyOffset = {131, -6};
    row->_spacing = 38;
    row->_timerOffset = {162, 23};
    row->_newCardScaleMult = 1.1f;
    row->_cardScaleMult = 0.52f;
    row->_randomRot = 2.5f;
    row->revealDistance = 1.5f;
    row->currentState = [screens] {
        const BingoRules* rules = screens->Rules();
        return rules ? rules->CurrentState() : EGameState::Idle;
    };
    // The card cover: while a card power-up runs (the free pick, instant calls) a plate lies over the called card,
    // which waits under it. For instant calls a frame marks the shelf where their cards are dealt.
    {
        Ui cover = called.Child("CardCover");
        cover.At({0.5f, 0.5f}, kCurrentCardAt, {124, 164});
        cover.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
        Box(cover, {.top = Color::Hex(0x8a2d63),
                    .bottom = Color::Hex(0x4a1238),
                    .radius = 14,
                    .borderWidth = 3,
                    .border = kGold,
                    .shadow = true,
                    .gloss = 0.18f});
        auto star = TextLabel(cover.Child("Star").At({0.5f, 0.5f}, {0, 0}, {90, 90}), "Label", "★", 64,
                              Color(kGold.r, kGold.g, kGold.b, 0.85f), tivra::TextAlign::Center);
        star->raycastTarget = false;
        screens->cardRevealerManager._cardCover = Ref(cover.Object());
        cover.Object()->SetActive(false);
        Ui mask = shelf.Child("CoverMask");
        mask.Fill(-3);
        Box(mask, {.top = Color(1, 1, 1, 0.06f),
                   .bottom = Color(1, 1, 1, 0.02f),
                   .radius = 16,
                   .borderWidth = 2.5f,
                   .border = Color(kGold.r, kGold.g, kGold.b, 0.9f)})
            ->raycastTarget = false;
        screens->cardRevealerManager._cardCoverMask = Ref(mask.Object());
        mask.Object()->SetActive(false);
    }
    // Instant calls deal their cards centred on the shelf, over everything else on the table.
    Ui instant = called.Child("InstantCards");
    instant.At({0.5f, 0.5f}, {-157, -2}, {182, 150});
    auto instantRow = instant.Add<InstantCardRevealerContainer>();
    instantRow->_cardContainer = Ref(instant.Object());
    instantRow->_spacing = 58;
    instantRow->_cardScaleMult = 0.52f;
    instantRow->worldUnit = 100;
    conveyor._instantCardContainer = instantRow;
    instant.Object()->SetActive(false);
    // Beside the card: its time on the timer wheel with the seconds left in its middle, then the deck's count.
    Ui side = called.Child("Side");
    side.At({1, 0.5f}, {-10, 0}, {116, 170});
    screens->Localize(TextLabel(side.Child("TimeCaption").At({0.5f, 1}, {0, 2}, {116, 20}), "Label", "TIME", 15, kDim,
                                tivra::TextAlign::Center),
                      "caption_time");
    // The wheel stands beside the current card, where the row places it.
    Ui wheelSpot = called.Child("TimerSpot");
    wheelSpot.At({0.5f, 0.5f}, row->TimerPosition(), {84, 84});
    screens->newCardTimer = Ref(NewCardTimer::Build(wheelSpot));
    screens->newCardTimer->feed = [screens]() {
        NewCardTimerFeed f;
        if (const BingoRules* rules = screens->Rules()) {
            f.gameTimerPaused = rules->IsGameTimerPaused();
            f.activeStreakCount = rules->Run().ActiveStreakCount;
            f.remainingCardsToLoseStreak = rules->Run().RemainingCardsToLoseStreak;
        }
        return f;
    };
    row->_newCardTimer = screens->newCardTimer;
    row->_enableCardTimer = true;
    screens->newCardTimer->Enabled = row->_enableCardTimer;
    Ui deck = side.Child("DeckRow");
    deck.At({0.5f, 1}, {0, -102}, {116, 34});
    CardDisplayHUD& card = *deck.Add<CardDisplayHUD>();
    hud.cardDisplayHUD = Ref(&card);
    card._timerTxt = TextLabel(Ui(screens->newCardTimer->face.Get()).Child("Time").At({0.5f, 0.5f}, {0, 1}, {56, 36}),
                               "Label", "...", 26, kCream, tivra::TextAlign::Center);
    card._timerTxt->style.family = "League Spartan";
    card._timerTxt->style.autoSize = true;
    card._timerTxt->style.minSize = 16;
    Ref<tivra::Label> deckCaption = TextLabel(deck.Child("DeckCaption").At({0, 0.5f}, {2, 0}, {60, 22}), "Label",
                                              "DECK", 15, kDim, tivra::TextAlign::Right);
    deckCaption->style.autoSize = true;
    deckCaption->style.minSize = 15;
    deckCaption->style.wrap = false;
    screens->Localize(deckCaption, "caption_deck");
    card._deckAmountTxt =
        TextLabel(deck.Child("Deck").At({1, 0.5f}, {-4, 0}, {48, 34}), "Label", "", 26, kCream, tivra::TextAlign::Left);
    card._imgDeck = deckCaption;
    Ui streak = side.Child("Streak").At({0.5f, 1}, {0, -138}, {116, 30});
    StreakHUD& streakHUD = *streak.Add<StreakHUD>();
    hud.streakHUD = Ref(&streakHUD);
    streakHUD.text = [screens](const char* key) { return screens->Text(key); };
    streakHUD.txt_Count = TextLabel(streak, "Label", "", 17, kGold, tivra::TextAlign::Center);
    streakHUD.txt_Count->style.autoSize = true;
    streakHUD.txt_Count->style.minSize = 15;
}

}  // namespace Tivra3PrimeLoteria
