/*
 * Feeds small programs that return or throw to runProgramStart and compares the outcome it hands
 * back, and the text it writes to the stream, with a table. A second table checks startsAfresh,
 * which takes the number of the start and the outcome of the run that ended.
 */
#include "platform/core/program_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <sstream>
#include <stdexcept>

#include "platform/core/errors.h"
#include "platform/core/program_exit.h"

namespace vorkadel {
namespace {

TEST(ProgramRunner, TurnsEveryWayOutIntoOneOutcome) {
  struct Case {
    const char* way;
    std::function<void()> program;
    int status;
    bool restart;
    const char* report;
  };
  // A report is a single line, so each line-break character in an error's text becomes a space:
  // "first\nsecond\r\n" gives one space after "first", two after "second", then the closing
  // newline.
  const Case CASES[] = {
      {"returns", [] {}, 0, false, ""},
      {"ends", [] { throw ProgramEnd{3}; }, 3, false, ""},
      {"starts afresh", [] { throw ProgramRestart{"VORKADEL.EXE"}; }, 0, true, ""},
      {"uncaught error", [] { throw UncaughtError(error::FILE_NOT_FOUND); }, 1, false,
       "VORKADEL: File not found (error 53)\n"},
      {"library failure", [] { throw std::length_error("vector too long"); }, 1, false,
       "VORKADEL: vector too long\n"},
      {"out of memory", [] { throw std::bad_alloc(); }, 1, false, "VORKADEL: std::bad_alloc\n"},
      {"text of two lines", [] { throw std::runtime_error("first\nsecond\r\n"); }, 1, false,
       "VORKADEL: first second  \n"},
  };
  for (const Case& c : CASES) {
    // A new stream for each case keeps one report from running into the next.
    std::ostringstream report;
    const ProgramOutcome outcome = runProgramStart(c.program, report);
    EXPECT_EQ(outcome.status, c.status) << c.way;
    EXPECT_EQ(outcome.restart, c.restart) << c.way;
    EXPECT_EQ(outcome.executable, c.restart ? "VORKADEL.EXE" : "") << c.way;
    EXPECT_EQ(report.str(), c.report) << c.way;
  }
}

TEST(ProgramRunner, ARunStartsAfreshOnceAndOnlyAfterTheDriver) {
  struct Case {
    std::size_t start;
    bool restart;
    bool afterDriver;
    bool afresh;
  };
  // Only start 0 with both flags set gives true; starts 1 and 5 refuse even then, which bounds the
  // restarts to one.
  const Case CASES[] = {
      {0, true, true, true},  {0, true, false, false},  {0, false, false, false},
      {1, true, true, false}, {1, false, false, false}, {5, true, true, false},
  };
  for (const Case& c : CASES) {
    ProgramOutcome ended;
    ended.restart = c.restart;
    ended.afterDriver = c.afterDriver;
    EXPECT_EQ(startsAfresh(c.start, ended), c.afresh)
        << "start " << c.start << ", restart " << c.restart << ", after driver " << c.afterDriver;
  }
}

}  // namespace
}  // namespace vorkadel
