#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace qm {

// Names folded once each, for sorting with case ignored in the order of
// QString::compare(Qt::CaseInsensitive): each UTF-16 unit becomes the value
// that comparison compares it by (the simple case fold of the unit, or of
// the whole character for the second unit of a surrogate pair), so that a
// sort compares plain numbers instead of folding both names again in every
// comparison.
class FoldedNames
{
public:
    void reserve(qsizetype names);
    // The index of the name, counting from 0.
    int append(QStringView name);
    qsizetype size() const { return qsizetype(m_start.size()) - 1; }

    // Negative, zero or positive as QString::compare(Qt::CaseInsensitive) of
    // the names appended as a and b.
    int compare(int a, int b) const;

    // Every index, ordered by name with case ignored; names equal with case
    // ignored by tieLess, or without it by index.
    QList<int> order(const std::function<bool(int, int)>& tieLess = {}) const;

private:
    int compareFolded(int a, int b) const;

    std::vector<char32_t> m_units;
    // Name i is m_units[m_start[i], m_start[i + 1]).
    std::vector<qsizetype> m_start { 0 };
    // Whether the first kNarrowUnits values of every name fit in a byte:
    // a sort then packs sixteen of them into its keys, otherwise eight.
    bool m_narrow = true;
};

// Sorts items by the name each has, case ignored, folding every name once.
// Items whose names are equal with case ignored keep their order, or with
// caseTies are ordered by their names as they are (the command line's lists).
template<typename T, typename NameOf> void sortByFoldedName(QList<T>& items, NameOf nameOf, bool caseTies = false)
{
    FoldedNames names;
    names.reserve(items.size());
    for (const T& item : std::as_const(items))
        names.append(nameOf(item));
    std::function<bool(int, int)> tieLess;
    if (caseTies)
        tieLess = [&](int a, int b) { return nameOf(items[a]) < nameOf(items[b]); };
    QList<T> sorted;
    sorted.reserve(items.size());
    for (int i : names.order(tieLess))
        sorted.append(std::move(items[i]));
    items = std::move(sorted);
}

} // namespace qm
