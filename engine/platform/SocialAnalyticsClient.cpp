/*
 * Turns each app event into one JSON line and appends it to a file straight away, with no buffer
 * in between. Initialize must be called first in each world, since the flag lives in that world's
 * client.
 */
#include "engine/platform/SocialAnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "engine/object/World.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/JsonLinesFile.h"
#include "engine/platform/Log.h"

namespace engine {

// One client per running world: a new world (a new run of the game) starts afresh.
SocialAnalyticsClient& SocialAnalyticsClient::Instance() { return World::Current().Service<SocialAnalyticsClient>(); }

std::filesystem::path SocialAnalyticsClient::File() {
  return DataDirectory::Get() / "analytics" / "social_events.jsonl";
}

void SocialAnalyticsClient::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                        const AnalyticsParameters& parameters) {
  if (!initialized_) {
    Log::Warning("social analytics: event \"" + name + "\" logged before Initialize; dropped");
    return;
  }
  nlohmann::ordered_json line;
  line["event"] = name;
  // Tests for presence, not value, so a given 0 is still written.
  if (valueToSum) line["valueToSum"] = AnalyticsParameters::Decimal(*valueToSum);
  line["parameters"] = parameters.ToJson();
  // Invalid UTF-8 in the text is replaced instead of making dump throw.
  JsonLinesFile::Append(File(), {line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)});
}

}  // namespace engine
