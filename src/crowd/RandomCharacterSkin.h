#pragma once
#include <cstdint>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Fields.h"
#include "engine/object/GameObject.h"

/// Shows one randomly chosen head and one back part.
class RandomCharacterSkin : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> headSkin;
  std::vector<engine::Ref<engine::GameObject>> backSkin;
  int32_t skinId = 0;

  void Fields(engine::FieldVisitor& f) override { f("headSkin", headSkin)("backSkin", backSkin); }

  /// Shows the given head or back part instead of the random one; an index out of the list changes nothing.
  void WearHead(int index) { Wear(headSkin, index); }
  void WearBack(int index) { Wear(backSkin, index); }

 protected:
  void Awake() override;

 private:
  void ChooseOne(const std::vector<engine::Ref<engine::GameObject>>& skins);
  void Wear(const std::vector<engine::Ref<engine::GameObject>>& skins, int index);
};
