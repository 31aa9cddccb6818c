// Feeds arbitrary bytes to the input recording reader. A refusal must name the
// file; what is read must write back as text that reads the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/InputRecording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<engine::InputRecording> recording = engine::InputRecording::Parse(text, "play.txt", error);
  if (!recording) {
    if (error.rfind("play.txt:", 0) != 0) std::abort();
    return 0;
  }
  const std::string written = recording->Text();
  const std::optional<engine::InputRecording> again = engine::InputRecording::Parse(written, "again.txt", error);
  if (!again || again->Text() != written || again->changes != recording->changes || again->end != recording->end) {
    std::abort();
  }
  return 0;
}
