#include "engine/platform/LeakCheckAtExit.h"

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

void CheckLeaksBeforeLibrariesUnload() {
#if defined(__SANITIZE_ADDRESS__)
  // Handlers registered with atexit run before the libraries' own finalisers;
  // once it has run, the checker's own check at exit is skipped.
  static const bool registered = std::atexit([] { __lsan_do_leak_check(); }) == 0;
  (void)registered;
#endif
}

}  // namespace engine
