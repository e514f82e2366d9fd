#pragma once

#include <string>

#include "app/tool_paths.h"
#include "convert/job_launcher.h"
#include "convert/reserved_outputs.h"
#include "settings/settings.h"

namespace velmora::convert {

// The program's own launcher: outputs placed by the output folder options of
// the settings and reserved for the run, and the command line of the tool
// that converts to the format: the Theora tool for the optimized Ogg
// formats, the converter tool for every other. The settings must outlive it.
// A launcher that places in trial mode leaves the disk as it is: for runs that
// are only planned.
class ToolJobLauncher : public JobLauncher {
  public:
    ToolJobLauncher(settings::Settings& settings, app::ToolPaths tools,
                    PlacementMode placement = PlacementMode::Create);

    void clearReservedOutputs() override { reservedOutputs_.clear(); }
    void reserveSources(const std::vector<std::string>& paths) override;
    PlacementResult placeOutput(inspect::SourceItem& job, const catalogue::OutputFormat& format,
                                bool temporary) override;
    std::optional<platform::CommandLine> buildCommand(inspect::SourceItem& job,
                                                      catalogue::OutputFormat& format) override;
    std::string toolPath(const catalogue::OutputFormat& format) const override;

  private:
    settings::Settings& settings_;
    app::ToolPaths tools_;
    ReservedOutputs reservedOutputs_;
    PlacementMode placement_;
};

}  // namespace velmora::convert
