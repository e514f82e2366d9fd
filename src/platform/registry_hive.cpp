#include "platform/registry_hive.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace velmora::platform {

namespace {

// The separator sorts first so that "A\B" comes right after "A" and before "A B".
int pathOrder(char c) {
    return c == '\\' ? -1 : static_cast<unsigned char>(asciiLower(c));
}

bool isSubkeyPath(std::string_view candidate, std::string_view path) {
    return candidate.size() > path.size() && candidate[path.size()] == '\\' &&
           foldedName(candidate.substr(0, path.size())) == foldedName(path);
}

}  // namespace

std::string foldedName(std::string_view name) {
    return asciiLower(name);
}

bool KeyPathLess::operator()(std::string_view left, std::string_view right) const {
    return std::ranges::lexicographical_compare(
        left, right, [](char a, char b) { return pathOrder(a) < pathOrder(b); });
}

const RegistryValue* HiveKey::find(std::string_view name) const {
    const auto position = positions_.find(foldedName(name));
    return position == positions_.end() ? nullptr : &values_[position->second].second;
}

void HiveKey::set(std::string_view name, RegistryValue value) {
    const auto [position, added] = positions_.try_emplace(foldedName(name), values_.size());
    if (added) {
        values_.emplace_back(std::string(name), std::move(value));
    } else {
        values_[position->second].second = std::move(value);
    }
}

void HiveKey::erase(std::string_view name) {
    const auto position = positions_.find(foldedName(name));
    if (position == positions_.end()) {
        return;
    }
    const std::size_t index = position->second;
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index));
    positions_.erase(position);
    for (auto& [folded, later] : positions_) {
        if (later > index) {
            --later;
        }
    }
}

const HiveKey* Hive::findKey(std::string_view path) const {
    const auto key = keys_.find(path);
    return key == keys_.end() ? nullptr : &key->second;
}

bool Hive::keyExists(std::string_view path) const {
    if (findKey(path) != nullptr) {
        return true;
    }
    const auto next = keys_.upper_bound(path);
    return next != keys_.end() && isSubkeyPath(next->first, path);
}

HiveKey& Hive::createKey(std::string_view path) {
    const auto key = keys_.find(path);
    if (key != keys_.end()) {
        return key->second;
    }
    return keys_.emplace(std::string(path), HiveKey{}).first->second;
}

void Hive::deleteKey(std::string_view path) {
    auto key = keys_.lower_bound(path);
    while (key != keys_.end() &&
           (!KeyPathLess{}(path, key->first) || isSubkeyPath(key->first, path))) {
        key = keys_.erase(key);
    }
}

}  // namespace velmora::platform
