#pragma once

#include <QString>

// The process-wide gateway state, one per process, held by CBrevantApp.
struct GatewaySession
{
    QString endpoint; // "http://%s:%i/ccx/onlineCommunication", at most 259 characters
    QString sessionId;
    QString userName;

    QString proxyHost;
    int proxyPort = 0; // meaningful only when proxyHost is set
    QString proxyUserName;
    QString proxyPassword; // memory only, never written or printed

    // Locator values.
    QString locatorClientVersion;
    QString gatewayAddress;
    int gatewayPort = -1;
    int maxFileSize = -1; // largest fax file, bytes
    int maxFileSizeMobile = -1; // largest MMS or WAP media file, bytes
};
