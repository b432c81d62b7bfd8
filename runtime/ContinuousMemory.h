#pragma once
// The stored data RAM of the models with continuous memory (HP-33C, HP-34C, HP-38C).
//
// One QSettings entry per model (organisation and application "Orvane"), key "ram." + the
// model id ("ram.34c"), value a QByteArray of ramRegisters * 7 bytes: register 0 first, each
// register in its packed form, byte 0 first:
//
//     entry   | reg 0: b0 b1 .. b6 | reg 1: b0 .. b6 | ... | reg n-1: b0 .. b6 |
//     byte bi = digit 2i (low nibble) | digit 2i+1 (high nibble)
//
// 32, 48 and 64 registers give 224, 336 and 448 bytes. An entry of any other length is ignored
// (and left in place until the next save overwrites it).

#include "ACT.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ContinuousMemory {

using RAM = std::vector<ACT::Packed>;

// "ram." + id.
QString key(const QString& modelId);

// The registers in stored order.
QByteArray encode(const RAM& ram);
// Exactly `registers` registers, or none when the length does not match.
std::optional<RAM> decode(const QByteArray& bytes, int registers);

// Why the settings file could not be written.
struct SaveFailure {
    enum class Reason {
        folder,     // a folder stands under the file's name
        permission, // the file or its folder may not be written
        diskFull,   // no space left where the file lies
        other,
    };
    QString path; // the settings file
    Reason reason = Reason::other;

    bool operator==(const SaveFailure&) const = default;
};

// The stored RAM of a model, when there is an entry of the right length.
std::optional<RAM> load(const QString& modelId, int registers);
// Replaces the stored entry and writes the settings file before the call returns. No result
// when it was written, else why not (the entry then stays pending in this process's settings
// and goes out with the next write that succeeds).
std::optional<SaveFailure> save(const QString& modelId, const QByteArray& bytes);

// Removes the temporary files ("Orvane.conf.XXXXXX") that a process killed while writing the
// settings left beside them, when they are older than a minute (a younger one may be another
// process's write in progress). Returns how many were removed.
int removeOrphans();

} // namespace ContinuousMemory
