/*
 * Exercises running, restarting, ending and replacing programs, with real shell scripts written
 * into a temporary directory. Commands leave their arguments in text files that the tests read
 * back, and refusals show up as an error number in caught. Restart and end are seen as exceptions,
 * while replacing the process takes a death test, since a successful call does not return. COMSPEC
 * is process-wide, so the fixture saves, clears and restores it.
 */
#include "platform/programs/programs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/errors.h"
#include "platform/core/program_exit.h"
#include "platform/programs/driver_started_mark.h"
#include "platform/programs/host_processes.h"
#include "tests/files/temporary_directory.h"

namespace vorkadel {
namespace {

void writeScript(const std::string& name, const std::string& body) {
  const std::string text = "#!/bin/sh\n" + body + "\n";
  writeFileBytes(name, std::vector<std::uint8_t>(text.begin(), text.end()));
  ::chmod(name.c_str(), 0755);
}

std::string fileText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = fileBytes(path);
  return {bytes.begin(), bytes.end()};
}

class RunningPrograms : public InTemporaryDirectory {
 protected:
  void SetUp() override {
    InTemporaryDirectory::SetUp();
    if (const char* comspec = std::getenv("COMSPEC")) savedComspec_ = comspec;
    ::unsetenv("COMSPEC");
    errors.captureInto(caught);
  }
  void TearDown() override {
    if (savedComspec_) {
      ::setenv("COMSPEC", savedComspec_->c_str(), 1);
    } else {
      ::unsetenv("COMSPEC");
    }
    InTemporaryDirectory::TearDown();
  }

  std::int16_t caught = 0;
  // Members are built in this order: errors must exist before files, and both before programs,
  // which is made from them.
  Errors errors;
  Files files{errors};
  Programs programs{errors, files, false};

