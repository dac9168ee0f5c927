#pragma once

#include <QString>
#include <cstddef>

// Bounds on one gateway exchange. The gateway's own client set none; these
// keep a hung or hostile peer from freezing the program or filling memory.
struct GatewayLimits
{
    int connectTimeoutSeconds = 30;
    int receiveTimeoutSeconds = 300;
    int sendTimeoutSeconds = 300;
    std::size_t maxResponseBytes = 16 * 1024 * 1024;
    int maxResponseDepth = 32;
    // The locator download: connect and whole-transfer time-outs.
    int locatorTimeoutMs = 30000;
};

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

    GatewayLimits limits;
};
