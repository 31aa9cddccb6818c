/*
 * Tries every output path the run was given by creating and removing a temporary neighbour,
 * stopping at the first that fails, with its path and flag in `error`.
 */
#include "OutputFiles.h"

#include <filesystem>
#include <fstream>

#include "AudioOutput.h"
#include "Options.h"

namespace {

bool CheckOne(const std::string& file, const char* flag, std::string& error) {
  if (file.empty()) return true;
  const std::filesystem::path path(file);
  // A bare name such as "run.png" has an empty parent path, so the current folder is checked
  // instead.
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::error_code failure;
  if (std::filesystem::is_directory(path, failure)) {
    error = file + ": is a folder (" + flag + " needs a file name)";
  } else if (!std::filesystem::is_directory(folder, failure)) {
    error = file + ": the folder " + folder.string() + " does not exist (" + flag + ")";
  } else {
    // Written the way the run's end writes it: beside the target, then renamed over it.
    const std::string probe = file + ".partial";
    // The target itself is not opened, so this check leaves the contents of an existing file
    // alone.
    const bool writable = static_cast<bool>(std::ofstream(probe, std::ios::binary | std::ios::app));
    std::filesystem::remove(probe, failure);
    if (writable) return true;
    error = file + ": cannot be written (" + flag + ")";
  }
  return false;
}

}  // namespace

bool CheckOutputFiles(const Options& options, std::string& error) {
  // A flag left out passes as an empty path. The cue list's name is derived from the mix's, so it
  // is checked only when there is a mix.
  return CheckOne(options.record, "--record", error) && CheckOne(options.audioOut, "--audio-out", error) &&
         (options.audioOut.empty() || CheckOne(AudioOutput::CueFile(options.audioOut), "--audio-out", error)) &&
         CheckOne(options.screenshot, "--screenshot", error);
}
