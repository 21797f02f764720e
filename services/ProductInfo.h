#pragma once

// Identity of the product, used in folder names, window titles and the version keys.
namespace ProductInfo {
constexpr const char* kCompanyName = "Marloven";
constexpr const char* kProductTitle = "Marloven Free Snipwell";
constexpr const char* kProductShortName = "Free Snipwell";
constexpr const char* kVersion = "2.2.0";
constexpr const char* kFullVersion = "2.2.0.42";
constexpr const char* kProductId = "503";
// Host of the update feed and the web links.
constexpr const char* kWebHost = "https://www.marloven.com";
} // namespace ProductInfo
