#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Debug lines (the game's own log output) go to the sinks; diagnostics go to
/// stderr with a level and to the diagnostic sinks. Tests capture both with LogCapture.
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
  /// Sees every diagnostic, whether or not its level is printed.
  using DiagnosticSink = std::function<void(Level, std::string_view)>;
  static int AddDiagnosticSink(DiagnosticSink sink);
  static void RemoveDiagnosticSink(int id);
};

/// Records every debug line, and every warning and error, written while it exists.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view line) const;
  int Count(std::string_view line) const;
  /// Warnings and errors as "[warning] line" / "[error] line".
  const std::vector<std::string>& Problems() const { return problems_; }
  void Clear() {
    lines_.clear();
    problems_.clear();
  }

 private:
  int sink_;
  int diagnosticSink_;
  std::vector<std::string> lines_;
  std::vector<std::string> problems_;
};

}  // namespace engine
