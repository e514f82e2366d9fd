#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace velmora::settings {

// The data size of an empty stored text: its terminating zero unit.
inline constexpr std::size_t kEmptyTextSize = 2;

// The text stored under the name when its data, as the registry counts it
// (UTF-16 with the terminating zero), is longer than the given bytes; none
// when it is shorter, missing or not a text.
std::optional<std::string> storedTextLongerThan(const platform::RegistryKey& key,
                                                std::string_view name, std::size_t bytes);

}  // namespace velmora::settings
