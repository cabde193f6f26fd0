#include "app/desktop/windows/running_mark.h"

#include <windows.h>

#include <string>

namespace vorkadel {

void holdRunningMark() {
  for (const wchar_t* space : {L"Local\\", L"Global\\"}) {
    // Never closed: Windows lets the mutex go with the process.
    ::CreateMutexW(nullptr, FALSE, (std::wstring(space) + RUNNING_MARK).c_str());
  }
}

}  // namespace vorkadel
