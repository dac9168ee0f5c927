#pragma once

#include <QWidget>

// The Fax tab. Its controls arrive with the work on that tab; until then
// the main window shows an empty page under the right name.
class CBrevantFaxDlg : public QWidget
{
public:
    explicit CBrevantFaxDlg(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("CBrevantFaxDlg"));
    }
};
