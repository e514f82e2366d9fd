#pragma once

#include <string_view>

namespace velmora::app {

// The product's pages on the web and its support address, in one place.
inline constexpr std::string_view kHomePageAddress = "https://velmora.app/";
inline constexpr std::string_view kHomePageCaption = "velmora.app";
inline constexpr std::string_view kDownloadPageAddress = "https://velmora.app/download";
inline constexpr std::string_view kSupportUploadAddress = "https://velmora.app/upload";
inline constexpr std::string_view kSupportEmailAddress = "support@velmora.app";

}  // namespace velmora::app
