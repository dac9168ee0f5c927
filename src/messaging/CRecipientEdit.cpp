/*
 * Shows recipients as read-only text and reports the Delete key through deletePressed, leaving the
 * removal to its owner.
 */
#include "messaging/CRecipientEdit.h"

#include <QKeyEvent>

CRecipientEdit::CRecipientEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Must follow setReadOnly, which sets these flags itself and would drop keyboard selection.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

void CRecipientEdit::keyPressEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Delete)
        emit deletePressed();
}
