#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace qm {

// What a core operation has to tell the user, in the order it happened. The
// core returns it; the window layer shows it (showNotice) and the command
// line prints it, so the core decides nothing the user sees.
struct Notice
{
    enum class Kind {
        Plain, // a plain box with only OK
        Error, // errors and refusals
        Warning,
        Information, // successes and balance notes
    };

    Kind kind = Kind::Error;
    QString text;

    bool isError() const { return kind == Kind::Error; }
};

using Notices = QList<Notice>;

inline Notice errorNotice(const QString& text)
{
    return { Notice::Kind::Error, text };
}

inline Notice informationNotice(const QString& text)
{
    return { Notice::Kind::Information, text };
}

// A Yes/No question put to the user mid-way: true for Yes. The window layer
// passes askYesNo; the command line its own answer.
using Confirm = std::function<bool(const QString& question)>;

// The texts alone, in order.
QStringList noticeTexts(const Notices& notices);

// The window layer's way to show them: one message box each, in order, with
// the icon of its kind.
void showNotice(const Notice& notice);
void showNotices(const Notices& notices);
// A Yes/No question with the question icon.
bool askYesNo(const QString& question);

} // namespace qm
