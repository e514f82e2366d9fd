#include "app/converter_app.h"

#include <unistd.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace velmora::app {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;
using ::testing::StrictMock;
namespace bass = platform::bass;

const std::string kMissingToolText =
    "Velmora could not start up. Some files of the program are missing or corrupted.\n\nPlease "
    "re-download the program and then install it again. Do you want to download it now?";

class MockFrontEnd : public StartupFrontEnd {
  public:
    MOCK_METHOD(void, setApplicationName, (std::string_view), (override));
    MOCK_METHOD(bool, askYesNoError, (std::string_view, std::string_view), (override));
    MOCK_METHOD(void, showError, (std::string_view, std::string_view), (override));
    MOCK_METHOD(void, runMainWindow, (), (override));
};

class MockShell : public platform::Shell {
  public:
    MOCK_METHOD(bool, open, (std::string_view), (override));
    MOCK_METHOD(bool, showSelected, (std::string_view), (override));
};

class MockAudio : public bass::AudioLibrary {
  public:
    MOCK_METHOD(std::uint32_t, getVersion, (), (override));
    MOCK_METHOD(bool, setConfig, (std::uint32_t, std::uint32_t), (override));
    MOCK_METHOD(bool, init, (int, std::uint32_t, std::uint32_t), (override));
    MOCK_METHOD(bass::PluginHandle, pluginLoad, (std::string_view, std::uint32_t), (override));
    MOCK_METHOD(bool, free, (), (override));
    MOCK_METHOD(bool, pluginFree, (bass::PluginHandle), (override));
};

// Strict fakes: any call a test does not expect fails it.
class ConverterAppTest : public ::testing::Test {
  protected:
    void SetUp() override { EXPECT_CALL(frontEnd, setApplicationName("Velmora")); }

    void placeTool() { test::writeScript(root / "quvex", "exit 0"); }

    // A library of this version that starts and loads its plug-in.
    void expectAudioStart(std::uint32_t version = bass::kVersion) {
        EXPECT_CALL(audio, getVersion()).WillOnce(Return(version));
        EXPECT_CALL(audio, setConfig(bass::kConfigUpdatePeriod, 0)).WillOnce(Return(true));
        EXPECT_CALL(audio, init(bass::kNoSoundDevice, 44100, 0)).WillOnce(Return(true));
        EXPECT_CALL(audio, pluginLoad(folder + "libbasscd.so", 0x80000000)).WillOnce(Return(1));
    }

    // Runs start-up, then the exit, which must free the library in every case.
    bool startAndExit() {
        const bool started = app.InitInstance();
        {
            InSequence order;
            EXPECT_CALL(audio, free());
            EXPECT_CALL(audio, pluginFree(0));
        }
        EXPECT_EQ(app.ExitInstance(), 0);
        return started;
    }

    test::TempFolder root;
    const std::string folder = root.path() + "/";
    StrictMock<MockFrontEnd> frontEnd;
    StrictMock<MockShell> shell;
    StrictMock<MockAudio> audio;
    ConverterApp app{frontEnd, shell, audio, folder};
};

TEST_F(ConverterAppTest, RunsTheMainWindowAfterStartingTheAudioLibrary) {
    placeTool();
    {
        InSequence order;
        expectAudioStart();
        EXPECT_CALL(frontEnd, runMainWindow());
    }
    EXPECT_FALSE(startAndExit());
}

TEST_F(ConverterAppTest, AnythingAtTheToolsPathPasses) {
    std::filesystem::create_directory(root / "quvex");
    expectAudioStart();
    EXPECT_CALL(frontEnd, runMainWindow());
    startAndExit();
}

TEST_F(ConverterAppTest, PluginThatFailsToLoadIsIgnored) {
    placeTool();
    EXPECT_CALL(audio, getVersion()).WillOnce(Return(bass::kVersion));
    EXPECT_CALL(audio, setConfig(_, _)).WillOnce(Return(true));
    EXPECT_CALL(audio, init(_, _, _)).WillOnce(Return(true));
    EXPECT_CALL(audio, pluginLoad(_, _)).WillOnce(Return(0));
    EXPECT_CALL(frontEnd, runMainWindow());
    startAndExit();
}

