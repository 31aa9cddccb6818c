#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The parameter dictionary of an analytics event: string keys in insertion
/// order, each value keeping its type (32-bit integer, 32-bit float or string).
/// Setting a key again replaces its value in place.
class AnalyticsParameters {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  struct Entry {
    std::string key;
    Value value;
  };

  AnalyticsParameters& Set(std::string key, int32_t value) { return Put(std::move(key), value); }
  AnalyticsParameters& Set(std::string key, float value) { return Put(std::move(key), value); }
  AnalyticsParameters& Set(std::string key, std::string value) { return Put(std::move(key), std::move(value)); }
  AnalyticsParameters& Set(std::string key, const char* value) { return Put(std::move(key), std::string(value)); }

  const std::vector<Entry>& Entries() const { return entries_; }
  const Value* Find(std::string_view key) const;
  bool Empty() const { return entries_.empty(); }

  /// A JSON object in insertion order: integers as JSON integers, floats always
  /// with a fraction or exponent (3 as 3.0), strings as strings.
  nlohmann::ordered_json ToJson() const;
  /// A float as the shortest decimal that reads back as it (0.1f as 0.1, not 0.10000000149).
  static double Decimal(float value);

 private:
  AnalyticsParameters& Put(std::string key, Value value);
  std::vector<Entry> entries_;
};

}  // namespace engine
