#include "ProofProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/scene/Assets.h"

extern char** environ;

namespace {

/// Runs `arguments` and returns its standard output and exit status (-1 when it could not run).
int Run(std::vector<std::string> arguments, std::string& output) {
  int pipe[2];
  if (::pipe(pipe) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (spawned == 0) {
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
      output.append(buffer, static_cast<size_t>(got));
  }
  ::close(pipe[0]);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

GeneratedLevels::Verdict ProveInOwnProcess(int number, const std::string& text) {
  GeneratedLevels::Verdict verdict;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("throng-proof-" + std::to_string(::getpid()) + "-" + std::to_string(number) + ".json");
  std::string error;
  if (!engine::AtomicFile::Write(file, text, error)) {
    verdict.summary = "the level could not be handed to the proof: " + error;
    return verdict;
  }
  std::string output;
  const int status = Run({"throng", "--prove", std::to_string(number), "--level-file", file.string(), "--assets",
                          engine::Assets::Root().string()},
                         output);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  while (!output.empty() && output.back() == '\n') output.pop_back();
  const size_t space = output.find(' ');
  verdict.passed = status == 0 && output.rfind("passed", 0) == 0;
  verdict.summary = status < 0                   ? "the proof could not run"
                    : space == std::string::npos ? output
                                                 : output.substr(space + 1);
  return verdict;
}
