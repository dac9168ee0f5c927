#pragma once

#include <QString>

class CFlatButton;
class QLabel;
class QPushButton;
class QWidget;

// Pieces the Account History, Settings and Receive Messages tabs share.
namespace qm::account {

// The tabs' design size, in dialog units.
inline constexpr int kTabWidth = 530;
inline constexpr int kTabHeight = 260;

// A standard flat push button; its accessible name is the caption without "&".
CFlatButton* makeButton(const QString& text, const QString& objectName, QWidget* parent);
// The logo at the bottom right; the tab connects it to its About request.
QPushButton* makeLogoButton(QWidget* tab);
QLabel* makeLabel(const QString& text, QWidget* parent);

} // namespace qm::account
