// Starting the converter tool for a job, as the conversion queue does.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/event_queue.h"
#include "catalogue/format_catalogue.h"
#include "convert/converter_command.h"
#include "convert/output_placement.h"
#include "real_conversion.h"
#include "support/process_checks.h"
#include "support/system_ffmpeg.h"
#include "support/temp_folder.h"

namespace velmora::convert {
namespace {

namespace fs = std::filesystem;

class ConverterStart : public ::testing::Test {
  protected:
    void SetUp() override { catalogue::buildCatalogue(formats_); }

    // Places the job's output, starts its tool and waits for its end; the
    // tool's last line, or none when it did not start.
    std::optional<std::string> convert(inspect::SourceItem& job, int formatId,
                                       const std::string& toolPath) {
        catalogue::OutputFormat format = *catalogue::findFormat(formats_, formatId);
        if (!placeOutput(job, format, false, settings_, reserved_).placed) {
            return "not placed";
        }
        const real_media::FinishedJob finished =
            real_media::runConversion(job, format, settings_, toolPath);
        if (!finished.started) {
            return std::nullopt;
        }
        return finished.lastLine;
    }

    const std::set<std::string> descriptorsBefore_ = test::openDescriptors();
    catalogue::FormatCatalogue formats_;
    test::TempFolder folder_;
    settings::Settings settings_;
    ReservedOutputs reserved_;
};

TEST_F(ConverterStart, NameFullOfQuotesBlanksAndOptionsConvertsAsIs) {
    const std::string name = "-an \"quoted\" it's ünïcødé -vn -y";
    const std::string source = folder_ / (name + ".mkv");
    test::copyOf(test::videoClip(), source);
    inspect::SourceItem job = real_media::probedSource(source);

    const std::optional<std::string> lastLine = convert(job, 110, real_media::kConverterTool);

    ASSERT_TRUE(lastLine.has_value());
    EXPECT_EQ(job.outputPath, folder_ / (name + ".mp4"));
    const real_media::ProbedFile probed = real_media::probeFile(job.outputPath);
    EXPECT_EQ(probed.videoCodecs, std::vector<std::string>{"mpeg4"}) << *lastLine;
    EXPECT_EQ(probed.audioCodecs, std::vector<std::string>{"aac"}) << *lastLine;
    EXPECT_EQ(fs::file_size(source), fs::file_size(test::videoClip()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 2);
    EXPECT_EQ(test::openDescriptors(), descriptorsBefore_);
}

TEST_F(ConverterStart, MissingToolIsReportedAsNotStarted) {
    inspect::SourceItem job = real_media::probedSource(test::videoClip());
    catalogue::OutputFormat format = *catalogue::findFormat(formats_, 110);
    inspect::ToolEventQueue events;
    const inspect::ConversionMode mode{VELMORA_BIN_DIR, {}, events, app::newRunId()};

    EXPECT_FALSE(startConverterCommand(job, format, settings_, folder_ / "no-such-tool", mode));
    EXPECT_EQ(job.tool, nullptr);
    EXPECT_EQ(test::openDescriptors(), descriptorsBefore_);
}

}  // namespace
}  // namespace velmora::convert
