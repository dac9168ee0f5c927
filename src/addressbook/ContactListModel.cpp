/*
 * Serves contact rows to Qt views through two index lists. m_rows holds the full list with its
 * ticks; m_shown maps a view row to an index in m_rows, and m_shownRow maps back. A view's request
 * goes through m_shown to the row and its record. Whatever reorders or removes rows must call
 * refilter before the model's end call, since both index lists are then out of date. The filter
 * text stays in force when the contacts are replaced.
 */
#include "addressbook/ContactListModel.h"

#include "addressbook/NameOrder.h"

#include <QCoreApplication>
#include <algorithm>

namespace qm {

namespace {
// Only "Y" or "y" counts as yes; an empty flag reads as "no".
QString flagText(const QString& flag)
{
    return flag.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QStringLiteral("yes") : QStringLiteral("no");
}

constexpr qsizetype kFetchAhead = 8;

void prefetch(const void* address)
{
    __builtin_prefetch(address);
}

} // namespace

// Passes over many rows read records that lie scattered in memory: fetching
// the records and their names some rows ahead lets those fetches overlap
// instead of stalling on one record at a time. (Inlined, GCC 12 drops the
// prefetches.)
[[gnu::noinline]] void ContactListModel::fetchAhead(qsizetype i) const
{
    // Two stages: at row 0 the record of row 16 is fetched, at row 8 the characters of its name,
    // and at row 16 both are used.
    if (i + 2 * kFetchAhead < m_rows.size())
        prefetch(m_rows[i + 2 * kFetchAhead].contact);
    // Unlike the prefetch itself, this really reads the record, so a row must never hold a null or
    // deleted contact. setContacts and appendContact turn nulls away.
    if (i + kFetchAhead < m_rows.size())
        prefetch(m_rows[i + kFetchAhead].contact->Name.constData());
}

namespace {

QString withoutBlanks(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}
} // namespace

ContactListModel::ContactListModel(Layout layout, QObject* parent) : QAbstractTableModel(parent), m_layout(layout) { }

void ContactListModel::setShowFax(bool showFax)
{
    // A reset makes attached views drop their selection; the ticks survive because they are kept
    // in m_rows.
    beginResetModel();
    m_showFax = showFax;
    endResetModel();
}

void ContactListModel::setContacts(const QList<ContactRecord*>& contacts, bool sort)
{
    beginResetModel();
    // Callers pass each contact once: the collections are keyed by Name.
    m_rows.clear();
    m_rows.reserve(contacts.size());
    for (ContactRecord* contact : contacts) {
        if (contact)
            m_rows.append({ contact, false, false });
    }
    // Sorting comes before refilter, which records positions in m_rows.
    if (sort)
        sortRows();
    refilter(nullptr);
    endResetModel();
}

bool ContactListModel::appendContact(ContactRecord* contact, bool ticked, bool rawFlags)
{
    // The duplicate test scans the rows, so filling a long list contact by contact takes quadratic
    // time; setContacts does not scan.
    if (!contact || indexOf(contact) >= 0)
        return false;
    const int index = int(m_rows.size());
    // Decided before anything is changed, because Qt must be told of an insertion before it
    // happens, and a filtered-out row must not be announced.
    const bool shown = m_filter.isEmpty() || matchesFilter(*contact, m_filter);
    if (shown)
        beginInsertRows(QModelIndex(), int(m_shown.size()), int(m_shown.size()));
    m_rows.append({ contact, ticked, rawFlags });
    // A hidden row gets an entry too, which keeps this list as long as m_rows. With 10 rows of
    // which 4 are shown, a new shown contact gets index 10 and view row 4.
    m_shownRow.append(shown ? int(m_shown.size()) : -1);
    if (shown) {
        m_shown.append(index);
        endInsertRows();
    }
    return true;
}

void ContactListModel::sortByName()
{
    beginResetModel();
    sortRows();
    refilter(nullptr);
    endResetModel();
}

void ContactListModel::sortRows()
{
    // Leaves m_shown and m_shownRow stale: callers run refilter afterwards, inside a model reset.
    FoldedNames names;
    names.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        fetchAhead(i);
        names.append(m_rows[i].contact->Name);
    }
    // Equal names keep their order.
    QList<Row> sorted;
    sorted.reserve(m_rows.size());
    // order() lists old indexes in their new sequence: c, A, b gives 1, 2, 0. Whole rows are
    // copied, so ticks move with their contacts.
    for (int i : names.order())
        sorted.append(m_rows[i]);
    m_rows = std::move(sorted);
}

