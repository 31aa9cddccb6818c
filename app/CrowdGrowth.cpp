#include "CrowdGrowth.h"

#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "Options.h"
#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "engine/object/EventRegistry.h"
#include "engine/object/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/LevelContainer.h"
#include "game/Runtime.h"

namespace {
constexpr const char* kMemberTemplate = "prefabs/character_team.json";
constexpr int kColumns = 16;      // keeps the block inside the narrowest start corridor
constexpr float kSpacing = 0.7f;  // a little more than a member's width
constexpr float kFirstRow = -5.0f;
// The added members stay in the team however far the crowd spreads.
constexpr float kNeverUnrecruit = 1000.0f;

engine::Transform* AnchorOf(Crew& crew) {
  for (engine::Transform* child : crew.GetTransform().Children()) {
    if (child->GetGameObject().Name() == "Anchor") return child;
  }
  return nullptr;
}

/// The level template that carries the added members, and how to take them off again.
struct GrownLevel {
  int members = 0;
  std::vector<engine::Ref<Crew>> crews;  // one per level template, in level order
  size_t grown = SIZE_MAX;
  std::vector<engine::Ref<engine::GameObject>> added;
  engine::Subscription spawning;

  void Grow(engine::World& world, size_t level) {
    if (level == grown || level >= crews.size() || !crews[level]) return;
    Shrink(world);
    Crew& crew = *crews[level];
    engine::Transform* anchor = AnchorOf(crew);
    if (auto* body = anchor ? anchor->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr) {
      body->SetMass(body->Mass() + static_cast<float>(members));
    }
    const engine::GameObject& memberTemplate = world.GetSystem<engine::TemplateLibrary>().Get(kMemberTemplate);
    for (int i = 0; i < members; ++i) {
      engine::GameObject* member = world.InstantiateTemplate(memberTemplate, &crew.GetTransform());
      const float column = static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f;
      member->GetTransform().SetLocalPosition(
          {column * kSpacing, 0, kFirstRow + static_cast<float>(i / kColumns) * kSpacing});
      if (auto* player = member->GetComponent<Player>()) {
        player->moveCrowd = engine::Ref<engine::Transform>(anchor);
        player->distanceToUnrecruit = kNeverUnrecruit;
        crew.players.emplace_back(player);
      }
      added.emplace_back(member);
    }
    grown = level;
  }

  void Shrink(engine::World& world) {
    if (grown >= crews.size() || !crews[grown]) return;
    Crew& crew = *crews[grown];
    std::unordered_set<const engine::GameObject*> ours;
    for (const engine::Ref<engine::GameObject>& member : added) ours.insert(member.Get());
    std::erase_if(crew.players, [&ours](const engine::Ref<Player>& player) {
      return player && ours.count(&player->GetGameObject());
    });
    engine::Transform* anchor = AnchorOf(crew);
    if (auto* body = anchor ? anchor->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr) {
      body->SetMass(body->Mass() - static_cast<float>(members));
    }
    for (const engine::Ref<engine::GameObject>& member : added) world.DestroyImmediate(member.Get());
    added.clear();
    grown = SIZE_MAX;
  }
};
}  // namespace

bool GrowCrowds(engine::World& world, const std::string& scene, int members, std::string& error) {
  try {
    world.GetSystem<engine::TemplateLibrary>().Get(kMemberTemplate);
    const LevelContainer* container = nullptr;
    for (const auto& root : world.GetSystem<engine::TemplateLibrary>().GetScene("scenes/" + scene + ".json")) {
      if (root && !container) container = root->GetComponentInChildren<LevelContainer>(true);
    }
    if (!container || container->Levels.empty()) {
      error = "the scene \"" + scene + "\" has no level list to add a crowd to";
      return false;
    }
    GrownLevel& grown = world.Service<GrownLevel>();
    grown.members = members;
    grown.crews.clear();
    for (const engine::Prefab& level : container->Levels) {
      Crew* crew = level.Get() ? level.Get()->GetComponentInChildren<Crew>(true) : nullptr;
      if (!crew) {
        error = "level " + level.Path() + " has no crew to add a crowd to";
        return false;
      }
      grown.crews.emplace_back(crew);
    }
    // Raised once the level is chosen and before its template is cloned.
    grown.spawning = Runtime::OnSpawnLevel().Subscribe(&grown, [&world, &grown] {
      if (const auto* runtime = world.FindObjectOfType<Runtime>())
        grown.Grow(world, static_cast<size_t>(runtime->levelId));
    });
    return true;
  } catch (const engine::LoadError& failure) {
    error = failure.what();
    return false;
  }
}

bool ApplyCrowdOption(engine::World& world, const Options& options) {
  if (options.crowd <= 0) return true;
  std::string error;
  if (GrowCrowds(world, options.scene, options.crowd, error)) return true;
  std::fprintf(stderr, "throng: --crowd: %s\n", error.c_str());
  return false;
}
