#include "convert/tool_job_launcher.h"

#include <utility>

#include "convert/converter_command.h"
#include "convert/theora_command.h"

namespace velmora::convert {

ToolJobLauncher::ToolJobLauncher(settings::Settings& settings, app::ToolPaths tools,
                                 PlacementMode placement)
    : settings_(settings), tools_(std::move(tools)), placement_(placement) {}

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
        return buildTheoraCommand(job, format, settings_, tools_.theora);
    }
    return buildConverterCommand(job, format, settings_, tools_.converter);
}

std::string ToolJobLauncher::toolPath(const catalogue::OutputFormat& format) const {
    return catalogue::usesTheoraTool(format) ? tools_.theora : tools_.converter;
}

}  // namespace velmora::convert
