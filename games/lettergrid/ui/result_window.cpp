/*
 * Reveals the end-of-game results step by step, or jumps to their final state at once. Show(model,
 * roundCount) fills the rows, takes the best scores as they stand, hides what will be animated and
 * starts the entrance, whose end launches ShowRounds. That routine plays the rows in order, slides
 * in the records and counts up beaten ones before ShowButtons offers the ways out. Skip stops this
 * chain and sets the end values directly, so a change to what the animation leaves behind has to
 * be made in both paths. Handles kept in _lts let it kill tweens that would overwrite those
 * values.
 */
#include "games/lettergrid/ui/result_window.h"

#include <algorithm>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/ui/rect_transform.h"
#include "games/common/world/return_to_host.h"
#include "games/lettergrid/rules/config.h"
#include "games/lettergrid/ui/field.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex {

using tivra::Color;
using tivra::Ease;
using tivra::Vec3;

namespace {

// Null without a world or a sound manager; callers test for it, so the screen also runs silent.
SoundManager* Sounds(LexitileProtoComp& c) {
    return c.HasWorld() ? c.ProtoWorld().GetSoundManager() : nullptr;
}

void SetX(tivra::SceneObject* object, float x) {
    if (auto* rect = object ? object->GetComponent<tivra::RectTransform>() : nullptr) {
        rect->anchoredPosition.x = x;
    }
}

// Scores read as the family writes them, with thousands grouped.
std::string Grouped(int points) {
    return tivra::Format("{0:N0}", points);
}

}  // namespace

// --- Round

std::string Round::GetRoundName(int round) {
    static const char* names[5] = {"One", "Two", "Three", "Four", "Five"};
    // Rounds count from 1: 2 gives "Two", while 0 or 6 falls outside the table and comes back as
    // digits.
    return round >= 1 && round <= 5 ? names[round - 1] : std::to_string(round);
}

std::string Round::GetHeaderName(int round) {
    static const char* names[5] = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};
    return round >= 1 && round <= 5 ? names[round - 1] : std::to_string(round);
}

// A single-round game has no number to show: the header is emptied and a row reads "Round Score:".
// Otherwise round 2 gives "Round 2" in a header and "Round Two:" in a row.
void Round::Set(int round, int roundCount) {
    if (!_text) {
        return;
    }
    if (_isHeader) {
        _text->SetText(roundCount == 1 ? "" : "Round " + std::to_string(round));
    } else {
        _text->SetText(roundCount == 1 ? "Round Score:" : tivra::Format("Round {0}:", GetRoundName(round)));
    }
}

// --- RoundResult

void RoundResult::Place(tivra::Label& label, float y) {
    if (auto* rect = label.Owner().GetComponent<tivra::RectTransform>()) {
        rect->anchoredPosition.y = y;
    }
}

// Puts the row in the starting pose of AnimateShow: value labels 30 units above their resting
// place, group transparent, counts at zero. roundCount has to be assigned before this call, as the
// round's title depends on it. The three value labels must exist, while the round title and the
// group may be missing.
void RoundResult::Set(const RoundResultDto& dto) {
    _dto.emplace(dto);
    if (Round* round = _round.TryGet()) {
        round->Set(dto.Round.Get(), roundCount);
    }
    _words->SetText("0");
    _score->SetText("0");
    _allLetter->SetText("-");
    SetLabelColor(*_allLetter, Color(0.3803922f, 0.227451f, 0.1568628f, 1));
    for (tivra::Label* l : {_words.TryGet(), _score.TryGet(), _allLetter.TryGet()}) {
        Place(*l, 30);
    }
    if (tivra::CanvasGroup* g = _group.TryGet()) {
        g->alpha = 0;
    }
}

