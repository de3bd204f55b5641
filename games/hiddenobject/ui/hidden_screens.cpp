#include "games/hiddenobject/ui/hidden_screens.h"
#include "games/common/hud/payout_display.h"

#include "framework/util/proto_utility.h"
#include "games/common/world/while_alive.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/bundles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/help_page_video.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/skip_overlay.h"
#include "games/hiddenobject/ui/gameplay_controller.h"
#include "games/hiddenobject/ui/gameplay_panel.h"
#include "games/hiddenobject/ui/goal_icon.h"
#include "games/hiddenobject/ui/hint_bubble.h"
#include "games/hiddenobject/ui/hint_pause_overlay.h"
#include "games/hiddenobject/ui/hud_layout.h"
#include "games/hiddenobject/ui/loading_overlay.h"
#include "games/hiddenobject/ui/narwhal_display.h"
#include "games/hiddenobject/ui/notifications.h"
#include "games/hiddenobject/ui/outro_panel.h"
#include "games/hiddenobject/ui/power_up_effect.h"
#include "games/hiddenobject/ui/round_indicator.h"
#include "games/hiddenobject/ui/score_feedback.h"
#include "games/hiddenobject/ui/summary_lines.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/input_handler.h"
#include "games/hiddenobject/world/level_view.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeHiddenObject {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::ArtLibrary;

namespace {

constexpr float kColumnHeight = 1174;

tivra::RectTransform* RectOf(tivra::SceneObject* o) {
    return o ? o->GetComponent<tivra::RectTransform>() : nullptr;
}

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

std::string HiddenScreens::TimeText(double remaining) {
    // Whole seconds of what an int holds: a clock set from a record may run longer than that.
    const int r = std::isfinite(remaining) ? int(std::clamp(remaining, 0.0, 2147483647.0)) : 0;
    const int m = r / 60, s = r - 60 * m;
    return tivra::Format("{0}:{1}{2}", m, s / 10, s % 10);
}

Vec2 HiddenScreens::ColumnToCanvas(glm::vec2 p, glm::vec2 column) {
    return {p.x / column.x * 540, p.y / column.y * kColumnHeight};
}

std::string HiddenScreens::AssetName(const std::string& key) {
    // The game's keys are written as the sound table has always named them ("SoundGoalFinal"); the bundle's
    // assets are the same words in lower snake case ("sound_goal_final").
    std::string name;
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        if (c >= 'A' && c <= 'Z') {
            if (i > 0) {
                name += '_';
            }
            name += char(c - 'A' + 'a');
        } else {
            name += c;
        }
    }
    return name;
}

glm::vec2 HiddenScreens::ModeButtonPoint(const tivra::Vec2* screen) const {
    const InputHandler* handler = input.TryGet();
    tivra::Vec2 at = screen ? *screen : tivra::Vec2(0);
    if (!screen) {
        const tivra::Button* b = modeButton.TryGet();
        const tivra::RectTransform* rt = b ? b->Owner().GetComponent<tivra::RectTransform>() : nullptr;
        if (!rt) {
            return {460, 90};
        }
        at = rt->ScreenRect().Center();
    }
    return handler ? handler->Column(at) : glm::vec2(at);
}

void HiddenScreens::PlaySound(const std::string& key, float delay) {
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
        s->Play(AssetName(key), delay);
    }
}

LoopingSound HiddenScreens::PlayLoop(const std::string& key) {
    Tivra3PrimeCommon::SoundPlayer* player = sound.TryGet();
    if (!player || Tivra3PrimeCommon::SoundPlayer::SoundVolume <= 0) {
        return {};
    }
    auto found = tivra::Bundles::Find(player->bundle);
    const std::string name = AssetName(key);
    if (!found || !found->HasSound(name)) {
        return {};
    }
    // Each loop has a voice of its own, so that the one-shot sounds never cut it off.
    auto* source = player->Owner().CreateChild("Loop")->AddComponent<tivra::AudioSource>();
    source->SetClip(found->Get(tivra::SoundId{player->bundle, name}));
    source->SetLoop(true);
    source->SetVolume(Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    source->Play(0.05);
    return LoopingSound(source);
}

void HiddenScreens::PlayMusic(const std::string& key) {
    if (musicPlaying == key) {
        return;
    }
    musicPlaying = key;
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
        s->PlayMusic(AssetName(key));
    }
}

void HiddenScreens::StopMusic() {
    musicPlaying.clear();
    if (Tivra3PrimeCommon::SoundPlayer* s = sound.TryGet()) {
        s->StopMusic();
    }
}

