#include "app/desktop/windows/player_messages.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>

#include "app/desktop/windows/box_layout.h"
#include "platform/windows/utf16.h"

namespace vorkadel {

namespace {

bool hasStream(DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The C streams and the handles that started programs inherit, both on the console.
void useConsole() {
  std::FILE* ignored = nullptr;
  ::freopen_s(&ignored, "CONOUT$", "w", stdout);
  ::freopen_s(&ignored, "CONOUT$", "w", stderr);
  const HANDLE console =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  ::SetStdHandle(STD_OUTPUT_HANDLE, console);
  ::SetStdHandle(STD_ERROR_HANDLE, console);
  std::cout.clear();
  std::cerr.clear();
  // The messages are UTF-8: the console shows them so while the game runs, and then its own
  // code page again.
  static const UINT shownCodePage = ::GetConsoleOutputCP();
  ::SetConsoleOutputCP(CP_UTF8);
  std::atexit([] { ::SetConsoleOutputCP(shownCodePage); });
}

// The text written to it, from any thread: the game's and the window's both write messages.
class CollectedText final : public std::streambuf {
 public:
  // The text so far, which is then gone from here.
  std::string taken() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(text_, {});
  }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const std::lock_guard<std::mutex> lock(mutex_);
    text_ += traits_type::to_char_type(c);
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    text_.append(text, static_cast<std::size_t>(count));
    return count;
  }

 private:
  std::mutex mutex_;
  std::string text_;
};

BOOL CALLBACK findVisibleWindow(HWND window, LPARAM found) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (process != ::GetCurrentProcessId() || !::IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

bool hasVisibleWindow() {
  bool found = false;
  ::EnumWindows(findVisibleWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

void showInBox(const std::string& text) {
  if (text.empty()) return;
  const bool error = text.find("VORKADEL: ") != std::string::npos;
  const auto icon = static_cast<UINT>(error ? MB_ICONWARNING : MB_ICONINFORMATION);
  ::MessageBoxW(nullptr, widened(laidOutForBox(text)).c_str(), L"VORKADEL",
                MB_OK | icon | MB_TOPMOST | MB_SETFOREGROUND);
}

// Both streams' text in a box: what the start wrote (a wrong setting) as soon as the game's
// window shows, where the player then looks; what came later, or all of it when no window ever
// showed (--help, no display), as the program ends (std::exit included).
class MessageBoxes {
 public:
  MessageBoxes()
      : out_(std::cout.rdbuf(&text_)),
        err_(std::cerr.rdbuf(&text_)),
        watcher_([this] { showStartTextWithTheWindow(); }) {}
  ~MessageBoxes() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    ended_.notify_all();
    watcher_.join();
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
    showInBox(text_.taken());
  }
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;

 private:
  static constexpr std::chrono::milliseconds LOOK_PERIOD{50};

  void showStartTextWithTheWindow() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!ended_.wait_for(lock, LOOK_PERIOD, [this] { return ending_; })) {
      if (!hasVisibleWindow()) continue;
      lock.unlock();
      showInBox(text_.taken());
      return;
    }
  }

  CollectedText text_;
  std::streambuf* out_;
  std::streambuf* err_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool ending_ = false;
  std::thread watcher_;  // last: it starts once the rest is made
};

}  // namespace

void connectPlayerMessages() {
  if (hasStream(STD_ERROR_HANDLE) || hasStream(STD_OUTPUT_HANDLE)) return;
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) return useConsole();
  static MessageBoxes boxes;
}

}  // namespace vorkadel
