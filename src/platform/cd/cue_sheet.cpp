#include "platform/cd/cue_sheet.h"

#include <algorithm>
#include <vector>

namespace velmora::platform::cd {

namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

struct FileStatement {
    std::string_view name;
    std::string_view type;
};

// A FILE statement's name, quoted or a single word, and the type after it;
// none when the line is no FILE statement or its name is never closed.
std::optional<FileStatement> fileStatement(std::string_view line) {
    constexpr std::string_view kKeyword = "FILE";
    if (line.size() <= kKeyword.size() || !line.starts_with(kKeyword) ||
        kBlanks.find(line[kKeyword.size()]) == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view rest = trimmed(line.substr(kKeyword.size()));
    std::size_t nameEnd = 0;
    FileStatement statement;
    if (rest.starts_with('"')) {
        nameEnd = rest.find('"', 1);
        if (nameEnd == std::string_view::npos) {
            return std::nullopt;
        }
        statement.name = rest.substr(1, nameEnd - 1);
        ++nameEnd;
    } else {
        nameEnd = std::min(rest.find_first_of(kBlanks), rest.size());
        statement.name = rest.substr(0, nameEnd);
    }
    statement.type = trimmed(rest.substr(nameEnd));
    return statement;
}

}  // namespace

std::optional<std::string> cueDataFile(std::string_view sheet, std::string_view folder) {
    std::vector<FileStatement> files;
    std::size_t start = 0;
    while (start < sheet.size()) {
        const std::size_t end = std::min(sheet.find('\n', start), sheet.size());
        if (const std::optional<FileStatement> file =
                fileStatement(trimmed(sheet.substr(start, end - start)))) {
            files.push_back(*file);
        }
        start = end + 1;
    }
    if (files.size() != 1 || files[0].name.empty() || files[0].type != "BINARY") {
        return std::nullopt;
    }
    const std::string_view name = files[0].name;
    return name.starts_with('/') ? std::string(name) : std::string(folder) + std::string(name);
}

}  // namespace velmora::platform::cd
