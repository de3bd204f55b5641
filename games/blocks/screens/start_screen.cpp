/*
 * Runs the start screen and its paged rules, and decides whether a press of PLAY or the skip path
 * leads to the rules or straight on into the game. Opening the popup stores that the rules were
 * seen, and the next press or skip reads that flag again. Closing the popup comes back to the
 * screen through OnHide, and the screen then either carries on with the skip or displays itself
 * again. InitializeUI() has to run before the popup opens, since it connects that callback.
 */
#include "games/blocks/screens/start_screen.h"

#include "games/blocks/model/events.h"
#include "games/blocks/view/sounds.h"
#include "games/common/services/tutorial_seen.h"
#include "games/common/world/while_alive.h"
#include "legacy/sound_manager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

// Whether the player has opened the rules, of the plain game and of the turbo variant.
constexpr int kPlainPages = 0;
constexpr int kTurboPages = 1;
// The order of the keys matters: the indices above pick the plain key first and the turbo key
// second.
constexpr Tivra3PrimeCommon::TutorialSeen kTutorialSeen({HowToPlayPopUp::tutorialKey,
                                                         HowToPlayPopUp::tutorialKey_Turbo});

// Hands out a reference, so the case without an SDK needs a static value to refer to. Callers test
// IsObject() before they look up a key.
const tivra::Value& JoinRecord() {
    static const tivra::Value kNone;
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? sdk->GetJoinRecord() : kNone;
}

}  // namespace

bool HowToPlayPopUp::TutorialWasOpened() {
    return kTutorialSeen.Get(kPlainPages);
}

void HowToPlayPopUp::SetTutorialWasOpened(bool value) {
    kTutorialSeen.Set(kPlainPages, value);
}

bool HowToPlayPopUp::TutorialWasOpened_Turbo() {
    return kTutorialSeen.Get(kTurboPages);
}

void HowToPlayPopUp::SetTutorialWasOpenedTurbo(bool value) {
    kTutorialSeen.Set(kTurboPages, value);
}

// A missing record or key counts as the plain game. The text must match exactly, so "turbo" in
// lower case is plain too.
bool HowToPlayPopUp::IsTurbo() {
    const tivra::Value& join = JoinRecord();
    const tivra::Value* mode = join.IsObject() ? join.Find(Constants::JR_HTP_MODE) : nullptr;
    return mode && mode->ToText() == "TURBO";
}

void HowToPlayPopUp::Show() {
    currentPage = 0;
    closeButtonShown = true;
    shownPages = _pages;
    if (IsTurbo()) {
        SetTutorialWasOpenedTurbo(true);
        shownPages = turboPages;
        // Read before the plain flag is set below, or a newcomer to turbo would miss the plain
        // pages. With 2 turbo and 3 plain pages, a newcomer gets 5 and a returning player 2.
        if (!TutorialWasOpened()) {
            shownPages.insert(shownPages.end(), _pages.begin(), _pages.end());
        }
        // Turbo instructions are left only through their last page.
        closeButtonShown = false;
    }
    SetTutorialWasOpened(true);
    // ShowCurrentPage() touches only the pages of this showing, so plain pages left out of a turbo
    // showing have to be hidden here.
    for (auto& page : _pages) {
        if (page) {
            page->SetActive(false);
        }
    }
    ShowCurrentPage();
    InitPages(IsWebGL());
    Owner().SetActive(true);
    OnShow();
    PlayEffect(Sounds::kPopupOpen);
}

// With 3 pages, page 0 offers next, page 1 previous and next, page 2 previous and play. A single
// page offers play alone; an empty list offers none of them, as PageCount() - 1 is then -1.
void HowToPlayPopUp::ShowCurrentPage() {
    for (int i = 0; i < int(shownPages.size()); ++i) {
        if (shownPages[size_t(i)]) {
            shownPages[size_t(i)]->SetActive(i == currentPage);
        }
    }
    previousShown = currentPage != 0;
    playShown = currentPage == PageCount() - 1;
    nextShown = currentPage < PageCount() - 1;
}

void HowToPlayPopUp::ShowNextPage() {
    if (currentPage < PageCount() - 1) {
        ++currentPage;
    }
    ShowCurrentPage();
}

void HowToPlayPopUp::ShowPreviousPage() {
    if (currentPage > 0) {
        --currentPage;
    }
    ShowCurrentPage();
}

void StartScreen::InitializeUI() {
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
        runtime->AddEventListener(
            EventConstants::THEME_APPLY_COMPLETE,
            IEventListener(this, "HandleThemeApplyComplete", [this](const IEvent& e) { HandleThemeApplyComplete(e); }));
        // Lets OnDestroyImpl() remove the listener only if it was added.
        listening = true;
    }
    if (HowToPlayPopUp* popup = _howToPlayPopUp.TryGet()) {
        // The popup is an object of its own and keeps this callback, so the screen is passed
        // through WhileAlive rather than captured as a bare pointer.
        popup->OnHide = Tivra3PrimeCommon::WhileAlive(this, [](StartScreen& screen) { screen.InstructionsClosed(); });
    }
}

