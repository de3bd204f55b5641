#include "games/slotsdice/ui/how_to_play_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/appkit/utils.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSlotsDice {

const char* HowToPlayUI::Name(GameRules rules) {
    switch (rules) {
        case GameRules::Turbo:
            return "Turbo";
        case GameRules::Daily:
            return "Daily";
        default:
            return "Default";
    }
}

std::vector<HowToPlayContent> HowToPlayUI::Pages(GameRules rules) {
    const std::vector<std::vector<HowToPlayItem>> kSets = {
        {{"SPIN THE REELS",
          "Every hand spins five reels of dice. Tap a reel to <b>hold</b> it, then spin the rest again: three spins "
          "a hand.",
          0},
         {"FILL THE CARD",
          "Lock the hand into one of the scorecard's boxes. Ones to Sixes count their dice; runs, a full house and "
          "three, four or five of a kind score more. Gold <b>x2</b> boxes pay double this hand.",
          1},
         {"BONUSES",
          "630 in the top half earns <b>+500</b>. Each five of a kind after the first pays the <b>QUINTIRO "
          "BONUS</b> of <b>+500</b>. Score in every box, with the top half's bonus, for a <b>PERFECT GAME</b> of "
          "<b>+1,000</b>. A full card pays two points a second left on the clock.",
          2},
         {"POWER-UPS",
          "Tap a reel showing a power-up to collect it, then use it from the tray: an extra spin, a tip of one "
          "die, a wild die, or an eraser for a locked box.",
          3}},
        {{"TURBO", "The same card against a faster clock. Hold what you have and spin quickly.", 0},
         {"SCORE FAST", "Every box you lock adds to your score; the clock's last seconds pay when the card is full.",
          1}},
        {{"DAILY", "Today's reels are the same for every player. Three spins a hand, one card to fill.", 0},
         {"ONE TRY", "Fill the card before the clock runs out: every box, bonus and second left counts.", 2}},
    };
    std::vector<HowToPlayContent> pages;
    for (const HowToPlayItem& item : kSets[size_t(rules)]) {
        pages.push_back({.m_id = int(pages.size()), .m_content = item});
    }
    return pages;
}

bool HowToPlayUI::TutorialWasOpened() const {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk && sdk->GetLocalStorage().GetInt(SystemManager::OpenedKey(int(_targetGameMode)), 0) == 1;
}

void HowToPlayUI::SetTutorialWasOpened(bool opened) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(SystemManager::OpenedKey(int(_targetGameMode)), opened ? 1 : 0);
    }
}

bool HowToPlayUI::InMainMenu() const {
    const SystemManager* r = root.TryGet();
    return r && r->GetAppState() && r->GetAppState()->m_stateName == "MainMenu";
}

bool HowToPlayUI::Showing() const {
    const tivra::SceneObject* pages = m_root.TryGet();
    return pages && pages->ActiveSelf();
}

void HowToPlayUI::Show(bool ingame) {
    SetTutorialWasOpened(true);
    if (tivra::SceneObject* pages = m_root.TryGet(); pages && !pages->ActiveSelf()) {
        pages->SetActive(true);
    }
    InitPages();
    if (tivra::Button* right = m_rightButton.TryGet()) {
        right->interactable = true;
    }
    if (tivra::Button* left = m_leftButton.TryGet()) {
        left->interactable = false;
    }
    m_currentPage = 1;
    offset = 0;
    dragging = false;
    ChangeToPage(1);
    if (tivra::Label* line = m_timerText.TryGet()) {
        line->Owner().SetActive(ingame);
    }
}

void HowToPlayUI::InitPages() {
    // The page count is known from the start, so the last page offers PLAY however it was reached.
    m_maxPageNum = std::min(int(m_howToPlayItems.size()), kMaxPages);
    m_currentPage = 1;
}

void HowToPlayUI::ChangeToPage(int pageIndex) {
    if (m_maxPageNum < 1) {
        return;
    }
    if (tivra::Button* right = m_rightButton.TryGet()) {
        right->interactable = m_currentPage < m_maxPageNum;
    }
    if (tivra::Button* left = m_leftButton.TryGet()) {
        left->interactable = m_currentPage > 1;
    }
    TogglePlayGameButton(m_currentPage == m_maxPageNum);
    const HowToPlayItem& item = m_howToPlayItems[size_t(std::clamp(pageIndex, 1, m_maxPageNum) - 1)].m_content;
    if (tivra::Label* h = header.TryGet()) {
        h->SetText(item.m_header);
    }
    if (tivra::Label* b = body.TryGet()) {
        b->SetText(item.m_body1);
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (tivra::SceneObject* picture = pictures[i].TryGet()) {
            picture->SetActive(int(i) == item.picture);
        }
    }
    if (tivra::Label* number = pageNumber.TryGet()) {
        number->SetText(tivra::Format("{0} / {1}", pageIndex, m_maxPageNum));
    }
    UpdatePageIndicator(pageIndex);
}

