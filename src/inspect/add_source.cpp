#include "inspect/add_source.h"

#include <memory>

#include "inspect/forced_input_format.h"
#include "inspect/run_tool.h"

namespace velmora::inspect {

namespace {

enum class ReaderVerdict { Read, NotRead, Refused };

// Takes the properties of a source the program reads itself. A source whose
// reader does not open it becomes an ordinary file, except a CD track, which
// nothing else can read.
ReaderVerdict readWithOwnReader(SourceItem& item, const SourceContext& context) {
    const SourceKind kind = sourceKindFor(item.extension);
    if (kind == SourceKind::File) {
        return ReaderVerdict::NotRead;
    }
    const std::unique_ptr<SourceReader> reader = context.makeReader(kind);
    if (reader && reader->open(item.path)) {
        item.kind = kind;
        item.duration = reader->durationSeconds();
        item.audioSampleRates.push_back(reader->sampleRate());
        item.audioBitRates.push_back(reader->bitRateKbps());
        item.audioChannels.push_back(reader->outputChannels());
        reader->close();
        item.needsLoading = true;
        return ReaderVerdict::Read;
    }
    return kind == SourceKind::CdTrack ? ReaderVerdict::Refused : ReaderVerdict::NotRead;
}

}  // namespace

platform::CommandLine probeCommand(std::string_view converterToolPath, std::string_view path) {
    platform::CommandLine command(converterToolPath);
    command.appendFragment(" ");
    if (const auto format = forcedInputFormat(lowerCaseExtension(path))) {
        command.appendFragment("-f ").appendFragment(*format);
    }
    command.appendFragment(" -i ").appendArgument(path);
    return command;
}

AddResult addSource(SourceList& list, std::string_view path, const SourceContext& context) {
    if (list.contains(path)) {
        return {AddResult::Status::AlreadyListed};
    }
    std::unique_ptr<SourceItem> item = makeSourceItem(path);
    switch (readWithOwnReader(*item, context)) {
        case ReaderVerdict::Read:
            break;
        case ReaderVerdict::Refused:
            return {AddResult::Status::Unusable, 0, true};
        case ReaderVerdict::NotRead:
            if (!runTool(probeCommand(context.converterToolPath, path),
                         ProbeMode{context.programFolder}, *item)) {
                return {AddResult::Status::Unusable};
            }
            break;
    }
    return {AddResult::Status::Added,
            list.appendSourceRow(std::move(item), context.requestAudioIndex)};
}

}  // namespace velmora::inspect
