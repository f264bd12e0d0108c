#pragma once

#include "platform/ui/PointerEventData.h"

namespace bulwark {

// Interfaces a component implements (besides deriving from Component) to hear the UI's
// notifications about the primary pointer over its object's raycast targets or their children.
// Each notification goes to the nearest object, from the hit target up through its parents,
// that has an active and enabled component implementing it, and to every such component there.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Sent to the object that took the press, when the pointer is released (or a drag by another
// object begins).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A press and release over the same object, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

// Every frame the pointer moves during a drag. An object needs this one to be dragged at all.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace bulwark
