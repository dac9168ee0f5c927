#pragma once

#include "addressbook/AddressBookContext.h"
#include "addressbook/ContactRecord.h"

#include <QDialog>
#include <array>

class CFlatButton;
class QListWidget;

// Picks every contact whose Extra attributes have the chosen values: the
// values chosen under one attribute are alternatives, the attributes with
// a choice are all required.
class CSelectByExtraDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CSelectByExtraDlg(const qm::AddressBookContext& book, QWidget* parent = nullptr);

    // After OK: the matching contacts in the address book's order.
    const QList<ContactRecord*>& matchingContacts() const { return m_result; }

public slots:
    void accept() override;

private:
    void createControls();
    void connectControls();
    void fillLists();

    qm::AddressBookContext m_book;
    QList<ContactRecord*> m_result;
    std::array<QListWidget*, ContactRecord::kExtraCount> m_lists {};
    CFlatButton* m_selectButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
};
