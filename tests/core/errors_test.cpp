#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>

#include "platform/core/program_exit.h"

namespace vorkadel {
namespace {

// The runtime's texts of the numbers the services raise: the description's table, and 55 for
// a file number opened twice. Every other number, whichever, is unprintable, so a text added
// or lost on either side shows.
TEST(ErrorTable, NamesExactlyTheNumbersTheServicesRaise) {
  const std::map<std::int16_t, std::string> RAISED = {
      {5, "Illegal function call"},    {6, "Overflow"},          {7, "Out of memory"},
      {52, "Bad file name or number"}, {53, "File not found"},   {54, "Bad file mode"},
      {55, "File already open"},       {57, "Device I/O error"}, {61, "Disk full"},
      {63, "Bad record number"},       {64, "Bad file name"},    {70, "Permission denied"},
      {71, "Disk not ready"},          {72, "Disk-media error"}, {75, "Path/File access error"},
      {76, "Path not found"}};
  std::set<std::string> texts;
  for (int number = std::numeric_limits<std::int16_t>::min();
       number <= std::numeric_limits<std::int16_t>::max(); ++number) {
    const auto n = static_cast<std::int16_t>(number);
    const std::string text = errorText(n);
    const auto raised = RAISED.find(n);
    if (raised == RAISED.end()) {
      ASSERT_EQ(text, "Unprintable error") << "error " << number;
      continue;
    }
    EXPECT_EQ(text, raised->second) << "error " << number;
    EXPECT_TRUE(texts.insert(text).second) << "error " << number << " shares its text";
  }
}

TEST(ErrorCapture, StoresTheNumberAndOverwritesTheLastOne) {
  Errors errors;
  std::int16_t lastError = 0;
  errors.captureInto(lastError);
  errors.raise(error::FILE_NOT_FOUND);
  EXPECT_EQ(lastError, 53);
  errors.raise(error::PERMISSION_DENIED);
  EXPECT_EQ(lastError, 70);
}

TEST(ErrorCapture, WithoutCaptureTheFailureEndsTheProgramWithItsText) {
  Errors errors;
  std::int16_t variable = 0;
  errors.captureInto(variable);
  errors.releaseCapture();
  try {
    errors.raise(error::ILLEGAL_FUNCTION_CALL);
    FAIL() << "no exception";
  } catch (const UncaughtError& failure) {
    EXPECT_EQ(failure.number(), 5);
    EXPECT_NE(std::string(failure.what()).find("Illegal function call"), std::string::npos);
  }
  EXPECT_EQ(variable, 0);
}

// The guard gives the capture up however its scope is left, a throwing step included.
TEST(ErrorCapture, GuardEndsWithItsScope) {
  Errors errors;
  std::int16_t variable = 0;
  {
    const ErrorCapture capture(errors, variable);
    errors.raise(error::DISK_FULL);
  }
  EXPECT_EQ(variable, 61);
  EXPECT_FALSE(errors.capturing());
  try {
    const ErrorCapture capture(errors, variable);
    throw ProgramEnd{};
  } catch (const ProgramEnd&) {
  }
  EXPECT_FALSE(errors.capturing());
  EXPECT_THROW(errors.raise(error::DISK_FULL), UncaughtError);
}

}  // namespace
}  // namespace vorkadel
