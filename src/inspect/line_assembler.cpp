#include "inspect/line_assembler.h"

#include <algorithm>

namespace velmora::inspect {

namespace {

constexpr std::size_t kFirstCarryCapacity = 10240;
// A tool that never ends a line must not make us hold all it writes: beyond
// this the rest of such a line is dropped.
constexpr std::size_t kLongestLine = 1 << 20;

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

LineAssembler::LineAssembler() {
    carry_.reserve(kFirstCarryCapacity);
}

void LineAssembler::feed(std::string_view block, const LineHandler& onLine) {
    while (!block.empty()) {
        const auto runStart = std::find_if(block.begin(), block.end(), isLineEnd);
        if (runStart == block.end()) {
            keepUnfinished(block);
            return;
        }
        const auto runEnd = std::find_if_not(runStart, block.end(), isLineEnd);
        const std::string_view text(block.data(),
                                    static_cast<std::size_t>(runEnd - block.begin()) - 1);
        block.remove_prefix(static_cast<std::size_t>(runEnd - block.begin()));
        if (carry_.empty()) {
            onLine(text);
        } else {
            carry_.append(text);
            onLine(carry_);
            carry_.clear();
        }
    }
}

void LineAssembler::keepUnfinished(std::string_view rest) {
    const std::size_t room = kLongestLine - std::min(kLongestLine, carry_.size());
    carry_.append(rest.substr(0, room));
}

}  // namespace velmora::inspect
