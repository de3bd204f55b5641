#pragma once
// A number shown with prepared digits: ten labels a column, one of them lit, so that a number that changes every
// frame lays out no text. Column 0 is the units, on the right; leading zeros show nothing, and the units always
// show a digit. A digit display has no sign: a negative number shows its magnitude.

#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace tivra {
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class QuickNumber : public tivra::Component {
public:
    // The digit every column is made from (a label), hidden once the columns are made.
    tivra::Ref<tivra::SceneObject> FirstDigit;
    tivra::Ref<tivra::RectTransform> FirstDigitRt;
    int NumDigits = 3;
    float Width = 40;  // a column's width
    // Column i, digit j at i * 10 + j.
    std::vector<tivra::Ref<tivra::SceneObject>> Digits;

    // A display of `numDigits` columns in `area`, its digits `size` high in `color`.
    static QuickNumber* Build(tivra::Ui area, int numDigits, float width, float size, tivra::Color color);
    // Makes the columns from the template: every digit of each column at its column's place, the template hidden.
    void GenerateDigits();

    int Number() const { return number; }
    // Shows a number; nothing happens while the columns are not all made.
    void SetNumber(int value);
    // The digit lit in a column of a number, or -1 for a blank leading column.
    static int DigitShown(long long value, int column, int numDigits);

    float PreferredWidth() const { return Width * float(NumDigits); }
    float PreferredHeight() const;

private:
    int number = 0;
};

}  // namespace Tivra3PrimeGolf
