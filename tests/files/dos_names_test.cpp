/*
 * Checks how file names written the DOS way, in any case and with backslashes, are matched to
 * files on the host. findDosName looks for something that exists and gives nothing if it fails,
 * while hostPathOf still returns a path under which a new file can be created.
 * isAcceptableFileName judges the text alone and touches no directory.
 */
#include "platform/files/dos_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/files/temporary_directory.h"

namespace vorkadel {
namespace {

class DosNames : public InTemporaryDirectory {};

TEST_F(DosNames, TheExactNameComesFirstThenTheFirstCaseInsensitiveMatch) {
  writeFileBytes("abc.hs", {});
  // Needs a file system that tells case apart; otherwise this would be the same file as abc.hs.
  writeFileBytes("ABC.HS", {});
  writeFileBytes("Vorkadel.Exe", {});
  std::filesystem::create_directory("Sub");
  writeFileBytes("Sub/KWTHERC.COM", {});
  struct Case {
    const char* name;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"abc.hs", "abc.hs"},
      {"ABC.HS", "ABC.HS"},
      {"Abc.Hs", "ABC.HS"},  // of two matches, the first in byte order
      {"VORKADEL.EXE", "Vorkadel.Exe"},
      {"vorkadel.exe", "Vorkadel.Exe"},
      {"SUB\\kwtherc.com", "Sub/KWTHERC.COM"},
      {"sub/Kwtherc.Com", "Sub/KWTHERC.COM"},
      {"./sub//KWTHERC.COM", "./Sub/KWTHERC.COM"},
      {"SUB", "Sub"},
      {"KWTHERC.COM", std::nullopt},
      {"NODIR/KWTHERC.COM", std::nullopt},
      {"VORKADEL.EX", std::nullopt},
      {"", std::nullopt},
      {"ABC.HS\x01", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findDosName(c.name), c.expected) << "'" << c.name << "'";
  }
}

TEST_F(DosNames, CaseFoldingIsAsciiOnly) {
  writeFileBytes("\xC3\xA9T\xC3\xA9", {});  // "été" in UTF-8
  EXPECT_EQ(findDosName("\xC3\xA9t\xC3\xA9"), "\xC3\xA9T\xC3\xA9");
  // The accented letters differ in the byte A9 against 89, which is not folded; above, only the
  // ASCII T and t differ.
  EXPECT_EQ(findDosName("\xC3\x89T\xC3\x89"), std::nullopt);
}

TEST_F(DosNames, AMissingFileKeepsItsSpellingInAFoundDirectory) {
  std::filesystem::create_directory("SCORES");
  // The directory takes its spelling on disk, while the new file keeps the case it was asked for.
  EXPECT_EQ(hostPathOf("scores\\new.hs"), "SCORES/new.hs");
  EXPECT_EQ(hostPathOf("NEW.HS"), "NEW.HS");
  EXPECT_EQ(hostPathOf("/nodir/x"), "/nodir/x");
}

TEST(FileNames, EmptyNamesAndControlCharactersAreRefused) {
  EXPECT_TRUE(isAcceptableFileName("VORKADEL.HS"));
  // Wildcards, spaces and bytes from 0x80 up pass; only an empty name or a control character is
  // refused.
  EXPECT_TRUE(isAcceptableFileName("A B*?.\x80"));
  EXPECT_FALSE(isAcceptableFileName(""));
  // The explicit length keeps the zero byte inside the name instead of ending it there.
  EXPECT_FALSE(isAcceptableFileName(std::string_view("A\0B", 3)));
  EXPECT_FALSE(isAcceptableFileName("A\nB"));
  EXPECT_FALSE(isAcceptableFileName("\x1F"));
}

}  // namespace
}  // namespace vorkadel
