#pragma once

#include <QString>
#include <cstddef>

namespace qm {

// The whole of one SOAP call (connect, send, answer) ends after this many
// seconds, or after $QUILLMOOR_CALL_DEADLINE seconds when that is set.
int defaultCallDeadlineSeconds();

// Bounds on one gateway exchange. The gateway's own client set none; these
// keep a hung or hostile peer from freezing the program or filling memory.
// The connect, send and receive time-outs bound each wait for the peer; the
// deadline bounds the call however slowly the peer trickles.
struct GatewayLimits
{
    int connectTimeoutSeconds = 30;
    int receiveTimeoutSeconds = 300;
    int sendTimeoutSeconds = 300;
    int callDeadlineSeconds = defaultCallDeadlineSeconds();
    std::size_t maxResponseBytes = 16 * 1024 * 1024;
    int maxResponseDepth = 32;
    // The locator download: connect and whole-transfer time-outs.
    int locatorTimeoutMs = 30000;
};

} // namespace qm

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

    qm::GatewayLimits limits;
};