void HiddenScreens::Wire() {
    if (wired) {
        return;
    }
    wired = true;
    using Tivra3PrimeCommon::WhileAlive;
    flyoutFactory.hud = this;
    flyoutFactory.canvas = flyoutLayer;
    flyoutFactory.randomHolder = [this]() -> Tivra3PrimeAPI::Tivra3PrimeRandom& { return world->FlyoutStream(); };
    scoreBubble.hud = this;
    scoreBubble.rect = bubble;
    scoreBubble.scoreText = bubbleText;
    if (tivra::SceneObject* b = bubble.TryGet()) {
        scoreBubble.bubbleImage = Ref(b->Find("Bubble"));
    }
    // Each button clicks through the audio group as it is pressed, then does its action.
    auto onClick = [this](Ref<tivra::Button>& button, std::function<void()> action) {
        if (tivra::Button* b = button.TryGet()) {
            AudibleButton* audible = b->Owner().GetComponent<AudibleButton>();
            if (!audible) {
                audible = b->Owner().AddComponent<AudibleButton>();
            }
            audible->button = button;
            audible->sound = "SoundButton";
            audible->audioSO = World() ? &World()->audio : nullptr;
            b->onClick.Add(this, [action] { action(); });
        }
    };
    onClick(playButton, WhileAlive(this, [](HiddenScreens& s) { s.StartClicked(); }));
    onClick(howToPlayButton, WhileAlive(this, [](HiddenScreens& s) { s.HowToPlayClicked(); }));
    onClick(proTipsButton, WhileAlive(this, [](HiddenScreens& s) { s.ProTipsClicked(); }));
    onClick(settingsButton, WhileAlive(this, [](HiddenScreens& s) { s.ShowSettingsWindow(); }));
    onClick(pauseButton, WhileAlive(this, [](HiddenScreens& s) {
                if (s.gameplayModel.OnSettingsClicked) {
                    s.gameplayModel.OnSettingsClicked();
                } else {
                    s.OpenPause();
                }
            }));
    // Each hint bubble's OK closes it, those made later too.
    for (const Ref<UIHint>& h : hintFactory.Instances()) {
        WireHintBubble(h.TryGet());
    }
    hintFactory.create = [this, make = hintFactory.create]() -> UIHint* {
        UIHint* h = make ? make() : nullptr;
        WireHintBubble(h);
        return h;
    };
    if (tivra::Button* b = modeButton.TryGet()) {
        b->onPress.Add(this, WhileAlive(this, [](HiddenScreens& s) {
                           if (HiddenWorld* hw = s.World()) {
                               tivra::Vec2 finger;
                               hw->ModeButtonPressed(
                                   s.ModeButtonPoint(tivra::Input::FingerPosition(0, finger) ? &finger : nullptr));
                           }
                       }));
        // The button's release is its click: a round's skip, the path's speed back to normal.
        b->onClick.Add(this, WhileAlive(this, [](HiddenScreens& s) {
                           if (HiddenWorld* hw = s.World()) {
                               s.PlaySound("SoundButton");
                               const tivra::Vec2 release =
                                   s.modeButton ? s.modeButton->ClickPosition() : tivra::Vec2(0);
                               hw->ModeButtonReleased(s.ModeButtonPoint(&release));
                               hw->ModeButtonClicked();
                           }
                       }));
    }
    // The prize meter rings as the prize the score would win goes up, down or reaches the top.
    if (Tivra3PrimeCommon::PrizeMeter* m = prizeMeter.TryGet()) {
        m->playSound = WhileAlive(this, [](HiddenScreens& s, const char* key) {
            if (HiddenWorld* hw = s.World()) {
                hw->audio.Sound2DEvent.Raise(key, 0);
            } else {
                s.PlaySound(key);
            }
        });
    }
    // The rules' and pro tips' buttons, and a swipe that turns their page, click and buzz the phone lightly.
    for (Ref<Tivra3PrimeCommon::HowToPlayPager>* pager : {&howToPlay, &proTips}) {
        if (Tivra3PrimeCommon::HowToPlayPager* p = pager->TryGet()) {
            p->options.pageSound = "SoundButton";
            p->options.closeSound = "SoundMenuClose";
            p->playSound = WhileAlive(this, [](HiddenScreens& s, const char* key) {
                if (HiddenWorld* hw = s.World()) {
                    hw->audio.Sound2DEvent.Raise(key, 0);
                    hw->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
                } else {
                    s.PlaySound(key);
                }
            });
            // A swipe past either end turns nothing but still buzzes, as a page's button would.
            p->onSwipePastEnd = WhileAlive(this, [](HiddenScreens& s) {
                if (HiddenWorld* hw = s.World()) {
                    hw->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light);
                }
            });
        }
    }
    // The start screen's windows.
    howToPlayController.view = howToPlay;
    proTipsController.view = proTips;
    for (UIHowToPlayController* c : {static_cast<UIHowToPlayController*>(&howToPlayController),
                                     static_cast<UIHowToPlayController*>(&proTipsController)}) {
        c->fit = WhileAlive(this, [](HiddenScreens& s, Tivra3PrimeCommon::HowToPlayPager& p) { s.FitPager(&p); });
        c->analyticsSO = World() ? &World()->analytics : nullptr;
    }
    mainMenuController.howToPlay = &howToPlayController;
    mainMenuController.proTips = &proTipsController;
    mainMenuController.settings = &settingsController;
    HiddenWorld* w = World();
    if (!w) {
        return;
    }
    WireSettings();
    w->effects.playSound =
        WhileAlive(this, [](HiddenScreens& s, const std::string& key, float delay) { s.PlaySound(key, delay); });
    w->effects.playLoop = WhileAlive(this, [](HiddenScreens& s, const std::string& key) { return s.PlayLoop(key); });
    w->effects.OnEnable(w->audio);
    // The round's dots follow the round; the callouts call it out themselves while they show.
    w->flow.CurrentRound.OnValueChanged.Add(this, [this](int round) {
        if (round >= 1) {
            if (UIRoundIndicator* r = roundIndicator.TryGet()) {
                r->RoundChanged(round);
            }
        }
    });
    if (UINotifications* n = notifications.TryGet()) {
        n->timerSO = &w->timer;
        n->powerUpSO = &w->powerUpSO;
        n->gameFlowSO = &w->flow;
        n->audioSO = &w->audio;
        n->audioConfig = &w->audioConfig;
    }
    w->flow.OnNewGoals.Add(this, [this](const GoalList& goals, int round) {
        if (UIGameplayPanel* p = gameplayPanel.TryGet()) {
            p->SetNewGoals(goals, round);
        }
    });
}

// ---- The start ----

void HiddenScreens::ShowMainMenu() {
    Wire();
    // Presses that reach the world while both live.
    auto toWorld = [this](void (HiddenWorld::*step)()) -> std::function<void()> {
        return Tivra3PrimeCommon::WhileAlive(this, [step](HiddenScreens& s) {
            if (HiddenWorld* hw = s.World()) {
                (hw->*step)();
            }
        });
    };
    menuModel = {.OnStartClicked = toWorld(&HiddenWorld::StartPressed),
                 .OnHowToPlayClicked = toWorld(&HiddenWorld::HowToPlayPressed),
                 .OnProTipsClicked = toWorld(&HiddenWorld::ProTipsPressed)};
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(true);
    }
    mainMenuController.OnEngage();
    SetMenuInteractable(true);
    if (tivra::Label* l = modeName.TryGet(); l && World() && World()->mode) {
        const std::string name = World()->mode->GameModeName();
        l->SetText(name == kPathMode           ? "DRIFT THE CURRENT"
                   : name == kPathAllGoalsMode ? "TREASURE CURRENT"
                                               : "DIVE ROUNDS");
        if (buildPages) {
            buildPages(*this, name);
        }
    }
}

void HiddenScreens::StartClicked() {
    if (menuModel.OnStartClicked) {
        menuModel.OnStartClicked();
    }
}

void HiddenScreens::HowToPlayClicked() {
    if (menuModel.OnHowToPlayClicked) {
        menuModel.OnHowToPlayClicked();
    }
}

void HiddenScreens::ProTipsClicked() {
    if (menuModel.OnProTipsClicked) {
        menuModel.OnProTipsClicked();
    }
}

void HiddenScreens::DisableInteractions() {
    SetMenuInteractable(false);
}

void HiddenScreens::SetMenuInteractable(bool on) {
    for (Ref<tivra::Button>* button : {&playButton, &howToPlayButton, &proTipsButton, &settingsButton}) {
        if (tivra::Button* b = button->TryGet()) {
            b->interactable = on;
        }
    }
}

void HiddenScreens::HideMainMenu() {
    mainMenuController.OnDisengage();
    if (tivra::SceneObject* s = startScreen.TryGet()) {
        s->SetActive(false);
    }
}

void HiddenScreens::ShowTutorialWindow(std::function<void()> onPlay) {
    mainMenuController.ShowTutorialWindow(std::move(onPlay));
}

void HiddenScreens::ShowProTipsWindow(std::function<void()> onPlay) {
    mainMenuController.ShowProTipsWindow(std::move(onPlay));
}

void HiddenScreens::ShowDiveAnimation(std::function<void()> onFinish) {
    tivra::SceneObject* d = dive.TryGet();
    mainMenuController.CloseWindows();
    if (!d) {
        onFinish();
        return;
    }
    onDiveFinished = std::move(onFinish);
    // Shown, the dive starts its bubbles afresh.
    d->SetActive(true);
    auto* image = d->GetComponent<tivra::Image>();
    if (image) {
        image->color = Color(0.02f, 0.1f, 0.22f, 0);
    }
    tivra::TweenProgress(d, 1.1f, [image](float t) {
        if (image) {
            image->color.a = Ease(t);
        }
    }).OnComplete(Tivra3PrimeCommon::WhileAlive(this, [](HiddenScreens& s) { s.Anim_OnDiveFinished(); }));
}

void HiddenScreens::Anim_OnDiveFinished() {
    if (auto finished = std::move(onDiveFinished)) {
        finished();
    }
}

void HiddenScreens::ShowLoading() {
    HideMainMenu();
    if (tivra::SceneObject* l = loading.TryGet()) {
        l->SetActive(true);
    }
}

void HiddenScreens::HideLoading() {
    if (tivra::SceneObject* l = loading.TryGet()) {
        l->SetActive(false);
    }
    if (UILoadingFadeOut* fade = dive.TryGet() ? dive->GetComponent<UILoadingFadeOut>() : nullptr) {
        fade->Hide();
    }
}

// ---- Play ----

void HiddenScreens::ShowGameplay(const std::string& mode, UIGameplayPanelDM data) {
    currentMode = mode;
    HiddenWorld* w = World();
    if (UINotifications* n = notifications.TryGet()) {
        n->startRecordSO = w ? w->config.get() : nullptr;
    }
    gameplayController.SetView(this);
    gameplayController.settings = &pauseController;
    gameplayController.notifications = notifications;
    gameplayController.gameFlowSO = w ? &w->flow : nullptr;
    gameplayController.analyticsSO = w ? &w->analytics : nullptr;
    gameplayController.hintsPanel = w ? &w->hints : nullptr;
    gameplayController.OnEngage(std::move(data));
}

