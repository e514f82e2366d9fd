#include "inspect/tool_output.h"

#include <memory>

namespace velmora::inspect {

void readToolOutput(platform::ToolProcess& tool, const LineAssembler::LineHandler& onLine) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(kReadBufferSize);
    LineAssembler assembler;
    for (long count; (count = tool.read(buffer.get(), kReadSize)) > 0;) {
        assembler.feed(std::string_view(buffer.get(), static_cast<std::size_t>(count)), onLine);
    }
    tool.waitForExit(-1);
}

}  // namespace velmora::inspect
