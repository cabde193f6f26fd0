#pragma once
// Opening a DOS-named file for the existence test and input, or for records.

#include <cstdint>
#include <string_view>

#include "platform/files/files.h"
#include "platform/files/open_file.h"
#include "platform/files/system_calls.h"

namespace vorkadel {

// Opens an existing file for reading into `file`. 0, or the error number (nothing left open).
std::int16_t openInputFile(SystemCalls& calls, std::string_view name, OpenFile& file);

// Opens or creates the file for records into `file`: read-write, else write-only, else
// read-only. 0, or the error number (nothing left open).
std::int16_t openRecordFile(SystemCalls& calls, std::string_view name, std::int16_t recordLength,
                            WriteMode mode, OpenFile& file);

}  // namespace vorkadel
