#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qm {

// Answers in place of the Open File dialog of the sending tabs: the chosen
// file's full path, or nullopt for Cancel. Tests install one so that no real
// dialog is ever shown.
using FileChooser = std::function<std::optional<QString>(QWidget* owner)>;

// Installs chooser (an empty one restores the real dialog) and returns the
// one it replaces.
FileChooser setFileChooser(FileChooser chooser);

// One existing file, through the installed chooser or the real dialog.
std::optional<QString> chooseFile(QWidget* owner);

} // namespace qm
