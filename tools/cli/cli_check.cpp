// orvane-cli check: read a program listing as the application does and show each program's
// title, with the error that keeps it from loading, then every line that could not be placed
// ("line 12: stray text inside program 3, not a step"). Free text outside programs is allowed.
// Exit 0: every program is clean and every line placed; 1: some program has an error or some
// line could not be placed; 2: the listing could not be read or its family is unknown.

#include "Commands.h"

#include "Latin1File.h"
#include "ListingText.h"
#include "ProgramLibrary.h"

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr const char* checkUsage = "usage: orvane-cli check LISTING [--family 33|34|38]\n";

int fail(const QString& message) {
    std::fprintf(stderr, "orvane-cli check: %s\n", qUtf8Printable(message));
    return 2;
}

const ProgramMemory* memoryOfFamily(const QString& family) {
    // The two HP-38 descriptions share code table and step count; either reads a listing.
    if (family == u"33"_s || family.compare(u"HP33"_s, Qt::CaseInsensitive) == 0) {
        return &ProgramMemory::hp33();
    }
    if (family == u"34"_s || family.compare(u"HP34"_s, Qt::CaseInsensitive) == 0) {
        return &ProgramMemory::hp34();
    }
    if (family == u"38"_s || family.compare(u"HP38"_s, Qt::CaseInsensitive) == 0) {
        return &ProgramMemory::hp38c();
    }
    return nullptr;
}

// The family named by the listing's first non-blank line ("HP33", "HP34" or "HP38").
const ProgramMemory* memoryOfHeader(const QString& text) {
    for (const QString& line : ListingText::lines(text)) {
        const QStringList tokens = ListingText::tokens(line);
        if (!tokens.isEmpty()) {
            return tokens.size() == 1 && tokens[0].startsWith(u"HP"_s, Qt::CaseInsensitive)
                       ? memoryOfFamily(tokens[0])
                       : nullptr;
        }
    }
    return nullptr;
}

void printLine(const QString& text) {
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

} // namespace

int checkCommand(const QStringList& args) {
    QString path;
    std::optional<QString> family;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--help"_s || arg == u"-h"_s) {
            std::fputs(checkUsage, stdout);
            return 0;
        }
        if (arg == u"--family"_s) {
            if (i + 1 >= args.size()) {
                return fail(u"--family needs 33, 34 or 38"_s);
            }
            family = args[++i];
        } else if (arg.startsWith(u"--family="_s)) {
            family = arg.mid(9);
        } else if (arg.startsWith(u"-"_s) && arg.size() > 1) {
            std::fputs(checkUsage, stderr);
            return fail(u"unknown option "_s + arg);
        } else if (path.isEmpty()) {
            path = arg;
        } else {
            std::fputs(checkUsage, stderr);
            return fail(u"one listing at a time"_s);
        }
    }
    if (path.isEmpty()) {
        std::fputs(checkUsage, stderr);
        return 2;
    }
    const ProgramMemory* memory = nullptr;
    if (family) {
        const bool known = *family == u"33"_s || *family == u"34"_s || *family == u"38"_s;
        memory = known ? memoryOfFamily(*family) : nullptr;
        if (!memory) {
            return fail(u"unknown family "_s + *family + u" (use 33, 34 or 38)"_s);
        }
    }

    const Latin1File::Reading reading = Latin1File::readFile(path);
    if (reading.status == Latin1File::Reading::Status::missing) {
        return fail(u"cannot read "_s + path + u": no such file"_s);
    }
    if (reading.status == Latin1File::Reading::Status::refused) {
        return fail(u"cannot read "_s + path + u": "_s + reading.reason);
    }
    const QString& text = reading.text;
    if (!memory) {
        memory = memoryOfHeader(text);
        if (!memory) {
            return fail(path + u": no family; start the listing with HP33, HP34 or HP38, or give --family"_s);
        }
    }

    const ProgramLibrary::ListingLayout layout = ProgramLibrary::read(text, *memory);
    bool clean = layout.problems.empty();
    for (const CalculatorProgram& program : layout.programs) {
        printLine(program.title());
        clean = clean && !program.error;
    }
    for (const ListingProblem& problem : layout.problems) {
        printLine(u"line "_s + QString::number(problem.line) + u": "_s + problem.text());
    }
    std::fflush(stdout);
    return clean ? 0 : 1;
}
