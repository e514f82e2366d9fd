#pragma once

#include <string>
#include <string_view>

#include "catalogue/output_format.h"
#include "inspect/source_item.h"

namespace velmora::convert {

bool isImageSequence(const catalogue::OutputFormat& format);

// The number an image sequence's pictures carry before their extension,
// after an underscore.
struct PictureCounter {
    int digits = 0;  // zero-padded to this many digits; 0: as many as it needs

    // The counter as the converter tool takes it: "_%05d", or "_%d".
    std::string pattern() const;
    // The counter of one picture: "_00001", or "_1".
    std::string text(int number) const;
};

// The counter for the job's pictures: as many digits as the number of
// pictures made at the format's frame rate (or else the source's, or else 30
// per second) has; unpadded when the source's duration is unknown.
PictureCounter pictureCounter(const inspect::SourceItem& job,
                              const catalogue::OutputFormat& format);

// The path with the text inserted before the extension of its file-name part,
// or appended when the file name has none.
std::string insertBeforeExtension(std::string_view path, std::string_view text);

// The path of the picture with the number.
std::string picturePath(std::string_view outputPath, const PictureCounter& counter, int number);

// The pattern the converter tool writes the pictures to: the counter pattern
// inserted, and every '%' of the path itself doubled so that only the counter
// is taken for one.
std::string toolPicturePattern(std::string_view outputPath, const PictureCounter& counter);

}  // namespace velmora::convert
