#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace velmora::convert {

// The output paths handed out during one run, so that no two jobs of the run
// write the same file. Paths are compared without regard to ASCII letter
// case: an output folder may sit on a file system that does not tell a.ogg
// from A.ogg, and reserving too much only costs a renamed output.
class ReservedOutputs {
  public:
    bool contains(std::string_view path) const;
    void reserve(std::string_view path);
    void clear();
    bool empty() const { return keys_.empty(); }

  private:
    std::unordered_set<std::string> keys_;
};

}  // namespace velmora::convert