tivra::Routine RoundResult::AnimateShow(float time) {
    _lts.clear();
    if (SoundManager* s = Sounds(*this)) {
        s->PlayWithOverlay("ScoreDing");
    }
    const int words = _dto ? _dto->Words.Get() : 0, score = _dto ? _dto->Score.Get() : 0;
    for (tivra::Label* l : {_words.TryGet(), _score.TryGet(), _allLetter.TryGet()}) {
        tivra::Ref<tivra::Label> label(l);
        _lts.push_back(tivra::TweenFromTo<float>(this, 30, 0, time, [this, label](float y) {
                           if (label) {
                               Place(*label, y);
                           }
                       }).SetEase(Ease::OutSine));
    }
    _lts.push_back(tivra::TweenProgress(this, time, [this, words](float p) {
                       _words->SetText(std::to_string(int(float(words) * p)));
                   }).SetEase(Ease::OutSine));
    // Both counters are shared with the tween's callback, which has to remember them from one step
    // to the next.
    auto steps = std::make_shared<int>(0);
    auto last = std::make_shared<int>(0);
    _lts.push_back(tivra::TweenProgress(this, time,
                                        [this, score, steps, last](float p) {
                                            ++*steps;
                                            const int value = int(float(score) * p);
                                            // The sound plays on every third step at most, and
                                            // then only if the number has moved, so a fast count
                                            // doesn't start one sound per step.
                                            if (value != *last && *steps % 3 == 0) {
                                                if (SoundManager* s = Sounds(*this)) {
                                                    s->PlayWithOverlay("ScoreDing");
                                                }
                                            }
                                            // The label shows the value of the step before; the
                                            // exact score is written by OnComplete below.
                                            _score->SetText(Grouped(*last));
                                            *last = value;
                                        })
                       .SetEase(Ease::OutSine)
                       .OnComplete([this, score] { _score->SetText(Grouped(score)); }));
    if (tivra::CanvasGroup* g = _group.TryGet()) {
        _lts.push_back(tivra::TweenFromTo<float>(this, 0, 1, time, [group = tivra::Ref(g)](float a) {
                           if (group) {
                               group->alpha = a;
                           }
                       }).SetEase(Ease::OutSine));
    }
    // The bonus comes halfway. With a time of 0.6 the label pops at 0.3 s and settles until 0.9 s,
    // while this routine returns at 0.6 s, so the shrink can still be running when the next row
    // starts.
    co_await tivra::WaitSeconds(time * 0.5f);
    if (_dto && _dto->IsAllLetterUsed.Get()) {
        SetLabelColor(*_allLetter, Color(0.375f, 0.75f, 0, 1));
        _allLetter->SetText(BonusText());
        _allLetter->Owner().SetLocalScale(Vec3(1.35f, 1.35f, 1));
    }
    _lts.push_back(tivra::ScaleTo(&_allLetter->Owner(), Vec3(1, 1, 1), time).SetEase(Ease::OutBack));
    co_await tivra::WaitSeconds(time * 0.5f);
}

void RoundResult::ForceShow() {
    // Routines and tweens are stopped before the final values are written, or a later step would
    // move the labels and counts back. This also serves a row whose animation hasn't begun, since
    // its values come from _dto.
    StopAllRoutines();
    for (tivra::TweenHandle& t : _lts) {
        t.Kill();
    }
    for (tivra::Label* l : {_words.TryGet(), _score.TryGet(), _allLetter.TryGet()}) {
        Place(*l, 0);
    }
    _words->SetText(std::to_string(_dto ? _dto->Words.Get() : 0));
    _score->SetText(Grouped(_dto ? _dto->Score.Get() : 0));
    if (tivra::CanvasGroup* g = _group.TryGet()) {
        g->alpha = 1;
    }
    if (_dto && _dto->IsAllLetterUsed.Get()) {
        SetLabelColor(*_allLetter, Color(0.375f, 0.75f, 0, 1));
        _allLetter->SetText(BonusText());
    }
    _allLetter->Owner().SetLocalScale(Vec3(1, 1, 1));
}

// --- Highscore

void Highscore::Init(float oldPoints) {
    _oldPoints = int(oldPoints);
    _score->SetText(Grouped(_oldPoints));
    // The badge waits hidden 100 units to the left and the contour is transparent, which is where
    // ShowNewRecord starts from.
    if (tivra::SceneObject* badge = _s.TryGet()) {
        badge->SetActive(false);
        badge->SetLocalPosition(Vec3(-100, 0, 0));
    }
    if (tivra::Image* contour = _contour.TryGet()) {
        contour->color.a = 0;
    }
}

