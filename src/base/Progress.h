#pragma once

#include "base/UiText.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// The one progress window of the process. The logic layers call these three
// functions; the desktop program installs a factory that makes the window.
namespace qm {

inline constexpr qm::UiText kDefaultProgressText { "Progress",
    QT_TRANSLATE_NOOP("Progress", "Connecting to the Quillmoor gateway.") };

class ProgressWindow
{
public:
    virtual ~ProgressWindow() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
    virtual void showOnTop() = 0;
    // Before a wait: the window is on screen and painted.
    virtual void paintNow() { }
};

using ProgressWindowFactory = std::function<std::unique_ptr<ProgressWindow>(const QString& text, QWidget* parent)>;

// Without a factory (the command line) the functions do nothing.
void setProgressWindowFactory(ProgressWindowFactory factory);

void showProgress(const QString& text, QWidget* parent = nullptr);
void setProgressText(const QString& text);
void hideProgress();

// The current window, or null; for tests and for dialogs that raise it.
ProgressWindow* currentProgressWindow();

} // namespace qm
