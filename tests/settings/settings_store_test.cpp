#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <tuple>

#include "hive_fixture.h"
#include "settings/filter_extensions.h"
#include "settings/format_values.h"

using namespace velmora;
using catalogue::FormatCatalogue;
using catalogue::OutputFormat;
using settings::Settings;

namespace {

auto videoParameters(const OutputFormat& f) {
    return std::tuple(f.videoEnable, f.videoCodec, f.videoAspect, f.videoWidth, f.videoHeight,
                      f.videoKeepAspect, f.addPadding, f.videoBitRate, f.videoVbrQuality,
                      f.videoVbrEnabled, f.videoFrameRate);
}

auto audioParameters(const OutputFormat& f) {
    return std::tuple(f.audioEnable, f.audioCodec, f.audioBitRate, f.audioVbrQuality,
                      f.audioVbrEnabled, f.audioCompressionLevel, f.audioSampleRate,
                      f.audioChannels, f.audioVolume);
}

FormatCatalogue freshCatalogue() {
    FormatCatalogue catalogue;
    catalogue::buildCatalogue(catalogue);
    return catalogue;
}

// A different value in every field, none of them a default.
Settings changedSettings() {
    Settings s;
    s.outputFormatId = 1160;
    s.conversionPriority = 16384;
    s.conversionThreads = 7;
    s.optStartPageIndex = 1;
    s.lastAddFileDir = "/media/in/files";
    s.lastAddFolderDir = "/media/in/folder";
    s.lastDvdFolder = "/media/dvd/";
    s.destOutputFolderOpt = settings::SpecificFolder;
    s.destSpecifiedFolder = "/media/out \"converted\"";
    s.keepDirectoryTree = 1;
    s.createFolderForEachSource = 1;
    s.browseOutputFolder = 0;
    s.outputToMyDocumentsOnFailure = 0;
    s.targetExistsOpt = settings::Skip;
    s.keepDateCreated = 1;
    s.keepDateModified = 1;
    s.keepId3Tag = 0;
    s.fixAudioUnsync = 1;
    s.normalizeFile = 0;
    s.enableExtFilter = 1;
    s.filterExts = "mp4,m4v,MOV";
    s.enableSkipLength = 1;
    s.skipLength = 1500;
    s.enableConvertLength = 1;
    s.convertLength = 60000;
    s.enableIgnoreTheLast = 1;
    s.ignoreLength = 2500;
    s.requestAudioIndex = 3;
    s.videoDeinterlace = 1;
    s.rotateFlip = 4;
    s.cropPictures = 1;
    s.cropLeft = 2;
    s.cropRight = 4;
    s.cropTop = 6;
    s.cropBottom = 8;
    s.cropSameAsLeft = 0;
    s.cropSameAsTop = 0;
    settings::rebuildFilterExtensions(s);
    return s;
}

void changeEveryParameter(OutputFormat& f, int k) {
    const std::string n = std::to_string(k);
    f.videoEnable = k % 2;
    f.videoCodec = "vc" + n;
    f.videoAspect = n + ":9";
    f.videoWidth = 100 + k;
    f.videoHeight = 200 + k;
    f.videoKeepAspect = (k + 1) % 2;
    f.addPadding = k % 2;
    f.videoBitRate = 1000 * k + 1;
    f.videoVbrQuality = -k;
    f.videoVbrEnabled = (k + 1) % 2;
    f.videoFrameRate = 23.97 + 0.1 * k;
    f.audioEnable = (k + 1) % 2;
    f.audioCodec = "ac" + n;
    f.audioBitRate = 2000 * k + 3;
    f.audioVbrQuality = k % 10;
    f.audioVbrEnabled = k % 2;
    f.audioCompressionLevel = k % 12;
    f.audioSampleRate = 8000 + k;
    f.audioChannels = k % 8 + 1;
    f.audioVolume = 50 + k;
}

std::string hexDword(int number) {
    char text[32];
    std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(number));
    return text;
}

class SettingsStoreTest : public test::HiveTest {
  protected:
    Settings load() {
        Settings loaded = settings::defaultSettings(std::nullopt);
        settings::loadSettings(loaded, catalogue_, registry_);
        return loaded;
    }

    OutputFormat& format(int id) { return *catalogue::findFormat(catalogue_, id); }

    FormatCatalogue catalogue_ = freshCatalogue();
};

}  // namespace