void Highscore::ShowNewRecord(int newPoints, float time) {
    tivra::Image* contour = _contour.TryGet();
    if (tivra::SceneObject* badge = _s.TryGet()) {
        badge->SetActive(true);
        tivra::MoveLocalTo(badge, Vec3(0, 0, 0), 0.7f * time).SetEase(Ease::OutBack);
    }
    auto counter = std::make_shared<int>(0);
    auto previous = std::make_shared<int>(_oldPoints);
    tivra::TweenProgress(this, time, [this, newPoints, counter, previous, contour = tivra::Ref(contour)](float p) {
        if (contour) {
            contour->color.a = p;
        }
        // Counts from the old best, not from 0: with 1000 before and 1500 now, half progress shows
        // 1250. The badge arrives before the count ends, at 0.42 s when time is 0.6.
        const int shown = _oldPoints + int(float(newPoints - _oldPoints) * p);
        ++*counter;
        if (shown != *previous && *counter % 3 == 0) {
            if (SoundManager* s = Sounds(*this)) {
                s->PlayWithOverlay("ScoreDing");
            }
        }
        *previous = shown;
        _score->SetText(Grouped(shown));
    }).OnComplete([this, newPoints] { _score->SetText(Grouped(newPoints)); });
}

// The end state of ShowNewRecord without its tweens; the two have to agree on the badge's
// position, the contour and the number.
void Highscore::ForceShowNewRecord(int newPoints) {
    if (tivra::SceneObject* badge = _s.TryGet()) {
        badge->SetActive(true);
        badge->SetLocalPosition(Vec3(0, 0, 0));
    }
    if (tivra::Image* contour = _contour.TryGet()) {
        contour->color.a = 1;
    }
    _score->SetText(Grouped(newPoints));
}

// --- ResultWindow

namespace {

Tivra3PrimeAPI::Tivra3PrimeHighScores* HighScoreGetter() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetHighScoreGetter() : nullptr;
}

}  // namespace

HighScores::HighScores() : highScores(HighScoreGetter()) {}

bool HighScores::IsLoaded() {
    if (!highScores) {
        highScores = HighScoreGetter();
    }
    if (!highScores) {
        return false;
    }
    const auto status = highScores->GetStatus();
    if (status == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::FAILED) {
        // A failed request makes the next call start from a newly fetched getter; this call still
        // returns false, because status was read before.
        highScores = HighScoreGetter();
    }
    return status == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE;
}

float HighScores::GetDailyHighScore() {
    // Until the scores are loaded the largest float stands in, so no score compares as higher than
    // the best.
    return IsLoaded() ? highScores->GetDailyHighscore() : std::numeric_limits<float>::max();
}

float HighScores::GetLifetimeHighScore() {
    return IsLoaded() ? highScores->GetLifetimeHighscore() : std::numeric_limits<float>::max();
}

// Sizes are worked out from the arrangement's placements, not from the current rects, so a second
// call, as when play again is offered, doesn't shrink the card twice.
void ResultWindow::FitCardToRounds() {
    const ShapeArrangement* arrangement = shape.TryGet();
    tivra::SceneObject* card = _center ? &_center->Owner() : nullptr;
    tivra::SceneObject* best = _newHighScoreLabel ? _newHighScoreLabel->Owner().Parent() : nullptr;
    const Placement* cardPlace = arrangement ? arrangement->PlaceOf(card) : nullptr;
    if (!cardPlace) {
        return;
    }
    // The rows stand from the card's top and the total and the bests at its foot: upright, the foot comes up and the
    // new-best line and the buttons under it with it, as the family's buttons stand under their card; beside the
    // title the card shrinks about its middle.
    const float shorter = rowPitch * float(rowsUnused) + spareUnderRows;
    const bool wide = arrangement->Wide();
    if (auto* rect = card->GetComponent<tivra::RectTransform>()) {
        rect->sizeDelta = {cardPlace->size.x, cardPlace->size.y - shorter};
        rect->anchoredPosition = cardPlace->offset + tivra::Vec2(0, wide ? 0 : shorter / 2);
    }
    // With play again offered the two buttons share the row under the new-best line, the price under play again.
    tivra::SceneObject* buttons = _continue ? _continue->Owner().Parent() : nullptr;
    tivra::SceneObject* again = _playAgainButton ? _playAgainButton->Owner().Parent() : nullptr;
    const bool pair = !wide && _showPlayAgain;
    const Placement* buttonsPlace = arrangement->PlaceOf(buttons);
    for (tivra::SceneObject* part : {best, buttons, again}) {
        const Placement* place = arrangement->PlaceOf(part);
        auto* rect = part && place ? part->GetComponent<tivra::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        tivra::Vec2 offset = place->offset, size = place->size;
        if (pair && buttonsPlace && (part == buttons || part == again)) {
            // The 10 on either side leaves a gap of 20: with a width of 300 the centres stand at
            // -160 and 160. Both take the height of the continue button's row, whatever place play
            // again has of its own.
            const float half = kPairedButtonWidth / 2 + 10;
            offset = {part == buttons ? -half : half, buttonsPlace->offset.y};
            size = {kPairedButtonWidth, buttonsPlace->size.y};
        }
        rect->anchoredPosition = offset + tivra::Vec2(0, wide ? 0 : shorter);
        rect->sizeDelta = size;
    }
    if (auto* price =
            _playAgainMessage ? _playAgainMessage->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr) {
        // Paired, the price is anchored to its parent's bottom edge and sits 18 units below it;
        // otherwise it sits 18 above the top edge.
        price->anchorMin = price->anchorMax = {0.5f, pair ? 0.0f : 1.0f};
        price->anchoredPosition = {0, pair ? -18.0f : 18.0f};
    }
}

