/*
 * Keeps the automatic player's switch, its time step and the forced piece list, and sends all
 * three together in one message when a panel control changes one of them. A piece list event
 * coming back overwrites the stored list and the text field without sending anything. Listening
 * for that event begins with the first message that finds a runtime, so destruction removes the
 * listener only if it was added. The seed and bonus switch stay out of these messages and are read
 * through GetConfig.
 */
#include "games/blocks/view/debug_panel.h"

#include <charconv>
#include <cmath>
#include <random>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/blocks/model/constants.h"
#include "games/blocks/model/pieces.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

tivra::Value BPDebugGameConfig::GetConfig() {
    tivra::Value record = tivra::Value::MakeObject();
    record[Constants::START_RECORD_SEED] = Seed;
    record[Constants::START_RECORD_BONUS] = IsBonusTiles;
    return record;
}

void ListenerAITimeStepView::SetValue(float value) {
    if (tivra::Label* label = _label.TryGet()) {
        label->SetText(std::to_string(int(std::nearbyint(value))) + " ms");
    }
}

void DebugPanelView::OnCreate() {
    if (tivra::TextInput* seed = _labelSeed.TryGet()) {
        seed->SetText(std::to_string(tivra::UnseededRandom::Range(100, 100000)));
    }
}

void DebugPanelView::OnDestroy() {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find(); runtime && _hasListener) {
        runtime->RemoveEventListener(EventConstants::DEBUG_UPDATE_PIECE_LIST, {this, &DebugPanelView::OnPieceList});
    }
}

// Order, duplicates and the spelling of kept entries survive. If 1 and 2 are piece ids, "1,x,,2"
// gives "1,2".
std::string DebugPanelView::Validate(const std::string& text) {
    PieceConfig config;
    std::string kept;
    size_t start = 0;
    // The test is <= so that an empty entry after a trailing comma is still visited, then dropped;
    // a last entry without a comma sets start to size + 1 and ends the loop.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        const std::string entry = text.substr(start, comma - start);
        int id = 0;
        auto [at, error] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
        // The parse must use up the whole entry, so "5a" and " 5" are dropped.
        if (!entry.empty() && error == std::errc() && at == entry.data() + entry.size() && config.HasId(id)) {
            kept += (kept.empty() ? "" : ",") + entry;
        }
        start = comma + 1;
    }
    return kept;
}

void DebugPanelView::UpdateAIPlayer(bool on) {
    _isAIPLayer = on;
    DispatchState();
}

void DebugPanelView::UpdateAITimeStep(float value) {
    // Rounded as ListenerAITimeStepView rounds it, so the label shows the number that is sent.
    _timeStep = int(std::nearbyint(value));
    if (ListenerAITimeStepView* view = stepView.TryGet()) {
        view->SetValue(value);
    }
    DispatchState();
}

void DebugPanelView::UpdateNextPieces(const std::string& text) {
    // RefreshField shows the list with a comma added, so with "3,5" stored the text "3,5," is no
    // change. The flag stops a refresh from being taken for typing.
    if (refreshing || text == _nextPieces + ",") {
        return;
    }
    _nextPieces = Validate(text);
    RefreshField();
    DispatchState();
}

void DebugPanelView::RefreshField() {
    if (tivra::TextInput* field = _labelStepPieces.TryGet()) {
        refreshing = true;
        field->SetText(_nextPieces.empty() ? "" : _nextPieces + ",");
        refreshing = false;
    }
}

void DebugPanelView::OnPieceList(const DebugUpdatePieceListEvent& e) {
    _nextPieces = e.Pieces;
    RefreshField();
}

void DebugPanelView::DispatchState() {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    // Without a runtime the values stay in the fields and go out with the next message that finds
    // one.
    if (!runtime) {
        return;
    }
    runtime->Send(std::make_shared<UpdateDebugOptionsInputEvent>(_isAIPLayer, _timeStep, _nextPieces));
    if (!_hasListener) {
        runtime->AddEventListener(EventConstants::DEBUG_UPDATE_PIECE_LIST, {this, &DebugPanelView::OnPieceList});
        _hasListener = true;
    }
}

}  // namespace Tivra3PrimeTilepath
