/*
 * Converts a recorded play between a line-based text form and a list of frame-stamped changes.
 * Loading reads the file under a size limit and hands the text to the parser, which splits each
 * line into words and goes by the first one: a number starts a change, a name is a header field or
 * the end line. Saving builds the text in the order the parser demands (header, screen, changes,
 * end) and swaps it in by a rename. Parsing stops at the first problem and describes it in the
 * caller's error string.
 */
#include "engine/platform/InputRecording.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Budgets.h"
#include "engine/platform/Excerpt.h"
#include "engine/platform/WindowPlacement.h"

namespace engine {

namespace {

constexpr uint64_t kMaxFrame = budget::kFrames;
constexpr float kMaxScreen = static_cast<float>(WindowPlacement::kMaxSize);

// Everything from the first '#' is dropped before splitting, so a line holding just a comment
// yields no words, and a '#' cannot be part of a name or value.
std::vector<std::string> Words(std::string_view line) {
  if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

/// The first byte that has no place in a line of text (NUL, escapes, other controls but the tab), or npos.
size_t ControlByte(std::string_view line) {
  for (size_t at = 0; at < line.size(); ++at) {
    const auto byte = static_cast<unsigned char>(line[at]);
    // A carriage return passes only as the last byte, so files with CRLF line ends parse. Bytes
    // from 0x80 up pass too, which lets UTF-8 stand in header values.
    if ((byte < 0x20 && byte != '\t' && !(byte == '\r' && at + 1 == line.size())) || byte == 0x7f) return at;
  }
  return std::string_view::npos;
}

bool ParseFrame(const std::string& text, uint64_t& out) {
  // The ten-digit cap comes before the conversion because std::stoull throws on overflow.
  // "2160001" gets past it and is then refused by the range test, 2160000 being the last frame
  // allowed.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 10) return false;
  out = std::stoull(text);
  return out <= kMaxFrame;
}

// The whole word must be consumed, so "12px" fails at the 'p'. errno is cleared first because
// strtof sets it on overflow but does not reset it on success; "inf" and "nan", which strtof
// accepts, fall to the finite test.
bool ParseCoordinate(const std::string& text, float& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtof(text.c_str(), &end);
  return errno == 0 && end != text.c_str() && *end == '\0' && std::isfinite(out);
}

std::string FormatFloat(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));  // enough digits to read back every float
  return text;
}

/// Reads one change line; empty `error` on success.
InputChange ParseChange(const std::vector<std::string>& words, uint64_t frame, std::string& error) {
  // The caller guarantees a verb in words[1]; each branch checks the word count before it indexes
  // further. After an error the returned change may be half filled, so the caller must look at
  // `error` before using it.
  InputChange change;
  change.frame = frame;
  const std::string& verb = words[1];
  auto position = [&](size_t first) {
    if (!ParseCoordinate(words[first], change.position.x)) {
      error = "pointer x '" + Excerpt(words[first]) + "' is not a number";
    } else if (!ParseCoordinate(words[first + 1], change.position.y)) {
      error = "pointer y '" + Excerpt(words[first + 1]) + "' is not a number";
    }
  };
  if (verb == "move") {
    if (words.size() != 4) {
      error = "'move' needs X and Y (F move X Y)";
      return change;
    }
    position(2);
  } else if (verb == "press" || verb == "release") {
    change.kind = verb == "press" ? InputChange::Kind::Press : InputChange::Kind::Release;
    if (words.size() != 2 && words.size() != 4) {
      error = "'" + Excerpt(verb) + "' takes no position or X and Y (F " + Excerpt(verb) + " [X Y])";
      return change;
    }
    // The flag lets Text write a bare press back as bare, not as a press at the position's default
    // value.
    change.hasPosition = words.size() == 4;
    if (change.hasPosition) position(2);
  } else if (verb == "key" || verb == "pad") {
    if (words.size() != 4) {
      error = "'" + verb + "' needs a name and down or up (F " + verb + " NAME down|up)";
      return change;
    }
    if (verb == "key") {
      const auto key = InputSystem::KeyNamed(words[2]);
      if (!key) {
        error =
            "key '" + Excerpt(words[2]) + "' is not one of Space E Q W A S D Left Right Up Down Escape Return P F11";
        return change;
      }
      change.key = *key;
    } else {
      const auto button = InputSystem::GamepadButtonNamed(words[2]);
      if (!button) {
        error = "pad button '" + Excerpt(words[2]) + "' is not one of South Start";
        return change;
      }
      change.button = *button;
    }
    if (words[3] != "down" && words[3] != "up") {
      error = verb + " state '" + Excerpt(words[3]) + "' is neither down nor up";
      return change;
    }
    const bool down = words[3] == "down";
    if (verb == "key") {
      change.kind = down ? InputChange::Kind::KeyDown : InputChange::Kind::KeyUp;
    } else {
      change.kind = down ? InputChange::Kind::PadDown : InputChange::Kind::PadUp;
    }
  } else if (verb == "stick") {
    change.kind = InputChange::Kind::Stick;
    if (words.size() != 4) {
      error = "'stick' needs X and Y (F stick X Y)";
      return change;
    }
    if (!ParseCoordinate(words[2], change.position.x) || std::fabs(change.position.x) > 1) {
      error = "stick x '" + Excerpt(words[2]) + "' is not a number from -1 to 1";
    } else if (!ParseCoordinate(words[3], change.position.y) || std::fabs(change.position.y) > 1) {
      error = "stick y '" + Excerpt(words[3]) + "' is not a number from -1 to 1";
    }
  } else if (verb == "focus") {
    if (words.size() != 3 || (words[2] != "lost" && words[2] != "gained")) {
      error = "'focus' needs lost or gained (F focus lost|gained)";
      return change;
    }
    change.kind = words[2] == "lost" ? InputChange::Kind::FocusLost : InputChange::Kind::FocusGained;
  } else {
    error = "unknown change '" + Excerpt(verb) + "' (move, press, release, key, pad, stick or focus)";
  }
  return change;
}

}  // namespace

