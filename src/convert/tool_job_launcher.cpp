#include "convert/tool_job_launcher.h"

#include <utility>

#include "convert/converter_command.h"

namespace velmora::convert {

ToolJobLauncher::ToolJobLauncher(settings::Settings& settings, std::string converterToolPath,
                                 PlacementMode placement)
    : settings_(settings),
      converterToolPath_(std::move(converterToolPath)),
      placement_(placement) {}

void ToolJobLauncher::reserveSources(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        reservedOutputs_.reserveSource(path);
    }
}

PlacementResult ToolJobLauncher::placeOutput(inspect::SourceItem& job,
                                             const catalogue::OutputFormat& format,
                                             bool temporary) {
    return convert::placeOutput(job, format, temporary, settings_, reservedOutputs_, placement_);
}

std::optional<platform::CommandLine> ToolJobLauncher::buildCommand(
    inspect::SourceItem& job, catalogue::OutputFormat& format) {
    if (catalogue::usesTheoraTool(format)) {
        return std::nullopt;
    }
    return buildConverterCommand(job, format, settings_, converterToolPath_);
}

}  // namespace velmora::convert
