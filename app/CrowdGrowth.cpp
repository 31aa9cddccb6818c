/*
 * Enlarges the crews inside the loaded level templates, not in a running scene, so it has to run
 * before the scene is loaded. The level list is found through the scene's own template, and the
 * crew in each level gets copies of one member template. Load errors thrown on the way become an
 * error text, and the option wrapper prints that text for the command line.
 */
#include "CrowdGrowth.h"

#include <cstdio>

#include "Options.h"
#include "crowd/Crew.h"
#include "crowd/Player.h"
#include "engine/object/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/LevelContainer.h"

namespace {
constexpr const char* kMemberTemplate = "prefabs/character_team.json";
constexpr int kColumns = 16;      // keeps the block inside the narrowest start corridor
constexpr float kSpacing = 0.7f;  // a little more than a member's width
constexpr float kFirstRow = -5.0f;
// The added members stay in the team however far the crowd spreads.
constexpr float kNeverUnrecruit = 1000.0f;

void AddMembers(engine::World& world, const engine::GameObject& memberTemplate, Crew& crew, int members) {
  engine::Transform& crewTransform = crew.GetTransform();
  // Stays null when the crew has no child of that name. The mass is then left alone and the
  // members get an empty reference.
  engine::Transform* anchor = nullptr;
  for (engine::Transform* child : crewTransform.Children()) {
    if (child->GetGameObject().Name() == "Anchor") anchor = child;
  }
  if (auto* body = anchor ? anchor->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr) {
    // The body gains one unit of mass per added member, so 20 members turn a mass of 5 into 25.
    body->SetMass(body->Mass() + static_cast<float>(members));
  }
  for (int i = 0; i < members; ++i) {
    engine::GameObject* member = world.InstantiateTemplate(memberTemplate, &crewTransform);
    // Centres the row on zero. Member 17 is in column 1, row 1: 1 - 7.5 = -6.5, so x is -4.55 and
    // z is -5 + 0.7 = -4.3.
    const float column = static_cast<float>(i % kColumns) - (kColumns - 1) * 0.5f;
    member->GetTransform().SetLocalPosition(
        {column * kSpacing, 0, kFirstRow + static_cast<float>(i / kColumns) * kSpacing});
    if (auto* player = member->GetComponent<Player>()) {
      player->moveCrowd = engine::Ref<engine::Transform>(anchor);
      player->distanceToUnrecruit = kNeverUnrecruit;
      // The crew has its own list of players besides the transform tree, so a new member must be
      // entered in both.
      crew.players.emplace_back(player);
    }
  }
}
}  // namespace

bool GrowCrowds(engine::World& world, const std::string& scene, int members, std::string& error) {
  try {
    const engine::GameObject& memberTemplate = world.GetSystem<engine::TemplateLibrary>().Get(kMemberTemplate);
    const LevelContainer* container = nullptr;
    for (const auto& root : world.GetSystem<engine::TemplateLibrary>().GetScene("scenes/" + scene + ".json")) {
      // The first root with a level container wins; the check on `container` stops later roots
      // from replacing it.
      if (root && !container) container = root->GetComponentInChildren<LevelContainer>(true);
    }
    if (!container || container->Levels.empty()) {
      error = "the scene \"" + scene + "\" has no level list to add a crowd to";
      return false;
    }
    // Levels handled before a failing one keep their new members, so callers must give up on false
    // and not load the scene.
    for (const engine::Prefab& level : container->Levels) {
      Crew* crew = level.Get() ? level.Get()->GetComponentInChildren<Crew>(true) : nullptr;
      if (!crew) {
        error = "level " + level.Path() + " has no crew to add a crowd to";
        return false;
      }
      AddMembers(world, memberTemplate, *crew, members);
    }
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
