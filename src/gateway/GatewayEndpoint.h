#pragma once

#include <QByteArray>
#include <QString>

// The gateway's SOAP endpoint "http://%s:%i/ccx/onlineCommunication". gSOAP
// talks to its standard input and output when an endpoint yields no host
// (as "http://::1:80/..." does), so every endpoint is checked before a call.

// The endpoint for the locator's address and port; an IPv6 address goes in
// brackets. Empty when the address is neither a host name nor an IP address.
QString composeEndpoint(const QString& address, int port);

// True for "http://" followed by a host name, an IPv4 address or a bracketed
// IPv6 address, an optional port and a path: nothing else reaches gSOAP.
bool isUsableEndpoint(const QByteArray& endpoint);
