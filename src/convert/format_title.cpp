#include "convert/format_title.h"

#include "platform/ascii_case.h"

namespace velmora::convert {

std::string formatTitleName(const catalogue::OutputFormat& format) {
    if (format.description != nullptr) {
        return format.description;
    }
    return platform::asciiUpper(format.extension != nullptr ? format.extension : "");
}

}  // namespace velmora::convert
