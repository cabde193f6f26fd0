#pragma once
// Runs one start of the program and turns the ways it can leave into one outcome.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

namespace vorkadel {

struct ProgramOutcome {
  bool restart = false;      // the program asked to start the executable afresh
  std::string executable;    // with restart
  bool afterDriver = false;  // with restart: see ProgramRestart
  int status = 0;            // exit status otherwise
};

// How a run's starts follow one another, for every runner and for a replay's record of them: the
// first start, and after it, when it ran the Hercules driver and asked to start afresh, one
// fresh start that is told so. The program makes no other: whether the start of this number
// (from 0), which ended so, is followed by another.
inline constexpr std::size_t MOST_STARTS_OF_A_RUN = 2;
bool startsAfresh(std::size_t start, const ProgramOutcome& ended);

// Exit status of a program ended by a failure that no capture caught.
inline constexpr int UNCAUGHT_ERROR_STATUS = 1;

// Calls the program; catches ProgramEnd, ProgramRestart and every std::exception, which ends
// the program with UNCAUGHT_ERROR_STATUS and one line on the stream: "VORKADEL: " and its text
// (for an UncaughtError "<error text> (error N)").
ProgramOutcome runProgramStart(const std::function<void()>& program, std::ostream& report);

}  // namespace vorkadel
