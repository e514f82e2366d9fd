#include "convert/format_title.h"

#include <algorithm>
#include <cctype>

namespace velmora::convert {

std::string formatTitleName(const catalogue::OutputFormat& format) {
    if (format.description != nullptr) {
        return format.description;
    }
    std::string name = format.extension != nullptr ? format.extension : "";
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

}  // namespace velmora::convert
