#pragma once

// The seven segments of an LED digit and the characters they form.
//
//        aaaa
//       f    b        a top, b upper right, c lower right, d bottom,
//       f    b        e lower left, f upper left, g middle
//        gggg
//       e    c        ordinal values 0..6 in this order
//       e    c
//        dddd  .      the point (and the comma tail under it) sits right of the digit
//
//     Segments::lit('4')                       // {b, c, f, g}
//     Segments::lit('4').contains(Segment::g)  // true
//
// The display decoder produces only the characters 0-9, "-", "E", "r", "o", "H", "P" and the
// blank; any other character lights nothing, like the blank.
#include <array>
#include <cstdint>

enum class Segment : std::uint8_t { a, b, c, d, e, f, g };

// A set of segments, one bit per segment ordinal.
class SegmentSet {
public:
    constexpr SegmentSet() = default;
    constexpr SegmentSet(std::initializer_list<Segment> segments) {
        for (Segment s : segments) {
            bits_ |= bit(s);
        }
    }

    constexpr bool contains(Segment s) const { return (bits_ & bit(s)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr std::uint8_t bits() const { return bits_; }

    friend constexpr bool operator==(SegmentSet, SegmentSet) = default;

private:
    static constexpr std::uint8_t bit(Segment s) {
        return static_cast<std::uint8_t>(1u << static_cast<int>(s));
    }
    std::uint8_t bits_ = 0;
};

namespace Segments {

inline constexpr std::array<Segment, 7> allCases{Segment::a, Segment::b, Segment::c, Segment::d,
                                                 Segment::e, Segment::f, Segment::g};

// The segments lit for a display character.
SegmentSet lit(char character);

// "a" ... "g".
char name(Segment segment);

} // namespace Segments
