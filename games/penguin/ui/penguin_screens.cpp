#include "games/penguin/ui/penguin_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/bundles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/services/stored_settings.h"
#include "games/penguin/rules/tuning.h"
#include "games/penguin/world/playground_view.h"
#include "games/penguin/world/sound_table.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeGlaciby {

using tivra::Ref;
using Tivra3PrimeCommon::StoredSettings;

namespace {

void Show(const Ref<tivra::SceneObject>& o, bool shown) {
    if (tivra::SceneObject* s = o.TryGet()) {
        s->SetActive(shown);
    }
}

void SetText(const Ref<tivra::Label>& l, const std::string& text) {
    if (tivra::Label* label = l.TryGet()) {
        label->SetText(text);
    }
}

}  // namespace

int PenguinScreens::SwipeDistanceReading(float inches) {
    // Worked in the whole thousandths of an inch it is kept in, so that a reading half way between two numbers
    // goes to the even one exactly.
    const long low = std::lround(double(kSwipeDistanceMin) * 1000),
               high = std::lround(double(kSwipeDistanceMax) * 1000);
    const long at = std::clamp(std::lround(double(inches) * 1000), low, high);
    const long steps = 9 * (at - low), span = high - low;
    long n = steps / span;
    const long twice = 2 * (steps % span);
    n += twice > span || (twice == span && n % 2 == 0) ? 1 : 0;
    return int(1 + n);
}

void PenguinScreens::Wire() {
    // A launch starts with the glacier heard, whatever the last one's end screen did.
    SetWorldSoundsDb(0);
    WireStartButtons();
    WireSpectatorAndCashOut();
    WireScreens();
    RefreshExtractionButtonPosition();
    if (TimeoutOverlay* overlay = _blizzardOverlay.TryGet()) {
        Ref<PenguinScreens> self(this);
        overlay->startWind = [self]() -> tivra::AudioSource* {
            PenguinScreens* s = self.TryGet();
            return s ? s->PlayOn("SoundBlizzardLoop", 1) : nullptr;
        };
        overlay->windVolume = [] { return Tivra3PrimeCommon::SoundPlayer::SoundVolume; };
    }
}

std::function<void(const char*)> PenguinScreens::SoundByName() {
    Ref<PenguinScreens> self(this);
    return [self](const char* name) {
        if (PenguinScreens* s = self.TryGet()) {
            s->PlaySound(name);
        }
    };
}

void PenguinScreens::WireStartButtons() {
    Ref<PenguinScreens> self(this);
    const auto play = SoundByName();
    if (StartScreen* start = startUi.TryGet()) {
        start->world = world;
        start->openSettings = [self] {
            if (PenguinScreens* s = self.TryGet(); s && s->settings) {
                s->settings->Open();
            }
        };
        start->Bind();
    }
    if (HelpScreen* h = help.TryGet()) {
        h->playSound = play;
        h->onShown = [self] {
            if (PenguinScreens* s = self.TryGet(); s && s->world) {
                s->world->Analytics().RecordInfoScreenOpen();
            }
        };
    }
    if (tivra::Button* b = helpButton.TryGet()) {
        b->onClick.Add(this, [self] {
            if (PenguinScreens* s = self.TryGet(); s && s->help && s->StartScreenTakesInput()) {
                s->PlaySound("SoundGeneralButtonSound");
                s->help->Owner().SetActive(true);
            }
        });
    }
    if (tivra::Button* b = settingsButton.TryGet()) {
        b->onClick.Add(this, [self] {
            if (PenguinScreens* s = self.TryGet(); s && s->settings) {
                s->settings->Open();
            }
        });
    }
}

void PenguinScreens::WireSpectatorAndCashOut() {
    Ref<PenguinScreens> self(this);
    // The spectator's controls: the rival before or after the one watched, and back to the host.
    auto spectate = [this, self](const Ref<tivra::Button>& button, bool next) {
        if (tivra::Button* b = button.TryGet()) {
            b->onClick.Add(this, [self, next] {
                PenguinScreens* s = self.TryGet();
                if (s && s->world && s->world->currentGame && s->world->currentGame->Spectating()) {
                    s->PlaySound("SoundGeneralButtonSound");
                    if (next) {
                        s->world->currentGame->SpectatorNext();
                    } else {
                        s->world->currentGame->SpectatorPrev();
                    }
                }
            });
        }
    };
    spectate(SpectatorPrevButton, false);
    spectate(SpectatorNextButton, true);
    if (tivra::Button* b = _buttonSpectatorExit.TryGet()) {
        b->onClick.Add(this, [self] {
            if (PenguinScreens* s = self.TryGet(); s && s->world) {
                s->world->ReturnToHost();
            }
        });
    }
    if (ExtractionButton* h = cashOut.TryGet()) {
        h->OnButtonPointerDown = [self] {
            PenguinScreens* s = self.TryGet();
            if (s && s->world && s->world->currentGame) {
                s->world->currentGame->HandleExtractionInputStart();
            }
        };
        h->OnButtonPointerUp = [self] {
            PenguinScreens* s = self.TryGet();
            if (s && s->world && s->world->currentGame) {
                s->world->currentGame->HandleExtractionInputEnd();
            }
        };
    }
}

