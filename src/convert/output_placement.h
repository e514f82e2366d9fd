#pragma once

#include <string>

#include "catalogue/output_format.h"
#include "convert/reserved_outputs.h"
#include "inspect/source_item.h"
#include "settings/settings.h"

namespace velmora::convert {

// How placement makes sure of an output's place.
enum class PlacementMode {
    Create,  // makes the folders, tries the file out, removes what the rule replaces
    Trial,   // decides the same way, by the same rules and reservations, but
             // creates, deletes and makes nothing: a forecast of Create
};

struct PlacementResult {
    bool placed = false;
    std::string error;  // why the job was not placed; shown as its status
};

// Chooses the job's output path by the output folder options and the rule for
// existing targets, makes sure a file can be created there (trying it out,
// then removing it again) and reserves it for the run. Placed: the job's
// outputPath holds the path. temporary gives a name made of numbers in the
// output folder, renamed when taken, for intermediate files. Never chooses or
// removes the job's own source file, nor a source the reservations hold. In a
// trial the output is reserved all the same, and the disk is left as it is.
PlacementResult placeOutput(inspect::SourceItem& job, const catalogue::OutputFormat& format,
                            bool temporary, const settings::Settings& settings,
                            ReservedOutputs& reservedOutputs,
                            PlacementMode placement = PlacementMode::Create);

}  // namespace velmora::convert