void HiddenScreens::HideGameplay() {
    gameplayController.OnDisengage();
}

UIGameplayPanel* HiddenScreens::SpawnView() {
    if (UIGameplayPanel* p = gameplayPanel.TryGet()) {
        return p;
    }
    tivra::SceneObject* h = hud.TryGet();
    if (!h) {
        return nullptr;
    }
    UIGameplayPanel* p = UIGameplayPanel::SpawnFor(*h, currentMode);
    p->screens = Ref(this);
    p->timeText = timeText;
    p->scoreText = scoreText;
    p->specialScoreText = specialText;
    p->goalsRoot = goalsRoot;
    p->goalsRoundRoot = goalsRoundRoot;
    p->goalsPresentRoot = goalsPresentRoot;
    p->uiGoalTemplate = Tivra3PrimeCommon::WhileAlive(
        this,
        [](HiddenScreens& s, tivra::SceneObject& parent, float size, bool everyGoal) {
            return s.MakeGoalIcon(parent, size, everyGoal);
        },
        static_cast<UIGoal*>(nullptr));
    p->uiGoalPlaceholder = [](tivra::SceneObject& parent) {
        Ui slot = Ui(&parent).Child("GoalSlot");
        slot.At({0.5f, 0.5f}, {0, 0}, {62, 62});
        return slot.Object();
    };
    p->startDelay = startDelay;
    p->goalFadeTime = goalFadeTime;
    p->dropDuration = dropDuration;
    gameplayPanel = Ref(p);
    return p;
}

void HiddenScreens::SetupGameplayPanel(UIGameplayPanelDM data) {
    gameplayModel = data;
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(true);
    }
    if (UIGameplayPanel* p = SpawnView()) {
        p->Setup(std::move(data));
    }
    if (UIPowerupsDisplay* d = powerupsDisplay.TryGet()) {
        HiddenWorld* w = World();
        d->powerUpSO = w ? &w->powerUpSO : nullptr;
        d->OnShow();
    }
}

void HiddenScreens::HideGameplayPanel() {
    if (tivra::SceneObject* h = hud.TryGet()) {
        h->SetActive(false);
    }
    CloseHint();
    gameplayModel = {};
    // What runs with the display ends with it: the power-ups' bars, loops and effects, the score's count-up loop.
    if (UIPowerupsDisplay* d = powerupsDisplay.TryGet()) {
        d->OnHide();
    }
    if (UIGameplayPanel* p = gameplayPanel.TryGet()) {
        p->OnHide();
    }
    StopLoopingSound(scoreBubble.countUpSound);
    for (auto& f : std::vector<Ref<ScoreFlyout>>(flyoutFactory.Flyouts())) {
        if (ScoreFlyout* flyout = f.TryGet()) {
            flyout->FinishInstantly();
        }
    }
}

void HiddenScreens::SetModeButtonInteractable(bool on) {
    if (tivra::Button* b = modeButton.TryGet()) {
        b->interactable = on;
    }
}

UIGoal* HiddenScreens::MakeGoalIcon(tivra::SceneObject& parent, float size, bool everyGoal) {
    Ui area(&parent);
    // Several rows stand closer, their marks just under each frame, and their pictures take more of the frame, so
    // that twenty goals can still be told apart in the strip.
    const bool stacked = everyGoal;
    const float inset = size * (stacked ? 0.08f : 0.12f);
    Ui cell = area.Child("Goal");
    cell.At({0.5f, 0.5f}, {0, 0}, {size, size});
    auto group = cell.Add<tivra::CanvasGroup>();
    // Behind the picture: a dark panel, which settles to a band under the marks as the icon drops into the
    // strip, and a glow inside the frame while the goal is still to find; the frame, fading in as it drops.
    Ui back = cell.Child("Background");
    back.Rect().Stretch(3, 3, 3, 3);
    tivra::Image* backImage = back.Add<tivra::Image>().TryGet();
    backImage->color = Color(0.03f, 0.1f, 0.2f, 0.55f);
    backImage->raycastTarget = false;
    Ui glow = cell.Child("Fill");
    glow.Rect().Stretch(inset * 0.5f, inset * 0.5f, inset * 0.5f, inset * 0.5f);
    tivra::Image* fillImage = glow.Add<tivra::Image>().TryGet();
    fillImage->color = Color(0.55f, 0.85f, 1.0f, 0.16f);
    fillImage->raycastTarget = false;
    Ui outline = cell.Child("Outline");
    outline.Rect().Stretch(0, 0, 0, 0);
    auto outlineGroup = outline.Add<tivra::CanvasGroup>();
    tivra::Image* frame = outline.Add<tivra::Image>().TryGet();
    frame->sprite = ArtLibrary::Ui("ui_goal_frame");
    frame->raycastTarget = false;
    Ui pic = cell.Child("Picture");
    pic.Rect().Stretch(inset, inset, inset, inset);
    auto picture = pic.Picture(nullptr, "Goal");
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // The marks stand in a row just under the frame.
    Ui marks = cell.Child("Marks");
    marks.At({0.5f, 0}, {0, stacked ? -2.0f : -4.0f}, {size, 12});
    UIGoal* ui = nullptr;
    if (everyGoal) {
        auto* all = cell.Object()->AddComponent<UIGoalMeanderTwo>();
        all->goalCollectTimes = World() && World()->config ? int(World()->config->GoalCollectTimes) : 1;
        ui = all;
    } else {
        ui = cell.Object()->AddComponent<UIGoal>();
    }
    ui->goalCanvasGroup = group;
    ui->outlineCanvasGroup = outlineGroup;
    ui->goalImage = picture;
    ui->background = Ref(backImage);
    ui->Outline = Ref(frame);
    ui->fill = Ref(fillImage);
    ui->indicatorsRoot = Ref(marks.Object());
    group->alpha = 0;
    outlineGroup->alpha = 0;
    return ui;
}

void HiddenScreens::UpdateGoals() {
    for (GoalIcon& icon : icons) {
        if (UIGoal* ui = icon.ui.TryGet(); ui && icon.goal) {
            ui->UpdateIndicators(icon.goal->CompletedCount);
            icon.marks = ui->indicators;
        }
    }
}

