#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace bulwark {

class FieldSet;

// Lays the active children of its rectangle out in rows of `constraintCount` cells, from the
// top-left corner, in child order. Children waiting to be destroyed take no cell.
class GridLayoutGroup : public Component {
public:
    Vector2 cellSize{200, 200};
    Vector2 spacing{20, 20};
    Vector2 padding{0, 0};  // from the left and from the top
    int32_t constraintCount = 3;

    void Reflect(FieldSet& f);
    void LateUpdate() override;

    // Places the children now (also done after every frame's updates).
    void Layout();
};

}  // namespace bulwark
