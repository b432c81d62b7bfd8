#pragma once

// The legends printed on each model's keyboard: the text on each key's top, the gold f legend,
// the blue g legend and (HP-34C only) the black h legend, as UTF-8 text. This is the one table
// that the artwork draws and that the firmware's key tables are checked against.
//
// Where the shifted legends sit:
//
//          FIX                <- f, gold, on the panel above the key
//        +-----+
//        | SST |              <- key top
//        +-----+
//        \ BST /              <- g, blue, on the key's slanted front face
//
//   HP-34C:  FIX  DEG         <- f gold (left) and g blue (right), both above the key
//           +-----+
//           |  A  |
//           +-----+
//           \DSP I/           <- h, black, on the key front
//
// The front-face legends (g, or h on the HP-34C) are the model table's `frontLabels`.
//
//     const ModelLegends* face = KeyLegends::of("33c");
//     std::string_view f = face->at(20)->f;          // "CLEAR PREFIX"
//     std::string_view front = face->front(61);      // "x²"
#include <array>
#include <span>
#include <string_view>

struct KeyLegend {
    int position = 0;     // row * 10 + column
    std::string_view top; // on the key top
    std::string_view f;   // gold, above the key ("" when none)
    std::string_view g;   // blue: on the key front; on the HP-34C above the key, right of f
    std::string_view h;   // black, on the key front (HP-34C only)

    // The key is a shift key: its top reads "f", "g" or "h".
    bool isShiftKey() const { return top == "f" || top == "g" || top == "h"; }
};

struct ModelLegends {
    std::string_view modelId;       // "31e" ... "38c", as in the model table
    bool shiftsAboveKey;            // f and g both above the key, h on its front (HP-34C)
    std::array<KeyLegend, 30> keys; // in keyboard order: row 0 left to right, then row 1, ...

    // The legends of the key at a position, or null when there is no such key.
    const KeyLegend* at(int position) const;

    // The text on the key's front face: h where f and g sit above the key, g otherwise.
    std::string_view front(int position) const;
};

namespace KeyLegends {

// The eight models' legends, in the model table's order.
std::span<const ModelLegends> all();

// The legends of the model with exactly this id, or null.
const ModelLegends* of(std::string_view modelId);

} // namespace KeyLegends
