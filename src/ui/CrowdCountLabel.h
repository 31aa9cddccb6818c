#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/ui/Text.h"
#include "ui/WorldLabel.h"

/// The team's size over the middle of the crowd, in the first stage. It bumps
/// (grows for a moment, then settles) whenever the size changes.
class CrowdCountLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> shown;  // the label's object, hidden while there is no crowd to count
  engine::Ref<engine::Text> text;
  engine::Ref<WorldLabel> place;
  /// Metres above the tallest member.
  float height = 1.2f;
  float bumpScale = 1.4f;
  float bumpSeconds = 0.25f;

  void Fields(engine::FieldVisitor& f) override {
    f("shown", shown)("text", text)("place", place)("height", height)("bumpScale", bumpScale);
    f("bumpSeconds", bumpSeconds);
  }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void ShowCount(int count);
  int count_ = -1;
};