bool ContactListModel::removeContact(const ContactRecord* contact)
{
    const int index = indexOf(contact);
    if (index < 0)
        return false;
    // Read before refilter renumbers the rows. A hidden contact gives -1 and leaves without a
    // signal to the views.
    const int shown = m_shownRow[index];
    if (shown >= 0)
        beginRemoveRows(QModelIndex(), shown, shown);
    m_rows.removeAt(index);
    // Removing row 3 turns old index 4 into 3, so the stored indexes are rebuilt rather than
    // patched.
    refilter(nullptr);
    if (shown >= 0)
        endRemoveRows();
    return true;
}

void ContactListModel::removeContacts(const QList<ContactRecord*>& contacts)
{
    // Each listed contact costs a scan and a full refilter; contacts that are not listed are
    // passed over.
    for (const ContactRecord* contact : contacts)
        removeContact(contact);
}

void ContactListModel::refreshContact(const ContactRecord* contact)
{
    // The row is neither moved nor filtered again after an edit; sortByName does both.
    const int row = rowOf(contact);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

QList<ContactRecord*> ContactListModel::contacts() const
{
    QList<ContactRecord*> result;
    result.reserve(m_rows.size());
    for (const Row& row : m_rows)
        result.append(row.contact);
    return result;
}

int ContactListModel::indexOf(const ContactRecord* contact) const
{
    if (!contact)
        return -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].contact == contact)
            return i;
    }
    return -1;
}

int ContactListModel::rowOf(const ContactRecord* contact) const
{
    const int index = indexOf(contact);
    // -1 thus has two meanings, not listed or filtered out; isListed tells them apart.
    return index < 0 ? -1 : m_shownRow[index];
}

ContactRecord* ContactListModel::contactAt(int row) const
{
    return row >= 0 && row < m_shown.size() ? m_rows[m_shown[row]].contact : nullptr;
}

bool ContactListModel::isTicked(const QString& name) const
{
    // Looks at hidden rows as well, and compares names with case respected.
    for (const Row& row : m_rows) {
        if (row.contact->Name == name)
            return row.ticked;
    }
    return false;
}

void ContactListModel::setTicked(const QSet<QString>& names, bool ticked)
{
    if (names.isEmpty())
        return;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        fetchAhead(i);
        Row& row = m_rows[i];
        // Rows not named keep their tick. Comparing the tick first saves the set lookup for rows
        // that are already right.
        if (row.ticked != ticked && names.contains(row.contact->Name))
            row.ticked = ticked;
    }
    // One signal covers the whole tick column. With no shown rows there is no valid index to send,
    // though hidden rows may have changed.
    if (!m_shown.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_shown.size()) - 1, 0), { Qt::CheckStateRole });
}

void ContactListModel::setAllTicked(bool ticked)
{
    for (Row& row : m_rows)
        row.ticked = ticked;
    if (!m_shown.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_shown.size()) - 1, 0), { Qt::CheckStateRole });
}

QList<ContactRecord*> ContactListModel::tickedContacts() const
{
    QList<ContactRecord*> result;
    for (const Row& row : m_rows) {
        if (row.ticked)
            result.append(row.contact);
    }
    return result;
}

namespace {
// digits is text without blanks, made once per search rather than per row.
bool matchesSearch(const ContactRecord& contact, const QString& text, const QString& digits)
{
    if (contact.Name.contains(text, Qt::CaseInsensitive))
        return true;
    // A search text of blanks alone leaves digits empty, and an empty text is contained in any
    // number, so without this test it would show every row.
    return !digits.isEmpty() && (contact.Phone.contains(digits) || contact.Fax.contains(digits));
}
} // namespace

bool ContactListModel::matchesFilter(const ContactRecord& contact, const QString& text)
{
    return text.isEmpty() || matchesSearch(contact, text, withoutBlanks(text));
}

