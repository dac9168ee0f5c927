#pragma once

#include "addressbook/AddressBookContext.h"
#include "addressbook/ContactRecord.h"

#include <QDialog>
#include <array>

class CFlatButton;
class QCheckBox;
class QLineEdit;

// Adds a contact (the record's Name is empty) or modifies one (the Name is
// then read-only). The record changes only when OK passes every check.
class CContactDetailsDlg : public QDialog
{
    Q_OBJECT

public:
    CContactDetailsDlg(const qm::AddressBookContext& book, ContactRecord& record, QWidget* parent = nullptr);

    bool isAddMode() const { return m_addMode; }

public slots:
    void accept() override;

private:
    void createControls();
    void connectControls();
    void copyToControls();
    // The trimmed texts and the flags as the controls hold them.
    ContactRecord readControls() const;

    qm::AddressBookContext m_book;
    ContactRecord& m_record;
    bool m_addMode = true;

    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_emailEdit = nullptr;
    QLineEdit* m_phoneEdit = nullptr;
    QLineEdit* m_faxEdit = nullptr;
    std::array<QLineEdit*, ContactRecord::kExtraCount> m_extraEdits {};
    QCheckBox* m_smsBox = nullptr;
    QCheckBox* m_mediaBox = nullptr;
    CFlatButton* m_numbersLink = nullptr;
    CFlatButton* m_okButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
};
