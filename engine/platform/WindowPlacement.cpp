/*
 * Loads and saves the window's place as a small JSON file, checking every field on the way in.
 * Load sorts failures into three: a missing file is silent, one that cannot be accessed stays put
 * with a warning, and one with unusable content is moved aside. Integer and Parse report bad
 * content by throwing, and Load turns that into an empty result, so a bad field costs only the
 * remembered place.
 */
#include "engine/platform/WindowPlacement.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Excerpt.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

int Integer(const nlohmann::json& root, const char* field, int low, int high) {
  // Checked first because indexing a const JSON object with a missing key is undefined behaviour.
  if (!root.contains(field)) throw std::runtime_error(std::string("\"") + field + "\" is missing");
  const nlohmann::json& value = root[field];
  if (!value.is_number_integer()) throw std::runtime_error(std::string("\"") + field + "\" is not an integer");
  // Unsigned values beyond the signed range are clamped rather than converted:
  // 18446744073709551615 would otherwise wrap to -1 and pass as a valid offset.
  const int64_t wide = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                           ? INT64_MAX
                           : value.get<int64_t>();
  if (wide < low || wide > high) {
    throw std::runtime_error(std::string("\"") + field + "\" is outside " + std::to_string(low) + ".." +
                             std::to_string(high));
  }
  // The bounds are ints, so the narrowing loses nothing after the range check.
  return static_cast<int>(wide);
}

// Returns a placement only when all five fields are valid; there is no partial result with
// defaults for the rest.
WindowPlacement Parse(const std::string& text) {
  const nlohmann::json root = nlohmann::json::parse(text);  // throws on malformed text
  if (!root.is_object()) throw std::runtime_error("the root is not an object");
  WindowPlacement placement;
  placement.x = Integer(root, "x", -WindowPlacement::kMaxOffset, WindowPlacement::kMaxOffset);
  placement.y = Integer(root, "y", -WindowPlacement::kMaxOffset, WindowPlacement::kMaxOffset);
  placement.width = Integer(root, "width", WindowPlacement::kMinSize, WindowPlacement::kMaxSize);
  placement.height = Integer(root, "height", WindowPlacement::kMinSize, WindowPlacement::kMaxSize);
  if (!root.contains("fullscreen") || !root["fullscreen"].is_boolean()) {
    throw std::runtime_error("\"fullscreen\" is not true or false");
  }
  placement.fullscreen = root["fullscreen"].get<bool>();
  return placement;
}

void SetAside(const std::filesystem::path& file, const std::string& reason) {
  std::error_code error;
  // A failed move comes back as an empty path with the cause in error, and either outcome goes
  // into the one warning.
  const std::optional<std::filesystem::path> aside = AtomicFile::SetAside(file, error);
  Log::Warning("window settings " + file.string() + " are unusable (" + reason + "); " +
               (aside ? "kept as " + aside->string() : "could not move them aside: " + error.message()) +
               ", opening the window at its default place");
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file) {
  // Runs before the read, so it happens even when there is no settings file.
  AtomicFile::RemoveStaleTemporaries(file);
  const BoundedFile::Result read = BoundedFile::Read(file, kMaxFileBytes);
  if (read.status == BoundedFile::Status::Missing) return std::nullopt;
  // These states say nothing about the content, so the file is not renamed as corrupt.
  if (read.status == BoundedFile::Status::Unreadable || read.status == BoundedFile::Status::NotRegular) {
    Log::Warning("window settings " + file.string() + " " + read.problem +
                 "; left as they are, opening the window at its default place");
    return std::nullopt;
  }
  try {
    // Any other failed read is thrown, to share the path of malformed content below.
    if (!read.Ok()) throw std::runtime_error(read.problem);
    return Parse(read.bytes);
  } catch (const std::exception& problem) {
    // Parser messages can quote text from the file, so the reason goes through Excerpt before it
    // is logged.
    SetAside(file, Excerpt(problem.what(), kQuotedMessageChars));
    return std::nullopt;
  }
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
  // The ordered variant writes the fields in the order they are assigned here.
  nlohmann::ordered_json root;
  root["x"] = x;
  root["y"] = y;
  root["width"] = width;
  root["height"] = height;
  root["fullscreen"] = fullscreen;
  std::string error;
  if (AtomicFile::Write(file, root.dump(2) + "\n", error)) return true;
  Log::Error("window settings: " + error);
  return false;
}

std::filesystem::path WindowPlacement::File() { return DataDirectory::Get() / "window.json"; }

}  // namespace engine
