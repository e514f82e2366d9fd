#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/output_format.h"
#include "inspect/source_item.h"

namespace velmora::convert {

// The stages of a run that joins its sources into one output file.
enum class JoinStage { Prepared, Normalizing, Combining };

// The state of a joining run, from the choice of its output file to its end.
// The run's handlers consult it for the job that has no row (the joining job)
// and for the sources whose rows show that job's outcome.
struct JoinRecord {
    JoinStage stage = JoinStage::Prepared;
    std::unique_ptr<catalogue::OutputFormat> normalizeFormat;
    const catalogue::OutputFormat* targetFormat = nullptr;
    std::unique_ptr<inspect::SourceItem> joinJob;
    // cropPictures, rotateFlip, enableSkipLength, enableConvertLength and
    // enableIgnoreTheLast as they were when the record was made.
    std::array<int, 5> savedSettings{};
    std::string joinOutputPath;
    std::string listFilePath;
    std::vector<inspect::SourceItem*> items;  // the sources to join, in list order
};

}  // namespace velmora::convert
