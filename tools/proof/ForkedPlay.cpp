#include "proof/ForkedPlay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <type_traits>

namespace LevelProof {

static_assert(std::is_trivially_copyable_v<Play>, "a Play crosses the pipe as bytes");

ForkedPlay::ForkedPlay(std::function<Play()> play) : play_(std::move(play)) {
#ifndef __EMSCRIPTEN__
  int ends[2];
  if (::pipe(ends) != 0) return;
  std::fflush(nullptr);  // the copy must not write what this process has yet to
  child_ = ::fork();
  if (child_ == 0) {
    ::close(ends[0]);
    // The copy never returns into the caller's code, whatever the play throws.
    try {
      const Play result = play_();
      const ssize_t written = ::write(ends[1], &result, sizeof result);
      ::_exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
    } catch (...) {
      ::_exit(1);
    }
  }
  ::close(ends[1]);
  if (child_ < 0) {
    ::close(ends[0]);
    return;
  }
  pipe_ = ends[0];
#endif
}

ForkedPlay::~ForkedPlay() {
  if (child_ <= 0) return;
  // Nobody asked for the result: the copy need not finish its play.
  ::kill(child_, SIGKILL);
  ::close(pipe_);
  ::waitpid(child_, nullptr, 0);
}

Play ForkedPlay::Join() {
  if (child_ <= 0) return play_();
  Play result;
  const ssize_t got = ::read(pipe_, &result, sizeof result);
  ::close(pipe_);
  int status = 0;
  const bool exited = ::waitpid(child_, &status, 0) == child_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  child_ = -1;
  if (exited && got == static_cast<ssize_t>(sizeof result)) return result;
  return play_();  // the copy died: play here instead
}

}  // namespace LevelProof
