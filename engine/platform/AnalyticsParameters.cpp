/*
 * Keeps an event's parameters in a flat list scanned by key, so a replaced value stays in its
 * first position, and writes the list out as JSON in that order.
 */
#include "engine/platform/AnalyticsParameters.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

// Goes through text because widening would expose the float's binary error: 0.3f prints as "0.3"
// and reads back as the double 0.3, not 0.30000001192. Infinities and NaN, which JSON cannot
// express, become 0.
double AnalyticsParameters::Decimal(float value) {
  if (!std::isfinite(value)) return 0.0;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double result = 0;
  std::from_chars(text, written.ptr, result);
  return result;
}

AnalyticsParameters& AnalyticsParameters::Put(std::string key, Value value) {
  for (Entry& entry : entries_) {
    if (entry.key == key) {
      entry.value = std::move(value);
      return *this;
    }
  }
  entries_.push_back({std::move(key), std::move(value)});
  return *this;
}

// The pointer aims into the list, so adding a new key later may invalidate it.
const AnalyticsParameters::Value* AnalyticsParameters::Find(std::string_view key) const {
  for (const Entry& entry : entries_) {
    if (entry.key == key) return &entry.value;
  }
  return nullptr;
}

nlohmann::ordered_json AnalyticsParameters::ToJson() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const Entry& entry : entries_) {
    if (const auto* integer = std::get_if<int32_t>(&entry.value)) {
      object[entry.key] = *integer;
    } else if (const auto* real = std::get_if<float>(&entry.value)) {
      object[entry.key] = Decimal(*real);
    } else {
      object[entry.key] = std::get<std::string>(entry.value);
    }
  }
  return object;
}

}  // namespace engine
