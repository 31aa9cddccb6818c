#pragma once
// Interfaces a UI component implements to hear the pointer. The event system
// finds them on the topmost graphic under the pointer or on its nearest parent
// that has one; only components that are active and enabled hear them.
#include "engine/ui/PointerEventData.h"

namespace engine {

/// The pointer went down over this element.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// The pointer that went down over this element came up (anywhere).
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// The pointer went down and came up again over this element.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

/// The pointer that went down over this element moved while held.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
