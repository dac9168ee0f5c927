/*
 * Passes each message to one replaceable handler, kept in a function-local static that is
 * constructed on first use.
 */
#include "base/MessageBox.h"

#include <cstdio>

namespace qm {

namespace {
MessageBoxHandler& handlerSlot()
{
    static MessageBoxHandler handler;
    return handler;
}
} // namespace

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    // The slot is assigned right after the move, because a moved-from std::function is left in an
    // unspecified state.
    MessageBoxHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}

int messageBox(const QString& text, unsigned style)
{
    if (const MessageBoxHandler& handler = handlerSlot())
        return handler(text, style);
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    return IDOK;
}

} // namespace qm
