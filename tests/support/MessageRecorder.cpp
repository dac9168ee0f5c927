/*
 * Installs a message box handler that stores each text and style and replies from a queue, then
 * puts the previous handler back on destruction.
 */
#include "MessageRecorder.h"

MessageRecorder::MessageRecorder()
{
    m_previous = qm::setMessageBoxHandler([this](const QString& text, unsigned style) {
        m_messages.append({ text, style });
        return m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
    });
}

MessageRecorder::~MessageRecorder()
{
    qm::setMessageBoxHandler(std::move(m_previous));
}

QStringList MessageRecorder::texts() const
{
    QStringList list;
    for (const Message& m : m_messages)
        list.append(m.text);
    return list;
}
