#pragma once

#include <string>
#include <string_view>

#include "catalogue/output_format.h"
#include "inspect/source_item.h"

namespace velmora::convert {

// The frame size a conversion produces and how the converter tool is told.
struct FrameGeometry {
    // "-s WxH " with the size; a single blank when padding takes its place;
    // empty when the size is left to the tool (the source's size is unknown).
    std::string sizeArgs;
    // "pad=W:H:0:Y" or "pad=W:H:X:0"; empty when the picture fills the frame.
    std::string padFilter;
    int displayWidth = 0;  // the size written into the aspect fragment
    int displayHeight = 0;
    int scaleWidth = 0;   // the size the picture is scaled to; also the base
    int scaleHeight = 0;  // of the automatic video bit rate
    // False only when the size could not be known: the format keeps the
    // source's size and the source's width or height is 0.
    bool sized = false;
};

// n + 1 when n is odd (negative odd values too), otherwise n.
int roundUpEven(int n);

// The geometry for the format's frame size (videoWidth × videoHeight), keeping
// the picture's aspect ratio when the format asks for it: one side shrinks,
// or with padForced the picture is scaled into the frame and padded. A format
// size of 0 keeps the source's size (sourceFrameGeometry of videoAspect).
FrameGeometry computeFrameGeometry(const catalogue::OutputFormat& format,
                                   const inspect::SourceItem& source, bool padForced);

// The geometry that keeps the source's size, widened to square pixels when the
// aspect text (or else the source's display aspect) asks for a wider picture.
FrameGeometry sourceFrameGeometry(const inspect::SourceItem& source, std::string_view aspectText);

}  // namespace velmora::convert
