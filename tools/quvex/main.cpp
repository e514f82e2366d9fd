// quvex: the converter tool. Takes an FFmpeg-syntax command line, translates
// what the installed ffmpeg does not accept or gets wrong, runs ffmpeg and
// passes its output on unchanged as it comes. When a conversion fails, or
// ffmpeg reports success but encoded nothing, it removes what the run wrote
// and ends with the most telling message it saw, as its last line.
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "ffmpeg_run.h"
#include "message_watch.h"
#include "platform/descriptor_io.h"
#include "platform/helper_process.h"
#include "platform/system_error.h"
#include "translations.h"
#include "written_files.h"

namespace {

using namespace velmora;

constexpr int kNotFoundStatus = 127;
constexpr int kNotStartedStatus = 126;
constexpr int kFailedStatus = 1;

// Writes everything unless the reader has gone; what cannot be written is dropped.
void writeAll(std::string_view bytes) {
    platform::writeAll(STDERR_FILENO, bytes);
}

void writeLine(const std::string& line) {
    writeAll(line + "\n");
}

std::string startFailure(int error) {
    return "quvex: ffmpeg could not be started: " +
           platform::errorText(error).value_or("error " + std::to_string(error));
}

std::string endWithoutMessage(const quvex::FfmpegEnd& end) {
    if (end.signal != 0) {
        return "ffmpeg was ended by signal " + std::to_string(end.signal);
    }
    return "ffmpeg failed with exit status " + std::to_string(end.exitCode);
}

// The line the caller keeps as the reason of a failed conversion.
std::string failureReason(const quvex::FfmpegEnd& end, const quvex::MessageWatch& messages) {
    if (end.status() == 0) {
        return std::string(quvex::kNothingEncodedLine);
    }
    return messages.failureReason().value_or(endWithoutMessage(end));
}

// After a failed conversion: removes what the run wrote and ends with the
// reason, unless ffmpeg's own last line already is it.
int endFailedConversion(const quvex::FfmpegEnd& end, const quvex::MessageWatch& messages,
                        const quvex::WrittenFiles& writtenFiles) {
    writtenFiles.removeWritten();
    const std::string reason = failureReason(end, messages);
    if (reason != messages.lastLine()) {
        if (!messages.endsWithLineBreak()) {
            writeAll("\n");
        }
        writeLine(reason);
    }
    return end.status() != 0 ? end.status() : kFailedStatus;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<std::string> ffmpeg = platform::findOnPath("ffmpeg");
    if (!ffmpeg) {
        writeLine("quvex: ffmpeg was not found on PATH");
        return kNotFoundStatus;
    }
    const quvex::Arguments arguments =
        quvex::translateArguments(quvex::Arguments(argv + 1, argv + argc));
    const std::vector<std::string> outputs = quvex::outputNames(arguments);
    const quvex::WrittenFiles writtenFiles(outputs, quvex::inputNames(arguments));

    quvex::MessageWatch messages;
    const quvex::FfmpegEnd end = quvex::runFfmpeg(*ffmpeg, arguments, [&](std::string_view bytes) {
        writeAll(bytes);
        messages.take(bytes);
    });
    if (!end.started) {
        writeLine(startFailure(end.startError));
        return kNotStartedStatus;
    }
    messages.finish();

    // A run without outputs (a probe, a listing) passes on exactly what ffmpeg said.
    const bool failed = end.status() != 0 || messages.nothingEncoded();
    if (outputs.empty() || !failed) {
        return end.status();
    }
    return endFailedConversion(end, messages, writtenFiles);
}
