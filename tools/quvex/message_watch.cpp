#include "message_watch.h"

#include <cstddef>

namespace velmora::quvex {

namespace {

// The words of that line, without the advice that follows them.
constexpr std::string_view kNothingEncoded =
    kNothingEncodedLine.substr(0, kNothingEncodedLine.find(" ("));

// Longer lines are cut; no message worth showing is this long.
constexpr std::size_t kLongestLine = 16384;

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

}  // namespace

void MessageWatch::take(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    endsWithLineBreak_ = isLineBreak(bytes.back());
    for (char c : bytes) {
        if (isLineBreak(c)) {
            takeLine(partLine_);
            partLine_.clear();
        } else if (partLine_.size() < kLongestLine) {
            partLine_ += c;
        }
    }
}

void MessageWatch::finish() {
    takeLine(partLine_);
    partLine_.clear();
}

void MessageWatch::takeLine(std::string_view line) {
    if (!line.empty()) {
        lastLine_ = line;
    }
    if (isProgressLine(line)) {
        lastProgressLine_ = line;
        return;
    }
    if (line.starts_with(kNothingEncoded)) {
        saidNothingEncoded_ = true;
    }
    const Telling telling = howTelling(line);
    if (telling != Telling::Nothing) {
        latestByTelling_[static_cast<std::size_t>(telling)] = withoutComponentMark(line);
    }
}

bool MessageWatch::nothingEncoded() const {
    return saidNothingEncoded_ || showsNothingEncoded(lastProgressLine_);
}

std::optional<std::string> MessageWatch::failureReason() const {
    for (auto line = latestByTelling_.rbegin(); line != latestByTelling_.rend(); ++line) {
        if (!line->empty()) {
            return *line;
        }
    }
    return std::nullopt;
}

}  // namespace velmora::quvex
