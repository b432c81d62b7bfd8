#include "ProgramLibrary.h"

#include "ListingText.h"
#include "Strings.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

bool isNewline(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

QString singleLine(QString text) {
    for (QChar& c : text) {
        if (isNewline(c)) {
            c = u' ';
        }
    }
    return text;
}

// The reader's state between lines.
struct Reader {
    explicit Reader(const ProgramMemory& family) : memory(family) {}

    const ProgramMemory& memory;
    bool inside = false; // a PROGRAM line with a number began a program not yet ended
    int number = 0;
    QString name;
    std::vector<uint8_t> steps;
    bool failed = false; // the program met its first error
    ProgramError error;
    std::vector<CalculatorProgram> result;

    void startProgram(const QStringList& tokens) {
        const std::optional<int> given = tokens.size() > 1 ? ListingText::decimal(tokens[1]) : std::nullopt;
        inside = given.has_value();
        number = given.value_or(0);
        name.clear();
        steps.clear();
        failed = false;
    }

    void fail(const ProgramError& first) {
        failed = true;
        error = first;
    }

    void endProgram() {
        if (!inside) {
            return;
        }
        if (!failed && steps.size() > static_cast<size_t>(memory.steps)) {
            fail(ProgramError::tooManySteps(memory.steps));
        }
        result.push_back({number, name, steps, failed ? std::optional(error) : std::nullopt});
        inside = false;
    }

    void step(const QStringList& tokens) {
        if (!inside || failed || tokens.size() < 2) {
            return;
        }
        const std::optional<int> stepNumber = ListingText::decimal(tokens[0]);
        if (!stepNumber) {
            return;
        }
        qsizetype end = 1;
        while (end < tokens.size() && ProgramCodeTable::isKeyCodeToken(tokens[end])) {
            ++end;
        }
        const int expected = static_cast<int>(steps.size()) + 1;
        if (*stepNumber != expected) {
            fail(ProgramError::stepExpected(expected, *stepNumber));
            return;
        }
        const QString keyCodes = ListingText::join(tokens, 1, end);
        if (end == tokens.size()) {
            const std::optional<uint8_t> code = memory.codes->codeForKeyCodes(keyCodes);
            if (!code) {
                fail(ProgramError::unknownKeyCode(*stepNumber, keyCodes));
                return;
            }
            steps.push_back(*code);
            return;
        }
        const QString mnemonic = ListingText::join(tokens, end);
        const std::optional<uint8_t> code = memory.codes->code(mnemonic);
        if (!code) {
            fail(ProgramError::unknownMnemonic(*stepNumber, mnemonic));
            return;
        }
        steps.push_back(*code);
    }

    void line(const QString& text) {
        const QStringList tokens = ListingText::tokens(text);
        if (tokens.isEmpty()) {
            return;
        }
        const QString keyword = tokens[0].toUpper();
        if (keyword == u"PROGRAM"_s) {
            startProgram(tokens);
        } else if (keyword == u"NAME"_s) {
            name = ListingText::join(tokens, 1);
        } else if (keyword == u"END"_s) {
            endProgram();
        } else {
            step(tokens);
        }
    }
};

} // namespace

namespace ProgramLibrary {

QString format(const std::vector<CalculatorProgram>& programs, const ProgramMemory& memory) {
    QStringList lines = {memory.header, QString()};
    const int digits = memory.stepDigits();
    for (const CalculatorProgram& program : programs) {
        lines.append(u"PROGRAM "_s + QString::number(program.number));
        lines.append(u"NAME "_s + singleLine(program.name));
        lines.append(QString());
        int number = 0;
        for (uint8_t code : program.steps) {
            ++number;
            lines.append(QString::asprintf("%0*d  ", digits, number) +
                         memory.codes->keyCodeText(code).leftJustified(9, u' ') +
                         memory.codes->mnemonic(code));
        }
        lines.append(QString());
        lines.append(u"END"_s);
        lines.append(QString());
    }
    return lines.join(u'\n');
}

std::vector<CalculatorProgram> parse(const QString& text, const ProgramMemory& memory) {
    Reader reader(memory);
    for (const QString& line : ListingText::lines(text)) {
        reader.line(line);
    }
    return std::move(reader.result);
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
