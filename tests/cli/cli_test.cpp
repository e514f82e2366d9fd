#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include "cli/cli_process.h"
#include "inspect/add_source.h"
#include "platform/helper_process.h"
#include "support/fake_login_manager.h"
#include "support/polling.h"
#include "support/process_checks.h"
#include "support/scoped_environment.h"
#include "support/system_ffmpeg.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

const std::string kConverterTool = std::string(VELMORA_BIN_DIR) + "quvex";

void makeMedia(const std::vector<std::string>& ffmpegArguments) {
    std::vector<std::string> arguments{"-v", "error"};
    arguments.insert(arguments.end(), ffmpegArguments.begin(), ffmpegArguments.end());
    const platform::HelperResult made = test::runSystemFfmpeg(arguments);
    ASSERT_EQ(made.status, 0) << made.output;
}

// Reaps what an OrphanCatcher made ours and fails when a descendant of
// velmora-cli still runs after a few seconds.
void expectNoDescendantLeft() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        errno = 0;
        const pid_t reaped = waitpid(-1, nullptr, WNOHANG);
        if (reaped < 0 && errno == ECHILD) {
            return;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "an encoder still runs";
        if (reaped == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

// velmora-cli run as a user would, on media made by ffmpeg's generators, with
// a home folder of its own.
class VelmoraCli : public test::LeakCheckedTest {
  protected:
    VelmoraCli() { fs::create_directories(out()); }

    // A copy of the clip in the home folder.
    std::string clip(const std::string& name) { return test::copyOf(test::aacClip(), home / name); }

    std::string out() const { return home / "out"; }

    void writeHive(const std::string& text) {
        fs::create_directories(home / ".config/velmora");
        test::writeFile(home / ".config/velmora/registry.reg",
                        "Windows Registry Editor Version 5.00\n\n" + text);
    }

    static std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename());
        }
        std::ranges::sort(names);
        return names;
    }

    // The list files of joining runs left in the temporary folder (the home).
    std::vector<std::string> listFilesLeft() const {
        std::vector<std::string> lists;
        for (const auto& [name, content] : filesOtherThanOutputs()) {
            if (name.ends_with(".txt")) {
                lists.push_back(name);
            }
        }
        return lists;
    }

    // What the home folder holds, but for the files that catch the program's
    // standard output and error.
    std::map<std::string, std::string> filesOtherThanOutputs() const {
        std::map<std::string, std::string> files = test::listTree(home.path());
        files.erase("stdout.txt");
        files.erase("stderr.txt");
        return files;
    }

    test::TempFolder home;
};

TEST_F(VelmoraCli, ConvertsAFolderPrintingEachStatusChange) {
    clip("media/a.mp4");
    clip("media/sub/b.mp4");
    const CliResult result = runCli(home, {"-f", "1160", "-o", out(), home / "media"});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(filesIn(out()), (std::vector<std::string>{"a.mp3", "b.mp3"}));
    EXPECT_TRUE(result.out.starts_with("Converting 2 file(s) to MP3...\n")) << result.out;
    for (const char* line : {"a.mp4: Initialize...\n", "a.mp4: a.mp3\n", "b.mp4: b.mp3\n"}) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << " in\n" << result.out;
    }
    EXPECT_EQ(result.errors, "");
}

