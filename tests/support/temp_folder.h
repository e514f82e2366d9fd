#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// A fresh folder under /tmp for one test, removed with everything in it when
// the test ends. path() ends with no '/'; operator/ gives paths inside it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = "/tmp/velmora-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view relative) const {
        return path_ + "/" + std::string(relative);
    }

  private:
    std::string path_;
};

// Writes a file (replacing one that exists) and returns its path.
inline std::string writeFile(const std::string& path, std::string_view content = {}) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    return path;
}

// Writes an executable shell script with the given body after its #! line.
inline std::string writeScript(const std::string& path, std::string_view body) {
    writeFile(path, "#!/bin/sh\n" + std::string(body) + "\n");
    chmod(path.c_str(), 0755);
    return path;
}

// The whole content of a file; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The names of a folder's entries, sorted.
inline std::vector<std::string> entryNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

// Every entry below a folder, by its path relative to the folder, with what it
// holds: a file its size and a hash of its content, a symbolic link "-> " and
// its target, a folder "<folder>". Two listings are equal when nothing below
// was made, removed or changed.
inline std::map<std::string, std::string> listTree(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder);
        if (entry.is_symlink()) {
            entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            entries[name] = "<folder>";
        } else {
            const std::string content = readFile(entry.path());
            entries[name] = std::to_string(content.size()) + " bytes #" +
                            std::to_string(std::hash<std::string>{}(content));
        }
    }
    return entries;
}

}  // namespace velmora::test
