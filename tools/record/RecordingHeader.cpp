/*
 * Turns the starting state of a play into named text fields and back. Now takes the state from the
 * stored preferences, WriteInto adds it to a recording, and Read parses it strictly, giving up at
 * the first fault with a message that names the source. The ranges Read accepts and the fields
 * WriteInto leaves out have to agree, or a written recording could not be replayed.
 */
#include "record/RecordingHeader.h"

#include <cerrno>
#include <cstdlib>

#include "engine/platform/Excerpt.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Version.h"

namespace {

// Accepts the text only if the number uses all of it: "12x" stops at the x and fails, and empty
// text fails because nothing was parsed. `out` is set only on success.
bool WholeNumber(const std::string& text, long long min, long long max, long long& out) {
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old error would otherwise reject a
  // good number.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace

RecordingHeader RecordingHeader::Now(uint64_t seed, const std::string& scene, int levels) {
  RecordingHeader header;
  header.version = engine::Version::Text();
  header.seed = seed;
  // With nothing stored yet, a play starts at level 1 with no money. `crowd` is not set here and
  // stays 0.
  header.level = engine::Prefs::HasKey("Level") ? engine::Prefs::GetInt("Level") : 1;
  header.money = engine::Prefs::HasKey("Money") ? engine::Prefs::GetInt("Money") : 0;
  header.scene = scene;
  header.levels = levels;
  return header;
}

void RecordingHeader::WriteInto(engine::InputRecording& recording) const {
  recording.Add("version", version);
  recording.Add("seed", std::to_string(seed));
  recording.Add("level", std::to_string(level));
  recording.Add("money", std::to_string(money));
  recording.Add("scene", scene);
  // Zero means absent for these two, and Read takes nothing below 1 for them, so a written 0 would
  // make the header unreadable.
  if (levels > 0) recording.Add("levels", std::to_string(levels));
  if (crowd > 0) recording.Add("crowd", std::to_string(crowd));
}

std::optional<RecordingHeader> RecordingHeader::Read(const engine::InputRecording& recording, const std::string& source,
                                                     std::string& error) {
  RecordingHeader header;
  for (const engine::InputRecording::Field& field : recording.header) {
    const std::string at = source + ":" + std::to_string(field.line) + ": ";
    long long value = 0;
    // Parses the current field into `value`, or fills `error` with the field's line and the
    // allowed range. A field that occurs twice keeps its last value.
    auto number = [&](long long min, long long max) {
      if (WholeNumber(field.value, min, max, value)) return true;
      error = at + "field " + field.name + ": '" + engine::Excerpt(field.value) + "' is not a whole number from " +
              std::to_string(min) + " to " + std::to_string(max);
      return false;
    };
    if (field.name == "version") {
      header.version = field.value;
    } else if (field.name == "scene") {
      header.scene = field.value;
    } else if (field.name == "seed") {
      if (!number(0, INT64_MAX)) return std::nullopt;
      header.seed = static_cast<uint64_t>(value);
    } else if (field.name == "level") {
      if (!number(1, kMaxLevel)) return std::nullopt;
      header.level = static_cast<int>(value);
    } else if (field.name == "money") {
      if (!number(0, INT32_MAX)) return std::nullopt;
      header.money = static_cast<int>(value);
    } else if (field.name == "levels") {
      if (!number(1, 100000)) return std::nullopt;
      header.levels = static_cast<int>(value);
    } else if (field.name == "crowd") {
      if (!number(1, kMaxCrowd)) return std::nullopt;
      header.crowd = static_cast<int>(value);
    } else {
      error = at + "unknown header field '" + engine::Excerpt(field.name) +
              "' (version, seed, level, money, scene, screen, levels, crowd)";
      return std::nullopt;
    }
  }
  // Money, levels and crowd may be missing and then keep the struct's defaults. This message has
  // no line number, since an absent field has no line.
  for (const char* required : {"version", "seed", "level", "scene"}) {
    if (!recording.Find(required)) {
      error = source + ": missing header field " + std::string(required);
      return std::nullopt;
    }
  }
  return header;
}