void PenguinScreens::WireScreens() {
    Ref<PenguinScreens> self(this);
    const auto play = SoundByName();
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->playSound = play;
        st->gameRunning = [self] {
            PenguinScreens* s = self.TryGet();
            return s && s->world && s->world->currentGame && s->world->currentGame->GameStarted() &&
                   !s->world->currentGame->GameEnded();
        };
        st->allowedToOpen = [self] {
            PenguinScreens* s = self.TryGet();
            return s && s->world && s->world->CurrentPhase() != GameProtoWorld::Phase::Ending &&
                   s->world->CurrentPhase() != GameProtoWorld::Phase::EndScreen;
        };
        st->onEndGame = [self] {
            PenguinScreens* s = self.TryGet();
            if (s && s->settings) {
                s->settings->CloseQuietly();
            }
            if (s && s->world && s->world->currentGame) {
                s->world->currentGame->EndEarly();
            }
        };
        st->volumesChanged = [self] {
            if (PenguinScreens* s = self.TryGet(); s && s->sound) {
                s->sound->ApplyVolumes();
            }
        };
    }
    if (Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet()) {
        h->playSound = play;
        // The pages' buttons and swipes are the rules screen's: while it has no focus, or an input-block window
        // holds, a press turns and closes nothing.
        h->shouldDiscardInput = [self] {
            PenguinScreens* s = self.TryGet();
            Tivra3PrimeCommon::UIScreen* pages = s ? s->howToPlayUi.TryGet() : nullptr;
            return pages && pages->IsOpen() && pages->ShouldDiscardInput();
        };
        h->onHidden = [self] {
            PenguinScreens* s = self.TryGet();
            if (Tivra3PrimeCommon::UIScreen* pages = s ? s->howToPlayUi.TryGet() : nullptr; pages && pages->IsOpen()) {
                pages->CloseScreen();
            }
        };
        // The last page's PLAY starts the run, however the pages were opened.
        h->onPlay = [self] {
            PenguinScreens* s = self.TryGet();
            if (StartScreen* start = s ? s->startUi.TryGet() : nullptr; start && start->IsOpen()) {
                start->HowToPlayPlayClicked();
            } else if (s && s->world) {
                s->world->StartPressed();
            }
        };
    }
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        // Only the end of the run's points are given on arrival: the babies in a nest count as they land there.
        f->arrive = [self](int points) {
            if (PenguinScreens* s = self.TryGet()) {
                s->landedPoints += points;
            }
        };
        f->target = [self] {
            PenguinScreens* s = self.TryGet();
            tivra::Label* l = s ? s->distanceValue.TryGet() : nullptr;
            if (!l) {
                return tivra::Vec2(120, 1090);
            }
            tivra::RectTransform* r = l->Owner().GetComponent<tivra::RectTransform>();
            const tivra::Canvas* c = s->canvas.TryGet();
            if (!r || !c) {
                return tivra::Vec2(120, 1090);
            }
            const tivra::RectF box = r->ScreenRect();
            return tivra::Vec2(box.x + box.width / 2, box.y + box.height / 2) / c->ScaleFactor();
        };
    }
}

void PenguinScreens::RefreshExtractionButtonPosition() {
    SetExtractionButtonPosition(StoredSettings::GetInt(kExtractionButtonToLeft, 1) == 1);
}

void PenguinScreens::SetExtractionButtonPosition(bool left) {
    tivra::SceneObject* spot = cashOutSpot.TryGet();
    if (!spot) {
        return;
    }
    auto* r = spot->GetComponent<tivra::RectTransform>();
    if (!r) {
        return;
    }
    // Placed by its own outer lower corner, so that on either side it stands as far in from the screen's edge.
    r->anchorMin = r->anchorMax = r->pivot = {left ? 0.0f : 1.0f, 0};
    // On a screen wider than tall the HUD's column stands in the middle; the button goes out to the screen's own
    // corner, under the thumb, and off the lanes round the penguin.
    float outward = 0;
    const tivra::SceneObject* hudObject = hud.TryGet();
    const auto* screen = hudObject ? hudObject->GetComponent<tivra::RectTransform>() : nullptr;
    const auto* column = spot->Parent() ? spot->Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    if (screen && column && column->Rect().width > 0) {
        const tivra::RectF s = screen->ScreenRect(), c = column->ScreenRect();
        const float perUnit = c.width / column->Rect().width;
        if (s.width > s.height && perUnit > 0) {
            outward = std::max(0.0f, (left ? c.x - s.x : s.XMax() - c.XMax()) / perUnit);
        }
    }
    r->anchoredPosition = {left ? 100.0f - outward : -100.0f + outward, 120};
}

void PenguinScreens::ShowStartScreen() {
    // The two brands: the daylight glacier, or the aurora night of the other skin.
    const bool zw = world && world->DataLocker && world->DataLocker->IsZwSkin();
    if (tivra::RoundedBox* b = startBackdrop.TryGet()) {
        tivra::BoxLook look = b->look;
        look.top = zw ? tivra::Color::Hex(0x1b1147) : tivra::Color::Hex(0x2f7fc4);
        look.bottom = zw ? tivra::Color::Hex(0x2bb89a) : tivra::Color::Hex(0xcdeeff);
        b->look = look;
    }
    SetText(title, zw ? "AURORA HOP" : "FLOE HOPPER");
    // The rules teach the mode's own way of scoring.
    const GameModeKind mode = world && world->DataLocker ? world->DataLocker->Mode() : GameModeKind::Infinite;
    // Built again when the mode or the skin changed since.
    if (const int pages = int(mode) * 2 + (zw ? 1 : 0); buildPages && pagesMode != pages) {
        pagesMode = pages;
        buildPages(*this, mode);
        shownHelpPage = -1;
    }
    if (StartScreen* s = startUi.TryGet()) {
        s->OpenScreen();
    } else {
        Show(startScreen, true);
    }
    Show(hud, false);
}

