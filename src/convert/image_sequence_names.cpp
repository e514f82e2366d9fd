#include "convert/image_sequence_names.h"

#include "app/path_helpers.h"
#include "convert/truncate.h"

namespace velmora::convert {

namespace {

constexpr double kFallbackFrameRate = 30.0;

int decimalDigits(int number) {
    int digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

double pictureRate(const inspect::SourceItem& job, const catalogue::OutputFormat& format) {
    if (format.videoFrameRate > 0) {
        return format.videoFrameRate;
    }
    return job.frameRate > 0 ? job.frameRate : kFallbackFrameRate;
}

std::string doublePercentSigns(std::string_view text) {
    std::string doubled;
    for (char c : text) {
        doubled += c;
        if (c == '%') {
            doubled += '%';
        }
    }
    return doubled;
}

}  // namespace

bool isImageSequence(const catalogue::OutputFormat& format) {
    return format.category == catalogue::FormatCategory::ImageSequence;
}

std::string PictureCounter::pattern() const {
    return digits > 0 ? "_%0" + std::to_string(digits) + "d" : "_%d";
}

std::string PictureCounter::text(int number) const {
    std::string counted = std::to_string(number);
    if (static_cast<int>(counted.size()) < digits) {
        counted.insert(0, digits - counted.size(), '0');
    }
    return "_" + counted;
}

PictureCounter pictureCounter(const inspect::SourceItem& job,
                              const catalogue::OutputFormat& format) {
    if (job.duration <= 0) {
        return PictureCounter{};
    }
    const int pictures = truncateToInt(pictureRate(job, format) * job.duration);
    return PictureCounter{.digits = decimalDigits(pictures)};
}

std::string insertBeforeExtension(std::string_view path, std::string_view text) {
    const std::size_t extensionLength = app::extensionPart(path).value_or("").size();
    std::string inserted(path);
    inserted.insert(path.size() - extensionLength, text);
    return inserted;
}

std::string picturePath(std::string_view outputPath, const PictureCounter& counter, int number) {
    return insertBeforeExtension(outputPath, counter.text(number));
}

std::string toolPicturePattern(std::string_view outputPath, const PictureCounter& counter) {
    return insertBeforeExtension(doublePercentSigns(outputPath), counter.pattern());
}

}  // namespace velmora::convert
