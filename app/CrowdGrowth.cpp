#include "CrowdGrowth.h"

#include <cstdio>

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
#include "game/LevelTeamEvents.h"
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

/// Adds the members to the crew of each level as it is spawned, live, so no
/// level template carries them: a template and its live copy would hold every
/// added member twice.
struct GrownLevel {
  int members = 0;
  engine::Subscription spawned;

  void Grow(engine::World& world) const {
    Crew* crew = world.FindObjectOfType<Crew>();
    if (!crew) return;
    engine::Transform* anchor = AnchorOf(*crew);
    if (auto* body = anchor ? anchor->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr) {
      body->SetMass(body->Mass() + static_cast<float>(members));
    }
    const engine::GameObject& memberTemplate = world.GetSystem<engine::TemplateLibrary>().Get(kMemberTemplate);
    for (int i = 0; i < members; ++i) {
      engine::GameObject* member = engine::Instantiate(memberTemplate, &crew->GetTransform());
      const float column = static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f;
      member->GetTransform().SetLocalPosition(
          {column * kSpacing, 0, kFirstRow + static_cast<float>(i / kColumns) * kSpacing});
      if (auto* player = member->GetComponent<Player>()) {
        player->moveCrowd = engine::Ref<engine::Transform>(anchor);
        player->distanceToUnrecruit = kNeverUnrecruit;
        crew->players.emplace_back(player);
        // The crew counted its team as it woke, before these came.
        if (player->_characterType == CharacterType::playerTeam) crew->currentPlayers.emplace_back(player);
      }
    }
    // Counted anew, as the crew counted them when it woke: the counter and the level's characters.
    Crew::OnUpdateCurrentPlayers().Invoke(static_cast<int>(crew->currentPlayers.size()));
    LevelTeamEvents::OnSetPlayersCount().Invoke(static_cast<int>(crew->players.size()));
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
    for (const engine::Prefab& level : container->Levels) {
      if (!level.Get() || !level.Get()->GetComponentInChildren<Crew>(true)) {
        error = "level " + level.Path() + " has no crew to add a crowd to";
        return false;
      }
    }
    GrownLevel& grown = world.Service<GrownLevel>();
    grown.members = members;
    grown.spawned = Runtime::OnLevelSpawned().Subscribe(&grown, [&world, &grown] { grown.Grow(world); });
    return true;
  } catch (const engine::LoadError& failure) {
    error = failure.what();
    return false;
  }
}

bool ApplyCrowdOption(engine::World& world, const Options& options) {
  // Zero is the default and means the flag was not given, which counts as success.
  if (options.crowd <= 0) return true;
  std::string error;
  if (GrowCrowds(world, options.scene, options.crowd, error)) return true;
  std::fprintf(stderr, "throng: --crowd: %s\n", error.c_str());
  return false;
}
