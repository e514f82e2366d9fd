#include "ui/skin_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QPixmap>

namespace velmora::ui {
namespace {

using Border = SkinButton::Border;
using Image = SkinButton::Image;

QPixmap image(int width, int height, Qt::GlobalColor colour = Qt::blue) {
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

void hover(SkinButton& button) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&button, &enter);
}

void leave(SkinButton& button) {
    QEvent leaveEvent(QEvent::Leave);
    QApplication::sendEvent(&button, &leaveEvent);
}

struct ResizeCase {
    bool border;
    bool pressShift;
    QSize expected;
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << (c.border ? "border" : "no border") << ", "
         << (c.pressShift ? "press shift" : "no shift");
}

class SkinButtonResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(SkinButtonResize, TakesTheFaceSizePlusBorderAndPressShiftKeepingItsCorner) {
    const ResizeCase& c = GetParam();
    SkinButton button(QStringLiteral("Go"));
    button.setGeometry(11, 72, 50, 10);
    button.setDrawBorder(c.border);
    button.setPressShift(c.pressShift);
    ASSERT_TRUE(button.setBitmaps(image(100, 27), image(100, 27, Qt::red), true));
    EXPECT_EQ(button.size(), c.expected);
    EXPECT_EQ(button.pos(), QPoint(11, 72));
}

INSTANTIATE_TEST_SUITE_P(BorderAndShift, SkinButtonResize,
                         ::testing::Values(ResizeCase{true, true, {103, 30}},
                                           ResizeCase{false, true, {101, 28}},
                                           ResizeCase{true, false, {102, 29}},
                                           ResizeCase{false, false, {100, 27}}),
                         [](const auto& info) {
                             return std::string(info.param.border ? "Border" : "NoBorder") +
                                    (info.param.pressShift ? "PressShift" : "NoPressShift");
                         });

TEST(SkinButton, WithoutResizeKeepsItsSizeAndIconsResizeLikeBitmaps) {
    SkinButton button;
    button.setGeometry(0, 0, 21, 21);
    ASSERT_TRUE(button.setIcons(image(15, 15)));
    EXPECT_EQ(button.size(), QSize(21, 21));
    ASSERT_TRUE(button.setIcons(image(15, 15), {}, true));
    EXPECT_EQ(button.size(), QSize(18, 18));
}

TEST(SkinButton, ANullFaceIsRefusedAndTheButtonKeepsItsImagesAndSize) {
    SkinButton button;
    ASSERT_TRUE(button.setBitmaps(image(40, 20), {}, true));
    const QSize before = button.size();
    EXPECT_FALSE(button.setBitmaps(QPixmap(), image(40, 20), true));
    EXPECT_FALSE(button.setIcons(QPixmap(), {}, true));
    EXPECT_EQ(button.size(), before);
    EXPECT_EQ(button.look().image, Image::FaceBitmap);
}

TEST(SkinButton, ADisabledIconButtonShowsItsFaceGreyedAndNeverItsHoverIcon) {
    SkinButton button;
    button.resize(21, 21);
    ASSERT_TRUE(button.setIcons(image(15, 15), image(15, 15, Qt::red)));
    hover(button);
    EXPECT_EQ(button.look().image, Image::HoverIcon);
    button.setEnabled(false);
    EXPECT_EQ(button.look().image, Image::GreyedFaceIcon);
    button.setDown(true);
    EXPECT_EQ(button.look().image, Image::GreyedFaceIcon);
    leave(button);
    EXPECT_EQ(button.look().image, Image::GreyedFaceIcon);
}

TEST(SkinButton, HoverBitmapShowsWhileHoveredOrPressedAndDisabledBitmapsStayPlain) {
    SkinButton button;
    ASSERT_TRUE(button.setBitmaps(image(30, 10), image(30, 10, Qt::red)));
    EXPECT_EQ(button.look().image, Image::FaceBitmap);
    hover(button);
    EXPECT_EQ(button.look().image, Image::HoverBitmap);
    leave(button);
    button.setDown(true);
    EXPECT_EQ(button.look().image, Image::HoverBitmap);
    button.setDown(false);
    button.setEnabled(false);
    hover(button);
    EXPECT_EQ(button.look().image, Image::FaceBitmap);
}

TEST(SkinButton, FlatBorderShowsOnlyOnHoverOrPressButContentAlwaysStartsOnePixelIn) {
    SkinButton button;
    button.resize(40, 20);
    EXPECT_EQ(button.look().border, Border::None);
    EXPECT_EQ(button.look().content, QRect(1, 1, 38, 18));
    hover(button);
    EXPECT_EQ(button.look().border, Border::Raised);
    button.setDown(true);
    EXPECT_EQ(button.look().border, Border::Sunken);
    EXPECT_EQ(button.look().content, QRect(2, 2, 38, 18));  // the press shift
    button.setPressShift(false);
    EXPECT_EQ(button.look().content, QRect(1, 1, 38, 18));
}

TEST(SkinButton, ANonFlatButtonIsRaisedAtRestAndWithoutBorderUsesItsWholeArea) {
    SkinButton button;
    button.resize(40, 20);
    button.setFlat(false);
    EXPECT_EQ(button.look().border, Border::Raised);
    button.setDrawBorder(false);
    EXPECT_EQ(button.look().border, Border::None);
    EXPECT_EQ(button.look().content, QRect(0, 0, 40, 20));
}

TEST(SkinButton, CaptionTakesTheHoverColourOnlyWhenOneWasGiven) {
    SkinButton button(QStringLiteral("&Link"));
    button.setTextColors(Qt::blue);
    hover(button);
    EXPECT_EQ(button.look().textColor, QColor(Qt::blue));
    button.setTextColors(Qt::blue, Qt::red);
    EXPECT_EQ(button.look().textColor, QColor(Qt::red));
    leave(button);
    EXPECT_EQ(button.look().textColor, QColor(Qt::blue));
    button.setEnabled(false);
    EXPECT_NE(button.look().textColor, QColor(Qt::blue));
}

}  // namespace
}  // namespace velmora::ui