TEST_F(SettingsStoreTest, ANewProfileKeepsEveryDefault) {
    const Settings withDocuments = settings::defaultSettings("/home/ann/Documents");
    EXPECT_EQ(withDocuments.destOutputFolderOpt, settings::SpecificFolder);
    EXPECT_EQ(withDocuments.destSpecifiedFolder, "/home/ann/Documents");
    const Settings without = settings::defaultSettings(std::nullopt);
    EXPECT_EQ(without.destOutputFolderOpt, settings::SameAsSource);
    EXPECT_EQ(without.destSpecifiedFolder, "");
    EXPECT_EQ(without.outputFormatId, 130);

    Settings loaded = withDocuments;
    settings::loadSettings(loaded, catalogue_, registry_);
    EXPECT_EQ(loaded, withDocuments);
    const FormatCatalogue defaults = freshCatalogue();
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        EXPECT_EQ(videoParameters(*catalogue_[i]), videoParameters(*defaults[i]));
        EXPECT_EQ(audioParameters(*catalogue_[i]), audioParameters(*defaults[i]));
    }
}

TEST_F(SettingsStoreTest, EveryValueSurvivesASaveAndALoad) {
    const Settings saved = changedSettings();
    for (std::size_t k = 0; k < catalogue_.size(); ++k) {
        changeEveryParameter(*catalogue_[k], static_cast<int>(k));
    }
    ASSERT_TRUE(settings::saveSettings(saved, catalogue_, registry_,
                                       settings::ExitValues | settings::OptionValues));

    FormatCatalogue loadedCatalogue = freshCatalogue();
    Settings loaded = settings::defaultSettings(std::nullopt);
    settings::loadSettings(loaded, loadedCatalogue, registry_);
    EXPECT_EQ(loaded, saved);

    // Formats that share a value prefix read what the last of them wrote.
    std::map<std::string, const OutputFormat*> lastVideo;
    std::map<std::string, const OutputFormat*> lastAudio;
    for (const auto& f : catalogue_) {
        if (!f->videoCodecTable.empty()) {
            lastVideo[settings::valuePrefix(*f)] = f.get();
        }
        if (!f->audioCodecTable.empty()) {
            lastAudio[settings::valuePrefix(*f)] = f.get();
        }
    }
    const FormatCatalogue defaults = freshCatalogue();
    for (std::size_t i = 0; i < defaults.size(); ++i) {
        const OutputFormat& f = *loadedCatalogue[i];
        SCOPED_TRACE("format " + std::to_string(f.id));
        const std::string prefix = settings::valuePrefix(f);
        EXPECT_EQ(
            videoParameters(f),
            videoParameters(f.videoCodecTable.empty() ? *defaults[i] : *lastVideo.at(prefix)));
        EXPECT_EQ(
            audioParameters(f),
            audioParameters(f.audioCodecTable.empty() ? *defaults[i] : *lastAudio.at(prefix)));
    }
}

TEST_F(SettingsStoreTest, EachGroupWritesItsOwnValuesInOrder) {
    ASSERT_TRUE(
        settings::saveSettings(changedSettings(), catalogue_, registry_, settings::ExitValues));
    const std::vector<std::string> exitNames = {"ConversionPriority", "ConversionThreads",
                                                "OutputFormat",       "OptStartPageIndex",
                                                "LastAddFileDir",     "Folder",
                                                "DVDFolder"};
    EXPECT_EQ(valueNames("Options"), exitNames);
    Settings loaded = load();
    EXPECT_EQ(loaded.conversionThreads, 7);
    EXPECT_EQ(loaded.keepId3Tag, 1);  // an option value: not saved

    ASSERT_TRUE(settings::saveSettings(settings::defaultSettings(std::nullopt), catalogue_,
                                       registry_, settings::OptionValues));
    const std::vector<std::string> optionNames = {"DestOutputFolderOpt",
                                                  "DestSpecifiedFolder",
                                                  "CreateDirs",
                                                  "CreateFolderForEachSource",
                                                  "BrowseOutputFolder",
                                                  "OutputFiles2MyDocuments",
                                                  "TargetExistsOpt",
                                                  "KeepDateCreated",
                                                  "KeepDateModified",
                                                  "KeepID3Tag",
                                                  "FixAudioUnsync",
                                                  "NormalizeFile",
                                                  "EnableExtFilter",
                                                  "FilterExts",
                                                  "EnableSkipLength",
                                                  "SkipLength",
                                                  "EnableConvertLength",
                                                  "ConvertLength",
                                                  "EnableIgnoreTheLast",
                                                  "IgnoreLength",
                                                  "RequestAudioIndex",
                                                  "VideoDeinterlace",
                                                  "RotateFlip",
                                                  "CropPictures",
                                                  "CropLeft",
                                                  "CropRight",
                                                  "CropTop",
                                                  "CropBottom",
                                                  "CropSameAsLeft",
                                                  "CropSameAsTop",
                                                  "3G2VideoEnable"};
    const std::vector<std::string> names = valueNames("Options");
    ASSERT_GT(names.size(), exitNames.size() + optionNames.size());
    EXPECT_TRUE(std::equal(exitNames.begin(), exitNames.end(), names.begin()));
    EXPECT_TRUE(std::equal(optionNames.begin(), optionNames.end(), names.begin() + 7));
    EXPECT_EQ(names.back(), "WVAudioVolume");
    const std::vector<std::string> h264Names = {"H264VideoEnable",
                                                "H264VideoCodec",
                                                "H264VideoAspect",
                                                "H264VideoWidth",
                                                "H264VideoHeight",
                                                "H264VideoKeepAspect",
                                                "H264AddPadding",
                                                "H264VideoBitRate",
                                                "H264VideoVBRQuality",
                                                "H264VideoVBREnabled",
                                                "H264VideoFrameRate",
                                                "H264AudioEnable",
                                                "H264AudioCodec",
                                                "H264AudioBitRate",
                                                "H264AudioVBRQuality",
                                                "H264AudioVBREnabled",
                                                "H264AudioCompressionLevel",
                                                "H264AudioSampleRate",
                                                "H264AudioChannels",
                                                "H264AudioVolume",
                                                "H265VideoEnable"};
    const auto h264 = std::ranges::find(names, h264Names.front());
    ASSERT_LE(h264 + static_cast<std::ptrdiff_t>(h264Names.size()), names.end());
    EXPECT_TRUE(std::equal(h264Names.begin(), h264Names.end(), h264));
    const auto has = [&names](const std::string& name) {
        return std::ranges::find(names, name) != names.end();
    };
    EXPECT_TRUE(has("MP4VideoBitRate"));  // the plain MP4 format goes by its extension
    EXPECT_TRUE(has("OGGTHEORAVideoFrameRate"));
    EXPECT_FALSE(has("BMPAudioEnable"));     // image sequences have no audio settings
    EXPECT_FALSE(has("MP3VideoEnable"));     // audio formats no video settings
    EXPECT_EQ(load().conversionThreads, 7);  // the exit values saved before are still there
}

