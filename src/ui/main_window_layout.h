#pragma once

#include <QRect>
#include <QSize>

namespace velmora::ui::layout {

// The main window has a fixed size and fixed control places; the skin is
// painted to match them.
inline constexpr QSize kWindowSize{950, 650};
inline constexpr int kHeaderHeight = 52;
inline constexpr int kSidebarWidth = 130;
inline constexpr QRect kFileList{137, 63, 803, 575};
inline constexpr QRect kFormatCombo{11, 338, 107, 24};
inline constexpr QRect kDropHint{11, 428, 107, 170};
// Lines that group the sidebar's buttons: adding and removing, converting,
// the format and the options.
inline constexpr int kSidebarSeparators[] = {245, 371};

// The size of the sidebar buttons' face images; a button adds one pixel of
// press shift to it.
inline constexpr QSize kButtonFaceSize{106, 26};
inline constexpr QSize kTitleIconSize{15, 15};

}  // namespace velmora::ui::layout
