#pragma once

#include <string_view>

namespace velmora::app {

// The name of the program's desktop entry, which is also its icon's name.
inline constexpr std::string_view kDesktopId = "app.velmora.Velmora";

}  // namespace velmora::app
