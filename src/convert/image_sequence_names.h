#pragma once

#include <string>
#include <string_view>

#include "catalogue/output_format.h"
#include "inspect/source_item.h"

namespace velmora::convert {

bool isImageSequence(const catalogue::OutputFormat& format);

// The counter an image sequence's pictures carry before their extension:
// "_%0Nd" with N the digits of the number of pictures the job makes at the
// format's (or else the source's, or else 30) frame rate, or "_%d" when the
// source's duration is unknown.
std::string pictureCounterPattern(const inspect::SourceItem& job,
                                  const catalogue::OutputFormat& format);

// The path with the text inserted before the extension of its file-name part,
// or appended when the file name has none.
std::string insertBeforeExtension(std::string_view path, std::string_view text);

// The path of the picture with the number: the counter pattern filled in.
std::string picturePath(std::string_view outputPath, std::string_view counterPattern, int number);

// The pattern the converter tool writes the pictures to: a '%' of the path
// itself doubled, so that only the counter is taken for one.
std::string toolPicturePattern(std::string_view outputPath, std::string_view counterPattern);

}  // namespace velmora::convert
