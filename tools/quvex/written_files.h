#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::quvex {

// The files an ffmpeg run may write, as they stood before it started, so that
// after a failure exactly what the run wrote can be removed: every output file
// and, for a numbered pattern ("shot_%04d.png"), every file the pattern names.
class WrittenFiles {
  public:
    // Takes the state before the run: the command's output and input names.
    WrittenFiles(const std::vector<std::string>& outputNames,
                 const std::vector<std::string>& inputNames);

    // Removes what the run wrote: regular files at those paths that were
    // created, or changed, since the state was taken. A file that stood
    // unchanged, an input, a folder or a link is never removed. Returns the
    // removed paths.
    std::vector<std::string> removeWritten() const;

  private:
    struct FileState {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
    };
    struct NumberedPattern {
        std::string folder;  // "" or ending with '/'
        std::string prefix;
        std::string suffix;
        std::size_t digits = 1;
    };

    static std::optional<NumberedPattern> numberedPattern(const std::string& path);
    static std::optional<FileState> stateOf(const std::string& path);
    static FileState stateFrom(const struct stat& status);
    static bool sameState(const FileState& before, const FileState& after);
    std::vector<std::string> candidatePaths() const;
    bool isInput(const std::string& path, const FileState& state) const;

    std::vector<std::string> outputPaths_;
    std::vector<NumberedPattern> patterns_;
    std::vector<std::string> inputPaths_;
    std::vector<FileState> inputStates_;
    std::map<std::string, FileState> before_;
};

}  // namespace velmora::quvex
