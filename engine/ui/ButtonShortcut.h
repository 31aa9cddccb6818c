#pragma once
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"

namespace engine {

/// Keys and gamepad buttons that click the button on the same object, as a
/// tap on its centre would: only while it can be used and nothing covers it
/// (a popup over the screen, a fade that has not shown it yet). A press clicks
/// at most one button: the first shortcut to see it takes it, so a screen that
/// opens on a key does not close again on the same press.
class ButtonShortcut : public Behaviour {
 public:
  std::vector<std::string> keys;            // KeyCode names: "Escape", "Return", ...
  std::vector<std::string> gamepadButtons;  // "South", "Start"

  void Fields(FieldVisitor& f) override { f("keys", keys)("gamepadButtons", gamepadButtons); }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool ReachableByTap() const;
};

}  // namespace engine
