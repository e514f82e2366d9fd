#pragma once

#include <string>

#include "convert/job_launcher.h"
#include "convert/reserved_outputs.h"
#include "settings/settings.h"

namespace velmora::convert {

// The program's own launcher: outputs placed by the output folder options of
// the settings and reserved for the run, and the converter tool's command
// line. The settings must outlive it. A launcher that places in trial mode
// leaves the disk as it is: for runs that are only planned.
class ToolJobLauncher : public JobLauncher {
  public:
    ToolJobLauncher(settings::Settings& settings, std::string converterToolPath,
                    PlacementMode placement = PlacementMode::Create);

    void clearReservedOutputs() override { reservedOutputs_.clear(); }
    void reserveSources(const std::vector<std::string>& paths) override;
    PlacementResult placeOutput(inspect::SourceItem& job, const catalogue::OutputFormat& format,
                                bool temporary) override;
    // None for the optimized Ogg formats, whose tool has no command builder yet.
    std::optional<platform::CommandLine> buildCommand(inspect::SourceItem& job,
                                                      catalogue::OutputFormat& format) override;

  private:
    settings::Settings& settings_;
    std::string converterToolPath_;
    ReservedOutputs reservedOutputs_;
    PlacementMode placement_;
};

}  // namespace velmora::convert