class MissingTool : public ConverterAppTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MissingTool, AsksToDownloadAndEndsWithoutAMainWindow) {
    const bool yes = GetParam();
    std::filesystem::create_symlink(root / "gone", root / "quvex");  // nothing exists there
    EXPECT_CALL(frontEnd, askYesNoError("Velmora", kMissingToolText)).WillOnce(Return(yes));
    EXPECT_CALL(shell, open(kDownloadPageAddress)).Times(yes ? 1 : 0);
    EXPECT_FALSE(startAndExit());
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingTool, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

TEST_F(ConverterAppTest, OtherAudioLibraryVersionsEndSilently) {
    placeTool();
    for (std::uint32_t version : {0x02030000u, 0x02050000u, 0x03040000u, 0x00000204u}) {
        EXPECT_CALL(audio, getVersion()).WillOnce(Return(version));
        EXPECT_FALSE(app.InitInstance()) << std::hex << version;
        ::testing::Mock::VerifyAndClearExpectations(&audio);
        EXPECT_CALL(frontEnd, setApplicationName("Velmora"));
    }
    EXPECT_CALL(audio, getVersion()).WillOnce(Return(0x02041F03u));  // any 2.4 release
    EXPECT_CALL(audio, setConfig(_, _)).WillOnce(Return(true));
    EXPECT_CALL(audio, init(_, _, _)).WillOnce(Return(true));
    EXPECT_CALL(audio, pluginLoad(_, _)).WillOnce(Return(1));
    EXPECT_CALL(frontEnd, runMainWindow());
    startAndExit();
}

TEST_F(ConverterAppTest, FailedAudioStartIsReported) {
    placeTool();
    EXPECT_CALL(audio, getVersion()).WillOnce(Return(bass::kVersion));
    EXPECT_CALL(audio, setConfig(_, _)).WillOnce(Return(true));
    EXPECT_CALL(audio, init(_, _, _)).WillOnce(Return(false));
    EXPECT_CALL(frontEnd, showError("Velmora", "Failed to initialize the software (0x0002020)."));
    EXPECT_FALSE(startAndExit());
}

// Without a program folder the tool is looked for in the current folder and
// no plug-in is loaded.
TEST(ConverterAppWithoutFolder, LooksInTheCurrentFolderAndLoadsNoPlugin) {
    test::TempFolder root;
    test::writeScript(root / "quvex", "exit 0");
    StrictMock<MockFrontEnd> frontEnd;
    StrictMock<MockShell> shell;
    StrictMock<MockAudio> audio;
    EXPECT_CALL(frontEnd, setApplicationName(_));
    EXPECT_CALL(audio, getVersion()).WillOnce(Return(bass::kVersion));
    EXPECT_CALL(audio, setConfig(_, _)).WillOnce(Return(true));
    EXPECT_CALL(audio, init(_, _, _)).WillOnce(Return(true));
    EXPECT_CALL(frontEnd, runMainWindow());
    ConverterApp app(frontEnd, shell, audio, "");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(root.path());
    app.InitInstance();
    std::filesystem::current_path(previous);
}

// The real audio library, and the tools beside this test program.
TEST(ConverterAppInProgramFolder, LoadsTheCdPluginForTheMainWindowsLife) {
    StrictMock<MockFrontEnd> frontEnd;
    StrictMock<MockShell> shell;
    EXPECT_CALL(frontEnd, setApplicationName(_));
    bool pluginDuringRun = false;
    EXPECT_CALL(frontEnd, runMainWindow()).WillOnce([&] {
        pluginDuringRun = bass::cdPluginLoaded();
    });
    ConverterApp app(frontEnd, shell, bass::audioLibrary());
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(pluginDuringRun);
    app.ExitInstance();
    EXPECT_FALSE(bass::cdPluginLoaded());
    // Freed: the library starts again.
    EXPECT_TRUE(bass::audioLibrary().init(bass::kNoSoundDevice, 44100, 0));
    bass::audioLibrary().free();
}

}  // namespace
}  // namespace velmora::app
