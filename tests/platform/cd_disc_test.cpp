#include "platform/cd/cd_disc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/cd/cd_track_path.h"
#include "platform/cd/cue_sheet.h"
#include "platform/cd/toc_sheet.h"
#include "platform/files.h"
#include "support/cd_image.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

// libcdio keeps the name of a FILE statement that it refuses after a track
// (the fuzz target's finding below) and never frees it: a few bytes, its own.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libcdio.so\n";
}

namespace velmora::platform::cd {
namespace {

TEST(CdDisc, ListsTheTracksOfACueSheet) {
    test::TempFolder folder;
    const test::CdImage image =
        test::makeCdImage(folder.path(), "disc", {{75}, {150, false}, {40}});
    const std::unique_ptr<CdDisc> disc = CdDisc::open(image.cuePath);
    ASSERT_NE(disc, nullptr);
    ASSERT_EQ(disc->tracks().size(), 3u);
    const std::vector<CdTrack>& tracks = disc->tracks();
    EXPECT_EQ(tracks[0].number, 1);
    EXPECT_TRUE(tracks[0].audio);
    EXPECT_EQ(tracks[0].firstSector, 0);
    EXPECT_EQ(tracks[0].sectorCount, 75u);
    EXPECT_FALSE(tracks[1].audio);
    EXPECT_EQ(tracks[2].number, 3);
    EXPECT_EQ(tracks[2].firstSector, 225);
    EXPECT_EQ(tracks[2].sectorCount, 40u);
    EXPECT_NE(disc->audioTrack(3), nullptr);
    EXPECT_EQ(disc->audioTrack(2), nullptr);
    EXPECT_EQ(disc->audioTrack(4), nullptr);
    ASSERT_TRUE(disc->imageData());
    EXPECT_EQ(fileIdentity(*disc->imageData()), fileIdentity(image.binPath));

    std::vector<std::uint8_t> sectors(2 * kSectorBytes);
    ASSERT_TRUE(disc->readAudioSectors(225, 2, sectors.data()));
    EXPECT_EQ(std::string(sectors.begin(), sectors.end()),
              image.trackBytes[2].substr(0, 2 * kSectorBytes));
}

// Its file names are relative to the sheet, wherever the program runs.
TEST(CdDisc, OpensACdrdaoTocFile) {
    test::TempFolder folder;
    test::ScopedEnvironment environment;
    std::filesystem::create_directory(folder / "tmp");
    environment.set("TMPDIR", folder / "tmp");
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{75}});
    const std::string toc =
        test::writeFile(folder / "disc.TOC", "CD_DA\nTRACK AUDIO\nFILE \"disc.bin\" 0 00:01:00\n");
    const std::unique_ptr<CdDisc> disc = CdDisc::open(toc);
    ASSERT_NE(disc, nullptr);
    ASSERT_EQ(disc->tracks().size(), 1u);
    EXPECT_EQ(disc->tracks()[0].sectorCount, 75u);
    EXPECT_TRUE(test::entryNames(folder / "tmp").empty());
}