void HiddenScreens::RefreshCards() {
    HiddenWorld* w = World();
    auto* path = w ? dynamic_cast<MeanderModeSO*>(w->mode.get()) : nullptr;
    tivra::SceneObject* s = cardArea.TryGet();
    if (!path || path->allGoals || !s) {
        return;
    }
    // Cards follow the mode's strip: one picture a card, where the strip model has it.
    for (auto it = cardIcons.begin(); it != cardIcons.end();) {
        const bool live = std::any_of(path->movingGoals.begin(), path->movingGoals.end(),
                                      [&](const MeanderModeSO::Card& c) { return c.goal == it->goal; });
        if (!live) {
            if (tivra::SceneObject* r = it->root.TryGet()) {
                tivra::Destroy(r);
            }
            it = cardIcons.erase(it);
        } else {
            ++it;
        }
    }
    for (const MeanderModeSO::Card& c : path->movingGoals) {
        auto icon =
            std::find_if(cardIcons.begin(), cardIcons.end(), [&](const GoalIcon& g) { return g.goal == c.goal; });
        if (icon == cardIcons.end()) {
            Ui area(s);
            Ui cell = area.Child("Card");
            cell.At({0, 0.5f}, {c.x, 0}, {path->cardWidth, path->cardWidth});
            cell.Rect().pivot = {0.5f, 0.5f};
            GoalIcon g;
            g.root = Ref(cell.Object());
            g.goal = c.goal;
            g.frame = Ref(cell.Add<tivra::Image>().TryGet());
            g.frame->sprite = ArtLibrary::Ui("ui_goal_frame");
            g.frame->raycastTarget = false;
            Ui pic = cell.Child("Picture");
            pic.Rect().Stretch(8, 8, 8, 8);
            g.picture = pic.Picture(ArtLibrary::Ui(c.goal->GoalInfo.Sprite), "Goal");
            g.picture->preserveAspect = true;
            g.picture->raycastTarget = false;
            auto* ui = cell.Object()->AddComponent<UIGoal>();
            ui->goalImage = g.picture;
            ui->background = g.frame;
            const UIGameplayPanel* panel = gameplayPanel.TryGet();
            ui->Initialize(c.goal->GoalInfo.Sprite,
                           panel ? panel->CalculateSpriteScale(c.goal->GoalInfo.TextureSize) : 1.0f, 1,
                           c.goal->GoalInfo.Id);
            ui->UpdateIndicators(c.goal->CompletedCount);
            g.ui = Ref(ui);
            cardIcons.push_back(g);
            icon = cardIcons.end() - 1;
        }
        if (tivra::RectTransform* rt = RectOf(icon->root.TryGet())) {
            rt->anchoredPosition = {c.x, 0};
        }
        // A card has no marks: a find bumps it with bubbles (as the goals change), and its colours are the
        // strip's below.
        // A card fades in as it comes out at the strip's left end and dissolves before its right one, so that none
        // is seen cut off at either.
        const float width = RectOf(s) ? RectOf(s)->Rect().width : 400;
        const float half = path->cardWidth * 0.5f;
        const float shown = std::clamp((c.x + half) / kCardFade, 0.0f, 1.0f) *
                            std::clamp((width - (c.x + half)) / kCardFade, 0.0f, 1.0f);
        if (tivra::Image* f = icon->frame.TryGet()) {
            const bool done = c.goal->CompletedCount >= (w->config ? int(w->config->GoalCollectTimes) : 1);
            f->color = done ? Color::Hex(0x7dffb0) : c.current ? Color::White() : Color(1, 1, 1, 0.5f);
            f->color.a *= shown;
            if (tivra::Image* p = icon->picture.TryGet()) {
                p->color = done ? Color(1, 1, 1, 0.45f) : c.current ? Color::White() : Color(1, 1, 1, 0.5f);
                p->color.a *= shown;
            }
        }
    }
}

void HiddenScreens::UpdateCardIndicators() {
    for (GoalIcon& icon : cardIcons) {
        if (UIGoal* ui = icon.ui.TryGet(); ui && icon.goal) {
            ui->UpdateIndicators(icon.goal->CompletedCount);
        }
    }
}

int HiddenScreens::GoalIconBubblesShowing() const {
    int count = 0;
    auto add = [&count](const std::vector<GoalIcon>& list) {
        for (const GoalIcon& icon : list) {
            if (const UIGoal* ui = icon.ui.TryGet()) {
                count += ui->BubblesShowing();
            }
        }
    };
    add(icons);
    add(cardIcons);
    return count;
}

int HiddenScreens::NarwhalBubblesShowing() const {
    const UINarwhalDisplay* n = narwhalDisplay.TryGet();
    return n ? n->BubblesShowing() : 0;
}

float HiddenScreens::TrackValue() const {
    const UINarwhalDisplay* n = narwhalDisplay.TryGet();
    return n ? n->Slider() : 0;
}

float HiddenScreens::NarwhalWaveSpeed() const {
    const UINarwhalDisplay* n = narwhalDisplay.TryGet();
    return n ? n->WaveSpeed() : 0;
}

void HiddenScreens::ShowCallout(const std::string& text, bool) {
    if (UINotifications* n = notifications.TryGet()) {
        n->ShowMessage(CalloutKind::Sub, text);
    }
}

void HiddenScreens::ShowMessage(const std::string& text, bool quick) {
    if (UINotifications* n = notifications.TryGet()) {
        n->ShowMessage(quick ? CalloutKind::QuickText : CalloutKind::Text, text);
    }
}

void HiddenScreens::ShowPowerUpCallout(const std::string& text, const std::string& sprite) {
    if (UINotifications* n = notifications.TryGet()) {
        n->ShowMessage(CalloutKind::PowerUp, text, sprite);
    }
    PlaySound("SoundPopupMessage");
}

void HiddenScreens::DisplayPerfectGameNotification() {
    if (UINotifications* n = notifications.TryGet()) {
        n->DisplayPerfectGameNotification();
    }
}

// ---- Flyouts and the bubble ----

Vec2 HiddenScreens::InFlyoutLayer(tivra::SceneObject* piece) const {
    tivra::RectTransform* from = RectOf(piece);
    tivra::RectTransform* layer = RectOf(flyoutLayer.TryGet());
    if (!from || !layer) {
        return {270, 600};
    }
    const tivra::RectF r = from->ScreenRect();
    const Vec2 local = layer->ScreenToLocal(r.Center());
    return local - Vec2(layer->Rect().x, layer->Rect().y);
}

tivra::SceneObject* HiddenScreens::ScoreRoot() const {
    const tivra::Label* l = scoreText.TryGet();
    return l ? &l->Owner() : nullptr;
}

tivra::SceneObject* HiddenScreens::TimeRoot() const {
    const tivra::Label* l = timeText.TryGet();
    return l ? &l->Owner() : nullptr;
}

tivra::SceneObject* HiddenScreens::BubbleRoot() const {
    return bubble.TryGet();
}

Vec2 HiddenScreens::TargetOf(FlyoutTarget target, bool inSafeArea) const {
    // Beside a wide screen's column the clock, the score and the bubble stand where the layout put them.
    if (HudLayout* l = layout.TryGet(); l && l->Wide()) {
        switch (target) {
            case FlyoutTarget::Score:
                return InFlyoutLayer(ScoreRoot());
            case FlyoutTarget::Time:
                return InFlyoutLayer(TimeRoot());
            case FlyoutTarget::Bubble:
                return InFlyoutLayer(BubbleRoot());
        }
    }
    const HudLayout* l = layout.TryGet();
    const float top = inSafeArea && l ? l->TopInset() : 0.0f, foot = inSafeArea && l ? l->BottomInset() : 0.0f;
    switch (target) {
        case FlyoutTarget::Score:
            return {400, kColumnHeight - 82 - top};
        case FlyoutTarget::Time:
            return {92, kColumnHeight - 82 - top};
        case FlyoutTarget::Bubble:
            return {462, 206 + foot};
    }
    return {270, 600};
}

void HiddenScreens::Flyout(glm::vec2 p, FlyoutTarget target, const std::string& text, std::function<void()> onArrive) {
    ScoreFlyout* f = flyoutFactory.SpawnScoreEffect(p, target, text, std::move(onArrive));
    if (f && target == FlyoutTarget::Bubble) {
        scoreBubble.RegisterFlyout(f);
    }
}

void HiddenScreens::BubbleShowDelayed() {
    scoreBubble.Initialize(&flyoutFactory);
    scoreBubble.SpawnDelayed();
}

void HiddenScreens::BubbleAdd(int points) {
    scoreBubble.AddScore(points);
}

void HiddenScreens::BubblePop(const std::vector<int>& scores, std::function<void()> onEach) {
    // What still flies to the bubble lands first; the round's points it pays out are the world's count of them.
    scoreBubble.FinishFlyouts();
    scoreBubble.scores = scores;
    scoreBubble.Pop(std::move(onEach));
}

