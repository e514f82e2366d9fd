#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/output_format.h"
#include "convert/output_placement.h"
#include "inspect/source_item.h"
#include "platform/command_line.h"

namespace velmora::convert {

// What a run needs to start one job: a place for its output and the command
// line of the tool that converts it. The run starts the tool itself.
class JobLauncher {
  public:
    virtual ~JobLauncher() = default;

    // Forgets the outputs handed out to the previous run.
    virtual void clearReservedOutputs() = 0;

    // Keeps the files of a run's sources from being chosen as outputs, until
    // the reservations are cleared. A launcher that writes no files may leave
    // this as it is.
    virtual void reserveSources(const std::vector<std::string>&) {}

    // Chooses the job's outputPath for the format and reserves it for the rest
    // of the run. temporary: the output is an intermediate file of the run.
    virtual PlacementResult placeOutput(inspect::SourceItem& job,
                                        const catalogue::OutputFormat& format, bool temporary) = 0;

    // The command line that converts the placed job to the format; none when
    // the job cannot be converted by any tool of the program.
    virtual std::optional<platform::CommandLine> buildCommand(inspect::SourceItem& job,
                                                              catalogue::OutputFormat& format) = 0;

    // The tool that converts to the format: a failed job whose tool is
    // missing asks for the program to be installed again.
    virtual std::string toolPath(const catalogue::OutputFormat& format) const = 0;
};

}  // namespace velmora::convert
