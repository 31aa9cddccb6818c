#include "ProofProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/scene/Assets.h"

extern char** environ;

namespace {

/// One proof running in a process of its own.
struct Child {
  std::filesystem::path file;  // the level it judges
  pid_t pid = -1;
  int output = -1;  // the read end of its standard output
};

/// Starts `arguments`; the child's pid stays -1 when it could not start.
Child Start(std::vector<std::string> arguments) {
  Child child;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return child;  // no other proof started meanwhile holds its ends
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  // A group of its own, so a stop reaches the copy it plays the straight hold in as well.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&child.pid, "/proc/self/exe", &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (spawned != 0) {
    ::close(pipe[0]);
    child.pid = -1;
    return child;
  }
  child.output = pipe[0];
  return child;
}

/// Waits for the child and returns its exit status (-1 when it did not run to an exit).
int Finish(Child& child, std::string& output) {
  if (child.pid < 0) return -1;
  char buffer[512];
  for (ssize_t got; (got = ::read(child.output, buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<size_t>(got));
  ::close(child.output);
  int status = 0;
  const bool exited = ::waitpid(child.pid, &status, 0) == child.pid && WIFEXITED(status);
  child.pid = -1;
  return exited ? WEXITSTATUS(status) : -1;
}

/// Stops a proof whose verdict nobody needs any more.
void Stop(Child& child) {
  if (child.pid < 0) return;
  ::kill(-child.pid, SIGKILL);
  ::close(child.output);
  ::waitpid(child.pid, nullptr, 0);
  child.pid = -1;
}

GeneratedLevels::Verdict Read(int status, std::string output) {
  GeneratedLevels::Verdict verdict;
  while (!output.empty() && output.back() == '\n') output.pop_back();
  const size_t space = output.find(' ');
  verdict.passed = status == 0 && output.rfind("passed", 0) == 0;
  verdict.summary = status < 0                   ? "the proof could not run"
                    : space == std::string::npos ? output
                                                 : output.substr(space + 1);
  // The bot's team at its win, as the proof writes it: "bot won with team A/B".
  if (std::sscanf(verdict.summary.c_str(), "bot won with team %d/%d", &verdict.team, &verdict.teamMax) != 2) {
    verdict.team = verdict.teamMax = 0;
  }
  return verdict;
}

}  // namespace

std::vector<GeneratedLevels::Verdict> ProveInOwnProcesses(int number, const std::vector<std::string>& texts) {
  std::vector<Child> children(texts.size());
  std::vector<std::string> unwritten(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("throng-proof-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(number) + "-" + std::to_string(i) + ".json");
    if (engine::AtomicFile::Write(file, texts[i], unwritten[i])) {
      // Proofs run side by side, each with its straight hold forked beside it: one thread each keeps the
      // job system's workers from fighting over the cores.
      children[i] = Start({"throng", "--prove", std::to_string(number), "--level-file", file.string(), "--assets",
                           engine::Assets::Root().string(), "--threads", "1"});
    }
    children[i].file = file;
  }
  std::vector<GeneratedLevels::Verdict> verdicts;
  for (size_t i = 0; i < texts.size(); ++i) {
    Child& child = children[i];
    if (!verdicts.empty() && verdicts.back().passed) {
      Stop(child);  // an earlier seed passed: this one's verdict is not needed
    } else if (!unwritten[i].empty()) {
      verdicts.push_back({false, "the level could not be handed to the proof: " + unwritten[i]});
    } else {
      std::string output;
      const int status = Finish(child, output);
      verdicts.push_back(Read(status, std::move(output)));
    }
    std::error_code ignored;
    std::filesystem::remove(child.file, ignored);
  }
  return verdicts;
}
