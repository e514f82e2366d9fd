#include "quvex_test_support.h"

#include <iterator>
#include <sstream>
#include <stdexcept>

#include "support/system_ffmpeg.h"

namespace velmora::test {

std::vector<std::string> words(std::string_view line) {
    std::istringstream stream{std::string(line)};
    return {std::istream_iterator<std::string>(stream), std::istream_iterator<std::string>()};
}

std::string quvexPath() {
    return std::string(VELMORA_BIN_DIR) + "quvex";
}

ToolRun runQuvex(const std::vector<std::string>& arguments, const std::string& searchPath) {
    std::vector<std::string> argv;
    if (!searchPath.empty()) {
        argv = {"/usr/bin/env", "PATH=" + searchPath};
    }
    argv.push_back(quvexPath());
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::optional<ToolRun> result = platform::runHelper(argv);
    if (!result) {
        throw std::runtime_error("cannot start " + argv.front());
    }
    return std::move(*result);
}

std::string probeStreams(const std::string& file) {
    return runSystemProgram(
               "ffprobe",
               {"-v", "error", "-show_entries",
                "stream=codec_name,codec_tag_string,width,height,pix_fmt,r_frame_rate,sample_"
                "rate",
                "-of", "compact=p=0", file})
        .output;
}

std::string lastLine(const std::string& output) {
    const std::size_t end = output.find_last_not_of("\r\n");
    if (end == std::string::npos) {
        return "";
    }
    const std::size_t breakBefore = output.find_last_of("\r\n", end);
    const std::size_t begin = breakBefore == std::string::npos ? 0 : breakBefore + 1;
    return output.substr(begin, end + 1 - begin);
}

}  // namespace velmora::test
