#include "FileOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace FileOrder {

bool codePointLess(const QString& a, const QString& b) {
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

void sortByCodePoints(QStringList& names) {
    std::sort(names.begin(), names.end(), codePointLess);
}

int naturalCompare(const QString& a, const QString& b) {
    static const QCollator collator = [] {
        // Qt compares by plain code points for the C locale (no numbers, no case folding);
        // without a real locale the English order is the natural one.
        const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
        QCollator c{locale};
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

} // namespace FileOrder
