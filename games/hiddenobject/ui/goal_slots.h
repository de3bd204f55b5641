#pragma once
// Lays out the goal slots under a layout root: its shown children in rows of at most `columns` square cells, each
// row centred, the rows centred on the root's middle. With `balanced` the rows hold as even a share as they can
// (seven goals in rows of six stand four and three, not six and one).

#include "engine/scene/component.h"

namespace Tivra3PrimeHiddenObject {

class GoalSlotsLayout : public tivra::Component {
public:
    int columns = 6;
    float cellSize = 62;
    float gap = 4;     // between the cells of a row
    float rowGap = 4;  // between rows
    bool balanced = false;

    // Places the shown children now; also done every frame.
    void Arrange();
    // How many rows `count` slots take.
    int Rows(int count) const;

protected:
    void OnUpdate() override { Arrange(); }
};

}  // namespace Tivra3PrimeHiddenObject
