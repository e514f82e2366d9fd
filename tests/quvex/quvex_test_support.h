#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/helper_process.h"

namespace velmora::test {

// Splits a command line written for reading ("-i a.mp4 -y o.mp4") at blanks.
std::vector<std::string> words(std::string_view line);

// A tool's exit status and its standard output and error together.
using ToolRun = platform::HelperResult;

// Runs build/bin/quvex; with a search path, ffmpeg is looked up there.
ToolRun runQuvex(const std::vector<std::string>& arguments, const std::string& searchPath = {});
// What ffprobe tells of a file's streams, one "key=value|..." line per stream.
std::string probeStreams(const std::string& file);

std::string lastLine(const std::string& output);
std::string quvexPath();

}  // namespace velmora::test
