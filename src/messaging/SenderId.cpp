#include "messaging/SenderId.h"

#include "messaging/MessagingText.h"

#include <QRegularExpression>

SenderId::SenderId(ProfileRead read, ProfileWrite write) : m_read(std::move(read)), m_write(std::move(write)) { }

QString SenderId::get()
{
    if (m_kept.isEmpty() && m_read)
        m_kept = m_read();
    return m_kept;
}

void SenderId::set(const QString& text)
{
    // The kept copy holds even when the profile cannot be written.
    m_kept = text;
    if (m_write)
        m_write(text);
}

bool SenderId::save(const QString& text, qm::Notices& notices)
{
    if (!isValid(text)) {
        notices.append(qm::errorNotice(MessagingText::kInvalidSenderId));
        return false;
    }
    set(text);
    return true;
}

bool SenderId::isValid(const QString& text)
{
    if (text.isEmpty())
        return true;
    // \d is ASCII only unless Unicode properties are asked for.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("\\+\\d{1,30}")));
    return pattern.match(text).hasMatch();
}
