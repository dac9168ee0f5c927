#pragma once

#include <QWidget>

// The Settings tab. Its controls arrive with the work on that tab; until then
// the main window shows an empty page under the right name.
class CSettingsDlg : public QWidget
{
public:
    explicit CSettingsDlg(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("CSettingsDlg"));
    }
};
