#pragma once

#include <QWidget>

// The WAP tab. Its controls arrive with the work on that tab; until then
// the main window shows an empty page under the right name.
class CBrevantWAPDlg : public QWidget
{
public:
    explicit CBrevantWAPDlg(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("CBrevantWAPDlg"));
    }
};
