#pragma once

#include <QWidget>

// The Receive Messages tab. Its controls arrive with the work on that tab; until then
// the main window shows an empty page under the right name.
class CReceiveDlg : public QWidget
{
public:
    explicit CReceiveDlg(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("CReceiveDlg"));
    }
};
