#include "engine/scene/JsonReader.h"

#include "engine/platform/Excerpt.h"
#include "engine/scene/LoadError.h"

namespace engine {

nlohmann::json JsonReader::Parse(std::string_view text, const std::string& file) {
  using Json = nlohmann::json;
  // The JSON reader takes a NUL byte for the end of the text and would quietly drop what follows.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    throw LoadError(file, "", "not valid JSON: a NUL byte at offset " + std::to_string(nul));
  }
  // Counted over the text before parsing: the reader's own per-value callback rescans each container it
  // closes, which made long arrays of objects quadratic.
  int depth = 0;
  bool inString = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') {
        ++at;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxDepth) {
        throw LoadError(file, "", "not valid JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
      }
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    // Malformed text and numbers beyond what a double holds both land here.
    // The reader's message quotes the bytes it stopped at: escaped and cut short.
    throw LoadError(file, "", "not valid JSON: " + Excerpt(error.what(), kQuotedMessageChars));
  }
}

}  // namespace engine
