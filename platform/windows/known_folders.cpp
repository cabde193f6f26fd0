/*
 * Asks the Windows shell for a known folder's path and gives it back in UTF-8, or nothing when the
 * call fails.
 */
#include "platform/windows/known_folders.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/windows/utf16.h"

namespace vorkadel {

std::optional<std::string> knownFolderPath(KnownFolder folder) {
  const KNOWNFOLDERID& id =
      folder == KnownFolder::RoamingAppData ? FOLDERID_RoamingAppData : FOLDERID_LocalAppData;
  PWSTR path = nullptr;
  std::optional<std::string> found;
  // The shell's buffer is the caller's to free even after a failure.
  if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) found = narrowed(path);
  ::CoTaskMemFree(path);
  return found;
}

}  // namespace vorkadel
