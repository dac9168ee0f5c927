#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qm {

// Answers in place of a file dialog: the chosen file, or nullopt for
// Cancel. Tests install one so that no real dialog is ever shown.
using PathChooser = std::function<std::optional<QString>(QWidget* owner, const QString& title, const QString& filter)>;

// One replaceable file dialog: the installed chooser, or else the real one.
class PathChooserSeam
{
public:
    explicit PathChooserSeam(PathChooser real) : m_real(std::move(real)) { }

    // Installs chooser (an empty one restores the real dialog) and returns
    // the one it replaces.
    PathChooser install(PathChooser chooser)
    {
        PathChooser previous = std::move(m_installed);
        m_installed = std::move(chooser);
        return previous;
    }

    std::optional<QString> choose(QWidget* owner, const QString& title, const QString& filter) const
    {
        return (m_installed ? m_installed : m_real)(owner, title, filter);
    }

private:
    PathChooser m_real;
    PathChooser m_installed;
};

} // namespace qm
