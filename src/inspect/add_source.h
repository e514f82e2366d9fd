#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "inspect/source_list.h"
#include "inspect/source_reader.h"
#include "platform/command_line.h"

namespace velmora::inspect {

// What adding a source needs to know of the program.
struct SourceContext {
    std::string converterToolPath;
    std::string programFolder;  // the tools' working folder
    int requestAudioIndex = 1;  // 1-based audio stream chosen for sources with several
    SourceReaderFactory makeReader = makeSourceReader;
};

struct AddResult {
    enum class Status {
        Added,          // row is the new row
        AlreadyListed,  // nothing changed
        Unusable,       // no stream found, the tool did not start, or the reader failed
    };
    Status status = Status::Unusable;
    std::size_t row = 0;
    bool cdaOpenFailed = false;  // a CD track that could not be opened
};

// The converter tool's probe of a source, with the input format forced for
// raw streams that the tool cannot recognise by their content.
platform::CommandLine probeCommand(std::string_view converterToolPath, std::string_view path);

// Inspects the source at path and, when it can be converted, appends its row.
// Sources the program reads itself are inspected by their reader; all others
// (and AIFF or voice-recorder files their reader refuses) by the converter
// tool, which blocks the calling thread until it ends. Shows nothing.
AddResult addSource(SourceList& list, std::string_view path, const SourceContext& context);

}  // namespace velmora::inspect