void ResultWindow::OnCreate() {
    Window::OnCreate();
    if (!touchInput && HasWorld()) {
        touchInput = tivra::Ref<TouchInput>(ProtoWorld().GetTouchInput());
    }
    if (tivra::Button* skip = _skip.TryGet()) {
        skip->onClick.Add(this, [this] { Skip(); });
    }
    if (tivra::Button* go = _continue.TryGet()) {
        go->onClick.Add(this, [this] { Hide(); });
    }
}

void ResultWindow::DisableAllBtns() {
    // Play again isn't covered here: OnClickPlayAgainButton and OnGameReentryDismiss switch it.
    for (tivra::Button* b : {_continue.TryGet(), _skip.TryGet()}) {
        if (b) {
            b->interactable = false;
        }
    }
}

void ResultWindow::EnableAllBtns() {
    for (tivra::Button* b : {_continue.TryGet(), _skip.TryGet()}) {
        if (b) {
            b->interactable = true;
        }
    }
}

// An empty list gives true, so a caller for whom no rounds means no bonus has to test for that
// first.
bool ResultWindow::CheckTotalUsedLetters(const std::vector<RoundResultDto>& roundDtos) {
    for (const RoundResultDto& r : roundDtos) {
        if (!r.IsAllLetterUsed.Get()) {
            return false;
        }
    }
    return true;
}

void ResultWindow::Show() {
    Window::Show();
    if (SoundManager* s = Sounds(*this)) {
        s->PlayMusic("StartMusic");
    }
}

