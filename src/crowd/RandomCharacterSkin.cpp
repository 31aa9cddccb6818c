/*
 * Picks one object from each of two lists by switching the whole list off and one entry on. Both
 * lists write skinId, so after Awake it holds the back index unless backSkin is empty.
 */
#include "crowd/RandomCharacterSkin.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Random.h"

THRONG_COMPONENT(RandomCharacterSkin, RandomCharacterSkin);

void RandomCharacterSkin::Awake() {
  ChooseOne(headSkin);
  ChooseOne(backSkin);
}

void RandomCharacterSkin::ChooseOne(const std::vector<engine::Ref<engine::GameObject>>& skins) {
  if (skins.empty()) return;
  for (const auto& skin : skins) {
    if (skin) skin->SetActive(false);
  }
  skinId = engine::Random::Range(0, static_cast<int>(skins.size()));
  // A null entry can be drawn too; the whole list then stays hidden.
  if (const auto& chosen = skins[static_cast<size_t>(skinId)]) chosen->SetActive(true);
}

void RandomCharacterSkin::Wear(const std::vector<engine::Ref<engine::GameObject>>& skins, int index) {
  if (index < 0 || index >= static_cast<int>(skins.size())) return;
  for (const auto& skin : skins) {
    if (skin) skin->SetActive(false);
  }
  skinId = index;
  if (const auto& worn = skins[static_cast<size_t>(index)]) worn->SetActive(true);
}
