#include "platform/registry_file_format.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

using namespace velmora::platform;
using velmora::test::readFile;

namespace {

const std::string kOptions = "HKEY_CURRENT_USER\\Software\\Velmora 6\\Options";

std::string fixture(const std::string& name) {
    return readFile(std::string(VELMORA_TEST_DATA_DIR) + "registry/" + name);
}

std::vector<std::string> keyPaths(const Hive& hive) {
    std::vector<std::string> paths;
    for (const auto& [path, key] : hive.keys()) {
        paths.push_back(path);
    }
    return paths;
}

}  // namespace

TEST(RegistryFileFormat, ReadsAHandWrittenFile) {
    const std::optional<Hive> hive = parseRegistryFile(fixture("hand_written.reg"));
    ASSERT_TRUE(hive);
    EXPECT_EQ(keyPaths(*hive), (std::vector<std::string>{kOptions,
                                                         "HKEY_CURRENT_USER\\Software\\Velmora "
                                                         "6\\Typed"}));

    const HiveKey& options = *hive->findKey(kOptions);
    EXPECT_EQ(dwordOf(*options.find("conversionthreads")), 3u);
    EXPECT_EQ(stringOf(*options.find("Folder")), R"(/srv/media/"quoted" and \slashed\)");
    EXPECT_EQ(stringOf(*options.find("")), "default text");
    EXPECT_EQ(options.find("Empty")->data.size(), 2u);
    EXPECT_EQ(*options.find("Sizes"), (RegistryValue{RegistryType::Binary, {1, 2, 3, 4, 5}}));
    EXPECT_EQ(*options.find("NoData"), (RegistryValue{RegistryType::Binary, {}}));
    EXPECT_EQ(options.find("Dropped"), nullptr);

    const HiveKey& typed = *hive->findKey("hkey_current_user\\software\\velmora 6\\typed");
    EXPECT_EQ(typed.find("Expand")->type, RegistryType::ExpandString);
    EXPECT_EQ(stringOf(*typed.find("Expand")), "%HOME%");
    EXPECT_EQ(*typed.find("Big"), (RegistryValue{RegistryType::Qword, {1, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(*typed.find("Odd"), (RegistryValue{static_cast<RegistryType>(0x1234abcd), {0xff}}));
}

TEST(RegistryFileFormat, ReadsAWindowsExportInUtf16WithCrlf) {
    const std::optional<Hive> hive = parseRegistryFile(fixture("windows_export.reg"));
    ASSERT_TRUE(hive);
    EXPECT_TRUE(hive->keyExists("HKEY_CURRENT_USER\\Software\\Velmora 6\\FilterExts"));
    const HiveKey& options = *hive->findKey(kOptions);
    EXPECT_EQ(stringOf(*options.find("LastAddFileDir")), "C:\\Users\\Ann\\Vid\xC3\xA9os\\");
    EXPECT_EQ(options.find("LastAddFileDir")->data.size(), (20u + 1) * 2);
    EXPECT_EQ(dwordOf(*options.find("CropTop")), 0xfffffffcu);
    EXPECT_EQ(options.find("H264VideoFrameRate")->data,
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0x39, 0x40}));
    const RegistryValue& multi = *options.find("RecentSources");
    EXPECT_EQ(multi.type, RegistryType::MultiString);
    EXPECT_EQ(multi.data.size(), 38u);  // continued over two lines
}

TEST(RegistryFileFormat, AcceptsTheOlderHeaderAndUtf8WithAMark) {
    const std::string text =
        "\xEF\xBB\xBFREGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"n\"=\"Gr\xC3\xB6\xC3\x9F"
        "e\"\n";
    const std::optional<Hive> hive = parseRegistryFile(text);
    ASSERT_TRUE(hive);
    EXPECT_EQ(stringOf(*hive->findKey("HKEY_CURRENT_USER\\A")->find("n")),
              "Gr\xC3\xB6\xC3\x9F"
              "e");
}

TEST(RegistryFileFormat, EmptyTextIsAnEmptyHive) {
    for (const std::string text : {"", "\n\r\n  \n"}) {
        const std::optional<Hive> hive = parseRegistryFile(text);
        ASSERT_TRUE(hive);
        EXPECT_TRUE(hive->keys().empty());
    }
}

TEST(RegistryFileFormat, RefusesTextOfAnotherForm) {
    const std::string header = "Windows Registry Editor Version 5.00\n";
    const std::string key = header + "[HKEY_CURRENT_USER\\A]\n";
    const std::string cases[] = {
        "[HKEY_CURRENT_USER\\A]\n\"n\"=dword:1\n",  // no header
        "Windows Registry Editor Version 4.00\n",
        std::string("\x00\x01garbage", 9),
        header + "\"n\"=dword:00000001\n",  // a value before any key
        header + "[HKEY_CURRENT_USER\\A\n",
        header + "[]\n",
        key + "\"n\"=\"never closed\n",
        key + "\"n\"=dword:\n",
        key + "\"n\"=dword:123456789\n",
        key + "\"n\"=dword:0000000g\n",
        key + "\"n\"=hex:1,02 03\n",
        key + "\"n\"=hex:zz\n",
        key + "\"n\"=hex(:00\n",
        key + "\"n\"=qword:1\n",
        key + "\"n\"\n",
        key + "n=\"x\"\n",
        key + "\"n\"=\"x\" trailing\n",
        key + "\"n\"=hex:00,\\",
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(parseRegistryFile(text)) << text;
    }
}

TEST(RegistryFileFormat, EveryValueComesBackFromItsText) {
    Hive hive;
    HiveKey& key = hive.createKey("HKEY_CURRENT_USER\\Software\\Velmora 6\\Options");
    key.set("Number", dwordValue(42));
    key.set("Text", stringValue(R"(a "quoted" \path\ with	tab)"));
    key.set("Empty", stringValue(""));
    key.set("", stringValue("default"));
    key.set("Name \"with\" quotes\\", dwordValue(1));
    key.set("Lines", stringValue("two\r\nlines"));
    key.set("Latin1", stringValue("caf\xE9"));
    key.set("Unterminated", RegistryValue{RegistryType::String, {0x41, 0x00}});
    key.set("Odd", RegistryValue{RegistryType::String, {0x41, 0x00, 0x00}});
    key.set("Short", RegistryValue{RegistryType::Dword, {1, 2, 3}});
    key.set("Unknown", RegistryValue{static_cast<RegistryType>(0x1234), {9, 8}});
    key.set("NoBytes", RegistryValue{RegistryType::Binary, {}});
    std::vector<std::uint8_t> many(300);
    for (std::size_t i = 0; i < many.size(); ++i) {
        many[i] = static_cast<std::uint8_t>(i * 7);
    }
    key.set("Many", binaryValue(many));
    hive.createKey("HKEY_CURRENT_USER\\Software\\Velmora 6\\Empty key");

    const std::string text = formatRegistryFile(hive);
    EXPECT_EQ(parseRegistryFile(text), hive);
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    }
}

TEST(RegistryFileFormat, WritesReadableUtf8) {
    Hive hive;
    HiveKey& key = hive.createKey("HKEY_CURRENT_USER\\Software\\Velmora 6\\Options");
    key.set("ConversionThreads", dwordValue(42));
    key.set("DestSpecifiedFolder", stringValue("/home/ann/M\xC3\xBCsik \"new\""));
    key.set("VideoFrameRate", binaryValue(std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0x39, 0x40}));
    key.set("Lines", stringValue("a\nb"));
    EXPECT_EQ(formatRegistryFile(hive),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\Velmora 6\\Options]\n"
              "\"ConversionThreads\"=dword:0000002a\n"
              "\"DestSpecifiedFolder\"=\"/home/ann/M\xC3\xBCsik \\\"new\\\"\"\n"
              "\"VideoFrameRate\"=hex:00,00,00,00,00,00,39,40\n"
              "\"Lines\"=hex(1):61,00,0a,00,62,00,00,00\n");
}

TEST(RegistryFileFormat, KeysComeInTreeOrderAndNamesIgnoreCase) {
    Hive hive;
    hive.createKey("R\\Velmora 6 Extra");
    hive.createKey("R\\Velmora 6\\Options").set("Name", dwordValue(1));
    hive.createKey("R\\Velmora 6");
    hive.createKey("r\\velmora 6\\options").set("NAME", dwordValue(2));
    EXPECT_EQ(keyPaths(hive), (std::vector<std::string>{"R\\Velmora 6", "R\\Velmora 6\\Options",
                                                        "R\\Velmora 6 Extra"}));
    const HiveKey& options = *hive.findKey("R\\VELMORA 6\\OPTIONS");
    ASSERT_EQ(options.values().size(), 1u);
    EXPECT_EQ(options.values()[0].first, "Name");
    EXPECT_EQ(dwordOf(options.values()[0].second), 2u);

    hive.deleteKey("r\\velmora 6");
    EXPECT_EQ(keyPaths(hive), (std::vector<std::string>{"R\\Velmora 6 Extra"}));
}
