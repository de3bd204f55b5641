/*
 * Drives the tournament's screens: the client's state and the tournament record are turned into
 * one UI state, and the bars, windows, banners, scores and ranks shown follow from it. Initialize
 * wires the scene's widgets to the world, and Attach binds the client whose record the per-frame
 * refreshes read. OnClientStateChanged and OnUpdate both lead to SetUIState, which runs the entry
 * actions and then tells its listeners. OnUpdate goes on to refresh header, standings, bars and
 * ranks, and ends with CheckResults. A result waits first for the mark on the player's shown
 * token, then for a 2 s hold, before its banner opens.
 */
#include "tournament/mode/super_tournament_ui.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/ordinal.h"
#include "tournament/mode/coin_burst.h"
#include "tournament/mode/emoji/emoji_panel.h"
#include "tournament/mode/emoji/token_emoji.h"
#include "tournament/mode/lobby/dynamic_htp_mgr.h"
#include "tournament/mode/lobby/player_performance_card.h"
#include "tournament/mode/lobby/player_token.h"
#include "tournament/mode/lobby/prize_tickers.h"
#include "tournament/mode/lobby_widgets.h"
#include "tournament/mode/prizes/bubble_popper.h"
#include "tournament/mode/prizes/gildburst_bubble.h"
#include "tournament/mode/prizes/prize_hud.h"
#include "tournament/mode/profile_photos.h"
#include "tournament/mode/round_start.h"
#include "tournament/mode/small_components.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/mode/tournament_config.h"
#include "tournament/mode/tournament_windows.h"
#include "tournament/protocol/error_catalog.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/super_tournament_data.h"
#include "tournament/protocol/tournament_round_data.h"

