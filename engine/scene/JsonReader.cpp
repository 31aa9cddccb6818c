#include "engine/scene/JsonReader.h"

#include "engine/scene/LoadError.h"

namespace engine {

nlohmann::json JsonReader::Parse(std::string_view text, const std::string& file) {
  using Json = nlohmann::json;
  // The JSON reader takes a NUL byte for the end of the text and would quietly drop what follows.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    throw LoadError(file, "", "not valid JSON: a NUL byte at offset " + std::to_string(nul));
  }
  const Json::parser_callback_t limitDepth = [&file](int depth, Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxDepth) {
      throw LoadError(file, "", "not valid JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    return true;
  };
  try {
    return Json::parse(text.begin(), text.end(), limitDepth);
  } catch (const Json::exception& error) {
    // Malformed text and numbers beyond what a double holds both land here.
    throw LoadError(file, "", std::string("not valid JSON: ") + error.what());
  }
}

}  // namespace engine
