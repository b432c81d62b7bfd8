/*
 * Splits listing text into lines and tokens, puts tokens back together, and converts numbers by
 * hand so that only ASCII digits pass. The functions keep no state: a caller takes a line, cuts it
 * into tokens, then joins or converts the ones it wants. A number that is malformed or out of
 * range comes back as nullopt, not as a clipped value.
 */
#include "ListingText.h"

#include <limits>

namespace {

bool isNewline(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

} // namespace

namespace ListingText {

QStringList lines(const QString& text) {
    QStringList result;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        // The pass at i == n closes a last line without a line break, and is tested first so that
        // text[n] is not read. CR LF counts as two breaks with an empty line between them, which
        // the length test drops.
        if (i == n || isNewline(text[i].unicode())) {
            if (i > start) {
                result.append(text.mid(start, i - start));
            }
            start = i + 1;
        }
    }
    return result;
}

QStringList tokens(const QString& line) {
    QStringList result;
    qsizetype start = -1;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i <= n; ++i) {
        const bool space = i == n || line[i].isSpace();
        if (space && start >= 0) {
            result.append(line.mid(start, i - start));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return result;
}

QString join(const QStringList& tokens, qsizetype from, qsizetype to) {
    if (to < 0 || to > tokens.size()) {
        to = tokens.size();
    }
    QString result;
    for (qsizetype i = from; i < to; ++i) {
        if (i > from) {
            result += u' ';
        }
        result += tokens[i];
    }
    return result;
}

std::optional<uint8_t> hexByte(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        unsigned digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else if (c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
        // Testing after each digit keeps value from overflowing on long input: "100" reaches 256
        // at its third digit and is refused, while "00FF" passes as 255.
        if (value > 0xFF) {
            return std::nullopt;
        }
    }
    return static_cast<uint8_t>(value);
}

std::optional<int> decimal(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    long long value = 0;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const long long limit =
        negative ? -static_cast<long long>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace ListingText
