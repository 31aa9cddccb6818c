/*
 * Loads level files one after another into a single world and gathers every problem as a line of
 * text. Each level is parsed, checked for the parts a play needs, checked for gaps in its floor,
 * then destroyed before the next one is read. An empty list means that no check found a problem.
 */
#include "validate/LevelValidator.h"

#include "crowd/Crew.h"
#include "crowd/CrowdMoveController.h"
#include "crowd/Finish.h"
#include "crowd/LastFightTrigger.h"
#include "crowd/Player.h"
#include "engine/object/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/TemplateLoader.h"
#include "game/AutoplayRoute.h"
#include "level/BankDoor.h"
#include "validate/FloorGaps.h"

namespace {

template <class T>
bool Has(const engine::GameObject& level) {
  return level.GetComponentInChildren<T>(true) != nullptr;
}

// Goes on after a missing part, so one run reports all that the level lacks.
void CheckContent(const engine::GameObject& level, const std::string& file, std::vector<std::string>& problems) {
  auto require = [&](bool present, const char* what) {
    if (!present) problems.push_back(file + ": /: the level has no " + what);
  };
  require(Has<Crew>(level), "team manager (Crew)");
  require(Has<CrowdMoveController>(level), "crowd anchor (CrowdMoveController)");
  require(Has<BankDoor>(level), "bank door");
  require(Has<LastFightTrigger>(level), "last-fight trigger");
  require(Has<Finish>(level), "finish");
  const auto* route = level.GetComponentInChildren<AutoplayRoute>(true);
  // A route without waypoints is reported in the same words as no route at all.
  require(route && !route->waypoints.empty(), "autoplay route (AutoplayRoute with waypoints)");
  // A missing Crew is already reported above, so its players are checked only when there is one.
  // Null entries are skipped, and an empty list counts as no team member.
  if (const Crew* crew = level.GetComponentInChildren<Crew>(true)) {
    bool team = false;
    for (const auto& player : crew->players)
      team = team || (player && player->_characterType == CharacterType::playerTeam);
    if (!team) problems.push_back(file + ": /Crew/players: no team member to start with");
  }
}

}  // namespace

std::vector<std::string> ValidateLevels(const std::vector<std::string>& files) {
  std::vector<std::string> problems;
  engine::World world;
  for (const std::string& file : files) {
    // A file that fails to load adds its error as a problem, and the files after it are still
    // checked.
    try {
      const std::string text = engine::Assets::ReadFile(file, file);
      engine::GameObject* level = engine::TemplateLoader::ParseTemplate(world, text, file);
      CheckContent(*level, file, problems);
      CheckFloorGaps(*level, file, problems);
      world.DestroyImmediate(level);
    } catch (const engine::LoadError& error) {
      problems.emplace_back(error.what());
    }
  }
  return problems;
}
