/*
 * Shows a small panel of memory counters that exists in full only while profiling is on.
 * SetIsProfiling shows the root and enables the component; OnEnable then creates the rows with
 * their samplers, OnUpdate refreshes them on a timer, and OnDisable destroys them. The recorder
 * list doubles as the sign that rows are already there.
 */
#include "games/golf/ui/memory_dialog.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeGolf {

using tivra::Color;

MemoryDialog* MemoryDialog::Build(tivra::Ui canvas) {
    tivra::Ui holder = canvas.Child("MemoryDialog");
    holder.Rect().Stretch();
    auto* dialog = holder.Object()->AddComponent<MemoryDialog>();
    tivra::Ui root = holder.Child("Root");
    root.At({0, 1}, {150, -290}, {280, 84});
    root.Box(tivra::BoxLook{.top = Color::Hex(0x101010, 0.8f), .bottom = Color::Hex(0x101010, 0.8f), .radius = 10});
    tivra::Ui rows = root.Child("ContentLayoutGroup");
    rows.Rect().Stretch(10, 8, 10, 8);
    dialog->Root = tivra::Ref(root.Object());
    dialog->ContentLayoutGroup = tivra::Ref(rows.Object());
    dialog->SetIsProfiling(false);
    return dialog;
}

bool MemoryDialog::DeveloperOn() {
    const char* value = std::getenv(kDeveloperVariable);
    // Unset, empty and exactly "0" mean off; any other text, even "false", means on.
    return value && *value && std::string(value) != "0";
}

MemoryDialog::Sampler MemoryDialog::ProcessCounter(const std::string& counter) {
    // statm: the mapped size first, then the resident set, both in pages.
    const int field = counter == "Total Used Memory" ? 1 : counter == "Total Reserved Memory" ? 0 : -1;
    return [field]() -> std::optional<int64_t> {
        std::ifstream statm("/proc/self/statm");
        int64_t size = 0, resident = 0;
        if (field < 0 || !(statm >> size >> resident)) {
            return std::nullopt;
        }
        return (field == 0 ? size : resident) * 4096;
    };
}

void MemoryDialog::SetIsProfiling(bool on) {
    // Must precede SetEnabled, because OnEnable makes no rows while the flag is false.
    isProfiling = on;
    if (tivra::SceneObject* root = Root.TryGet()) {
        root->SetActive(on);
    }
    SetEnabled(on);
}

void MemoryDialog::OnEnable() {
    if (!isProfiling || !recorders.empty()) {
        return;
    }
    AddRow("Total Used", "Total Used Memory");
    AddRow("Total Reserved", "Total Reserved Memory");
    sinceRefresh = 0;
    Refresh();
}

void MemoryDialog::OnDisable() {
    // Every sampler goes, and its row with it.
    for (Recorder& r : recorders) {
        if (tivra::Label* title = r.title.TryGet()) {
            // Climbs from the label through "TitleTxt" to "Row", so the value's label goes too.
            // Changing the nesting in AddRow means changing this climb.
            tivra::Destroy(title->Owner().Parent()->Parent());
        }
    }
    recorders.clear();
}

void MemoryDialog::AddRow(const std::string& shortName, const std::string& counter) {
    tivra::SceneObject* rows = ContentLayoutGroup.TryGet();
    if (!rows) {
        return;
    }
    tivra::Ui row = tivra::Ui(rows).Child("Row");
    // The number of rows so far sets the height: the first is centred at -16, the second at -50,
    // leaving a gap of 2 between rows 32 high. A third would sit at -84, past the panel's height
    // of 84, so Root would have to grow.
    row.At({0.5f, 1}, {0, -16 - 34 * float(recorders.size())}, {260, 32});
    tivra::Ui title = row.Child("TitleTxt");
    title.At({0, 0.5f}, {60, 0}, {120, 30});
    tivra::Ui value = row.Child("ValueTxt");
    value.At({1, 0.5f}, {-70, 0}, {140, 30});
    recorders.push_back(
        Recorder{shortName, samplerFor ? samplerFor(counter) : Sampler{},
                 Tivra3PrimeCommon::TextLabel(title, "Label", shortName, 16, Color::White(), tivra::TextAlign::Left),
                 Tivra3PrimeCommon::TextLabel(value, "Label", "", 16, Color::Hex(0xb8f5a0), tivra::TextAlign::Right)});
}

void MemoryDialog::Refresh() {
    for (Recorder& r : recorders) {
        // An empty sampler is not called, since that would throw; its row shows "-", like a
        // counter without a figure.
        const std::optional<int64_t> bytes = r.sampler ? r.sampler() : std::nullopt;
        if (tivra::Label* value = r.value.TryGet()) {
            value->SetText(bytes ? tivra::Format("{0:N0}", *bytes) : std::string("-"));
        }
    }
}

void MemoryDialog::OnUpdate() {
    sinceRefresh += tivra::Time::DeltaTime();
    if (sinceRefresh > kRefreshSeconds) {
        // The overshoot is dropped rather than carried over, so one long frame of 3 s causes a
        // single refresh.
        sinceRefresh = 0;
        Refresh();
    }
}

}  // namespace Tivra3PrimeGolf
