/*
 * Turns an ordered JSON value into text with fixed number formatting. Level spreads the top-level
 * object over several lines and passes its arrays to Lines, which gives each element a line of its
 * own through Compact. Doubles go through whole hundredths here instead of the library's float
 * printing, and keys keep their insertion order because the type is ordered_json.
 */
#include "generator/LevelJsonWriter.h"

#include <cmath>
#include <cstdlib>

namespace LevelJsonWriter {

using Json = nlohmann::ordered_json;

void RoundNumbers(Json& value) {
  if (value.is_number_float()) {
    // llround takes halves away from zero, so 1.256 gives 126 and is stored as 1.26, while 2.999
    // gives 300 and becomes the integer 3. A tiny negative such as -0.004 ends as integer 0, with
    // no minus sign.
    const long long hundredths = std::llround(value.get<double>() * 100.0);
    if (hundredths % 100 == 0) {
      value = hundredths / 100;
    } else {
      value = static_cast<double>(hundredths) / 100.0;
    }
    return;
  }
  if (value.is_structured()) {
    for (Json& item : value) RoundNumbers(item);
  }
}

namespace {

std::string Number(const Json& value) {
  if (!value.is_number_float()) return value.dump();
  // The sign is read from the hundredths because the whole part can lose it: -0.5 gives -50, whole
  // 0, part 50, text "-0.5". One decimal is always written and the second only when it isn't zero,
  // so 2.05 stays "2.05".
  const long long hundredths = std::llround(value.get<double>() * 100.0);
  const long long whole = std::llabs(hundredths) / 100;
  const long long part = std::llabs(hundredths) % 100;
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(whole) + ".";
  text += static_cast<char>('0' + part / 10);
  if (part % 10 != 0) text += static_cast<char>('0' + part % 10);
  return text;
}

}  // namespace

std::string Compact(const Json& value) {
  if (value.is_object()) {
    std::string text = "{";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!first) text += ", ";
      first = false;
      text += Json(it.key()).dump() + ": " + Compact(it.value());
    }
    return text + "}";
  }
  if (value.is_array()) {
    std::string text = "[";
    for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + Compact(value[i]);
    return text + "]";
  }
  if (value.is_number()) return Number(value);
  return value.dump();
}

namespace {

std::string Lines(const Json& items, const std::string& indent) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    const Json& item = items[i];
    if (item.is_object() && item.contains("children")) {
      // An object with children (the crew) opens over several lines.
      Json head = item;
      // Works on a copy so the caller's level keeps its children, which are written last wherever
      // they stood in the object.
      head.erase("children");
      std::string open = Compact(head);
      // Drops the closing brace so the children can be appended inside the same object; "]}"
      // closes it later.
      open.pop_back();
      text += indent + open + ", \"children\": [\n" + Lines(item["children"], indent + "  ") + indent + "]}";
    } else {
      text += indent + Compact(item);
    }
    text += i + 1 < items.size() ? ",\n" : "\n";
  }
  return text;
}

}  // namespace

std::string Level(const Json& level) {
  std::string text = "{\n";
  bool first = true;
  for (auto it = level.begin(); it != level.end(); ++it) {
    if (!first) text += ",\n";
    first = false;
    text += "  " + Json(it.key()).dump() + ": ";
    if (it.value().is_array()) {
      text += "[\n" + Lines(it.value(), "    ") + "  ]";
    } else {
      text += Compact(it.value());
    }
  }
  return text + "\n}\n";
}

}  // namespace LevelJsonWriter
