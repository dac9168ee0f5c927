#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <vector>

// The order the lists show names in: ignoring case as QString::compare with
// Qt::CaseInsensitive compares, and names equal but for case in their
// case-sensitive order.
bool lessIgnoringCase(const QString& a, const QString& b);

// Appends to out what a case-insensitive compare sees of name: one value per
// UTF-16 unit, the folded character (at a low surrogate the folded code
// point of the pair). Two names compare as their values do.
void appendFoldedName(std::vector<char32_t>& out, const QString& name);

// Sorts items into that order, folding each name once instead of in every
// comparison. nameOf(item) gives the item's name.
template<typename T, typename NameOf> void sortIgnoringCase(QList<T>& items, NameOf nameOf)
{
    struct Keyed
    {
        std::size_t begin;
        std::size_t length;
        qsizetype at;
    };
    std::vector<char32_t> folded;
    std::vector<Keyed> keyed;
    keyed.reserve(std::size_t(items.size()));
    folded.reserve(std::size_t(items.size()) * 24);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const std::size_t begin = folded.size();
        appendFoldedName(folded, nameOf(items[i]));
        keyed.push_back({ begin, folded.size() - begin, i });
    }
    const char32_t* const base = folded.data();
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        const char32_t* const x = base + a.begin;
        const char32_t* const y = base + b.begin;
        const auto [ex, ey] = std::mismatch(x, x + a.length, y, y + b.length);
        if (ex != x + a.length && ey != y + b.length)
            return *ex < *ey;
        if (a.length != b.length)
            return a.length < b.length;
        return nameOf(items[a.at]) < nameOf(items[b.at]);
    });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (const Keyed& k : keyed)
        sorted.append(std::move(items[k.at]));
    items = std::move(sorted);
}
