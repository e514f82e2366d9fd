#pragma once

#include <string_view>

#include "inspect/source_item.h"

namespace velmora::convert {

// Whether two paths name the same file: the same text, or the same device and
// inode (links, "..", another spelling of the same folder).
bool isSameFile(std::string_view first, std::string_view second);

// Deletes what a job wrote at its outputPath (a failed or cancelled output),
// unless that is the job's own source or its temporary copy: a source is
// never deleted.
void deletePartialOutput(const inspect::SourceItem& job);

}  // namespace velmora::convert
