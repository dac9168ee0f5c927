#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CFolderBrowser;

namespace qm {

// Answers in place of the folder dialog: the chosen folder, or nullopt for
// Cancel. Tests install one so that no real dialog is ever shown.
using FolderChooser = std::function<std::optional<QString>(const CFolderBrowser& browser)>;

// Installs chooser (an empty one restores the real dialog) and returns the
// one it replaces.
FolderChooser setFolderChooser(FolderChooser chooser);
const FolderChooser& currentFolderChooser();

} // namespace qm

// The shell's folder chooser: a title, an initial folder, and the path the
// user moves over shown in a status line.
class CFolderBrowser
{
public:
    enum Flag : unsigned {
        ReturnOnlyFileSystemFolders = 0x0001,
        StatusText = 0x0004,
    };

    CFolderBrowser(QWidget* owner, const QString& title, unsigned flags = ReturnOnlyFileSystemFolders | StatusText);

    void setInitialFolder(const QString& folder) { m_initialFolder = folder; }
    QString initialFolder() const { return m_initialFolder; }
    QString title() const { return m_title; }
    unsigned flags() const { return m_flags; }
    QWidget* owner() const { return m_owner; }

    // Shows the chooser; true with path() set to the chosen folder, false
    // when cancelled (path() is then left as it was).
    bool browse();
    QString path() const { return m_path; }

private:
    std::optional<QString> runDialog() const;

    QPointer<QWidget> m_owner;
    QString m_title;
    unsigned m_flags;
    QString m_initialFolder;
    QString m_path;
};
