#include "convert/output_files.h"

#include <optional>

#include "platform/files.h"

namespace velmora::convert {

bool isSameFile(std::string_view first, std::string_view second) {
    if (first == second) {
        return true;
    }
    const std::optional<platform::FileIdentity> firstFile = platform::fileIdentity(first);
    return firstFile && firstFile == platform::fileIdentity(second);
}

void deletePartialOutput(const inspect::SourceItem& job) {
    if (job.outputPath.empty() || isSameFile(job.outputPath, job.path) ||
        (!job.tempPath.empty() && isSameFile(job.outputPath, job.tempPath))) {
        return;
    }
    platform::deleteFile(job.outputPath);
}

}  // namespace velmora::convert
