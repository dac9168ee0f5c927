/*
 * Turns notices into message boxes: the kind picks the icon, and each box goes through
 * messageBox(), in list order.
 */
#include "base/Notice.h"

#include "base/MessageBox.h"

#include <QStringList>

namespace qm {

namespace {

unsigned messageStyle(Notice::Kind kind)
{
    switch (kind) {
    case Notice::Kind::Plain:
        return MB_OK;
    case Notice::Kind::Error:
        return MB_OK | MB_ICONSTOP;
    case Notice::Kind::Warning:
        return MB_OK | MB_ICONEXCLAMATION;
    case Notice::Kind::Information:
        break;
    }
    // Information leaves the switch by break, so this return also serves a value outside the enum.
    return MB_OK | MB_ICONINFORMATION;
}

} // namespace

QStringList noticeTexts(const Notices& notices)
{
    QStringList texts;
    for (const Notice& notice : notices)
        texts << notice.text;
    return texts;
}

void showNotice(const Notice& notice)
{
    messageBox(notice.text, messageStyle(notice.kind));
}

void showNotices(const Notices& notices)
{
    for (const Notice& notice : notices)
        showNotice(notice);
}

bool askYesNo(const QString& question)
{
    // Any other result counts as No, including the IDOK that comes back without a handler.
    return messageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace qm
