#pragma once
// The file services' system calls in the page: the browser's own file system in memory, with
// the game folder's files kept in IndexedDB, shared by every tab of the page's origin.

#include "platform/files/system_calls.h"

namespace vorkadel {

// A table lock is a Web Lock of the origin, and taking it (or waiting it out) brings the file up
// to the table stored last by any tab; a sync stores the file before it returns.
SystemCalls& pageSystemCalls();

}  // namespace vorkadel
