/*
 * Copies text byte by byte, escaping as it goes; the limit counts input bytes, so an escaped one
 * adds four characters but uses up one.
 */
#include "engine/platform/Excerpt.h"

#include <cstdio>

namespace engine {

std::string Excerpt(std::string_view text, size_t maxChars) {
  std::string out;
  size_t shown = 0;
  for (const char c : text) {
    if (shown == maxChars) return out + "... (" + std::to_string(text.size()) + " bytes)";
    const auto byte = static_cast<unsigned char>(c);
    // Doubled so that a literal \x41 in the input cannot pass for an escape.
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    }
    ++shown;
  }
  return out;
}

}  // namespace engine
