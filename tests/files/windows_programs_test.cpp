// The programs on Windows: cmd.exe runs the commands, COMSPEC names the interpreter (in a
// folder with an é too), and the fresh start is a new process whose exit status this one
// passes on, as Windows has no exec.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/core/errors.h"
#include "platform/programs/host_processes.h"
#include "platform/programs/host_shell.h"
#include "platform/programs/programs.h"
#include "tests/files/temporary_directory.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;

fs::path windowsProgram(const wchar_t* name) {
  wchar_t folder[MAX_PATH] = {};
  ::GetSystemDirectoryW(folder, MAX_PATH);
  return fs::path(folder) / name;
}

std::string fileText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = fileBytes(path);
  return {bytes.begin(), bytes.end()};
}

class WindowsPrograms : public InTemporaryDirectory {
 protected:
  void SetUp() override { errors.captureInto(caught); }
  // The folder holds COMSPEC unset (TemporaryFolder).
  void TearDown() override { ::unsetenv("COMSPEC"); }

  std::int16_t caught = 0;
  Errors errors;
  Files files{errors};
  Programs programs{errors, files, false};
};

TEST_F(WindowsPrograms, ABatchFileInTheCurrentFolderRunsWithItsArguments) {
  writeFileBytes("TOUCH.BAT", {'@', '>', 'r', 'a', 'n', '.', 't', 'x', 't', ' ',  'e',
                               'c', 'h', 'o', ' ', '%', '1', ' ', '%', '2', '\r', '\n'});
  programs.runProgram("touch.bat one  two");
  EXPECT_EQ(caught, 0);
  EXPECT_EQ(fileText("ran.txt"), "one two\r\n");
}

// Without COMSPEC, cmd.exe by its whole path: looked for by name it would be found in the
// game's folder first.
TEST(WindowsShell, TheDefaultInterpreterIsTheSystemFoldersCmd) {
  const std::u8string expected = windowsProgram(L"cmd.exe").u8string();
  EXPECT_EQ(defaultInterpreter(), std::string(expected.begin(), expected.end()));
}

TEST_F(WindowsPrograms, ComspecNamesTheInterpreterInAFolderWithAnAccent) {
  const fs::path folder = fs::current_path() / u8"Tolké";
  fs::create_directory(folder);
  fs::copy_file(windowsProgram(L"cmd.exe"), folder / "COMMAND.EXE");
  const std::u8string comspec = (folder / "COMMAND.EXE").u8string();
  ::setenv("COMSPEC", std::string(comspec.begin(), comspec.end()).c_str(), 1);
  programs.runProgram("echo interpreted>interpreted.txt");
  EXPECT_EQ(caught, 0);
  EXPECT_EQ(fileText("interpreted.txt"), "interpreted\r\n");

  ::setenv("COMSPEC", "C:\\nonexistent\\COMMAND.COM", 1);
  programs.runProgram("echo again>again.txt");
  EXPECT_EQ(caught, error::ILLEGAL_FUNCTION_CALL);
  EXPECT_FALSE(fs::exists("again.txt"));
}

// Death tests run the test again in a new process, in a folder of its own: what the fresh
// start did shows in the exit status it passes on. (Wine takes a copy of one of its own
// programs for the program of the copy's name: FRESH.EXE is none of them.)
class WindowsFreshStart : public InTemporaryDirectory {};

TEST_F(WindowsFreshStart, TheFoundProgramRunsWithTheArgumentsAndItsStatusIsPassedOn) {
  for (const char* status : {"3", "7"}) {
    EXPECT_EXIT(
        {
          fs::copy_file(windowsProgram(L"cmd.exe"), "FRESH.EXE",
                        fs::copy_options::overwrite_existing);
          replaceProcess("fresh.exe", {"/c", std::string("exit ") + status});
        },
        ::testing::ExitedWithCode(std::stoi(status)), "")
        << status;
  }
}

}  // namespace
}  // namespace vorkadel
