#pragma once

#include <QWidget>

// The MMS tab. Its controls arrive with the work on that tab; until then
// the main window shows an empty page under the right name.
class CBrevantMMSDlg : public QWidget
{
public:
    explicit CBrevantMMSDlg(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("CBrevantMMSDlg"));
    }
};