void PenguinScreens::HideStartScreen() {
    StartScreen* s = startUi.TryGet();
    if (!s) {
        Show(startScreen, false);
        return;
    }
    // The pages over it go first, and take their place on the stack with them.
    if (Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet(); h && h->IsOpen()) {
        h->CloseQuietly();
    }
    s->CloseScreen();
}

bool PenguinScreens::StartScreenTakesInput() {
    StartScreen* s = startUi.TryGet();
    return !s || s->ShouldAcceptInput();
}

void PenguinScreens::ShowWaitPopup(bool shown, bool startGame) {
    if (Tivra3PrimeCommon::LoadingIcon* l = loading.TryGet()) {
        l->Show(shown, startGame);
    }
}

void PenguinScreens::RunCreated(GameLogic& logic) {
    if (PlaygroundView* v = view.TryGet()) {
        v->Attach(logic);
    }
    const GameModeKind mode = logic.Mode();
    SetText(distanceCaption, mode == GameModeKind::LastManStanding ? "PENGUINS" : "DISTANCE");
    Show(timerGroup, mode == GameModeKind::Dash);
    if (Timer* t = timer.TryGet(); t && mode == GameModeKind::Dash) {
        t->Initialize(GameConstants::DashGMStartingScore,
                      world.TryGet() && world->DataLocker ? world->DataLocker->ScoreLostPerSecond.Get() : 1);
    }
    Show(rankGroup, false);
    Show(countGroup, false);
    if (ExtractionButton* h = cashOut.TryGet()) {
        h->SetActive(mode == GameModeKind::Infinite);
        h->SetInteractable(false);
        h->SetFillAmount(0);
    }
    if (HowToPlaySplashUIController* splashes = _howToPlaySplash.TryGet()) {
        splashes->skin = world && world->DataLocker ? world->DataLocker->SkinName.Get() : "PN";
        splashes->Initialize(int(mode));
    }
    if (ScoreDisplay* d = scoreDisplay.TryGet()) {
        d->Clear();
    }
    landedPoints = 0;
    RefreshExtractionButtonPosition();
    // Payout mode shows the prize the score holds (the infinite and infinite dash runs).
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    const bool payout =
        info && info->IsPayoutModeEnabled() && (mode == GameModeKind::Infinite || mode == GameModeKind::InfiniteDash);
    // The toasts stack under the HUD's panel, and under the prize meter where it stands below the panel.
    if (UIToastQueueController* q = toasts.TryGet()) {
        if (auto* r = q->Owner().GetComponent<tivra::RectTransform>()) {
            r->anchoredPosition.y = payout ? kToastsTopUnderMeter : kToastsTop;
        }
    }
    if (Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet()) {
        p->Owner().SetActive(payout);
        if (payout) {
            p->playSound = [self = Ref<PenguinScreens>(this)](const char* key) {
                if (PenguinScreens* s = self.TryGet()) {
                    s->PlaySound(key);
                }
            };
            p->Initialize(info->payoutTable);
        }
    }
}

void PenguinScreens::ShowHud(bool shown) {
    Show(hud, shown);
}
void PenguinScreens::SetWaitingForPlayersMessageVisible(bool shown) {
    Show(_waitingForPlayersMessageGO, shown);
}

void PenguinScreens::SetWaitingForPlayersCount(int ready, int total) {
    SetText(_waitingForPlayersMessageTxt, tivra::Format("Waiting for players...\n{0} / {1}", ready, total));
}

void PenguinScreens::SetSpectatorModeGOsVisible(bool shown) {
    Show(_spectatorModeGOs, shown);
}

void PenguinScreens::SetTapToStartVisible(bool shown) {
    Show(_tapToStartMessageGroup, shown);
}
void PenguinScreens::ShowHowToPlaySplash(bool shown) {
    if (HowToPlaySplashUIController* splashes = _howToPlaySplash.TryGet()) {
        splashes->SetTargetSplashScreenVisible(shown);
    }
}

void PenguinScreens::DisplayLostLootPopup(bool shown, bool ticketPlaced) {
    Show(_lostLootGO, shown);
    if (!shown) {
        return;
    }
    // One of three presentations, each with its own words and its own way in.
    static constexpr const char* kFound[] = {
        "A PROMO TICKET is hidden somewhere ahead.\nFind it!",
        "Someone dropped a PROMO TICKET on this glacier.\nHop onto it to keep it!",
        "A PROMO TICKET blew onto the ice ahead.\nGrab it before the blizzard does!",
    };
    static constexpr const char* kNone[] = {
        "No promo ticket on this level.\nJust hop your best!",
        "The glacier holds no promo ticket this time.\nHop as far as you can!",
        "No ticket blew in today.\nThe rows are all yours!",
    };
    lostLootStyle = tivra::UnseededRandom::Range(0, 3);
    lostLootAge = 0;
    SetText(lostLootText, ticketPlaced ? kFound[lostLootStyle] : kNone[lostLootStyle]);
    AnimateLostLoot(0);
}