std::optional<glm::vec2> HiddenScreens::ColumnPointOf(FlyoutTarget target) const {
    const HiddenWorld* w = world.TryGet();
    if (!w) {
        return std::nullopt;
    }
    // The point flyouts to the target aim at, back in column pixels (a flyout's start stands 20 points up).
    const Vec2 p = TargetOf(target) - Vec2(0, 20);
    return glm::vec2(p.x / 540 * w->tuning->column.x, p.y / kColumnHeight * w->tuning->column.y);
}

std::optional<glm::vec2> HiddenScreens::BubbleRootPoint() const {
    return ColumnPointOf(FlyoutTarget::Bubble);
}

std::optional<glm::vec2> HiddenScreens::TimeBonusRootPoint() const {
    return ColumnPointOf(FlyoutTarget::Time);
}

void HiddenScreens::NarwhalMoveToBubble(int timeBonus, std::function<void()> onFinish) {
    if (UINarwhalDisplay* n = narwhalDisplay.TryGet()) {
        n->MoveToBubble(timeBonus, std::move(onFinish));
    } else {
        onFinish();
    }
}

// ---- Hints ----

void HiddenScreens::ShowHint(const HintBubble& bubble) {
    HiddenWorld* w = World();
    UIHint* h = w ? hintFactory.GetInstance() : nullptr;
    if (!h) {
        return;
    }
    // The bubble on screen, and its pieces, are the one just taken from the pool.
    shownHint = Ref(h);
    hintBubble = Ref(&h->Owner());
    hintText = h->text;
    hintClose = h->closeToolTipButton;
    hintArrow = h->obj_Arrow;
    h->onCloseAction = Tivra3PrimeCommon::WhileAlive(this, [](HiddenScreens& s) {
        if (HiddenWorld* hw = s.World()) {
            hw->hints.Closed();
        }
    });
    // The bubble stands over its target, or under it when the target is high on the screen.
    const glm::vec2 middle = w->tuning->areas.ValidBounds.centre;
    const glm::vec2 from = bubble.target ? *bubble.target : middle;
    const glm::vec2 at = bubble.followTarget ? w->tuning->areas.HintBounds.ClosestPoint(from) : from;
    h->shown = bubble;
    h->pointsUp = !bubble.atModeButton && at.y > w->tuning->column.y * 0.7f;
    MoveTooltipWithTarget(bubble.target);
    h->ShowHint(bubble, h->pointsUp, HintScale());
}

void HiddenScreens::WireHintBubble(UIHint* h) {
    tivra::Button* b = h ? h->closeToolTipButton.TryGet() : nullptr;
    if (!b) {
        return;
    }
    auto* audible = b->Owner().AddComponent<AudibleButton>();
    audible->button = h->closeToolTipButton;
    audible->sound = "SoundButton";
    audible->audioSO = World() ? &World()->audio : nullptr;
    b->onClick.Add(h, [h] {
        if (h->shown.closeButton) {
            h->CloseToolTip();
        }
    });
}

bool HiddenScreens::HintOpen() const {
    const UIHint* h = shownHint.TryGet();
    return h && h->Open();
}

void HiddenScreens::UpdateHint(HiddenWorld& w, float dt) {
    UIHint* h = shownHint.TryGet();
    if (!h) {
        return;
    }
    // The bubble keeps pointing at its object as the camera moves, and clear of a callout that appears.
    const std::optional<glm::vec2> p = w.hints.TargetPoint();
    MoveTooltipWithTarget(p ? p : h->target);
    if (w.IsGameOver()) {
        h->shownFor += dt;
        CloseHint();
        return;
    }
    // A bubble with no close button goes once the object it points at has been seen and then leaves the view.
    if (const std::optional<bool> visible = w.hints.TargetVisible()) {
        if (*visible) {
            h->wasTargetVisible = true;
        } else if (h->wasTargetVisible && !h->shown.closeButton) {
            h->shownFor += dt;
            tivra::Log::Info("Target off screen, closing tooltip " + w.hints.TargetName());
            CloseHint();
            return;
        }
    }
    h->CountDown(dt, [&w] { return w.hints.EarlyCloseReason(); });
}

std::optional<Vec2> HiddenScreens::ModeButtonPoint() const {
    const tivra::SceneObject* parent = hud.TryGet();
    const tivra::RectTransform* prt = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::Button* b = modeButton.TryGet();
    const tivra::RectTransform* rt = b ? b->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!prt || !rt || !rt->laidOut || !b->Owner().ActiveInHierarchy()) {
        return std::nullopt;
    }
    return prt->ScreenToLocal(rt->ScreenRect().Center()) - prt->Rect().Min();
}

void HiddenScreens::MoveTooltipWithTarget(std::optional<glm::vec2> target) {
    HiddenWorld* w = World();
    tivra::SceneObject* bubbleObject = hintBubble.TryGet();
    UIHint* h = shownHint.TryGet();
    if (!w || !bubbleObject || !h) {
        return;
    }
    h->target = target;
    const HintBubble& shownBubble = h->shown;
    const glm::vec2 column = w->tuning->column;
    // A bubble that follows its target keeps inside the hint area; one that stands by it goes where it goes.
    const glm::vec2 from = target ? *target : w->tuning->areas.ValidBounds.centre;
    const glm::vec2 at = shownBubble.followTarget ? w->tuning->areas.HintBounds.ClosestPoint(from) : from;
    const std::optional<Vec2> button = shownBubble.atModeButton ? ModeButtonPoint() : std::nullopt;
    const Vec2 pointAt = button ? *button : ColumnToCanvas(at, column);
    // On a wide screen the bubble grows with the display beside the column; on any it stays inside the column,
    // over the sea it talks about.
    const float grow = HintScale();
    const Vec2 half = Vec2(180, 55) * grow;
    auto placeFor = [&](bool up) {
        Vec2 place = pointAt + Vec2(0, (up ? -90.0f : 90.0f) * grow) + Vec2(shownBubble.offset) * grow;
        const float halfWide = half.x + 10;
        place.x = std::clamp(place.x, std::min(halfWide, 270.0f), std::max(540 - halfWide, 270.0f));
        return place;
    };
    bool up = h->pointsUp;
    Vec2 place = placeFor(up);
    bool reaches = true;
    // A callout on screen stays readable: the bubble moves to the other side of its target when that side is
    // clear, else just past the callout's edge, where its arrow no longer reaches the target.
    const std::vector<tivra::RectF> boxes = CalloutBoxes();
    auto covers = [&](Vec2 p) {
        const tivra::RectF bubbleBox = tivra::RectF::MinMax(p - half, p + half);
        return std::any_of(boxes.begin(), boxes.end(), [&](const tivra::RectF& c) { return bubbleBox.Overlaps(c); });
    };
    if (covers(place)) {
        if (!covers(placeFor(!up))) {
            up = !up;
            place = placeFor(up);
        } else {
            // Just above or below a callout, the nearest such place that no callout covers and the hint area holds
            // (on a wide screen, whose display stands beside the column, the column's whole height).
            const bool wide = layout.TryGet() && layout->Wide();
            const float floor = wide ? 10.0f : ColumnToCanvas(w->tuning->areas.HintBounds.Min(), column).y;
            const float ceiling =
                wide ? kColumnHeight - 10 : ColumnToCanvas(w->tuning->areas.HintBounds.Max(), column).y;
            std::optional<float> best;
            for (const tivra::RectF& c : boxes) {
                for (const float y : {c.YMax() + half.y + 6, c.y - half.y - 6}) {
                    const Vec2 p{place.x, y};
                    if (y - half.y >= floor && y + half.y <= ceiling && !covers(p) &&
                        (!best || std::abs(y - place.y) < std::abs(*best - place.y))) {
                        best = y;
                    }
                }
            }
            if (best) {
                place.y = *best;
                reaches = false;
            }
        }
    }
    if (tivra::RectTransform* rt = RectOf(bubbleObject)) {
        rt->anchoredPosition = place;
    }
    if (tivra::SceneObject* arrow = hintArrow.TryGet()) {
        if (tivra::RectTransform* art = RectOf(arrow)) {
            art->anchoredPosition = {(pointAt.x - place.x) / grow, up ? 58.0f : -58.0f};
        }
        arrow->SetLocalRotation(tivra::AngleAxis(up ? 180.0f : 0.0f, {0, 0, 1}));
        const bool pointsAtSomething = target.has_value() || button.has_value();
        arrow->SetActive(shownBubble.showArrow && !shownBubble.followTarget && pointsAtSomething && reaches);
    }
}