namespace TivSuperTournament {

using TivProtoBroker::ESuperTournamentTimeSyncMode;
using TivProtoBroker::ESuperTournamentType;
using TivProtoBroker::PlayerData;
using TivProtoBroker::SuperTournamentData;
using TivProtoBroker::TournamentRoundData;
using tivra::Color;
using RoundState = TivProtoBroker::TournamentRoundData::EPlayerRoundState;
using TState = TivProtoBroker::SuperTournamentData::EState;

// The names stand in the order of the enum's values, so a state added or moved there has to be
// added or moved here, together with the bound of 10. A value outside the table comes back as its
// number: 12 gives "12".
std::string EnumName(EUIState state) {
    static const char* kNames[] = {"QADebugMenu",      "Connecting", "OpenLobby", "LobbyPlayed", "PreGame",
                                   "PreGameCountdown", "Off",        "InterGame", "Aborted",     "ServerError"};
    const int index = static_cast<int>(state);
    return index >= 0 && index < 10 ? kNames[index] : std::to_string(index);
}

namespace {

constexpr const char* kMusic = "lobby";

// A reference with no object behind it is passed over, so the screens can call this for widgets a
// scene leaves out without testing each one first.
void Show(const tivra::Ref<tivra::SceneObject>& object, bool show) {
    if (auto* o = object.TryGet()) {
        o->SetActive(show);
    }
}

}  // namespace

// The client's round is below zero while no round has been entered. The screens count from 0, so
// -1 reads as round 0, and so does having no client. Code that has to tell the lobby from the
// first round asks ClientRound() itself.
int SuperTournamentUI::UIRound() const {
    return superTournamentClient ? std::max(0, superTournamentClient->ClientRound()) : 0;
}

// Null when there is no client or the record has no entry for the shown round, so callers test the
// result. The pointer is borrowed from the record's own entry: use it within the call rather than
// keeping it across frames.
const TournamentRoundData* SuperTournamentUI::UIRoundData() const {
    if (!superTournamentClient) {
        return nullptr;
    }
    const auto& rounds = superTournamentClient->Data().Rounds;
    auto found = rounds.find(UIRound());
    return found == rounds.end() ? nullptr : found->second.get();
}

// The world reference is set first because the helpers called further down copy it into the
// countdowns and the prize callbacks. Window references that are already set win; the world's own
// windows fill the gaps.
void SuperTournamentUI::Initialize(STWorld& w) {
    world = tivra::Ref<STWorld>(&w);
    if (!GameAbortedWindow.TryGet()) {
        GameAbortedWindow = w.safeExitWindow;
    }
    if (!ErrorWindow.TryGet()) {
        ErrorWindow = w.errorWindow;
    }
    if (auto* label = titleTxt.TryGet()) {
        // With no configuration to read, the tournament is titled as an ordinary one.
        const DataLockerConfig* config = w.Config();
        const bool variable = config && config->SuperTournamentType() == ESuperTournamentType::VariablePrize;
        label->SetText(variable ? "MYSTERY PRIZE" : "SURVIVOR");
    }
    if (auto* label = gameTxt.TryGet()) {
        label->SetText(w.GameDisplayName());
    }
    InitializeQaDebug(w);
    Show(RootUnsafe, true);
    // These start hidden. Entering a state later turns on what it needs, through RunEntryActions
    // and RefreshBottomBars.
    Show(LoadingGameWindow, false);
    Show(BottomBar_Lobby, false);
    Show(BottomBar_RoundStarting, false);
    Show(BottomBar_RoundCompleting, false);
    Show(BottomBar_Final, false);
    Show(CenterBar_Root, false);
    if (auto* grid = targetGrid.TryGet()) {
        // The grid is given the address of this object's own tuning, not a copy, so a change made
        // here reaches the grid and the grid must not read it once this object is gone.
        grid->lobbyTuning = &lobbyTuning;
        grid->performanceCard = performanceCard;
        tivra::Ref<SuperTournamentUI> me(this);
        grid->backgroundClicked = [me] {
            if (auto* ui = me.TryGet(); ui && ui->performanceCard.TryGet()) {
                ui->performanceCard->Hide(EHideReason::Unselect);
            }
        };
    }
    // A press anywhere on the background closes the card too.
    if (auto* background = BGInputForwarder.TryGet()) {
        // Removing first keeps a repeated Initialize from answering one press twice. The handler
        // uses this object directly, so the binding must not outlive it.
        background->PointerDown.RemoveAll(this);
        background->PointerDown.Add(this, [this](tivra::PointerEvent&) {
            if (auto* card = performanceCard.TryGet()) {
                card->Hide(EHideReason::Unselect);
            }
        });
    }
    if (auto* card = performanceCard.TryGet()) {
        tivra::Ref<SuperTournamentUI> me(this);
        // The card asks for the record, the state and the round whenever it needs them instead of
        // being handed them once: the client is attached separately and the state changes
        // underneath. With no client the record is null, and with the screens gone the state reads
        // Off and the round 0.
        card->data = [me]() -> const SuperTournamentData* {
            auto* ui = me.TryGet();
            return ui && ui->superTournamentClient ? &ui->superTournamentClient->Data() : nullptr;
        };
        card->uiState = [me] { return me.TryGet() ? me->uiState : EUIState::Off; };
        card->uiRound = [me] { return me.TryGet() ? me->UIRound() : 0; };
        // The client's raw round is tested here, because UIRound() has already raised -1 to 0 and
        // could not tell the lobby from the first round.
        card->inLobbyPregame = [me] {
            auto* ui = me.TryGet();
            return ui && ui->superTournamentClient && ui->superTournamentClient->ClientRound() < 0;
        };
        card->clickSound = [me] {
            if (auto* ui = me.TryGet(); ui && ui->world.TryGet()) {
                ui->world->PlaySound(ui->world->globalConfig->ButtonClick.c_str());
            }
        };
        if (card->Root.TryGet()) {
            card->Root->SetActive(false);
        }
    }
    InitializeCountdownAndPrizes(w);
    InitializeButtons(w);
    InitializeEmojis(w);
    InitializeHtp(w);
    // Old bindings of this object go before the new ones are added, so that a repeated Initialize
    // does not run the handlers twice for one event.
    w.delegates.StartPlaying.RemoveAll(this);
    w.delegates.FlushEverything.RemoveAll(this);
    w.delegates.StartPlaying.Add(this, &SuperTournamentUI::OnStartPlaying);
    w.delegates.FlushEverything.Add(this, &SuperTournamentUI::FlushEverything);
}

// A game is about to start: the timeout warning is armed again, an open quit question is closed,
// and shown or queued callouts are dropped so that an earlier result cannot open over the new
// game.
void SuperTournamentUI::OnStartPlaying() {
    _timeoutWarningShownSinceLastGameStart = false;
    SetShowQuitWindow(false);
    HardCloseAll();
}

void SuperTournamentUI::FlushEverything() {
    for (auto& [id, ref] : PlayerTokens) {
        if (PlayerToken* token = ref.TryGet()) {
            token->Release();
            RemovePlayerToken(*token);
        }
    }
}

// The countdown into each round (the prize reveal in a variable-prize tournament) and the prize HUD, which serves
// the variable-prize interface alone.
void SuperTournamentUI::InitializeCountdownAndPrizes(STWorld& w) {
    // A missing configuration counts as an ordinary tournament: the digits count down and the
    // prize HUD is removed.
    const DataLockerConfig* config = w.Config();
    const bool variablePrize = config && config->SuperTournamentType() == ESuperTournamentType::VariablePrize;
    // Both countdowns get the world and start inactive, whichever is chosen below, so the one not
    // in use stays out of sight.
    if (auto* digits = digitCountdown.TryGet()) {
        digits->world = world;
        digits->Owner().SetActive(false);
    }
    if (auto* reveal = prizeReveal.TryGet()) {
        reveal->world = world;
        reveal->Owner().SetActive(false);
    }
    // A variable-prize tournament without a reveal falls back to the digits. FeedPrizeData and
    // RefreshRoundStartingText later compare this reference with prizeReveal to learn which
    // countdown is in use, so it has to refer to that same component.
    if (variablePrize && prizeReveal.TryGet()) {
        RoundStartingCountdown = tivra::Ref<RoundStartAnimation>(prizeReveal.TryGet());
    } else if (auto* digits = digitCountdown.TryGet()) {
        RoundStartingCountdown = tivra::Ref<RoundStartAnimation>(digits);
    }
    if (auto* countdown = RoundStartingCountdown.TryGet()) {
        // The end of the countdown is what starts the game. This is one assigned callback, not a
        // list of listeners, so setting it again replaces the earlier one.
        countdown->OnCountdownFinished = [this] { OnCountdownFinished(); };
    }
    // The prize HUD serves the variable-prize interface alone.
    if (auto* hud = gildburst.TryGet()) {
        if (variablePrize) {
            hud->prizePoolBubble = prizePoolBubble;
            hud->_superTournamentUI = tivra::Ref<SuperTournamentUI>(this);
            // The sound and tap callbacks hold their own reference to the world and test it at
            // each call, so they do not depend on this object being there.
            tivra::Ref<STWorld> owner = world;
            hud->globalConfig = w.globalConfig;
            hud->playSound = [owner](const char* sound) {
                if (auto* w = owner.TryGet()) {
                    w->PlaySound(sound);
                }
            };
            // The drawn prize's bubble pops with its tier's sound when the player's result is a cut.
            if (auto* bubble = prizePoolBubble.TryGet()) {
                bubble->globalConfig = w.globalConfig;
                bubble->playSound = [owner](const std::string& sound, float volume, float pitch) {
                    if (auto* w = owner.TryGet()) {
                        w->PlaySound(sound.c_str(), 0, volume, pitch);
                    }
                };
                bubble->countTap = [owner] {
                    if (SuperTournamentClient* client = owner.TryGet() ? owner->Client() : nullptr) {
                        client->Analytics().RecordBubbleTap();
                    }
                };
            }
            // SetUIState raises this event after its entry actions, so the HUD finds the bars and
            // windows of the new state already set when it is told.
            UIStateChanged.Add(hud, &GildburstUI::OnUIStateChanged);
            LocalPlayerAnimStateChanged.Add(hud, &GildburstUI::OnLocalPlayerAnimStateChanged);
            if (auto* reveal = prizeReveal.TryGet()) {
                reveal->FinalBubblePopped.Add(hud, &GildburstUI::OnFinalBubblePopped);
            }
            Show(tivra::Ref<tivra::SceneObject>(prizeTxt.TryGet() ? &prizeTxt->Owner() : nullptr), false);
        } else {
            // Outside a variable-prize tournament the HUD's whole object is destroyed. That is why
            // FeedPrizeData and the prize callback made in Attach look the HUD up through TryGet
            // before using it.
            tivra::Destroy(&hud->Owner());
        }
    }
}

// The bars' buttons, the quit window's and the error window's quit.
void SuperTournamentUI::InitializeButtons(STWorld& w) {
    // The click handlers capture this reference rather than the bare pointer and test it at the
    // click, so a click that arrives after the screens are gone does nothing.
    tivra::Ref<SuperTournamentUI> self(this);
    if (auto* button = BottomBar_Lobbby_PlayNowBtn.TryGet()) {
        // Hidden until the record says the lobby is loose and its round is seeded.
        button->Owner().SetActive(false);
        button->onClick.Add(this, [self] {
            if (auto* ui = self.TryGet()) {
                ui->PlayNowClicked();
            }
        });
    }
    // Both complete buttons take the same road as the header's quit button, but with CompleteBtn
    // as their source. RecordEndReasonForQuit reads that source and records a finish instead of a
    // quit.
    for (auto* button : {BottomBar_RoundCompleting_CompleteButton.TryGet(), BottomBar_Final_CompleteButton.TryGet()}) {
        if (button) {
            button->onClick.Add(this, [self] {
                if (auto* ui = self.TryGet()) {
                    ui->OnCompleteButtonClicked();
                }
            });
        }
    }
    if (auto* button = QuitBtn.TryGet()) {
        button->onClick.Add(this, [self] {
            if (auto* ui = self.TryGet()) {
                ui->CompleteOrQuitClicked(EQuitSource::QuitBtn);
            }
        });
    }
    if (auto* button = QuitConfirmBtn.TryGet()) {
        button->onClick.Add(this, [self] {
            if (auto* ui = self.TryGet()) {
                ui->QuitConfirmClicked();
            }
        });
    }
    if (auto* button = QuitCancelBtn.TryGet()) {
        button->onClick.Add(this, [self] {
            if (auto* ui = self.TryGet()) {
                ui->QuitCancelClicked();
            }
        });
    }
    SetShowQuitWindow(false);
    if (auto* window = ErrorWindow.TryGet()) {
        window->QuitClicked.Add(this, [self](const std::string& details, const std::string& code) {
            if (auto* ui = self.TryGet()) {
                ui->OnErrorWindowQuitPressed(details, code);
            }
        });
    }
}

// If the client's own state change has already opened the lobby, SetUIState sees no change, and
// the join sound and the tutorial are not started a second time.
void SuperTournamentUI::OnLoadScreenHide() {
    // The lobby (its join sound, the how-to-play pages) waits for the host's loading screen to go.
    SetUIState(EUIState::OpenLobby);
}

void SuperTournamentUI::InitializeQaDebug(STWorld& w) {
    // The testers' bot panel and its button exist only under the debug tools.
    if (!w.settings.Debug->Kept()) {
        // Either object may be absent, so the list can hold nulls, which the loop passes over.
        for (tivra::SceneObject* object :
             {QaDebugInGameRoot.TryGet(), QaDebugInGameButton.TryGet() ? &QaDebugInGameButton->Owner() : nullptr}) {
            if (object) {
                object->SetActive(false);
                tivra::Destroy(object);
            }
        }
        return;
    }
    if (auto* button = QaDebugInGameButton.TryGet()) {
        tivra::Ref<STWorld> owner(&w);
        tivra::Ref<tivra::SceneObject> root = QaDebugInGameRoot;
        button->onClick.Add(this, [owner, root] {
            STWorld* world = owner.TryGet();
            if (auto* r = root.TryGet(); r && world) {
                r->SetActive(world->settings.Debug->QADebugMenu());
            }
        });
    }
}

void SuperTournamentUI::InitializeEmojis(STWorld& w) {
    tivra::Ref<SuperTournamentUI> self(this);
    tivra::Ref<STWorld> owner(&w);
    auto shown = [owner] {
        STWorld* world = owner.TryGet();
        return world && world->settings.AreEmojisEnabled && !world->EmojisMuted();
    };
    (void)shown;
    EmojiPanel* panel = emojiPanel.TryGet();
    if (!panel) {
        return;
    }
    // The performance card is closed along with the sending, and stays open when there is no
    // client to take the emoji.
    panel->sendEmoji = [self](std::int32_t id) {
        if (auto* ui = self.TryGet(); ui && ui->superTournamentClient) {
            ui->superTournamentClient->SendEmoji(id);
            if (auto* card = ui->performanceCard.TryGet()) {
                card->Hide(EHideReason::Unselect);
            }
        }
    };
    panel->hidePerformanceCard = [self] {
        if (auto* ui = self.TryGet(); ui && ui->performanceCard.TryGet()) {
            ui->performanceCard->Hide(EHideReason::EmojiPanelOpened);
        }
    };
    // The mute choice is kept by the world, not by the panel: the panel reads it and writes it
    // back through these two callbacks. With the world gone it reads as not muted.
    panel->loadMuted = [owner] { return owner.TryGet() && owner->EmojisMuted(); };
    panel->saveMuted = [owner](bool muted) {
        if (STWorld* world = owner.TryGet()) {
            world->SetEmojisMuted(muted);
        }
    };
    panel->analytics = [self]() -> SuperTournamentAnalytics* {
        auto* ui = self.TryGet();
        return ui && ui->superTournamentClient ? &ui->superTournamentClient->Analytics() : nullptr;
    };
    // The callbacks are in place before Initialize, so it can already use them. The panel then
    // stays inactive until RefreshEmojis finds a screen that shows it.
    panel->Initialize();
    panel->Owner().SetActive(false);
}

// Without a manager or a configuration the press does nothing, not even its sound. The false
// passed to Show marks a page the player asked for; InitHtp passes true for the one that opens by
// itself.
void SuperTournamentUI::HtpButtonClicked() {
    DynamicHtpMgr* mgr = dynamicHtpMgr.TryGet();
    STWorld* w = world.TryGet();
    const DataLockerConfig* config = w ? w->Config() : nullptr;
    if (!mgr || !config) {
        return;
    }
    w->PlaySound(w->globalConfig->ButtonClick.c_str());
    // Run by the lobby: the manager's own object is inactive until a page shows.
    htpRoutine.Stop();
    htpRoutine = Start(mgr->Show(std::string(config->Tutorial), false));
    if (superTournamentClient) {
        superTournamentClient->Analytics().RecordTutorialButtonPressed();
    }
}

void SuperTournamentUI::InitializeHtp(STWorld& w) {
    tivra::Ref<SuperTournamentUI> self(this);
    tivra::Ref<STWorld> owner(&w);
    if (auto* button = HtpButton.TryGet()) {
        button->Owner().SetActive(false);
        button->onClick.Add(this, [self] {
            if (SuperTournamentUI* ui = self.TryGet()) {
                ui->HtpButtonClicked();
            }
        });
    }
    DynamicHtpMgr* mgr = dynamicHtpMgr.TryGet();
    if (!mgr) {
        return;
    }
    // With the world gone, the list of tutorials already seen reads as empty text and saving it
    // does nothing.
    mgr->loadSeen = [owner] { return owner.TryGet() ? owner->LoadHtpsSeen() : std::string(); };
    mgr->saveSeen = [owner](const std::string& text) {
        if (STWorld* world = owner.TryGet()) {
            world->SaveHtpsSeen(text);
        }
    };
    mgr->analytics = [self]() -> SuperTournamentAnalytics* {
        auto* ui = self.TryGet();
        return ui && ui->superTournamentClient ? &ui->superTournamentClient->Analytics() : nullptr;
    };
    mgr->Initialize();
}

// Each time the lobby opens: the tournament's tutorial opens by itself unless this version was seen, and the
// button to open it again shows once the tutorial is known.
tivra::Routine SuperTournamentUI::InitHtp() {
    const DataLockerConfig* config = world ? world->Config() : nullptr;
    // The name is copied into the coroutine's own frame, so it stays usable across both waits
    // whatever happens to the configuration meanwhile. No configuration means an empty name, and
    // the routine ends before it loads anything.
    const std::string name = config ? std::string(config->Tutorial) : std::string();
    DynamicHtpMgr* mgr = dynamicHtpMgr.TryGet();
    if (!mgr || name.empty()) {
        co_return;
    }
    // The manager can go away while the routine is suspended, so after each wait it is looked up
    // again through this reference and the raw pointer is no longer used.
    tivra::Ref<DynamicHtpMgr> held(mgr);
    co_await mgr->LoadHtpManifest();
    if (!held.TryGet()) {
        co_return;
    }
    co_await held->Show(name, true);
    if (held.TryGet() && held->HasHtp(name)) {
        if (auto* button = HtpButton.TryGet()) {
            button->Owner().SetActive(true);
        }
    }
}

void SuperTournamentUI::RefreshEmojis() {
    // The picker is there on every screen from the lobby on (the countdown to a round too), when the tournament
    // allows emojis.
    const bool allowed = world && world->settings.AreEmojisEnabled;
    if (EmojiPanel* panel = emojiPanel.TryGet()) {
        const bool show = allowed && uiState > EUIState::Connecting;
        // Acts only when the visibility changes. OnUpdate calls this each frame, and without the
        // test Hide(false) would keep closing a picker the player has just opened.
        if (panel->Owner().ActiveSelf() != show) {
            panel->Hide(false);
            panel->Owner().SetActive(show);
        }
    }
}

// The client's StateChanged and VariablePrizeDataReceived are single callbacks that are assigned,
// so attaching another set of screens to the same client takes them over. The first captures this
// object directly, so the client must not report a state after the screens are gone.
void SuperTournamentUI::Attach(SuperTournamentClient& c) {
    superTournamentClient = &c;
    InitializePools();
    superTournamentClient->StateChanged = [this](EClientState state) { OnClientStateChanged(state); };
    tivra::Ref<GildburstUI> hud = gildburst;
    superTournamentClient->VariablePrizeDataReceived = [hud](const SuperTournamentClient::VariablePrizeInfo& info) {
        if (auto* h = hud.TryGet()) {
            h->OnVariablePrizeDataReceived(info.RankPrizes);
        }
    };
    LocalPlayerAnimStateChanged.Add(this, &SuperTournamentUI::OnLocalPlayerAnimState);
    tivra::Ref<SuperTournamentUI> self(this);
    superTournamentClient->Data().TypeChanged.Add([self] {
        if (auto* ui = self.TryGet()) {
            ui->OnTournamentTypeChanged();
        }
    });
}

// The prizes are fed before the length is asked for, so that a prize reveal answers with its data
// in place. With no countdown at all a length of 3 s is assumed, which CheckCountdownTrigger then
// uses for its timing.
float SuperTournamentUI::GetRoundStartAnimationLength() {
    FeedPrizeData();
    auto* countdown = RoundStartingCountdown.TryGet();
    return countdown ? countdown->Length() : 3.0f;
}

float SuperTournamentUI::GetRoundStartAnimationOverrun() {
    auto* countdown = RoundStartingCountdown.TryGet();
    return countdown ? countdown->RunBeyondLength() : 0.0f;
}

void SuperTournamentUI::FeedPrizeData() {
    // Runs each frame and before each length query, so both halves act on changes alone.
    if (auto* hud = gildburst.TryGet(); hud && superTournamentClient) {
        const int places = std::max(0, static_cast<int>(superTournamentClient->Data().PlayerMax));
        if (places != hud->placesShown) {
            // The rows stand ready for the tournament's places, so that the drawn prize settles clear of them.
            hud->placesShown = places;
            const int rows = static_cast<int>(hud->prizeDistributions.size());
            // The rows used are the smaller of places and rows: 5 places with 8 rows arrange 5,
            // and 20 places arrange 8. While the record gives no places, the whole set of rows is
            // arranged.
            hud->ArrangePrizeDistributions(places > 0 ? std::min(places, rows) : rows);
        }
    }
    auto* reveal = prizeReveal.TryGet();
    // The reveal gets prizes only when it is the countdown in use; with the digits chosen there is
    // nothing to feed.
    if (!reveal || !superTournamentClient || RoundStartingCountdown.TryGet() != reveal) {
        return;
    }
    const std::vector<std::string>& values = superTournamentClient->VelmaroPrizeValues();
    const std::string& selected = superTournamentClient->GetVelmaroSelectedPrize();
    // Fed once, and again only when what the server sent changes: a pool with no amounts is fed once too, not on
    // every refresh (each of which a running reveal would turn away).
    if (prizesFed && values.size() == fedPrizeCount && selected == fedPrize) {
        return;
    }
    prizesFed = true;
    fedPrizeCount = values.size();
    fedPrize = selected;
    const std::string& instance = superTournamentClient->Data().TournamentInstanceId;
    reveal->SetPrizeData(values, selected, instance);
}

void SuperTournamentUI::ShowLoadingGame(bool show) {
    Show(LoadingGameWindow, show);
    if (auto* label = loadingGameTxt.TryGet(); label && world.TryGet()) {
        label->SetText("Loading " + world->GameDisplayName() + "...");
    }
}

// Uses the world without testing it, so it may be called only once Initialize has set it.
void SuperTournamentUI::PlayButtonSFX() {
    Haptics::VibrateLight();
    world->PlaySound(world->globalConfig->ButtonClick.c_str());
}

// The flag and the window change together here. CompleteOrQuitClicked reads the flag to ignore
// further presses while the question is up, so showing the window by another way would break that.
void SuperTournamentUI::SetShowQuitWindow(bool show) {
    _showQuitWindow = show;
    Show(QuitWindowRoot, show);
}

// Header and bar buttons meet here. The source is stored rather than passed on, because the reason
// for leaving is recorded later, when the player confirms. A press while the question is already
// open makes its sound but does not replace the stored source.
void SuperTournamentUI::CompleteOrQuitClicked(EQuitSource quitSource) {
    if (!superTournamentClient) {
        return;
    }
    switch (superTournamentClient->ClientState()) {
        case EClientState::JoiningSuperTournament:
        case EClientState::JoiningSuperTournamentB:
        case EClientState::LoadingGame:
        case EClientState::FailedLoadGame:
        case EClientState::PlayingGame:
        case EClientState::Aborted:
        case EClientState::PreExiting:
        case EClientState::Exiting:
        case EClientState::Rejected:
        case EClientState::ServerError:
            return;  // no way out from here, and no sound either
        default:
            break;
    }
    PlayButtonSFX();
    if (_showQuitWindow) {
        return;
    }
    QuitWindowSource = quitSource;
    auto me = superTournamentClient->LocalPlayerData();
    // A player whose rank score is final, or whose money state is NoMunNoFun, is not asked: the
    // press goes straight on as if confirmed. The warning below, that the score will be submitted,
    // is for those still in play.
    if (me && (me->IsRankScoreFinal || me->InTheMoneyState == PlayerData::EInTheMoneyStatus::NoMunNoFun)) {
        QuitConfirmClicked();
        return;
    }
    SetShowQuitWindow(true);
    if (auto* label = QuitWindowDetails.TryGet()) {
        label->SetText("If you exit now, your score will be submitted and you won't be able to continue.");
    }
}

void SuperTournamentUI::OnCompleteButtonClicked() {
    CompleteOrQuitClicked(EQuitSource::CompleteBtn);
}

// The reason is taken from the window that was up, with too few players as the fallback when there
// is none. It is recorded before the tournament is completed, since that call hands control back
// to the container.
void SuperTournamentUI::GameAbortedWindow_ConfirmBtnClicked() {
    if (!superTournamentClient) {
        return;
    }
    PlayButtonSFX();
    const SuperTournamentSafeExitWindow* window = GameAbortedWindow.TryGet();
    superTournamentClient->Analytics().RecordEndReason(
        window ? window->EndReason : SuperTournamentEndReason::NotEnoughPlayers, "");
    CompleteTournamentAndReturnToContainer(false, "Tournament Aborted");
}

void SuperTournamentUI::OnErrorWindowQuitPressed(const std::string& errorMsg, const std::string& errorCode) {
    if (superTournamentClient) {
        superTournamentClient->ErrorWindowQuitPressed(errorMsg, errorCode);
    }
}

void SuperTournamentUI::CompleteTournamentAndReturnToContainer(bool isError, const std::string& errorMsg) {
    if (superTournamentClient) {
        superTournamentClient->CompleteTournamentAndReturnToContainer(isError, errorMsg);
    }
}

// The reason is worked out before the tournament is completed, because it reads the client's state
// and the round as they stand at the moment of quitting.
void SuperTournamentUI::QuitConfirmClicked() {
    PlayButtonSFX();
    SetShowQuitWindow(false);
    RecordEndReasonForQuit();
    CompleteTournamentAndReturnToContainer(false, "");
}

void SuperTournamentUI::QuitCancelClicked() {
    PlayButtonSFX();
    SetShowQuitWindow(false);
}

// Needs an attached client, which is used here without a test. The cases go from coarse to fine:
// before the first pregame, then a missing player, then an outcome already known, and last the
// player's state in the current round.
void SuperTournamentUI::RecordEndReasonForQuit() {
    SuperTournamentAnalytics& analytics = superTournamentClient->Analytics();
    if (superTournamentClient->ClientState() < EClientState::PreGame) {
        // Before the first pregame the UI state separates two players: one still in the open
        // lobby, and one who has played early. LobbyPlayed comes after OpenLobby in the enum, so
        // the early player is recorded as quitting before the cut.
        analytics.RecordEndReason(uiState <= EUIState::OpenLobby ? SuperTournamentEndReason::QuitInLobby
                                                                 : SuperTournamentEndReason::QuitBeforeCut,
                                  "");
        return;
    }
    auto me = superTournamentClient->LocalPlayerData();
    if (!me) {
        analytics.RecordEndReason(SuperTournamentEndReason::Error, "Can't find local player data");
        return;
    }
    // Leaving by the complete button, or with the money state decided, counts as a success even
    // while a round is open. Only a quit by the other button with that state still indeterminate
    // goes on to the round.
    if (QuitWindowSource == EQuitSource::CompleteBtn ||
        me->InTheMoneyState != PlayerData::EInTheMoneyStatus::Indeterminate) {
        analytics.RecordEndReason(SuperTournamentEndReason::Success, "");
        return;
    }
    auto round = superTournamentClient->Data().CurrentRoundData();
    // The place is -1 both without a current round and for a player the round does not list.
    // Testing it first keeps the null round from being used and the negative value from being cast
    // to an unsigned index.
    const std::ptrdiff_t at = round ? round->Players.IndexOf(superTournamentClient->LocalPlayerId()) : -1;
    if (at < 0 || static_cast<std::size_t>(at) >= round->PlayerStates.Count()) {
        analytics.RecordEndReason(SuperTournamentEndReason::Error, "Can't find local player data in current round");
        return;
    }
    // A player who made this cut leaves before the next one. A player whose result is still
    // indeterminate has finished the game but leaves before the round is decided.
    switch (round->PlayerStates[static_cast<std::size_t>(at)]) {
        case RoundState::Complete_MadeCut:
            analytics.RecordEndReason(SuperTournamentEndReason::QuitBeforeCut, "");
            break;
        case RoundState::Complete_Indeterminate:
            analytics.RecordEndReason(SuperTournamentEndReason::QuitBeforeRoundEnds, "");
            break;
        default:
            break;
    }
}

// ---- states ----

void SuperTournamentUI::SetUIState(EUIState state) {
    // The client's events and OnUpdate ask for the same state over and over, so a repeat has to
    // stop here: the entry actions play sounds, clear scores and close banners.
    if (state == uiState) {
        return;
    }
    // Both values are written before the entry actions run, because those actions compare the
    // previous state with the new one.
    UIStateLast = uiState;
    uiState = state;
    // On leaving the lobby the tutorial routine is stopped before the page is hidden; the other
    // way round, the routine could still open a page after the hide.
    if (UIStateLast == EUIState::OpenLobby) {
        htpRoutine.Stop();
        if (DynamicHtpMgr* mgr = dynamicHtpMgr.TryGet(); mgr && mgr->Showing()) {
            mgr->Hide();
        }
    }
    RunEntryActions();
    if (auto* card = performanceCard.TryGet()) {
        card->Hide(EHideReason::StateChange);
    }
    // Listeners are told last, so they find the bars and windows of the new state already in
    // place.
    UIStateChanged.Raise(state);
}

// Decides between the between-rounds bar and the final one. Two things must have happened first:
// the client reported the end, and CheckResults took up the player's last result, which sets
// finalShown.
bool SuperTournamentUI::LocalResultComplete() {
    if (!isTournamentComplete || !finalShown) {
        return false;
    }
    // Once the player's token has shown its last result; a token not on show has nothing to wait for.
    PlayerToken* mine = ShownLocalPlayerToken();
    return _localPlayerTournamentAnimComplete || !mine || !mine->Owner().ActiveInHierarchy();
}

void SuperTournamentUI::RefreshBottomBars() {
    const EUIState s = uiState;
    // These states leave each bar as it was. The next state that gets past this test sets the four
    // bars again, so nothing needs restoring.
    if (s == EUIState::Off || s == EUIState::Aborted || s == EUIState::ServerError) {
        return;
    }
    const bool lobby = s == EUIState::OpenLobby || s == EUIState::LobbyPlayed;
    const bool starting = s == EUIState::PreGame || s == EUIState::PreGameCountdown;
    // InterGame shows either the completing bar or the final one, not both. Which one can change
    // while the state stays the same, so RefreshCompletingBar calls this each frame and
    // OnLocalPlayerAnimState calls it when the token gets its mark.
    const bool done = s == EUIState::InterGame && LocalResultComplete();
    Show(BottomBar_Lobby, lobby);
    Show(BottomBar_RoundStarting, starting);
    Show(BottomBar_RoundCompleting, s == EUIState::InterGame && !done);
    Show(BottomBar_Final, done);
}

void SuperTournamentUI::RunEntryActions() {
    // Runs on a change of state, and again within the same state when the tournament completes or
    // CheckResults takes up a final result, so the steps here have to bear repeating. UIStateLast
    // is the state before the last change and lastUiState the state of the last run: after a
    // repeat in InterGame they can read LobbyPlayed and InterGame.
    const EUIState s = uiState;
    Show(QaDebugRoot, s == EUIState::QADebugMenu);
    // The bot panel's button waits for the console to go.
    if (auto* button = QaDebugInGameButton.TryGet()) {
        button->Owner().SetActive(s != EUIState::QADebugMenu);
    }
    // The two pregame states leave the main contents alone. CheckCountdownTrigger hides or keeps
    // them just before it enters PreGameCountdown, and showing them here would undo that choice.
    if (s == EUIState::Off) {
        Show(MainContents, false);
    } else if (s != EUIState::PreGame && s != EUIState::PreGameCountdown) {
        Show(MainContents, true);
    }
    if (superTournamentClient) {
        RefreshEmojis();
    }
    if (s == EUIState::Aborted) {
        if (auto* window = GameAbortedWindow.TryGet()) {
            window->Show(std::string(TivProtoBroker::ProtoBrokerErrorCatalog::NOT_ENOUGH_PLAYER_TITLE),
                         std::string(TivProtoBroker::ProtoBrokerErrorCatalog::NOT_ENOUGH_PLAYER_MESSAGE),
                         std::string(TivProtoBroker::ProtoBrokerErrorCatalog::NOT_ENOUGH_PLAYER_BTN_LABEL),
                         SuperTournamentEndReason::NotEnoughPlayers);
        }
    }
    RefreshBottomBars();
    // A player whose round ran out gets one warning for it until the next round starts, and the cut is taken as
    // told; a player the server moved on without loses any banner but a missed-cut one.
    if (superTournamentClient && superTournamentClient->ClientWasHardCut()) {
        if (!IsLoseCalloutEnabled()) {
            HardCloseAll();
        }
        ShowTimeoutWarningOnce();
        superTournamentClient->SetClientWasSoftCut(false);
        superTournamentClient->SetClientWasHardCut(false);
    } else if (superTournamentClient && superTournamentClient->ClientWasSoftCut()) {
        ShowTimeoutWarningOnce();
        superTournamentClient->SetClientWasSoftCut(false);
    }
    // The screens' music plays from the lobby to the end, and gives way to each round's game.
    if (world.TryGet() && s != EUIState::QADebugMenu && s != EUIState::Connecting) {
        if (s == EUIState::Off) {
            world->StopMusic();
        } else {
            world->PlayMusic(kMusic);
        }
    }
    switch (s) {
        // A fresh start: the wrap-up is called off, the scores go back to nothing without telling
        // their listeners, and shown and queued callouts are dropped before the join sound plays.
        case EUIState::OpenLobby:
            wrapItUp = false;
            ClearUIScores();
            HardCloseAll();
            Show(RootUnsafe, true);
            Show(LoadingGameWindow, false);
            world->PlaySound(world->globalConfig->Join.c_str(), 0.25f);
            htpRoutine.Stop();
            htpRoutine = Start(InitHtp());
            break;
        case EUIState::LobbyPlayed:
            Show(RootUnsafe, true);
            Show(LoadingGameWindow, false);
            break;
        case EUIState::InterGame:
            // The place and cut texts are written again for the standings about to show.
            areRanksDirty = areRanksDirty || lastUiState != EUIState::InterGame;
            Show(RootUnsafe, true);
            Show(LoadingGameWindow, false);
            // The bar shows what it says from its first frame.
            if (superTournamentClient) {
                RefreshCompletingBar();
            }
            // From the lobby's standings to the round's: every token takes the way to its new slot slowly.
            if (UIStateLast == EUIState::LobbyPlayed) {
                for (auto* map : {&PlayerTokens, &PlayerMVPTokens}) {
                    for (auto& [id, ref] : *map) {
                        if (PlayerToken* token = ref.TryGet()) {
                            token->ForceSlowLerp = true;
                        }
                    }
                }
            }
            break;
        case EUIState::PreGame:
        case EUIState::PreGameCountdown:
            if (superTournamentClient) {
                // The round whose payout will be shown is fixed here, before it is played. The
                // payout methods use this index later, so the amount still belongs to the round
                // just played if the record's current round has moved on.
                _currentPayoutRoundIndex = superTournamentClient->Data().CurrentRound;
            }
            Show(RootUnsafe, true);
            // Banners may stay up through PreGame, where a survivor can still read the last
            // result, and close when the countdown begins.
            if (s == EUIState::PreGameCountdown) {
                CloseBanners();
            }
            break;
        case EUIState::Off:
            Show(RootUnsafe, false);
            Show(LoadingGameWindow, false);
            HardCloseAll();
            // The cut line comes in again with the next standings.
            Show(CenterBar_Root, false);
            // Unlike in the lobby case, the listeners are told of the zeroed scores here, before
            // the tokens are reset below.
            ClearUIScores(true);
            // The tokens come back standing, their scores as shown, and no old emoji over them.
            for (auto* map : {&PlayerTokens, &PlayerMVPTokens}) {
                for (auto& [id, ref] : *map) {
                    if (PlayerToken* token = ref.TryGet()) {
                        token->Reset();
                    }
                }
            }
            // A picker left open closes with the screens, and is closed when they come back.
            if (EmojiPanel* panel = emojiPanel.TryGet()) {
                panel->Hide(false);
            }
            if (auto* countdown = RoundStartingCountdown.TryGet()) {
                countdown->Owner().SetActive(false);
            }
            break;
        default:
            break;
    }
    // Written last, because the InterGame case above compares it with the state of the run before.
    lastUiState = s;
}

void SuperTournamentUI::SetIsTournamentComplete(bool complete) {
    // The end of the tournament and the mark on the player's token can come in either order. This
    // covers the mark coming first; OnLocalPlayerAnimState covers the end coming first. The entry
    // actions then run again so that the bars take up the change.
    isTournamentComplete = complete;
    // The result already shown on the player's token completes the tournament for the player at once.
    _localPlayerTournamentAnimComplete =
        _localPlayerTournamentAnimComplete || (complete && _localPlayerFinalAnimStateReached);
    RunEntryActions();
}

void SuperTournamentUI::ShowTimeoutWarningOnce() {
    // The flag is lowered again by OnStartPlaying and when the client reports PlayingGame, so a
    // timeout noticed by several runs of the entry actions is told once per game.
    if (_timeoutWarningShownSinceLastGameStart) {
        return;
    }
    _timeoutWarningShownSinceLastGameStart = true;
    if (auto* window = ErrorWindow.TryGet()) {
        window->ShowWarningMessage("Oops, you ran out of time and didn't complete the game before the round ended.",
                                   std::string(TivProtoBroker::ProtoBrokerErrorCatalog::GAME_SOFT_TIMEOUT_CODE));
    }
}

void SuperTournamentUI::OnClientStateChanged(EClientState state) {
    // The connecting window depends on the client's state directly, so it is refreshed before the
    // UI state moves, also for the states that change no screen below.
    RefreshConnectingWindow();
    switch (state) {
        case EClientState::OpenLobby:
            SetUIState(EUIState::OpenLobby);
            break;
        case EClientState::InterGame:
            // The record decides which screen a client between rounds gets. While it still says
            // OpenLobby, the player has played early and waits for the lobby to close.
            if (superTournamentClient->Data().State == TState::OpenLobby) {
                SetUIState(EUIState::LobbyPlayed);
            } else {
                SetUIState(EUIState::InterGame);
            }
            break;
        case EClientState::LoadingGame:
        case EClientState::FailedLoadGame:
            SetShowQuitWindow(false);
            break;
        case EClientState::PlayingGame:
            SetShowQuitWindow(false);
            _timeoutWarningShownSinceLastGameStart = false;
            break;
        case EClientState::MissedCut:
        case EClientState::FinalWinner:
            // A cut or a win can arrive while the screens still show the lobby. The move to
            // InterGame comes first because the result bars belong to that state and
            // SetIsTournamentComplete runs the entry actions for whatever state is current.
            if (uiState == EUIState::OpenLobby || uiState == EUIState::LobbyPlayed) {
                SetUIState(EUIState::InterGame);
            }
            StartWrapItUp(1, 3);
            SetIsTournamentComplete(true);
            break;
        case EClientState::Aborted:
            SetUIState(EUIState::Aborted);
            break;
        case EClientState::ServerError:
            SetUIState(EUIState::ServerError);
            break;
        // These need no screen of their own at the moment of the change. PreGame is entered from
        // OnUpdate, which checks the client's state each frame.
        case EClientState::Init:
        case EClientState::FetchingUserData:
        case EClientState::DebugMenu:
        case EClientState::JoiningSuperTournament:
        case EClientState::PreGame:
        case EClientState::ReturningFromGame:
        case EClientState::PreExiting:
        case EClientState::Exiting:
        case EClientState::Rejected:
            break;
        default:
            // The client never reports its second joining state, nor anything outside its states.
            throw std::out_of_range("SuperTournamentUI.SuperTournamentClientOnStateChanged " +
                                    tivra::Format("Bad State: ConnectionState: {0}, ClientState: {1}",
                                                  EnumName(superTournamentClient->ConnectionState()), EnumName(state)));
    }
}

void SuperTournamentUI::OnDestroy() {
    // Takes back the camera activation that RefreshConnectingWindow pushes while its window is in
    // sight, so that it does not outlast the screens.
    if (STWorld* w = world.TryGet()) {
        w->activations.PopCameraActivation(connectingActivationContext);
    }
}

void SuperTournamentUI::RefreshConnectingWindow() {
    // Whatever it decides below, the tournament's camera stays on while the window is in sight.
    struct HoldWhileShown {
        // The work is done in the destructor, so it runs on both ways out of the method, the early
        // return without a client included, and sees the window as the Show calls left it. The
        // test is on the whole hierarchy: a window under a hidden parent does not hold the camera.
        SuperTournamentUI& ui;
        ~HoldWhileShown() {
            STWorld* w = ui.world.TryGet();
            if (!w) {
                return;
            }
            tivra::SceneObject* window = ui.ConnectingWindow.TryGet();
            if (window && window->ActiveInHierarchy()) {
                w->activations.PushCameraActivation(ui.connectingActivationContext);
            } else {
                w->activations.PopCameraActivation(ui.connectingActivationContext);
            }
        }
    } hold{*this};
    if (!superTournamentClient) {
        Show(ConnectingWindow, true);
        return;
    }
    const EConnectionState c = superTournamentClient->ConnectionState();
    // A client that has not yet reached the open lobby counts as connecting even when its
    // connection is up, because there is no tournament to show yet.
    const bool connecting = c == EConnectionState::Connecting ||
                            c == EConnectionState::ReconnectingA_VerifyTournamentStatus ||
                            c == EConnectionState::ReconnectingB_ConnectToGameServer ||
                            superTournamentClient->ClientState() < EClientState::OpenLobby;
    // An open error window takes the connecting window's place, so the two do not stand over each
    // other.
    const bool errorUp = ErrorWindow.TryGet() && ErrorWindow->IsOpen();
    Show(ConnectingWindow, connecting && !errorUp && superTournamentClient->ClientState() != EClientState::Rejected &&
                               uiState != EUIState::Off && !superTournamentClient->WaitingForTestConsole());
    if (auto* label = OverrideTxt2.TryGet(); label && world.TryGet()) {
        static const char* kServers[] = {"", "LOCAL HOST", "REMOTE HOST"};
        // The override's value is used as an index into the table, so it is checked against both
        // ends first. A value outside the table gives the empty text, and an empty text hides the
        // label.
        const int server = static_cast<int>(world->settings.Debug->ServerOverride());
        const char* text = server >= 0 && server <= 2 ? kServers[server] : "";
        if (label->Text() != text) {
            label->SetText(text);
        }
        label->Owner().SetActive(*text != 0);
    }
    if (auto* label = connectingTxt.TryGet()) {
        label->SetText(c == EConnectionState::ReconnectingA_VerifyTournamentStatus ||
                               c == EConnectionState::ReconnectingB_ConnectToGameServer
                           ? "Reconnecting..."
                           : "Connecting to the tournament...");
    }
}

void SuperTournamentUI::OnUpdate() {
    // Refreshed before the early return, because the states that return there, such as joining or
    // having no client, are those in which the connecting window matters.
    RefreshConnectingWindow();
    if (!superTournamentClient || superTournamentClient->ClientState() == EClientState::PreExiting ||
        superTournamentClient->ClientState() == EClientState::Exiting ||
        superTournamentClient->ClientState() < EClientState::OpenLobby) {
        return;
    }
    switch (superTournamentClient->ClientState()) {
        case EClientState::OpenLobby:
            SetUIState(EUIState::OpenLobby);
            break;
        case EClientState::PreGame:
            // The countdown is the screens' own step inside the client's PreGame. Without the
            // second test the next frame would throw PreGameCountdown back to PreGame.
            if (uiState != EUIState::PreGame && uiState != EUIState::PreGameCountdown) {
                SetUIState(EUIState::PreGame);
            }
            break;
        case EClientState::InterGame:
            // The record can go from the open lobby to live while the client stays in InterGame
            // and reports no change. This check each frame is what then moves the screen from
            // LobbyPlayed to InterGame.
            if (superTournamentClient->Data().State == TState::OpenLobby) {
                SetUIState(EUIState::LobbyPlayed);
            } else if (superTournamentClient->Data().State == TState::Live ||
                       superTournamentClient->Data().State == TState::Complete) {
                SetUIState(EUIState::InterGame);
            }
            break;
        default:
            break;
    }
    if (uiState == EUIState::Off) {
        return;
    }
    if (superTournamentClient->Data().State == TState::Live) {
        TryCleanUnusedPools();
    }
    // The order matters from here on: RefreshStandings rolls the scores and marks the ranks as
    // changed, so UpdateUIRanks below can write them in the same frame, and CheckResults comes
    // last, after the tokens and bars have been refreshed.
    FeedPrizeData();
    RefreshHeader();
    RefreshStandings();
    if (superTournamentClient->ClientState() >= EClientState::OpenLobby &&
        superTournamentClient->ClientState() <= EClientState::MissedCut) {
        CullPlayerTokens();
    }
    RefreshEmojis();
    RefreshLobbyBar();
    RefreshCompletingBar();
    if (uiState == EUIState::PreGame) {
        CheckCountdownTrigger();
    } else if (uiState == EUIState::PreGameCountdown) {
        RefreshRoundStartingText();
    }
    // Nearly the condition of ScoresRoll, but without LobbyPlayed: scores already roll there,
    // while the place and cut-line texts are not written yet.
    if (uiState == EUIState::InterGame || ((uiState == EUIState::PreGame || uiState == EUIState::PreGameCountdown) &&
                                           !superTournamentClient->ClientInLobbyPregame())) {
        UpdateUIRanks();
    }
    if (uiState == EUIState::InterGame) {
        CheckCompletedRoundPayout();
    }
    CheckResults();
}

// ---- what the screens show ----

void SuperTournamentUI::RefreshHeader() {
    const SuperTournamentData& d = superTournamentClient->Data();
    // The id last written is kept with the label, so the text is set again only when the record's
    // id differs.
    if (auto* id = instanceIdLabel.TryGet(); id && id->currentLabel != d.TournamentInstanceId) {
        id->currentLabel = d.TournamentInstanceId;
        if (id->label.TryGet()) {
            id->label->SetText(d.TournamentInstanceId);
        }
    }
    if (auto* label = roundTxt.TryGet()) {
        // While the lobby is open the rounds are not all made yet: their count follows from the players held.
        const int total = d.State == TState::OpenLobby
                              ? TivProtoBroker::ProtoBrokerGlobals::CalculateRoundCount(
                                    static_cast<std::int32_t>(d.Players.size()), d.CutoffPercent)
                              : static_cast<int>(d.Rounds.size());
        if (d.State <= TState::OpenLobby && superTournamentClient->ClientRound() < 0) {
            label->SetText("LOBBY");
        } else if (d.State == TState::Aborted && superTournamentClient->ClientRound() < 0) {
            // Cancelled from the lobby: no round was ever played.
            label->SetText("CANCELLED");
        } else if (total > 0) {
            // Rounds count from 0, so round 2 of 4 reads "ROUND 3 OF 4". The lower of the two is
            // taken so that a client ahead of the total still reads 4 of 4 and not 5 of 4.
            label->SetText(tivra::Format("ROUND {0} OF {1}", std::min(UIRound(), total - 1) + 1, total));
        } else {
            label->SetText(tivra::Format("ROUND {0}", UIRound() + 1));
        }
    }
    if (auto* label = prizeTxt.TryGet()) {
        // Only a progressive tournament's pool grows as players join: the others show none.
        const bool progressive = d.Type == TivProtoBroker::ESuperTournamentType::Progressive;
        // With the ticker's wheels there to show the amount, the label is only their caption;
        // without them it has to carry the amount itself.
        const bool wheels = progressive && PrizePoolTicker.TryGet();
        label->SetText(progressive && d.PrizePool > 0
                           ? (wheels ? std::string("PRIZE POOL") : tivra::Format("PRIZE POOL ${0:N2}", d.PrizePool))
                           : "");
    }
    RefreshTickers();
}

void SuperTournamentUI::RefreshTickers() {
    const SuperTournamentData& d = superTournamentClient->Data();
    const bool progressive = d.Type == TivProtoBroker::ESuperTournamentType::Progressive;
    ProgressiveTicker* ticker = PrizePoolTicker.TryGet();
    if (ticker && prizePoolTickerRoot.TryGet()) {
        const bool show = progressive && d.PrizePool > 0;
        Show(prizePoolTickerRoot, show);
        // Whole cents of the pool, halves to the even neighbour.
        const float product = d.PrizePool * 100.0f;
        // A product of 1234.5 becomes 1234 and one of 1235.5 becomes 1236, while 12.5 in the pool
        // is simply 1250 cents.
        const auto cents = static_cast<std::int32_t>(tivra::RoundHalfEven(static_cast<double>(product)));
        // Set only when the whole cents change, so that the wheels are not sent to the same value
        // again on each frame.
        if (show && cents != ticker->lastKnownCents) {
            ticker->SetValue(cents);
        }
        // The caption stands left of the wheels, however many there are.
        if (auto* caption = prizeTxt.TryGet()) {
            auto* rect = caption->Owner().GetComponent<tivra::RectTransform>();
            auto* wheels = ticker->Owner().GetComponent<tivra::RectTransform>();
            if (rect && wheels) {
                // Positions run leftwards from -22. Wheels 200 wide at scale 0.5 put the caption
                // at -22 - 100 - 10 = -132. The scale is part of the sum because
                // SetPrizePoolTickerLarge changes it, which is why the place is worked out again
                // on each refresh.
                rect->anchoredPosition.x = show ? -22 - wheels->Size().x * ticker->Owner().LocalScale().x - 10 : -22;
            }
        }
    }
    // The tournament's type is looked at on its first frame here and on every change the record reports.
    if (!typeSeen) {
        typeSeen = true;
        OnTournamentTypeChanged();
    }
}

void SuperTournamentUI::SetPrizePoolTickerLarge(bool large) {
    // Large in the lobby, where the pool grows as players join; two thirds of it between rounds.
    if (ProgressiveTicker* ticker = PrizePoolTicker.TryGet()) {
        const float scale = large ? 1.0f : 0.666f;
        if (ticker->Owner().LocalScale().x != scale) {
            ticker->Owner().SetLocalScale(tivra::Vec3(scale, scale, 1));
        }
    }
}

void SuperTournamentUI::OnTournamentTypeChanged() {
    if (!superTournamentClient) {
        return;
    }
    // Runs for the first type seen and for each later change, so it sets the payout block both
    // ways: shown for a progressive tournament, hidden for the others.
    const bool progressive = superTournamentClient->Data().Type == TivProtoBroker::ESuperTournamentType::Progressive;
    Show(TopRowPayoutBlock, progressive);
    if (progressive) {
        const DataLockerConfig* config = world.TryGet() ? world->Config() : nullptr;
        const std::string custom = config ? std::string(config->ProgressiveLobbySchedule) : std::string();
        // An empty schedule in the configuration keeps the one already held. A text with no usable
        // number in it does replace it, with an empty list.
        if (!custom.empty()) {
            ProgressiveLobbySchedule = ParseProgressiveLobbySchedule(custom);
        }
        lobbyLastPlayerCount = 0;
        UseProgressiveLobby = true;
    }
    // The payout goes back to 0 at once, without rolling, so that no amount from the previous type
    // stays on show.
    SetExpectedPayoutDisplayCents(0, false);
}

// Reads whole numbers between commas and leaves out what it cannot read, keeping the order: " 5,
// +10,,x, 20" gives 5, 10, 20. Negative numbers are kept as they are, so a caller that needs
// positive steps has to check for itself.
std::vector<int> SuperTournamentUI::ParseProgressiveLobbySchedule(const std::string& text) {
    std::vector<int> steps;
    std::size_t start = 0;
    // The end of the text is included on purpose. For "5," the second pass starts at 2, the text's
    // size, finds an empty entry and drops it; the start then becomes 3 and the loop ends. An
    // empty text takes one such pass too.
    while (start <= text.size()) {
        // When no comma is left, find gives the largest possible value, and the smaller of the two
        // ends the entry at the end of the text.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view entry(text.data() + start, comma - start);
        while (!entry.empty() && std::isspace(static_cast<unsigned char>(entry.front()))) {
            entry.remove_prefix(1);
        }
        while (!entry.empty() && std::isspace(static_cast<unsigned char>(entry.back()))) {
            entry.remove_suffix(1);
        }
        // std::from_chars does not accept a leading plus sign, so it is taken off first.
        if (!entry.empty() && entry.front() == '+') {
            entry.remove_prefix(1);
        }
        std::int32_t value = 0;
        // Parsing stops at the first character that does not belong to the number, so the end has
        // to be compared as well: "12x" parses 12 but stops short and is dropped. A number too
        // large for 32 bits comes back as an error.
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // An empty entry is dropped, and one that is not a whole 32-bit number is skipped.
        if (!entry.empty() && error == std::errc() && end == entry.data() + entry.size()) {
            steps.push_back(value);
        }
        start = comma + 1;
    }
    return steps;
}

// Called when the player's token shows that the cut was made. With no shown token for the player
// nothing happens, since the coins need it as their source.
void SuperTournamentUI::UpdatePayoutAfterRound(bool triggerCoinBurst) {
    PlayerToken* mine = ShownLocalPlayerToken();
    if (!superTournamentClient || !mine) {
        return;
    }
    const SuperTournamentData& d = superTournamentClient->Data();
    auto round = d.Rounds.find(_currentPayoutRoundIndex);
    std::int32_t payout = round == d.Rounds.end() ? 0 : round->second->ExpectedPayoutCents;
    // The larger amount wins. An expected payout of 500 with 750 earned shows 750 and logs the
    // difference; with 300 earned it stays at 500. A round the record does not hold counts as 0.
    if (auto me = d.Players.find(superTournamentClient->LocalPlayerId());
        me != d.Players.end() && me->second->EarnedPayoutCents > payout) {
        tivra::Log::Warning("Player payout is different from the Round payout! Using player payout instead");
        payout = me->second->EarnedPayoutCents;
    }
    SpinnyCoinBurst* burst = CoinBurst.TryGet();
    // The burst needs a cash mark, the in-the-money setting and a burst in the scene, and is left
    // out of variable-prize tournaments. The payout text below is set in either case.
    if (triggerCoinBurst && _inTheMoneyStateEnabled && burst &&
        d.Type != TivProtoBroker::ESuperTournamentType::VariablePrize) {
        // The coins fly from the player's token into the payout block.
        burst->SetSource(&mine->Owner());
        burst->SpawnBurst(mine->Owner().LocalScale(), 10, TopRowPayoutBlock.TryGet());
    }
    SetExpectedPayoutDisplayCents(payout, true);
}

// Follows a change in what the player has earned. The player and the payout round both have to be
// in the record, or there is nothing to compare the amount with.
void SuperTournamentUI::OnLocalEarnedPayoutChanged() {
    if (!superTournamentClient) {
        return;
    }
    const SuperTournamentData& d = superTournamentClient->Data();
    auto me = d.Players.find(superTournamentClient->LocalPlayerId());
    auto round = d.Rounds.find(_currentPayoutRoundIndex);
    if (me == d.Players.end() || round == d.Rounds.end()) {
        return;
    }
    const std::ptrdiff_t at = round->second->Players.IndexOf(me->first);
    if (at < 0 || static_cast<std::size_t>(at) >= round->second->PlayerStates.Count()) {
        return;
    }
    const RoundState state = round->second->PlayerStates[static_cast<std::size_t>(at)];
    // The earned amount goes on show only when the round has been decided for this player. A
    // change that arrives earlier is left alone here.
    if (state == RoundState::Complete_MadeCut || state == RoundState::Complete_MissedCut) {
        SetExpectedPayoutDisplayCents(me->second->EarnedPayoutCents, true);
    }
}

void SuperTournamentUI::OnLocalPlayerAnimState(std::int32_t raw) {
    using S = PlayerToken::EAnimState;
    const auto state = static_cast<S>(raw);
    // The snap states count like their animated ones, so a token that goes straight to its mark
    // completes the result as well. A cash mark is also a made cut, and is the one that asks for
    // the coins.
    const bool cash = state == S::CASH_CHECK_ANIM_STATE || state == S::CASH_CHECK_ANIM_STATE_SNAP;
    const bool made = cash || state == S::PASS_CHECK_ANIM_STATE || state == S::PASS_CHECK_ANIM_STATE_SNAP;
    const bool missed = state == S::RED_X_ANIM_STATE || state == S::RED_X_ANIM_STATE_SNAP;
    const TournamentRoundData* round = UIRoundData();
    if (!superTournamentClient || !round || (!made && !missed)) {
        return;
    }
    const std::ptrdiff_t at = round->Players.IndexOf(superTournamentClient->LocalPlayerId());
    // The player needs both a score and a rank in the shown round; until the record has them, the
    // mark is not taken as a result.
    if (at < 0 || static_cast<std::size_t>(at) >= round->PlayerScores.Count() ||
        static_cast<std::size_t>(at) >= round->PlayerRanks.size()) {
        return;
    }
    if (made) {
        UpdatePayoutAfterRound(cash);
    }
    // Remembered for SetIsTournamentComplete, in case the end is reported after the mark. If the
    // tournament is already complete, the line below finishes the player's side now, and the bars
    // are refreshed so that the final one can come up without waiting for a change of state.
    _localPlayerFinalAnimStateReached = true;
    _localPlayerTournamentAnimComplete = _localPlayerTournamentAnimComplete || isTournamentComplete;
    RefreshBottomBars();
}

void SuperTournamentUI::SetExpectedPayoutDisplayCents(std::int32_t payoutTotalCents, bool animate, float /*delay*/) {
    if (TextTickerValue* payout = YourPayoutTxt.TryGet()) {
        payout->SetValue(payoutTotalCents, animate, 0);
    }
}

void SuperTournamentUI::RefreshStandings() {
    // Builds one entry per player, sorts them, passes them to the tokens and keeps the resulting
    // order of ids in sortedPlayers.
    const SuperTournamentData& d = superTournamentClient->Data();
    const int round = UIRound();
    const bool inLobby =
        uiState == EUIState::OpenLobby || (d.State <= TState::OpenLobby && superTournamentClient->ClientRound() < 0);
    // The deepest round a player reached ranks first, then the score in it; the local player leads ties.
    using Entry = StandingsEntry;
    std::vector<Entry> entries;
    for (const auto& [id, player] : d.Players) {
        Entry entry{id, -1, 0, RoundState::Idle};
        // Walks back from the shown round to the last one that lists the player. With round 2
        // shown, a player cut in round 0 is missing from 2 and 1 and ends with reached 0 and that
        // round's score. A player in no round keeps -1 and sorts below those who played.
        for (int r = std::min<int>(round, static_cast<int>(d.Rounds.size()) - 1); r >= 0; --r) {
            auto found = d.Rounds.find(r);
            if (found == d.Rounds.end()) {
                continue;
            }
            const TournamentRoundData& data = *found->second;
            const std::ptrdiff_t at = data.Players.IndexOf(id);
            if (at < 0) {
                continue;
            }
            entry.reached = r;
            const std::size_t index = static_cast<std::size_t>(at);
            // The score and state lists can be shorter than the list of players, so a missing
            // value reads as 0 and Idle.
            entry.score = index < data.PlayerScores.Count() ? data.PlayerScores[index] : 0;
            entry.state = index < data.PlayerStates.Count() ? data.PlayerStates[index] : RoundState::Idle;
            break;
        }
        // The player's own score is known here before the server confirms it, so the higher of the
        // two is used, but only in the shown round and only until the cut has been decided.
        if (id == superTournamentClient->LocalPlayerId() && entry.reached == round &&
            superTournamentClient->LocalPlayerScoreOverride() && entry.state != RoundState::Complete_MadeCut &&
            entry.state != RoundState::Complete_MissedCut) {
            entry.score = std::max(entry.score, *superTournamentClient->LocalPlayerScoreOverride());
        }
        entries.push_back(entry);
    }
    // Between rounds the standings follow the shown scores, which roll towards the round's.
    const bool rolling = ScoresRoll();
    // The rolled scores have to be moved on before they are copied into the entries, or the
    // standings would lag a frame behind.
    if (rolling) {
        UpdateUIScores(false);
        for (Entry& entry : entries) {
            // Players who stopped in an earlier round keep that round's score, because UIScore
            // belongs to the shown round.
            if (auto player = d.Players.find(entry.id); entry.reached == round && player != d.Players.end()) {
                entry.score = player->second->UIScore;
            }
        }
    }
    const std::int32_t local = superTournamentClient->LocalPlayerId();
    // Between rounds the round's players stand in the shown standings' order; the rest (and every player
    // otherwise) by the deepest round reached and its score, the local player first, then in id order.
    std::map<std::int32_t, std::size_t> place;
    // The map is ordered by standings key, so the running size of place numbers its players 0, 1,
    // 2 from the best down.
    if (rolling) {
        for (const auto& [key, player] : sortedPlayersByKey) {
            place.emplace(player->Id, place.size());
        }
    }
    // A player not in the shown standings gets a number past the last place, so the whole group
    // comes after those who are. When no scores roll, the map is empty and everybody gets 0, which
    // leaves the order to the tuples below.
    const auto listed = [&](const Entry& e) {
        auto found = place.find(e.id);
        return found == place.end() ? place.size() : found->second;
    };
    // The tuples are compared with "greater than", so a deeper round, a higher score and being the
    // local player come first. The id is negated so that the smaller id leads: between 3 and 7, -3
    // is the greater. In the lobby only the last two count.
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (inLobby) {
            return std::make_tuple(a.id == local, -a.id) > std::make_tuple(b.id == local, -b.id);
        }
        if (listed(a) != listed(b)) {
            return listed(a) < listed(b);
        }
        return std::make_tuple(a.reached, a.score, a.id == local, -a.id) >
               std::make_tuple(b.reached, b.score, b.id == local, -b.id);
    });
    sortedPlayers.clear();
    for (const Entry& entry : entries) {
        sortedPlayers.push_back(entry.id);
    }
    UpdateTokens(entries, inLobby);
    // The join sound is held back while the previous count is 0, so the first filling of the lobby
    // makes no sound here; each later frame with more players than the last makes one.
    if (inLobby && static_cast<int>(entries.size()) > lastPlayerCount && lastPlayerCount > 0) {
        world->PlaySound(world->globalConfig->Join.c_str());
    }
    lastPlayerCount = static_cast<int>(entries.size());
}

