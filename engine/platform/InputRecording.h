#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/Budgets.h"
#include "engine/platform/Input.h"

namespace engine {

/// One change of the input, applied just before frame `frame` (frames count
/// from 0, the first frame the world runs).
struct InputChange {
  enum class Kind { Move, Press, Release, KeyDown, KeyUp, PadDown, PadUp, Stick, FocusLost, FocusGained };
  uint64_t frame = 0;
  Kind kind = Kind::Move;
  Vec2 position{0, 0};       // Move; Press and Release when hasPosition; Stick: the left stick, -1..1
  bool hasPosition = false;  // the pointer moves there first
  KeyCode key = KeyCode::Space;
  GamepadButton button = GamepadButton::South;
  bool operator==(const InputChange&) const = default;
};

/// The input of a play as text, a line per change:
///   NAME VALUE...          header fields, before the first change
///   screen W H             the drawing surface the positions belong to (default 540 960)
///   F move X Y             the pointer moves to pixel (X, Y), origin bottom left
///   F press [X Y]          the pointer goes down (after moving to X, Y)
///   F release [X Y]        the pointer goes up (after moving to X, Y)
///   F key NAME down|up     a key (Space, E, Q, W, A, S, D, Left, Right, Up, Down, Escape, Return, P, F11)
///   F pad NAME down|up     a gamepad button (South, Start)
///   F stick X Y            the gamepad's left stick moves to (X, Y), each -1..1, +y up
///   F focus lost|gained    the window loses or regains the input focus
///   end F                  the play ran F frames; the last line
/// Frames never go backwards nor pass budget::kFrames; `#` starts a comment. The engine reads the
/// screen field itself and keeps the other header fields for the caller.
class InputRecording {
 public:
  struct Field {
    std::string name;
    std::string value;
    int line = 0;
    bool operator==(const Field&) const = default;
  };

  static constexpr size_t kMaxFileBytes = budget::kRecordingFileBytes;

  std::vector<Field> header;
  Vec2 screen{540, 960};
  std::vector<InputChange> changes;
  uint64_t end = 0;

  /// The header field called `name`, or null.
  const Field* Find(std::string_view name) const;
  /// Appends a header field.
  void Add(std::string name, std::string value);

  std::string Text() const;
  /// Reads a recording; on a fault returns nothing and sets `error` to
  /// "SOURCE:LINE: what is wrong".
  static std::optional<InputRecording> Parse(std::string_view text, const std::string& source, std::string& error);
  static std::optional<InputRecording> Load(const std::filesystem::path& file, std::string& error);
  /// Writes the text through a temporary file renamed over `file`.
  bool Save(const std::filesystem::path& file, std::string& error) const;

  bool operator==(const InputRecording&) const = default;
};

}  // namespace engine
