// Arbitrary replay files through vorkadel-script --replay: read, run on the virtual machine and
// compared. Input: one byte that says whether this program's header comes first (odd: the rest
// is the records, so that the fuzzer need not find the header), then the bytes. The seeds
// (fuzz/corpus/replay) are whole games recorded on the desktop and on the page, behind an odd
// byte, so that the fuzzer starts at shot records and stored tables, and stays valid for every
// version of the program.

#include <cstdint>
#include <ostream>
#include <span>
#include <sstream>
#include <vector>

#include "platform/headless/virtual_machine.h"
#include "platform/replay/replay_format.h"
#include "program_version.h"
#include "tools/vorkadel-script/replay_proof.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorkadel;
  const std::span<const std::uint8_t> input(data, size);
  std::vector<std::uint8_t> file;
  if (!input.empty() && (input[0] & 1) != 0) file = replayHeader(PROGRAM_VERSION, 0);
  if (!input.empty()) file.insert(file.end(), input.begin() + 1, input.end());
  VirtualMachine machine;
  std::ostringstream out;
  std::ostringstream errors;
  const int status = proveReplayBytes(file, "fuzzed.vkr", machine, out, errors);
  // Every file gets a verdict: proven, differing, or one line on what is wrong with it.
  if (status < REPLAY_PROVEN_STATUS || status > REPLAY_CUT_STATUS) __builtin_trap();
  if (status == REPLAY_BAD_FILE_STATUS && errors.str().find('\n') + 1 != errors.str().size()) {
    __builtin_trap();
  }
  return 0;
}
