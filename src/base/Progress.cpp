#include "base/Progress.h"

#include "base/AppServices.h"

namespace qm {

namespace {
struct ProgressState
{
    ProgressWindowFactory factory;
    std::unique_ptr<ProgressWindow> window;
};

ProgressState& state()
{
    static ProgressState s;
    return s;
}
} // namespace

void setProgressWindowFactory(ProgressWindowFactory factory)
{
    state().window.reset();
    state().factory = std::move(factory);
}

void showProgress(const QString& text, QWidget* parent)
{
    ProgressState& s = state();
    if (!s.window) {
        if (!s.factory)
            return;
        s.window = s.factory(text.isEmpty() ? kDefaultProgressText : text, parent);
        if (!s.window)
            return;
    }
    // An existing window keeps the text it was made with.
    s.window->showOnTop();
}

void setProgressText(const QString& text)
{
    ProgressState& s = state();
    if (!s.window)
        return;
    s.window->setText(text.isEmpty() ? kDefaultProgressText : text);
    pumpMessages(20);
}

void hideProgress()
{
    state().window.reset();
}

ProgressWindow* currentProgressWindow()
{
    return state().window.get();
}

} // namespace qm
