#include "platform/pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace velmora::platform {

std::optional<Pipe> makePipe() {
    std::array<int, 2> ends{-1, -1};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    return Pipe{UniqueFd(ends[0]), UniqueFd(ends[1])};
}

}  // namespace velmora::platform
