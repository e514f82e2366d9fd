#include "platform/shell_link.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/files.h"
#include "platform/utf16.h"

namespace velmora::platform {

namespace {

// A shortcut is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kLargestShortcut = 1024 * 1024;

// ShellLinkHeader: its size, the class id of shell links and the flags saying
// which of the optional structures follow it.
constexpr std::uint32_t kHeaderSize = 0x4C;
constexpr std::string_view kLinkClassId{
    "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16};
constexpr std::size_t kClassIdOffset = 4;
constexpr std::size_t kLinkFlagsOffset = 20;

constexpr std::uint32_t kHasTargetIdList = 1u << 0;
constexpr std::uint32_t kHasLinkInfo = 1u << 1;
constexpr std::uint32_t kHasName = 1u << 2;
constexpr std::uint32_t kHasRelativePath = 1u << 3;
constexpr std::uint32_t kHasWorkingDir = 1u << 4;
constexpr std::uint32_t kHasArguments = 1u << 5;
constexpr std::uint32_t kHasIconLocation = 1u << 6;
constexpr std::uint32_t kIsUnicode = 1u << 7;

// The counted strings after LinkInfo, in the order they are stored.
constexpr std::uint32_t kStringDataFlags[] = {kHasName, kHasRelativePath, kHasWorkingDir,
                                              kHasArguments, kHasIconLocation};

// LinkInfo: the fields of its header, as offsets from the structure's start.
// The two Unicode offsets exist only in a header of 0x24 bytes or more.
constexpr std::uint32_t kLinkInfoHeaderSize = 0x1C;
constexpr std::uint32_t kLinkInfoUnicodeHeaderSize = 0x24;
constexpr std::size_t kLinkInfoHeaderSizeField = 0x04;
constexpr std::size_t kLinkInfoFlagsField = 0x08;
constexpr std::size_t kLocalBasePathField = 0x10;
constexpr std::size_t kCommonPathSuffixField = 0x18;
constexpr std::size_t kLocalBasePathUnicodeField = 0x1C;
constexpr std::size_t kCommonPathSuffixUnicodeField = 0x20;
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 1u << 0;

// Bytes 0x80 to 0x9F of Windows-1252; the other bytes are the code points of
// the same value. The five bytes that code page leaves undefined become the
// control character of the same value, as Windows maps them.
constexpr char16_t kWindows1252From80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// A view of bytes whose every read is checked against its end: a read that
// does not fit gives none, never a byte beyond it.
class ByteWindow {
  public:
    explicit ByteWindow(std::string_view bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }

    std::optional<std::string_view> span(std::size_t offset, std::size_t length) const {
        if (offset > bytes_.size() || length > bytes_.size() - offset) {
            return std::nullopt;
        }
        return bytes_.substr(offset, length);
    }

    std::optional<ByteWindow> window(std::size_t offset, std::size_t length) const {
        const std::optional<std::string_view> bytes = span(offset, length);
        if (!bytes) {
            return std::nullopt;
        }
        return ByteWindow(*bytes);
    }

    std::optional<std::uint32_t> u16(std::size_t offset) const { return littleEndian(offset, 2); }
    std::optional<std::uint32_t> u32(std::size_t offset) const { return littleEndian(offset, 4); }

  private:
    std::optional<std::uint32_t> littleEndian(std::size_t offset, std::size_t width) const {
        const std::optional<std::string_view> field = span(offset, width);
        if (!field) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t i = width; i-- > 0;) {
            value = (value << 8) | static_cast<unsigned char>((*field)[i]);
        }
        return value;
    }

    std::string_view bytes_;
};

// Text as stored in a shortcut: UTF-16LE units, or bytes of the Windows-1252
// code page. A stored NUL ends the text, as it ends it for Windows.
std::string decodeText(std::string_view bytes, bool unicode) {
    std::u16string units;
    if (unicode) {
        units = utf16FromBytes(bytes, true);
    } else {
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            const bool remapped = byte >= 0x80 && byte < 0xA0;
            units.push_back(remapped ? kWindows1252From80[byte - 0x80] : char16_t{byte});
        }
    }
    units.erase(std::find(units.begin(), units.end(), u'\0'), units.end());
    return utf16ToUtf8(units);
}

// The NUL-terminated text at offset, in units of one byte (code page) or two
// (Unicode); none when no terminator comes before the end of the window.
std::optional<std::string> terminatedText(const ByteWindow& bytes, std::size_t offset,
                                          bool unicode) {
    const std::size_t unitSize = unicode ? 2 : 1;
    for (std::size_t end = offset;; end += unitSize) {
        const std::optional<std::string_view> unit = bytes.span(end, unitSize);
        if (!unit) {
            return std::nullopt;
        }
        if (std::all_of(unit->begin(), unit->end(), [](char c) { return c == '\0'; })) {
            return decodeText(*bytes.span(offset, end - offset), unicode);
        }
    }
}

// One text of LinkInfo, found through the offset fields of its header: the
// Unicode copy when the header has one, else the code page copy.
std::optional<std::string> linkInfoText(const ByteWindow& info, bool hasUnicodeOffsets,
                                        std::size_t codePageField, std::size_t unicodeField) {
    if (hasUnicodeOffsets) {
        const std::optional<std::uint32_t> offset = info.u32(unicodeField);
        if (!offset) {
            return std::nullopt;
        }
        if (*offset != 0) {
            return terminatedText(info, *offset, true);
        }
    }
    const std::optional<std::uint32_t> offset = info.u32(codePageField);
    if (!offset) {
        return std::nullopt;
    }
    return terminatedText(info, *offset, false);
}

// The local path that LinkInfo records: LocalBasePath followed by
// CommonPathSuffix. Empty when the target was recorded only as a network
// path; none when the structure is malformed.
std::optional<std::string> localPathOf(const ByteWindow& info) {
    const std::optional<std::uint32_t> headerSize = info.u32(kLinkInfoHeaderSizeField);
    const std::optional<std::uint32_t> flags = info.u32(kLinkInfoFlagsField);
    if (!headerSize || !flags || *headerSize < kLinkInfoHeaderSize || *headerSize > info.size()) {
        return std::nullopt;
    }
    if ((*flags & kVolumeIdAndLocalBasePath) == 0) {
        return std::string();
    }
    const bool hasUnicodeOffsets = *headerSize >= kLinkInfoUnicodeHeaderSize;
    const std::optional<std::string> base =
        linkInfoText(info, hasUnicodeOffsets, kLocalBasePathField, kLocalBasePathUnicodeField);
    const std::optional<std::string> suffix = linkInfoText(
        info, hasUnicodeOffsets, kCommonPathSuffixField, kCommonPathSuffixUnicodeField);
    if (!base || !suffix) {
        return std::nullopt;
    }
    return *base + *suffix;
}

// One counted string of StringData at position: a 16-bit count of characters,
// then the characters, two bytes each in a Unicode shortcut. Moves position
// past it.
std::optional<std::string> countedText(const ByteWindow& file, std::size_t& position,
                                       bool unicode) {
    const std::optional<std::uint32_t> count = file.u16(position);
    if (!count) {
        return std::nullopt;
    }
    const std::size_t length = *count * (unicode ? 2u : 1u);
    const std::optional<std::string_view> characters = file.span(position + 2, length);
    if (!characters) {
        return std::nullopt;
    }
    position += 2 + length;
    return decodeText(*characters, unicode);
}

// What a shortcut records about its target; an empty text was not recorded.
struct RecordedTarget {
    std::string localPath;
    std::string relativePath;
};

bool hasLinkHeader(const ByteWindow& file) {
    return file.size() >= kHeaderSize && file.u32(0) == kHeaderSize &&
           file.span(kClassIdOffset, kLinkClassId.size()) == kLinkClassId;
}

// Reads the structures from the header through StringData, each checked to lie
// within the file. The extra data blocks that may follow hold nothing used here.
std::optional<RecordedTarget> parseShellLink(const ByteWindow& file) {
    const std::optional<std::uint32_t> flags = file.u32(kLinkFlagsOffset);
    if (!hasLinkHeader(file) || !flags) {
        return std::nullopt;
    }
    std::size_t position = kHeaderSize;
    if (*flags & kHasTargetIdList) {
        const std::optional<std::uint32_t> idListSize = file.u16(position);
        if (!idListSize) {
            return std::nullopt;
        }
        position += 2 + *idListSize;
    }
    RecordedTarget target;
    if (*flags & kHasLinkInfo) {
        const std::optional<std::uint32_t> infoSize = file.u32(position);
        const std::optional<ByteWindow> info =
            infoSize ? file.window(position, *infoSize) : std::nullopt;
        const std::optional<std::string> localPath = info ? localPathOf(*info) : std::nullopt;
        if (!localPath) {
            return std::nullopt;
        }
        target.localPath = *localPath;
        position += *infoSize;
    }
    const bool unicode = (*flags & kIsUnicode) != 0;
    for (const std::uint32_t flag : kStringDataFlags) {
        if ((*flags & flag) == 0) {
            continue;
        }
        std::optional<std::string> text = countedText(file, position, unicode);
        if (!text) {
            return std::nullopt;
        }
        if (flag == kHasRelativePath) {
            target.relativePath = std::move(*text);
        }
    }
    return target;
}

bool exists(const std::string& path) {
    return fileAttributes(path).has_value();
}

// A relative path in Windows form has no drive ("C:") and no leading separator.
bool isRelativeWindowsPath(std::string_view path) {
    const bool leadingSeparator = path.front() == '\\' || path.front() == '/';
    const bool drive = path.size() >= 2 && path[1] == ':';
    return !leadingSeparator && !drive;
}

std::optional<std::string> targetBesideShortcut(std::string_view shortcutPath,
                                                std::string relativePath) {
    if (relativePath.empty() || !isRelativeWindowsPath(relativePath)) {
        return std::nullopt;
    }
    std::replace(relativePath.begin(), relativePath.end(), '\\', '/');
    const std::size_t slash = shortcutPath.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : shortcutPath.substr(0, slash + 1);
    const std::string target =
        std::filesystem::path(std::string(folder) + relativePath).lexically_normal().string();
    if (!exists(target)) {
        return std::nullopt;
    }
    return target;
}

std::optional<std::string> targetAtLocalPath(const std::string& localPath) {
    if (localPath.empty() || localPath.front() != '/' || !exists(localPath)) {
        return std::nullopt;
    }
    return localPath;
}

}  // namespace

std::optional<std::string> resolveShortcut(std::string_view shortcutPath) {
    const WholeFile file = readWholeFile(shortcutPath, kLargestShortcut);
    if (file.error != 0) {
        return std::nullopt;
    }
    const std::optional<RecordedTarget> recorded = parseShellLink(ByteWindow(file.text()));
    if (!recorded) {
        return std::nullopt;
    }
    if (std::optional<std::string> target =
            targetBesideShortcut(shortcutPath, recorded->relativePath)) {
        return target;
    }
    return targetAtLocalPath(recorded->localPath);
}

}  // namespace velmora::platform
