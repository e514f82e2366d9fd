#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmora::inspect {

// Cuts what a tool writes into lines. A line ends at a run of carriage
// returns and line feeds; the last character of the run is the cut, the
// earlier ones stay at the end of the line (so a line ended by CR LF keeps
// its CR, and a run of line ends makes no empty lines). Lines are handed out
// as views into the block that was read; only a line that spans blocks is
// put together in a carry.
class LineAssembler {
  public:
    using LineHandler = std::function<void(std::string_view)>;

    LineAssembler();

    // Hands every line the block completes to onLine, in order, and keeps an
    // unfinished last line for the next block.
    void feed(std::string_view block, const LineHandler& onLine);

  private:
    std::string carry_;

    void keepUnfinished(std::string_view rest);
};

}  // namespace velmora::inspect
