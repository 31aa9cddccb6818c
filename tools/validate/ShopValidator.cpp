/*
 * Checks that a shop file exists and is not too large, reads it whole and lets ShopCatalog::Parse
 * add the problems.
 */
#include "validate/ShopValidator.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shop/ShopCatalog.h"

namespace {
// 1 MiB, or 1048576 bytes; a file of exactly this size still passes.
constexpr std::uintmax_t kMaxShopFile = 1u << 20;
}  // namespace

std::vector<std::string> ValidateShop(const std::string& file) {
  std::error_code error;
  // The error_code overloads report a file system failure without throwing.
  if (!std::filesystem::is_regular_file(file, error)) return {file + ": /: no such file"};
  if (std::filesystem::file_size(file, error) > kMaxShopFile) return {file + ": /: file too large"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {file + ": /: cannot open the file"};
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> problems;
  ShopCatalog::Parse(text.str(), file, problems);
  return problems;
}
