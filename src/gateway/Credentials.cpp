#include "gateway/Credentials.h"

#include "base/CodePage.h"

namespace {

// The first character the code page cannot hold, whole (both halves of a
// surrogate pair); empty when there is none.
QString firstUnsendable(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length
            = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!qm::codepage::canEncode(character))
            return character;
        i += length - 1;
    }
    return {};
}

} // namespace

QString credentialsRefusal(const QString& userName, const QString& password, CredentialsFor target)
{
    const bool proxy = target == CredentialsFor::Proxy;
    if (const QString bad = firstUnsendable(userName); !bad.isEmpty())
        return (proxy ? CredentialsText::kProxyUserNameNotSendable : CredentialsText::kUserNameNotSendable).arg(bad);
    if (!qm::codepage::canEncode(password))
        return proxy ? CredentialsText::kProxyPasswordNotSendable : CredentialsText::kPasswordNotSendable;
    return {};
}
