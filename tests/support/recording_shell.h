#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"

namespace velmora::test {

// A shell that opens nothing and remembers what it was asked to open or show.
class RecordingShell : public platform::Shell {
  public:
    bool open(std::string_view target) override {
        opened.emplace_back(target);
        return true;
    }
    bool showSelected(std::string_view filePath) override {
        shown.emplace_back(filePath);
        return true;
    }

    std::vector<std::string> opened;
    std::vector<std::string> shown;
};

}  // namespace velmora::test