// The login manager is asked to keep the computer awake for a run that
// converts, and not for a dry run; the lock goes with the program.
TEST_F(VelmoraCli, KeepsTheComputerAwakeWhileItConverts) {
    test::PrivateBus bus;
    test::ScopedEnvironment environment;
    environment.set("DBUS_SYSTEM_BUS_ADDRESS", bus.address());
    test::FakeLoginManager manager(bus.address());
    clip("a.mp4");

    const CliResult planned =
        runCli(home, {"--dry-run", "-f", "1160", "-o", out(), home / "a.mp4"});
    EXPECT_EQ(planned.status, 0) << planned.errors;
    const CliResult result = runCli(home, {"-f", "1160", "-o", out(), home / "a.mp4"});
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_TRUE(
        test::eventually([&] { return !manager.requests().empty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(manager.requests(), (std::vector<std::vector<std::string>>{
                                      {"sleep", "Velmora", "Converting media files", "block"}}));
    EXPECT_TRUE(test::eventually([&] { return manager.released(0); }, std::chrono::seconds(20)));
}

struct ExitCase {
    const char* name;
    // %clip: a copy of the clip; %out: the output folder; %empty: an empty
    // folder; %notes: a text file named .mp4
    std::vector<std::string> arguments;
    int status;
    const char* error;  // a part of what standard error says
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

class ExitStatus : public VelmoraCli, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitStatus, TellsHowTheRunWent) {
    const ExitCase& c = GetParam();
    fs::create_directories(home / "empty");
    test::writeFile(home / "notes.mp4", "not a film");
    test::writeFile(out() + "/clip.mp3", "earlier output");
    const std::map<std::string, std::string> places{
        {"%out", out()}, {"%empty", home / "empty"}, {"%notes", home / "notes.mp4"}};
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments) {
        const auto place = places.find(argument);
        arguments.push_back(argument == "%clip"     ? clip("clip.mp4")
                            : place != places.end() ? place->second
                                                    : argument);
    }
    const CliResult result = runCli(home, arguments);
    EXPECT_EQ(result.status, c.status) << result.out << result.errors;
    EXPECT_NE(result.errors.find(c.error), std::string::npos) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExitStatus,
    ::testing::Values(
        ExitCase{"Converted", {"-f", "1200", "-o", "%out", "%clip"}, 0, ""},
        ExitCase{"ConvertedByTheTheoraTool", {"-f", "155", "-o", "%out", "%clip"}, 0, ""},
        ExitCase{"NoSource", {"-f", "1160"}, 2, "no source given"},
        ExitCase{"UnknownOption", {"--colour", "%clip"}, 2, "unknown option --colour"},
        ExitCase{"ThreadsOutOfRange", {"-j", "33", "%clip"}, 2, "from 1 to 32"},
        ExitCase{"UnknownPriority", {"--priority", "urgent", "%clip"}, 2, "--priority takes"},
        ExitCase{"UnknownFormat", {"-f", "4242", "%clip"}, 2, "no format or custom group"},
        ExitCase{"FolderAndSameFolder", {"-o", "%out", "--same-folder", "%clip"}, 2, "exclude"},
        ExitCase{"NothingFound", {"-o", "%out", "%empty"}, 2, "nothing to convert"},
        ExitCase{"SourceNotAdded",
                 {"-f", "1200", "-o", "%out", "%clip", "%notes"},
                 1,
                 "Failed to load the following files."},
        ExitCase{"TargetSkipped",
                 {"-f", "1160", "-o", "%out", "--if-exists", "skip", "%clip"},
                 1,
                 "0 of 1 converted, 0 failed, 1 skipped"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VelmoraCli, DryRunPrintsEachJobsToolLineAndLeavesNothingBehind) {
    const std::string first = clip("first.mp4");
    const std::string second = clip("second.mp4");
    test::writeFile(out() + "/first.mp3", "earlier output");
    const std::string tool = "\"" + kConverterTool + "\" -i \"";
    const std::string theora = "\"" + std::string(VELMORA_BIN_DIR) +
                               "thcvt\" --frontend --nosubtitles -x 320 -y 180 -v 6 -o \"";
    struct Case {
        const char* format;
        std::string lines;
    };
    const Case cases[] = {
        {"110",
         tool + first +
             "\" -dn -sn -movflags faststart -c:v mpeg4 -s 320x180 -aspect 320:180 -q:v 5 -r "
             "25.000 -c:a aac -strict -2 -cutoff 21000 -ar 44100 -ac 2 -b:a 128000 -y \"" +
             out() + "/first.mp4\"\n" + tool + second +
             "\" -dn -sn -movflags faststart -c:v mpeg4 -s 320x180 -aspect 320:180 -q:v 5 -r "
             "25.000 -c:a aac -strict -2 -cutoff 21000 -ar 44100 -ac 2 -b:a 128000 -y \"" +
             out() + "/second.mp4\"\n"},
        {"1160", tool + first +
                     "\" -dn -sn -c:v mjpeg -q:v 2 -c:a libmp3lame -id3v2_version 3 -ar 44100 "
                     "-ac 2 -b:a 128000 -y \"" +
                     out() + "/first_1.mp3\"\n" + tool + second +
                     "\" -dn -sn -c:v mjpeg -q:v 2 -c:a libmp3lame -id3v2_version 3 -ar 44100 "
                     "-ac 2 -b:a 128000 -y \"" +
                     out() + "/second.mp3\"\n"},
        {"155", theora + out() + "/first.ogv\" \"" + first + "\"\n" + theora + out() +
                    "/second.ogv\" \"" + second + "\"\n"},
        {"1200", tool + first + "\" -dn -sn -vn -c:a pcm_s16le -ar 44100 -ac 2 -y \"" + out() +
                     "/first.wav\"\n" + tool + second +
                     "\" -dn -sn -vn -c:a pcm_s16le -ar 44100 -ac 2 -y \"" + out() +
                     "/second.wav\"\n"},
    };
    for (const Case& c : cases) {
        const CliResult result =
            runCli(home, {"--dry-run", "-f", c.format, "-o", out(), first, second});
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_EQ(result.out, c.lines) << c.format;
        EXPECT_EQ(filesIn(out()), std::vector<std::string>{"first.mp3"}) << c.format;
    }
}

TEST_F(VelmoraCli, DryRunWorksWithEveryRuleAndMakesNothing) {
    const std::string source = clip("clip.mp4");
    test::writeFile(out() + "/clip.mp3", "earlier output");
    const struct {
        const char* rule;
        std::string folder;
        std::string output;  // what the tool's line ends with
    } cases[] = {
        {"overwrite", out(), out() + "/clip.mp3"},
        {"rename", out(), out() + "/clip_1.mp3"},
        {"overwrite", home / "new/deeper", home / "new/deeper/clip.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " into " + c.folder);
        const auto before = filesOtherThanOutputs();
        const CliResult result = runCli(
            home, {"--dry-run", "--if-exists", c.rule, "-f", "1160", "-o", c.folder, source});
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_TRUE(result.out.ends_with("-y \"" + c.output + "\"\n")) << result.out;
        EXPECT_EQ(filesOtherThanOutputs(), before);
    }
}

TEST_F(VelmoraCli, InfoPrintsTheTenCellsOfEachRow) {
    const std::string path = clip("clip.mp4");
    const CliResult result = runCli(home, {"--info", path});
    EXPECT_EQ(result.status, 0) << result.errors;

    inspect::SourceList list;
    inspect::addSource(list, path, {kConverterTool, VELMORA_BIN_DIR});
    ASSERT_EQ(list.size(), 1u);
    std::vector<std::string> cells;
    std::string expected;
    for (std::size_t column = 0; column < inspect::kColumnCount; ++column) {
        cells.push_back(list.cell(0, static_cast<inspect::Column>(column)));
        expected += (column == 0 ? "" : "\t") + cells.back();
    }
    EXPECT_EQ(result.out, expected + "\n");
    EXPECT_EQ(cells[0], "clip.mp4");
    EXPECT_EQ(cells[1], "00:01");
    EXPECT_EQ(cells[2], "320");
    EXPECT_EQ(cells[3], "180");
    EXPECT_EQ(cells[8], "Stereo");
    EXPECT_EQ(cells[9], "");
    EXPECT_TRUE(filesIn(out()).empty());
}

TEST_F(VelmoraCli, ReadsGroupsAndSettingsFromTheHiveWithoutWritingIt) {
    writeHive(
        "[HKEY_CURRENT_USER\\Software\\Velmora 6\\Options]\n"
        "\"OutputFormat\"=dword:00005209\n"
        "\"DestOutputFolderOpt\"=dword:0000018f\n"
        "\"DestSpecifiedFolder\"=\"" +
        out() +
        "\"\n\n"
        "[HKEY_CURRENT_USER\\Software\\Velmora 6\\CustomOutFormats]\n"
        "\"COF1Name\"=\"Sound\"\n"
        "\"COF1FIDs\"=\"1200,1160,\"\n");
    const std::string hive = home / ".config/velmora/registry.reg";
    const std::string stored = test::readFile(hive);
    struct stat before {};
    ASSERT_EQ(stat(hive.c_str(), &before), 0);

    const CliResult listing = runCli(home, {"--list-formats"});
    EXPECT_EQ(listing.status, 0);
    EXPECT_TRUE(listing.out.starts_with("21001\tSound\n10\t")) << listing.out.substr(0, 80);
    EXPECT_NE(listing.out.find("\n1160\tMP3\n"), std::string::npos);

    const CliResult result = runCli(home, {clip("clip.mp4")});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(filesIn(out()), (std::vector<std::string>{"clip.mp3", "clip.wav"}));
    EXPECT_NE(result.out.find("clip.mp4 to WAV: clip.wav\n"), std::string::npos) << result.out;

    struct stat after {};
    ASSERT_EQ(stat(hive.c_str(), &after), 0);
    EXPECT_EQ(test::readFile(hive), stored);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// -f takes what people call a format: its extension, its label or the name
// of a group, in any letter case. A name that fits several formats converts
// nothing and lists them; one that fits nothing says where the names are.
TEST_F(VelmoraCli, FormatsAreChosenByName) {
    writeHive(
        "[HKEY_CURRENT_USER\\Software\\Velmora 6\\CustomOutFormats]\n"
        "\"COF1Name\"=\"Sound Check\"\n"
        "\"COF1FIDs\"=\"1200,1160,\"\n");
    const std::string source = clip("clip.mp4");
    const struct {
        const char* name;
        int status;
        std::vector<std::string> outputs;
        std::string errors;
    } cases[] = {
        {"MP3", 0, {"clip.mp3"}, ""},
        {"flac", 0, {"clip.flac"}, ""},
        {"ogg (ogg audio)", 0, {"clip.ogg"}, ""},
        {"sound check", 0, {"clip.mp3", "clip.wav"}, ""},
        {"m4a",
         2,
         {},
         "velmora-cli: \"m4a\" fits several formats; choose one by its id:\n"
         "1020\tAAC for iPod/iPhone/iPad/iTunes/DSi (*.m4a)\n"
         "1050\tALAC (Apple Lossless) (*.m4a)\n"
         "1100\tM4A (MPEG-4 audio) (*.m4a)\n"},
        {"mp5",
         2,
         {},
         "velmora-cli: no format or custom group is named \"mp5\" (see --list-formats)\n"},
    };
    for (const auto& c : cases) {
        fs::remove_all(out());
        fs::create_directories(out());
        const CliResult result = runCli(home, {"-f", c.name, "-o", out(), source});
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.errors;
        EXPECT_EQ(filesIn(out()), c.outputs) << c.name;
        EXPECT_EQ(result.errors, c.errors) << c.name;
    }
}

TEST_F(VelmoraCli, CtrlCCancelsTheRunLeavingNoOutputAndNoEncoder) {
    makeMedia({"-f", "lavfi", "-i", "anullsrc=sample_rate=8000:channel_layout=mono", "-t", "3600",
               "-c:a", "flac", home / "long.flac"});
    test::OrphanCatcher orphans;
    CliProcess process(home, {"-f", "1160", "-o", out(), home / "long.flac"});
    ASSERT_TRUE(process.waitForOutput("% [", std::chrono::seconds(30))) << process.out();
    ASSERT_EQ(kill(process.pid(), SIGINT), 0);

    EXPECT_EQ(process.wait(), 1);
    EXPECT_NE(process.out().find("long.flac: Cancelled\n"), std::string::npos) << process.out();
    EXPECT_NE(process.errors().find("the conversion was cancelled"), std::string::npos);
    EXPECT_TRUE(filesIn(out()).empty());
    EXPECT_TRUE(fs::exists(home / "long.flac"));

    // Whatever the tool started ended with it: no descendant is left running.
    expectNoDescendantLeft();
}

TEST_F(VelmoraCli, CtrlCDuringTheShutdownCountdownKeepsTheComputerRunning) {
    // A search path whose systemctl only records that it was asked.
    fs::create_directories(home / "bin");
    fs::create_symlink(platform::findOnPath("ffmpeg").value(), home / "bin/ffmpeg");
    test::writeScript(home / "bin/systemctl", "echo \"$@\" > \"$HOME/systemctl-called\"\nexit 1");
    CliProcess process(home, {"--shutdown", "-f", "1200", "-o", out(), clip("clip.mp4")},
                       home / "bin");
    ASSERT_TRUE(process.waitForOutput("30 seconds remaining\n", std::chrono::seconds(30)))
        << process.out() << process.errors();
    ASSERT_EQ(kill(process.pid(), SIGINT), 0);

    EXPECT_EQ(process.wait(), 0) << process.errors();
    EXPECT_NE(process.out().find("clip.mp4: clip.wav\nVelmora is going to shut down the "
                                 "computer. Press Ctrl-C if you want to keep the computer "
                                 "running.\n"),
              std::string::npos)
        << process.out();
    EXPECT_TRUE(process.out().ends_with("Shutdown cancelled.\n")) << process.out();
    EXPECT_FALSE(fs::exists(home / "systemctl-called"));
}

TEST_F(VelmoraCli, JoinNormalisesEverySourceAndJoinsThemIntoTheFile) {
    const std::string first = clip("a.mp4");
    const std::string second = clip("b.mp4");
    const CliResult result =
        runCli(home, {"-f", "110", "-o", out(), "--join", home / "joined", first, second});
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_GT(fs::file_size(home / "joined.mp4"), 0u);
    EXPECT_TRUE(filesIn(out()).empty()) << "a normalised file was left";
    EXPECT_EQ(listFilesLeft(), std::vector<std::string>{});
    EXPECT_TRUE(result.out.starts_with("Normalizing files...\n")) << result.out;
    for (const char* line :
         {"a.mp4: Normalizing OK\n", "b.mp4: Normalizing OK\n", "Combining files...\n",
          "a.mp4: Combining...\n", "a.mp4: joined.mp4\n", "b.mp4: joined.mp4\n"}) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << " in\n" << result.out;
    }
    EXPECT_EQ(result.errors, "");
}

TEST_F(VelmoraCli, JoinRefusesWhatItCannotJoinOrMustNotOverwrite) {
    const std::string source = clip("a.mp4");
    test::writeFile(home / "taken.mp4", "earlier join");
    fs::create_directories(home / "folder.mp4");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    };
    const Case cases[] = {
        {{"--join", home / "taken.mp4"}, 2, "--join: " + home / "taken.mp4" + " exists"},
        {{"--join", home / "folder.mp4"}, 2, "is a folder"},
        {{"--join", home / "missing/joined.mp4"}, 2, "--join: the folder"},
        {{"--if-exists", "overwrite", "--join", source},
         2,
         "is a file of the list and can't be overwritten"},
        {{"-f", "700", "--join", home / "j.bmp"},
         2,
         "Image Sequence Format is not supported for \"Convert to One\"."},
        {{"-f", "135", "--join", home / "j.ogg"},
         2,
         "OGG/OGM/OGV (optimized) is not supported for \"Convert to One\"."},
        {{"--normalize"}, 2, "--normalize needs --join"},
        {{"--dry-run", "--join", home / "taken.mp4"}, 2, "exists"},
        {{"--dry-run", "-f", "700", "--join", home / "j.bmp"}, 2, "Image Sequence Format"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"-f", "110"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(source);
        const CliResult result = runCli(home, arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments.back() << result.errors;
        EXPECT_NE(result.errors.find(c.error), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("nothing to convert"), std::string::npos) << result.errors;
    }
    EXPECT_EQ(test::readFile(home / "taken.mp4"), "earlier join");
    EXPECT_TRUE(filesIn(out()).empty());

    writeHive(
        "[HKEY_CURRENT_USER\\Software\\Velmora 6\\CustomOutFormats]\n"
        "\"COF1Name\"=\"Sound\"\n"
        "\"COF1FIDs\"=\"1200,1160,\"\n");
    const CliResult group = runCli(home, {"-f", "Sound", "--join", home / "j.mp3", source});
    EXPECT_EQ(group.status, 2) << group.errors;
    EXPECT_NE(
        group.errors.find("Customized Output Format is not supported for \"Convert to One\"."),
        std::string::npos)
        << group.errors;
    EXPECT_FALSE(fs::exists(home / "j.mp3"));

    const CliResult overwritten =
        runCli(home, {"-f", "110", "--if-exists", "overwrite", "--no-normalize", "--join",
                      home / "taken.mp4", source});
    EXPECT_EQ(overwritten.status, 0) << overwritten.errors;
    EXPECT_NE(test::readFile(home / "taken.mp4"), "earlier join");
}

TEST_F(VelmoraCli, DryRunJoinPrintsTheNormalisingLinesThenTheJoiningLine) {
    const std::string first = clip("first.mp4");
    const std::string second = clip("second.mp4");
    const std::string joined = home / "joined.mp4";
    const auto before = filesOtherThanOutputs();
    const CliResult result =
        runCli(home, {"--dry-run", "-f", "110", "-o", out(), "--join", joined, first, second});
    EXPECT_EQ(result.status, 0) << result.errors;
    std::vector<std::string> lines;
    std::istringstream text(result.out);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u) << result.out;
    const std::string tool = "\"" + kConverterTool + "\" ";
    for (std::size_t index = 0; index < 2; ++index) {
        const std::string& line = lines[index];
        EXPECT_TRUE(line.starts_with(tool + "-i \"" + (index == 0 ? first : second) + "\""))
            << line;
        EXPECT_NE(line.find("-c:v mpeg4 "), std::string::npos) << line;
        EXPECT_NE(line.find("-c:a ac3 "), std::string::npos) << line;
        EXPECT_TRUE(line.starts_with(tool) && line.ends_with(".ts\"")) << line;
        EXPECT_NE(line.find("-y \"" + out() + "/"), std::string::npos) << line;
    }
    EXPECT_TRUE(lines[2].starts_with(tool + "-f concat -i \"" + home.path() + "/")) << lines[2];
    EXPECT_NE(lines[2].find(".txt\" -dn -sn "), std::string::npos) << lines[2];
    EXPECT_TRUE(lines[2].ends_with("-y \"" + joined + "\"")) << lines[2];
    EXPECT_EQ(filesOtherThanOutputs(), before);

    const CliResult asTheyAre =
        runCli(home, {"--dry-run", "-f", "110", "--no-normalize", "--join", joined, first, second});
    EXPECT_EQ(asTheyAre.status, 0) << asTheyAre.errors;
    EXPECT_TRUE(asTheyAre.out.starts_with(tool + "-f concat -i ")) << asTheyAre.out;
    EXPECT_EQ(std::ranges::count(asTheyAre.out, '\n'), 1) << asTheyAre.out;
}

TEST_F(VelmoraCli, CtrlCWhileJoiningLeavesNoJoinNoListAndNoEncoder) {
    makeMedia({"-f", "lavfi", "-i", "anullsrc=sample_rate=8000:channel_layout=mono", "-t", "3600",
               "-c:a", "flac", home / "long.flac"});
    fs::copy_file(home / "long.flac", home / "longer.flac");
    test::OrphanCatcher orphans;
    CliProcess process(home, {"-f", "1160", "--no-normalize", "--join", home / "joined.mp3",
                              home / "long.flac", home / "longer.flac"});
    ASSERT_TRUE(process.waitForOutput("Combining files...  [", std::chrono::seconds(30)))
        << process.out();
    ASSERT_EQ(kill(process.pid(), SIGINT), 0);

    EXPECT_EQ(process.wait(), 1);
    EXPECT_NE(process.out().find("long.flac: Cancelled\n"), std::string::npos) << process.out();
    EXPECT_NE(process.out().find("longer.flac: Cancelled\n"), std::string::npos);
    EXPECT_NE(process.errors().find("the conversion was cancelled"), std::string::npos);
    EXPECT_FALSE(fs::exists(home / "joined.mp3"));
    EXPECT_EQ(listFilesLeft(), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(home / "long.flac"));
    expectNoDescendantLeft();
}

TEST_F(VelmoraCli, HelpDescribesEveryOption) {
    const CliResult result = runCli(home, {"--help"});
    EXPECT_EQ(result.status, 0);
    for (const char* option :
         {"--format", "--list-formats", "--threads", "--priority", "--output-folder",
          "--same-folder", "--if-exists", "--dry-run", "--info", "--browse", "--shutdown", "--join",
          "--normalize", "--no-normalize", "Combining...", "Ctrl-C", "Exit status"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace velmora::cli
