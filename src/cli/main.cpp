// velmora-cli: converts media files from a terminal or a script with the
// program's own engine and the user's stored settings.
#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/cli_app.h"
#include "cli/cli_options.h"

int main(int argc, char** argv) {
    using namespace velmora::cli;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "velmora-cli: %s\nTry 'velmora-cli --help' for more information.\n",
                     parsed.error.c_str());
        return kUnusable;
    }
    return runCli(*parsed.options, stdout, stderr);
}