std::vector<tivra::RectF> HiddenScreens::CalloutBoxes() const {
    std::vector<tivra::RectF> boxes;
    const tivra::SceneObject* parent = hud.TryGet();
    const tivra::RectTransform* prt = parent ? parent->GetComponent<tivra::RectTransform>() : nullptr;
    if (const UINotifications* n = notifications.TryGet(); n && prt) {
        // The callouts' container stretches over the display, so their boxes are in its frame already.
        boxes = n->Boxes();
    }
    // While a round's goals are presented over the sea, the bubble keeps clear of them too, all of them from the
    // start, so that it need not move again as each one fades in; while they drop into the strip it keeps clear of
    // where they were shown and of where they are, and once they stand in the strip it may return.
    const UIGameplayPanel* panel = gameplayPanel.TryGet();
    const UIGameplayPanel::PresentPhase phase = panel ? panel->Phase() : UIGameplayPanel::PresentPhase::None;
    if (phase == UIGameplayPanel::PresentPhase::None) {
        presentedBox.reset();
    }
    if (phase != UIGameplayPanel::PresentPhase::None && prt) {
        std::optional<tivra::RectF> presented;
        for (const GoalIcon& icon : icons) {
            const tivra::SceneObject* r = icon.root.TryGet();
            const tivra::RectTransform* rt = r ? r->GetComponent<tivra::RectTransform>() : nullptr;
            if (!rt || !rt->laidOut) {
                continue;
            }
            const tivra::RectF screen = rt->ScreenRect();
            const Vec2 lowerLeft = prt->Rect().Min();
            const tivra::RectF box = tivra::RectF::MinMax(prt->ScreenToLocal(screen.Min()) - lowerLeft,
                                                          prt->ScreenToLocal(screen.Max()) - lowerLeft);
            presented = presented ? tivra::RectF::MinMax(glm::min(presented->Min(), box.Min()),
                                                         glm::max(presented->Max(), box.Max()))
                                  : box;
        }
        if (presented && phase == UIGameplayPanel::PresentPhase::Presenting) {
            presentedBox = presented;
        } else if (presented && presentedBox) {
            presented = tivra::RectF::MinMax(glm::min(presented->Min(), presentedBox->Min()),
                                             glm::max(presented->Max(), presentedBox->Max()));
        }
        if (presented) {
            boxes.push_back(*presented);
        }
    }
    return boxes;
}

float HiddenScreens::HintScale() const {
    const HudLayout* l = layout.TryGet();
    return l && l->Wide() ? std::min(l->Scale(), 1.6f) : 1.0f;
}

void HiddenScreens::CloseHint() {
    if (UIHint* h = shownHint.TryGet()) {
        h->CloseToolTip();
    }
}

void HiddenScreens::TryCloseHint() {
    // The hidden close button takes the tap once the bubble has shown its least time.
    if (UIHint* h = shownHint.TryGet()) {
        h->TryCloseTooltip();
    }
}

void HiddenScreens::ShowHintPause() {
    UIHintPauseOverlay* o = hintPause.TryGet();
    if (!o) {
        return;
    }
    o->timerSO = World() ? &World()->timer : nullptr;
    o->Show();
    o->PointerDownEvent.RemoveAll(this);
    o->PointerDownEvent.Add(this, [this] {
        if (HiddenWorld* w = World()) {
            w->hints.PauseTouched();
        }
    });
}

void HiddenScreens::HideHintPause() {
    if (UIHintPauseOverlay* o = hintPause.TryGet(); o && o->IsVisible()) {
        o->Hide();
    }
}

// ---- Pause ----

bool HiddenScreens::PrizeMeterAnimating() const {
    const Tivra3PrimeCommon::PayoutDisplay* d = payoutDisplay.TryGet();
    return d && d->Shown() && d->Animating();
}

bool HiddenScreens::PauseOpen() const {
    const Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    const HiddenWorld* w = World();
    return s && s->IsOpen() && w && w->State() == FlowState::GamePlay;
}

void HiddenScreens::OpenPause() {
    const HiddenWorld* w = World();
    if (w && w->State() == FlowState::GamePlay) {
        pauseController.OnEngage();
    } else {
        ShowSettingsWindow();
    }
}

void HiddenScreens::ClosePause() {
    pauseController.DisengageController();
}

void HiddenScreens::ShowSettingsWindow() {
    mainMenuController.ShowSettingsWindow();
}

void HiddenScreens::HideSettingsWindow() {
    mainMenuController.HideSettingsWindow();
}

void HiddenScreens::WireSettings() {
    Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet();
    HiddenWorld* w = World();
    if (!s || !w) {
        return;
    }
    using Tivra3PrimeCommon::WhileAlive;
    settingsClock.world = world;
    s->options.clock = WhileAlive(this, [](HiddenScreens& hs) -> Tivra3PrimeCommon::SettingsClock* {
        HiddenWorld* hw = hs.World();
        return hw && hw->State() == FlowState::GamePlay && hw->config ? &hs.settingsClock : nullptr;
    });
    s->playSound = WhileAlive(this, [](HiddenScreens& hs, const char* key) { hs.PlaySound(key); });
    s->gameRunning = WhileAlive(this, [](HiddenScreens& hs) {
        HiddenWorld* hw = hs.World();
        return hw && hw->State() == FlowState::GamePlay;
    });
    // During a game the window opens only while the game has no end reason.
    s->allowedToOpen = WhileAlive(this, [](HiddenScreens& hs) {
        HiddenWorld* hw = hs.World();
        return hw && (hw->State() != FlowState::GamePlay || hw->flow.EndReason.Value() == 0);
    });
    s->onOpened = WhileAlive(this, [](HiddenScreens& hs) {
        if (hs.input) {
            hs.input->Cancel();
        }
    });
    s->onEndGame = WhileAlive(this, [](HiddenScreens& hs) {
        if (hs.gameplayController.Engaged()) {
            hs.gameplayController.SettingsEnd();
        } else if (Tivra3PrimeCommon::SettingsScreen* st = hs.settings.TryGet()) {
            st->CloseQuietly();
        }
    });
    // The windows set the audio controllers' values, which store and apply them, and the vibration value.
    const SettingsAudioValues audio{.MusicVolumeValue = &w->audio.MusicVolumeValue,
                                    .SFXVolumeValue = &w->audio.SFXVolumeValue,
                                    .IsMusicMutedValue = &w->audio.IsMusicMutedValue,
                                    .IsSFXMutedValue = &w->audio.IsSFXMutedValue};
    pauseController.view = settings;
    pauseController.volumeHandler.audioSO = audio;
    pauseController.hapticsSO = &w->haptics;
    settingsController.view = settings;
    settingsController.volumeHandler.audioSO = audio;
    settingsController.hapticsSO = &w->haptics;
}

bool HiddenSettingsClock::IsPaused() const {
    const HiddenWorld* w = world.TryGet();
    return w && w->timer.IsGamePaused.Value();
}

