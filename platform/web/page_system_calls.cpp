#include "platform/web/page_system_calls.h"

#include <emscripten/emscripten.h>

#include <cerrno>

// The script's side is VorkadelFolder (page/page_folder.js). Outcomes cross as small numbers,
// as the page does not know this runtime's error numbers.

EM_ASYNC_JS(int, vorkadel_page_lock_file, (int fd, int exclusive, int wait_ms),
            { return await VorkadelPage.lockFile(fd, exclusive != 0, wait_ms); });
EM_JS(void, vorkadel_page_unlock_file, (int fd), { VorkadelPage.unlockFile(fd); });
EM_ASYNC_JS(int, vorkadel_page_store_file, (int fd), { return await VorkadelPage.storeFile(fd); });

namespace vorkadel {

namespace {

// As VorkadelFolder answers.
constexpr int LOCKED = 0;
constexpr int WAITED_OUT = 1;
constexpr int STORED = 0;
constexpr int NO_ROOM = 1;

class PageSystemCalls final : public SystemCalls {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    return memory_.open(path, flags, mode);
  }
  int close(int fd) override { return memory_.close(fd); }
  int fstat(int fd, struct stat& status) override { return memory_.fstat(fd, status); }
  std::int64_t pread(int fd, std::span<std::uint8_t> buffer, std::int64_t offset) override {
    return memory_.pread(fd, buffer, offset);
  }
  std::int64_t pwrite(int fd, std::span<const std::uint8_t> data, std::int64_t offset) override {
    return memory_.pwrite(fd, data, offset);
  }
  int allocate(int fd, std::int64_t offset, std::int64_t length) override {
    return memory_.allocate(fd, offset, length);
  }
  // The save has gone out when the browser has stored it: a tab closed afterwards keeps it.
  int fdatasync(int fd) override {
    if (const int result = memory_.fdatasync(fd); result < 0) return result;
    const int stored = vorkadel_page_store_file(fd);
    if (stored == STORED) return 0;
    return stored == NO_ROOM ? -ENOSPC : -EIO;
  }
  int lockTable(int fd, bool exclusive, int wait_ms) override {
    const int outcome = vorkadel_page_lock_file(fd, exclusive ? 1 : 0, wait_ms);
    if (outcome == LOCKED) return 0;
    return outcome == WAITED_OUT ? -ETIMEDOUT : -ENOLCK;
  }
  int unlockTable(int fd) override {
    vorkadel_page_unlock_file(fd);
    return 0;
  }

 private:
  SystemCalls& memory_ = hostSystemCalls();
};

}  // namespace

SystemCalls& pageSystemCalls() {
  static PageSystemCalls calls;
  return calls;
}

}  // namespace vorkadel