void PenguinScreens::AnimateLostLoot(float dt) {
    tivra::SceneObject* loot = _lostLootGO.TryGet();
    if (!loot || !loot->ActiveSelf() || lostLootAge < 0) {
        return;
    }
    lostLootAge = std::min(lostLootAge + dt, kLostLootEntrance);
    const float t = lostLootAge / kLostLootEntrance;
    // Out-back: a little past its place, then back.
    const float u = t - 1;
    const float back = 1 + 2.7f * u * u * u + 1.7f * u * u;
    auto* rect = loot->GetComponent<tivra::RectTransform>();
    switch (lostLootStyle) {
        case 0:  // drops in from above
            rect->anchoredPosition = {0, 420 * (1 - back)};
            loot->SetLocalScale(1.0f);
            break;
        case 1:  // slides in from the side
            rect->anchoredPosition = {-620 * (1 - back), 0};
            loot->SetLocalScale(1.0f);
            break;
        default:  // pops up from small
            rect->anchoredPosition = {0, 0};
            loot->SetLocalScale(std::max(0.05f, back));
            break;
    }
    if (lostLootAge >= kLostLootEntrance) {
        lostLootAge = -1;
    }
}

void PenguinScreens::SetIngameHUD() {
    if (ExtractionButton* h = cashOut.TryGet()) {
        h->SetInteractable(true);
        h->SetPointerArrowActive(false);
    }
}

void PenguinScreens::ShowCashOutArrow(bool shown) {
    if (ExtractionButton* h = cashOut.TryGet()) {
        h->SetPointerArrowActive(shown);
    }
}

void PenguinScreens::SetSettingsButtonVisible(bool shown) {
    if (tivra::Button* b = settingsButton.TryGet()) {
        b->Owner().SetActive(shown);
    }
}

void PenguinScreens::SetMovingObstaclesVisibility(bool visible) {
    if (PlaygroundView* v = view.TryGet()) {
        v->SetMovingObstaclesVisibility(visible);
    }
}

void PenguinScreens::Banner(const std::string& text, float size, bool quick) {
    if (UIBasicMessage* m = uiMessage.TryGet()) {
        if (quick) {
            m->DisplayMessageQuick(text);
        } else {
            m->DisplayMessageLong(text, size);
        }
    }
}

void PenguinScreens::ClearBanner() {
    if (UIBasicMessage* m = uiMessage.TryGet()) {
        m->ClearMessage();
    }
}

void PenguinScreens::SetTimerRunning(bool running) {
    GameProtoWorld* w = world.TryGet();
    const GameLogic* game = w ? w->currentGame.get() : nullptr;
    Timer* t = timer.TryGet();
    if (!game || !t || game->Mode() != GameModeKind::Dash) {
        return;
    }
    if (running) {
        t->SetRunning(game->DashStart());
    } else {
        t->StopRunning(game->Now());
    }
}

void PenguinScreens::DisplayToastMessage(const std::string& text, float extra) {
    if (UIToastQueueController* q = toasts.TryGet()) {
        q->EnqueueToast(text, extra);
    }
}

void PenguinScreens::KillToasts() {
    if (UIToastQueueController* q = toasts.TryGet()) {
        q->KillToasts();
    }
}

void PenguinScreens::ClearHud() {
    ClearBanner();
    if (UIDeathTipMessage* tip = deathTipMessage.TryGet()) {
        tip->ClearMessage();
    }
    for (const Ref<tivra::Label>& c : _deathCallouts) {
        if (tivra::Label* l = c.TryGet(); l && l->Owner().Parent()) {
            l->Owner().Parent()->SetActive(false);
        }
    }
    shownCallout = -1;
    if (Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet()) {
        st->CloseQuietly();
    }
    if (ExtractionButton* h = cashOut.TryGet()) {
        h->SetActive(false);
    }
    Show(_tapToStartMessageGroup, false);
    KillToasts();
}

tivra::Vec2 PenguinScreens::OnCanvas(tivra::Vec3 at) const {
    PlaygroundView* v = view.TryGet();
    return Tivra3PrimeCommon::WorldOnCanvas(v ? v->camera : Ref<tivra::Camera>(), canvas, at);
}

void PenguinScreens::SpawnFlyoff(int value, const std::string&) {
    // They rise from just under the banner that names them, once the banner has been laid out.
    pendingFlyouts.push_back(value);
}

void PenguinScreens::SpawnPendingFlyouts() {
    Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet();
    const tivra::Label* b = banner.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    if (pendingFlyouts.empty() || !f || !c || c->ScaleFactor() <= 0) {
        return;
    }
    tivra::Vec2 at{270, 600};
    if (const auto* r =
            b && b->Owner().ActiveInHierarchy() ? b->Owner().GetComponent<tivra::RectTransform>() : nullptr) {
        const tivra::RectF box = r->ScreenRect();
        at = tivra::Vec2(box.x + box.width / 2, box.y) / c->ScaleFactor() - tivra::Vec2(0, 40);
    }
    for (int value : pendingFlyouts) {
        f->Spawn(value, at, true, true, 1.2f);
    }
    pendingFlyouts.clear();
}

bool PenguinScreens::PrizeHeldByShownScore() {
    Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    const Tivra3PrimeAPI::TournamentInfo* info = sdk ? sdk->GetTournamentInfo() : nullptr;
    if (!p || !p->Owner().ActiveSelf() || !info) {
        return false;
    }
    p->UpdateScoreDisplay(std::max(0, scoreDisplay.TryGet() ? scoreDisplay->DisplayValue() : 0));
    return p->IsLastScoreUpdateGettingNewPrize;
}

void PenguinScreens::SpawnScoreEffect(int value, tivra::Vec3 at, const std::string&) {
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->Spawn(value, OnCanvas(at), true, false);
    }
}