float HiddenSettingsClock::GameTimeLeft() const {
    const HiddenWorld* w = world.TryGet();
    // Whole seconds, as the display's clock counts them, so that the window and the display show one time.
    return w ? float(std::floor(std::max(w->timer.RemainingGameTime(), 0.0))) : 0.0f;
}

float HiddenSettingsClock::PauseTimeLeft() const {
    const HiddenWorld* w = world.TryGet();
    if (!w || !w->config) {
        return 0;
    }
    return float(std::max(0.0, double(int(w->config->PauseTime)) - w->timer.ElapsedPauseTime.Value()));
}

int HiddenSettingsClock::PausesLeft() const {
    // Every opening may pause; only the allowance's seconds run out.
    return std::numeric_limits<int>::max();
}

void HiddenSettingsClock::Pause() {
    if (HiddenWorld* w = world.TryGet()) {
        w->timer.IsGamePaused.SetValue(true);
    }
}

void HiddenSettingsClock::Resume() {
    if (HiddenWorld* w = world.TryGet()) {
        w->timer.IsGamePaused.SetValue(false);
    }
}

// ---- The end ----

void HiddenScreens::ShowOutro(const GoalList& goals, const std::vector<std::pair<std::string, int>>& treasures) {
    UIOutroPanel* panel = outroPanel.TryGet();
    if (!panel) {
        return;
    }
    HiddenWorld* w = World();
    panel->webSidePanels = webSidePanels;
    panel->portholes = portholes;
    panel->audioSO = w ? &w->audio : nullptr;
    panel->audioConfig = w ? &w->audioConfig : nullptr;
    UIOutroPanelDM data;
    data.Goals = goals;
    data.Treasures = treasures;
    panel->Show(data);
}

void HiddenScreens::SkipOutro() {
    if (UIOutroPanel* panel = outroPanel.TryGet(); panel && panel->IsVisible()) {
        panel->Skip();
    }
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->FinishNow();
    }
}

void HiddenScreens::CoverWithSkipOverlay(std::function<void()> onTap) {
    if (UISkipOverlay* s = skipOverlay.TryGet()) {
        s->CoverWithOverlay(std::move(onTap), false);
    }
}

void HiddenScreens::HideSkipOverlay() {
    if (UISkipOverlay* s = skipOverlay.TryGet()) {
        s->HideOverlay();
    }
}

void HiddenScreens::ShowSummary(const UISummaryPanelDM& data) {
    const std::function<void()> onSubmit = data.OnSubmit ? data.OnSubmit : [] {};
    if (UIOutroPanel* panel = outroPanel.TryGet(); panel && panel->IsVisible()) {
        panel->Hide();
    }
    if (tivra::SceneObject* sea = summarySea.TryGet()) {
        sea->SetActive(true);
    }
    tivra::SceneObject* canvas = column.TryGet() ? column->Parent() : nullptr;
    if (!canvas || !data.Score) {
        onSubmit();
        return;
    }
    Tivra3PrimeCommon::EndScreenOptions options;
    // The mistakes cost seconds, not points: their row says so after its value.
    const std::vector<UIScorePanelDM> lines = SummaryScoreLines(data);
    options.rows.clear();
    options.rowSuffixes.clear();
    for (const UIScorePanelDM& line : lines) {
        options.rows.push_back(line.Title);
        options.rowSuffixes.push_back(line.Suffix);
    }
    options.finalCaption = "Final Score";
    options.dailyCaption = "Daily HighScore";
    options.lifetimeCaption = "LifeTime HighScore";
    options.panel.top = Color::Hex(0x0f4c75);
    options.panel.bottom = Color::Hex(0x072a44);
    options.panel.border = Color::Hex(0x7fdcff);
    options.size = {kSummaryWidth, kSummaryHeight};
    // Each line counts up under a bubbling loop of its own, which ends as its value lands; a line with nothing to
    // count is silent. The best scores count up after the final one, and one that this game beats shows the
    // game's score. The results sound greets the screen as it shows (below).
    options.subtotalSound = "SoundBubbleLoopResults";
    options.bestSound = "SoundBubbleLoopResults";
    options.finalSound = "SoundBubbleLoopResults";
    options.newBestShown = true;
    options.newDailySound = "SoundNewDailyHigh";
    options.newLifetimeSound = "SoundNewLifetimeHigh";
    options.submitSound = "SoundButton";
    options.music = "MusicResultsScreen";
    // Sparkles rise about the card for a good catch, the more the higher the score; a poor one gets none.
    options.celebration = {.rateMin = 0, .rateMax = 16, .scoreMin = 800, .scoreMax = 8000};
    Tivra3PrimeCommon::EndScreen* e = Tivra3PrimeCommon::EndScreen::Build(Ui(canvas), options);
    endScreen = Ref(e);
    endLandscape = -1;
    summaryParts.clear();
    summarySides = {};
    FitEndScreen();
    using Tivra3PrimeCommon::WhileAlive;
    e->playSound = WhileAlive(this, [](HiddenScreens& s, const char* key) { s.PlaySound(key); });
    e->playMusic = WhileAlive(this, [](HiddenScreens& s, const char* key) { s.PlayMusic(key); });
    e->playLoop = [world = world](const char* key) -> std::function<void()> {
        auto loop = std::make_shared<LoopingSound>();
        if (HiddenWorld* w = world.TryGet()) {
            w->audio.Sound2DLoopingEvent.Raise(key, [loop](LoopingSound started) { *loop = started; });
        }
        return [loop] { StopLoopingSound(*loop); };
    };
    e->SetTitle(data.title);
    for (size_t i = 0; i < lines.size(); ++i) {
        e->SetRow(i, lines[i].TargetValue, lines[i].DescriptionText());
    }
    e->SetFinal(data.Score->TotalScore());
    e->onSubmit = [onSubmit] { onSubmit(); };
    if (HiddenWorld* w = World()) {
        w->audio.Play(w->audioConfig.SoundResultsAppear);
    }
    // The host says whether another entry may be bought here at once, and at what price.
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (sdk && data.OnPlayAgain && sdk->IsFrictionlessReentryAllowed()) {
        e->OfferPlayAgain("$" + sdk->GetFrictionlessReentryPrice("0.00"));
        e->onPlayAgain = data.OnPlayAgain;
        sdk->AddReentryDismissedListener(WhileAlive(this, [](HiddenScreens& s) { s.EnableSummaryButtons(); }));
    }
    e->Show();
    HideSkipOverlay();
}

void HiddenScreens::EnableSummaryButtons() {
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->EnableButtons(true);
    }
}

// ---- Every frame ----

// A clip page that comes into view plays its clip; closing stops the videos. The pages with clips follow the
// pager's own first pages.
void HiddenScreens::FollowPager(Tivra3PrimeCommon::HowToPlayPager* pager,
                                std::vector<tivra::Ref<Tivra3PrimeCommon::HelpPageVideo>>& pages, PagerFollow& f) {
    if (!pager) {
        return;
    }
    const int first = pager->PageCount() - int(pages.size());
    const int index = pager->Page() - first;
    if (pager->IsOpen() && pager->Page() != f.shown) {
        f.shown = pager->Page();
        if (index >= 0 && index < int(pages.size())) {
            if (Tivra3PrimeCommon::HelpPageVideo* page = pages[size_t(index)].TryGet()) {
                page->OnShow();
            }
        }
    }
    if (f.open && !pager->IsOpen()) {
        f.shown = -1;
        for (auto& p : pages) {
            if (Tivra3PrimeCommon::HelpPageVideo* page = p.TryGet()) {
                page->StopVideo();
            }
        }
    }
    f.open = pager->IsOpen();
}

