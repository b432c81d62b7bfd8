#pragma once

// The glyph style of the LED display: `original` draws the calculator's own narrow HP-25-style
// segments, `large` a bolder seven-segment face in larger cells. A style is identified by its raw
// value, which is also how it is stored in the settings ("original", "large").
#include <QString>

#include <array>
#include <optional>

enum class DisplayStyle { original, large };

namespace DisplayStyles {

// Every style, in the order the settings offer them.
inline constexpr std::array<DisplayStyle, 2> all{DisplayStyle::original, DisplayStyle::large};

// "original" or "large".
QString rawValue(DisplayStyle style);

// The style with exactly this raw value, or nothing.
std::optional<DisplayStyle> fromRawValue(const QString& raw);

} // namespace DisplayStyles
