#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "message_lines.h"

namespace velmora::quvex {

// ffmpeg's line when an output received no packet at all.
inline constexpr std::string_view kNothingEncodedLine =
    "Output file is empty, nothing was encoded (check -ss / -t / -frames parameters if used)";

// Reads ffmpeg's messages as they pass through, block by block, and keeps what
// judging the run needs: the most telling line about a failure and whether
// ffmpeg reported that it encoded nothing.
class MessageWatch {
  public:
    void take(std::string_view bytes);
    // Takes the last line when it was not ended.
    void finish();

    // What nothing-encoded looks like: ffmpeg's own words or a final progress
    // line without frames and time.
    bool nothingEncoded() const;
    // The latest line of the most telling kind, without its component mark.
    std::optional<std::string> failureReason() const;
    // The last line that was not empty, as it stood.
    const std::string& lastLine() const { return lastLine_; }
    // Whether what passed so far ended with a line break (or nothing passed).
    bool endsWithLineBreak() const { return endsWithLineBreak_; }

  private:
    void takeLine(std::string_view line);

    std::string partLine_;
    std::array<std::string, 4> latestByTelling_;
    std::string lastProgressLine_;
    std::string lastLine_;
    bool saidNothingEncoded_ = false;
    bool endsWithLineBreak_ = true;
};

}  // namespace velmora::quvex
