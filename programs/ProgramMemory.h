#pragma once

// Where one calculator family keeps its user program inside the processor's data RAM, and how it
// marks the program's length. A step is one byte of a packed 7-byte RAM register (byte b holds
// digits 2b and 2b+1). Step index i is 0-based; people see step number i + 1.
//
//   hp33  (49 steps)  registers 9..15, each filled in byte order 5 4 3 2 1 0 6
//                     step 0 -> reg 9 byte 5, step 6 -> reg 9 byte 6, step 7 -> reg 10 byte 5
//   hp34  (210 steps) registers 30 down to 1, bytes 0..6 each; register 31 bytes 0 and 1 hold
//                     the end mark (register, step 1..7 in it), register 47 the program pointer
//   hp38  (99 steps)  step 0 in byte 6 of the control register (30 on the HP-38C, 8 on the
//                     HP-38E), steps 1..98 in registers 29 down to 16, bytes 0..6; the low nibble
//                     of byte 1 of the control register holds (lowest register in use) - 16
//
//     const ProgramMemory& memory = ProgramMemory::hp34();
//     auto [reg, byte] = memory.location(7);          // register 29, byte 0
//     auto mark = ProgramMemory::hp34Mark(8);           // {29, 1}
#include "ProgramCodeTable.h"

#include <QString>

#include <cstdint>
#include <vector>

struct ProgramMemory {
    enum class Layout { hp33, hp34, hp38 };

    struct Location {
        int reg = 0;  // RAM register
        int byte = 0; // byte 0..6 within the packed register
        bool operator==(const Location&) const = default;
    };

    struct Hp34Mark {
        uint8_t reg = 0;  // register of the last step, 0 for an empty program
        uint8_t step = 0; // 1..7 within that register, 0 for an empty program
        bool operator==(const Hp34Mark&) const = default;
    };

    QString library;                         // name prefix of the family's ready-made collection resources
    QString userFile;                        // stem of the user's listing file of the family
    QString folder;                          // the family's folder in the user's program folder
    QString header;                          // first line of every listing of the family
    const ProgramCodeTable* codes = nullptr; // never null in the built-in descriptions
    int steps = 0;                           // program steps the calculator holds
    Layout layout = Layout::hp33;
    std::vector<int> loadKeysPRGM; // key positions pressed before loading, mode switch left
    std::vector<int> loadKeysRUN;  // ... mode switch right, and always for hp38
    int controlRegister = 30;      // hp38 only: register of step 0 and the length nibble

    static constexpr int hp34FirstRegister = 30;   // register of the first seven steps
    static constexpr int hp34EndRegister = 31;     // end-of-program mark
    static constexpr int hp34PointerRegister = 47; // program pointer

    // HP-33E/C, HP-34C, HP-38C, HP-38E.
    static const ProgramMemory& hp33();
    static const ProgramMemory& hp34();
    static const ProgramMemory& hp38c();
    static const ProgramMemory& hp38e();

    // Width of step numbers in listings: 2 up to 99 steps, else 3.
    int stepDigits() const { return steps <= 99 ? 2 : 3; }

    // Where step index `step` (0 <= step < steps) lives.
    Location location(int step) const;

    // hp38: lowest register used by a program of `steps` steps (29 for up to 8 steps, 16 for 99),
    // and the number of step slots from the control register down to register `lowest`.
    static int hp38LowestRegister(int steps);
    static int hp38Steps(int lowest);

    // hp34: the end mark of a program of `steps` steps (defined up to 217) and its inverse.
    static Hp34Mark hp34Mark(int steps);
    static int hp34Steps(uint8_t reg, uint8_t step);

    bool operator==(const ProgramMemory&) const = default;
};
