/*
 * Hands each line to the registered sinks and prints it where the settings allow. Debug lines go
 * to one list of sinks and, with echo on, to stdout; the diagnostics share one path to a second
 * list and to stderr. Both lists and the settings live in one state object for the whole process.
 * LogCapture joins both lists when built and leaves them when destroyed.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  std::vector<std::pair<int, Log::DiagnosticSink>> diagnosticSinks;
  // Shared by both lists, so a sink and a diagnostic sink do not get the same id.
  int nextId = 1;
  bool echo = false;
  Log::Level minimum = Log::Level::Info;
};
LogState& State() {
  // Built on first use, so logging also works while other static objects are being initialised.
  static LogState state;
  return state;
}
void Diagnostic(Log::Level level, const char* label, std::string_view line) {
  // Loops over a copy, so a sink may add or remove sinks while it is called; one removed meanwhile
  // still gets this line.
  const auto sinks = State().diagnosticSinks;
  for (const auto& [id, sink] : sinks) sink(level, line);
  if (level < State().minimum) return;
  std::fprintf(stderr, "[%s] %.*s\n", label, static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log::Debug(std::string_view line) {
  LogState& state = State();
  if (state.echo) std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
  const auto sinks = state.sinks;
  for (const auto& [id, sink] : sinks) sink(line);
}

void Log::Trace(std::string_view line) { Diagnostic(Level::Debug, "debug", line); }
void Log::Info(std::string_view line) { Diagnostic(Level::Info, "info", line); }
void Log::Warning(std::string_view line) { Diagnostic(Level::Warning, "warning", line); }
void Log::Error(std::string_view line) { Diagnostic(Level::Error, "error", line); }

void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetMinimumLevel(Level level) { State().minimum = level; }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  state.sinks.emplace_back(state.nextId, std::move(sink));
  return state.nextId++;
}

void Log::RemoveSink(int id) {
  std::erase_if(State().sinks, [id](const auto& entry) { return entry.first == id; });
}

int Log::AddDiagnosticSink(DiagnosticSink sink) {
  LogState& state = State();
  state.diagnosticSinks.emplace_back(state.nextId, std::move(sink));
  return state.nextId++;
}

void Log::RemoveDiagnosticSink(int id) {
  std::erase_if(State().diagnosticSinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture()
    : sink_(Log::AddSink([this](std::string_view line) { lines_.emplace_back(line); })),
      diagnosticSink_(Log::AddDiagnosticSink([this](Log::Level level, std::string_view line) {
        // Relies on Level being declared in rising order of severity.
        if (level >= Log::Level::Warning) {
          problems_.push_back((level == Log::Level::Error ? "[error] " : "[warning] ") + std::string(line));
        }
      })) {}
LogCapture::~LogCapture() {
  Log::RemoveDiagnosticSink(diagnosticSink_);
  Log::RemoveSink(sink_);
}

bool LogCapture::Contains(std::string_view line) const { return Count(line) > 0; }

// Compares whole lines, so 'hit' does not count 'hit 3'.
int LogCapture::Count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
