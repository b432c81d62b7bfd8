/*
 * Reads a listing into programs, places and problems, writes programs as listing text, and edits a
 * listing in place. read() feeds the text line by line to a Reader, which gathers what stands
 * between PROGRAM and END and files it with its place; finish() must follow the last line. The
 * edit functions cut into the original text at those places, so a layout fits only the exact text
 * it was read from, and an edited text has to be read again before the next edit by place.
 */
#include "ProgramLibrary.h"

#include "ListingText.h"
#include "Strings.h"

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

bool isNewline(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// A line break in a name would end the NAME line early and make the rest read as a line of its
// own, so each break character becomes a space.
QString singleLine(QString text) {
    for (QChar& c : text) {
        if (isNewline(c)) {
            c = u' ';
        }
    }
    return text;
}

// Tab is ordinary white space here. The newline characters in these ranges do not reach this test,
// as lines are cut at them first.
bool isControl(char16_t c) {
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

bool hasControl(QStringView line) {
    return std::any_of(line.begin(), line.end(), [](QChar c) { return isControl(c.unicode()); });
}

// Edit distance of two short words (insertions, deletions, substitutions).
int distance(const QString& a, const QString& b) {
    // One row of the distance table is kept: before pass i, row[j] is the distance from the first
    // i - 1 characters of a to the first j of b. diagonal saves the value overwritten one column
    // back, which a substitution needs. For "ENDE" and "END" the last entry goes 3, 2, 1, 0, 1.
    std::vector<int> row(static_cast<size_t>(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j) {
        row[j] = static_cast<int>(j);
    }
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[static_cast<size_t>(j)];
            row[static_cast<size_t>(j)] = std::min(
                {above + 1, row[static_cast<size_t>(j) - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

// "PROGRAMM 3" or "ENDE": a keyword line with a slip in its keyword.
bool looksLikeKeyword(const QString& keyword, const QStringList& tokens) {
    if (keyword == u"PROGRAM"_s || keyword == u"END"_s || keyword == u"NAME"_s) {
        return false;
    }
    if (tokens.size() == 2 && ListingText::decimal(tokens[1]) && distance(keyword, u"PROGRAM"_s) == 1) {
        return true;
    }
    return tokens.size() == 1 && distance(keyword, u"END"_s) == 1;
}

// The start and end of the second token of text[begin, end).
std::pair<qsizetype, qsizetype> secondToken(const QString& text, qsizetype begin, qsizetype end) {
    qsizetype i = begin;
    for (int token = 0; token < 2; ++token) {
        while (i < end && text[i].isSpace()) {
            ++i;
        }
        const qsizetype start = i;
        while (i < end && !text[i].isSpace()) {
            ++i;
        }
        if (token == 1) {
            return {start, i};
        }
    }
    return {end, end};
}

// What a line of the form "<number> <key codes> <mnemonic>" stands for.
struct StepLine {
    bool isStep = false; // a decimal number and at least one more token
    int number = 0;
    std::optional<uint8_t> code;
    ProgramError error;
};

StepLine stepLine(const QStringList& tokens, const ProgramMemory& memory) {
    StepLine result;
    const std::optional<int> number = tokens.size() > 1 ? ListingText::decimal(tokens[0]) : std::nullopt;
    if (!number) {
        return result;
    }
    result.isStep = true;
    result.number = *number;
    qsizetype end = 1;
    while (end < tokens.size() && ProgramCodeTable::isKeyCodeToken(tokens[end])) {
        ++end;
    }
    const QString keyCodes = ListingText::join(tokens, 1, end);
    // Without a mnemonic the key codes decide ("01 31"); with one, the mnemonic alone decides and
    // the key codes are not compared with it. The error is filled in either way and counts only
    // when code is empty.
    if (end == tokens.size()) {
        result.code = memory.codes->codeForKeyCodes(keyCodes);
        result.error = ProgramError::unknownKeyCode(*number, keyCodes);
    } else {
        const QString mnemonic = ListingText::join(tokens, end);
        result.code = memory.codes->code(mnemonic);
        result.error = ProgramError::unknownMnemonic(*number, mnemonic);
    }
    return result;
}

// The reader's state between lines.
struct Reader {
    explicit Reader(const QString& listing, const ProgramMemory& family) : text(listing), memory(family) {}

    const QString& text;
    const ProgramMemory& memory;
    bool inside = false; // a PROGRAM line with a number began a program not yet ended
    int number = 0;
    QString name;
    std::vector<uint8_t> steps;
    bool failed = false; // the program met its first error
    ProgramError error;
    int errorLine = 0;
    std::vector<int> strayLines;
    ProgramLibrary::ProgramPlace place;
    ProgramLibrary::ListingLayout result;

    // The line being read: its number and where it lies in the text.
    int lineNumber = 0;
    qsizetype lineBegin = 0;
    qsizetype lineEnd = 0;   // before its line break
    qsizetype lineAfter = 0; // after its line break

    void problem(ListingProblem::Kind kind, const QString& detail = {}) {
        result.problems.push_back({lineNumber, kind, detail});
    }

    void startProgram(const QStringList& tokens) {
        // A new PROGRAM line before END drops the program begun earlier; the problem is put on the
        // line where that one started.
        if (inside) {
            result.problems.push_back({place.line, ListingProblem::Kind::noEnd, QString::number(number)});
        }
        const std::optional<int> given = tokens.size() > 1 ? ListingText::decimal(tokens[1]) : std::nullopt;
        // Without a number no program begins, so the steps and the END that follow are treated as
        // lying outside.
        inside = given.has_value();
        number = given.value_or(0);
        name.clear();
        steps.clear();
        strayLines.clear();
        failed = false;
        if (!inside) {
            problem(ListingProblem::Kind::noNumber);
            return;
        }
        const auto [numberBegin, numberEnd] = secondToken(text, lineBegin, lineEnd);
        place = {lineBegin, lineAfter, numberBegin, numberEnd, lineNumber};
    }

    void fail(const ProgramError& first) {
        failed = true;
        error = first;
        errorLine = lineNumber;
    }

    void endProgram() {
        if (!inside) {
            problem(ListingProblem::Kind::endOutside);
            return;
        }
        // The step count is checked only at END, and only if nothing failed before, so that the
        // first error stays the one reported.
        if (!failed && steps.size() > static_cast<size_t>(memory.steps)) {
            fail(ProgramError::tooManySteps(memory.steps));
        }
        if (failed) {
            result.problems.push_back({errorLine, ListingProblem::Kind::programError, error.text()});
        }
        // A failed program is filed too, with the steps read before its error. programs and places
        // grow together, so places[i] belongs to programs[i]; withRemoved relies on this.
        result.programs.push_back(
            {number, name, steps, failed ? std::optional(error) : std::nullopt, strayLines});
        place.end = lineAfter;
        result.places.push_back(place);
        inside = false;
    }

    // A line that is neither PROGRAM, NAME nor END.
    void other(const QString& keyword, const QStringList& tokens, bool control) {
        const StepLine line = stepLine(tokens, memory);
        // Outside a program only control characters, a near keyword or a step with a known code
        // are reported. A numbered line whose mnemonic is unknown counts as free text.
        if (!inside) {
            if (control) {
                problem(ListingProblem::Kind::notText);
            } else if (looksLikeKeyword(keyword, tokens)) {
                problem(ListingProblem::Kind::misspeltKeyword, tokens[0]);
            } else if (line.isStep && line.code) {
                problem(ListingProblem::Kind::stepOutside);
            }
            return;
        }
        if (!line.isStep || control) {
            strayLines.push_back(lineNumber);
            if (control) {
                problem(ListingProblem::Kind::notText);
            } else if (looksLikeKeyword(keyword, tokens)) {
                problem(ListingProblem::Kind::misspeltKeyword, tokens[0]);
            } else {
                problem(ListingProblem::Kind::strayText, QString::number(number));
            }
        }
        // After the first error no more steps are taken, though stray lines are still noted.
        if (!line.isStep || failed) {
            return;
        }
        // Steps must count up from 1 without gaps: after three steps, a line numbered 05 fails
        // with 4 expected and 5 found.
        const int expected = static_cast<int>(steps.size()) + 1;
        if (line.number != expected) {
            fail(ProgramError::stepExpected(expected, line.number));
        } else if (!line.code) {
            fail(line.error);
        } else {
            steps.push_back(*line.code);
        }
    }

    void line(const QString& lineText) {
        const QStringList tokens = ListingText::tokens(lineText);
        const bool control = hasControl(lineText);
        if (tokens.isEmpty()) {
            if (control) {
                problem(ListingProblem::Kind::notText);
            }
            return;
        }
        const QString keyword = tokens[0].toUpper();
        if (keyword == u"PROGRAM"_s) {
            startProgram(tokens);
        } else if (keyword == u"NAME"_s) {
            // The last NAME line of a program wins; one that stands before the PROGRAM line has no
            // effect, as startProgram clears the name.
            name = ListingText::join(tokens, 1);
        } else if (keyword == u"END"_s) {
            endProgram();
        } else {
            other(keyword, tokens, control);
        }
    }

    void finish() {
        if (inside) {
            result.problems.push_back({place.line, ListingProblem::Kind::noEnd, QString::number(number)});
            inside = false;
        }
        // Some problems are found late but belong to an earlier line, such as a missing END
        // noticed at the next PROGRAM. The stable sort puts them in text order and keeps the order
        // of those on the same line.
        std::stable_sort(result.problems.begin(), result.problems.end(),
                         [](const ListingProblem& a, const ListingProblem& b) { return a.line < b.line; });
    }
};

// Calls `each(begin, end, after)` for every line of the text, empty ones included; a CR LF pair
// ends one line.
template <typename Each> void forEachLine(const QString& text, Each each) {
    const qsizetype n = text.size();
    qsizetype begin = 0;
    while (begin < n) {
        qsizetype end = begin;
        while (end < n && !isNewline(text[end])) {
            ++end;
        }
        // after lies beyond begin on each pass, so the loop ends; a last line without a break has
        // after == end. For "a", CR LF, "b" the calls are (0, 1, 3) and (3, 4, 4).
        qsizetype after = end < n ? end + 1 : end;
        if (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n') {
            ++after;
        }
        each(begin, end, after);
        begin = after;
    }
}

// The line break the text uses: CR LF when its first line ends so, else LF.
QString lineBreakOf(const QString& text) {
    const qsizetype first = text.indexOf(u'\n');
    return first > 0 && text[first - 1] == u'\r' ? u"\r\n"_s : u"\n"_s;
}

bool endsWithNewline(const QString& text) {
    return !text.isEmpty() && isNewline(text.back());
}

} // namespace

namespace ProgramLibrary {

QString formatProgram(const CalculatorProgram& program, const ProgramMemory& memory) {
    QStringList lines = {u"PROGRAM "_s + QString::number(program.number),
                         u"NAME "_s + singleLine(program.name), QString()};
    const int digits = memory.stepDigits();
    int number = 0;
    for (uint8_t code : program.steps) {
        ++number;
        // Key codes are padded to 9 columns, so "23 51 03" is followed by one space; with
        // two-digit numbers a line reads "01  23 51 03 STO + 3". A code the table lacks leaves the
        // columns blank and reads back through its "#hh" form.
        lines.append(QString::asprintf("%0*d  ", digits, number) +
                     memory.codes->keyCodeText(code).leftJustified(9, u' ') + memory.codes->mnemonic(code));
    }
    lines.append(QString());
    lines.append(u"END"_s);
    lines.append(QString());
    return lines.join(u'\n');
}

QString format(const std::vector<CalculatorProgram>& programs, const ProgramMemory& memory) {
    if (programs.empty()) {
        return memory.header + u'\n';
    }
    QStringList blocks;
    for (const CalculatorProgram& program : programs) {
        blocks.append(formatProgram(program, memory));
    }
    // Each block already ends with a line break, so joining with one more makes a blank line
    // between programs.
    return memory.header + u"\n\n"_s + blocks.join(u'\n');
}

ListingLayout read(const QString& text, const ProgramMemory& memory) {
    Reader reader(text, memory);
    forEachLine(text, [&](qsizetype begin, qsizetype end, qsizetype after) {
        ++reader.lineNumber;
        reader.lineBegin = begin;
        reader.lineEnd = end;
        reader.lineAfter = after;
        // Empty lines are counted, so that line numbers match the text, but not passed on.
        if (end > begin) {
            reader.line(text.mid(begin, end - begin));
        }
    });
    reader.finish();
    return std::move(reader.result);
}

std::vector<CalculatorProgram> parse(const QString& text, const ProgramMemory& memory) {
    return read(text, memory).programs;
}

QString withReplaced(const QString& text, const ListingLayout& layout, std::size_t index,
                     const CalculatorProgram& program, const ProgramMemory& memory) {
    // at() throws when the index is out of range. The place runs past the line break of END and
    // the new block ends with a break too, so the text that follows still starts on its own line.
    const ProgramPlace& place = layout.places.at(index);
    QString block = formatProgram(program, memory);
    const QString lineBreak = lineBreakOf(text);
    if (lineBreak != u"\n"_s) {
        block.replace(u'\n', lineBreak);
    }
    return text.left(place.begin) + block + text.mid(place.end);
}

QString withAppended(const QString& text, const CalculatorProgram& program, const ProgramMemory& memory) {
    if (text.trimmed().isEmpty()) {
        return format({program}, memory);
    }
    const QString lineBreak = lineBreakOf(text);
    QString block = formatProgram(program, memory);
    if (lineBreak != u"\n"_s) {
        block.replace(u'\n', lineBreak);
    }
    // A last line without a break gets one first; the second break makes the blank line before the
    // new program.
    return text + (endsWithNewline(text) ? QString() : lineBreak) + lineBreak + block;
}

QString withRemoved(const QString& text, const ListingLayout& layout, std::size_t index) {
    // The programs left over are numbered from 1 in text order, counting down from their total:
    // with three programs and index 0 the last becomes 2 and the middle one 1. The index must name
    // a program of the layout, since the count allows for one removal.
    QString result = text;
    // From the end backwards, so that the places before each edit stay valid.
    int number = static_cast<int>(layout.places.size()) - 1;
    for (std::size_t i = layout.places.size(); i-- > 0;) {
        const ProgramPlace& place = layout.places[i];
        if (i == index) {
            qsizetype end = place.end;
            // The blank line that separates it from the next program goes with it.
            qsizetype blank = end;
            while (blank < result.size() && (result[blank] == u' ' || result[blank] == u'\t')) {
                ++blank;
            }
            if (blank < result.size() && isNewline(result[blank])) {
                end = blank + 1;
                if (result[blank] == u'\r' && end < result.size() && result[end] == u'\n') {
                    ++end;
                }
            }
            qsizetype begin = place.begin;
            if (end == place.end && end == result.size()) {
                // The last program: the blank line before it goes instead.
                const qsizetype lineBreak =
                    begin >= 2 && result[begin - 1] == u'\n' && result[begin - 2] == u'\r' ? 2 : 1;
                // Only one line break is taken out, so the line before the blank one keeps its
                // own. Testing begin > lineBreak first keeps the indices from going below 0.
                if (begin > lineBreak && isNewline(result[begin - 1]) &&
                    isNewline(result[begin - lineBreak - 1])) {
                    begin -= lineBreak;
                }
            }
            result.remove(begin, end - begin);
            continue;
        }
        // Numbers that are right already are not touched, so "PROGRAM 02" keeps its zero when 2 is
        // due.
        if (layout.programs[i].number != number) {
            result.replace(place.numberBegin, place.numberEnd - place.numberBegin, QString::number(number));
        }
        --number;
    }
    return result;
}

QString errorReport(const std::vector<CalculatorProgram>& programs) {
    QString report;
    for (const CalculatorProgram& program : programs) {
        if (program.error) {
            report += Strings::programWithError(program.title()) + u'\n';
        }
    }
    return report;
}

} // namespace ProgramLibrary

QString ListingProblem::text() const {
    switch (kind) {
    case Kind::notText:
        return u"not text (control characters)"_s;
    case Kind::strayText:
        return u"stray text inside program "_s + detail + u", not a step"_s;
    case Kind::stepOutside:
        return u"step outside any program"_s;
    case Kind::noNumber:
        return u"PROGRAM without a number"_s;
    case Kind::misspeltKeyword:
        return u"unknown keyword \u201C"_s + detail + u"\u201D"_s;
    case Kind::endOutside:
        return u"END without PROGRAM"_s;
    case Kind::noEnd:
        return u"program "_s + detail + u" has no END; it is left out"_s;
    case Kind::programError:
        // detail already holds the finished message, which endProgram took from the error.
        return detail;
    }
    return QString();
}
