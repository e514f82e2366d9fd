#include "inspect/decode_to_wav.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/message_pump.h"
#include "app/path_helpers.h"
#include "app/system_error_text.h"
#include "app/temp_file_name.h"
#include "inspect/wav_file_writer.h"
#include "platform/files.h"

namespace velmora::inspect {

namespace {

constexpr std::size_t kBlockBytes = 4608;

// The reader of the item's kind; every kind but an AIFF or a voice file is a
// CD track.
SourceKind readerKind(SourceKind kind) {
    return kind == SourceKind::AiffFile || kind == SourceKind::VoiceFile ? kind
                                                                         : SourceKind::CdTrack;
}

// The progress window's bar and percentage over the reader's measure, moved
// only when what they show grows.
class LoadingProgress {
  public:
    LoadingProgress(app::ProgressWindow& window, std::uint64_t total)
        : window_(window),
          barWidth_(std::max(window.barWidth(), 1)),
          barUnit_(std::max<std::uint64_t>(total / static_cast<std::uint64_t>(barWidth_), 1)),
          percentUnit_(std::max<std::uint64_t>(total / 100, 1)) {
        window_.setRange(0, barWidth_);
        window_.setPosition(0);
    }

    void show(std::uint64_t position) {
        const auto percent =
            static_cast<int>(std::min<std::uint64_t>(position / percentUnit_, 100));
        if (percent > lastPercent_) {
            lastPercent_ = percent;
            window_.setPercentText(std::to_string(percent) + "%");
        }
        const auto bar = static_cast<int>(
            std::min<std::uint64_t>(position / barUnit_, static_cast<std::uint64_t>(barWidth_)));
        if (bar > lastBar_) {
            lastBar_ = bar;
            window_.setPosition(bar);
        }
    }

    void complete() {
        window_.setPosition(barWidth_);
        window_.setPercentText("100%");
    }

  private:
    app::ProgressWindow& window_;
    int barWidth_;
    std::uint64_t barUnit_;
    std::uint64_t percentUnit_;
    int lastPercent_ = 0;
    int lastBar_ = 0;
};

std::string writeErrorText(int error) {
    return app::systemErrorText(error).value_or("Failed to write temporary file");
}

// Copies the reader's sound into the writer block by block; false with the
// reason when the source cannot be read to its end, a write fails or the user
// cancels.
bool copySound(SourceReader& reader, WavFileWriter& writer, app::ProgressWindow& window,
               LoadingProgress& progress, std::string& errorText) {
    std::array<std::uint8_t, kBlockBytes> block{};
    while (const std::size_t count = reader.read(block.data(), block.size())) {
        if (!writer.write(block.data(), count)) {
            errorText = writeErrorText(writer.error());
            return false;
        }
        progress.show(reader.position());
        app::pumpMessages();
        if (window.cancelled()) {
            errorText = "Cancelled";
            return false;
        }
    }
    if (reader.readFailed()) {
        errorText = "Failed to read file";
        return false;
    }
    return true;
}

}  // namespace

bool decodeToWav(SourceItem& item, app::ProgressWindow& window, std::string& errorText,
                 const SourceReaderFactory& makeReader) {
    item.tempPath.clear();
    std::unique_ptr<SourceReader> reader = makeReader(readerKind(item.kind));
    if (!reader || !reader->open(item.path)) {
        errorText = "Failed to open file";
        return false;
    }
    LoadingProgress progress(window, reader->totalBytes());
    window.setStatusText("Loading " + app::fileNamePart(item.path) + "...");
    app::pumpMessages();

    const std::string tempPath = app::makeTempFileName({}, {}, ".wav");
    platform::deleteFile(tempPath);
    WavFileWriter writer;
    if (!writer.create(tempPath, reader->outputChannels() == 2, 16, reader->sampleRate())) {
        errorText = "Failed to create temporary file";
        return false;
    }
    bool decoded = copySound(*reader, writer, window, progress, errorText);
    reader->close();
    reader.reset();
    if (!writer.finish() && decoded) {
        errorText = writeErrorText(writer.error());
        decoded = false;
    }
    if (!decoded) {
        platform::deleteFile(tempPath);
        return false;
    }
    item.tempPath = tempPath;
    progress.complete();
    app::pumpMessages();
    return true;
}

}  // namespace velmora::inspect
