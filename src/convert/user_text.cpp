#include "convert/user_text.h"

namespace velmora::convert {

void appendUserText(platform::CommandLine& line, std::string_view text) {
    const bool plain = !text.empty() && text.find_first_of(" \t\"'") == std::string_view::npos;
    if (plain) {
        line.appendFragment(text);
    } else {
        line.appendArgument(text);
    }
}

}  // namespace velmora::convert
