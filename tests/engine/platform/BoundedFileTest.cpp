/*
 * Reads a table of paths through a reader that takes a byte limit, and checks both the status and
 * the text that come back. The paths cover regular files around the limit, missing paths, folders,
 * a FIFO and a device. A good read yields the bytes, and any other outcome yields a short problem
 * text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/BoundedFile.h"
#include "support/WorldFixture.h"

namespace {

using engine::BoundedFile;
using BoundedFileTest = testing_support::WorldFixture;

TEST_F(BoundedFileTest, OnlyRegularFilesWithinTheLimitAreReadAndNothingBlocks) {
  const std::filesystem::path folder = DataDir() / "files";
  std::filesystem::create_directories(folder / "a folder");
  // "ten" is exactly as long as the limit passed to Read below and "eleven" is one byte over, so
  // together they pin the limit as inclusive.
  std::ofstream(folder / "ten", std::ios::binary) << "0123456789";
  std::ofstream(folder / "eleven", std::ios::binary) << "0123456789A";
  std::ofstream(folder / "empty", std::ios::binary);
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);  // no writer: a blocking open would wait for ever
  const struct {
    std::filesystem::path file;
    BoundedFile::Status status;
    std::string result;  // the bytes, or the problem
  } cases[] = {
      {folder / "ten", BoundedFile::Status::Read, "0123456789"},
      {folder / "empty", BoundedFile::Status::Read, ""},
      {folder / "eleven", BoundedFile::Status::TooLarge, "file larger than 10 bytes"},
      {folder / "missing", BoundedFile::Status::Missing, "no such file"},
      {folder / "ten" / "below a file", BoundedFile::Status::Missing, "no such file"},
      {folder / "fifo", BoundedFile::Status::NotRegular, "not a regular file (a FIFO)"},
      {folder / "a folder", BoundedFile::Status::NotRegular, "not a regular file (a folder)"},
      {"/dev/zero", BoundedFile::Status::NotRegular, "not a regular file (a character device)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    const BoundedFile::Result read = BoundedFile::Read(c.file, 10);
    EXPECT_EQ(read.status, c.status);
    // The result column holds bytes for rows that read well and the problem text for the others,
    // so Ok() picks which of the two to compare.
    EXPECT_EQ(read.Ok() ? read.bytes : read.problem, c.result);
  }
}

}  // namespace
