#pragma once
// A fresh folder of the test's own as the current directory, for the test's lifetime. It also
// holds XDG_RUNTIME_DIR (where the driver's marker lives), and COMSPEC and the driver-started
// mark are unset, so that every test starts from the same world.

#include <filesystem>
#include <string>

namespace vorkadel::test {

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // XDG_RUNTIME_DIR, beside the folder.
  std::filesystem::path runtimePath() const { return root_ / "runtime"; }
  void writeFile(const std::string& name, const std::string& bytes) const;
  // An executable shell script in the folder.
  void writeScript(const std::string& name, const std::string& body) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path root_;
  std::filesystem::path path_;
};

}  // namespace vorkadel::test
