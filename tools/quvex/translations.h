#pragma once

#include "command_arguments.h"

namespace velmora::quvex {

// Rewrites an FFmpeg-syntax argument list (without the program name) into one
// the installed ffmpeg (5.1) accepts and encodes as meant: options it no
// longer knows become their present-day equivalents, codecs it lacks their
// nearest replacement, and combinations it rejects or gets wrong gain the
// options they need. Lines that need none of this come back unchanged.
Arguments translateArguments(Arguments arguments);

}  // namespace velmora::quvex
