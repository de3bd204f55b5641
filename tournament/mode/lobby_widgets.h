#pragma once
// A small widget of the lobby: the tournament instance's label, which copies its text to the clipboard when tapped
// (shown under the debug tools, for reporting a tournament).

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace tivra {
class Label;
}

namespace TivSuperTournament {

class LabelTournamentInstanceID : public tivra::Component {
public:
    static constexpr const char* kCopied = "Copied to clipboard";

    tivra::Ref<tivra::Label> label;
    std::string currentLabel;
    // Whether the scene shows it; hidden otherwise from its start.
    bool shown = false;

    void CopyToClipboard();
    static void CopyToClipboardAndroid(const std::string& text);

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    tivra::Routine Feedback();
    tivra::RoutineHandle feedback;
};

}  // namespace TivSuperTournament