TEST(TocSheet, MakesTheFileNamesOfStatementsAbsolute) {
    const struct {
        const char* sheet;
        std::optional<TocRewrite> rewritten;
    } cases[] = {
        {"TRACK AUDIO\nFILE \"a.bin\" 0 00:01:00\n",
         TocRewrite{"TRACK AUDIO\nFILE \"/d/a.bin\" 0 00:01:00\n", {"/d/a.bin"}}},
        {"AUDIOFILE\t\"x y.wav\" 0\nDATAFILE \"/abs.bin\"",
         TocRewrite{"AUDIOFILE\t\"/d/x y.wav\" 0\nDATAFILE \"/abs.bin\"",
                    {"/d/x y.wav", "/abs.bin"}}},
        {"CD_TEXT { TITLE \"FILE \\\"a\\\"\" }\nFILE \"b\\\"c.bin\" 0",
         TocRewrite{"CD_TEXT { TITLE \"FILE \\\"a\\\"\" }\nFILE \"/d/b\\\"c.bin\" 0",
                    {"/d/b\"c.bin"}}},
        {"// FILE \"comment.bin\"\nMYFILE \"x\"",
         TocRewrite{"// FILE \"comment.bin\"\nMYFILE \"x\"", {}}},
        {"FILE \"open.bin", std::nullopt},
        {"FILE", TocRewrite{"FILE", {}}},
        {"", TocRewrite{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tocWithAbsoluteFiles(c.sheet, "/d/"), c.rewritten) << c.sheet;
    }
    EXPECT_EQ(tocWithAbsoluteFiles("FILE \"a.bin\" 0", "/we\"ird/"), std::nullopt);
}

// The sheet's own FILE statement names the BIN file, whatever the sheet is
// called; a BIN file named like the sheet is not read in its place. What it
// takes to show libcdio that file is gone once the disc is open.
TEST(CdDisc, ReadsTheBinFileTheCueSheetNames) {
    test::TempFolder folder;
    test::ScopedEnvironment environment;
    std::filesystem::create_directory(folder / "tmp");
    environment.set("TMPDIR", folder / "tmp");
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{75}, {40}});
    std::filesystem::create_directory(folder / "sheets");
    const std::string sheet =
        test::writeFile(folder / "sheets/Album (Disc 1).cue",
                        "REM made elsewhere\r\nFILE \"../disc.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n"
                        "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    INDEX 01 00:01:00\r\n");
    test::writeFile(folder / "sheets/Album (Disc 1).bin", std::string(300 * kSectorBytes, 'x'));

    const std::unique_ptr<CdDisc> disc = CdDisc::open(sheet);
    ASSERT_NE(disc, nullptr);
    ASSERT_EQ(disc->tracks().size(), 2u);
    EXPECT_EQ(disc->tracks()[1].firstSector, 75);
    EXPECT_EQ(disc->tracks()[1].sectorCount, 40u);
    ASSERT_TRUE(disc->imageData());
    EXPECT_EQ(fileIdentity(*disc->imageData()), fileIdentity(image.binPath));
    std::vector<std::uint8_t> sectors(40 * kSectorBytes);
    ASSERT_TRUE(disc->readAudioSectors(75, 40, sectors.data()));
    EXPECT_EQ(std::string(sectors.begin(), sectors.end()), image.trackBytes[1]);
    EXPECT_TRUE(test::entryNames(folder / "tmp").empty());
}

// Tracks in a TOC sheet run to the end of their file when no length is given;
// tracks kept in several files cannot be placed on one disc and are refused.
TEST(CdDisc, SizesTocTracksByTheirFile) {
    test::TempFolder folder;
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{150}, {300}});
    const std::string toc = test::writeFile(
        folder / "disc.toc",
        "CD_DA\nTRACK AUDIO\nFILE \"disc.bin\" 0 00:02:00\nTRACK AUDIO\nFILE \"disc.bin\" "
        "00:02:00\n");
    const std::unique_ptr<CdDisc> disc = CdDisc::open(toc);
    ASSERT_NE(disc, nullptr);
    ASSERT_EQ(disc->tracks().size(), 2u);
    EXPECT_EQ(disc->tracks()[1].firstSector, 150);
    EXPECT_EQ(disc->tracks()[1].sectorCount, 300u);
    std::vector<std::uint8_t> sectors(300 * kSectorBytes);
    ASSERT_TRUE(disc->readAudioSectors(150, 300, sectors.data()));
    EXPECT_EQ(std::string(sectors.begin(), sectors.end()), image.trackBytes[1]);

    test::writeFile(folder / "other.bin", image.trackBytes[1]);
    const std::string twoFiles = test::writeFile(
        folder / "two.toc",
        "CD_DA\nTRACK AUDIO\nFILE \"disc.bin\" 0 00:02:00\nTRACK AUDIO\nFILE \"other.bin\" 0\n");
    EXPECT_EQ(CdDisc::open(twoFiles), nullptr);
}