void ContactListModel::setFilterText(const QString& text)
{
    // Avoids a reset, which would cost the views their selection for nothing.
    if (text == m_filter)
        return;
    // A longer search text only narrows what is shown now.
    const bool narrows
        = !m_filter.isEmpty() && text.startsWith(m_filter) && withoutBlanks(text).startsWith(withoutBlanks(m_filter));
    // A copy, since refilter clears m_shown before it reads the candidates.
    const QList<int> candidates = narrows ? m_shown : QList<int>();
    beginResetModel();
    m_filter = text;
    refilter(narrows ? &candidates : nullptr);
    endResetModel();
}

// Tests the candidates, or all rows when candidates is null. It sends no signals, so callers wrap
// it in a reset or a row removal. If rows 1 and 3 of five match, m_shown is 1, 3 and m_shownRow is
// -1, 0, -1, 1, -1.
void ContactListModel::refilter(const QList<int>* candidates)
{
    m_shown.clear();
    // Also resizes the list to the current number of rows, which may have changed since the last
    // call.
    m_shownRow.fill(-1, m_rows.size());
    const QString digits = withoutBlanks(m_filter);
    const auto consider = [this, &digits](int i) {
        if (m_filter.isEmpty() || matchesSearch(*m_rows[i].contact, m_filter, digits)) {
            m_shownRow[i] = int(m_shown.size());
            m_shown.append(i);
        }
    };
    if (candidates) {
        for (int i : *candidates)
            consider(i);
    } else {
        m_shown.reserve(m_rows.size());
        for (int i = 0; i < m_rows.size(); ++i) {
            // Without a filter no record is read, so there is nothing to fetch ahead.
            if (!m_filter.isEmpty())
                fetchAhead(i);
            consider(i);
        }
    }
}

int ContactListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows: a valid parent is a cell and gets 0.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int ContactListModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_layout == Layout::Details ? 5 : 3;
}

QString ContactListModel::cellText(const Row& row, int column) const
{
    const ContactRecord& c = *row.contact;
    if (m_layout == Layout::Pick) {
        switch (column) {
        case PickNameColumn:
            return c.Name;
        case PickNumberColumn:
            return m_showFax ? c.Fax : c.Phone;
        // The Select column has no text of its own; its tick goes out through CheckStateRole.
        default:
            return QString();
        }
    }
    switch (column) {
    case NameColumn:
        return c.Name;
    case PhoneColumn:
        return c.Phone;
    case SmsColumn:
        return row.rawFlags ? c.SMS : flagText(c.SMS);
    case MediaColumn:
        return row.rawFlags ? c.Media : flagText(c.Media);
    case FaxColumn:
        return c.Fax;
    default:
        return QString();
    }
}

QVariant ContactListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return QVariant();
    const Row& row = m_rows[m_shown[index.row()]];
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        // The Select cell shows only a tick, so assistive tools get the contact's name to tell the
        // boxes apart.
        if (role == Qt::AccessibleTextRole && m_layout == Layout::Pick && index.column() == SelectColumn)
            return row.contact->Name;
        return cellText(row, index.column());
    }
    if (role == Qt::CheckStateRole && m_layout == Layout::Pick && index.column() == SelectColumn)
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    return QVariant();
}

bool ContactListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || m_layout != Layout::Pick || index.column() != SelectColumn
        || index.row() >= m_shown.size())
        return false;
    Row& row = m_rows[m_shown[index.row()]];
    // A partial check state counts as unticked. The tick is stored in m_rows and so outlasts a
    // change of filter.
    row.ticked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, { Qt::CheckStateRole });
    return true;
}

QVariant ContactListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // Both title lists are translated on the first request and kept, so a translator has to be
    // installed before that.
    static const QStringList details { QCoreApplication::translate("ContactListModel", "Name"),
        QCoreApplication::translate("ContactListModel", "Phone"), QStringLiteral("SMS"),
        QCoreApplication::translate("ContactListModel", "Media"), QStringLiteral("Fax") };
    static const QStringList pick { QCoreApplication::translate("ContactListModel", "Select"),
        QCoreApplication::translate("ContactListModel", "Name"),
        QCoreApplication::translate("ContactListModel", "Phone") };
    const QStringList& titles = m_layout == Layout::Details ? details : pick;
    return section >= 0 && section < titles.size() ? titles[section] : QVariant();
}

Qt::ItemFlags ContactListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Views offer a check box for this column alone, in step with what setData accepts.
    if (m_layout == Layout::Pick && index.column() == SelectColumn)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

} // namespace qm