void PenguinScreens::SpawnTextEffect(const std::string& text, tivra::Vec3 at) {
    tivra::Label* l = textFlyout.TryGet();
    if (!l) {
        return;
    }
    l->SetText(text);
    l->Owner().SetActive(true);
    textFlyoutAt = at;
    textFlyoutLeft = kTextFlyoutSeconds;
}

void PenguinScreens::ArrangeTopPanel() {
    // From the right (clear of the settings button when it shows): the time score, the rank, the penguins.
    const tivra::Button* b = settingsButton.TryGet();
    float right = b && b->Owner().ActiveSelf() ? 136.0f : 24.0f;
    const std::pair<Ref<tivra::SceneObject>, float> slots[] = {{timerGroup, 140}, {rankGroup, 90}, {countGroup, 90}};
    // Laid out again only when what shows changes.
    int shown = right > 24 ? 1 : 0;
    for (size_t k = 0; k < std::size(slots); ++k) {
        const tivra::SceneObject* g = slots[k].first.TryGet();
        shown |= g && g->ActiveSelf() ? 2 << k : 0;
    }
    if (shown == topPanelShown) {
        return;
    }
    topPanelShown = shown;
    for (const auto& [group, width] : slots) {
        tivra::SceneObject* g = group.TryGet();
        auto* rect = g && g->ActiveSelf() ? g->GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        rect->Stretch(kTopPanelWidth - right - width, 0, right, 0);
        right += width + 8;
    }
    // The distance keeps the rest of the panel.
    tivra::Label* d = distanceValue.TryGet();
    if (auto* rect = d && d->Owner().Parent() ? d->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr) {
        rect->Stretch(24, 10, std::max(right, 136.0f), 44);
    }
}

void PenguinScreens::ClearDeathCallout() {
    if (shownCallout >= 0 && shownCallout < int(_deathCallouts.size())) {
        if (tivra::Label* l = _deathCallouts[size_t(shownCallout)].TryGet(); l && l->Owner().Parent()) {
            l->Owner().Parent()->SetActive(false);
        }
    }
    shownCallout = -1;
}

int PenguinScreens::CalloutIndex(ECharacterAction death) {
    switch (death) {
        case ECharacterAction::DeathByChasm:
            return 0;
        case ECharacterAction::DeathByDrown:
            return 1;
        case ECharacterAction::DeathByCarCollision:
            return 2;
        case ECharacterAction::DeathByTrainCollision:
            return 3;
        default:
            return 4;
    }
}

void PenguinScreens::DisplayDeathCallout(ECharacterAction death, const std::string& text) {
    const int index = CalloutIndex(death);
    if (index >= int(_deathCallouts.size())) {
        return;
    }
    if (tivra::Label* l = _deathCallouts[size_t(index)].TryGet(); l && l->Owner().Parent()) {
        l->SetText(text);
        l->Owner().Parent()->SetActive(true);
        l->Owner().Parent()->SetLocalScale(0.6f);
        shownCallout = index;
        calloutAge = 0;
    }
}

void PenguinScreens::DisplayDeathTip(const std::string& text, bool withCashOut) {
    if (UIDeathTipMessage* tip = deathTipMessage.TryGet()) {
        tip->SetExtractionButtonVisible(withCashOut);
        tip->DisplayMessage(text);
    }
}

void PenguinScreens::ShowHowToPlay(std::function<void()> closed) {
    Tivra3PrimeCommon::HowToPlayPager* h = howToPlay.TryGet();
    if (!h) {
        if (closed) {
            closed();
        }
        return;
    }
    // The pages go on the stack over the start screen, which waits without its focus until they close.
    if (h->Open(std::move(closed))) {
        if (Tivra3PrimeCommon::UIScreen* pages = howToPlayUi.TryGet()) {
            pages->OpenScreen();
        }
    }
}