void SuperTournamentUI::AdjustCutGradient(float value) {
    // The tolerance grows with the larger of the two values, about 1e-6 at 1, and has a tiny floor
    // for values at 0. A target that is the same but for rounding returns here, so calling this
    // repeatedly does not restart the fade.
    const float scale = std::max(std::fabs(value), std::fabs(currentCutGradientTarget));
    if (std::fabs(value - currentCutGradientTarget) < std::max(1e-6f * scale, 8 * std::numeric_limits<float>::min())) {
        return;
    }
    currentCutGradientTarget = value;
    tivra::RoundedBox* image = img_CutGradient.TryGet();
    if (!image) {
        return;
    }
    image->Owner().SetActive(true);
    // A fade still running would go on writing the same alpha as the new one, so it is ended
    // first.
    tivra::KillTweens(image);
    // The tween runs on a share of the highest opacity, so the present alpha is turned into one:
    // 0.25 with a maximum of 0.5 starts from 0.5. A maximum of 0 would divide by zero and starts
    // from 0 instead.
    const float from = maxScrimOpacity > 0 ? image->color.a / maxScrimOpacity : 0;
    tivra::Ref<tivra::RoundedBox> held(image);
    const float top = maxScrimOpacity;
    tivra::TweenFromTo<float>(image, from, value, 1, [held, top](float v) {
        if (auto* i = held.TryGet()) {
            i->color.a = top * v;
        }
    });
}

