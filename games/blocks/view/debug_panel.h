#pragma once
// The development panel: switches the automatic player on and off, sets its pace, forces the types of the next
// pieces, and keeps the seed and bonus switch of a debug launch. It speaks to the model only through messages.

#include <string>

#include "engine/text/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "games/blocks/model/events.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

// The seed and bonus switch a debug launch starts with.
struct BPDebugGameConfig {
    static inline std::string Seed = "123";
    static inline bool IsBonusTiles = false;
    static tivra::Value GetConfig();
};

class ListenerAITimeStepView : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _label;
    void SetValue(float value);
};

class DebugPanelView : public tivra::Component {
public:
    tivra::Ref<tivra::TextInput> _labelStepPieces, _labelSeed;
    tivra::Ref<ListenerAITimeStepView> stepView;

    void UpdateAIPlayer(bool on);
    void UpdateAITimeStep(float value);
    void UpdateNextPieces(const std::string& text);
    void UpdateSeed(const std::string& text) { BPDebugGameConfig::Seed = text; }
    void UpdateBonusTilesFeature(bool on) { BPDebugGameConfig::IsBonusTiles = on; }
    void ShowProfiler() {}
    // Drops entries that are no piece type ids.
    static std::string Validate(const std::string& text);
    const std::string& NextPieces() const { return _nextPieces; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool _isAIPLayer = false;
    int _timeStep = 1750;
    std::string _nextPieces;
    bool _hasListener = false;
    bool refreshing = false;
    void DispatchState();
    void RefreshField();
    void OnPieceList(const DebugUpdatePieceListEvent& e);
};

}  // namespace Tivra3PrimeTilepath
