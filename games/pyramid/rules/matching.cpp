// Input, matching and the hold cell: selecting stones, pairs whose numbers differ by PairsPerSuit, kings alone,
// one stone parked in the hold cell, a stone and the stone under it cleared together through the empty cell,
// and the win test on the deepest row.

#include <algorithm>

#include "games/pyramid/rules/game_logic.h"

namespace Tivra3PrimeStonerise {

namespace {
// Whole-list search. A stone number of -1, used here for "no stone", is simply not found unless
// the list holds it.
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
// Removes each copy of the value and keeps the order of the rest; a value that is not there leaves
// the list as it was.
void Erase(std::vector<int>& list, int value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
}  // namespace

// --- what the stones tell

bool GameLogic::LiesOn(int s, int other) const {
    return Contains(stones[size_t(s)].parents, other);
}

// A pair matches when the numbers are exactly pps apart: with pps 6, stones 2 and 8 match, while 2
// and 2 or 2 and 7 do not. Kings and -1 match nothing. Two stones joined by a children link match
// only while the cell is open, because that clears them through the cell. The test reads children
// links, so a stone that Lift has detached no longer counts as stacked on a non-king parent.
bool GameLogic::MatchesCard(int a, int b, bool cellIsOpen) const {
    if (a < 0 || b < 0 || IsKing(a) || IsKing(b)) {
        return false;
    }
    const bool stacked = Contains(stones[size_t(a)].children, b) || Contains(stones[size_t(b)].children, a);
    if (stacked && !cellIsOpen) {
        return false;
    }
    return std::abs(stones[size_t(a)].value.cardNum - stones[size_t(b)].value.cardNum) == pps;
}

// Judges by the board alone: alive, uncovered, face up and out of the draw pile. It ignores
// spawned and GameStarted, which IsTouchable requires instead of the face-up test, so the two
// answers can differ while stones are still being dealt.
bool GameLogic::IsLogicallyPlayable(int s) const {
    const Stone& stone = stones[size_t(s)];
    return !stone.killed && stone.children.empty() && !stone.faceDown && !stone.inDrawPile;
}

bool GameLogic::IsTouchable(int s) const {
    const Stone& stone = stones[size_t(s)];
    return stone.spawned && !stone.killed && !stone.inDrawPile && stone.children.empty() && GameStarted;
}

std::vector<int> GameLogic::LogicallyPlayable() const {
    std::vector<int> out;
    for (int s = 0; s < StoneCount(); ++s) {
        if (IsLogicallyPlayable(s)) {
            out.push_back(s);
        }
    }
    return out;
}

std::vector<int> GameLogic::CurrentlyPlayable() const {
    std::vector<int> out;
    for (int s = 0; s < StoneCount(); ++s) {
        if (IsTouchable(s)) {
            out.push_back(s);
        }
    }
    return out;
}

std::vector<int> GameLogic::Unkilled() const {
    std::vector<int> out;
    for (int s = 0; s < StoneCount(); ++s) {
        if (!stones[size_t(s)].killed) {
            out.push_back(s);
        }
    }
    return out;
}

// Both halves of a pair share one picture. With pps 6, numbers 2 and 8 both give 2; kings use
// their own kingArt instead.
int GameLogic::ArtIndex(int stone) const {
    const Stone& s = stones[size_t(stone)];
    if (s.value.IsKing()) {
        return s.kingArt;
    }
    return s.value.cardNum >= pps ? s.value.cardNum - pps : s.value.cardNum;
}

bool GameLogic::IsSecondOfPair(int stone) const {
    return stones[size_t(stone)].value.cardNum >= pps;
}

void GameLogic::SetHint(int stone, bool on) {
    stones[size_t(stone)].hint = on;
}

void GameLogic::ResetCardHint() {
    if (onResetHint) {
        onResetHint();
    }
}

// --- selection, lifting, dragging

void GameLogic::SetSelectedCard(int stone) {
    // Selecting the same stone again returns early, so UpdateDrag can call this on each drag event
    // without repeating the sound or the hint callback.
    if (stone == selectedCard) {
        return;
    }
    if (selectedCard >= 0) {
        stones[size_t(selectedCard)].selected = false;
    }
    selectedCard = stone;
    if (stone >= 0) {
        stones[size_t(stone)].selected = true;
        output.PlaySound(dragCard >= 0 ? "DragSelectCard" : "SelectCard");
    }
    // During a drag the hint is left alone here; SetDragCard refreshes it when the drag starts and
    // when it ends.
    if (dragCard < 0 && onRefineHint) {
        onRefineHint();
    }
}

void GameLogic::SetSelectedCell(bool on) {
    if (on == cellSelected) {
        return;
    }
    cellSelected = on;
    if (on) {
        output.PlaySound(dragCard >= 0 ? "MoveCard" : "SelectCard");
    }
}

// Marks one stone as carried, or none with -1. It changes no links: lifting and putting back is
// done by SetCardThatNeedsRestore, which callers must call as well.
void GameLogic::SetDragCard(int stone) {
    if (stone == dragCard) {
        return;
    }
    if (dragCard >= 0) {
        stones[size_t(dragCard)].dragged = false;
    }
    dragCard = stone;
    if (stone >= 0) {
        output.PlaySound("MoveCard");
        stones[size_t(stone)].dragged = true;
    }
    if (onRefineHint) {
        onRefineHint();
    }
}

// There is a single slot for a lifted stone, since preDragParents and preDragDeckIndex hold one
// stone's links. The old stone must therefore be reattached before Lift overwrites them. Passing
// -1 just puts the held stone back; the pointer handlers do that before acting on a stone, so that
// moves see the true links and stock index.
void GameLogic::SetCardThatNeedsRestore(int stone) {
    if (stone == cardThatNeedsRestore) {
        return;
    }
    if (cardThatNeedsRestore >= 0) {
        Reattach(cardThatNeedsRestore);
    }
    cardThatNeedsRestore = stone;
    if (stone >= 0) {
        Lift(stone, cellStone < 0);
    }
}

// Takes the stone off the stones it lies on (kings keep it), so that they count as uncovered while it is held up.
void GameLogic::Lift(int stone, bool cellIsOpen) {
    Stone& s = stones[size_t(stone)];
    preDragDeckIndex = s.deckIndex;
    preDragParents = s.parents;
    for (int p : s.parents) {
        // A king keeps the lifted stone among its children, so it stays covered and cannot be
        // taken while that stone is held up.
        if (!IsKing(p)) {
            Erase(stones[size_t(p)].children, stone);
        }
    }
    (void)cellIsOpen;
    s.parents.clear();
    // With index -1 RemoveCard would skip the stock, leaving the stone in cards. Reattach has to
    // run before the stone is removed.
    s.deckIndex = -1;
}

// Undoes Lift from the saved parents and stock index. The Contains checks prevent double links,
// notably for kings, whose children list was never changed. The saved index is written back as it
// was, so the stock must not be renumbered between lifting and restoring.
void GameLogic::Reattach(int stone) {
    Stone& s = stones[size_t(stone)];
    s.deckIndex = preDragDeckIndex;
    for (int p : preDragParents) {
        if (!Contains(s.parents, p)) {
            s.parents.push_back(p);
        }
        if (!IsKing(p) && !Contains(stones[size_t(p)].children, stone)) {
            stones[size_t(p)].children.push_back(stone);
        }
    }
    preDragParents.clear();
    preDragDeckIndex = -1;
}

// --- pointer entry points

void GameLogic::ProcessPointerDown(Target hit, const Pointer& pointer) {
    // State left from the previous press is cleared before the early returns, so a press that only
    // skips the deal or the end sequence cannot leave an old target for a later drag.
    pointerDownTouchTarget = Target::None();
    wasInputDrag = false;
    deselectedOnDown = -1;
    if (dealing) {
        SkipStartGameSequence();
        return;
    }
    if (gameEnded) {
        SkipEndSequence();
        return;
    }
    if (!GameStarted || hit.IsNone()) {
        return;
    }
    pointerDownTouchTarget = hit;
    output.ReportInput("OnPointerDown", pointer, "timeSinceLastClick", "0,0");
    SetCardThatNeedsRestore(-1);
    if (hit.kind == Target::Kind::Stone) {
        // On the press itself only kings and the second stone of a pair are handled. A first
        // selection waits for the release, because the press may still turn into a drag.
        if (IsKing(hit.stone) || (selectedCard >= 0)) {
            // Pressing the selected stone deselects it in ProcessCardInput, which returns false.
            // Without this note the release would go on to select the same stone again.
            if (selectedCard == hit.stone) {
                deselectedOnDown = hit.stone;
            }
            // No failure animation on the press: an unstacked mismatch just clears the selection,
            // and the release then selects the newly pressed stone.
            if (ProcessCardInput(pointer, hit.stone, false, false)) {
                processedOnDown = true;
            }
        }
    } else if (hit.kind == Target::Kind::Deck) {
        // Selections are dropped before the draw, since ClickDeck changes which stock stones are
        // covered.
        SetSelectedCell(false);
        SetSelectedCard(-1);
        ClickDeck(pointer);
        processedOnDown = true;
    }
}

void GameLogic::ProcessPointerUp(Target hit, const Pointer& pointer) {
    // While a stone is carried the release belongs to ProcessOnEndDrag, so this returns before
    // touching processedOnDown.
    if (dragCard >= 0) {
        return;
    }
    if (dealing) {
        SkipStartGameSequence();
        return;
    }
    if (gameEnded) {
        return;
    }
    // The flag is consumed here whatever happens next, so a press that was already handled blocks
    // one release and not the one after it.
    const bool handled = processedOnDown;
    processedOnDown = false;
    if (handled || wasInputDrag || hit.IsNone() || !GameStarted) {
        return;
    }
    output.ReportInput("OnPointerUp", pointer, "timeSinceLastClick", "0,0");
    SetCardThatNeedsRestore(-1);
    if (hit.kind == Target::Kind::Stone) {
        if (hit.stone != deselectedOnDown) {
            ProcessCardInput(pointer, hit.stone, false, true);
        }
    } else if (hit.kind == Target::Kind::Cell && cellStone < 0) {
        if (selectedCard >= 0) {
            // The number is copied first because SetSelectedCard(-1) clears selectedCard. Its
            // links were restored above, so MoveToCell records and removes it from its real place.
            const int stone = selectedCard;
            SetSelectedCard(-1);
            MoveToCell(stone);
        } else {
            SetSelectedCell(!cellSelected);
        }
    }
}

// Turns a press into a drag, or into a match when another stone was already selected. A free king
// is taken at once, as with a tap. The stone first pressed wins over the one now under the
// pointer, which may have moved on before the drag was recognised.
void GameLogic::ProcessOnBeginDrag(Target pressHit, Target hit, const Pointer& pointer) {
    if (processedOnDown) {
        return;
    }
    if (dealing) {
        SkipStartGameSequence();
        return;
    }
    if (gameEnded) {
        SkipEndSequence();
        return;
    }
    if (!GameStarted) {
        return;
    }
    // Remembered so that the lift can be renewed at the end if this drag turns out to do nothing
    // and the stone is still selected.
    const int remembered = cardThatNeedsRestore;
    SetCardThatNeedsRestore(-1);
    const Target target =
        !pointerDownTouchTarget.IsNone() ? pointerDownTouchTarget : (!pressHit.IsNone() ? pressHit : hit);
    bool relift = true;
    if (target.kind == Target::Kind::Stone) {
        const int card = target.stone;
        output.ReportDragStart(pointer);
        if (IsKing(card) && IsLogicallyPlayable(card)) {
            ProcessCardInput(pointer, card, false, true);
            relift = false;
        } else if (selectedCard >= 0 && selectedCard != card) {
            const bool matched = ProcessCardInput(pointer, card, false, false);
            // Set even when the match failed: the second stone has had its turn, so it is neither
            // picked up below nor handled again on release.
            processedOnDown = true;
            if (matched) {
                relift = false;
            }
        }
        // Only a stone that nothing covers can be picked up: a stone uncovered while another was held up is
        // covered again once that one is put back.
        if (relift && !processedOnDown && IsLogicallyPlayable(card)) {
            // The selection is cleared first because during a drag selectedCard means the stone
            // under the carried one, not the carried stone. The lift then uncovers the stones
            // beneath so that they can become targets.
            SetSelectedCard(-1);
            SetDragCard(card);
            SetCardThatNeedsRestore(card);
            relift = false;
        }
    }
    if (dragCard < 0 && relift && remembered >= 0 && !stones[size_t(remembered)].killed && cardThatNeedsRestore < 0 &&
        selectedCard == remembered) {
        SetCardThatNeedsRestore(remembered);
    }
}

void GameLogic::ProcessOnDrag(const std::vector<DragContact>& contacts, const Pointer& pointer) {
    // Set even when nothing is carried, so that ProcessPointerUp does not treat the end of a swipe
    // as a tap.
    wasInputDrag = true;
    if (dragCard < 0) {
        return;
    }
    output.ReportDrag(pointer);
    UpdateDrag(contacts);
}

// Picks the nearest touchable stone that matches the carried one; the cell is chosen only when no
// stone qualifies. Contacts at squared distances 4 and 1 give the one at 1, and on a tie the
// earlier contact stays. Selected stone and selected cell exclude each other, so ProcessCardInput
// finds a single drop target.
void GameLogic::UpdateDrag(const std::vector<DragContact>& contacts) {
    const bool cellIsOpen = cellStone < 0;
    int best = -1;
    float bestDistance = 0;
    int cellFound = 0;
    float cellDistance = 0;
    for (const DragContact& c : contacts) {
        if (c.target.kind == Target::Kind::Stone && c.target.stone != dragCard && IsTouchable(c.target.stone) &&
            MatchesCard(c.target.stone, dragCard, cellIsOpen)) {
            if (best < 0 || c.sqrDistance < bestDistance) {
                best = c.target.stone;
                bestDistance = c.sqrDistance;
            }
        } else if (c.target.kind == Target::Kind::Cell && CellTouchable()) {
            if (!cellFound || c.sqrDistance < cellDistance) {
                cellFound = 1;
                cellDistance = c.sqrDistance;
            }
        }
    }
    if (best >= 0) {
        SetSelectedCell(false);
        SetSelectedCard(best);
    } else {
        SetSelectedCard(-1);
        SetSelectedCell(cellFound != 0);
    }
}

void GameLogic::ProcessOnEndDrag(const std::vector<DragContact>& contacts, const Pointer& pointer) {
    if (dragCard < 0) {
        return;
    }
    output.ReportInput("Drag_End", pointer, "", "");
    // The order matters. The target is chosen while the links are still lifted, then the stone is
    // put back, then dragging ends, and only then is the move tried. Restoring first lets the move
    // see a stacked pair as stacked, and lets removal and undo use the real stock index.
    UpdateDrag(contacts);
    SetCardThatNeedsRestore(-1);
    const int dragged = dragCard;
    SetDragCard(-1);
    ProcessCardInput(pointer, dragged, true, true);
    processedOnDown = false;
}

// --- moves

bool GameLogic::ProcessCardInput(const Pointer& pointer, int card, bool isDrag, bool failAnimPlays) {
    if (IsKing(card) && !isDrag) {
        if (!IsLogicallyPlayable(card)) {
            return false;
        }
        // The undo record is made before the removal, which wipes the stone's links and stock
        // index.
        CreateCardsUndo(card, false, -1);
        RemoveAndScoreCards(pointer, card, -1, false);
        SetSelectedCard(-1);
        return true;
    }
    if (cellSelected) {
        if (IsLogicallyPlayable(card) && cellStone < 0) {
            SetSelectedCell(false);
            MoveToCell(card);
        } else {
            SetSelectedCell(false);
        }
        return false;
    }
    if (selectedCard < 0) {
        if (!isDrag && IsLogicallyPlayable(card)) {
            SetSelectedCard(card);
            // A tapped stone is lifted only while the cell is open, because the stone beneath can
            // be its partner only then. The next press or release puts it back before it is
            // judged.
            if (cellStone < 0) {
                SetCardThatNeedsRestore(card);
            }
        }
        return false;
    }
    const int selected = selectedCard;
    const bool m = MatchesCard(card, selected, cellStone < 0);
    if (m) {
        SetSelectedCard(-1);
        const Stone& c = stones[size_t(card)];
        const Stone& s = stones[size_t(selected)];
        int first, second, moving, target;
        // If either stone is in the stock, the one with the higher index becomes second. A
        // selected pyramid stone (-1) and a tapped stock stone at 4 give first = selected, second
        // = card. The flight is settled separately: the dragged stone moves, or on a tap the
        // selected stone flies to the tapped one.
        if (c.deckIndex >= 0 || s.deckIndex >= 0) {
            if (s.deckIndex <= c.deckIndex) {
                first = selected, second = card;
            } else {
                first = card, second = selected;
            }
            moving = isDrag ? card : selected;
            target = moving == card ? selected : card;
        } else if (isDrag || !c.isPyramid) {
            first = selected, second = card, moving = card, target = selected;
        } else {
            first = card, second = selected, moving = selected, target = card;
        }
        // The record lists the second stone's snapshot first.
        CreateCardsUndo(second, false, first);
        RemoveAndScoreCards(pointer, moving, target, isDrag);
    } else if (card != selected) {
        // Reached for two different stones that do not match as things stand. Unstacked stones
        // fail visibly only when the caller asks for it; stacked ones always do.
        const bool stacked = LiesOn(card, selected) || LiesOn(selected, card);
        bool failed = false;
        if (!stacked) {
            if (failAnimPlays) {
                output.StoneFailed(card);
                output.StoneFailed(selected);
                failed = true;
            }
        } else if (cellStone >= 0 && MatchesCard(card, selected, true)) {
            ShowBlockedToolTip();
            output.StoneFailed(cellStone);
            failed = true;
        } else {
            output.StoneFailed(card);
            output.StoneFailed(selected);
            failed = true;
        }
        if (failed) {
            output.Vibrate(Vibration::Failure);
            output.PlaySound("FailMove");
        }
    }
    SetSelectedCard(-1);
    return m;
}

void GameLogic::RemoveAndScoreCards(const Pointer& pointer, int card, int card2, bool isDrag) {
    std::string text = stones[size_t(card)].value.ToString();
    if (card2 >= 0) {
        text += " " + stones[size_t(card2)].value.ToString();
    }
    output.ReportInput("MatchCard", pointer, "cards", text);
    PlayableCardsWithinDeckPass = true;
    ResetCardHint();
    // Scored before removal, because ScoreCards compares the pair with cellStone and RemoveCard
    // empties the cell.
    const int score = ScoreCards(card, card2);
    Vibration vibration = Vibration::None;
    float intensity = 0;
    // Example: ScoreForMatch 50 at combo 3, with MaxCombo at least 3, scores 50 + 50 * 2 = 150,
    // giving Heavy and intensity 0.5.
    if (score < 51) {
        vibration = Vibration::Soft;
    } else if (score <= 100) {
        vibration = Vibration::Light, intensity = 0.25f;
    } else if (score <= 150) {
        vibration = Vibration::Heavy, intensity = 0.5f;
    } else if (score <= 200) {
        vibration = Vibration::Success, intensity = 0.75f;
    } else if (score <= 250) {
        vibration = Vibration::Success, intensity = 1.0f;
    }
    if (vibration != Vibration::None) {
        output.Vibrate(vibration);
    }
    const int anchor = card2 >= 0 ? card2 : card;
    const Vec3 location = stones[size_t(anchor)].target;
    // Must be read before the removals below, since RemoveCard erases the links it looks at.
    const bool cellShortcut = card2 >= 0 && (LiesOn(card, card2) || LiesOn(card2, card));
    if (card2 >= 0) {
        // The partner goes first with score 0, so effect, fly-out and undo total are booked once,
        // by the second call.
        RemoveCardOnMatch(card2, intensity, false, cellShortcut, isDrag, 0, location);
    }
    RemoveCardOnMatch(card, intensity, card2 < 0, cellShortcut, isDrag, score, location);
    output.MatchPraise(intensity);
    UpdateCellWin();
    if (CheckForEndGame(card, card2)) {
        output.Vibrate(Vibration::Success);
    }
}

// The streak part grows with the combo up to MaxCombo, and CurrentCombo is raised only after it
// has been used, so a first match at combo 1 earns no streak. For a king card2 is -1, the same
// value as an empty cell; the held-stone test therefore first asks that the cell is filled.
int GameLogic::ScoreCards(int card, int card2) {
    const int forMatch = config.ScoreForMatch;
    const int streak = forMatch * (std::min<int>(config.MaxCombo, CurrentCombo) - 1);
    AddScore(forMatch, streak);
    static const char* kComboSounds[18] = {
        "ScoreSound1",  "ScoreSound2",  "ScoreSound3",  "ScoreSound4",  "ScoreSound5",  "ScoreSound6",
        "ScoreSound7",  "ScoreSound8",  "ScoreSound9",  "ScoreSound10", "ScoreSound21", "ScoreSound22",
        "ScoreSound23", "ScoreSound24", "ScoreSound25", "ScoreSound26", "ScoreSound27", "ScoreSound28"};
    // The clamp keeps the index inside the 18 names: combo 11 plays ScoreSound21, and from combo
    // 18 on the last one repeats.
    output.PlaySound(kComboSounds[std::clamp(CurrentCombo, 1, 18) - 1]);
    output.PlaySound("ShapeMatched");
    ++CurrentCombo;
    for (int s : {card, card2}) {
        if (s >= 0 && stones[size_t(s)].isPyramid) {
            ++PyramidCardsMatched;
        }
    }
    // Only a match that used the held stone counts; a king taken alone never does.
    LastMatchMadeWithHeldStone = cellStone >= 0 && (cellStone == card || cellStone == card2);
    return streak + forMatch;
}

// Detaches a stone from the stones beneath it, the stock, the cell and the deepest row, without
// killing it; MoveToCell relies on that. In the stock the later stones shift down: removing index
// 21 of 24 turns 22 and 23 into 21 and 22, and topOfDeck drops from 23 to 22. The index is cleared
// last because the renumbering loop starts from it.
void GameLogic::RemoveCard(int card) {
    if (selectedCard == card) {
        SetSelectedCard(-1);
    }
    Stone& s = stones[size_t(card)];
    for (int p : s.parents) {
        Erase(stones[size_t(p)].children, card);
    }
    s.parents.clear();
    if (s.deckIndex >= 0 && s.deckIndex < int(cards.size()) && cards[size_t(s.deckIndex)] == card) {
        cards.erase(cards.begin() + s.deckIndex);
        --topOfDeck;
        for (int i = s.deckIndex; i < int(cards.size()); ++i) {
            stones[size_t(cards[size_t(i)])].deckIndex = i;
        }
    }
    s.deckIndex = -1;
    s.inDrawPile = false;
    if (cellStone == card) {
        cellStone = -1;
    }
    Erase(firstRowCards, card);
}

void GameLogic::RemoveCardOnMatch(int card, float intensity, bool isKing, bool cellShortcut, bool isDrag, int score,
                                  Vec3 scoreLocation) {
    RemoveCard(card);
    SetSelectedCell(false);
    Stone& s = stones[size_t(card)];
    s.killed = true;
    s.dying = true;
    s.hint = false;
    s.selected = false;
    float flight = 0;
    Vec3 landing = scoreLocation;
    if (isKing) {
        landing = s.target;
    } else if (isDrag && !cellShortcut) {
        // Dropped onto its partner: it is there already.
    } else if (cellShortcut) {
        output.PlaySound("MoveCard");
        flight = global.cardcellShortcutTime * 2;
        landing = global.cellLocation;
    } else {
        output.PlaySound("MoveCard");
        flight = global.cardMovementTime;
    }
    PlaceStone(card, landing, 0, flight, Ease::OutQuad);
    // The stone carrying the score is drawn above its partner when both land in the same place.
    s.sortOrder = score != 0 ? 11 : 10;
    output.StoneDeath(card, flight);
    if (score != 0) {
        // Keeps the burst and the points within the allowed width. The fly-out height is also
        // pulled inwards: landing y 0 gives 0.99 and y 3 gives 2.97.
        const float x = std::clamp(landing.x, -global.matchEffectMaxXDistance, global.matchEffectMaxXDistance);
        output.MatchEffect(ArtIndex(card), isKing, {x, landing.y, landing.z}, flight);
        output.ScoreFlyout(score, {x, (landing.y * 2 + 3) * 0.33f, landing.z}, flight, true);
        internalScoreForUndo += score;
    }
    // Lays the stock out again so that the fan closes up and the next drawn stone is uncovered.
    // This runs for each stone of a pair.
    RefreshDeck(false, false, -1);
}

// Does nothing when the cell is taken. The undo record comes before RemoveCard, and cellStone is
// set after the stone has left its old place.
void GameLogic::MoveToCell(int stone) {
    if (cellStone >= 0 || stone < 0) {
        return;
    }
    CreateCardsUndo(stone, true, -1);
    RemoveCard(stone);
    RefreshDeck(false, false, -1);
    cellStone = stone;
    cellEverSet = true;
    SetSelectedCell(false);
    Stone& s = stones[size_t(stone)];
    if (!s.dragged) {
        output.PlaySound("MoveCard");
    }
    output.PlaySoundDelayed("CardLandInCell", global.cardMovementTime);
    PlaceStone(stone, global.cellLocation, 0, global.cardMovementTime, Ease::OutQuad);
    s.sortOrder = 2;
    ResetCardHint();
    UpdateCellWin();
    // Parking the last stone of the deepest row also wins, and counts as finishing with the held
    // stone.
    if (firstRowCards.empty()) {
        LastMatchMadeWithHeldStone = true;
        GameOver(true, false);
    }
}

// Run after the removals, so firstRowCards has normally lost the pair already and an empty list
// means a win. The second test also accepts a list of one or two that holds nothing but the stones
// just matched.
bool GameLogic::CheckForEndGame(int card, int card2) {
    bool won = firstRowCards.empty();
    if (!won && firstRowCards.size() <= 2) {
        won = std::all_of(firstRowCards.begin(), firstRowCards.end(), [&](int s) { return s == card || s == card2; });
    }
    if (won) {
        GameOver(true, false);
    }
    return won;
}

// True when one free stone is left in the deepest row and the cell is empty, so that parking it
// would win. Must be recomputed after changes to the row, the cell or gameEnded.
void GameLogic::UpdateCellWin() {
    cellWin = !gameEnded && cellStone < 0 && firstRowCards.size() == 1 && IsLogicallyPlayable(firstRowCards[0]);
}

void GameLogic::ShowBlockedToolTip() {
    if (output.TipOpen(Tip::Blocked)) {
        output.ExtendTip(Tip::Blocked, global.toolTipTime * 0.5f);
    } else {
        output.OpenTip(Tip::Blocked);
    }
}

// Ends a stone in place for the closing sequence. Links, stock and row lists stay untouched,
// unlike RemoveCard, and a stone already killed is skipped, so it does not die twice.
void GameLogic::KillForEnd(int stone, float delay) {
    Stone& s = stones[size_t(stone)];
    if (s.killed) {
        return;
    }
    s.killed = true;
    s.dying = true;
    s.hint = false;
    s.selected = false;
    PlaceStone(stone, s.target, 0, delay, Ease::Linear);
    output.StoneDeath(stone, delay);
}

// Looks for a free king, then a matching free pair; each pair is tried once since MatchesCard is
// symmetric. Failing both, an empty cell still counts as a move. Undrawn stock is not considered.
bool GameLogic::AreTherePlayableCards() const {
    if (!GameStarted) {
        return false;
    }
    const std::vector<int> playable = LogicallyPlayable();
    const bool cellIsOpen = cellStone < 0;
    for (size_t a = 0; a < playable.size(); ++a) {
        if (IsKing(playable[a])) {
            return true;
        }
        for (size_t b = a + 1; b < playable.size(); ++b) {
            if (MatchesCard(playable[a], playable[b], cellIsOpen)) {
                return true;
            }
        }
    }
    return cellIsOpen;
}

void GameLogic::OnLoseFocus() {
    if (dragCard >= 0) {
        // A carried stone is put back on its parents before the drag is dropped, so no match is
        // attempted.
        SetCardThatNeedsRestore(-1);
        SetDragCard(-1);
    }
    SetSelectedCell(false);
    SetSelectedCard(-1);
}

}  // namespace Tivra3PrimeStonerise
