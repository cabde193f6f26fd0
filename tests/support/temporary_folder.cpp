#include "tests/support/temporary_folder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "platform/programs/driver_started_mark.h"

namespace vorkadel::test {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() : previous_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "vorkadel-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  root_ = pattern;
  // Others may pass through to the folder: some tests save in it as another user.
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  path_ = root_ / "folder";
  fs::create_directory(path_);
  // The runtime folder beside the test's own, which then holds only what the test puts there.
  fs::create_directory(runtimePath());
  setenv("XDG_RUNTIME_DIR", runtimePath().string().c_str(), 1);
  unsetenv("COMSPEC");
  unsetenv(DRIVER_STARTED_VARIABLE);
  fs::current_path(path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  unsetenv(DRIVER_STARTED_VARIABLE);
  // A test may have left the folder without permissions.
  fs::permissions(path_, fs::perms::owner_all, ignored);
  fs::remove_all(root_, ignored);
}

void TemporaryFolder::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

void TemporaryFolder::writeScript(const std::string& name, const std::string& body) const {
  writeFile(name, "#!/bin/sh\n" + body);
  fs::permissions(path_ / name, fs::perms::owner_all);
}

}  // namespace vorkadel::test
