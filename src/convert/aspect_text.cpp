#include "convert/aspect_text.h"

#include "app/leading_number.h"

namespace velmora::convert {

namespace {
constexpr double kSmallestPairNumber = 0.01;
}

std::optional<double> aspectTextRatio(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return app::leadingDecimal(text);
    }
    const double width = app::leadingDecimal(text.substr(0, colon));
    const double height = app::leadingDecimal(text.substr(colon + 1));
    if (width <= kSmallestPairNumber || height <= kSmallestPairNumber) {
        return std::nullopt;
    }
    return width / height;
}

}  // namespace velmora::convert
