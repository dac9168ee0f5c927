#pragma once

#include "base/MessageBox.h"

#include <QList>
#include <QString>

// Answers every message of the program for the user while it is alive and
// keeps what was shown. Answers are taken in order; when they run out each
// message is answered with the default answer (IDOK unless set).
class MessageRecorder
{
public:
    struct Message
    {
        QString text;
        unsigned style = 0;
        unsigned icon() const { return style & qm::MB_ICONMASK; }
        unsigned buttons() const { return style & qm::MB_TYPEMASK; }
    };

    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void answer(int result) { m_answers.append(result); }
    void setDefaultAnswer(int result) { m_defaultAnswer = result; }

    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    int count() const { return int(m_messages.size()); }
    void clear() { m_messages.clear(); }

private:
    qm::MessageBoxHandler m_previous;
    QList<Message> m_messages;
    QList<int> m_answers;
    int m_defaultAnswer = qm::IDOK;
};