void SuperTournamentUI::ShowScrims(int index, bool show) {
    // 0 picks the red scrims, 1 the green, and other values the yellow.
    std::vector<tivra::Ref<tivra::RoundedBox>>& list = index == 0 ? RedScrims : index == 1 ? GreenScrims : YellowScrims;
    const tivra::Color black(0, 0, 0, 1);
    // The squared distance of the survivors' colour from opaque black, the four channels added up;
    // the small limit below stands in for an exact comparison of floats.
    const float fromBlack = (clr_PassDefault.r - black.r) * (clr_PassDefault.r - black.r) +
                            (clr_PassDefault.g - black.g) * (clr_PassDefault.g - black.g) +
                            (clr_PassDefault.b - black.b) * (clr_PassDefault.b - black.b) +
                            (clr_PassDefault.a - black.a) * (clr_PassDefault.a - black.a);
    // An unset survivors' colour (opaque black) leaves the green scrims as the scene coloured them.
    if (index == 1 && fromBlack >= 1e-10f) {
        // A round that pays lights its survivors in the money's colour.
        const SuperTournamentData& d = superTournamentClient->Data();
        auto round = d.Rounds.find(UIRound());
        const bool inTheMoney = round != d.Rounds.end() && round->second->ExpectedPayoutCents > 0;
        for (auto& ref : list) {
            if (auto* scrim = ref.TryGet()) {
                // Only the hue changes: the scrim keeps its alpha, so a fade out starts from what
                // is on screen.
                const float a = scrim->color.a;
                scrim->color = (inTheMoney ? clr_PassCash : clr_PassDefault).WithAlpha(a);
            }
        }
    }
    for (auto& ref : list) {
        tivra::RoundedBox* scrim = ref.TryGet();
        if (!scrim) {
            continue;
        }
        scrim->Owner().SetActive(true);
        tivra::KillTweens(scrim);
        tivra::Ref<tivra::RoundedBox> held(scrim);
        // Showing starts from 0 even if the scrim was partly lit, and hiding starts from its
        // present alpha. A hidden scrim stays active with alpha 0; CheckCountdownTrigger is what
        // switches it off.
        tivra::TweenFromTo<float>(scrim, show ? 0.0f : scrim->color.a, show ? maxScrimOpacity : 0.0f, 2,
                                  [held](float v) {
                                      if (auto* s = held.TryGet()) {
                                          s->color.a = v;
                                      }
                                  });
    }
}