void ResultWindow::Show(const GameModel& model, int roundCount) {
    // Both exits are hidden until ShowButtons brings them back, at the end of the reveal or on a
    // skip.
    for (tivra::Button* b : {_continue.TryGet(), _playAgainButton.TryGet()}) {
        if (b) {
            b->Owner().SetActive(false);
        }
    }
    if (tivra::CanvasGroup* g = _continueCanvas.TryGet()) {
        g->alpha = 0;
    }
    tivra::SceneObject* intro = _introTotalBlock.TryGet();
    if (intro && intro->Parent()) {
        if (auto* rect = intro->Parent()->GetComponent<tivra::RectTransform>()) {
            // Until the screen's first layout its blocks have no width: the body's design width stands in.
            _deltaX = rect->Size().x > 200 ? rect->Size().x : slideDistance;
        }
    }
    // Both blocks wait one slide distance to the left. _deltaX is a member because ShowRounds and
    // Skip place them by the same distance.
    SetX(intro, -_deltaX);
    SetX(_recordsBlock.TryGet(), -_deltaX);
    _score = model.GetTotalScore();
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    HighScores bests;
    // Read once and kept: the later record checks use these values, so they compare the score with
    // the same bests even if the SDK's figures change meanwhile.
    _dailyScore = bests.GetDailyHighScore();
    _lifetimeScore = bests.GetLifetimeHighScore();
    if (tivra::Label* l = _newHighScoreLabel.TryGet()) {
        // Strictly higher: a score equal to the best is no record.
        l->Owner().SetActive(_dailyScore < float(_score) || _lifetimeScore < float(_score));
        Color c = l->style.color;
        c.a = 0;
        SetLabelColor(*l, c);
        l->Owner().SetLocalScale(Vec3(0.5f, 0.5f, 1));
    }
    if (Highscore* h = _dailyHighScore.TryGet()) {
        h->Init(_dailyScore);
    }
    if (Highscore* h = _lifetimeHighScore.TryGet()) {
        h->Init(_lifetimeScore);
    }
    _timeShowScreen = float(tivra::Time::Now());
    const auto& rounds = model.Result().Rounds;
    const int roundBonus = HasWorld() ? ProtoWorld().DataConfig().RoundBonus.Get() : 100;
    // Runs from the end because rows without a round are erased on the way, and erasing one then
    // shifts only rows already handled. roundCount is assigned before Set, which reads it.
    for (int i = int(_roundResults.size()) - 1; i >= 0; --i) {
        RoundResult* row = _roundResults[size_t(i)].TryGet();
        if (!row) {
            continue;
        }
        row->roundCount = roundCount;
        row->roundBonus = roundBonus;
        if (size_t(i) < rounds.size()) {
            row->Set(rounds[size_t(i)]);
        } else {
            row->Owner().SetActive(false);
            _roundResults.erase(_roundResults.begin() + i);
        }
    }
    // Has to be set before FitCardToRounds, which cuts the card by this many rows; more rounds
    // than labels count as 0 unused.
    rowsUnused = std::max(0, DataLockerConfig::kScoreLabels - int(rounds.size()));
    FitCardToRounds();
    _totalScore->SetText(Grouped(_score));
    if (tivra::Label* l = _introTotal.TryGet()) {
        l->SetText(Grouped(_score));
    }
    Show();
    // Touch input and the buttons stay off through the 0.35 s entrance; ShowRounds turns them on
    // again, which is what makes skipping possible.
    if (TouchInput* input = touchInput.TryGet()) {
        input->Disable();
    }
    DisableAllBtns();
    tivra::SceneObject* header = _gameOverHeader.TryGet();
    tivra::CanvasGroup* center = _center.TryGet();
    if (center) {
        center->alpha = 0.6f;
        center->Owner().SetLocalScale(Vec3(0.75f, 0.75f, 1));
        tivra::TweenFromTo<float>(this, 0.6f, 1, 0.35f, [g = tivra::Ref(center)](float a) {
            if (g) {
                g->alpha = a;
            }
        }).SetEase(Ease::InOutSine);
        tivra::ScaleTo(&center->Owner(), Vec3(1, 1, 1), 0.35f).SetEase(Ease::InOutSine);
    }
    if (header) {
        header->SetLocalPosition(Vec3(0, 100, 0));
        tivra::MoveLocalTo(header, Vec3(0, 0, 0), 0.35f).SetEase(Ease::InOutSine);
    }
    tivra::CanvasGroup* headerGroup = headerCanvasGroup.TryGet();
    if (headerGroup) {
        headerGroup->alpha = 0;
    }
    // Started even without a header group, since its completion is what begins ShowRounds; made
    // conditional on the group, the reveal would never start without one.
    tivra::TweenFromTo<float>(this, 0, 1, 0.35f,
                              [g = tivra::Ref(headerGroup)](float a) {
                                  if (g) {
                                      g->alpha = a;
                                  }
                              })
        .SetEase(Ease::InOutSine)
        .OnComplete([this] { revealing = Start(ShowRounds()); });
    if (sdk && sdk->IsFrictionlessReentryAllowed()) {
        if (tivra::Label* l = _playAgainMessage.TryGet()) {
            l->SetText("$" + sdk->GetFrictionlessReentryPrice("0.00"));
        }
        _showPlayAgain = true;
        // The card was laid out before play again was known to be offered, so it is fitted again
        // for the paired buttons.
        FitCardToRounds();
        if (tivra::Button* b = _playAgainButton.TryGet()) {
            b->onClick.Add(this, [this] { OnClickPlayAgainButton(); });
        }
        // The listener holds a Ref and not a bare this, so a call that comes after the window is
        // gone does nothing.
        sdk->AddReentryDismissedListener([self = tivra::Ref<ResultWindow>(this)] {
            if (ResultWindow* w = self.TryGet()) {
                w->OnGameReentryDismiss();
            }
        });
    }
}

