// Whole files: reads take regular files of bounded size only and say why they refuse the rest;
// a write that fails leaves the target as it was and nothing beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/host/WholeFile.h"
#include "support/FileSizeLimit.h"
#include "support/HostFixture.h"

namespace {

namespace fs = std::filesystem;

// Exercises host::ReadWholeFile and host::WriteWholeFile on files in a temporary folder and on
// system paths such as /dev/full and /proc/version. The helpers here prepare and inspect files
// with plain streams and a folder listing instead of the functions under test, so a mistake in
// those cannot hide itself. A read hands back either the bytes or a reason, with a flag for a
// missing file; a write returns whether it worked and fills an error text.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed before the
// next statement looks at the file.
void Put(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The names in a folder: what a write left behind.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // A folder is listed in no particular order; sorting lets the result be compared with a literal
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WholeFileTest, ReadsRegularFilesUpToTheCapAndSaysWhyItRefusesTheRest) {
  testsupport::TempDir dir;
  const fs::path d = dir.Path();
  Put(d / "a.json", "{}");
  Put(d / "empty.json", "");
  fs::create_symlink(d / "a.json", d / "to-a.json");
  fs::create_directory(d / "folder");
  // The links to devices show that the kind is judged by what a link leads to: reading /dev/zero
  // would never reach an end.
  fs::create_symlink("/dev/zero", d / "zero.json");
  fs::create_symlink("/dev/urandom", d / "noise.json");
  mkfifo((d / "pipe").c_str(), 0600);  // nobody writes to it: a read would wait for ever
  Put(d / "big.json", "");
  fs::resize_file(d / "big.json", host::MAX_FILE_BYTES + 1);  // sparse: no disk used
  struct Case {
    fs::path file;
    const char* bytes;  // nullptr: refused
    // True only where nothing is found at the path; a file that is there but refused leaves it
    // false.
    bool missing;
    const char* why;
  };
  // The path a.json/b.json leads through a regular file, which the system reports with another
  // error than a plain missing name, yet both count as missing.
  const Case cases[] = {
      {d / "a.json", "{}", false, ""},
      {d / "empty.json", "", false, ""},
      {d / "to-a.json", "{}", false, ""},
      {d / "none.json", nullptr, true, "no such file"},
      {d / "a.json" / "b.json", nullptr, true, "no such file"},
      {d / "folder", nullptr, false, "a folder, not a file"},
      {d / "zero.json", nullptr, false, "a device, not a regular file"},
      {d / "noise.json", nullptr, false, "a device, not a regular file"},
      {"/dev/zero", nullptr, false, "a device, not a regular file"},
      {d / "pipe", nullptr, false, "a pipe, not a regular file"},
      {d / "big.json", nullptr, false, "larger than 64 MiB (67108865 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    host::FileRead read = host::ReadWholeFile(c.file);
    // Stops the test on a mismatch, so the optional is not dereferenced below when it is empty.
    ASSERT_EQ(read.bytes.has_value(), c.bytes != nullptr) << read.why;
    if (c.bytes) {
      EXPECT_EQ(*read.bytes, c.bytes);
    }
    EXPECT_EQ(read.missing, c.missing);
    EXPECT_EQ(read.why, c.why);
  }
}

TEST(WholeFileTest, AFileOfTheCapOrOneThatSaysItIsEmptyIsReadWhole) {
  testsupport::TempDir dir;
  const fs::path full = dir.Path() / "full.json";
  Put(full, "");
  // Exactly the cap is accepted, while one byte more is refused in the test above: the two pin the
  // limit from both sides.
  fs::resize_file(full, host::MAX_FILE_BYTES);
  host::FileRead read = host::ReadWholeFile(full);
  ASSERT_TRUE(read.bytes) << read.why;
  EXPECT_EQ(read.bytes->size(), host::MAX_FILE_BYTES);
  // The files of /proc have a size of 0 and a text.
  read = host::ReadWholeFile("/proc/version");
  ASSERT_TRUE(read.bytes) << read.why;
  // With position 0, rfind matches only at the very start. A read that trusted the reported size
  // would return an empty string and fail here.
  EXPECT_EQ(read.bytes->rfind("Linux", 0), 0u);
}

TEST(WholeFileTest, AWriteReplacesTheFileWholeAndKeepsItsPermissions) {
  testsupport::TempDir dir;
  const fs::path file = dir.Path() / "shot.png";
  std::string error;
  ASSERT_TRUE(host::WriteWholeFile(file, "first", error)) << error;
  EXPECT_EQ(Bytes(file), "first");
  // A mode set by hand shows whether the next write carries over the mode of the old file.
  chmod(file.c_str(), 0640);
  ASSERT_TRUE(host::WriteWholeFile(file, "second", error)) << error;
  EXPECT_EQ(Bytes(file), "second");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
  // Through a link to the file it leads to; the link stays a link.
  fs::create_symlink(file, dir.Path() / "link.png");
  ASSERT_TRUE(host::WriteWholeFile(dir.Path() / "link.png", "third", error)) << error;
  // Renaming a new file over the link itself would have left a regular file here.
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.png"));
  EXPECT_EQ(Bytes(file), "third");
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"link.png", "shot.png"}));
  // A device takes the bytes as they come.
  EXPECT_TRUE(host::WriteWholeFile("/dev/null", "gone", error)) << error;
}

TEST(WholeFileTest, AWriteThatFailsSaysWhyAndLeavesEverythingAsItWas) {
  testsupport::TempDir dir;
  const fs::path d = dir.Path();
  // 65536 bytes, far over the 1024 allowed below, so the write to old.png breaks off partway.
  const std::string big(64 * 1024, 'p');
  struct Case {
    const char* what;
    fs::path file;
    const char* error;  // the end of the error text
  };
  // "cannot write" means the bytes themselves failed; "beside it" means no new file could be made
  // in the folder of the target, as in /proc or in a folder that does not exist.
  const Case cases[] = {
      {"/dev/full", "/dev/full", "/dev/full: cannot write (No space left on device)"},
      {"/proc/version", "/proc/version", "beside it (No such file or directory)"},
      {"a folder", d / "sub", "sub: a folder, not a file"},
      {"a missing folder", d / "none" / "shot.png", "beside it (No such file or directory)"},
      {"a full disk", d / "old.png", "old.png: cannot write (File too large)"},
  };
  fs::create_directory(d / "sub");
  Put(d / "old.png", "the picture before");
  const std::string versionBefore = Bytes("/proc/version");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    bool written;
    {
      // The limit plays the full disk. It ends with this block, so the checks below run without
      // it.
      testsupport::FileSizeLimit disk(1024);
      written = host::WriteWholeFile(c.file, big, error);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.ends_with(c.error)) << error;
    // Together with the ending above this fixes both ends of the text, whatever the path of the
    // temporary folder.
    EXPECT_EQ(error.rfind(c.file.string(), 0), 0u) << "names the file: " << error;
    // Names does not look into subfolders, hence the separate check of sub. The list also shows
    // that the missing folder was not created.
    EXPECT_EQ(Names(d), (std::vector<std::string>{"old.png", "sub"}));
    EXPECT_TRUE(fs::is_empty(d / "sub"));
    EXPECT_EQ(Bytes(d / "old.png"), "the picture before");
  }
  EXPECT_EQ(Bytes("/proc/version"), versionBefore);
}

}  // namespace
