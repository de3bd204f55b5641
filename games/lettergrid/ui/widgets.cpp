/*
 * Drives the small moving pieces of the game screen: score plates, the round timer, the word being
 * built, the list of found words and the pop-ups. Most of them animate through tweens and delayed
 * calls that would go on writing colours, text or positions, so a new state or a forced end first
 * kills what is still running. The timer instead polls the world's remaining time and acts when
 * the whole second changes. The word list makes its rows from a template and destroys them when
 * cleared.
 */
#include "games/lettergrid/ui/widgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/rect_transform.h"
#include "games/lettergrid/ui/window.h"

namespace Tivra3PrimeLexitileJumblex {

using tivra::Color;
using tivra::Ease;
using tivra::Vec3;

namespace {

// Clamping keeps each channel at two digits, so the eight digits and the terminator fit the
// buffer. An alpha of 0.5 gives 127.5, which rounds to 128 and prints as 80.
std::string HexRGBA(Color c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char text[12];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

}  // namespace

// --- Score

void Score::Set(int score) {
    _text->style.valign = tivra::TextVAlign::Middle;
    _text->SetText(std::to_string(score));
}

void Score::SetNotUsed() {
    _text->style.valign = tivra::TextVAlign::Top;
    _text->SetText("...");
}

void Score::Plate(Color top, Color bottom) {
    if (tivra::RoundedBox* box = _background.TryGet()) {
        box->look.top = top;
        box->look.bottom = bottom;
    }
}

// The fade starts from the plate's present colours, not from the opposite state's, so a change
// made halfway through an earlier one does not jump. Both old tweens are killed first, or they
// would compete with the new ones for the same scale and colours.
void Score::SetSelected(bool isSelected) {
    tivra::SceneObject* rect = _rect.TryGet();
    if (!rect || !_background) {
        return;
    }
    const tivra::BoxLook to = isSelected ? selected : unSelected;
    const tivra::BoxLook from = _background->look;
    const float scale = isSelected ? 1.0f : 0.7f;
    scaleTween.Kill();
    colorTween.Kill();
    scaleTween = tivra::ScaleTo(rect, Vec3(scale, scale, 1), 0.3f).SetEase(Ease::InSine);
    colorTween = tivra::TweenProgress(this, 0.3f, [this, from, to](float p) {
                     Plate(tivra::Lerp(from.top, to.top, p), tivra::Lerp(from.bottom, to.bottom, p));
                 }).SetEase(Ease::InSine);
}

// The routine's handle is kept so that GlowingDisable can stop a glow that is still waiting out
// its delay.
void Score::Glowing(float timeAnim, float delay) {
    _glowRoutine = Start(Glow(timeAnim, delay));
}

tivra::Routine Score::Glow(float timeAnim, float delay) {
    if (delay > 0) {
        co_await tivra::WaitSeconds(delay);
    }
    tivra::SceneObject* rect = _rect.TryGet();
    if (!rect) {
        co_return;
    }
    // The plate jumps to its enlarged yellow state, then settles into the selected look. With a
    // timeAnim of 0.5 the size is back to normal after 0.5 seconds and the colour after 1.
    rect->SetLocalScale(Vec3(1.15f, 1.15f, 1));
    Plate(_yellow, _yellow);
    const tivra::BoxLook to = selected;
    scaleTween = tivra::ScaleTo(rect, Vec3(1, 1, 1), timeAnim).SetEase(Ease::InSine);
    colorTween = tivra::TweenProgress(this, 2 * timeAnim, [this, to](float p) {
                     Plate(tivra::Lerp(_yellow, to.top, p), tivra::Lerp(_yellow, to.bottom, p));
                 }).SetEase(Ease::InSine);
}

// Stops the routine before the tweens, so a glow still in its delay cannot start new ones
// afterwards. The plate ends at full size in the selected colours, wherever the glow had got to.
void Score::GlowingDisable() {
    _glowRoutine.Stop();
    scaleTween.Kill();
    colorTween.Kill();
    if (tivra::SceneObject* rect = _rect.TryGet()) {
        rect->SetLocalScale(Vec3(1, 1, 1));
    }
    Plate(selected.top, selected.bottom);
}

// --- Timer

void Timer::StartRound(bool isSimple, std::function<void(int)> onEverySecond) {
    _isSimple = isSimple;
    _onEverySecond = std::move(onEverySecond);
    if (_isSimple) {
        SetSimpleValue(_roundDuration);
    } else {
        SetHardValue(_roundDuration);
    }
}

// 125 seconds read "2:05", and the minutes wrap at 60. The fill grows as time runs out: with 30 of
// 120 seconds left it stands at 0.75. A round duration of zero leaves it empty instead of dividing
// by zero.
void Timer::SetHardValue(int time) {
    _currentRoundTime = time;
    _text->SetText(tivra::Format("{0}:{1}", (time / 60) % 60, (time % 60 < 10 ? "0" : "") + std::to_string(time % 60)));
    if (tivra::Image* fill = _fill.TryGet()) {
        fill->fillAmount = _roundDuration > 0 ? 1.0f - float(_currentRoundTime) / float(_roundDuration) : 0;
    }
}

void Timer::SetSimpleValue(int time) {
    _currentRoundTime = time;
    _text->SetText(std::to_string(time % 60));
}

void Timer::Clear() {
    _text->SetText("");
    _currentRoundTime = 0;
    _isActive = false;
}

void Timer::OnUpdate() {
    if (!_isActive || !HasWorld()) {
        return;
    }
    // Rounding up keeps 1 on show while any part of the last second remains, so 0.2 seconds left
    // still reads as 1.
    const int t = int(std::ceil(ProtoWorld().TimeRemainingSeconds()));
    if (t != _currentRoundTime) {
        // The callback runs before the label and the stored second change. A frame that spans
        // several seconds reports just the newest, so a listener cannot count on hearing every
        // number.
        if (_onEverySecond) {
            _onEverySecond(t);
        }
        if (_isSimple) {
            SetSimpleValue(t);
        } else {
            SetHardValue(t);
        }
    }
    // Comes after the report, so zero is announced and displayed before the timer turns itself
    // off.
    if (t <= 0) {
        _isActive = false;
    }
}

// --- WordPanel

void WordPanel::Init() {
    // The resting x that Clear and IncorrectAnimation return to, so this has to run while the
    // panel stands in its proper place and before either of them.
    _baseX = Owner().LocalPosition().x;
}

void WordPanel::CancelTweens() {
    for (tivra::TweenHandle& t : _lastTweenId) {
        t.Kill();
    }
    _lastTweenId.clear();
}

// Undoes what the animations may have left behind: a faded colour or a shifted position. It leaves
// running tweens alone, which is why the tile overload of Set cancels them first; a fade still
// running would write its text back.
void WordPanel::Clear() {
    if (!_text) {
        return;
    }
    Color c = _text->style.color;
    c.a = 1;
    SetLabelColor(*_text, c);
    Vec3 p = Owner().LocalPosition();
    Owner().SetLocalPosition(Vec3(_baseX, p.y, p.z));
    _text->SetText("");
    _word.clear();
    _points.clear();
}

void WordPanel::Set(const std::string& text) {
    _text->SetText(text);
}

// The points carry their own colour tag with its own alpha, so a fade has to rebuild this text at
// each step as well as fade the label's colour.
std::string WordPanel::Rich(float alpha) const {
    Color h = highlightColor;
    h.a = alpha;
    return _word + " <color=#" + HexRGBA(h) + ">" + _points + "</color>";
}

void WordPanel::Set(const Tiles& selectedTiles, int points) {
    CancelTweens();
    Clear();
    for (const TilePtr& tile : selectedTiles) {
        _word += tile->Letter.Get();
    }
    SetLabelColor(*_text, baseColor);
    _text->SetText(_word);
    // Below one point the word stands alone, and _points stays empty from the Clear above.
    if (points >= 1) {
        _points = std::to_string(points);
        _text->SetText(Rich(1));
    }
}

// Holds the word for half a second, then fades it over another half. The fade is created paused
// and the delayed call starts it; both handles are kept, so CancelTweens works in either stage.
void WordPanel::CorrectAnimation() {
    tivra::TweenHandle fade = tivra::TweenProgress(this, 0.5f, [this](float p) {
        Color c = baseColor;
        c.a = 1 - p;
        SetLabelColor(*_text, c);
        _text->SetText(Rich(1 - p));
    });
    fade.Pause();
    _lastTweenId.push_back(fade);
    _lastTweenId.push_back(tivra::DelayedCall(this, 0.5f, [fade]() mutable { fade.Play(); }));
}

// Jumps 20 units to the right and springs back. Start and end are measured from _baseX, not from
// the present x, so repeated misses do not make the panel drift.
void WordPanel::IncorrectAnimation() {
    Vec3 p = Owner().LocalPosition();
    Owner().SetLocalPosition(Vec3(_baseX + 20, p.y, p.z));
    _lastTweenId.push_back(tivra::MoveLocalTo(&Owner(), Vec3(_baseX, p.y, p.z), 0.4f).SetEase(Ease::InOutElastic));
}

void WordPanel::Complete() {
    if (OnComplete) {
        OnComplete();
    }
}

void WordPanel::Abort() {
    if (OnAbort) {
        OnAbort();
    }
}

// --- Word rows

void Word::Init(const WordDto& wordDto) {
    Value = wordDto.Value.Get();
    Points = wordDto.Points.Get();
    _word->SetText("");
    bool dw = false, tw = false;
    for (const TilePtr& t : wordDto.tiles) {
        dw = dw || t->Type == TileTypes::DoubleWord;
        tw = tw || t->Type == TileTypes::TripleWord;
    }
    if (dw) {
        SetLabelColor(*_word, Color::Hex(0x54B64F));
        SetLabelColor(*_score, Color::Hex(0x54B64F));
    }
    // Follows the double-word case, so a word with both kinds of tile ends in the triple-word
    // colour.
    if (tw) {
        SetLabelColor(*_word, Color::Hex(0xAC77FF));
        SetLabelColor(*_score, Color::Hex(0xAC77FF));
    }
    _score->SetText(std::to_string(Points));
    std::string text;
    // The colour tags go into the label alone. Value keeps the word as the DTO gives it, which is
    // what WordsList compares.
    for (const TilePtr& t : wordDto.tiles) {
        const std::string letter = t->Letter.Get();
        if (t->Type == TileTypes::DoubleLetter) {
            text += tivra::Format("<color=#{0}>{1}</color>", "F3BB0B", letter);
        } else if (t->Type == TileTypes::TripleLetter) {
            text += tivra::Format("<color=#{0}>{1}</color>", "FF5146", letter);
        } else {
            text += letter;
        }
    }
    _word->SetText(text);
}

// One gives "WORD FOUND: 1"; zero takes the plural, "WORDS FOUND: 0".
void CountLabel::Set(int count) {
    _text->SetText(tivra::Format("{0} FOUND: {1}", count == 1 ? "WORD" : "WORDS", count));
}

void AllLetterDisplay::Set(bool isFound) {
    found = isFound;
    Color c = _text->style.color;
    c.a = found ? 1 : 0.5f;
    SetLabelColor(*_text, c);
    if (tivra::SceneObject* tick = _tick.TryGet()) {
        tick->SetActive(found);
    }
}

// A row with the same word and the same points is refreshed in place and the count stays as it is.
// The same word with different points gets a row of its own.
void WordsList::Add(const WordDto& dto) {
    for (tivra::Ref<Word>& row : _words) {
        if (Word* w = row.TryGet(); w && w->Value == dto.Value.Get() && w->Points == dto.Points.Get()) {
            w->Init(dto);
            return;
        }
    }
    tivra::SceneObject* content = scrollContent.TryGet();
    if (!content || !_wordTemplate) {
        return;
    }
    Word* row = _wordTemplate(content);
    // The newest row is shown first, while _words keeps the order of adding.
    row->Owner().SetSiblingIndex(0);
    row->Init(dto);
    _words.push_back(tivra::Ref<Word>(row));
    ++_count;
    if (CountLabel* count = _countLabel.TryGet()) {
        count->Set(_count);
    }
}

void WordsList::Clear() {
    _count = 0;
    if (CountLabel* count = _countLabel.TryGet()) {
        count->Set(0);
    }
    for (tivra::Ref<Word>& row : _words) {
        if (Word* w = row.TryGet()) {
            tivra::Destroy(&w->Owner());
        }
    }
    _words.clear();
    // Undoes any scrolling, so the next words are not added to a list still moved away from its
    // start.
    if (auto* rect = scrollContent ? scrollContent->GetComponent<tivra::RectTransform>() : nullptr) {
        rect->anchoredPosition.y = 0;
    }
}

// Where a word has several rows with different points, the one added first is returned; null when
// there is none.
Word* WordsList::GetWord(const std::string& word) const {
    for (const tivra::Ref<Word>& row : _words) {
        if (Word* w = row.TryGet(); w && w->Value == word) {
            return w;
        }
    }
    return nullptr;
}

void WordsList::GotAllLetters() {
    if (AllLetterDisplay* d = _allLetterDisplay.TryGet()) {
        d->Set(true);
    }
}

void WordsList::ClearAllLetters() {
    if (AllLetterDisplay* d = _allLetterDisplay.TryGet()) {
        d->Set(false);
    }
}

// --- PopUp: "Bottom" rises from below, "Inside" swells from the middle, "Bonus" bounces in larger; each holds,
// then fades.

void PopUp::OnCreate() {
    if (tivra::SceneObject* back = _background.TryGet()) {
        back->SetActive(false);
    }
    if (tivra::SceneObject* label = _label.TryGet()) {
        label->SetActive(false);
    }
}

// Restarts the pop-up from scratch, whatever it was showing. The old tweens have to go first, or
// the earlier pop-up's closing callback would hide the new text partway through. A `how` other
// than "Bottom" or "Bonus" takes the "Inside" motion.
void PopUp::Show(const std::string& text, bool withBack, const char* how) {
    tivra::SceneObject* label = _label.TryGet();
    if (!label) {
        return;
    }
    tivra::KillTweens(this);
    trigger = how;
    label->SetActive(true);
    if (tivra::SceneObject* back = _background.TryGet()) {
        back->SetActive(withBack);
    }
    std::string upper = text;
    for (char& c : upper) {
        // The cast matters because toupper is undefined for negative values other than EOF, which
        // a plain char can hold for bytes above 127.
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    _text->SetText(upper);
    Color c = _text->style.color;
    auto alpha = [this, c](float a) {
        Color k = c;
        k.a = a;
        SetLabelColor(*_text, k);
    };
    // An earlier fade may have left the label transparent.
    alpha(1);
    const std::string kind = how;
    // The steps run one after another: "Bottom" lasts 0.25 + 0.45 + 0.2 = 0.9 seconds, "Inside"
    // 0.35 + 0.5 + 0.25 = 1.1, and "Bonus" 0.35 + 0.9 + 0.25 = 1.5.
    tivra::Sequence seq(this);
    if (kind == "Bottom") {
        label->SetLocalPosition(Vec3(0, -120, 0));
        label->SetLocalScale(Vec3(1, 1, 1));
        seq.Append(tivra::MoveLocalTo(label, Vec3(0, 0, 0), 0.25f).SetEase(Ease::OutBack));
        seq.AppendInterval(0.45f);
        seq.Append(tivra::TweenProgress(this, 0.2f, [alpha](float p) { alpha(1 - p); }));
    } else {
        label->SetLocalPosition(Vec3(0, 0, 0));
        label->SetLocalScale(Vec3(0.3f, 0.3f, 1));
        const float size = kind == "Bonus" ? 1.05f : 1.0f;
        seq.Append(tivra::ScaleTo(label, Vec3(size, size, 1), 0.35f)
                       .SetEase(kind == "Bonus" ? Ease::OutElastic : Ease::OutBack));
        seq.AppendInterval(kind == "Bonus" ? 0.9f : 0.5f);
        seq.Append(tivra::TweenProgress(this, 0.25f, [alpha](float p) { alpha(1 - p); }));
    }
    // Both objects are looked up again when the sequence ends, since either may have gone by then.
    seq.AppendCallback([this] {
        if (tivra::SceneObject* l = _label.TryGet()) {
            l->SetActive(false);
        }
        if (tivra::SceneObject* back = _background.TryGet()) {
            back->SetActive(false);
        }
    });
}

void PopUp::ShowFromBottom(const std::string& text, bool withBack) {
    Show(text, withBack, "Bottom");
}

void PopUp::ShowFromInside(const std::string& text, bool withBack) {
    Show(text, withBack, "Inside");
}

void PopUp::ShowBonus(const std::string& text, bool withBack) {
    Show(text, withBack, "Bonus");
}

// Killing the tweens also drops the closing callback, so the hiding is done here. A half-faded
// colour may remain, which the next Show sets back to opaque.
void PopUp::ForceEnd() {
    tivra::KillTweens(this);
    if (tivra::SceneObject* label = _label.TryGet()) {
        label->SetLocalPosition(Vec3(0, 0, 0));
        label->SetActive(false);
    }
    if (tivra::SceneObject* back = _background.TryGet()) {
        back->SetActive(false);
    }
}

// --- PopupPoints

void PopupPoints::Init(int points) {
    _label->SetText("+" + std::to_string(points));
    Owner().SetLocalScale(Vec3(0.5f, 0.5f, 1));
}

// Grows the label to full size, then flies it to the target, given in the parent's local
// coordinates. With a time of 1 the growth takes 0.3 seconds and the flight 0.7. The object
// destroys itself on arrival, so a caller must not count on it after that.
void PopupPoints::Move(tivra::Vec2 target, float time) {
    scaleTween = tivra::ScaleTo(&Owner(), Vec3(1, 1, 1), 0.3f * time);
    tivra::SceneObject* self = &Owner();
    const Vec3 from = self->LocalPosition();
    // The two axes have separate tweens but one position, so each writes its own value and reuses
    // the other's latest. Their different easing bends the path: halfway through the flight x has
    // covered about 13 percent of its way and y about 6.
    auto x = std::make_shared<float>(from.x), y = std::make_shared<float>(from.y);
    moveXTween = tivra::TweenFromTo<float>(this, from.x, target.x, 0.7f * time, [self, x, y](float v) {
                     *x = v;
                     self->SetLocalPosition(Vec3(*x, *y, 0));
                 }).SetEase(Ease::InCirc);
    moveYTween = tivra::TweenFromTo<float>(this, from.y, target.y, 0.7f * time, [self, x, y](float v) {
                     *y = v;
                     self->SetLocalPosition(Vec3(*x, *y, 0));
                 }).SetEase(Ease::InQuart);
    // Both are held until the growth is over, then started by the same delayed call so that they
    // arrive together.
    moveXTween.Pause();
    moveYTween.Pause();
    moveYTween.OnComplete([self] { tivra::Destroy(self); });
    tivra::DelayedCall(this, 0.3f * time, [mx = moveXTween, my = moveYTween]() mutable {
        mx.Play();
        my.Play();
    });
}

void PopupPoints::Kill() {
    tivra::KillTweens(this);
    // This tween was started on the object, not on this component, so it is ended through its own
    // handle.
    scaleTween.Kill();
    tivra::Destroy(&Owner());
}

// --- PopupTime

void PopupTime::OnCreate() {
    if (tivra::SceneObject* label = _label.TryGet()) {
        label->SetActive(false);
    }
}

void PopupTime::SetRed() {
    for (tivra::Ref<tivra::Label>* l : {&_text, &txt_Message}) {
        if (tivra::Label* label = l->TryGet()) {
            SetLabelColor(*label, Color(1, 0.3607843f, 0.1215686f, 1));
        }
    }
}

void PopupTime::SetYellow() {
    for (tivra::Ref<tivra::Label>* l : {&_text, &txt_Message}) {
        if (tivra::Label* label = l->TryGet()) {
            SetLabelColor(*label, Color(1, 0.8313726f, 0.1215686f, 1));
        }
    }
}

void PopupTime::Show(const std::string& text, float time) {
    tivra::SceneObject* label = _label.TryGet();
    if (!label) {
        return;
    }
    label->SetActive(true);
    for (tivra::Ref<tivra::Label>* l : {&_text, &txt_Message}) {
        if (tivra::Label* t = l->TryGet()) {
            t->SetText(text);
        }
    }
    // A message of more than one second swells from 0.6 over 0.3 seconds; a shorter one shrinks
    // from 1.4 in half that time. Exactly one second counts as short.
    label->SetLocalScale(Vec3(time > 1 ? 0.6f : 1.4f, time > 1 ? 0.6f : 1.4f, 1));
    tivra::ScaleTo(label, Vec3(1, 1, 1), time > 1 ? 0.3f : 0.15f).SetEase(Ease::OutBack);
    _lts.clear();
    // The time runs from the moment of showing, so the scaling is part of it.
    _lts.push_back(tivra::DelayedCall(this, time, [this] {
        if (tivra::SceneObject* l = _label.TryGet()) {
            l->SetActive(false);
        }
    }));
}

// The pending hide is cancelled too, or it could close a message shown later.
void PopupTime::ForceEnd() {
    for (tivra::TweenHandle& t : _lts) {
        t.Kill();
    }
    if (tivra::SceneObject* label = _label.TryGet()) {
        label->SetActive(false);
    }
}

}  // namespace Tivra3PrimeLexitileJumblex
