#include "convert/frame_geometry.h"

#include <cstdlib>

#include "convert/aspect_text.h"
#include "convert/truncate.h"

namespace velmora::convert {

namespace {

// "-s WxH", without the blank that ends a fragment.
std::string sizeText(int width, int height) {
    return "-s " + std::to_string(width) + "x" + std::to_string(height);
}

std::string padText(int width, int height, int x, int y) {
    return "pad=" + std::to_string(width) + ":" + std::to_string(height) + ":" + std::to_string(x) +
           ":" + std::to_string(y);
}

// A picture written at width × height as it is: no padding, no other scaling.
FrameGeometry plainSize(int width, int height) {
    return FrameGeometry{.sizeArgs = sizeText(width, height) + " ",
                         .padFilter = {},
                         .displayWidth = width,
                         .displayHeight = height,
                         .scaleWidth = width,
                         .scaleHeight = height,
                         .sized = true};
}

bool sourceSizeKnown(const inspect::SourceItem& source) {
    return source.width > 0 && source.height > 0;
}

// The width / height ratio the picture should keep in the format's frame.
double pictureRatio(const catalogue::OutputFormat& format, const inspect::SourceItem& source) {
    const std::optional<double> asked = aspectTextRatio(format.videoAspect);
    if (asked && *asked > 0) {
        return *asked;
    }
    if (source.displayAspect > 0) {
        return source.displayAspect;
    }
    if (sourceSizeKnown(source)) {
        return static_cast<double>(source.width) / source.height;
    }
    return 1.0;
}

// A picture wider than the frame: its height shrinks to h.
void fitWidePicture(FrameGeometry& geometry, int frameWidth, int frameHeight, int h,
                    bool padForced) {
    geometry.scaleHeight = h;
    if (padForced) {
        const int top = roundUpEven((frameHeight - h) / 2);
        geometry.padFilter = padText(frameWidth, frameHeight, 0, top);
        geometry.sizeArgs = " ";
    } else {
        geometry.displayHeight = h;
        geometry.sizeArgs = sizeText(frameWidth, h) + " ";
    }
}

// A picture taller than the frame: its width shrinks to w.
void fitTallPicture(FrameGeometry& geometry, int frameWidth, int frameHeight, int w,
                    bool padForced) {
    geometry.scaleWidth = w;
    if (padForced) {
        const int left = roundUpEven((frameWidth - w) / 2);
        geometry.padFilter = padText(frameWidth, frameHeight, left, 0);
        geometry.sizeArgs = " ";
    } else {
        geometry.displayWidth = w;
        geometry.sizeArgs = sizeText(w, frameHeight) + " ";
    }
}

}  // namespace

int roundUpEven(int n) {
    return n % 2 != 0 ? n + 1 : n;
}

FrameGeometry computeFrameGeometry(const catalogue::OutputFormat& format,
                                   const inspect::SourceItem& source, bool padForced) {
    if (format.videoWidth <= 0 || format.videoHeight <= 0) {
        return sourceFrameGeometry(source, format.videoAspect);
    }
    const int frameWidth = roundUpEven(format.videoWidth);
    const int frameHeight = roundUpEven(format.videoHeight);
    FrameGeometry geometry = plainSize(frameWidth, frameHeight);
    if (format.videoKeepAspect == 0 || !sourceSizeKnown(source)) {
        return geometry;
    }
    const double ratio = pictureRatio(format, source);
    const int h = roundUpEven(truncateToInt(frameWidth / ratio));
    if (h == frameHeight || h <= 0) {
        return geometry;
    }
    if (h < frameHeight) {
        fitWidePicture(geometry, frameWidth, frameHeight, h, padForced);
        return geometry;
    }
    const int w = roundUpEven(truncateToInt(frameHeight * ratio));
    if (w > 0) {
        fitTallPicture(geometry, frameWidth, frameHeight, w, padForced);
    }
    return geometry;
}

FrameGeometry sourceFrameGeometry(const inspect::SourceItem& source, std::string_view aspectText) {
    if (!sourceSizeKnown(source)) {
        return FrameGeometry{};
    }
    int width = source.width;
    const int height = source.height;
    double ratio = aspectTextRatio(aspectText).value_or(-1.0);
    if (ratio < 0 && source.displayAspect > 0) {
        ratio = source.displayAspect;
    }
    if (ratio > 0) {
        const int widened = roundUpEven(truncateToInt(height * ratio));
        if (std::abs(widened - width) >= 2) {
            width = widened;
        }
    }
    return plainSize(width, height);
}

}  // namespace velmora::convert
