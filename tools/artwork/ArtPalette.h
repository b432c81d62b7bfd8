#pragma once

// The colours of our calculator pictures, as 0xAARRGGBB. The test of the pictures checks pixels
// against these, so the drawing and the check share one source.
#include <QRgb>

namespace ArtPalette {

// The case, the faceplate that carries the keys, and the print on it.
inline constexpr QRgb caseBlack = 0xff0e0e0f;
inline constexpr QRgb caseRim = 0xff3c3c3e;
inline constexpr QRgb faceplate = 0xff19191b;
inline constexpr QRgb whitePrint = 0xffe4e4e2;
inline constexpr QRgb goldPrint = 0xffdcab55;
inline constexpr QRgb bluePrint = 0xff62a9ee;
inline constexpr QRgb bluePrintOnLight = 0xff1a52b4;
inline constexpr QRgb blackPrint = 0xff1a1a1a;

// The brushed-metal band round the display and the display window in it.
inline constexpr QRgb metalLight = 0xffd2d2d0;
inline constexpr QRgb metalDark = 0xff9c9c9a;
inline constexpr QRgb displayGlass = 0xff120607;

// Slide-switch slots and knobs.
inline constexpr QRgb slot = 0xff040404;
inline constexpr QRgb knobLight = 0xffc4c4c2;
inline constexpr QRgb knobDark = 0xff6e6e6c;

// Key faces: the flat top and the darker slanted front.
struct KeyColours {
    QRgb top;
    QRgb front;
    QRgb legend;      // key-top legend
    QRgb frontLegend; // legend printed on the front face
};

inline constexpr KeyColours darkKey{0xff3a3a3d, 0xff232325, 0xfff2f2f0, bluePrint};
inline constexpr KeyColours lightKey{0xffdad3c0, 0xffb2a993, 0xff1c1c1c, bluePrintOnLight};
inline constexpr KeyColours lightKeyBlackFront{0xffdad3c0, 0xffb2a993, 0xff1c1c1c, blackPrint};
inline constexpr KeyColours goldKey{0xffd6a34a, 0xffa8792c, 0xff1c1c1c, blackPrint};
inline constexpr KeyColours blueKey{0xff4a87cb, 0xff2e5f99, 0xffffffff, whitePrint};
inline constexpr KeyColours blackKey{0xff2c2c2e, 0xff141415, 0xffffffff, whitePrint};

} // namespace ArtPalette
