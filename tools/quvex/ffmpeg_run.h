#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "command_arguments.h"

namespace velmora::quvex {

// How a run of ffmpeg ended.
struct FfmpegEnd {
    bool started = false;
    int startError = 0;  // errno of the failed start
    int exitCode = 0;
    int signal = 0;  // the signal that ended ffmpeg, or 0

    // The status a shell shows: the exit code, or 128 + the signal.
    int status() const { return signal != 0 ? 128 + signal : exitCode; }
};

// Runs ffmpeg as our child, in our process group, so that whoever ends the
// group ends both; and since the child dies with us, a quvex killed alone
// does not leave ffmpeg running either. Standard input and output are ours;
// the error output (where ffmpeg writes its messages and progress lines)
// comes through a pipe and is handed to onOutput block by block as it
// arrives. Signals that ask us to stop are passed on to ffmpeg, which then
// finishes its file and ends.
FfmpegEnd runFfmpeg(const std::string& ffmpegPath, const Arguments& arguments,
                    const std::function<void(std::string_view)>& onOutput);

}  // namespace velmora::quvex
