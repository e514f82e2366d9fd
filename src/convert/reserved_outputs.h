#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/files.h"

namespace velmora::convert {

// The paths no job of a run may take as its output: the outputs handed out
// during the run, so that no two jobs write the same file, and the run's
// sources, so that no job replaces another one's source. Names are compared
// without regard to ASCII letter case: an output folder may sit on a file
// system that does not tell a.ogg from A.ogg, and reserving too much only
// costs a renamed output. A source is reserved under every name of its file
// too (a link, a folder reached by another path).
class ReservedOutputs {
  public:
    // Whether the path's name is reserved; a source reached by another name
    // is not seen.
    bool containsName(std::string_view path) const;
    // Whether the path's name is reserved or the path names a reserved source.
    bool contains(std::string_view path) const;
    void reserve(std::string_view path);
    void reserveSource(std::string_view path);
    void clear();

  private:
    std::unordered_set<std::string> keys_;
    std::set<platform::FileIdentity> sourceFiles_;
};

}  // namespace velmora::convert