TEST_F(SettingsStoreTest, CropEdgesAreReadEvenAndNotNegative) {
    const struct {
        int stored;
        int loaded;
    } cases[] = {{7, 8}, {-4, 0}, {-3, 0}, {6, 6}, {0, 0}, {INT_MAX, INT_MAX - 1}};
    for (const auto& c : cases) {
        writeHive("[HKEY_CURRENT_USER\\Software\\Velmora 6\\Options]\n\"CropLeft\"=" +
                  hexDword(c.stored) + "\n\"CropBottom\"=" + hexDword(c.stored) + "\n");
        const Settings loaded = load();
        EXPECT_EQ(loaded.cropLeft, c.loaded) << c.stored;
        EXPECT_EQ(loaded.cropBottom, c.loaded) << c.stored;
    }

    writeHive("[HKEY_CURRENT_USER\\Software\\Velmora 6\\Options]\n\"CropTop\"=dword:00000007\n");
    ASSERT_TRUE(settings::saveSettings(load(), catalogue_, registry_, settings::OptionValues));
    EXPECT_EQ(openKey("Options")->readDword("CropTop"), 8u);
}

TEST_F(SettingsStoreTest, OldAacEncoderNamesAreReadAsAac) {
    writeHive(
        "[HKEY_CURRENT_USER\\Software\\Velmora 6\\Options]\n"
        "\"H264AudioCodec\"=\"libfaac\"\n"
        "\"AACAudioCodec\"=\"libvo_aacenc\"\n"
        "\"MKVAudioCodec\"=\"libfdk_aac\"\n");
    load();
    EXPECT_EQ(format(80).audioCodec, "aac");
    EXPECT_EQ(format(1010).audioCodec, "aac");
    EXPECT_EQ(format(90).audioCodec, "libfdk_aac");
}

TEST_F(SettingsStoreTest, CodecAndAspectTextsNeedMoreThanOneByte) {
    writeHive(
        "[HKEY_CURRENT_USER\\Software\\Velmora 6\\Options]\n"
        "\"H264VideoCodec\"=\"\"\n"      // 2 bytes: an empty text
        "\"MP4VideoCodec\"=hex(1):\n"    // 0 bytes
        "\"MKVVideoCodec\"=hex(1):41\n"  // 1 byte
        "\"MOVVideoAspect\"=\"4:3\"\n"
        "\"WAVAudioCodec\"=\"\"\n");
    load();
    EXPECT_EQ(format(80).videoCodec, "");
    EXPECT_EQ(format(110).videoCodec, "mpeg4");
    EXPECT_EQ(format(90).videoCodec, "libx264");
    EXPECT_EQ(format(100).videoAspect, "4:3");
    EXPECT_EQ(format(1200).audioCodec, "");
}

