#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "inspect/line_assembler.h"
#include "inspect/progress_line.h"

namespace velmora::inspect {
namespace {

// A read's worth of what the converter writes while it works: progress lines
// ended by CR, as ffmpeg writes them, with an ordinary line now and then.
std::string converterOutput(std::size_t bytes) {
    std::string text;
    for (int second = 0; text.size() < bytes; ++second) {
        text += "frame= " + std::to_string(second * 25) +
                " fps=250 q=4.0 size=    1024kB time=00:" + std::to_string(10 + second % 50) + ":" +
                std::to_string(10 + second % 50) + ".48 bitrate= 512.0kbits/s speed=10.1x    \r";
        if (second % 64 == 0) {
            text += "[mp4 @ 0x55d0] Non-monotonous DTS in output stream 0:1\n";
        }
    }
    return text;
}

// Cutting a full read into lines and reading each progress line, the work the
// monitor thread does for every read of a running tool.
void BM_ReadingAFullBlockOfToolOutput(benchmark::State& state) {
    const std::string block = converterOutput(51'196);
    LineAssembler assembler;
    std::int64_t lastPosition = 0;
    for (auto _ : state) {
        assembler.feed(block, [&](std::string_view line) {
            const ToolLine read = readToolLine(line);
            if (read.role == LineRole::Progress) {
                lastPosition = read.positionMs;
            }
        });
        benchmark::DoNotOptimize(lastPosition);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}
BENCHMARK(BM_ReadingAFullBlockOfToolOutput);

}  // namespace
}  // namespace velmora::inspect