// The flag keeps a repeated event from starting the loops twice. Clearing _isFirstTimeDisplay lets
// the next Display() play its entrance sounds; a first Display() that comes before this event
// leaves them out.
void StartScreen::HandleThemeApplyComplete(const IEvent&) {
    if (_soundInit) {
        return;
    }
    _soundInit = true;
    _isFirstTimeDisplay = false;
    PlayLoop(Sounds::kStartAmbienceLoop, AudioChannel::Sfx, 0.5f);
    PlayLoop(Sounds::kStartScreenMusic, AudioChannel::Music, 0.5f);
}

void StartScreen::Display() {
    Owner().SetActive(true);
    if (!_isFirstTimeDisplay) {
        PlayEffect(Sounds::kStartButtonsAppear, 0.5f);
        PlayEffect(Sounds::kStartLogoAnimation);
    }
    _isFirstTimeDisplay = false;
    if (onDisplayed) {
        onDisplayed();
    }
}

void StartScreen::OnStartButton() {
    if (skipPath || StartIssued()) {
        return;
    }
    PlayEffect(Sounds::kStartPressed);
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    float best = sdk ? sdk->GetHighScoreGetter().GetLifetimeHighscore() : 0;
    // A nonzero best score counts as knowing the rules, and without a popup there is nothing to
    // show. Show() sets the seen flag, so a second press after the pages takes this branch.
    if (HowToPlayPopUp::TutorialWasOpened() || best != 0 || !_howToPlayPopUp) {
        if (_startGameAction) {
            _startGameAction();
        }
        if (HowToPlayPopUp* popup = _howToPlayPopUp.TryGet(); popup && popup->Owner().ActiveSelf()) {
            // Emptied first, so that hiding the popup does not lead to InstructionsClosed(), which
            // could display this screen again.
            popup->OnHide = [] {};
            popup->Hide();
        }
        StopSound(Sounds::kStartAmbienceLoop, AudioChannel::Sfx);
        StopSound(Sounds::kStartScreenMusic, AudioChannel::Music);
        return;
    }
    ShowInstructions();
    Owner().SetActive(false);
}

void StartScreen::OnSettingsButton() {
    PlayEffect(Sounds::kButtonPress);
    if (_settingGameAction) {
        _settingGameAction();
    }
}

void StartScreen::OnHowToPlayButton() {
    if (StartIssued()) {
        return;
    }
    PlayEffect(Sounds::kButtonPress);
    ShowInstructions();
    Owner().SetActive(false);
}

void StartScreen::ShowInstructions() {
    if (HowToPlayPopUp* popup = _howToPlayPopUp.TryGet()) {
        popup->Show();
    }
}

void StartScreen::Skip() {
    // Set before the pages can open, because InstructionsClosed() reads it to choose between the
    // skip and the start screen.
    skipPath = true;
    // No start screen on the skip path: left showing while the start record is on its way, its PLAY would open
    // the instructions that "SKIPRULES" had just suppressed.
    Owner().SetActive(false);
    // A turbo entry is due its pages even if the plain ones were seen before.
    bool due = (HowToPlayPopUp::IsTurbo() && !HowToPlayPopUp::TutorialWasOpened_Turbo()) ||
               !HowToPlayPopUp::TutorialWasOpened();
    const tivra::Value& join = JoinRecord();
    // The key can cancel the rules but not force them: with "0", a player who has already seen
    // them still goes straight on.
    if (join.IsObject() && join.Has(ModelConstants::SKIP_RULES_JOIN_RECORD_NAME)) {
        // Due only when it is not 1; a value that is no integer counts as not 1.
        due = due && RecordInt(join, ModelConstants::SKIP_RULES_JOIN_RECORD_NAME) != 1;
    }
    if (due && _howToPlayPopUp) {
        ShowInstructions();
        return;
    }
    StartScreenBase::Skip();
}

void StartScreen::InstructionsClosed() {
    // Closing the pages must lead somewhere: play on the skip path, the start screen otherwise.
    if (StartIssued()) {
        return;
    }
    // Calls the base's Skip() directly, as this class's own would weigh the rules again.
    if (skipPath) {
        StartScreenBase::Skip();
    } else {
        Display();
    }
}

void StartScreen::OnDestroyImpl() {
    // The listener is rebuilt without a handler, so its owner and name must stay the same as in
    // InitializeUI().
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find(); runtime && listening) {
        runtime->RemoveEventListener(EventConstants::THEME_APPLY_COMPLETE,
                                     IEventListener(this, "HandleThemeApplyComplete", nullptr));
    }
    listening = false;
    Owner().SetActive(false);
    tivra::Destroy(&Owner());
}

}  // namespace Tivra3PrimeTilepath