TEST_F(SettingsStoreTest, FolderTextsLongerThanAPathAreNotTaken) {
    const std::string tooLong = "/" + std::string(PATH_MAX - 1, 'd');
    const std::string longest = "/" + std::string(PATH_MAX - 2, 'f');
    const std::string longFilter(PATH_MAX * 2, 'x');
    writeHive("[HKEY_CURRENT_USER\\Software\\Velmora 6\\Options]\n\"DestSpecifiedFolder\"=\"" +
              tooLong + "\"\n\"Folder\"=\"" + longest + "\"\n\"FilterExts\"=\"" + longFilter +
              "\"\n");
    Settings loaded = settings::defaultSettings("/home/ann/Documents");
    settings::loadSettings(loaded, catalogue_, registry_);
    EXPECT_EQ(loaded.destSpecifiedFolder, "/home/ann/Documents");
    EXPECT_EQ(loaded.lastAddFolderDir, longest);
    EXPECT_EQ(loaded.filterExts, longFilter);
}

TEST_F(SettingsStoreTest, ValuesOfAnotherKindOrSizeLeaveTheirFieldAlone) {
    writeHive(
        "[HKEY_CURRENT_USER\\Software\\Velmora 6\\Options]\n"
        "\"ConversionThreads\"=\"4\"\n"
        "\"OutputFormat\"=hex(4):50,00\n"
        "\"DVDFolder\"=dword:00000001\n"
        "\"H264VideoFrameRate\"=hex:00,00,00,00,00,00,39\n"
        "\"H264VideoWidth\"=hex:00,05,00,00\n");
    const Settings loaded = load();
    EXPECT_EQ(loaded.conversionThreads, 2);
    EXPECT_EQ(loaded.outputFormatId, 130);
    EXPECT_EQ(loaded.lastDvdFolder, "");
    EXPECT_EQ(format(80).videoFrameRate, -1.0);
    EXPECT_EQ(format(80).videoWidth, 0);
}

TEST_F(SettingsStoreTest, TheThreadCountStaysWithinItsRange) {
    const struct {
        int stored;
        int loaded;
    } cases[] = {{0, 1}, {-5, 1}, {33, 32}, {8, 8}, {32, 32}};
    for (const auto& c : cases) {
        writeHive("[HKEY_CURRENT_USER\\Software\\Velmora 6\\Options]\n\"ConversionThreads\"=" +
                  hexDword(c.stored) + "\n");
        EXPECT_EQ(load().conversionThreads, c.loaded) << c.stored;
    }
}

TEST_F(SettingsStoreTest, TheTwoOggFormatsShareTheirAudioValues) {
    format(130).audioBitRate = 111000;
    format(130).videoBitRate = 900000;
    format(1180).audioBitRate = 222000;
    ASSERT_TRUE(settings::saveSettings(Settings{}, catalogue_, registry_, settings::OptionValues));

    FormatCatalogue loaded = freshCatalogue();
    Settings ignored;
    settings::loadSettings(ignored, loaded, registry_);
    EXPECT_EQ(catalogue::findFormat(loaded, 130)->audioBitRate, 222000);
    EXPECT_EQ(catalogue::findFormat(loaded, 1180)->audioBitRate, 222000);
    EXPECT_EQ(catalogue::findFormat(loaded, 130)->videoBitRate, 900000);
    EXPECT_EQ(catalogue::findFormat(loaded, 135)->audioBitRate, 0);
}

TEST_F(SettingsStoreTest, ReadsSettingsCarriedOverFromAWindowsExport) {
    copyFixtureHive("windows_export.reg");
    const Settings loaded = load();
    EXPECT_EQ(loaded.conversionPriority, 16384);
    EXPECT_EQ(loaded.conversionThreads, 4);
    EXPECT_EQ(loaded.outputFormatId, 80);
    EXPECT_EQ(loaded.optStartPageIndex, 1);
    EXPECT_EQ(loaded.lastAddFileDir, "C:\\Users\\Ann\\Vid\xC3\xA9os\\");
    EXPECT_EQ(loaded.destOutputFolderOpt, settings::SpecificFolder);
    EXPECT_EQ(loaded.destSpecifiedFolder, "D:\\Converted\\M\xC3\xBCsik");
    EXPECT_EQ(loaded.filterExtensions, (std::vector<std::string>{"mkv", "mka"}));
    EXPECT_EQ(loaded.cropLeft, 8);
    EXPECT_EQ(loaded.cropTop, 0);
    EXPECT_EQ(format(80).videoBitRate, 2000000);
    EXPECT_EQ(format(80).videoCodec, "libx264");
    EXPECT_EQ(format(80).videoAspect, "16:9");
    EXPECT_EQ(format(80).videoFrameRate, 25.0);
    EXPECT_EQ(format(80).audioCodec, "aac");
    EXPECT_EQ(format(1160).audioBitRate, 256000);
}
