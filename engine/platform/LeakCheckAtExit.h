#pragma once

namespace engine {

/// In builds with the address sanitizer: has the leak check run at exit before
/// the loaded libraries are unloaded, not after. The GL vendor library is
/// unloaded by its dispatcher at exit, and the checker's late scan of that
/// library's thread storage can crash. Elsewhere it does nothing.
void CheckLeaksBeforeLibrariesUnload();

}  // namespace engine
