/*
 * Converts a display style to its settings text and back. The way back compares against rawValue()
 * itself, so the texts are spelled in one place.
 */
#include "DisplayStyle.h"

namespace DisplayStyles {

QString rawValue(DisplayStyle style) {
    switch (style) {
    case DisplayStyle::original:
        return QStringLiteral("original");
    case DisplayStyle::large:
        return QStringLiteral("large");
    }
    return QStringLiteral("original");
}

std::optional<DisplayStyle> fromRawValue(const QString& raw) {
    for (DisplayStyle style : all) {
        if (rawValue(style) == raw) {
            return style;
        }
    }
    return std::nullopt;
}

} // namespace DisplayStyles
