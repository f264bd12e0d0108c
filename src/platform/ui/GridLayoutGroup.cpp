/*
 * Places child rectangles in a grid after each frame's updates, overwriting their anchors, pivot,
 * size and position, so values set on them elsewhere don't last.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

void GridLayoutGroup::LateUpdate() { Layout(); }

void GridLayoutGroup::Layout() {
    const GameObject& self = GetGameObject();
    const int32_t columns = std::max<int32_t>(1, constraintCount);
    // Counts placed children, not child indices, so skipped ones leave no gap.
    int32_t cell = 0;
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        GameObject& child = self.Child(i);
        if (!child.ActiveSelf() || child.IsDestroyQueued()) continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;
        const int32_t column = cell % columns, row = cell / columns;
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->sizeDelta = cellSize;
        // The y axis points up, so rows go negative. With the default sizes and 3 columns, cell 4
        // is column 1, row 1, at (220, -220).
        rect->SetAnchoredPosition({padding.x + column * (cellSize.x + spacing.x),
                                   -(padding.y + row * (cellSize.y + spacing.y))});
        ++cell;
    }
}

void GridLayoutGroup::Reflect(FieldSet& f) {
    f.Field("cellSize", cellSize);
    f.Field("spacing", spacing);
    f.Field("padding", padding);
    f.Field("constraintCount", constraintCount, FieldRange::AtLeast(1));
}

BULWARK_COMPONENT(GridLayoutGroup)

}  // namespace bulwark