void PenguinScreens::ShowEndScreen(const GameScore& score, GameModeKind mode, std::function<void()> submit) {
    tivra::Canvas* c = canvas.TryGet();
    if (!c) {
        submit();
        return;
    }
    Show(hud, false);
    // The rows of the mode's score, as the end screen words them (the sub-scores the host gets keep their own).
    struct Row {
        std::string title, description;
        int value;
    };
    std::vector<Row> rows;
    // The rows add up to the final score: a dash's distance has its row beside the time score.
    if (const auto* dash = dynamic_cast<const DashGameScore*>(&score)) {
        rows.push_back({"Time Score", "", dash->TimeScore});
        rows.push_back({"Distance", "", dash->DistanceScore});
    } else if (const auto* infiniteDash = dynamic_cast<const InfiniteDashGameScore*>(&score)) {
        rows.push_back({"Distance", "", infiniteDash->DistanceScore});
    } else if (const auto* infinite = dynamic_cast<const InfiniteGameScore*>(&score)) {
        const GameProtoWorld* w = world.TryGet();
        const GameDataLocker* config = w ? w->DataLocker.get() : nullptr;
        const int extracted = config ? config->ScorePerExtractedFollower.Get() : 0;
        const int rescued = config ? config->ScorePerRescuedFollower.Get() : 0;
        rows.push_back({"Distance", "", infinite->Distance});
        // The count in bold, the points a baby at four fifths of the size.
        const auto each = [](int count, int points) {
            return "<b>" + tivra::Format("{0} x ", count) + "</b><size=80%>" + tivra::Format("{0} pts", points);
        };
        rows.push_back({"Cashed out babies", each(infinite->FollowersExtractedCount, extracted),
                        infinite->FollowersExtractedScore});
        rows.push_back(
            {"Babies in nest", each(infinite->FollowersRescuedCount, rescued), infinite->FollowersRescuedScore});
        if (infinite->CrashOutScore != 0) {
            rows.push_back({"Crash Out", "", infinite->CrashOutScore});
        }
    } else if (const auto* lastPenguin = dynamic_cast<const LastManStandingGameScore*>(&score)) {
        rows.push_back({"Distance", "", lastPenguin->Distance});
    }
    Tivra3PrimeCommon::EndScreenOptions options;
    options.rows.clear();
    for (const Row& row : rows) {
        options.rows.push_back(row.title);
    }
    options.panel.top = tivra::Color::Hex(0x1d4f8a);
    options.panel.bottom = tivra::Color::Hex(0x0d2650);
    options.panel.border = tivra::Color::Hex(0xa8e2ff);
    options.newDailySound = "SoundNewDailyHighScoreReached";
    options.newLifetimeSound = "SoundNewLifetimeHighScoreReached";
    // A best that the run beats counts up to the run's score in its row.
    options.newBestShown = true;
    // A baby row's points, at 80%, still 15 pixels on a 540 x 960 screen (whose canvas draws at about 0.82).
    options.detailSize = 24;
    // The card holds the mode's rows and no more: four fill it, each one fewer takes a row's height off.
    constexpr float kRowPitch = 56;
    options.size.y -= kRowPitch * float(std::max(0, 4 - int(rows.size())));
    // Each row's loop runs while it counts up.
    options.subtotalSound = "SmallScoreLoop";
    options.finalSound = "SmallScoreLoop";
    // The best scores count up the same way, with the bigger loop.
    options.bestSound = "BigScoreLoop";
    Tivra3PrimeCommon::EndScreen* e = Tivra3PrimeCommon::EndScreen::Build(tivra::Ui(&c->Owner()), options);
    endScreen = Ref(e);
    endLandscape = -1;
    Ref<PenguinScreens> self(this);
    Ref<Tivra3PrimeCommon::EndScreen> card(e);
    e->playLoop = [self, card](const char* key) -> std::function<void()> {
        PenguinScreens* s = self.TryGet();
        Tivra3PrimeCommon::EndScreen* on = card.TryGet();
        return s && on ? s->PlayLoop(key, on->Owner()) : std::function<void()>();
    };
    e->playSound = [self](const char* key) {
        if (PenguinScreens* s = self.TryGet()) {
            s->PlaySound(key);
        }
    };
    e->playMusic = [self](const char* music) {
        if (PenguinScreens* s = self.TryGet()) {
            s->PlayMusic(music);
        }
    };
    const char* title = !score.Won                              ? "GAME OVER"
                        : mode == GameModeKind::Infinite        ? "CASHED OUT!"
                        : mode == GameModeKind::LastManStanding ? "LAST ONE STANDING!"
                                                                : "FINISHED!";
    e->SetTitle(title);
    for (size_t row = 0; row < rows.size(); ++row) {
        e->SetRow(row, rows[row].value, rows[row].description);
    }
    e->SetFinal(score.TotalScore);
    e->onSubmit = [submit] { submit(); };
    // The glacier falls silent behind the card; the card's own sounds play on.
    SetWorldSoundsDb(tivra::Mixer::kSilentDb);
    e->Show(true);
    PlaySound("SoundEndScreenOpen");
}

void PenguinScreens::PlaySound(const std::string& name) {
    PlayOn(name, 1);
}

tivra::AudioSource* PenguinScreens::PlayOn(const std::string& name, float pitch) {
    Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet();
    const std::string_view asset = SoundAssetFor(name);
    tivra::AudioSource* source = s && !asset.empty() ? s->Play(asset, 0, 1, pitch) : nullptr;
    // The player's voices take turns, so each sound sets its own group.
    if (source) {
        source->SetGroup(MixerGroupFor(name));
    }
    return source;
}

std::function<void()> PenguinScreens::PlayLoop(const std::string& name, tivra::SceneObject& parent) {
    const Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet();
    const std::string_view asset = SoundAssetFor(name);
    auto bundle = s ? tivra::Bundles::Find(s->bundle) : nullptr;
    if (!bundle || asset.empty() || !bundle->HasSound(asset) || Tivra3PrimeCommon::SoundPlayer::SoundVolume <= 0) {
        return [] {};
    }
    auto* source = parent.CreateChild(name)->AddComponent<tivra::AudioSource>();
    source->SetClip(bundle->Get(tivra::SoundId{s->bundle, asset}));
    source->SetLoop(true);
    source->SetVolume(Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    source->Play();
    return [playing = Ref(source)] {
        if (tivra::AudioSource* loop = playing.TryGet()) {
            loop->Stop();
            tivra::Destroy(&loop->Owner());
        }
    };
}

void PenguinScreens::PlayMusic(const std::string& music) {
    Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet();
    const std::string_view asset = MusicAssetFor(music);
    if (s && !asset.empty()) {
        s->PlayMusic(asset);
    }
}

void PenguinScreens::ReadRunSounds() {
    // Each is decoded once and kept by the bundle, which hands the same clip to whatever plays it: the rows' loops
    // and the run's music. One that can't be read is left for the run, which plays without it as before.
    if (const Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
        const std::string_view loops[] = {SoundAssetFor("SoundRoadAmbience"), SoundAssetFor("SoundWaterAmbience")};
        const std::string_view music[] = {MusicAssetFor("MusicInGame")};
        s->ReadAhead(loops, music);
    }
}

void PenguinScreens::StopMusic() {
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
        s->StopMusic();
    }
}

