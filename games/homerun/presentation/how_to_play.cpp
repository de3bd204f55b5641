/*
 * Builds and drives the tutorial popups, one for each game mode that has pages.
 * `HowToPlayPopupManager::Initialize` makes a mode's popup on first use, hands it its contents and
 * calls `Build`, which wires the pager's callbacks; the pages themselves are filled in at the
 * first `Show`. A swipe goes through `EvaluateSwipe`, `ShiftPage` and `ChangeToPage` to the pager,
 * which reports the page shown back into `m_currentPage`. Start and close hide the popup first and
 * then tell the main menu, if that is the current app state.
 */
#include "games/homerun/presentation/how_to_play.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "games/common/ui/labels.h"
#include "games/homerun/game/system_manager.h"
#include "games/homerun/presentation/main_menu.h"

namespace Tivra3PrimeBaseball {

using tivra::Color;
using tivra::Ui;

namespace {

// A row of the six boards, the one a page is about lit.
void DrawBoards(Ui area, int lit) {
    static const char* const kText[] = {"1B", "2B", "HR", "3B", "-1", "OUT"};
    static const uint32_t kColour[] = {0x2e9e5b, 0x2f6fd6, 0xe23b3b, 0x7a4fc9, 0xe8803a, 0x2b2f3a};
    for (int i = 0; i < 6; ++i) {
        Ui board = area.Child("Board");
        // The centres run from -160 to 160 in steps of 64, so the row is centred and boards 58
        // wide leave gaps of 6. The lit board is also offset by 28 in y.
        board.At({0.5f, 0.5f}, {float(i - 2) * 64 - 32, i == lit ? 28.0f : 0.0f}, {58, 44});
        const Color c = Color::Hex(kColour[i]);
        board.Box({.top = c,
                   .bottom = c * 0.8f,
                   .radius = 6,
                   .borderWidth = i == lit ? 3.0f : 1.5f,
                   .border = i == lit ? Color::Hex(0xffd54a) : Color::White()});
        Tivra3PrimeCommon::TextLabel(board, "Text", kText[i], 20, Color::White(), tivra::TextAlign::Center,
                                     tivra::FontWeight::Black);
    }
}

// Gives null when the app is in any state other than the main menu, and the callers then only hide
// the popup.
MainMenuController* MainMenuInForce(HowToPlayUI& ui) {
    SystemManager* root = ui.SystemManagerAs<SystemManager>();
    return root ? dynamic_cast<MainMenuController*>(root->GetAppState()) : nullptr;
}

}  // namespace

bool HowToPlayUI::TutorialWasOpened() const {
    return SystemManager::TutorialWasOpened(_targetGameMode);
}

// The flag is kept for each game mode, so `_targetGameMode` has to be set before `Show` marks it.
void HowToPlayUI::SetTutorialWasOpened(bool opened) {
    SystemManager::SetTutorialWasOpened(_targetGameMode, opened);
}

void HowToPlayUI::Build(Ui canvas) {
    Tivra3PrimeCommon::HowToPlayOptions options;
    options.swipeDragPixels = float(m_swipeDragThreshold);
    options.pageSound = "UI_Forward";
    options.closeSound = "UI_Forward";
    // The drags are read here, through the swipe recorder, not by the pager.
    options.turnsOnSwipe = false;
    m_root = tivra::Ref(Tivra3PrimeCommon::HowToPlayPager::Build(canvas, options));
    // The callbacks hold this reference and look it up at each call, so one that arrives when the
    // popup can no longer be reached does nothing.
    auto self = tivra::Ref<HowToPlayUI>(this);
    // Drags on the pages are recorded; the buttons below and the close button above them keep their presses. The
    // pages' area catches touches through a clear backing.
    Ui pages(m_root->pagesRoot.TryGet());
    pages.Box({.top = Color(0, 0, 0, 0), .bottom = Color(0, 0, 0, 0)});
    m_swipeInputController = tivra::Ref(pages.Object()->AddComponent<Tivra3PrimeAppKit::SwipeInputController>());
    m_swipeInputController->AddActionToEndDrag([self] {
        if (HowToPlayUI* ui = self.TryGet()) {
            ui->EvaluateSwipe();
        }
    });
    m_root->playSound = [self](const char* name) {
        if (HowToPlayUI* ui = self.TryGet(); ui && ui->playSound) {
            ui->playSound(name);
        }
    };
    // Next and previous turn the pages in the pager; the page shown is followed here.
    m_root->onPageShown = [self](int page) {
        if (HowToPlayUI* ui = self.TryGet()) {
            ui->m_currentPage = page;
        }
    };
    m_root->onPlay = [self] {
        if (HowToPlayUI* ui = self.TryGet()) {
            ui->OnStartClicked();
        }
    };
    m_root->onCloseButton = [self] {
        if (HowToPlayUI* ui = self.TryGet()) {
            ui->OnCloseClicked();
        }
    };
}

bool HowToPlayUI::IsShown() const {
    const Tivra3PrimeCommon::HowToPlayPager* pager = m_root.TryGet();
    return pager && pager->IsOpen();
}

// Every opening starts at the first page, wherever the player left off. The pages must exist
// before the pager opens and `ChangeToPage` runs, since the latter returns early on an empty
// pager.
void HowToPlayUI::Show() {
    SetTutorialWasOpened(true);
    InitPages();
    Tivra3PrimeCommon::HowToPlayPager* pager = m_root.TryGet();
    if (pager && !pager->IsOpen()) {
        pager->Open();
    }
    m_currentPage = 0;
    ChangeToPage(0);
}

void HowToPlayUI::Hide() {
    // Closing plays the pager's close sound, "UI_Forward".
    if (Tivra3PrimeCommon::HowToPlayPager* pager = m_root.TryGet(); pager && pager->IsOpen()) {
        pager->Close();
    }
}

// Fills the pager once: with pages already made it returns at once, so later changes to
// `m_howToPlayItems` or `translate` do not reach them.
void HowToPlayUI::InitPages() {
    Tivra3PrimeCommon::HowToPlayPager* pager = m_root.TryGet();
    if (!pager || !m_contentChildren.empty()) {
        return;
    }
    // An empty key stays empty, and without a translator the key itself is shown.
    auto text = [this](const std::string& key) { return key.empty() || !translate ? key : translate(key); };
    for (const HowToPlayContent& content : m_howToPlayItems) {
        std::string body = text(content.body1);
        if (!content.body2.empty()) {
            body += "\n" + text(content.body2);
        }
        Ui picture = pager->AddPage(text(content.header), body);
        if (content.litBoard >= 0) {
            DrawBoards(picture, content.litBoard);
        }
        // The page just added is taken as the last in the pager's list, and its children 0 and 2
        // as the header and body labels, so this depends on the order in which the pager builds a
        // page.
        tivra::SceneObject* page = pager->pages.back().TryGet();
        auto* item = page->AddComponent<HowToPlayItem>();
        item->m_header = tivra::Ref(page->Child(0)->GetComponent<tivra::Label>());
        item->m_body1 = tivra::Ref(page->Child(2)->GetComponent<tivra::Label>());
        m_contentChildren.push_back(tivra::Ref(item));
    }
    m_currentPage = 0;
    // The last valid index, so 5 for six items and -1 for none.
    m_maxPageNum = int(m_howToPlayItems.size()) - 1;
    ChangeToPage(0);
}

void HowToPlayUI::ChangeToPage(int pageIndex) {
    Tivra3PrimeCommon::HowToPlayPager* pager = m_root.TryGet();
    if (!pager || pager->PageCount() == 0) {
        return;
    }
    m_currentPage = std::clamp(pageIndex, 0, std::max(0, m_maxPageNum));
    UpdatePageIndicator(m_currentPage);
}

// Asks the pager only when its page differs, so a page already showing is not shown again.
void HowToPlayUI::UpdatePageIndicator(int pageIndex) {
    // The pager shows the page and marks its dot together.
    if (Tivra3PrimeCommon::HowToPlayPager* pager = m_root.TryGet(); pager && pager->Page() != pageIndex) {
        pager->ShowPage(pageIndex);
    }
}

void HowToPlayUI::ShiftPage(int byAmount) {
    // `std::clamp` needs an upper bound no lower than its lower one, hence the `std::max` for an
    // empty list. On page 5 of 0 to 5 a step of 1 stays at 5, though the sound still plays.
    m_currentPage = std::clamp(m_currentPage + byAmount, 0, std::max(0, m_maxPageNum));
    if (playSound) {
        playSound("UI_Forward");
    }
    ChangeToPage(m_currentPage);
}

// Only the horizontal distance counts, and one equal to the threshold is enough. A drag from x 300
// to x 100 moves on a page if the threshold is at most 200; the opposite drag goes back one.
void HowToPlayUI::EvaluateSwipe() {
    const Tivra3PrimeAppKit::SwipeInputController* swipe = m_swipeInputController.TryGet();
    if (!swipe) {
        return;
    }
    const auto [start, end] = swipe->GetSwipePositions();
    if (std::fabs(end.x - start.x) >= float(m_swipeDragThreshold)) {
        ShiftPage(start.x < end.x ? -1 : 1);
    }
}

void HowToPlayUI::OnStartClicked() {
    Hide();
    if (MainMenuController* menu = MainMenuInForce(*this)) {
        menu->OnHowToPlayStartPressed();
    }
}

void HowToPlayUI::OnCloseClicked() {
    Hide();
    if (MainMenuController* menu = MainMenuInForce(*this)) {
        menu->OnHowToPlayClosed();
    }
}

// `gameModetype` is both the index into `templates` and the value of the mode, so the lists must
// stand in the order of `GameModeType`.
void HowToPlayPopupManager::Initialize(int gameModetype) {
    if (gameModetype < 0 || gameModetype >= int(templates.size())) {
        tivra::Log::Error("Out of bounds!");
        return;
    }
    const auto mode = GameModeType(gameModetype);
    if (templates[size_t(gameModetype)].empty()) {
        _spawnedPopups[mode] = tivra::Ref<HowToPlayUI>();
        return;
    }
    // Refers to the stored entry itself, so the assignment after `Build` is what later calls for
    // this mode find and reuse.
    tivra::Ref<HowToPlayUI>& made = _spawnedPopups[mode];
    if (!made) {
        tivra::SceneObject* parent = canvas ? canvas.TryGet() : &Owner();
        tivra::SceneObject* object = parent->CreateChild("HowToPlayPopup");
        auto* ui = object->AddComponent<HowToPlayUI>();
        // Handed over only when the popup is made, and needed before its first `Show`, which reads
        // the mode, the items and the translator.
        ui->_targetGameMode = mode;
        ui->m_howToPlayItems = templates[size_t(gameModetype)];
        ui->translate = translate;
        ui->playSound = playSound;
        ui->Build(Ui(parent));
        made = tivra::Ref(ui);
    }
    _currentHowToPlayPopup = made;
    made->Owner().SetActive(true);
}

// For "DailySwing" the keys run from `HowToPlay_DailySwing_1_Header` to
// `HowToPlay_DailySwing_3_Body`, with boards 0 to 2 lit. The remainder keeps the board within the
// six that `DrawBoards` draws, however many pages a mode has.
std::vector<std::vector<HowToPlayUI::HowToPlayContent>> HowToPlayPopupManager::DerbyPages() {
    auto pages = [](const std::string& mode, int count) {
        std::vector<HowToPlayUI::HowToPlayContent> list;
        for (int i = 1; i <= count; ++i) {
            const std::string key = "HowToPlay_" + mode + "_" + std::to_string(i);
            list.push_back({key + "_Header", key + "_Body", "", (i - 1) % 6});
        }
        return list;
    };
    return {pages("Default", 6), pages("DailySwing", 3), pages("Turbo", 6)};
}

}  // namespace Tivra3PrimeBaseball