 private:
  std::optional<std::string> savedComspec_;
};

TEST_F(RunningPrograms, AProgramInTheCurrentDirectoryRunsFirstWithItsArguments) {
  writeScript("TOUCH.SH", "echo \"$@\" > ran.txt");
  // The file is TOUCH.SH, so the lookup has to ignore case. The two blanks between the arguments
  // become one in the output, since echo joins separate arguments with a single blank.
  programs.runProgram("touch.sh one  two");
  EXPECT_EQ(caught, 0);
  EXPECT_EQ(fileText("ran.txt"), "one two\n");
}

TEST_F(RunningPrograms, TheCommandsOwnFailureIsNotLookedAt) {
  programs.runProgram("exit 3");
  programs.runProgram("false");
  EXPECT_EQ(caught, 0);
}

TEST_F(RunningPrograms, ComspecNamesTheInterpreter) {
  // The script records its first two arguments, showing that the interpreter receives -c and then
  // the command.
  writeScript("interpreter", "echo \"$1 $2\" > interpreted.txt");
  ::setenv("COMSPEC", "./interpreter", 1);
  programs.runProgram("DIR");
  EXPECT_EQ(caught, 0);
  EXPECT_EQ(fileText("interpreted.txt"), "-c DIR\n");

  ::setenv("COMSPEC", "/nonexistent/COMMAND.COM", 1);
  programs.runProgram("DIR");
  EXPECT_EQ(caught, error::ILLEGAL_FUNCTION_CALL);
}

TEST_F(RunningPrograms, ACommandLongerThan124CharactersIsRefused) {
  struct Case {
    std::size_t characters;
    std::int16_t expected;
  };
  for (const Case& c : {Case{124, 0}, Case{125, error::ILLEGAL_FUNCTION_CALL}}) {
    caught = 0;
    std::string command = "echo x > long.txt";
    // Padding with blanks keeps the command valid at either length, so the length alone decides:
    // at 124 characters long.txt appears, at 125 nothing may run.
    command.resize(c.characters, ' ');
    std::filesystem::remove("long.txt");
    programs.runProgram(command);
    EXPECT_EQ(caught, c.expected) << c.characters << " characters";
    EXPECT_EQ(std::filesystem::exists("long.txt"), c.expected == 0) << c.characters;
  }
  programs.runProgram(std::string("echo\0x", 6));
  EXPECT_EQ(caught, error::ILLEGAL_FUNCTION_CALL);
}

TEST_F(RunningPrograms, AMalformedNameCannotBeRestarted) {
  // The explicit length 3 keeps the bytes after the NUL; without it the last name would end as a
  // plain A.
  const std::string names[] = {
      "",    "A/B", "A\\B", "A*B", "A?B", "A:B", "A\"",  "<A>",
      "A|B", "A+B", "A,B",  "A;B", "[A]", "A=B", "\x1F", std::string("A\0B", 3)};
  for (const std::string& name : names) {
    caught = 0;
    EXPECT_NO_THROW(programs.restartProgram(name)) << "'" << name << "'";
    EXPECT_EQ(caught, error::BAD_FILE_NAME) << "'" << name << "'";
  }
}

TEST_F(RunningPrograms, RestartAndEndCloseTheFilesAndLeave) {
  writeFileBytes("A.HS", {});
  files.openRandom(1, "A.HS", 19);
  try {
    programs.restartProgram("VORKADEL.EXE");
    FAIL() << "no restart";
  } catch (const ProgramRestart& restart) {
    EXPECT_EQ(restart.executable, "VORKADEL.EXE");
    EXPECT_FALSE(restart.afterDriver);
  }
  try {
    programs.restartProgram("VORKADEL.EXE", true);
  } catch (const ProgramRestart& restart) {
    EXPECT_TRUE(restart.afterDriver);
  }
  // An empty record buffer is the sign that number 1 was closed on the way out.
  EXPECT_TRUE(files.recordBuffer(1).empty());

  files.openRandom(1, "A.HS", 19);
  // Starts at -1 so that a call that throws nothing cannot pass for status 0.
  int status = -1;
  try {
    programs.endProgram();
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(files.recordBuffer(1).empty());
  EXPECT_EQ(caught, 0);
}

// The mark speaks of one start only: taking it leaves the environment without it.
TEST(DriverStartedMark, IsTakenOnce) {
  struct Case {
    const char* value;  // nullptr: not set
    bool started;
  };
  // An empty value counts as not started, and other text as started, even "no".
  constexpr Case CASES[] = {{nullptr, false}, {"", false}, {"1", true}, {"no", true}};
  for (const Case& c : CASES) {
    if (c.value != nullptr) ::setenv(DRIVER_STARTED_VARIABLE, c.value, 1);
    EXPECT_EQ(takeDriverStartedMark(), c.started) << (c.value ? c.value : "unset");
    EXPECT_EQ(std::getenv(DRIVER_STARTED_VARIABLE), nullptr);
  }
  setDriverStartedMark();
  EXPECT_TRUE(takeDriverStartedMark());
}

class ReplacingTheProcess : public InTemporaryDirectory {};

TEST_F(ReplacingTheProcess, TheFoundExecutableTakesOverWithTheArguments) {
  writeScript("START.SH", "echo \"$0 $1\" > started.txt; exit 3");
  // The call runs in a child process, so only that child is replaced, and the file it writes is
  // still there afterwards. Status 3 is the script's own.
  EXPECT_EXIT(replaceProcess("start.sh", {"again"}), ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(fileText("started.txt"), "./START.SH again\n");
}

TEST_F(ReplacingTheProcess, AnExecutableThatCannotBeLoadedEndsWithStatus1) {
  writeFileBytes("PLAIN.EXE", {'x'});
  EXPECT_EXIT(replaceProcess("MISSING.EXE", {}), ::testing::ExitedWithCode(1),
              "cannot load MISSING.EXE");
  EXPECT_EXIT(replaceProcess("PLAIN.EXE", {}), ::testing::ExitedWithCode(1), "PLAIN.EXE");
  EXPECT_EXIT(replaceProcess("A/PLAIN.EXE", {}), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace vorkadel