void HowToPlayUI::UpdatePageIndicator(int pageIndex) {
    // As many dots as pages, centred, the current one marked.
    for (int d = 0; d < int(dots.size()); ++d) {
        tivra::SceneObject* dot = dots[size_t(d)].TryGet();
        if (!dot) {
            continue;
        }
        dot->SetActive(d < m_maxPageNum);
        dot->GetComponent<tivra::RectTransform>()->anchoredPosition = {(float(d) - float(m_maxPageNum - 1) / 2) * 28,
                                                                       0};
        if (size_t(d) < m_pageDisplayActive.size()) {
            if (tivra::SceneObject* mark = m_pageDisplayActive[size_t(d)].TryGet()) {
                mark->SetActive(d + 1 == pageIndex);
            }
        }
    }
}

void HowToPlayUI::TogglePlayGameButton(bool enable) {
    // PLAY only on the menu's last page; in a game the button only closes them.
    playGameShown = enable && InMainMenu();
    if (tivra::Button* b = m_playGameButton.TryGet()) {
        if (auto* caption = b->Owner().GetComponentInChildren<tivra::Label>(true)) {
            caption->SetText(playGameShown ? "PLAY" : "GOT IT");
        }
        b->label = playGameShown ? "Play" : "Got it";
    }
}

void HowToPlayUI::ShiftPage(int byAmount) {
    const int before = m_currentPage;
    const int wanted = m_currentPage + byAmount;
    m_currentPage = std::clamp(wanted, 1, std::max(1, m_maxPageNum));
    if (m_currentPage != before) {
        // The new page comes in from the side the old one left by.
        offset = m_currentPage > before ? kSlide : -kSlide;
    }
    dragging = false;
    // A turn that stays on the pages sounds; one past either end does nothing.
    if (SystemManager* r = root.TryGet(); r && byAmount != 0 && wanted == m_currentPage) {
        r->m_gameAudio.PlayForwardSound();
    }
    ChangeToPage(m_currentPage);
}

void HowToPlayUI::EvaluateSwipe(float startX, float endX) {
    if (std::abs(endX - startX) >= float(m_swipeDragThreshold)) {
        ShiftPage(startX < endX ? -1 : 1);
    }
}

void HowToPlayUI::Hide() {
    tivra::SceneObject* pages = m_root.TryGet();
    if (!pages || !pages->ActiveSelf()) {
        return;
    }
    pages->SetActive(false);
    startOnClose = false;
    SlotsScreens* s = screens.TryGet();
    if (tivra::SceneObject* card = s ? s->pauseSettings.card.TryGet() : nullptr) {
        card->SetActive(true);
    }
    SystemManager* r = root.TryGet();
    // Back in the menu, before play was pressed: its buttons and logo come back.
    if (auto* menuState = r ? dynamic_cast<MainMenuController*>(r->GetAppState()) : nullptr;
        s && menuState && !menuState->Starting()) {
        s->EnableMainMenuUI(true);
        s->EnableLogo(true);
    }
    if (r) {
        r->m_gameAudio.PlayBackwardSound();
    }
}

void HowToPlayUI::UpdateTimers(float gameTime, float pauseTime) {
    tivra::Label* line = m_timerText.TryGet();
    if (!line) {
        return;
    }
    auto text = [](float seconds) {
        return Tivra3PrimeAppKit::Utils::ColonSeparateTime(
            tivra::SaturatingToInt(tivra::RoundHalfEven(double(seconds))));
    };
    line->SetText(pauseTime > 0 ? tivra::Format("Game resumes in {0}", text(pauseTime))
                                : tivra::Format("Game ends in {0}", text(gameTime)));
}

void HowToPlayUI::DragPage(float dx) {
    tivra::RectTransform* page = content.TryGet();
    if (!page) {
        return;
    }
    // Screen pixels into the card's own units; a page with nothing further that way gives way only a little.
    const float scale = page->ScreenRect().width / std::max(1.0f, page->Rect().width);
    float moved = dx / std::max(0.01f, scale);
    if ((moved > 0 && m_currentPage == 1) || (moved < 0 && m_currentPage == m_maxPageNum)) {
        moved *= 0.3f;
    }
    dragging = true;
    offset = std::clamp(moved, -kSlide, kSlide);
}

void HowToPlayUI::OnUpdate() {
    if (!Showing()) {
        return;
    }
    // Back into place: a turned page from the side it came in on, a dragged one that did not turn from the finger.
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (!dragging) {
        offset = std::abs(offset) < 0.5f ? 0 : offset * std::exp(-dt * 16);
    }
    if (tivra::RectTransform* page = content.TryGet()) {
        page->anchoredPosition.x = offset;
    }
    if (tivra::CanvasGroup* group = contentGroup.TryGet()) {
        group->alpha = 1 - 0.7f * std::min(1.0f, std::abs(offset) / kSlide);
    }
}

void HowToPlayPopupManager::Initialize(int gameRules) {
    HowToPlayUI* popup = _currentHowToPlayPopup.TryGet();
    if (!popup) {
        return;
    }
    if (gameRules < 0 || gameRules > int(HowToPlayUI::GameRules::Daily)) {
        tivra::Log::Error("Out of bounds!");
        gameRules = 0;
    }
    popup->_targetGameMode = HowToPlayUI::GameRules(gameRules);
    popup->m_howToPlayItems = HowToPlayUI::Pages(popup->_targetGameMode);
}

}  // namespace Tivra3PrimeSlotsDice
