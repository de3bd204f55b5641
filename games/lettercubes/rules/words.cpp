// The word under construction: taps, neighbours, undo and clear, the word's score and its submission.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/lettercubes/rules/game_logic.h"

namespace Tivra3PrimeLexitileCubes {

namespace {

bool Contains(const std::vector<FaceRef>& faces, FaceRef f) {
    return std::find(faces.begin(), faces.end(), f) != faces.end();
}

// Submit looks words up in lower case; currentWord itself keeps the case of the faces' letters.
std::string Lower(std::string s) {
    for (char& c : s) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

}  // namespace

// --- pointer

bool GameLogic::ProcessPointerDown(bool hitTarget) {
    if (StartRoutineRunning()) {
        return false;
    }
    // After the end a press does nothing but skip the end sequence. ProcessPointerUp comes through
    // here too, so a release does the same.
    if (GameEnded) {
        SkipEndSequence();
        return false;
    }
    if (!GameStarted) {
        return false;
    }
    RefreshHintCoroutine();
    return hitTarget;
}

bool GameLogic::ProcessPointerUp(bool hitTarget) {
    return ProcessPointerDown(hitTarget);
}

// A drag that stayed short in both distance and time still counts as a tap. The answer depends on
// `dragging`, so it has to be asked before ProcessOnEndDrag clears that flag; afterwards it is
// true for whatever release.
bool GameLogic::ReleaseIsTap(tivra::Vec3 releaseWorld) const {
    if (!dragging) {
        return true;
    }
    return glm::length(releaseWorld - initialDragPosition) <= tuning.dragToTapDistance &&
           Now() - dragStartTime <= double(tuning.dragToTapTime);
}

bool GameLogic::IsFaceExposed(FaceRef face) const {
    if (!stack || face.IsNone()) {
        return false;
    }
    // A face that is not one of its cube's five is no face to tap (it read as uncovered).
    if (face.cube >= stack->Count() || face.face < 0 || face.face >= kFaceCount) {
        tivra::Log::Error("unable to find face?");
        return false;
    }
    if (!stack->Cube(face.cube).active || !stack->IsUncovered(face)) {
        return false;
    }
    // In the current mode being uncovered is enough. In the older mode the view must also show the
    // face, if a viewExposure callback is set.
    return stack->NewMode() || !viewExposure || viewExposure(face);
}

FaceRef GameLogic::GetFace(int cube, tivra::Vec3 localNormal) const {
    if (!stack || cube < 0 || cube >= stack->Count() || !stack->Cube(cube).active) {
        return FaceRef::None();
    }
    bool known = true;
    const FaceRef face{cube, int(CubeStack::FaceFromNormal(localNormal, known))};
    if (known && !stack->IsUncovered(face)) {
        return FaceRef::None();
    }
    if (!stack->NewMode() && viewExposure && !viewExposure(face)) {
        return FaceRef::None();
    }
    return face;
}

// Decides what a tap means, in this order: break the cube, submit, step back to a letter already
// in the word, start a new word, or extend the present one. The order matters because the last
// face is itself in selectedFaces and would otherwise be taken for a step back.
void GameLogic::TapFace(FaceRef face, tivra::Vec2 /*pointer*/, tivra::Vec3 world) {
    if (face.IsNone() || GameEnded || !GameStarted) {
        return;
    }
    StartClockIfNotStarted(false);
    const size_t length = currentWord.size();
    const double t = Now();
    // The first press has no earlier point to compare with, so its distance is the largest float
    // and cannot pass as a double click.
    const float distance = hasPressed ? glm::length(world - lastPressPosition) : std::numeric_limits<float>::max();
    // The first tap of the pair has already selected the face, so breaking a cube needs a word of
    // exactly one letter. The press time and position are updated only after this test, which
    // therefore compares with the previous press.
    if (config.DestroyCubeOn && face == lastFace &&
        t - lastPressTime < double(tuning.doubleClickDestroyCubePressTime) && length == 1 &&
        distance < tuning.destroyCubeTapDistance) {
        // The marks round the letter go before its cube breaks: once the cube stands on top of its column its old
        // neighbours are no longer its neighbours, and clearing the word would leave them marked.
        SetSelectableFaces(lastFace, false);
        DestroyCube(face.cube);
        ClearInternal();
        return;
    }
    lastPressTime = t;
    lastPressPosition = world;
    hasPressed = true;
    if (!lastFace.IsNone()) {
        const bool doubleTap = output.DoubleTapToSubmit();
        if (face == lastFace && doubleTap) {
            // With double tap on, tapping a lone letter again neither submits nor removes it.
            if (length != 1) {
                Submit();
            }
            return;
        }
        if (Contains(selectedFaces, face)) {
            // Each Undo moves lastFace back one letter, until the tapped face is last. With S, U,
            // N chosen, a tap on S leaves S when double tap is on and an empty word when it is
            // off. Every step counts as an undo in the analytics.
            while (!(lastFace == face) && !selectedFaces.empty()) {
                Undo();
            }
            if (!doubleTap) {
                Undo();
            }
            return;
        }
        // A face that does not touch the last one, or a word at full length, drops the word, and
        // the tapped face then starts a new one. ClearInternal is used so that this is not counted
        // as a press of Clear.
        if (!Contains(stack->GetAdjacentFaces(lastFace), face) || int(length) >= maxWordLength) {
            ClearInternal();
        }
    }
    AddToWord(face);
}

// --- the word

void GameLogic::AddToWord(FaceRef face) {
    output.SetStoredInt(HintKeys::kTouchedAFace, 1);
    // The old neighbours are unmarked while lastFace still names the old face. The new face joins
    // selectedFaces before its own neighbours are marked, so no chosen face shows as selectable.
    SetSelectableFaces(lastFace, false);
    lastFace = face;
    DynamicFaceData& data = stack->Face(face);
    data.selected = true;
    selectedFaces.push_back(face);
    SetSelectableFaces(face, true);
    output.Vibrate(Vibration::Light);
    if (data.lexitileCubeType == LexitileCubeType::tripleWord) {
        tripleWord = true;
    } else if (data.lexitileCubeType == LexitileCubeType::doubleWord) {
        doubleWord = true;
    }
    currentWord += data.letter;
    rawScore += GetLetterScore(data);
    UpdateFullScore();
    // A cube is listed once however many of its faces are in the word, so a word wears it by one
    // life only.
    if (std::find(currentCubes.begin(), currentCubes.end(), face.cube) == currentCubes.end()) {
        currentCubes.push_back(face.cube);
    }
    output.RefreshCube(face.cube);
    UpdateHudWord();
    if (!tuning.selectKeys.empty()) {
        // The sound follows the word's length: the first letter plays key 0, and the keys start
        // over when the word is longer than the list.
        const size_t n = size_t(std::max(int(currentWord.size()) - 1, 0));
        output.PlaySound(tuning.selectKeys[n % tuning.selectKeys.size()]);
    }
}

void GameLogic::UpdateFullScore() {
    const int factor = tripleWord ? 3 : (doubleWord ? 2 : 1);
    // The length is capped at 8 to stay within the bonus table. The bonus is added after the
    // multiplication and is not multiplied itself: a raw score of 6 with both a double and a
    // triple word face gives 18 plus the bonus, since triple replaces double.
    const size_t length = std::min<size_t>({currentWord.size(), size_t(maxWordLength), 8});
    fullScore = rawScore * factor + LengthToBonus[length];
}

void GameLogic::UpdateHudWord() {
    output.WordChanged();
}

// Rebuilds the cubes and word bonuses from the faces still chosen. Removing a face cannot simply
// switch its bonus off, as another face may carry the same bonus or belong to the same cube.
void GameLogic::RecomputeWordFlags() {
    currentCubes.clear();
    doubleWord = tripleWord = false;
    for (const FaceRef& f : selectedFaces) {
        if (std::find(currentCubes.begin(), currentCubes.end(), f.cube) == currentCubes.end()) {
            currentCubes.push_back(f.cube);
        }
        const LexitileCubeType kind = stack->Face(f).lexitileCubeType;
        tripleWord = tripleWord || kind == LexitileCubeType::tripleWord;
        doubleWord = doubleWord || kind == LexitileCubeType::doubleWord;
    }
}

void GameLogic::Undo() {
    // The Undo button and the Backspace key both take nothing from an empty word.
    if (currentWord.empty() || selectedFaces.empty()) {
        return;
    }
    output.PlaySound("UndoButton");
    analytics.RecordUndo();
    currentWord.pop_back();
    SetSelectableFaces(lastFace, false);
    const FaceRef removed = selectedFaces.back();
    lastFace = selectedFaces.size() >= 2 ? selectedFaces[selectedFaces.size() - 2] : FaceRef::None();
    SetSelectableFaces(lastFace, true);
    selectedFaces.pop_back();
    // The flags must be right before UpdateFullScore runs, because it takes the factor from them.
    RecomputeWordFlags();
    DynamicFaceData& data = stack->Face(removed);
    rawScore -= GetLetterScore(data);
    UpdateFullScore();
    data.selected = false;
    output.RefreshCube(removed.cube);
    UpdateHudWord();
}

void GameLogic::Clear() {
    analytics.RecordClearTray();
    output.PlaySound("ClearButton");
    ClearInternal();
}

void GameLogic::ClearInternal() {
    rawScore = fullScore = 0;
    currentWord.clear();
    doubleWord = tripleWord = false;
    // This needs lastFace to find the marked neighbours, so it comes before lastFace is reset.
    SetSelectableFaces(lastFace, false);
    lastFace = FaceRef::None();
    for (const FaceRef& f : selectedFaces) {
        stack->Face(f).selected = false;
        output.RefreshCube(f.cube);
    }
    selectedFaces.clear();
    currentCubes.clear();
    UpdateHudWord();
}

// Marks or unmarks the exposed faces next to `face`. Cubes whose marks really changed are
// collected first, so each is refreshed once even when several of its faces changed. The first
// marking ever also shows the tip, and the stored flag keeps it from showing again.
void GameLogic::SetSelectableFaces(FaceRef face, bool on) {
    if (face.IsNone() || !stack) {
        return;
    }
    std::vector<int> touched;
    for (const FaceRef& n : stack->GetAdjacentFaces(face)) {
        if (!IsFaceExposed(n)) {
            continue;
        }
        DynamicFaceData& data = stack->Face(n);
        const bool show = on && !Contains(selectedFaces, n);
        if (data.selectable != show) {
            data.selectable = show;
            if (std::find(touched.begin(), touched.end(), n.cube) == touched.end()) {
                touched.push_back(n.cube);
            }
        }
    }
    for (int cube : touched) {
        output.RefreshCube(cube);
    }
    if (on && !StoredFlag(HintKeys::kSelectableTooltip)) {
        output.OpenToolTip({ToolTipTarget::Kind::Face, face, face.cube},
                           "Select connected letters of the current letter to build words", tuning.hintTime);
        StartTooltipRoutine();
        output.SetStoredInt(HintKeys::kSelectableTooltip, 1);
    }
}

std::string GameLogic::Submit() {
    if (GameEnded) {
        return "";
    }
    output.HideTray();
    SetSelectableFaces(lastFace, false);
    const std::string word = currentWord;
    // UsedWords holds invalid words too, so a wrong word entered a second time is a repeat: it
    // wears no cubes, although the first attempt did.
    if (std::find(UsedWords.begin(), UsedWords.end(), word) != UsedWords.end()) {
        output.OpenToolTip({}, tivra::Format("You already used the word \"{0}\"", word), 1);
        output.PlaySound("Error");
        output.Vibrate(Vibration::Failure);
    } else {
        if (!LegalWords.Contains(Lower(word))) {
            output.OpenToolTip({}, "Invalid Word", 1);
            output.PlaySound("Fail");
            output.Vibrate(Vibration::Soft);
            AddUsedWord(word, false, 0, false);
        } else {
            // The score and the added time are booked before WearCubes, which may break the last
            // cube and end the game.
            SetMoveScore(tivra::SaturatingToInt(double(moveScore) + double(fullScore)));
            const double added = double(config.TimeAddedPerScore) * double(fullScore);
            bonusGameTime += added;
            if (double(config.TimeAddedPerScore) > 0) {
                output.TimeFlyout(added);
            }
            output.ScoreEffect(fullScore);
            if (!tuning.submitKeys.empty()) {
                // Two letters play key 0, three play key 1, and so on; longer words stay on the
                // last key.
                const int n = std::min(std::max(int(word.size()) - 2, 0), int(tuning.submitKeys.size()) - 1);
                output.PlaySound(tuning.submitKeys[size_t(n)]);
            }
            if (doubleWord || tripleWord) {
                output.PlaySound("LetterWordMultiplier");
            }
            // The entry reads selectedFaces and the word flags, so it is made before ClearInternal
            // empties them.
            AddUsedWord(word, true, fullScore, true);
            output.Vibrate(Vibration::Heavy);
        }
        WearCubes();
    }
    ClearInternal();
    return word;
}

void GameLogic::WearCubes() {
    // Breaking a cube can lead as far as GameOver, so the loop runs over a copy and does not
    // depend on currentCubes staying unchanged.
    const std::vector<int> cubes = currentCubes;
    for (int id : cubes) {
        // One life goes per word. A cube left with 1 or more is only hit; one that reaches 0 is
        // broken, which can move the cubes above it.
        const int hp = stack->DecrmentHP(id);
        if (hp >= 1) {
            output.CubeHit(id);
        }
        output.RefreshCube(id);
        if (hp < 1) {
            DestroyCube(id);
        }
    }
}

void GameLogic::AddUsedWord(const std::string& word, bool valid, int score, bool withFaces) {
    UsedWordEntry entry;
    entry.wordString = word;
    entry.wordValid = valid;
    entry.score = score;
    entry.kind = tripleWord ? LexitileCubeType::tripleWord
                            : (doubleWord ? LexitileCubeType::doubleWord : LexitileCubeType::normal);
    if (withFaces) {
        for (const FaceRef& f : selectedFaces) {
            entry.faceKinds.push_back(stack->Face(f).lexitileCubeType);
        }
    }
    if (valid) {
        analytics.RecordWordCreated(int(word.size()), doubleWord, tripleWord, entry.faceKinds);
    }
    UsedWords.push_back(word);
    spawnedUsedWords.push_back(entry);
    output.UsedWordAdded(entry);
}

void GameLogic::MaybeShowBrokenCubeTooltip(int cube) {
    if (!StoredFlag(HintKeys::kBrokenCubeTooltip)) {
        // The tip names three words whatever the tournament's cube life.
        output.OpenToolTip({ToolTipTarget::Kind::Cube, {}, cube}, "After a cube is used in 3 words, it is removed",
                           tuning.hintTime);
        StartTooltipRoutine();
        output.SetStoredInt(HintKeys::kBrokenCubeTooltip, 1);
    }
}

void GameLogic::DestroyCube(int id) {
    CubeState& cube = stack->Cube(id);
    // A cube that is already broken is left alone, so it brings no second sound, drop or end of
    // game.
    if (!cube.active) {
        return;
    }
    MaybeShowBrokenCubeTooltip(id);
    output.PlaySound("CubeDisentegrate");
    for (DynamicFaceData& face : cube.faces) {
        face.selectable = false;
    }
    const std::vector<CubeStack::Drop> drops = stack->DestroyCube(id);
    output.CubeBroken(id);
    bool fell = false;
    for (const CubeStack::Drop& d : drops) {
        // The falling sound needs an active cube that ends at a lower j; moves of broken cubes or
        // upward moves do not count.
        fell = fell || (d.to.j < d.from.j && stack->Cube(d.cube).active);
    }
    if (!drops.empty()) {
        output.CubesDropped(drops);
    }
    if (fell) {
        output.PlaySound("SingleCubeFall");
    }
    if (!stack->AnyActive()) {
        GameOver(true, false);
    }
}

// --- turning the stack

bool GameLogic::ProcessOnBeginDrag(tivra::Vec3 world) {
    // Only the current mode lets the player turn the stack; the older mode's drags are refused
    // here, so the two methods below return nothing for them.
    if (!config.NewMode || StartRoutineRunning() || GameEnded || !GameStarted) {
        return false;
    }
    dragging = true;
    dragged = true;
    initialDragPosition = world;
    dragStartTime = Now();
    KillSlomo();
    return true;
}

namespace {

// The angle is the distance in the x-z plane times the speed, and height is ignored. Its sign
// comes from x alone: a move of 3 in x and 4 in z gives -5 times the speed, and -3 in x gives +5.
float DragAngle(tivra::Vec3 from, tivra::Vec3 to, float speed) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    float d = std::sqrt(dx * dx + dz * dz);
    if (dx > 0) {
        d = -d;
    }
    return d * speed;
}

}  // namespace

std::optional<float> GameLogic::ProcessOnDrag(tivra::Vec3 world) {
    if (!dragging) {
        return std::nullopt;
    }
    // The angle is measured from where the drag began, not from the previous call, so a caller
    // must not add the results up.
    return DragAngle(initialDragPosition, world, tuning.CubeRotSpeed);
}

std::optional<float> GameLogic::ProcessOnEndDrag(tivra::Vec3 world) {
    if (!dragging) {
        return std::nullopt;
    }
    dragging = false;
    return DragAngle(initialDragPosition, world, tuning.CubeRotSpeed);
}

}  // namespace Tivra3PrimeLexitileCubes