tivra::Routine ResultWindow::ShowRounds() {
    _lts.clear();
    if (TouchInput* input = touchInput.TryGet()) {
        input->Enable();
    }
    EnableAllBtns();
    if (tivra::Button* skip = _skip.TryGet()) {
        skip->Owner().SetActive(true);
    }
    // Rows play one after another, each taking 0.6 s and a 0.1 s pause: three rounds need about
    // 2.1 s. Each row keeps its own tween handles, which is why Skip goes through ForceShow.
    for (tivra::Ref<RoundResult>& ref : _roundResults) {
        if (RoundResult* row = ref.TryGet()) {
            co_await row->AnimateShow(0.6f);
            co_await tivra::WaitSeconds(0.1);
        }
    }
    SetX(_introTotalBlock.TryGet(), _deltaX);
    if (tivra::SceneObject* records = _recordsBlock.TryGet()) {
        _lts.push_back(tivra::TweenFromTo<float>(this, -_deltaX, 0, 0.4f, [r = tivra::Ref(records)](float x) {
                           SetX(r.TryGet(), x);
                       }).SetEase(Ease::OutSine));
    }
    if (SoundManager* s = Sounds(*this)) {
        s->PlaySound("StarTransition");
    }
    co_await tivra::WaitSeconds(0.2);
    if (!NewBest()) {
        // Together with the 0.2 s above this outlasts the 0.4 s slide, so the buttons appear after
        // the records have come to rest.
        co_await tivra::WaitSeconds(0.35);
    } else {
        co_await tivra::WaitSeconds(0.3);
        if (tivra::Label* l = _newHighScoreLabel.TryGet()) {
            tivra::Ref<tivra::Label> label(l);
            const Color c = l->style.color;
            _lts.push_back(tivra::TweenProgress(this, 0.3f, [label, c](float p) {
                if (label) {
                    Color k = c;
                    k.a = p;
                    SetLabelColor(*label, k);
                }
            }));
            _lts.push_back(tivra::ScaleTo(&l->Owner(), Vec3(1, 1, 1), 0.3f).SetEase(Ease::OutBack));
        }
        if (SoundManager* s = Sounds(*this)) {
            s->PlaySound("NewHighscore");
        }
        if (celebrate) {
            celebrate();
        }
        if (_dailyScore < float(_score)) {
            if (Highscore* h = _dailyHighScore.TryGet()) {
                h->ShowNewRecord(_score, 0.6f);
            }
            co_await tivra::WaitSeconds(0.2);
            if (SoundManager* s = Sounds(*this)) {
                s->PlayReplic("Select3");
            }
        }
        // The lifetime count starts 0.8 s after a daily one, whose 0.6 s is over by then. With
        // both beaten, the waits from the start of the slide to the buttons add up to 2.55 s; with
        // the daily best alone, to 1.35 s.
        if (float(_score) > _lifetimeScore) {
            co_await tivra::WaitSeconds(0.6);
            if (Highscore* h = _lifetimeHighScore.TryGet()) {
                h->ShowNewRecord(_score, 0.6f);
            }
            co_await tivra::WaitSeconds(0.2);
            if (SoundManager* s = Sounds(*this)) {
                s->PlayReplic("Select3");
            }
            co_await tivra::WaitSeconds(0.4);
            co_await tivra::WaitSeconds(0.3);
        } else {
            co_await tivra::WaitSeconds(0.3);
        }
        co_await tivra::WaitSeconds(0.35);
    }
    ShowButtons(true);
}

