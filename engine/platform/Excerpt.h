#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// A short, printable excerpt of untrusted text for a message: bytes outside
/// printable ASCII (control characters, terminal escapes, a byte-order mark,
/// UTF-8) are written as \xNN and anything past `maxChars` is cut with "...",
/// so a message never repeats a long or hostile input verbatim.
std::string Excerpt(std::string_view text, size_t maxChars = 40);

/// For a library's error message that quotes the input it stopped at.
inline constexpr size_t kQuotedMessageChars = 200;

}  // namespace engine
