#include "platform/files/open_file.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/files/full_io.h"
#include "platform/files/os_errors.h"

namespace vorkadel {

std::int16_t readFileRecord(SystemCalls& calls, OpenFile& file, std::int64_t offset) {
  if (!file.readable) return error::PATH_FILE_ACCESS_ERROR;
  if (file.gathered) {
    const auto written = file.gathered->find(offset);
    if (written != file.gathered->end()) {
      std::copy(written->second.begin(), written->second.end(), file.recordBuffer.begin());
      return 0;
    }
  }
  std::vector<std::uint8_t> record(file.recordBuffer.size(), 0);
  const std::int64_t count = readUpTo(calls, file.fd, record, offset);
  if (count < 0) return errorForErrno(static_cast<int>(-count));
  // Copied, not swapped, so that the buffer a caller holds stays the record buffer.
  std::copy(record.begin(), record.end(), file.recordBuffer.begin());
  return 0;
}

std::int16_t writeFileRecord(SystemCalls& calls, OpenFile& file, std::int64_t offset) {
  if (file.writeRefusal != 0) return file.writeRefusal;
  if (file.gathered) {
    (*file.gathered)[offset] = file.recordBuffer;
    return 0;
  }
  file.written = true;
  return writeAll(calls, file.fd, file.recordBuffer, offset);
}

std::int16_t closeOpenFile(SystemCalls& calls, OpenFile& file) {
  std::int16_t failure = 0;
  if (file.gathered && !file.gathered->empty()) {
    file.written = true;
    failure = writeGathered(calls, file.fd, file.regularFile, *file.gathered);
  }
  const int closed = calls.close(file.fd);
  if (failure == 0 && closed < 0 && file.written) failure = errorForErrno(-closed);
  file.fd = -1;
  file.gathered.reset();
  return failure;
}

void discardOpenFile(SystemCalls& calls, OpenFile& file) {
  if (file.fd >= 0) calls.close(file.fd);
  file.fd = -1;
  file.gathered.reset();
}

}  // namespace vorkadel
