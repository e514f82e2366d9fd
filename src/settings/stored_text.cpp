#include "settings/stored_text.h"

namespace velmora::settings {

std::optional<std::string> storedTextLongerThan(const platform::RegistryKey& key,
                                                std::string_view name, std::size_t bytes) {
    const platform::RegistryValue* stored = key.value(name);
    if (stored == nullptr || stored->data.size() <= bytes) {
        return std::nullopt;
    }
    return platform::stringOf(*stored);
}

}  // namespace velmora::settings
