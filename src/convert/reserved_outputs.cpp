#include "convert/reserved_outputs.h"

#include <algorithm>

namespace velmora::convert {

namespace {

std::string foldedKey(std::string_view path) {
    std::string key(path);
    std::ranges::transform(key, key.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return key;
}

}  // namespace

bool ReservedOutputs::contains(std::string_view path) const {
    if (keys_.contains(foldedKey(path))) {
        return true;
    }
    if (sourceFiles_.empty()) {
        return false;
    }
    const std::optional<platform::FileIdentity> file = platform::fileIdentity(path);
    return file && sourceFiles_.contains(*file);
}

void ReservedOutputs::reserve(std::string_view path) {
    keys_.insert(foldedKey(path));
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
