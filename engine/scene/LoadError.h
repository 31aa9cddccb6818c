#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// A data file that cannot be used: names the file, the JSON path and the reason.
class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, std::string jsonPath, std::string reason)
      : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + reason),
        file_(std::move(file)),
        jsonPath_(std::move(jsonPath)),
        reason_(std::move(reason)) {}

  const std::string& File() const { return file_; }
  const std::string& JsonPath() const { return jsonPath_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string file_;
  std::string jsonPath_;
  std::string reason_;
};

}  // namespace engine
