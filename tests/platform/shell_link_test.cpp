#include "platform/shell_link.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/utf16.h"
#include "support/temp_folder.h"

namespace velmora::platform {
namespace {

using test::TempFolder;
using test::writeFile;

// What the writer below puts into a shortcut. Empty texts are left out.
struct ShortcutLayout {
    std::u16string localBasePath{};     // LinkInfo with LocalBasePath
    std::u16string commonPathSuffix{};  // and CommonPathSuffix
    bool unicodeLinkInfo = false;       // the 0x24-byte LinkInfo header with Unicode copies
    std::u16string relativePath{};      // RELATIVE_PATH of StringData
    bool unicodeStrings = true;         // StringData in UTF-16LE, else one code page byte a unit
};

void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Units as UTF-16LE, or as code page bytes: a unit above 0xFF becomes '?', as
// Windows writes a character its code page lacks.
void putText(std::string& out, std::u16string_view text, bool unicode) {
    for (const char16_t unit : text) {
        if (unicode) {
            put16(out, unit);
        } else {
            out.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
        }
    }
}

void putTerminatedText(std::string& out, std::u16string_view text, bool unicode) {
    putText(out, text, unicode);
    putText(out, std::u16string(1, u'\0'), unicode);
}

std::string linkInfo(const ShortcutLayout& layout) {
    const std::uint32_t headerSize = layout.unicodeLinkInfo ? 0x24 : 0x1C;
    std::string body;
    const auto offset = [&] { return static_cast<std::uint32_t>(headerSize + body.size()); };
    const std::uint32_t volumeIdOffset = offset();
    put32(body, 0x11);        // VolumeIDSize
    put32(body, 3);           // DriveType: a fixed disk
    put32(body, 0x1234ABCD);  // DriveSerialNumber
    put32(body, 0x10);        // VolumeLabelOffset
    body.push_back('\0');     // an empty volume label
    const std::uint32_t baseOffset = offset();
    putTerminatedText(body, layout.localBasePath, false);
    const std::uint32_t suffixOffset = offset();
    putTerminatedText(body, layout.commonPathSuffix, false);
    const std::uint32_t unicodeBaseOffset = offset();
    const std::uint32_t unicodeSuffixOffset =
        unicodeBaseOffset + 2 * static_cast<std::uint32_t>(layout.localBasePath.size() + 1);
    if (layout.unicodeLinkInfo) {
        putTerminatedText(body, layout.localBasePath, true);
        putTerminatedText(body, layout.commonPathSuffix, true);
    }
    std::string info;
    put32(info, headerSize + static_cast<std::uint32_t>(body.size()));
    put32(info, headerSize);
    put32(info, 1);  // VolumeIDAndLocalBasePath
    put32(info, volumeIdOffset);
    put32(info, baseOffset);
    put32(info, 0);  // no CommonNetworkRelativeLink
    put32(info, suffixOffset);
    if (layout.unicodeLinkInfo) {
        put32(info, unicodeBaseOffset);
        put32(info, unicodeSuffixOffset);
    }
    return info + body;
}

constexpr std::size_t kTerminalBlockSize = 4;

// The header, an item ID list, LinkInfo, StringData (NAME_STRING, then
// RELATIVE_PATH, then WORKING_DIR) and the terminal block of the extra data.
std::string layOut(const ShortcutLayout& layout) {
    const bool hasLinkInfo = !layout.localBasePath.empty();
    const bool hasRelativePath = !layout.relativePath.empty();
    const std::uint32_t flags = 0x01 | 0x04 | 0x10 | (hasLinkInfo ? 0x02 : 0) |
                                (hasRelativePath ? 0x08 : 0) | (layout.unicodeStrings ? 0x80 : 0);
    std::string out;
    put32(out, 0x4C);
    out.append("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
    put32(out, flags);
    out.resize(0x4C, '\0');  // attributes, times, size, icon, show command, hot key
    put16(out, 6);           // one item ID of four bytes, then the terminating zero
    out.append("\x04\x00\xAB\xCD\x00\x00", 6);
    if (hasLinkInfo) {
        out += linkInfo(layout);
    }
    const auto putCounted = [&](std::u16string_view text) {
        put16(out, static_cast<std::uint32_t>(text.size()));
        putText(out, text, layout.unicodeStrings);
    };
    putCounted(u"A clip");
    if (hasRelativePath) {
        putCounted(layout.relativePath);
    }
    putCounted(u"C:\\Media");
    put32(out, 0);
    return out;
}

class ResolveShortcut : public ::testing::Test {
  protected:
    // The target of a shortcut with these bytes in the links folder. Each is a
    // new file: rewriting one file thousands of times waits on the disk.
    std::optional<std::string> resolve(std::string_view bytes) {
        const std::string shortcut = links + "/clip-" + std::to_string(++written) + ".lnk";
        std::optional<std::string> target = resolveShortcut(writeFile(shortcut, bytes));
        std::filesystem::remove(shortcut);
        return target;
    }
    void createFile(const std::string& relative) {
        std::filesystem::create_directories(std::filesystem::path(root / relative).parent_path());
        writeFile(root / relative, "media");
    }

    TempFolder root;
    const std::string links = root / "links";
    int written = 0;
    void SetUp() override { std::filesystem::create_directories(links); }
};

TEST_F(ResolveShortcut, FindsTheTargetThatExistsHere) {
    const std::u16string rootUnits = utf8ToUtf16(root.path());
    struct Case {
        const char* what;
        ShortcutLayout layout;
        std::string file;                  // made before resolving
        std::optional<std::string> found;  // relative to the temporary folder
    };
    const Case cases[] = {
        {"relative target beside the shortcut",
         {.localBasePath = u"C:\\Media\\",
          .commonPathSuffix = u"clip.mp4",
          .relativePath = u".\\clip.mp4"},
         "links/clip.mp4",
         "links/clip.mp4"},
        {"Unicode relative path up one folder",
         {.localBasePath = u"C:\\Vidéos\\日本 clip.mp4",
          .unicodeLinkInfo = true,
          .relativePath = u"..\\Vidéos\\日本 clip.mp4"},
         "Vidéos/日本 clip.mp4",
         "Vidéos/日本 clip.mp4"},
        {"code page relative path: 0xE9 is e acute, 0x80 the euro sign",
         {.relativePath = u"caf\u00E9 \u0080.mp4", .unicodeStrings = false},
         "links/café €.mp4",
         "links/café €.mp4"},
        {"target that is itself a shortcut",
         {.relativePath = u"other.lnk"},
         "links/other.lnk",
         "links/other.lnk"},
        {"Windows path only, though a file of its name lies beside",
         {.localBasePath = u"C:\\Media\\", .commonPathSuffix = u"clip.mp4"},
         "links/clip.mp4",
         std::nullopt},
        {"relative target missing, Windows path left",
         {.localBasePath = u"C:\\Media\\",
          .commonPathSuffix = u"gone.mp4",
          .relativePath = u".\\gone.mp4"},
         "links/clip.mp4",
         std::nullopt},
        {"relative path holding a drive",
         {.relativePath = u"C:clip.mp4"},
         "links/C:clip.mp4",
         std::nullopt},
        {"local path in this system's form, the Unicode copy read",
         {.localBasePath = rootUnits + u"/日本/",
          .commonPathSuffix = u"clip.mp4",
          .unicodeLinkInfo = true},
         "日本/clip.mp4",
         "日本/clip.mp4"},
    };
    for (const Case& c : cases) {
        createFile(c.file);
        const std::optional<std::string> expected =
            c.found ? std::optional(root / *c.found) : std::nullopt;
        EXPECT_EQ(resolve(layOut(c.layout)), expected) << c.what;
        std::filesystem::remove(root / c.file);
    }
}

TEST_F(ResolveShortcut, RefusesWhatIsNoShortcut) {
    createFile("links/clip.mp4");
    const std::string good = layOut({.relativePath = u"clip.mp4"});
    ASSERT_EQ(resolve(good), root / "links/clip.mp4");
    std::string otherClass = good;
    otherClass[19] = 0x47;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"text file", "#EXTM3U\nclip.mp4\n"},
        {"another class id", otherClass},
        {"cut inside the last string", good.substr(0, good.size() - kTerminalBlockSize - 2)},
        {"larger than 1 MiB", good + std::string(1024 * 1024, '\0')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolve(c.bytes), std::nullopt) << c.what;
    }

