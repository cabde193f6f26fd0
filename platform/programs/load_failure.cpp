#include "platform/programs/load_failure.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace vorkadel {

namespace {

constexpr int LOAD_FAILED_STATUS = 1;
constexpr int LOAD_OUT_OF_MEMORY_STATUS = 8;

}  // namespace

// Through std::cerr, so that it also reaches the message box of a Windows game without a console.
void failLoad(const std::string& dosName, int errnoValue) {
  std::cerr << "VORKADEL: cannot load " << dosName << ": " << std::strerror(errnoValue) << '\n';
  std::exit(errnoValue == ENOMEM ? LOAD_OUT_OF_MEMORY_STATUS : LOAD_FAILED_STATUS);
}

}  // namespace vorkadel