TEST(CueSheet, NamesTheOneBinFileOfTheSheet) {
    const struct {
        const char* sheet;
        std::optional<std::string> data;
    } cases[] = {
        {"FILE \"a b.bin\" BINARY\n  TRACK 01 AUDIO\n", "/d/a b.bin"},
        {"  FILE plain.img BINARY\r\n", "/d/plain.img"},
        {"file \"a.bin\" binary\n", std::nullopt},
        {"FILE \"/abs/x.bin\" BINARY", "/abs/x.bin"},
        {"REM FILE \"no.bin\" BINARY\nFILE \"yes.bin\" BINARY\n", "/d/yes.bin"},
        {"FILE \"a.bin\" BINARY\nFILE \"b.bin\" BINARY\n", std::nullopt},
        {"FILE \"a.wav\" WAVE\n", std::nullopt},
        {"FILE \"a.bin\" MOTOROLA\n", std::nullopt},
        {"FILE \"a.bin BINARY\n", std::nullopt},
        {"FILE \"\" BINARY\n", std::nullopt},
        {"FILES \"a.bin\" BINARY\n", std::nullopt},
        {"TRACK 01 AUDIO\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cueDataFile(c.sheet, "/d/"), c.data) << c.sheet;
    }
}

// A cue sheet cut short in a FILE statement after its tracks (found by the
// fuzz target): libcdio refuses it, and nothing is read.
TEST(CdDisc, RefusesASheetCutShortInAFileStatement) {
    test::TempFolder folder;
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{4}});
    test::writeFile(image.cuePath,
                    "CATALOG 0000000000000\nFILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n"
                    "    PREGAP 00:00:01\n    INDEX 01 00:00:00\n  TRACK 02 MODE1/2352\n"
                    " FILE \"disc.bin\" BINA\n");
    EXPECT_EQ(CdDisc::open(image.cuePath), nullptr);
}

TEST(CdDisc, OpensNothingElse) {
    test::TempFolder folder;
    const test::CdImage image = test::makeCdImage(folder.path(), "disc", {{75}});
    const std::string missingBin = test::writeFile(
        folder / "lost.cue", "FILE \"gone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
    const std::string garbage = test::writeFile(folder / "noise.cue", std::string(3000, '\x9c'));
    const std::string empty = test::writeFile(folder / "empty.cue");
    std::filesystem::create_directory(folder / "folder.cue");
    for (const std::string& path :
         {missingBin, garbage, empty, folder / "folder.cue", image.binPath, folder / "none.cue",
          folder.path(), std::string("/dev/null")}) {
        EXPECT_EQ(CdDisc::open(path), nullptr) << path;
    }
    EXPECT_TRUE(isCdDiscPath(image.cuePath));
    EXPECT_FALSE(isCdDiscPath(image.binPath));
    EXPECT_FALSE(isCdDiscPath(folder.path()));
}

TEST(CdTrackPath, NamesAndParsesTracks) {
    EXPECT_EQ(cdTrackPath("/dev/sr0", 1), "/dev/sr0/Track01.cda");
    EXPECT_EQ(cdTrackPath("/m/disc.cue", 12), "/m/disc.cue/Track12.cda");

    const std::optional<CdTrackAddress> track = parseCdTrackPath("/m/disc.cue/TRACK07.CDA");
    ASSERT_TRUE(track);
    EXPECT_EQ(track->disc, "/m/disc.cue");
    EXPECT_EQ(track->track, 7);
    for (const char* path :
         {"/m/Track00.cda", "/m/Track1.cda", "/m/Track100.cda", "Track01.cda", "/Track01.cda",
          "/m/Track0a.cda", "/m/Track01.cdaa", "/m/Song01.cda"}) {
        EXPECT_FALSE(parseCdTrackPath(path)) << path;
    }
}

TEST(CdTrackPath, MapsAFileManagersCdAddressToTheDrive) {
    const struct {
        const char* address;
        std::optional<std::string> path;
    } cases[] = {
        {"cdda://sr0/Track%201.wav", "/dev/sr0/Track01.cda"},
        {"cdda://sr1/Track%2012.wav", "/dev/sr1/Track12.cda"},
        {"CDDA://cdrom/track%2003.WAV", "/dev/cdrom/Track03.cda"},
        {"cdda://sr0", "/dev/sr0"},
        {"cdda://sr0/", "/dev/sr0"},
        {"cdda://sr0/Track%20100.wav", std::nullopt},
        {"cdda://sr0/Track%200.wav", std::nullopt},
        {"cdda://sr0/cover.jpg", std::nullopt},
        {"cdda://..%2Fetc/Track%201.wav", std::nullopt},
        {"cdda://sr0/Track%2", std::nullopt},
        {"cdda://", std::nullopt},
        {"file:///dev/sr0", std::nullopt},
        {"smb://server/Track%201.wav", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pathOfCdAddress(c.address), c.path) << c.address;
    }
}

}  // namespace
}  // namespace velmora::platform::cd
