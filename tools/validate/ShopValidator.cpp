/*
 * Reads a shop file with a size cap, then returns the problems the catalog parser reports.
 */
#include "validate/ShopValidator.h"

#include "engine/platform/BoundedFile.h"
#include "shop/ShopCatalog.h"

namespace {
constexpr size_t kMaxShopFile = size_t{1} << 20;
}  // namespace

std::vector<std::string> ValidateShop(const std::string& file) {
  const engine::BoundedFile::Result read = engine::BoundedFile::Read(file, kMaxShopFile);
  // A failed read returns here as the sole problem, with "/" in the field's place, so nothing is
  // parsed.
  if (!read.Ok()) return {file + ": /: " + read.problem};
  std::vector<std::string> problems;
  ShopCatalog::Parse(read.bytes, file, problems);
  return problems;
}
