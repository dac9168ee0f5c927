#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace qm {

// What a Save As dialog is asked: its title, the name it suggests and the
// kinds of file it offers ("CSV files (*.csv)").
struct SaveFileRequest
{
    QWidget* owner = nullptr;
    QString title;
    QString suggestedName;
    QString filter;
};

// Answers in place of the Save As dialog: the chosen path, or nullopt for
// Cancel. Tests install one so that no real dialog is ever shown.
using SaveFileChooser = std::function<std::optional<QString>(const SaveFileRequest& request)>;

// Installs chooser (an empty one restores the real dialog) and returns the
// one it replaces.
SaveFileChooser setSaveFileChooser(SaveFileChooser chooser);

// The file to write, through the installed chooser or the real dialog.
std::optional<QString> chooseSaveFile(const SaveFileRequest& request);

} // namespace qm
