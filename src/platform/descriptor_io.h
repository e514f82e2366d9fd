#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace velmora::platform {

// One read into the buffer, repeated when a signal interrupted it: the byte
// count, 0 at the end, -1 on an error (errno tells which).
ssize_t readRetrying(int fd, char* buffer, std::size_t size);

// Writes all the bytes, going on after signals and partial writes; false when
// the descriptor takes no more (its reader gone, the disk full).
bool writeAll(int fd, std::string_view bytes);

}  // namespace velmora::platform