// The last step of both paths: ShowRounds fades the buttons in, Skip shows them at once.
void ResultWindow::ShowButtons(bool fade) {
    if (tivra::Button* b = _continue.TryGet()) {
        b->Owner().SetActive(true);
    }
    if (tivra::CanvasGroup* g = _continueCanvas.TryGet()) {
        if (fade) {
            _lts.push_back(tivra::TweenFromTo<float>(this, 0, 1, 0.2f, [r = tivra::Ref(g)](float a) {
                if (r) {
                    r->alpha = a;
                }
            }));
        } else {
            g->alpha = 1;
        }
    }
    if (_showPlayAgain) {
        if (tivra::Button* b = _playAgainButton.TryGet()) {
            b->Owner().SetActive(true);
        }
        if (tivra::CanvasGroup* g = _playAgainCanvas.TryGet()) {
            if (fade) {
                // Show clears only the continue group, so this one is cleared before its fade and
                // can't flash at its earlier alpha.
                g->alpha = 0;
                _lts.push_back(tivra::TweenFromTo<float>(this, 0, 1, 0.2f, [r = tivra::Ref(g)](float a) {
                    if (r) {
                        r->alpha = a;
                    }
                }));
            } else {
                g->alpha = 1;
            }
        }
    }
    if (tivra::Button* skip = _skip.TryGet()) {
        skip->Owner().SetActive(false);
    }
}

void ResultWindow::Skip() {
    if (tivra::Button* skip = _skip.TryGet()) {
        skip->Owner().SetActive(false);
    }
    // The routine is stopped before the tweens are killed, so it can't start new ones behind them.
    revealing.Stop();
    StopAllRoutines();
    for (tivra::TweenHandle& t : _lts) {
        t.Kill();
    }
    for (tivra::Ref<RoundResult>& ref : _roundResults) {
        if (RoundResult* row = ref.TryGet()) {
            row->ForceShow();
        }
    }
    // The same resting places ShowRounds leaves: the total off to the right, the records at 0.
    SetX(_introTotalBlock.TryGet(), _deltaX);
    SetX(_recordsBlock.TryGet(), 0);
    // Only the visible result is caught up: celebrate and the record sounds aren't called from
    // here.
    if (NewBest()) {
        if (tivra::Label* l = _newHighScoreLabel.TryGet()) {
            Color c = l->style.color;
            c.a = 1;
            SetLabelColor(*l, c);
            l->Owner().SetLocalScale(Vec3(1, 1, 1));
        }
        if (_dailyScore < float(_score)) {
            if (Highscore* h = _dailyHighScore.TryGet()) {
                h->ForceShowNewRecord(_score);
            }
        }
        if (float(_score) > _lifetimeScore) {
            if (Highscore* h = _lifetimeHighScore.TryGet()) {
                h->ForceShowNewRecord(_score);
            }
        }
    }
    ShowButtons(false);
}

void ResultWindow::Hide() {
    if (HasWorld()) {
        // The time counts from Show(model, roundCount), where _timeShowScreen was set. Play again
        // sends the same event itself, as that route doesn't pass through here.
        ProtoWorld().Analytics().SendEvent("TimeInResultScreen", float(tivra::Time::Now()) - _timeShowScreen);
    }
    Tivra3PrimeCommon::ReturnToHost();
}

void ResultWindow::OnClickPlayAgainButton() {
    // Both ways out are locked while the SDK handles the request, so a second press can't start
    // another; OnGameReentryDismiss unlocks them.
    for (tivra::Button* b : {_continue.TryGet(), _playAgainButton.TryGet()}) {
        if (b) {
            b->interactable = false;
        }
    }
    if (HasWorld()) {
        ProtoWorld().Analytics().SendEvent("TimeInResultScreen", float(tivra::Time::Now()) - _timeShowScreen);
    }
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        try {
            sdk->PlaySameTournamentAgain();
        } catch (const std::exception& error) {
            // A start that throws is treated like a dismissal, so the player gets both buttons
            // back without waiting for the listener.
            tivra::Log::Error(error.what());
            OnGameReentryDismiss();
        }
    }
}

// Reached from the SDK's listener and from a failed start. The window has stayed up meanwhile, so
// restoring the buttons is enough.
void ResultWindow::OnGameReentryDismiss() {
    for (tivra::Button* b : {_continue.TryGet(), _playAgainButton.TryGet()}) {
        if (b) {
            b->interactable = true;
        }
    }
}

}  // namespace Tivra3PrimeLexitileJumblex
