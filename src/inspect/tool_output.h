#pragma once

#include <cstddef>
#include <string_view>

#include "inspect/line_assembler.h"
#include "platform/tool_process.h"

namespace velmora::inspect {

// The tools' output is read in blocks of at most kReadSize bytes into a
// buffer of kReadBufferSize bytes.
inline constexpr std::size_t kReadBufferSize = 51200;
inline constexpr std::size_t kReadSize = 51196;

// Reads everything the tool writes, cut into lines, until its output is over,
// then waits for its process to end. Only the calling thread reads the tool.
void readToolOutput(platform::ToolProcess& tool, const LineAssembler::LineHandler& onLine);

}  // namespace velmora::inspect
