/*
 * Turns a display character into the set of segments that form it, and a segment into its letter.
 * Both functions depend on their argument alone and keep no state.
 */
#include "Segment.h"

namespace Segments {

SegmentSet lit(char character) {
    using enum Segment;
    switch (character) {
    case '0':
        return {a, b, c, d, e, f};
    case '1':
        return {b, c};
    case '2':
        return {a, b, d, e, g};
    case '3':
        return {a, b, c, d, g};
    case '4':
        return {b, c, f, g};
    case '5':
        return {a, c, d, f, g};
    case '6':
        return {a, c, d, e, f, g};
    case '7':
        return {a, b, c};
    case '8':
        return {a, b, c, d, e, f, g};
    case '9':
        return {a, b, c, d, f, g};
    case '-':
        return {g};
    case 'E':
        return {a, d, e, f, g};
    case 'r':
        return {e, g};
    case 'o':
        return {c, d, e, g};
    case 'H':
        return {b, c, e, f, g};
    case 'P':
        return {a, b, e, f, g};
    // The blank ends here too: an empty set, so the digit is drawn with all segments unlit.
    default:
        return {};
    }
}

// Adds the ordinal to 'a', so Segment::d, ordinal 3, gives 'd'. This holds only while the
// enumerators stay in alphabetical order from 0.
char name(Segment segment) {
    return static_cast<char>('a' + static_cast<int>(segment));
}

} // namespace Segments
