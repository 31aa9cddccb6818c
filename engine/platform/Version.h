#pragma once
#include <string>

namespace engine {

/// The build's identity: the project version and, when built from a git
/// checkout, the commit. Goes into `--version` and the headers of files the
/// game writes (analytics, recordings).
class Version {
 public:
  static const char* Name();    // "throng"
  static const char* Number();  // "1.0.0"
  static const char* Commit();  // "" outside a git checkout
  /// "throng 1.0.0 (commit)" or "throng 1.0.0".
  static std::string Text();
};

}  // namespace engine
