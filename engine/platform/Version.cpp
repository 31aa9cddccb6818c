/*
 * Combines the name and the build's version macros into one identity text, omitting the
 * parentheses when the commit is empty.
 */
#include "engine/platform/Version.h"

#include "ThrongVersion.h"

namespace engine {

const char* Version::Name() { return "throng"; }
const char* Version::Number() { return THRONG_VERSION; }
const char* Version::Commit() { return THRONG_COMMIT; }

std::string Version::Text() {
  std::string text = std::string(Name()) + " " + Number();
  if (*Commit() != '\0') text += std::string(" (") + Commit() + ")";
  return text;
}

}  // namespace engine
