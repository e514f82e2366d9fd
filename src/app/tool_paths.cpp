#include "app/tool_paths.h"

#include <climits>

#include "app/path_helpers.h"
#include "platform/files.h"

namespace velmora::app {

namespace {

std::string toolPath(std::string_view programFolder, std::string_view toolName) {
    return std::string(programFolder) + std::string(toolName);
}

}  // namespace

std::optional<std::string> moduleFolder(std::size_t resultLength) {
    const std::optional<std::string> executable = platform::executablePath();
    if (!executable) {
        return std::nullopt;
    }
    std::optional<std::string> folder = folderPart(*executable);
    // A folder cut short would name another folder: refuse it instead.
    if (!folder || folder->size() >= resultLength) {
        return std::nullopt;
    }
    return folder;
}

std::string programFolder() {
    return moduleFolder(PATH_MAX).value_or("");
}

std::string converterToolPath(std::string_view programFolder) {
    return toolPath(programFolder, kConverterToolName);
}

std::string theoraToolPath(std::string_view programFolder) {
    return toolPath(programFolder, kTheoraToolName);
}

ToolPaths toolPaths(std::string_view programFolder) {
    return {converterToolPath(programFolder), theoraToolPath(programFolder)};
}

}  // namespace velmora::app
