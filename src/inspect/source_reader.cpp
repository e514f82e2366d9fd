#include "inspect/source_reader.h"

namespace velmora::inspect {

SourceKind sourceKindFor(std::string_view extension) {
    if (extension == "cda") {
        return SourceKind::CdTrack;
    }
    if (extension == "aif" || extension == "aiff" || extension == "aifc" || extension == "afc") {
        return SourceKind::AiffFile;
    }
    if (extension == "voc") {
        return SourceKind::VoiceFile;
    }
    return SourceKind::File;
}

std::unique_ptr<SourceReader> makeSourceReader(SourceKind) {
    return nullptr;
}

}  // namespace velmora::inspect