void SuperTournamentUI::HideScrims() {
    // The red scrims are not touched here, so the edges lit by a missed cut stay lit.
    ShowScrims(1, false);
    ShowScrims(2, false);
}

void SuperTournamentUI::CheckCompletedRoundPayout() {
    // A countdown to the next look, set to 2 s again each time. The look is repeated because a tie
    // can change the payout after the round is already complete; a final round is left out.
    _timeToCheckRoundCompletionPayout -= tivra::Time::DeltaTime();
    if (_timeToCheckRoundCompletionPayout > 0) {
        return;
    }
    _timeToCheckRoundCompletionPayout = 2;
    const SuperTournamentData& d = superTournamentClient->Data();
    auto round = d.Rounds.find(_currentPayoutRoundIndex);
    if (round == d.Rounds.end() || round->second->IsFinalRound ||
        round->second->RoundState != TournamentRoundData::ERoundState::Complete ||
        !round->second->HasPayoutChangedDuePotentialTie) {
        return;
    }
    UpdateCalloutDescriptionForTie();
}

// A tie on the line shares the prize: the open in-the-money banner says so.
void SuperTournamentUI::UpdateCalloutDescriptionForTie() {
    const auto index = static_cast<std::size_t>(EBanner::MadeCutCallout_Cash);
    if (index < banners.size()) {
        auto* banner = banners[index].TryGet();
        const tivra::Label* text = banner ? banner->descriptionText.TryGet() : nullptr;
        // Said once: the look every 2 s finds it said.
        if (banner && banner->IsOpen() && !(text && text->Text() == SuperTournamentBanner::TIE_DESCRIPTION)) {
            banner->UpdateDescriptionForTie();
        }
    }
}

