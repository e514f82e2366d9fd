#include "inspect/probe_report.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "inspect/source_item.h"

namespace velmora::inspect {
namespace {

TEST(ProbeReport, Durations) {
    const std::vector<std::pair<const char*, int>> cases{
        {"N/A", 0},
        {"N/A, start: 0.000000, bitrate: N/A", 0},
        {"01:02:03.99", 3723},
        {"00:00:01.00, start: 0.000000, bitrate: 62 kb/s", 1},
        {"12:00:00.00, start: 1:2:3", 43200},
        {"00:10", 600},
        {"", 0},
        {"-01:00:00.00", 0},
        {"999999999:00:00.00", INT_MAX},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(parseDuration(text), seconds) << text;
    }
}

struct VideoCase {
    const char* description;
    int width;
    int height;
    int bitRate;
    double frameRate;
    double displayAspect;
};

TEST(ProbeReport, VideoDescriptions) {
    const VideoCase cases[] = {
        {" h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 853x480 [SAR 1:1 DAR 853:480], "
         "1200 kb/s, 29.97 fps, 29.97 tbr, 30k tbn (default)",
         854, 480, 1200, 29.97, 853.0 / 480},
        {" mpeg4 (Simple Profile), yuv420p(tv, progressive), 320x240 [SAR 4:3 DAR 16:9], 25 fps, "
         "25 tbr, 1k tbn",
         320, 240, 0, 25.0, 16.0 / 9},
        {" mpeg4, yuv420p, 320x240, 25 tbr, 25 tbn", 320, 240, 0, 25.0, -1.0},
        {" h264, yuv420p, 320x240, 60.1 tbr", 320, 240, 0, -1.0, -1.0},
        {" mjpeg, yuvj420p(pc), 500x500, 90k tbr, 90k tbn (attached pic)", 500, 500, 0, -1.0, -1.0},
        {" h264, 1920x1080, SAR 1:1 DAR 16:9, 23.98 fps, 50 tbr", 1920, 1080, 0, 23.98, 16.0 / 9},
        {" mpeg2video, 720x576 [SAR 0:1 DAR 0:1], 25 fps", 720, 576, 0, 25.0, -1.0},
        {" rawvideo, 1x1", 2, 1, 0, -1.0, -1.0},
        {" hevc, 1920x1080x, 25 fps", 0, 0, 0, 25.0, -1.0},
        {" hevc, 1920x, 25 fps", 0, 0, 0, 25.0, -1.0},
        {"", 0, 0, 0, -1.0, -1.0},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.description);
        const VideoStreamInfo video = parseVideoStream(c.description);
        EXPECT_EQ(video.width, c.width);
        EXPECT_EQ(video.height, c.height);
        EXPECT_EQ(video.bitRateKbps, c.bitRate);
        EXPECT_DOUBLE_EQ(video.frameRate, c.frameRate);
        EXPECT_DOUBLE_EQ(video.displayAspect, c.displayAspect);
    }
}

struct AudioCase {
    const char* description;
    int bitRate;
    int sampleRate;
    int channels;
};

TEST(ProbeReport, AudioDescriptions) {
    const AudioCase cases[] = {
        {" aac (LC) (mp4a / 0x6134706D), 44100 Hz, stereo, fltp, 128 kb/s (default)", 128, 44100,
         2},
        {" aac, 48000 Hz, 5.1(side), fltp, 384 kb/s", 384, 48000, 6},
        {" pcm_s16le, 22050 Hz, 6 channels, s16, 2116 kb/s", 2116, 22050, 6},
        {" ac3, 48000 Hz, quad, fltp", 0, 48000, 0},
        {" mp3, 8000 Hz, mono, fltp, 8 kb/s", 8, 8000, 1},
        {" a, 4.0", 0, 0, 4},
        {" a, 2.1", 0, 0, 3},
        {" a, 4.1", 0, 0, 5},
        {" a, 5.0(side)", 0, 0, 5},
        {" a, 6.1", 0, 0, 7},
        {" a, 7.1(wide)", 0, 0, 8},
        {"", 0, 0, 0},
    };
    for (const AudioCase& c : cases) {
        SCOPED_TRACE(c.description);
        const AudioStreamInfo audio = parseAudioStream(c.description);
        EXPECT_EQ(audio.bitRateKbps, c.bitRate);
        EXPECT_EQ(audio.sampleRate, c.sampleRate);
        EXPECT_EQ(audio.channels, c.channels);
    }
}

SourceItem readReport(const std::vector<std::string>& lines, bool& foundStream) {
    SourceItem item;
    ProbeReportReader reader(item);
    for (const std::string& line : lines) {
        reader.readLine(line);
    }
    foundStream = reader.foundStream();
    return item;
}

TEST(ProbeReport, ReadsTheFirstDurationTheFirstVideoAndEveryAudioStream) {
    bool found = false;
    const SourceItem item = readReport(
        {
            "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'two.mp4':",
            "  Metadata:",
            "    encoder         : Lavf59.27.100",
            "  Duration: 00:01:05.52, start: 0.000000, bitrate: 129 kb/s",
            "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), "
            "yuv420p(progressive), "
            "853x480 [SAR 1:1 DAR 853:480], 1200 kb/s, 29.97 fps, 29.97 tbr, 30k tbn (default)",
            "    Metadata:",
            "  Stream #0:1(eng): Audio: aac (LC), 44100 Hz, stereo, fltp, 128 kb/s (default)",
            "\t Stream #0:2[0x3]: Audio: aac (LC), 22050 Hz, 5.1(side), fltp, 61 kb/s",
            "  Stream #0:3: Video: mjpeg, 500x500, 90k tbr (attached pic)",
            "  Stream #0:4: Subtitle: mov_text (tx3g / 0x67337874), 0 kb/s",
            "  Duration: 00:09:09.00",
            "At least one output file must be specified",
        },
        found);
    EXPECT_TRUE(found);
    EXPECT_EQ(item.duration, 65);
    EXPECT_EQ(item.videoStreamId, "0:0");
    EXPECT_EQ(item.width, 854);
    EXPECT_EQ(item.height, 480);
    EXPECT_EQ(item.videoBitRate, 1200);
    EXPECT_DOUBLE_EQ(item.frameRate, 29.97);
    EXPECT_DOUBLE_EQ(item.displayAspect, 853.0 / 480);
    EXPECT_EQ(item.audioStreamIds, (std::vector<std::string>{"0:1", "0:2"}));
    EXPECT_EQ(item.audioSampleRates, (std::vector<int>{44100, 22050}));
    EXPECT_EQ(item.audioChannels, (std::vector<int>{2, 6}));
    EXPECT_EQ(item.audioBitRates, (std::vector<int>{128, 61}));
}

TEST(ProbeReport, ADurationWithoutStreamsIsAFailure) {
    bool found = true;
    const SourceItem item = readReport(
        {"  Duration: 00:00:10.00, start: 0.000000, bitrate: N/A", "  Stream #0:0: Data: none",
         "Stream#0:1: Audio: aac", "  Stream #0:1:Audio: aac"},
        found);
    EXPECT_FALSE(found);
    EXPECT_EQ(item.duration, 10);
    EXPECT_TRUE(item.audioStreamIds.empty());
}

TEST(ProbeReport, EmptyDescriptionsStillCountAsStreams) {
    bool found = false;
    const SourceItem item = readReport({"Stream #0:0: Video:", "Stream #0:1: Audio:"}, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(item.videoStreamId, "0:0");
    EXPECT_EQ(item.width, 0);
    EXPECT_DOUBLE_EQ(item.frameRate, -1.0);
    EXPECT_EQ(item.audioStreamIds, std::vector<std::string>{"0:1"});
    EXPECT_EQ(item.audioSampleRates, std::vector<int>{0});
    EXPECT_EQ(item.audioChannels, std::vector<int>{0});
    EXPECT_EQ(item.audioBitRates, std::vector<int>{0});
}

TEST(ProbeReport, StreamIdsStopAtTheSecondColon) {
    bool found = false;
    const SourceItem item = readReport(
        {"Stream #12:34:56: Audio: mp3", "Stream #0:1(eng): Audio: mp3", "Stream #x: Audio: mp3"},
        found);
    EXPECT_EQ(item.audioStreamIds, (std::vector<std::string>{"12:34", "0:1", ""}));
}

}  // namespace
}  // namespace velmora::inspect
