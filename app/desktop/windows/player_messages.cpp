#include "app/desktop/windows/player_messages.h"

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>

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
}

// The text written to it, from any thread: the game's and the window's both write messages.
class CollectedText final : public std::streambuf {
 public:
  std::string text() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return text_;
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

// Both streams' text, shown in one box when the program ends (std::exit included).
class MessageBoxAtEnd {
 public:
  MessageBoxAtEnd() : out_(std::cout.rdbuf(&text_)), err_(std::cerr.rdbuf(&text_)) {}
  ~MessageBoxAtEnd() {
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
    const std::string shown = text_.text();
    if (shown.empty()) return;
    const bool error = shown.find("VORKADEL: ") != std::string::npos;
    const auto icon = static_cast<UINT>(error ? MB_ICONWARNING : MB_ICONINFORMATION);
    ::MessageBoxW(nullptr, widened(shown).c_str(), L"VORKADEL", MB_OK | icon);
  }
  MessageBoxAtEnd(const MessageBoxAtEnd&) = delete;
  MessageBoxAtEnd& operator=(const MessageBoxAtEnd&) = delete;

 private:
  CollectedText text_;
  std::streambuf* out_;
  std::streambuf* err_;
};

}  // namespace

void connectPlayerMessages() {
  if (hasStream(STD_ERROR_HANDLE) || hasStream(STD_OUTPUT_HANDLE)) return;
  if (::AttachConsole(ATTACH_PARENT_PROCESS)) return useConsole();
  static MessageBoxAtEnd box;
}

}  // namespace vorkadel