    EXPECT_EQ(resolveShortcut(links + "/missing.lnk"), std::nullopt);
    std::filesystem::create_directory(links + "/folder.lnk");
    EXPECT_EQ(resolveShortcut(links + "/folder.lnk"), std::nullopt);
    ASSERT_EQ(mkfifo((links + "/pipe.lnk").c_str(), 0600), 0);
    EXPECT_EQ(resolveShortcut(links + "/pipe.lnk"), std::nullopt);  // and does not block
}

TEST_F(ResolveShortcut, CutFilesGiveNoTargetAndDamagedOnesNeverReadOutside) {
    createFile("日本/clip.mp4");
    const std::string good = layOut({.localBasePath = utf8ToUtf16(root / "日本/"),
                                     .commonPathSuffix = u"clip.mp4",
                                     .unicodeLinkInfo = true,
                                     .relativePath = u"..\\日本\\clip.mp4"});
    ASSERT_EQ(resolve(good), root / "日本/clip.mp4");

    // Every cut before the end of the last string loses a structure it needs.
    for (std::size_t length = 0; length < good.size() - kTerminalBlockSize; ++length) {
        EXPECT_EQ(resolve(good.substr(0, length)), std::nullopt) << "cut at " << length;
    }

    std::mt19937 random(20240611);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            damaged[random() % damaged.size()] = static_cast<char>(random());
        }
        if (random() % 3 == 0) {
            damaged.resize(random() % damaged.size());
        }
        resolve(damaged);  // any answer will do; AddressSanitizer watches the reads
    }
}

}  // namespace
}  // namespace velmora::platform
