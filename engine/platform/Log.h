#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Debug lines (the game's own log output) go to the sinks; diagnostics go to
/// stderr with a level. Tests capture debug lines with LogCapture.
class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };

  static void Debug(std::string_view line);
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  /// A diagnostic at debug level: to stderr only when the minimum level is Debug.
  static void Trace(std::string_view line);

  /// Echo debug lines to stdout (the app's --verbose).
  static void SetEcho(bool echo);
  /// Diagnostics below this level are not printed.
  static void SetMinimumLevel(Level level);

  using Sink = std::function<void(std::string_view)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

/// Records every debug line written while it exists.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view line) const;
  int Count(std::string_view line) const;
  void Clear() { lines_.clear(); }

 private:
  int sink_;
  std::vector<std::string> lines_;
};

}  // namespace engine
