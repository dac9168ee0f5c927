#include "addressbook/NameOrder.h"

#include <QChar>

bool lessIgnoringCase(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

void appendFoldedName(std::vector<char32_t>& out, const QString& name)
{
    // As Qt's case-insensitive compare folds: a low surrogate after a high
    // one stands for the folded pair, every other unit for itself folded.
    const char16_t* const units = reinterpret_cast<const char16_t*>(name.constData());
    const qsizetype size = name.size();
    char16_t last = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        char32_t ucs4 = unit;
        if (QChar::isLowSurrogate(ucs4) && QChar::isHighSurrogate(last))
            ucs4 = QChar::surrogateToUcs4(last, unit);
        last = unit;
        out.push_back(ucs4 < 0x80 ? (ucs4 >= 'A' && ucs4 <= 'Z' ? ucs4 + 32 : ucs4) : QChar::toCaseFolded(ucs4));
    }
}
