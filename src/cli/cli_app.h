#pragma once

#include <cstdio>

#include "cli/cli_options.h"

namespace velmora::cli {

// Exit statuses of velmora-cli.
enum ExitStatus : int {
    kSucceeded = 0,  // every source added, every job converted
    kFailed = 1,     // a source not added, or a job failed, skipped or cancelled
    kUnusable = 2,   // the command line is not usable, or nothing to convert
};

// Does what the options ask with the user's stored settings (read, never
// written): lists the formats, or adds the sources and shows them, plans
// their jobs or converts them. Results go to out, messages to errors.
int runCli(const CliOptions& options, std::FILE* out, std::FILE* errors);

}  // namespace velmora::cli
