#pragma once

#include <QWidget>

// The Contacts tab. Its controls arrive with the work on that tab; until then
// the main window shows an empty page under the right name.
class CAddressBookDlg : public QWidget
{
public:
    explicit CAddressBookDlg(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("CAddressBookDlg"));
    }
};