void SuperTournamentUI::StartWrapItUp(float delay, float animBlockTime) {
    // Called at time 50 with 1 and 3, this lands rolling scores from now on, holds the token
    // animations until 53 and counts the wrap-up as major after 51. The two spans both run from
    // the call, not one after the other.
    const float now = static_cast<float>(tivra::Time::Now());
    wrapItUp = true;
    wrapItUpMajorTime = now + delay;
    wrapItUpBlockAnimsTime = now + animBlockTime;
}

// False before StartWrapItUp has been called, and again once the lobby has opened and lowered the
// flag, whatever the stored times say.
bool SuperTournamentUI::GetWrapIpUpMajor() const {
    return wrapItUp && static_cast<float>(tivra::Time::Now()) > wrapItUpMajorTime;
}

// The same flag guards this one, so an old end time cannot block the tokens of a later tournament.
bool SuperTournamentUI::BlockTokenAnims() const {
    return wrapItUp && static_cast<float>(tivra::Time::Now()) < wrapItUpBlockAnimsTime;
}

bool SuperTournamentUI::ScoresRoll() const {
    // LobbyPlayed is included because a player who played early has a score to show there. A
    // pregame that follows straight on the lobby is not, and there the standings use the record's
    // scores.
    return superTournamentClient && (uiState == EUIState::LobbyPlayed || uiState == EUIState::InterGame ||
                                     ((uiState == EUIState::PreGame || uiState == EUIState::PreGameCountdown) &&
                                      !superTournamentClient->ClientInLobbyPregame()));
}

void SuperTournamentUI::ClearUIScores(bool notify) {
    // The sorted list and the per-player flags describe the same thing and have to be cleared
    // together: a flag left up would make SortPlayer erase by a key that no longer belongs to the
    // player. Progress goes to -1 so that the next visit starts at index 0.
    sortedPlayersByKey.clear();
    updateUIScoreProgress = -1;
    if (!superTournamentClient) {
        return;
    }
    for (const auto& [id, player] : superTournamentClient->Data().Players) {
        player->UIScore = player->UIScoreTarget = player->UIScoreStart = 0;
        player->UIScoreTimeStart = player->UIScoreTimeEnd = 0;
        player->UIScoreLocked = false;
        player->UIRank = 0;
        player->SortedPlayersKey = -1;
        player->InSortedList = false;
        if (notify) {
            player->EmitUIScoreChanged();
        }
    }
}

