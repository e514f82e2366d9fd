#pragma once

#include <QColor>
#include <QFont>

namespace velmora::ui::theme {

// The product's colours, shared by the painted artwork and the widgets drawn
// over it so that both stay in one tone.
inline constexpr QRgb kHeaderTop = qRgb(0x16, 0x1f, 0x36);
inline constexpr QRgb kHeaderBottom = qRgb(0x23, 0x34, 0x5c);
inline constexpr QRgb kHeaderText = qRgb(0xff, 0xff, 0xff);
inline constexpr QRgb kHeaderSubtleText = qRgb(0xa3, 0xb3, 0xd4);
inline constexpr QRgb kAccent = qRgb(0x3b, 0x78, 0xdc);
inline constexpr QRgb kAccentDeep = qRgb(0x6b, 0x4a, 0xd8);
inline constexpr QRgb kWindowBackground = qRgb(0xf3, 0xf5, 0xf9);
inline constexpr QRgb kSidebar = qRgb(0xe8, 0xec, 0xf3);
inline constexpr QRgb kSidebarEdge = qRgb(0xd2, 0xd9, 0xe4);
inline constexpr QRgb kPanel = qRgb(0xff, 0xff, 0xff);
inline constexpr QRgb kPanelBorder = qRgb(0xcd, 0xd5, 0xe0);
inline constexpr QRgb kAlternateRow = qRgb(0xf6, 0xf8, 0xfb);
inline constexpr QRgb kHeadingBackground = qRgb(0xf0, 0xf3, 0xf8);
inline constexpr QRgb kHeadingText = qRgb(0x4a, 0x55, 0x68);
inline constexpr QRgb kQuietText = qRgb(0x7d, 0x88, 0x9b);
inline constexpr QRgb kButtonText = qRgb(53, 53, 53);

// The user-interface font at a pixel height: the face the windows were laid
// out for, or the closest one installed.
QFont uiFont(int pixelSize, bool bold = false);

}  // namespace velmora::ui::theme