const InputRecording::Field* InputRecording::Find(std::string_view name) const {
  for (const Field& field : header) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// Appends without looking for the name, so callers must keep names unique: Parse refuses a
// repeated field. The 0 stands where a parsed field has its line number.
void InputRecording::Add(std::string name, std::string value) {
  header.push_back({std::move(name), std::move(value), 0});
}

std::string InputRecording::Text() const {
  std::string text;
  for (const Field& field : header) text += field.name + " " + field.value + "\n";
  text += "screen " + FormatFloat(screen.x) + " " + FormatFloat(screen.y) + "\n";
  for (const InputChange& change : changes) {
    text += std::to_string(change.frame);
    // Leads with its own space so it can follow the verb directly: a press at frame 12 on (100,
    // 250.5) becomes "12 press 100 250.5", and without a position "12 press".
    const std::string at = " " + FormatFloat(change.position.x) + " " + FormatFloat(change.position.y);
    switch (change.kind) {
      case InputChange::Kind::Move:
        text += " move" + at;
        break;
      case InputChange::Kind::Press:
        text += " press" + (change.hasPosition ? at : "");
        break;
      case InputChange::Kind::Release:
        text += " release" + (change.hasPosition ? at : "");
        break;
      case InputChange::Kind::KeyDown:
      case InputChange::Kind::KeyUp:
        text += " key " + std::string(InputSystem::NameOf(change.key)) +
                (change.kind == InputChange::Kind::KeyDown ? " down" : " up");
        break;
      case InputChange::Kind::PadDown:
      case InputChange::Kind::PadUp:
        text += " pad " + std::string(InputSystem::NameOf(change.button)) +
                (change.kind == InputChange::Kind::PadDown ? " down" : " up");
        break;
      case InputChange::Kind::Stick:
        text += " stick" + at;
        break;
      case InputChange::Kind::FocusLost:
        text += " focus lost";
        break;
      case InputChange::Kind::FocusGained:
        text += " focus gained";
        break;
    }
    text += "\n";
  }
  text += "end " + std::to_string(end) + "\n";
  return text;
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, const std::string& source,
                                                    std::string& error) {
  InputRecording recording;
  bool ended = false;
  bool screenSeen = false;
  int number = 0;
  auto fail = [&](const std::string& what) {
    error = source + ":" + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    // With no newline left, the npos length takes the rest of the text, so an unterminated last
    // line is still parsed.
    const std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    ++number;
    if (const size_t at = ControlByte(line); at != std::string_view::npos) {
      return fail("a control character '" + Excerpt(line.substr(at, 1)) + "' at column " + std::to_string(at + 1) +
                  " (a recording is plain text)");
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    // Tested after wordless lines are skipped, so blank lines and comments may still follow the
    // end line.
    if (ended) return fail("'" + Excerpt(words[0]) + "' after the end line (end F is the last line)");
    const std::string& first = words[0];
    // Changes must come in frame order, with equal frames allowed: after one at frame 12, another
    // at 12 is accepted and one at 11 refused. Before the first change the bound is 0.
    const uint64_t last = recording.changes.empty() ? 0 : recording.changes.back().frame;
    if (first == "end") {
      uint64_t frame = 0;
      if (words.size() != 2 || !ParseFrame(words[1], frame))
        return fail("end frame needs a whole number up to " + std::to_string(kMaxFrame) + " (end F)");
      if (frame < last) {
        return fail("end frame " + Excerpt(words[1]) + " comes before the change at frame " + std::to_string(last));
      }
      recording.end = frame;
      ended = true;
    } else if (std::isdigit(static_cast<unsigned char>(first[0]))) {
      uint64_t frame = 0;
      if (!ParseFrame(first, frame)) {
        return fail("frame '" + Excerpt(first) + "' is not a whole number up to " + std::to_string(kMaxFrame));
      }
      if (frame < last) {
        return fail("frame " + Excerpt(first) + " comes after frame " + std::to_string(last) +
                    " (frames never go backwards)");
      }
      if (words.size() < 2)
        return fail("frame " + Excerpt(first) + " names no change (move, press, release, key, pad, stick or focus)");
      std::string what;
      InputChange change = ParseChange(words, frame, what);
      if (!what.empty()) return fail(what);
      recording.changes.push_back(change);
    } else if (std::isalpha(static_cast<unsigned char>(first[0]))) {
      if (words.size() < 2) return fail("header field '" + Excerpt(first) + "' has no value");
      if (!recording.changes.empty()) return fail("header field '" + Excerpt(first) + "' after the first change");
      if (first == "screen") {
        // The screen size lives in its own member and not in the header list, so Find would not
        // notice a repeat and a separate flag is needed.
        if (screenSeen) return fail("header field 'screen' given twice");
        if (words.size() != 3 || !ParseCoordinate(words[1], recording.screen.x) ||
            !ParseCoordinate(words[2], recording.screen.y) || recording.screen.x < 1 || recording.screen.y < 1 ||
            recording.screen.x > kMaxScreen || recording.screen.y > kMaxScreen) {
          return fail("header field 'screen' needs a width and a height in pixels, each from 1 to " +
                      std::to_string(WindowPlacement::kMaxSize) + " (screen W H)");
        }
        screenSeen = true;
        continue;
      }
      if (recording.Find(first)) return fail("header field '" + Excerpt(first) + "' given twice");
      // The value is cut from the raw line and not joined from the words, which keeps its inner
      // spacing. For "level  a b # note" the name ends at 5 and the '#' is at 11, so the cut is "
      // a b " and trimming leaves "a b". With no '#', the length is huge and substr stops at the
      // line's end.
      const size_t start = line.find(first) + first.size();
      std::string value = std::string(line.substr(start, line.find('#') - start));
      value.erase(0, value.find_first_not_of(" \t"));
      value.erase(value.find_last_not_of(" \t\r") + 1);
      recording.header.push_back({first, value, number});
    } else {
      return fail("unknown line '" + Excerpt(line) + "'");
    }
  }
  // The end line is required so that a recording cut short is not taken for a complete one; empty
  // text fails here too. No line number is given, as no single line is at fault.
  if (!ended) {
    error = source + ": no end line (end F: the frames the play ran)";
    return std::nullopt;
  }
  return recording;
}

// Both a read problem and a parse problem come back as text that starts with the path, so `error`
// can be shown as it is.
std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& file, std::string& error) {
  const BoundedFile::Result read = BoundedFile::Read(file, kMaxFileBytes);
  if (!read.Ok()) {
    error = file.string() + ": " + read.problem;
    return std::nullopt;
  }
  return Parse(read.bytes, file.string(), error);
}

bool InputRecording::Save(const std::filesystem::path& file, std::string& error) const {
  // The text goes to a neighbouring file first, so an existing recording stays whole if writing
  // fails. Being in the same folder lets the rename replace it in one step.
  const std::filesystem::path temporary = file.string() + ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << Text();
    // Closed before the test because buffered text may reach the file only now; a full disk then
    // shows in the stream's state.
    out.close();
    if (!out) {
      error = temporary.string() + ": cannot be written";
      std::filesystem::remove(temporary);
      return false;
    }
  }
  std::error_code failure;
  std::filesystem::rename(temporary, file, failure);
  if (failure) {
    error = file.string() + ": cannot be written (" + failure.message() + ")";
    std::filesystem::remove(temporary);
    return false;
  }
  return true;
}

}  // namespace engine
