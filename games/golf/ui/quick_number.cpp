/*
 * Shows an integer by switching prepared digit objects on and off. Build makes a template digit
 * and GenerateDigits copies its look into ten objects for each column. SetNumber then asks
 * DigitShown which digit each column lights. Changing NumDigits or Width later has no effect on
 * the columns until GenerateDigits runs again.
 */
#include "games/golf/ui/quick_number.h"

#include <cstdlib>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeGolf {

QuickNumber* QuickNumber::Build(tivra::Ui area, int numDigits, float width, float size, tivra::Color color) {
    auto* q = area.Object()->AddComponent<QuickNumber>();
    q->NumDigits = numDigits;
    q->Width = width;
    tivra::Ui digit = area.Child("Digit");
    digit.At({0.5f, 0.5f}, {0, 0}, {width, size * 1.2f});
    Tivra3PrimeCommon::TextLabel(digit, "Label", "0", size, color, tivra::TextAlign::Center);
    q->FirstDigit = tivra::Ref(digit.Object());
    q->FirstDigitRt = tivra::Ref(&digit.Rect());
    // Runs last because it reads the template, the column count and the width set above.
    q->GenerateDigits();
    return q;
}

void QuickNumber::GenerateDigits() {
    tivra::SceneObject* first = FirstDigit.TryGet();
    const tivra::RectTransform* firstRt = FirstDigitRt.TryGet();
    const tivra::Label* firstLabel = first ? first->GetComponentInChildren<tivra::Label>(true) : nullptr;
    // Everything is checked before the old digits are destroyed, so a failed call leaves the
    // existing columns as they were.
    if (!first || !firstRt || !firstLabel || !first->Parent() || NumDigits < 1) {
        return;
    }
    for (const auto& d : Digits) {
        if (tivra::SceneObject* o = d.TryGet()) {
            tivra::Destroy(o);
        }
    }
    Digits.clear();
    first->SetActive(false);
    tivra::Ui parent(first->Parent());
    for (int i = 0; i < NumDigits; ++i) {
        for (int j = 0; j < 10; ++j) {
            tivra::Ui digit = parent.Child("digit_" + std::to_string(i) + "_" + std::to_string(j));
            // Columns are centred on the parent and run right to left: three of width 40 stand at
            // x = 40, 0 and -40.
            digit.At({0.5f, 0.5f}, {Width * ((float(NumDigits) - 1) * 0.5f - float(i)), firstRt->anchoredPosition.y},
                     firstRt->sizeDelta);
            auto label = Tivra3PrimeCommon::TextLabel(digit, "Label", std::to_string(j), firstLabel->style.size,
                                                      firstLabel->style.color, tivra::TextAlign::Center);
            // The label was given only the template's size and colour; this carries over the rest
            // of its style.
            label->style = firstLabel->style;
            digit.Object()->SetActive(false);
            Digits.push_back(tivra::Ref(digit.Object()));
        }
    }
    // The new digits are all hidden, so the kept number has to be lit again.
    SetNumber(number);
}

int QuickNumber::DigitShown(long long value, int column, int numDigits) {
    const long long magnitude = value < 0 ? -value : value;
    bool leading = true;
    int shown = -1;
    for (int i = numDigits - 1; i >= column; --i) {
        long long p = 1;
        for (int k = 0; k < i && p <= magnitude; ++k) {
            p *= 10;
        }
        const int d = p > magnitude && i > 0 ? 0 : int((magnitude / p) % 10);
        // For 42 in three columns, column 2 gives 0 and stays blank, then 4 and 2 show. The i != 0
        // test makes a plain 0 light its units column. Digits beyond the columns are dropped: 1234
        // shows as 234.
        leading = leading && d == 0 && i != 0;
        shown = leading ? -1 : d;
    }
    return shown;
}

void QuickNumber::SetNumber(int value) {
    if (NumDigits < 1 || int(Digits.size()) < NumDigits * 10) {
        return;
    }
    number = value;
    for (int i = 0; i < NumDigits; ++i) {
        const int d = DigitShown(value, i, NumDigits);
        for (int j = 0; j < 10; ++j) {
            if (tivra::SceneObject* o = Digits[size_t(i * 10 + j)].TryGet()) {
                // A blank column has d = -1, which matches no j, so all ten of its digits go dark.
                o->SetActive(j == d);
            }
        }
    }
}

float QuickNumber::PreferredHeight() const {
    const tivra::RectTransform* rt = FirstDigitRt.TryGet();
    return rt ? rt->sizeDelta.y : 0.0f;
}

}  // namespace Tivra3PrimeGolf
