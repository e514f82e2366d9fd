#pragma once

#include <optional>

#include "platform/unique_fd.h"

namespace velmora::platform {

// Both ends of a pipe, each closed when it goes. They are close-on-exec: a
// program started meanwhile by another thread does not inherit them, and a
// child gets one only as a standard stream it is given.
struct Pipe {
    UniqueFd readEnd;
    UniqueFd writeEnd;
};

// None when the system has no descriptor left.
std::optional<Pipe> makePipe();

}  // namespace velmora::platform
