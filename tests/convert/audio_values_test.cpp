#include "convert/audio_values.h"

#include <gtest/gtest.h>

#include "catalogue/audio_codec_rows.h"

namespace velmora::convert {
namespace {

TEST(DefaultAudioBitRate, FollowsSampleRateBandsAndChannels) {
    struct Case {
        int sampleRate;
        int channels;
        int bitRate;
    };
    const Case cases[] = {
        {8000, 1, 24000},   {12000, 2, 48000},  {12001, 1, 32000},  {16000, 2, 56000},
        {22050, 1, 48000},  {24000, 2, 64000},  {32000, 1, 64000},  {32000, 2, 96000},
        {44100, 1, 96000},  {44100, 2, 128000}, {48000, 1, 128000}, {48000, 2, 192000},
        {48000, 6, 576000}, {44100, 3, 192000}, {8000, 0, 48000},   {96000, 8, 768000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaultAudioBitRate(c.sampleRate, c.channels), c.bitRate)
            << c.sampleRate << " Hz, " << c.channels << " channels";
    }
}

TEST(FitChannels, ReducesToWhatTheCodecTakes) {
    struct Case {
        int channels;
        const catalogue::AudioCodecRow& row;
        int fitted;
    };
    const Case cases[] = {
        {6, catalogue::kA11, 2},   // stereo and mono MP3
        {2, catalogue::kA24, 1},   // mono-only A-law
        {1, catalogue::kA03, 2},   // stereo-only ALAC
        {12, catalogue::kA13, 8},  // at most 8
        {7, catalogue::kA04, 6},   // AC-3 up to 5.1
        {0, catalogue::kA11, 0},   // unknown passes
        {-1, catalogue::kA11, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitChannels(c.channels, c.row), c.fitted) << c.row.name << " " << c.channels;
    }
}

}  // namespace
}  // namespace velmora::convert
