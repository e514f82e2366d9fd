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
    return keys_.contains(foldedKey(path));
}

void ReservedOutputs::reserve(std::string_view path) {
    keys_.insert(foldedKey(path));
}

void ReservedOutputs::clear() {
    keys_.clear();
}

}  // namespace velmora::convert
