#pragma once

#include "addressbook/ContactRecord.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

namespace qm {

// The rows of a contact list: one row per contact (a contact is listed at
// most once), each with a tick, sorted by Name with case ignored on request,
// and narrowed by a search text that matches the Name or a number. The
// filter hides rows only; ticks and the row order stay with every row.
//
// The rows point at records of the address book: whoever deletes a listed
// contact removes its row first.
class ContactListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Layout {
        Details, // Name, Phone, SMS, Media, Fax
        Pick, // Select (the tick), Name, Phone (or Fax)
    };
    enum DetailsColumn { NameColumn, PhoneColumn, SmsColumn, MediaColumn, FaxColumn };
    enum PickColumn { SelectColumn, PickNameColumn, PickNumberColumn };

    explicit ContactListModel(Layout layout, QObject* parent = nullptr);

    Layout layout() const { return m_layout; }
    // Pick layout: the third column shows the fax number, under "Phone".
    void setShowFax(bool showFax);

    // The rows become contacts, unticked; sorted by Name when sort is set.
    void setContacts(const QList<ContactRecord*>& contacts, bool sort = true);
    // Adds a last row unless the contact is listed. rawFlags shows the SMS
    // and Media texts as they are instead of "yes"/"no".
    bool appendContact(ContactRecord* contact, bool ticked = false, bool rawFlags = false);
    void sortByName();
    // Removes the contact's row; false when it is not listed.
    bool removeContact(const ContactRecord* contact);
    void removeContacts(const QList<ContactRecord*>& contacts);
    // Shows the contact's current fields again.
    void refreshContact(const ContactRecord* contact);

    // Every row, shown or filtered out, in order.
    QList<ContactRecord*> contacts() const;
    int totalCount() const { return int(m_rows.size()); }
    bool isListed(const ContactRecord* contact) const { return indexOf(contact) >= 0; }
    // The shown row of contact, or -1.
    int rowOf(const ContactRecord* contact) const;
    ContactRecord* contactAt(int row) const;

    bool isTicked(const QString& name) const;
    // Ticks or unticks the rows of the contacts of those names.
    void setTicked(const QSet<QString>& names, bool ticked);
    void setAllTicked(bool ticked);
    // The ticked rows' contacts in row order, filtered out or not.
    QList<ContactRecord*> tickedContacts() const;

    // Shows only rows whose Name contains text (case ignored) or whose phone
    // or fax number contains it (blanks ignored); empty shows every row.
    void setFilterText(const QString& text);
    QString filterText() const { return m_filter; }
    static bool matchesFilter(const ContactRecord& contact, const QString& text);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row
    {
        ContactRecord* contact = nullptr;
        bool ticked = false;
        bool rawFlags = false;
    };

    QString cellText(const Row& row, int column) const;
    void sortRows();
    void fetchAhead(qsizetype index) const;
    // Index in m_rows, or -1.
    int indexOf(const ContactRecord* contact) const;
    void refilter(const QList<int>* candidates);

    Layout m_layout;
    bool m_showFax = false;
    QList<Row> m_rows;
    // Indexes in m_rows of the shown rows.
    QList<int> m_shown;
    // Index in m_rows to shown row, -1 when filtered out.
    QList<int> m_shownRow;
    QString m_filter;
};

} // namespace qm
