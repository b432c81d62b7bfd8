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
//     face->keysFor("sqrt");                         // {0}: the key whose top reads √x
//     face->keysFor("x2");                           // {4, 0}: g, then that key (g legend x²)
//
// Names typed for legends (the command line, key scripts) may use ASCII stand-ins: ENTER
// (ENTER↑), - (−), * (×), / (÷), x<>y or xy (x⇄y), sqrt (√x), x2 (x²), pi (π), Rdn (R↓),
// Rup (R↑), Dpct (Δ%), and as the listings spell them E+ (Σ+), E- (Σ−), CLEAR_E (CLEAR Σ);
// an underscore stands for a space ("CLEAR_REG").
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

    // The position of the key whose legend in a shift ('\0' the key top, 'f', 'g', 'h') reads
    // exactly `legend`, or -1.
    int find(std::string_view legend, char shift) const;

    // The keys that give a typed legend name: the key whose top reads it, else the shift key and
    // the key of the first of the f, g and h legends that reads it; none when no legend does.
    std::optional<std::vector<int>> keysFor(std::string_view name) const;
};

namespace KeyLegends {

// The eight models' legends, in the model table's order.
std::span<const ModelLegends> all();

// The legends of the model with exactly this id, or null.
const ModelLegends* of(std::string_view modelId);

// The legend a typed name stands for: an ASCII stand-in's legend, else the name with each
// underscore made a space.
std::string legendFor(std::string_view name);

} // namespace KeyLegends
