/*
 * Lets the user pick a folder, through an installed chooser function if there is one and otherwise
 * through Qt's file dialog. browse() asks one of the two and stores the answer. The chooser is one
 * static value shared by all browsers in the process.
 */
#include "controls/CFolderBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace qm {

namespace {

FolderChooser& currentChooser()
{
    static FolderChooser chooser;
    return chooser;
}

} // namespace

const FolderChooser& currentFolderChooser()
{
    return currentChooser();
}

FolderChooser setFolderChooser(FolderChooser chooser)
{
    // A moved-from std::function holds an unspecified value, so the new chooser must be assigned
    // straight after.
    FolderChooser previous = std::move(currentChooser());
    currentChooser() = std::move(chooser);
    return previous;
}

} // namespace qm

CFolderBrowser::CFolderBrowser(QWidget* owner, const QString& title, unsigned flags)
    : m_owner(owner), m_title(title), m_flags(flags)
{
}

bool CFolderBrowser::browse()
{
    const qm::FolderChooser& chooser = qm::currentFolderChooser();
    const std::optional<QString> chosen = chooser ? chooser(*this) : runDialog();
    // An empty path counts as Cancel, so a path chosen earlier survives it.
    if (!chosen || chosen->isEmpty())
        return false;
    m_path = *chosen;
    return true;
}

std::optional<QString> CFolderBrowser::runDialog() const
{
    QFileDialog dialog(m_owner, m_title, m_initialFolder);
    dialog.setObjectName(QStringLiteral("folderBrowser"));
    dialog.setFileMode(QFileDialog::Directory);
    // The status line needs Qt's own dialog rather than the desktop's.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!m_initialFolder.isEmpty())
        dialog.setDirectory(m_initialFolder);
    if (m_flags & StatusText) {
        // If the dialog's layout is not a grid, the dialog simply runs without the status line.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            auto* status = new QLabel(&dialog);
            status->setObjectName(QStringLiteral("folderStatus"));
            status->setAccessibleName(QCoreApplication::translate("CFolderBrowser", "Selected folder"));
            status->setTextInteractionFlags(Qt::TextSelectableByMouse);
            status->setText(QDir::toNativeSeparators(dialog.directory().absolutePath()));
            // Rows count from 0, so rowCount() is the first free row below the dialog's own; the
            // label spans all columns.
            grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
            const auto show = [status](const QString& path) {
                if (!path.isEmpty())
                    status->setText(QDir::toNativeSeparators(path));
            };
            // With status as the context object, the connections end when the label is destroyed.
            QObject::connect(&dialog, &QFileDialog::currentChanged, status, show);
            QObject::connect(&dialog, &QFileDialog::directoryEntered, status, show);
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return std::nullopt;
    return files.first();
}
