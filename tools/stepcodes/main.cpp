// orvane-stepcodes: writes the firmware's table of HP-33 step codes from the project's code
// table, so that the firmware and the listings share one source.
//
//     orvane-stepcodes hp33 OUT.asm FIRST-LAST[,FIRST-LAST...] LAST-ENTRY
//
// The PRGM display (program33.asm) shows most step codes by their families (GTO nn, STO r,
// FIX n, the digit keys, ...). The codes whose key codes follow no family (a high digit 8, 9,
// D, E or F with a low digit A..F: the keys of the upper rows) are looked up here: the
// display jumps to page PG_PRG at the offset of the code itself, whose cell leads to an
// entry that loads the last key code into cells 4..3 and goes on to pd_pre0 (no prefix),
// pd_pref (14) or pd_preg (15). Codes the table lacks go to pd_unk. The entries are placed
// in the free ranges given on the command line (addresses of bank 0, page PG_PRG); the
// entry of the cell in the page's last word (code FF) lies in the next page, since a jump
// reaches the page of the word after it, at LAST-ENTRY. For keying it writes, for each upper
// key that makes a step of one key, the macro PK_CODES_kk with the codes of kk, 14 kk, 15 kk.
#include "ProgramCodeTable.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Range {
    int first;
    int last;
};

std::vector<Range> parseRanges(const std::string& text) {
    std::vector<Range> ranges;
    for (const QString& part : QString::fromStdString(text).split(QLatin1Char(','))) {
        const QStringList ends = part.split(QLatin1Char('-'));
        bool ok1 = false;
        bool ok2 = false;
        if (ends.size() != 2) {
            return {};
        }
        const int first = ends[0].toInt(&ok1, 0);
        const int last = ends[1].toInt(&ok2, 0);
        if (!ok1 || !ok2 || last < first) {
            return {};
        }
        ranges.push_back({first, last});
    }
    return ranges;
}

bool irregular(int code) {
    const int hi = code >> 4;
    const int lo = code & 15;
    return lo >= 10 && (hi == 8 || hi == 9 || hi >= 13);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::string(argv[1]) != "hp33") {
        std::fprintf(stderr, "usage: orvane-stepcodes hp33 OUT.asm FIRST-LAST[,FIRST-LAST...] LAST-ENTRY\n");
        return 2;
    }
    bool lastOk = false;
    const int lastEntry = QString::fromLatin1(argv[4]).toInt(&lastOk, 0);
    if (!lastOk) {
        std::fprintf(stderr, "orvane-stepcodes: bad address '%s'\n", argv[4]);
        return 2;
    }
    std::vector<Range> ranges = parseRanges(argv[3]);
    if (ranges.empty()) {
        std::fprintf(stderr, "orvane-stepcodes: bad range list '%s'\n", argv[3]);
        return 2;
    }
    const ProgramCodeTable& table = ProgramCodeTable::hp33();
    std::ostringstream cells;
    std::ostringstream entries;
    std::string targets;
    size_t range = 0;
    int at = ranges[0].first;
    for (int code = 0; code < 256; ++code) {
        if (!irregular(code)) {
            continue;
        }
        char cell[32];
        std::snprintf(cell, sizeof cell, "pdc_%02X", code);
        targets += (targets.empty() ? "" : ", ") + std::string(cell);
        const auto keys = table.keyCodes.find(uint8_t(code));
        if (keys == table.keyCodes.end()) {
            cells << ".org (PG_PRG << 8) + 0x" << std::hex << code << std::dec << "\n"
                  << cell << ":\n    goto pd_unk\n";
            continue;
        }
        const QStringList tokens = keys->second.split(QLatin1Char(' '));
        std::string tail;
        if (tokens.size() == 1) {
            tail = "pd_pre0";
        } else if (tokens.size() == 2 && tokens[0] == QStringLiteral("14")) {
            tail = "pd_pref";
        } else if (tokens.size() == 2 && tokens[0] == QStringLiteral("15")) {
            tail = "pd_preg";
        } else {
            std::fprintf(stderr, "orvane-stepcodes: step %02X (%s) has no display form\n", code,
                         keys->second.toUtf8().constData());
            return 1;
        }
        const QString last = tokens.back();
        constexpr int entryWords = 3;
        while (code != 0xFF && at + entryWords - 1 > ranges[range].last) {
            if (++range == ranges.size()) {
                std::fprintf(stderr, "orvane-stepcodes: the ranges hold too few words\n");
                return 1;
            }
            at = ranges[range].first;
        }
        char entry[32];
        std::snprintf(entry, sizeof entry, "pde_%02X", code);
        cells << ".org (PG_PRG << 8) + 0x" << std::hex << code << std::dec << "\n"
              << cell << ":\n    goto " << entry << "\n";
        entries << ".org 0x" << std::hex << (code == 0xFF ? lastEntry : at) << std::dec << "\n"
                << entry << ":                    ; " << table.mnemonics.at(uint8_t(code)).toStdString()
                << "\n    load c " << last[0].digitValue() << " " << last[1].digitValue() << "\n"
                << "    goto " << tail << "\n";
        if (code != 0xFF) {
            at += entryWords;
        }
    }
    // Keying: for each upper key of one step (x<>y, R down, SUM+, ENTER, CHS, EEX, CLx) the codes of
    // the key alone, after f and after g, as the six digits a PRGM key routine loads (00 where the
    // table holds no such step: not programmable).
    std::ostringstream keying;
    for (const char* key : {"21", "22", "25", "31", "32", "33", "34"}) {
        keying << ".macro PK_CODES_" << key << "\n    load c";
        for (const char* prefix : {"", "14 ", "15 "}) {
            const auto code =
                table.codesByKeyCode.find(QString::fromLatin1(prefix) + QString::fromLatin1(key));
            const int value = code == table.codesByKeyCode.end() ? 0 : code->second;
            keying << " " << (value >> 4) << " " << (value & 15);
        }
        keying << "\n.endm\n";
    }
    std::ofstream file(argv[2]);
    file << "; Generated by orvane-stepcodes from the hp33 code table; do not edit.\n"
         << "; The PRGM display of the step codes of the upper keys (see program33.asm).\n"
         << ".macro PD_CELLS_TARGETS\n.targets " << targets << "\n.endm\n"
         << cells.str() << entries.str() << keying.str();
    return file ? 0 : 1;
}
