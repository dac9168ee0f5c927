#include "controls/SaveFileChooser.h"

#include <QFileDialog>

namespace qm {

namespace {

SaveFileChooser& currentChooser()
{
    static SaveFileChooser chooser;
    return chooser;
}

std::optional<QString> runDialog(const SaveFileRequest& request)
{
    QFileDialog dialog(request.owner, request.title);
    dialog.setObjectName(QStringLiteral("saveFileChooser"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(request.filter);
    dialog.selectFile(request.suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

SaveFileChooser setSaveFileChooser(SaveFileChooser chooser)
{
    SaveFileChooser previous = std::move(currentChooser());
    currentChooser() = std::move(chooser);
    return previous;
}

std::optional<QString> chooseSaveFile(const SaveFileRequest& request)
{
    const SaveFileChooser& chooser = currentChooser();
    const std::optional<QString> chosen = chooser ? chooser(request) : runDialog(request);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace qm
