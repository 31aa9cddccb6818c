#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/ui/Text.h"
#include "ui/WorldLabel.h"

/// A "+N" or "−N" that rises from a point of the world and fades, then goes.
class FloatingNumber : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<WorldLabel> place;
  /// Metres it rises over its life.
  float rise = 1.5f;
  float seconds = 1.0f;

  /// Shows `caption` from `point` on; `growing` picks the colour.
  void Show(const engine::Vec3& point, const std::string& caption, bool growing);
  /// The text for a change of `change`: "+12", "−3".
  static std::string Caption(int change);

  void Fields(engine::FieldVisitor& f) override { f("text", text)("place", place)("rise", rise)("seconds", seconds); }

 protected:
  void Update() override;

 private:
  engine::Vec3 start_{0, 0, 0};
  float age_ = 0;
};