void PenguinScreens::OnLateUpdate() {
    // While a run waits to start by itself, the settings say how long it will wait; the countdown and a tap that
    // starts the run take that line away.
    Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet();
    GameProtoWorld* w = world.TryGet();
    if (!st || !st->IsOpen() || !w || !settingsStartTime) {
        return;
    }
    const int seconds =
        std::max(0, int(std::ceil(w->PreGameRemaining() - float(ShippedTuning().GameStartCountdownSteps))));
    if (tivra::Label* body = st->body.TryGet()) {
        body->SetText(tivra::Format("Game will automatically start in\n<size=120%>{0} seconds!", seconds));
    }
}

void PenguinScreens::CloseSettings(bool instant) {
    Tivra3PrimeCommon::SettingsScreen* st = settings.TryGet();
    if (!st || !st->IsOpen()) {
        return;
    }
    if (instant) {
        st->CloseQuietly();
    } else {
        st->Close();
    }
}

void PenguinScreens::FollowPager() {
    Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet();
    if (!pager) {
        return;
    }
    if (pager->IsOpen() && pager->Page() != shownHelpPage && pager->Page() < int(helpPages.size())) {
        shownHelpPage = pager->Page();
        if (Tivra3PrimeCommon::HelpPageVideo* page = helpPages[size_t(shownHelpPage)].TryGet()) {
            page->OnShow();
        }
    }
    if (helpOpen && !pager->IsOpen()) {
        shownHelpPage = -1;
        for (auto& p : helpPages) {
            if (Tivra3PrimeCommon::HelpPageVideo* page = p.TryGet()) {
                page->StopVideo();
            }
        }
    }
    helpOpen = pager->IsOpen();
}

void PenguinScreens::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    // The screen may turn: the button keeps to its corner, and on a wide screen, where the view stands the penguin
    // lower, the line that asks for the first touch stands under it rather than across it.
    RefreshExtractionButtonPosition();
    if (tivra::SceneObject* tap = _tapToStartMessageGroup.TryGet()) {
        if (auto* r = tap->GetComponent<tivra::RectTransform>()) {
            r->anchoredPosition.y = tivra::Display::Width() > tivra::Display::Height() ? 150.0f : 340.0f;
        }
    }
    FollowPager();
    AnimateLostLoot(dt);
    SpawnPendingFlyouts();
    FitEndScreen();
    AnimateCallout(dt);
    AnimateTextFlyout(dt);
    GameProtoWorld* w = world.TryGet();
    GameLogic* game = w ? w->currentGame.get() : nullptr;
    if (!game) {
        return;
    }
    const float now = w->GameTime();
    const int distance =
        game->Mode() == GameModeKind::LastManStanding ? game->AlivePlayerCount() : game->RoundedDistance();
    ShowScore(*w, *game, distance);
    if (Timer* t = timer.TryGet()) {
        t->Show(now);
    }
    ShowRoundPanels(*game);
    ShowCashOut(*game);
    ThickenFrost(*game, now, dt);
}

void PenguinScreens::FitEndScreen() {
    // On a screen wider than high the end card stands beside its title and buttons, at a size to read.
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        static constexpr const char* kEndSpots[] = {"Card", "TitleSpot", "SubmitSpot", "PlayAgainSpot"};
        if (const int wide = tivra::Display::Width() > tivra::Display::Height() ? 1 : 0; wide != endLandscape) {
            endLandscape = wide;
            e->SetLandscape(wide == 1);
            // The places the wide layout gives, which a narrow wide screen draws in towards the middle.
            for (size_t k = 0; k < std::size(kEndSpots); ++k) {
                const tivra::SceneObject* spot = e->Owner().Find(kEndSpots[k]);
                endSpotPlaces[k] = spot ? spot->GetComponent<tivra::RectTransform>()->anchoredPosition : tivra::Vec2(0);
            }
        }
        // Beside them, a card of many rows stands smaller to keep within the screen's height; on a screen only a
        // little wider than high (4:3) the card, the title and the buttons all stand smaller and closer, whole.
        tivra::SceneObject* card = e->Owner().Find("Card");
        auto* area = e->Owner().GetComponent<tivra::RectTransform>();
        if (card && area && endLandscape == 1) {
            const tivra::Vec2 cardSize = card->GetComponent<tivra::RectTransform>()->sizeDelta;
            const float room = area->Rect().height - 40;
            const float fitHeight = cardSize.y > room && cardSize.y > 0 ? room / cardSize.y : 1.0f;
            // Half the width the layout spans from the middle: the card's outer edge, the title's (500 wide).
            const float half = std::max(std::abs(endSpotPlaces[0].x) + cardSize.x * fitHeight / 2,
                                        std::abs(endSpotPlaces[1].x) + 250.0f);
            const float k = half > 0 ? std::clamp((area->Rect().width / 2 - 20) / half, 0.3f, 1.0f) : 1.0f;
            for (size_t n = 0; n < std::size(kEndSpots); ++n) {
                if (tivra::SceneObject* spot = e->Owner().Find(kEndSpots[n])) {
                    spot->GetComponent<tivra::RectTransform>()->anchoredPosition = endSpotPlaces[n] * k;
                    spot->SetLocalScale(n == 0 ? fitHeight * k : k);
                }
            }
        }
    }
}

