#include "addressbook/NameOrder.h"

#include <QChar>
#include <algorithm>
#include <string>

namespace qm {

namespace {

constexpr qsizetype kNarrowUnits = 16;

char32_t foldedUnit(char16_t unit, char16_t last)
{
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char32_t(unit + 32) : char32_t(unit);
    // The second unit of a pair stands for the folded character; a first
    // unit, or a unit out of a pair, for itself folded.
    if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
        return QChar::toCaseFolded(QChar::surrogateToUcs4(last, unit));
    return QChar::toCaseFolded(char32_t(unit));
}

// The beginning of a folded name packed into 128 bits so that comparing the
// numbers compares the names as far as they go: values of bits each, up to
// the first one too wide for them, which packs as all ones and ends the
// packing; missing values pack as 0. Whatever the packing cannot tell apart
// is left to the full comparison.
struct Key
{
    quint64 high = 0;
    quint64 low = 0;
    int index = 0;
};

Key packedKey(const char32_t* units, qsizetype length, int bits, int index)
{
    const int perHalf = 64 / bits;
    const quint64 widest = (quint64(1) << bits) - 1;
    Key key;
    key.index = index;
    bool open = true;
    for (int i = 0; i < 2 * perHalf; ++i) {
        quint64 value = 0;
        if (open && i < length) {
            value = units[i];
            if (value >= widest) {
                value = widest;
                open = false;
            }
        }
        quint64& half = i < perHalf ? key.high : key.low;
        half = (half << bits) | value;
    }
    return key;
}

} // namespace

void FoldedNames::reserve(qsizetype names)
{
    m_start.reserve(size_t(names) + 1);
    m_units.reserve(size_t(names) * 16);
}

int FoldedNames::append(QStringView name)
{
    const size_t from = m_units.size();
    m_units.resize(from + size_t(name.size()));
    char32_t* out = m_units.data() + from;
    const char16_t* in = name.utf16();
    char16_t last = 0;
    bool narrow = true;
    for (qsizetype i = 0; i < name.size(); ++i) {
        out[i] = foldedUnit(in[i], last);
        last = in[i];
        narrow = narrow && (i >= kNarrowUnits || out[i] < 0xff);
    }
    m_narrow = m_narrow && narrow;
    m_start.push_back(qsizetype(m_units.size()));
    return int(size() - 1);
}

int FoldedNames::compareFolded(int a, int b) const
{
    const qsizetype aFrom = m_start[size_t(a)];
    const qsizetype bFrom = m_start[size_t(b)];
    const qsizetype aLength = m_start[size_t(a) + 1] - aFrom;
    const qsizetype bLength = m_start[size_t(b) + 1] - bFrom;
    const int order = std::char_traits<char32_t>::compare(
        m_units.data() + aFrom, m_units.data() + bFrom, size_t(std::min(aLength, bLength)));
    if (order != 0)
        return order;
    return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

int FoldedNames::compare(int a, int b) const
{
    return compareFolded(a, b);
}

QList<int> FoldedNames::order(const std::function<bool(int, int)>& tieLess) const
{
    const int bits = m_narrow ? 8 : 16;
    std::vector<Key> keys;
    keys.reserve(size_t(size()));
    for (int i = 0; i < size(); ++i)
        keys.push_back(
            packedKey(m_units.data() + m_start[size_t(i)], m_start[size_t(i) + 1] - m_start[size_t(i)], bits, i));
    std::sort(keys.begin(), keys.end(), [this, &tieLess](const Key& a, const Key& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        const int order = compareFolded(a.index, b.index);
        if (order != 0)
            return order < 0;
        if (tieLess) {
            if (tieLess(a.index, b.index))
                return true;
            if (tieLess(b.index, a.index))
                return false;
        }
        return a.index < b.index;
    });
    QList<int> indexes;
    indexes.reserve(qsizetype(keys.size()));
    for (const Key& key : keys)
        indexes.append(key.index);
    return indexes;
}

} // namespace qm
