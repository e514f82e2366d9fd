#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::quvex::test {

// Splits a command line written for reading ("-i a.mp4 -y o.mp4") at blanks.
std::vector<std::string> words(std::string_view line);

// A fresh folder under the temporary folder, removed with everything in it.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

void writeFile(const std::string& path, std::string_view content);
std::string readFile(const std::string& path);

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs build/bin/quvex; with a search path, ffmpeg is looked up there.
ToolRun runQuvex(const std::vector<std::string>& arguments, const std::string& searchPath = {});
// Runs the system's ffmpeg with the same arguments, untranslated.
ToolRun runSystemFfmpeg(const std::vector<std::string>& arguments);
// What ffprobe tells of a file's streams, one "key=value|..." line per stream.
std::string probeStreams(const std::string& file);

std::string lastLine(const std::string& output);
std::string quvexPath();

}  // namespace velmora::quvex::test