// The key is -(score + 1) times 2^32 plus the low word, so scores of 100 and 0 get high parts of
// -101 and -1, and the 100 comes first in an ascending map. Adding 1 before negating keeps the
// whole 32-bit range in order: the lowest score negated on its own would not fit.
std::int64_t SuperTournamentUI::StandingsKey(std::int32_t uiScore, bool isLocal, bool variablePrize,
                                             std::size_t roundIndex) {
    // High word: the score negated, so that ascending keys list the best first; low word: the tie-break.
    const auto high = static_cast<std::uint32_t>(-(static_cast<std::int64_t>(uiScore) + 1));
    // At equal scores the smaller low word stands first. The local player gets 0 and so leads the
    // tie, or in a variable-prize tournament the largest value and so closes it. The others get
    // their index plus 1, which leaves 0 free: index 2 gets 3.
    const std::uint32_t low = isLocal ? (variablePrize ? 0xffffffffu : 0u) : static_cast<std::uint32_t>(roundIndex + 1);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

// Moves one player to the place of the present UIScore. It is called after the score has changed,
// so the old entry has to be found by the stored key, not by one computed afresh.
void SuperTournamentUI::SortPlayer(PlayerData& p, std::size_t index) {
    const SuperTournamentData& d = superTournamentClient->Data();
    if (p.InSortedList) {
        sortedPlayersByKey.erase(p.SortedPlayersKey);
    }
    const std::int64_t key = StandingsKey(p.UIScore, p.Id == superTournamentClient->LocalPlayerId(),
                                          d.Type == TivProtoBroker::ESuperTournamentType::VariablePrize, index);
    // A key held by another player (a round whose player list changed) leaves that player unlisted until visited.
    if (auto taken = sortedPlayersByKey.find(key); taken != sortedPlayersByKey.end()) {
        taken->second->InSortedList = false;
        sortedPlayersByKey.erase(taken);
    }
    // The list keeps the record's own entry for the player, so it shares that data instead of
    // copying it; a player no longer in the record is not listed.
    auto held = d.Players.find(p.Id);
    if (held == d.Players.end()) {
        return;
    }
    const auto at = sortedPlayersByKey.emplace(key, held->second).first;
    p.SortedPlayersKey = key;
    p.InSortedList = true;
    // The place counts from 0, and the texts add 1. The distance is found by walking the map from
    // its start, so the cost grows with the place, which is one reason to limit how many players
    // are sorted per frame.
    const auto rank = static_cast<std::int32_t>(std::distance(sortedPlayersByKey.begin(), at));
    areRanksDirty = true;
    // The event goes out only when the place really differs, so a score that rolls without
    // overtaking anyone does not disturb the listeners.
    if (rank != p.UIRank) {
        p.UIRank = rank;
        p.EmitUIRankChanged();
    }
}

void SuperTournamentUI::AimUIScore(PlayerData& p, std::int32_t target, float now, tivra::Vec2 range, float random,
                                   bool snap) {
    // The roll starts from the score now shown, so a new target in the middle of a roll carries on
    // without a jump.
    p.UIScoreTarget = target;
    p.UIScoreStart = p.UIScore;
    // A start and end of 0 mean no duration, which RollUIScore takes as a reason to land the score
    // at once.
    if (snap || range.y <= 0) {
        p.UIScoreTimeStart = p.UIScoreTimeEnd = 0;
    } else {
        p.UIScoreTimeStart = now;
        // The random value picks a point in the range, so players who change together do not land
        // together: a range of 0.5 to 1.5 with 0.25 ends 0.75 s after the start.
        p.UIScoreTimeEnd = now + range.x + (range.y - range.x) * tivra::Clamp01(random);
    }
}

void SuperTournamentUI::RollUIScore(PlayerData& p, float now, const tivra::AnimationCurve& curve, bool land) {
    const float duration = p.UIScoreTimeEnd - p.UIScoreTimeStart;
    // A token off screen, the wrap-up or a snap lands the score at once.
    if (!land && duration > 0 && p.IsTokenOnScreen) {
        // The curve shapes the share of time passed, and the clamp keeps the shown score between
        // start and target even if the curve goes beyond them. From 100 to 200 with a value of
        // 0.5, the score shows 150.
        const float t = tivra::Clamp01(curve.Evaluate((now - p.UIScoreTimeStart) / duration));
        const float span = static_cast<float>(p.UIScoreTarget - p.UIScoreStart);
        p.UIScore = p.UIScoreStart + static_cast<std::int32_t>(span * t);
        // At the end the target is copied as it is, because a large span held in a float may not
        // give the exact number.
        if (t >= 1) {
            p.UIScore = p.UIScoreTarget;
        }
    } else {
        p.UIScore = p.UIScoreTarget;
        p.UIScoreTimeStart = p.UIScoreTimeEnd = 0;
    }
}

// Moves the shown scores of the round's players towards the record's and keeps their places in
// step. snap lands them at once. A round that is missing or has no players is left alone, which
// also keeps the remainder below from dividing by zero.
void SuperTournamentUI::UpdateUIScores(bool snap) {
    const SuperTournamentData& d = superTournamentClient->Data();
    auto found = d.Rounds.find(UIRound());
    if (found == d.Rounds.end()) {
        return;
    }
    const TournamentRoundData& round = *found->second;
    const std::size_t count = round.Players.Count();
    if (count == 0) {
        return;
    }
    const float now = static_cast<float>(tivra::Time::Now());
    // Without a grid to give its tuning, both ends are 0.5, so a roll takes 0.5 s whatever the
    // random value.
    const tivra::Vec2 range =
        targetGrid.TryGet() ? targetGrid->CurrentLobbyTuning.ScoreLerpTimeRange : tivra::Vec2{0.5f, 0.5f};
    const std::int32_t local = superTournamentClient->LocalPlayerId();
    int changes = 0;
    // One call visits each index at most once, so it ends even when no score changes.
    for (std::size_t visit = 0; visit < count; ++visit) {
        // The limit counts changed scores, not visited players, and is lifted during the wrap-up
        // and for a snap, when the whole round has to land in one go. The next call carries on
        // after the last index visited.
        if (changes >= kScoreUpdatesPerTick && !wrapItUp && !snap) {
            break;
        }
        // Round-robin, so a large round spreads its changes over a few frames.
        updateUIScoreProgress = static_cast<int>((static_cast<std::size_t>(updateUIScoreProgress + 1)) % count);
        const auto index = static_cast<std::size_t>(updateUIScoreProgress);
        auto held = d.Players.find(round.Players[index]);
        if (held == d.Players.end()) {
            continue;
        }
        PlayerData& p = *held->second;
        std::int32_t target = index < round.PlayerScores.Count() ? round.PlayerScores[index] : 0;
        const RoundState state = index < round.PlayerStates.Count() ? round.PlayerStates[index] : RoundState::Idle;
        p.UIScoreLocked = state > RoundState::Playing;
        // The player's own score shows before the server confirms it, and stands once the player's game is over.
        const auto own = superTournamentClient->LocalPlayerStateOverride();
        // The override stands in for the server's score only while the record still has the player
        // at or before playing and the local state is past Idle. Once the local game is over the
        // score is locked, though the record may not yet say so.
        if (p.Id == local && state <= RoundState::Playing && own && *own > RoundState::Idle &&
            superTournamentClient->LocalPlayerScoreOverride()) {
            target = *superTournamentClient->LocalPlayerScoreOverride();
            p.UIScoreLocked = *own != RoundState::Playing;
        }
        // Aiming only at a new target keeps a running roll from being started again on each frame.
        if (target != p.UIScoreTarget) {
            // The draw is made only for a roll that takes time, as before.
            const bool timed = !snap && range.y > 0;
            AimUIScore(p, target, now, range, timed ? tivra::UnseededRandom::Value() : 0.0f, snap);
        }
        if (p.UIScore == p.UIScoreTarget) {
            // A player whose score needs no roll still has to be listed once. A score of 0 right
            // after ClearUIScores equals its target from the start, and without this step that
            // player would be missing from the standings.
            if (!p.InSortedList) {
                SortPlayer(p, index);
            }
            continue;
        }
        RollUIScore(p, now, LerpCurveScore, wrapItUp || snap);
        if (p.Id == local) {
            if (auto* label = YourScoreTxt.TryGet()) {
                label->SetText(tivra::Format("{0:N0}", p.UIScore));
            }
        }
        p.EmitUIScoreChanged();
        areRanksDirty = true;
        superTournamentClient->BlockPregame(2);
        ++changes;
        // Sorted after the score has moved, since the key is made from the score now shown.
        SortPlayer(p, index);
    }
    if (snap) {
        // A player whose round ended on no score shows its 0 rather than the last round's text.
        auto mine = d.Players.find(local);
        if (mine != d.Players.end() && mine->second->UIScoreLocked && mine->second->UIScore == 0 &&
            mine->second->UIScoreTarget == 0) {
            if (auto* label = YourScoreTxt.TryGet()) {
                label->SetText("0");
            }
        }
    }
}

void SuperTournamentUI::UpdateUIRanks() {
    const float now = static_cast<float>(tivra::Time::Now());
    // The flag stays raised while the interval has not passed, so a change inside it is written a
    // little later and not lost.
    if (!areRanksDirty || now - updateRanksLast <= updateRanksInterval) {
        return;
    }
    areRanksDirty = false;
    updateRanksLast = now;
    const TournamentRoundData* round = UIRoundData();
    if (!round) {
        return;
    }
    const SuperTournamentData& d = superTournamentClient->Data();
    const auto players = static_cast<std::int32_t>(round->Players.Count());
    // The place is written only for a player already in the sorted list; before that UIRank is
    // just the 0 left by clearing and would read as first.
    if (auto mine = d.Players.find(superTournamentClient->LocalPlayerId());
        mine != d.Players.end() && mine->second->InSortedList) {
        if (auto* label = YourRankTxt.TryGet()) {
            label->SetText(tivra::Format("{0} / {1:N0}", mine->second->UIRank + 1, players));
        }
    }
    // The score of the last player who survives the cut, once the standings reach that far.
    const std::int32_t cut =
        TivProtoBroker::ProtoBrokerGlobals::CalculateCutoffRank(players, d.CutoffPercent).cutoffRank;
    // With no one to survive, or fewer players listed than survive, there is no last survivor to
    // read, and stepping that far would leave the map.
    if (cut < 1 || cut > static_cast<std::int32_t>(sortedPlayersByKey.size())) {
        return;
    }
    // The list counts from 0, so a cutoff rank of 5 steps 4 on from the first and reads the fifth
    // player's shown score.
    const std::int32_t score = std::next(sortedPlayersByKey.begin(), cut - 1)->second->UIScore;
    // A score of 0 is not written, so the label keeps its previous text until the line has a real
    // score.
    if (auto* label = CenterBar_CutoffScoreTxt.TryGet(); label && score > 0) {
        label->SetText(tivra::Format("{0:N0}", score));
    }
}

void SuperTournamentUI::ShowPhoto(PlayerToken& token, const std::string& url, const PlayerData& player) {
    ProfilePhotoMgr* photos = world.TryGet() ? world->photos.TryGet() : nullptr;
    // The address alone is not enough to skip a token: a player without a photo has an empty
    // address, which can equal the token's own, and the flag makes sure such a token is still
    // dressed once.
    if (!token.ImageAvatar.TryGet() || (token.faceDressed && token.profilePhotoUrl == url)) {
        return;
    }
    // Stored before the request is made, because the answer compares its address with this one to
    // see whether the token still wants it.
    token.profilePhotoUrl = url;
    token.faceDressed = true;
    // A blank face in the player's own wash (the same on every device: it comes from the name) until (or unless)
    // the photo comes.
    const TivProtoBroker::WashColorValue wash = player.WashColor();
    token.avatarWash = Color(wash.r, wash.g, wash.b, wash.a);
    token.OnProfilePhotoLoaded(std::nullopt);
    if (!photos || url.empty()) {
        return;
    }
    ProfilePhotoData packed;
    // A photo already in the atlas is put on at once, without a request.
    if (photos->Atlas().TryGetValue(url, packed)) {
        token.OnProfilePhotoLoaded(packed);
        return;
    }
    tivra::Ref<PlayerToken> held(&token);
    photos->GetProfilePhoto(url, [held, url](std::optional<ProfilePhotoData> photo) {
        // An answer for an address the token has since left behind is not worn.
        if (PlayerToken* t = held.TryGet(); t && t->profilePhotoUrl == url) {
            t->OnProfilePhotoLoaded(photo);
        }
    });
}

void SuperTournamentUI::RefreshLobbyBar() {
    if (uiState != EUIState::OpenLobby && uiState != EUIState::LobbyPlayed) {
        return;
    }
    const SuperTournamentData& d = superTournamentClient->Data();
    if (auto* label = BottomBar_NumPlayersTxt.TryGet()) {
        // More players than the stated maximum raise the maximum shown: 12 players with a maximum
        // of 10 read "12 / 12".
        const int max = std::max<int>(d.PlayerMax, static_cast<int>(d.Players.size()));
        label->SetText(uiState == EUIState::LobbyPlayed
                           ? "You've played! Waiting for the lobby to close"
                           : tivra::Format("{0:N0} / {1:N0}", static_cast<int>(d.Players.size()), max));
    }
    // Until the server's time is known, the clock gets 0 with a false flag beside it, and
    // ServerTime() is not asked; the approximate time left is passed in both cases.
    lobbyClock.Update(d.TournamentCloseTime, superTournamentClient->HasServerTime(),
                      superTournamentClient->HasServerTime() ? superTournamentClient->ServerTime() : 0.0f,
                      superTournamentClient->ApproxLobbyTimeRemaining(), tivra::Time::DeltaTime());
    if (auto* label = BottomBar_Lobby_TimeTxt()) {
        label->SetText(lobbyClock.Text());
    }
    if (auto* label = BottomBar_LobbyPlayed_TimeTxt.TryGet()) {
        label->SetText(lobbyClock.Text());
    }
    if (auto* bar = BottomBar_Lobbby_TimeBar.TryGet()) {
        bar->fillAmount = lobbyClock.Fill();
    }
    if (auto* bar = BottomBar_Lobbby_TimeBarPlayButton.TryGet(); bar && bar->Owner().ActiveInHierarchy()) {
        bar->fillAmount = lobbyClock.Fill();
    }
    UpdatePlayNowButtonVisibility();
}

void SuperTournamentUI::PlayNowClicked() {
    if (!superTournamentClient) {
        return;
    }
    PlayButtonSFX();
    superTournamentClient->PlayNow();
    // Pressed once: it stays, untouchable, until the lobby bar goes.
    if (auto* button = BottomBar_Lobbby_PlayNowBtn.TryGet()) {
        // The button is made untouchable only after the client has been told; a press without a
        // client returns earlier and leaves it usable.
        button->interactable = false;
    }
}

tivra::Label* SuperTournamentUI::BottomBar_Lobby_TimeTxt() const {
    // The large label is used only if the scene has one, so a scene with the small clock alone
    // still shows the time.
    if (bottomBar_Lobby_Time_UseBig && BottomBar_Lobby_TimeTxt_Big.TryGet()) {
        return BottomBar_Lobby_TimeTxt_Big.TryGet();
    }
    return BottomBar_Lobby_TimeTxt_Small.TryGet();
}

void SuperTournamentUI::SetBottomBar_Lobby_Time_UseBig(bool big) {
    // The flag picks the label that BottomBar_Lobby_TimeTxt() writes to, so it has to change
    // together with the roots shown, or the time would go to a hidden clock.
    bottomBar_Lobby_Time_UseBig = big;
    Show(BottomBar_LobbyTime_BigRoot, big);
    Show(BottomBar_LobbyTime_SmallRoot, !big);
    Show(BottomBar_LobbyTime_PlayNowTxt_Root, !big);
    if (auto* below = BottomBar_Lobby_BelowClock.TryGet()) {
        below->anchoredPosition.y = big ? -24.0f : 0.0f;  // clear of the larger clock
    }
}

void SuperTournamentUI::UpdatePlayNowButtonVisibility() {
    if (!superTournamentClient) {
        return;
    }
    const SuperTournamentData& d = superTournamentClient->Data();
    // Until the record says the lobby is loose (its sync mode may arrive a frame after the players), it is not.
    const bool loose = d.TimeSyncMode == ESuperTournamentTimeSyncMode::Loose;
    const bool played = uiState == EUIState::LobbyPlayed;
    if (auto* button = BottomBar_Lobbby_PlayNowBtn.TryGet()) {
        // Only a loose lobby lets a player play before it closes, once its first round is seeded.
        const bool may = uiState == EUIState::OpenLobby && loose && d.CurrentRound >= 0 &&
                         d.HasRoundRepped(d.CurrentRound, true) &&
                         superTournamentClient->ClientState() == EClientState::OpenLobby;
        if (button->Owner().ActiveSelf() != may) {
            button->Owner().SetActive(may);
        }
    }
    if (BottomBar_LobbyTime_BigRoot.TryGet()) {
        // Applied again when either the flag or the small clock's real visibility disagrees with
        // the mode, so a scene that starts with the wrong clock is put right even if the flag
        // already fits. A loose lobby shows the small clock, the others the large one.
        if (bottomBar_Lobby_Time_UseBig != !loose || !BottomBar_LobbyTime_SmallRoot.TryGet() ||
            BottomBar_LobbyTime_SmallRoot->ActiveSelf() == !loose) {
            SetBottomBar_Lobby_Time_UseBig(!loose);
        }
        // Where there is a large clock, the separate timer block is needed only by a player who
        // has already played a loose lobby. Without one, the block is the timer of a lobby that is
        // not loose as well.
        Show(BottomBar_Lobby_TimerBlock, loose && played);
    } else {
        Show(BottomBar_Lobby_TimerBlock, !loose || played);
    }
}

void SuperTournamentUI::RefreshCompletingBar() {
    if (uiState != EUIState::InterGame) {
        return;
    }
    // Looked at each frame, since the final bar may take over while the state stays InterGame.
    RefreshBottomBars();
    const SuperTournamentData& d = superTournamentClient->Data();
    auto me = superTournamentClient->LocalPlayerData();
    // The bar's button is the way out of one who missed the cut and only watches now; a survivor waits for the next
    // round, and leaves by the header's button, which asks first and records a quit rather than a finish.
    const bool spectating = IsSpectating || superTournamentClient->ClientState() == EClientState::MissedCut;
    if (auto* button = BottomBar_RoundCompleting_CompleteButton.TryGet(); button && button->Owner().Parent()) {
        // The button's parent is switched, so what stands around the button comes and goes with
        // it. A button without a parent is left as it is.
        if (button->Owner().Parent()->ActiveSelf() != spectating) {
            button->Owner().Parent()->SetActive(spectating);
        }
    }
    if (tivra::SceneObject* root = BottomBar_RoundCompleting_YourRank_Root.TryGet()) {
        const TournamentRoundData* round = UIRoundData();
        auto mine = d.Players.find(superTournamentClient->LocalPlayerId());
        // 0 stands for no place yet, because the first place is UIRank 0 plus 1; the rank stays
        // hidden until the player is in the sorted list.
        const int place = mine != d.Players.end() && mine->second->InSortedList ? mine->second->UIRank + 1 : 0;
        const bool show = !spectating && round && place > 0;
        if (root->ActiveSelf() != show) {
            root->SetActive(show);
        }
        // The place shows with its number from its first frame, before the next look at the ranks.
        if (auto* label = YourRankTxt.TryGet(); label && show && label->Text().empty()) {
            label->SetText(tivra::Format("{0} / {1:N0}", place, static_cast<int>(round->Players.Count())));
        }
    }
    UpdateBottomBarPlayerCount();
    if (auto* label = finalTxt.TryGet()) {
        // RankScore counts upwards to the winner, so the place is the number of players plus 1
        // minus it: with 20 players, 20 is first and 18 is third. A RankScore of 0 has no place
        // and gets the plain text below; the place is also kept from falling under 1.
        const int place = me ? static_cast<int>(d.Players.size()) + 1 - me->RankScore : 0;
        if (superTournamentClient->ClientState() == EClientState::FinalWinner) {
            label->SetText("You won the tournament!");
        } else if (me && me->RankScore > 0) {
            label->SetText("You finished " + Tivra3PrimeCommon::Ordinal(std::max(1, place)) + " of " +
                           std::to_string(d.Players.size()));
        } else {
            label->SetText("The tournament is over");
        }
    }
}

void SuperTournamentUI::UpdateBottomBarPlayerCount() {
    // A cut player, who may leave now, is thanked in place of the count.
    const bool cut = IsSpectating || superTournamentClient->ClientState() == EClientState::MissedCut;
    if (auto* label = missedCutTxt.TryGet(); label && label->Owner().ActiveSelf() != cut) {
        label->Owner().SetActive(cut);
    }
    if (cut) {
        Show(BottomBar_RoundCompleting_PlayerCount_Root, false);
        Show(BottomBar_RoundCompleting_FinishingRound_Root, false);
        return;
    }
    // Those still at their game: not yet started or playing. The player's own round counts only until the player
    // has finished it, before the server says so.
    int remaining = 0;
    if (const TournamentRoundData* round = UIRoundData()) {
        const auto own = superTournamentClient->LocalPlayerStateOverride();
        // A player listed without a state counts as Idle, so as still to play. With three players,
        // one playing, one idle and one complete, 2 remain; if the idle one is the local player
        // who has just finished, 1 remains.
        for (std::size_t i = 0; i < round->Players.Count(); ++i) {
            const RoundState state = i < round->PlayerStates.Count() ? round->PlayerStates[i] : RoundState::Idle;
            const bool finishedHere =
                round->Players[i] == superTournamentClient->LocalPlayerId() && own && *own > RoundState::Playing;
            remaining += state <= RoundState::Playing && !finishedHere ? 1 : 0;
        }
    }
    // One of the two shows: the count while someone is still at the game, or the note that the
    // round is being finished once nobody is.
    Show(BottomBar_RoundCompleting_PlayerCount_Root, remaining > 0);
    Show(BottomBar_RoundCompleting_FinishingRound_Root, remaining == 0);
    if (auto* label = remainingTxt.TryGet(); label && remaining > 0) {
        label->SetText(tivra::Format("{0} {1}", remaining, remaining == 1 ? "player" : "players"));
    }
}

// Starts the countdown so that it ends at the round's start. A spectator gets none and stays with
// the standings.
void SuperTournamentUI::CheckCountdownTrigger() {
    const SuperTournamentData& d = superTournamentClient->Data();
    auto round = d.CurrentRoundData();
    if (!round || IsSpectating) {
        return;
    }
    const float start = round->RoundStartTimeLocal ? *round->RoundStartTimeLocal : round->RoundStartTime;
    // A start time of 0 or less means that none is set yet. With a countdown of 3 s and a start at
    // 100, this waits until the server's time has passed 96.7; the extra 0.3 s is slack before the
    // start.
    if (!(start > 0) || start - superTournamentClient->ServerTime() >= GetRoundStartAnimationLength() + 0.3f) {
        return;
    }
    if (auto* countdown = RoundStartingCountdown.TryGet()) {
        countdown->StartCountdown();
    }
    RefreshRoundStartingText();
    AdjustCutGradient(0);
    // The edges lit for the last result go out at once, without a fade. Their tweens are ended
    // first, or they would write the alpha back on the next frame.
    for (auto* list : {&RedScrims, &GreenScrims, &YellowScrims}) {
        for (auto& ref : *list) {
            if (auto* scrim = ref.TryGet()) {
                tivra::KillTweens(scrim);
                scrim->color.a = 0;
                scrim->Owner().SetActive(false);
            }
        }
    }
    // Set before the change of state below, whose entry actions leave the main contents alone in
    // this state, so the choice made here stands through the countdown.
    Show(MainContents, d.Type == ESuperTournamentType::VariablePrize);
    SetUIState(EUIState::PreGameCountdown);
}

void SuperTournamentUI::RefreshRoundStartingText() {
    auto* label = txt_RoundStarting.TryGet();
    if (!label || !superTournamentClient) {
        return;
    }
    std::string text = superTournamentClient->ClientRound() < 1 ? "First round starts in:"
                                                                : "The next round is set.\r\nGameplay starts in:";
    // The digit countdown stands beside the caption; the prize reveal, which takes its place, has no number, so
    // the caption carries the seconds left itself.
    auto* reveal = prizeReveal.TryGet();
    if (reveal && RoundStartingCountdown.TryGet() == reveal) {
        int left = 0;
        if (auto round = superTournamentClient->Data().CurrentRoundData()) {
            const float start = round->RoundStartTimeLocal ? *round->RoundStartTimeLocal : round->RoundStartTime;
            // Rounded up, so 2.1 s left reads 3 and the number reaches 0 only at the start itself.
            // A start already past reads 0 and not a negative number.
            left = std::max(0, static_cast<int>(std::ceil(start - superTournamentClient->ServerTime())));
        }
        text += " " + std::to_string(left);
    }
    label->SetText(text);
}

void SuperTournamentUI::OnCountdownFinished() {
    if (auto* countdown = RoundStartingCountdown.TryGet()) {
        countdown->Owner().SetActive(false);
    }
    // The loading window goes up before the client is asked to start, so the change to the game
    // happens behind it.
    ShowLoadingGame(true);
    if (superTournamentClient) {
        superTournamentClient->StartPlayingCurrentRound();
    }
}

// ---- results ----

void SuperTournamentUI::CloseBanners() {
    for (const auto& banner : banners) {
        if (auto* b = banner.TryGet()) {
            b->HardClose();
        }
    }
}

// Null for a kind beyond the list or with no banner set in its slot, so callers test it. The list
// is read in the order of the enum.
SuperTournamentBanner* SuperTournamentUI::Banner(EBanner kind) const {
    const auto index = static_cast<std::size_t>(kind);
    return index < banners.size() ? banners[index].TryGet() : nullptr;
}

// Needs the setting, a world, a client and the shown round in the record; lacking one of them, the
// plain banners are used.
bool SuperTournamentUI::isInTheMoney() const {
    if (!_inTheMoneyStateEnabled || !world.TryGet() || !superTournamentClient) {
        return false;
    }
    const auto round = superTournamentClient->Data().Rounds.find(UIRound());
    return round != superTournamentClient->Data().Rounds.end() && round->second->InTheMoney();
}

EBanner SuperTournamentUI::CalloutBanner(ECalloutType type, bool inTheMoney) const {
    // The cash banner is taken only if the scene has one, so a round that pays still gets its
    // plain banner when it is missing. The two outright final results and the missed cut have no
    // cash version.
    auto cashOr = [this, inTheMoney](EBanner cash, EBanner plain) { return inTheMoney && Banner(cash) ? cash : plain; };
    switch (type) {
        case ECalloutType::MadeCut:
            return cashOr(EBanner::MadeCutCallout_Cash, EBanner::MadeCutCallout);
        case ECalloutType::MadeCut_Final:
            return EBanner::MadeCutCallout_Final;
        case ECalloutType::MadeCut_FinalTie:
            return cashOr(EBanner::MadeCutCallout_Cash_Tie, EBanner::MadeCutCallout_Tie);
        case ECalloutType::MissedCut:
            return EBanner::MissedCutCallout;
        case ECalloutType::MissedCut_Final:
            return EBanner::MissedCutCallout_Final;
    }
    return EBanner::MadeCutCallout;
}

void SuperTournamentUI::ShowBanner(EBanner kind, int rank, bool isTie, float delay) {
    const auto index = static_cast<std::size_t>(kind);
    if (index >= banners.size()) {
        return;
    }
    // The others are closed first, so one banner is up at a time. The chosen one is not closed,
    // and is filled again even if it is already open.
    for (std::size_t i = 0; i < banners.size(); ++i) {
        if (auto* b = banners[i].TryGet(); b && i != index) {
            b->HardClose();
        }
    }
    if (auto* banner = banners[index].TryGet()) {
        banner->PopulateAndShow({rank, delay, isTie});
    }
}

// There is room for one callout: a new one replaces one still waiting, and its own wait starts
// from zero.
void SuperTournamentUI::TriggerCallout(ECalloutType type, CalloutParams params) {
    calloutWait = 0;
    PendingCalloutType = type;
    PendingCalloutParams = params;
}

void SuperTournamentUI::HardCloseAll() {
    // Both stages are emptied, the result waiting for the token's mark and the callout waiting for
    // its time. Closing the banners alone would let a queued one open later.
    PendingCalloutType.reset();
    awaitedCallout.reset();
    CloseBanners();
}

// Used on a hard cut, where an open missed-cut banner has to survive while the others are closed.
bool SuperTournamentUI::IsLoseCalloutEnabled() const {
    for (EBanner kind : {EBanner::MissedCutCallout, EBanner::MissedCutCallout_Final}) {
        const auto index = static_cast<std::size_t>(kind);
        if (const SuperTournamentBanner* b = index < banners.size() ? banners[index].TryGet() : nullptr;
            b && b->IsOpen()) {
            return true;
        }
    }
    return false;
}

void SuperTournamentUI::DisplayPendingCallout() {
    // The result the round decided waits for the player's token to show its mark.
    if (awaitedCallout) {
        PlayerToken* mine = ShownLocalPlayerToken();
        const bool marked = !mine || !mine->Owner().ActiveInHierarchy() ||
                            PlayerToken::IsCheck(mine->currentAnimState) ||
                            PlayerToken::IsCross(mine->currentAnimState);
        if (marked && mine && PlayerToken::IsCheck(mine->currentAnimState)) {
            // A survivor's mark: the edges light, and the large tokens of a final celebrate.
            const SuperTournamentData& d = superTournamentClient->Data();
            if (auto round = d.Rounds.find(UIRound()); round != d.Rounds.end()) {
                if (round->second->IsFinalRound) {
                    ShowYellowScrim();
                } else {
                    ShowGreenScrim();
                }
                TriggerLargeTokenEndFX(*round->second, round->second->IsFinalRound);
            }
        } else if (marked && mine && PlayerToken::IsCross(mine->currentAnimState)) {
            ShowRedScrim();
            // From here on the player only watches: the bottom bar offers the way out and
            // CheckCountdownTrigger starts no more countdowns.
            IsSpectating = true;
        }
        if (marked) {
            // Passed on to the second stage, then dropped from the first, so the edges and the
            // final's effects are set off once per result.
            TriggerCallout(*awaitedCallout, awaitedParams);
            awaitedCallout.reset();
        }
    }
    if (!PendingCalloutType) {
        return;
    }
    // Shown once the lobby or the time between rounds has lasted 2 s. A player who is out or has won is no longer
    // between rounds, and would wait for ever: the 2 s count from the trigger there.
    const EClientState state = superTournamentClient->ClientState();
    // -1 stands for a state in which the callout may not show. It stays below the limit, so the
    // callout is kept and looked at again on the next frame.
    float waited = -1;
    if (state == EClientState::InterGame) {
        waited = superTournamentClient->IntergameTimeAccum();
    } else if (state == EClientState::OpenLobby) {
        waited = superTournamentClient->LobbyTimeAccum();
    } else if (state == EClientState::MissedCut || state == EClientState::FinalWinner) {
        calloutWait += tivra::Time::DeltaTime();
        waited = calloutWait;
    }
    if (waited < 2) {
        return;
    }
    calloutWait = 0;
    const ECalloutType type = *PendingCalloutType;
    const CalloutParams params = PendingCalloutParams;
    // Taken out of the queue before it is shown, so the sound, the vibration and the banner come
    // once.
    PendingCalloutType.reset();
    // The prize's banners when the round's survivors are paid and the setting allows them.
    const EBanner banner = CalloutBanner(type, isInTheMoney());
    switch (type) {
        case ECalloutType::MadeCut:
            world->PlaySound(world->globalConfig->MadeIt.c_str());
            Haptics::VibrateSuccess();
            // A tie on the line says so in the banner's description; the gold of an earlier top result goes first.
            if (SuperTournamentBanner* b = Banner(banner)) {
                b->ResetMadeCutCallout();
            }
            ShowBanner(banner, params.Rank, params.IsTie, params.Delay);
            break;
        case ECalloutType::MadeCut_Final:
        case ECalloutType::MadeCut_FinalTie:
            world->PlaySound(world->globalConfig->WonTournamentStinger.c_str());
            Haptics::VibrateSuccess();
            ShowBanner(banner, params.Rank, type == ECalloutType::MadeCut_FinalTie, params.Delay);
            break;
        case ECalloutType::MissedCut:
        case ECalloutType::MissedCut_Final:
            world->PlaySound(world->globalConfig->Cut.c_str());
            Haptics::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Failure);
            // Out before the final, or in it: the second says how far the player got.
            ShowBanner(banner, params.Rank, false, params.Delay);
            break;
    }
}