// On a wide screen, whose canvas matches the column's height, the rules and pro tips would stand as small as on a
// phone held upright: they grow there as far as the screen's height allows (up to twice), so that their words
// read at 15 pixels or more on a phone held sideways.
void HiddenScreens::FitPager(Tivra3PrimeCommon::HowToPlayPager* pager) {
    tivra::SceneObject* panel = pager ? pager->panel.TryGet() : nullptr;
    const auto* screen = pager ? pager->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    const HudLayout* l = layout.TryGet();
    if (!panel || !screen) {
        return;
    }
    const Vec2 size = panel->GetComponent<tivra::RectTransform>()->Rect().Size();
    const Vec2 room = screen->Rect().Size() - Vec2(16, 16);
    if (!(size.x > 0 && size.y > 0)) {
        return;
    }
    // The pager's own fit: smaller on a screen that is too small for it, never larger.
    const float fit = std::min({1.0f, room.x / size.x, room.y / size.y});
    const float wanted =
        l && l->Wide() ? std::clamp(std::min(room.x / size.x, room.y / size.y) * 0.98f, fit, 2.0f) : fit;
    const float growth = fit > 0 ? wanted / fit : 1.0f;
    if (std::abs(pager->entranceScale - growth) > 1e-4f) {
        pager->entranceScale = growth;
        if (pager->IsOpen()) {
            panel->SetLocalScale(wanted);
        }
    }
}

// On a wide screen the summary's card stands left and its title and buttons right, as the shared end screen lays
// them out there; it follows the screen when it turns.
void HiddenScreens::FitEndScreen() {
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    const HudLayout* l = layout.TryGet();
    if (!e || !l) {
        return;
    }
    const int wide = l->Wide() ? 1 : 0;
    if (wide != endLandscape) {
        endLandscape = wide;
        e->SetLandscape(wide == 1);
        LayOutSummaryCard(wide == 1);
    }
    if (wide == 1) {
        PlaceWideSummary();
    }
}

void HiddenScreens::LayOutSummaryCard(bool wide) {
    tivra::SceneObject* card = endScreen ? endScreen->Owner().Find("Card") : nullptr;
    if (!card) {
        return;
    }
    // The card's parts as built, once: its score rows, then from the final score's caption on its totals.
    if (summaryParts.empty()) {
        for (size_t i = 0; i < card->ChildCount(); ++i) {
            summaryParts.emplace_back(card->Child(i));
        }
    }
    const size_t rows = endScreen->values.size();
    if (wide && !summarySides) {
        Ui sides = Ui(card).Child("Sides");
        sides.Row({.gap = kSummaryGap, .align = tivra::LayoutAlign::Start, .stretch = false});
        sides.Object()->GetComponent<tivra::LayoutGroup>()->fitHeight = true;
        for (const char* name : {"Scores", "Totals"}) {
            Ui side = sides.Child(name);
            side.Column({.gap = 12});
            side.Width(kSummaryColumn);
            side.Rect().sizeDelta.x = kSummaryColumn;
        }
        summarySides = Ref(sides.Object());
    }
    tivra::SceneObject* sides = summarySides.TryGet();
    tivra::SceneObject* scores = sides ? sides->Find("Scores") : nullptr;
    tivra::SceneObject* totals = sides ? sides->Find("Totals") : nullptr;
    // In order, so that each column keeps the card's order, and back on the card each takes its place again.
    for (size_t i = 0; i < summaryParts.size(); ++i) {
        tivra::SceneObject* part = summaryParts[i].TryGet();
        if (!part) {
            continue;
        }
        tivra::SceneObject* to = !wide || !scores || !totals ? card : i < rows ? scores : totals;
        part->SetParent(to);
        if (to == card) {
            part->SetSiblingIndex(int(i));
        }
    }
    if (sides) {
        sides->SetActive(wide);
    }
    auto* rect = card->GetComponent<tivra::RectTransform>();
    rect->sizeDelta =
        wide ? Vec2(2 * kSummaryColumn + kSummaryGap + 48, kSummaryWideHeight) : Vec2(kSummaryWidth, kSummaryHeight);
}

void HiddenScreens::PlaceWideSummary() {
    Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet();
    auto* screen = e ? e->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!screen) {
        return;
    }
    // The card with its two columns and the title and the buttons either beside it (a long window) or over and
    // under it (a squarer one), whichever lets them stand larger.
    const tivra::RectF r = screen->Rect();
    const float cardWidth = 2 * kSummaryColumn + kSummaryGap + 48;
    const float besideWidth = cardWidth + 40 + 500, stackedHeight = 110 + 20 + kSummaryWideHeight + 20 + 96;
    const float beside = std::min(0.9f * r.height / kSummaryWideHeight, 0.94f * r.width / besideWidth);
    const float stacked = std::min(0.94f * r.height / stackedHeight, 0.94f * r.width / cardWidth);
    const float k = std::clamp(std::max(beside, stacked), 0.3f, 2.2f);
    auto place = [&](const char* name, Vec2 at) {
        if (tivra::SceneObject* spot = e->Owner().Find(name)) {
            spot->GetComponent<tivra::RectTransform>()->anchoredPosition = at;
            spot->SetLocalScale(k);
        }
    };
    if (beside >= stacked) {
        const float left = -besideWidth * k / 2;
        place("Card", {left + cardWidth * k / 2, 0});
        const float right = left + (cardWidth + 40 + 250) * k;
        place("TitleSpot", {right, 110 * k});
        place("SubmitSpot", {right, -60 * k});
        place("PlayAgainSpot", {right, -160 * k});
    } else {
        const float top = stackedHeight * k / 2;
        place("TitleSpot", {0, top - 55 * k});
        place("Card", {0, top - (130 + kSummaryWideHeight / 2) * k});
        // SUBMIT in the middle, or beside the play-again button when that is offered.
        tivra::SceneObject* again = e->Owner().Find("PlayAgainSpot");
        const float apart = again && again->ActiveSelf() ? 180 * k : 0;
        place("SubmitSpot", {-apart, -top + 48 * k});
        place("PlayAgainSpot", {apart, -top + 48 * k});
    }
}

void HiddenScreens::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    HiddenWorld* w = World();
    if (UINotifications* n = notifications.TryGet()) {
        const HudLayout* l = layout.TryGet();
        n->inset = l ? l->TopInset() : 0;
    }
    flyoutFactory.Update(dt * (w ? float(w->timer.TimeScale.Value()) : 1.0f));
    FitEndScreen();
    FollowPager(howToPlay.TryGet(), helpPages, helpFollow);
    FollowPager(proTips.TryGet(), tipPages, tipFollow);
    FitPager(howToPlay.TryGet());
    FitPager(proTips.TryGet());
    if (!w || !hud || !hud->ActiveSelf()) {
        return;
    }
    // A finger that slides off the mode button and lets go elsewhere releases it all the same (only a release on
    // it clicks): the path's camera slows again rather than hurrying on until the next press.
    if (tivra::Button* b = modeButton.TryGet(); b && w->flow.IsModeButtonPressed.Value() && !b->IsPressed()) {
        w->ModeButtonReleased(ModeButtonPoint(nullptr));
    }
    UIGameplayPanel* panel = gameplayPanel.TryGet();
    if (panel) {
        panel->Update(dt);
    }
    // The bubble sinks a little while the mode button under it is held.
    if (w->flow.IsModeButtonPressed.Value()) {
        scoreBubble.BubblePressed();
    } else {
        scoreBubble.BubbleReleased();
    }
    scoreBubble.Update(dt);
    if (panel) {
        panel->UpdateGoals();
    }
    if (UINarwhalDisplay* n = narwhalDisplay.TryGet(); n && currentMode == kRoundMode) {
        n->Step(dt);
    }
    if (HintOpen()) {
        UpdateHint(*w, dt);
    }
}

}  // namespace Tivra3PrimeHiddenObject
