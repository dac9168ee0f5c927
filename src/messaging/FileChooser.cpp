#include "messaging/FileChooser.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace qm {

namespace {

FileChooser& currentChooser()
{
    // A local static is built on first use, so it exists however early a chooser is installed.
    static FileChooser chooser;
    return chooser;
}

std::optional<QString> runDialog(QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("fileChooser"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // "*" rather than "*.*": names without a dot are common here.
    dialog.setNameFilter(QCoreApplication::translate("FileChooser", "All Files (*)"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.first();
}

} // namespace

FileChooser setFileChooser(FileChooser chooser)
{
    // The moved-from function is left in an unspecified state, so the assignment must follow at
    // once.
    FileChooser previous = std::move(currentChooser());
    currentChooser() = std::move(chooser);
    return previous;
}

std::optional<QString> chooseFile(QWidget* owner)
{
    const FileChooser& chooser = currentChooser();
    const std::optional<QString> chosen = chooser ? chooser(owner) : runDialog(owner);
    // An empty path from an installed chooser counts as Cancel.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace qm
