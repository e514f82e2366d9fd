#include "convert/reserved_outputs.h"

#include "platform/ascii_case.h"

namespace velmora::convert {

bool ReservedOutputs::containsName(std::string_view path) const {
    return keys_.contains(platform::asciiUpper(path));
}

bool ReservedOutputs::contains(std::string_view path) const {
    if (containsName(path)) {
        return true;
    }
    if (sourceFiles_.empty()) {
        return false;
    }
    const std::optional<platform::FileIdentity> file = platform::fileIdentity(path);
    return file && sourceFiles_.contains(*file);
}

void ReservedOutputs::reserve(std::string_view path) {
    keys_.insert(platform::asciiUpper(path));
}

void ReservedOutputs::reserveSource(std::string_view path) {
    reserve(path);
    if (const std::optional<platform::FileIdentity> file = platform::fileIdentity(path)) {
        sourceFiles_.insert(*file);
    }
}

void ReservedOutputs::clear() {
    keys_.clear();
    sourceFiles_.clear();
}

}  // namespace velmora::convert
