#include "convert/output_files.h"

#include <sys/stat.h>

#include <string>

#include "platform/files.h"

namespace velmora::convert {

bool isSameFile(std::string_view first, std::string_view second) {
    if (first == second) {
        return true;
    }
    struct stat firstStatus {};
    struct stat secondStatus {};
    return stat(std::string(first).c_str(), &firstStatus) == 0 &&
           stat(std::string(second).c_str(), &secondStatus) == 0 &&
           firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

void deletePartialOutput(const inspect::SourceItem& job) {
    if (job.outputPath.empty() || isSameFile(job.outputPath, job.path) ||
        (!job.tempPath.empty() && isSameFile(job.outputPath, job.tempPath))) {
        return;
    }
    platform::deleteFile(job.outputPath);
}

}  // namespace velmora::convert
