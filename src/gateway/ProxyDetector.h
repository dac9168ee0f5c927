#pragma once

#include <QByteArray>
#include <QString>

// Finds the HTTP proxy of this machine and builds the Basic proxy
// authorisation header. libproxy does the asking: environment, desktop
// settings, PAC scripts and WPAD, through its plugins.
class ProxyDetector
{
public:
    // The credentials text "user:password" is limited so that the encoded
    // text fits 268 characters.
    static constexpr int kMaxCredentialBytes = 201;

    // On true, host and port hold the proxy for url (default: the locator
    // document's); on false they are unchanged.
    static bool detectProxy(QString& host, int& port);
    static bool detectProxy(const QString& url, QString& host, int& port);

    // "[scheme=]host[:port]...": the host up to the first ":", the port from
    // the first digit after it (0 without one). False only for empty text.
    static bool parseProxySpec(const QString& text, QString& host, int& port);

    // "Proxy-Authorization: Basic <base64(user:password)>\r\n" of the
    // code-page bytes; empty when the credentials exceed kMaxCredentialBytes.
    static QByteArray buildProxyAuthorization(const QString& user, const QString& password);

    // libproxy's first answer for url, e.g. "http://user:pw@host:3128"; empty
    // for "direct://" or when it has none.
    static QString systemProxyUrl(const QString& url);

    // A proxy URL as parseProxySpec expects it: scheme and credentials
    // dropped ("host:port"); empty for "direct://".
    static QString proxyUrlToSpec(const QString& url);
};