void PenguinScreens::AnimateCallout(float dt) {
    // A callout pops up, a little past its size and back.
    if (shownCallout >= 0 && shownCallout < int(_deathCallouts.size()) && calloutAge < kCalloutPop) {
        calloutAge = std::min(calloutAge + dt, kCalloutPop);
        const float u = calloutAge / kCalloutPop - 1;
        const float back = 1 + 2.7f * u * u * u + 1.7f * u * u;
        if (tivra::Label* l = _deathCallouts[size_t(shownCallout)].TryGet(); l && l->Owner().Parent()) {
            l->Owner().Parent()->SetLocalScale(0.6f + 0.4f * back);
        }
    }
}

void PenguinScreens::AnimateTextFlyout(float dt) {
    if (textFlyoutLeft > 0) {
        textFlyoutLeft -= dt;
        if (tivra::Label* l = textFlyout.TryGet()) {
            textFlyoutAt.y += dt * 0.8f;
            auto* r = l->Owner().GetComponent<tivra::RectTransform>();
            const tivra::Canvas* c = canvas.TryGet();
            auto* whole = c ? c->Owner().GetComponent<tivra::RectTransform>() : nullptr;
            if (r && whole) {
                // The label's box is centred on the canvas's lower left; the words stand on the point they rise
                // from, over the penguin's head rather than across it.
                r->anchoredPosition = OnCanvas(textFlyoutAt) + tivra::Vec2(0, kTextFlyoutLift);
            }
            l->Owner().SetActive(textFlyoutLeft > 0);
        }
    }
}

void PenguinScreens::ShowScore(GameProtoWorld& w, GameLogic& game, int distance) {
    if (ScoreDisplay* d = scoreDisplay.TryGet()) {
        // The score is the distance, and in the infinite mode the babies in a nest and the end of the run's
        // points that have flown in.
        const int before = d->DisplayValue();
        d->SetValue("Distance", distance);
        if (game.Mode() == GameModeKind::Infinite) {
            d->SetValue("FollowersRescued", game.FollowersRescued() * w.DataLocker->ScorePerRescuedFollower.Get());
            d->SetValue("Landed", landedPoints);
        }
        if (const int shown = d->DisplayValue(); shown != before) {
            // The last penguin standing has no score to show: its panel counts the penguins still hopping.
            if (game.Mode() == GameModeKind::LastManStanding) {
                d->OverrideText(tivra::Format("{0}/{1}", shown, game.TotalPlayerCount()));
            }
            if (Tivra3PrimeCommon::PrizeMeter* p = prizeMeter.TryGet(); p && p->Owner().ActiveSelf()) {
                p->UpdateScoreDisplay(std::max(0, shown));
            }
        }
    }
}

void PenguinScreens::ShowRoundPanels(GameLogic& game) {
    // In a round: the rank of a race, and the penguins still hopping.
    const bool inRound = game.TotalPlayerCount() > 1;
    Show(rankGroup, inRound && (game.Mode() == GameModeKind::Dash || game.Mode() == GameModeKind::InfiniteDash) &&
                        (game.Rank().first > 0 || game.RankInDoubt()));
    Show(countGroup, inRound && game.Mode() != GameModeKind::LastManStanding);
    if (UICounterDisplay* rank = _rankDisplay.TryGet()) {
        if (game.RankInDoubt()) {
            rank->SetValue("?");
        } else if (game.Rank().first > 0) {
            rank->SetValue(game.Rank().first, game.Rank().second);
        }
    }
    if (UICounterDisplay* count = _penguinCountDisplay.TryGet()) {
        count->SetValue(game.AlivePlayerCount(), game.TotalPlayerCount());
    }
    ArrangeTopPanel();
}

void PenguinScreens::ShowCashOut(GameLogic& game) {
    if (ExtractionButton* h = cashOut.TryGet()) {
        h->SetFillAmount(game.ExtractionFill());
        if (game.Local().IsDead() || game.GameEnded()) {
            h->SetInteractable(false);
        }
        if (game.Local().IsDead()) {
            h->SetRingToRed();
        }
        // A penguin that falls while not cashing out loses the button; one that falls mid-hold keeps it, red.
        if (game.Local().IsDead() && !game.GameEnded() && game.ExtractionFill() <= 0) {
            h->SetActive(false);
        }
    }
}

void PenguinScreens::ThickenFrost(GameLogic& game, float now, float dt) {
    TimeoutOverlay* overlay = _blizzardOverlay.TryGet();
    if (!overlay) {
        return;
    }
    if (game.Local().IsDead() || game.GameEnded()) {
        overlay->Clear();
    } else if (!overlay->endGameClear) {
        if (game.GameStarted()) {
            overlay->UpdateDisplayThreshold(game.Timeout().DisplayThreshold());
            overlay->SetIntensity(game.TimeRemaining(now));
        } else {
            overlay->SetIntensity(1e9);
        }
        // A pale wash alone is easily read as weather: as it thickens the penguin is told to move, once each time
        // the blizzard closes in.
        const float target = overlay->TargetIntensity();
        if (target >= kBlizzardWarningAt && !blizzardWarned) {
            blizzardWarned = true;
            DisplayToastMessage("The blizzard is closing in!\nHop forward!", 0);
        } else if (target <= 0) {
            blizzardWarned = false;
        }
    }
    overlay->Step(dt);
}

}  // namespace Tivra3PrimeGlaciby
