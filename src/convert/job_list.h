#pragma once

#include <string>
#include <vector>

#include "catalogue/format_catalogue.h"
#include "convert/job_launcher.h"
#include "inspect/source_list.h"

namespace velmora::convert {

// Whether the row is one to convert: every row, or with selectedOnly a
// selected one.
bool takesPart(const inspect::SourceList& list, std::size_t row, bool selectedOnly);

// Whether the source needs a temporary file that has not been made.
bool waitsForLoading(const inspect::SourceItem& item);

// Readies the rows to convert (every row, or the selected ones) for a run to
// the format and returns their jobs in list order, each knowing its row. Each
// row loses its output; a row whose source waits for loading keeps its status
// (the loading error) and is left out; the others' statuses are emptied. With
// a custom group only the rows added for its members become jobs.
std::vector<inspect::SourceItem*> buildJobList(inspect::SourceList& list, bool selectedOnly,
                                               const catalogue::OutputFormat& format);

// Begins a run's jobs: the launcher forgets the outputs of earlier runs and
// reserves the files of every listed source; then the jobs of buildJobList.
std::vector<inspect::SourceItem*> beginJobs(inspect::SourceList& list, bool selectedOnly,
                                            const catalogue::OutputFormat& format,
                                            JobLauncher& launcher);

// The files every row of the list reads from: its source, and the temporary
// copy made of a source that needs loading.
std::vector<std::string> listedSourceFiles(const inspect::SourceList& list);

// The format a job converts to: a group row's member (the catalogue's record),
// every other job's the run's format.
catalogue::OutputFormat* jobFormat(const inspect::SourceItem& job,
                                   catalogue::OutputFormat* runFormat,
                                   const catalogue::FormatCatalogue& catalogue);

}  // namespace velmora::convert
