#pragma once

#include <QWidget>

// The SMS tab. Its controls arrive with the work on that tab; until then
// the main window shows an empty page under the right name.
class CBrevantSMSDlg : public QWidget
{
public:
    explicit CBrevantSMSDlg(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("CBrevantSMSDlg"));
    }
};