void SuperTournamentUI::CheckResults() {
    // Runs in every state that reaches this method, so a callout already queued can still come up
    // after the screens have left InterGame. A result found further down is first looked at here
    // on the next frame.
    DisplayPendingCallout();
    if (uiState != EUIState::InterGame && uiState != EUIState::LobbyPlayed) {
        return;
    }
    const SuperTournamentData& d = superTournamentClient->Data();
    const EClientState state = superTournamentClient->ClientState();
    const int round = superTournamentClient->ClientRound();
    auto found = d.Rounds.find(round);
    // The win is handled before the round's own state, and finalShown keeps it from being
    // announced twice.
    if (state == EClientState::FinalWinner && !finalShown) {
        finalShown = true;
        // Marks the final round as told, so the ordinary branch below does not announce a made cut
        // for it as well.
        resultShownForRound = std::max(resultShownForRound, round);
        // The last one standing, or several sharing the end.
        int made = 0;
        if (found != d.Rounds.end()) {
            for (std::size_t i = 0; i < found->second->PlayerStates.Count(); ++i) {
                made += found->second->PlayerStates[i] == RoundState::Complete_MadeCut ? 1 : 0;
            }
        }
        // Up to one survivor in the round's states gives the outright win, two or more give the
        // tie. A round missing from the record counts 0 and so reads as an outright win.
        awaitedCallout = made < 2 ? ECalloutType::MadeCut_Final : ECalloutType::MadeCut_FinalTie;
        awaitedParams = {0, 0.5f, false};
        // The state has not changed, but finalShown has, and the bars depend on it; without this
        // run they would catch up later.
        RunEntryActions();
        return;
    }
    // Each round's result is told once: rounds up to the last one told return here, and so does a
    // round of -1, which the record does not hold.
    if (found == d.Rounds.end() || round <= resultShownForRound) {
        return;
    }
    const TournamentRoundData& data = *found->second;
    const std::ptrdiff_t at = data.Players.IndexOf(superTournamentClient->LocalPlayerId());
    if (at < 0 || static_cast<std::size_t>(at) >= data.PlayerStates.Count()) {
        return;
    }
    const RoundState mine = data.PlayerStates[static_cast<std::size_t>(at)];
    if (mine == RoundState::Complete_Indeterminate || mine == RoundState::Playing) {
        // A player who played a loose lobby early waits for the lobby to close, as its bar says, not for a round.
        if (roundCompleteShownFor < round && state == EClientState::InterGame && uiState != EUIState::LobbyPlayed) {
            roundCompleteShownFor = round;
            ShowBanner(EBanner::RoundComplete, 1, false, 0.2f);
        }
        return;
    }
    // A state that is neither decided nor in play leaves the round unmarked, so it is looked at
    // again on the next frame.
    if (mine != RoundState::Complete_MadeCut && mine != RoundState::Complete_MissedCut) {
        return;
    }
    resultShownForRound = round;
    const int rank =
        static_cast<std::size_t>(at) < data.PlayerRanks.size() ? data.PlayerRanks[static_cast<std::size_t>(at)] : 0;
    if (mine == RoundState::Complete_MissedCut) {
        awaitedCallout = data.IsFinalRound ? ECalloutType::MissedCut_Final : ECalloutType::MissedCut;
        // Out in the final shows its banner without delay; out earlier adds 2 s. Either way the
        // tournament is over for this player, so finalShown is set here too and the entry actions
        // run for the bars.
        awaitedParams = {rank, data.IsFinalRound ? 0.0f : 2.0f, false};
        finalShown = true;
        RunEntryActions();
        return;
    }
    if (data.IsFinalRound && state == EClientState::FinalWinner) {
        return;  // the winner's callout comes with the win
    }
    // A tie on the cut line: more survivors than the cut's target.
    int made = 0;
    // Counts the survivors of the whole round. With a target of 5, a count of 6 means that players
    // tied on the line and were both let through; exactly 5 is no tie. A target of 0 is taken as
    // not set, so no tie is reported from it.
    for (std::size_t i = 0; i < data.PlayerStates.Count(); ++i) {
        made += data.PlayerStates[i] == RoundState::Complete_MadeCut ? 1 : 0;
    }
    awaitedCallout = ECalloutType::MadeCut;
    // The order is rank, delay and tie. Unlike the missed cut, this leaves finalShown alone, since
    // the player goes on to another round.
    awaitedParams = {rank, 0.5f, data.CutTarget > 0 && made > data.CutTarget};
}

}  // namespace TivSuperTournament
