#include "platform/cd/toc_sheet.h"

#include <array>

namespace velmora::platform::cd {

namespace {

constexpr std::array<std::string_view, 3> kFileKeywords = {"AUDIOFILE", "DATAFILE", "FILE"};

bool isWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of the file keyword at the start of the text, 0 for none.
std::size_t fileKeywordAt(std::string_view text, bool afterWord) {
    if (afterWord) {
        return 0;
    }
    for (std::string_view keyword : kFileKeywords) {
        if (text.starts_with(keyword) &&
            (text.size() == keyword.size() || !isWordCharacter(text[keyword.size()]))) {
            return keyword.size();
        }
    }
    return 0;
}

// The text of a quoted string with its escapes taken away.
std::string unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// Copies the quoted string that starts at sheet[open] to the end of
// out.sheet; a file name gets the folder put before its text unless that
// starts with '/', and joins out.files. The index after it; none when it is
// never closed.
std::optional<std::size_t> copyQuoted(std::string_view sheet, std::size_t open,
                                      std::optional<std::string_view> fileFolder, TocRewrite& out) {
    for (std::size_t i = open + 1; i < sheet.size(); ++i) {
        if (sheet[i] == '\\') {
            ++i;
        } else if (sheet[i] == '"') {
            const std::string_view text = sheet.substr(open + 1, i - open - 1);
            const std::string_view prefix =
                fileFolder && !text.starts_with('/') ? *fileFolder : std::string_view();
            out.sheet.append("\"").append(prefix).append(text).append("\"");
            if (fileFolder) {
                out.files.push_back(std::string(prefix) + unescaped(text));
            }
            return i + 1;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<TocRewrite> tocWithAbsoluteFiles(std::string_view sheet, std::string_view folder) {
    if (folder.find_first_of("\"\\") != std::string_view::npos) {
        return std::nullopt;
    }
    TocRewrite rewritten;
    std::size_t i = 0;
    while (i < sheet.size()) {
        if (sheet.substr(i).starts_with("//")) {
            const std::size_t end = sheet.find('\n', i);
            const std::size_t stop = end == std::string_view::npos ? sheet.size() : end;
            rewritten.sheet.append(sheet.substr(i, stop - i));
            i = stop;
            continue;
        }
        std::optional<std::string_view> fileFolder;
        if (const std::size_t keyword =
                fileKeywordAt(sheet.substr(i), i > 0 && isWordCharacter(sheet[i - 1]))) {
            const std::size_t name = sheet.find_first_not_of(" \t", i + keyword);
            const std::size_t stop = name == std::string_view::npos ? sheet.size() : name;
            rewritten.sheet.append(sheet.substr(i, stop - i));
            i = stop;
            fileFolder = folder;
        }
        if (i < sheet.size() && sheet[i] == '"') {
            const std::optional<std::size_t> next = copyQuoted(sheet, i, fileFolder, rewritten);
            if (!next) {
                return std::nullopt;
            }
            i = *next;
            continue;
        }
        if (i < sheet.size()) {
            rewritten.sheet += sheet[i++];
        }
    }
    return rewritten;
}

}  // namespace velmora::platform::cd
