#include "gateway/GatewayEndpoint.h"

namespace {

constexpr qsizetype kMaxHostLength = 255;
constexpr qsizetype kMaxPortDigits = 5;

bool isHostNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_';
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isHostName(QByteArrayView host)
{
    if (host.isEmpty() || host.size() > kMaxHostLength)
        return false;
    for (const char c : host) {
        if (!isHostNameChar(c))
            return false;
    }
    return true;
}

// Hex groups, colons and an IPv4 tail, with an optional "%zone".
bool isIpv6Address(QByteArrayView address)
{
    if (address.size() > kMaxHostLength)
        return false;
    const qsizetype percent = address.indexOf('%');
    const QByteArrayView literal = percent < 0 ? address : address.first(percent);
    if (percent >= 0 && !isHostName(address.sliced(percent + 1)))
        return false;
    if (!literal.contains(':'))
        return false;
    for (const char c : literal) {
        if (!isHexDigit(c) && c != ':' && c != '.')
            return false;
    }
    return true;
}

} // namespace

QString composeEndpoint(const QString& address, int port)
{
    QByteArray host = address.toLatin1();
    if (host.size() != address.size())
        return {};
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.sliced(1, host.size() - 2);
    if (isIpv6Address(host))
        host = '[' + host + ']';
    else if (!isHostName(host))
        return {};
    return QStringLiteral("http://%1:%2/ccx/onlineCommunication").arg(QLatin1String(host)).arg(port);
}

bool isUsableEndpoint(const QByteArray& endpoint)
{
    static constexpr QByteArrayView kScheme = "http://";
    if (!endpoint.startsWith(kScheme))
        return false;
    // gSOAP reads "user:password@" anywhere in the endpoint and takes a space
    // for the start of another endpoint.
    for (const char c : endpoint) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7F || c == '@')
            return false;
    }
    const QByteArrayView rest = QByteArrayView(endpoint).sliced(kScheme.size());
    const qsizetype slash = rest.indexOf('/');
    const QByteArrayView authority = slash < 0 ? rest : rest.first(slash);
    QByteArrayView port;
    if (authority.startsWith('[')) {
        const qsizetype close = authority.indexOf(']');
        if (close < 0 || !isIpv6Address(authority.sliced(1, close - 1)))
            return false;
        const QByteArrayView after = authority.sliced(close + 1);
        if (!after.isEmpty() && !after.startsWith(':'))
            return false;
        port = after.isEmpty() ? after : after.sliced(1);
        if (after.startsWith(':') && port.isEmpty())
            return false;
    } else {
        const qsizetype colon = authority.indexOf(':');
        if (!isHostName(colon < 0 ? authority : authority.first(colon)))
            return false;
        port = colon < 0 ? QByteArrayView() : authority.sliced(colon + 1);
        if (colon >= 0 && port.isEmpty())
            return false;
    }
    if (port.size() > kMaxPortDigits)
        return false;
    for (const char c : port) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}
