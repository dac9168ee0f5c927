#pragma once

#include "base/DesktopNotifier.h"
#include "gateway/GatewayClient.h"
#include "gateway/GatewaySession.h"
#include "status/StatusStore.h"

#include <QStringList>
#include <gtest/gtest.h>

// What the tests of the delivery followed in the background share.

// The notes the follower puts on the desktop, as "summary | body".
class RecordingNotifier : public qm::DesktopNotifier
{
public:
    void notify(const QString& summary, const QString& body) override
    {
        notes << summary + QStringLiteral(" | ") + body;
    }
    QStringList notes;
};

// Sends one SMS to number through session and keeps it in status, sent at
// when, as a sending tab would record it; the receipt.
inline QString sendAndRecord(
    const GatewaySession& session, StatusStore& status, const QString& number, const QDateTime& when)
{
    ReceiptsResponse response;
    GatewayClient client(session);
    EXPECT_EQ(client.sendSms(session.sessionId, QStringLiteral("Hi"), false, number, response), 0);
    const QString receipt = response.sListReciepts.section(QLatin1Char(':'), 1);
    status.addStatus(std::make_unique<StatusRecord>(
        number, receipt, QStringLiteral("Delivered to Gateway"), QStringLiteral("SMS"), StatusDate::format(when)));
    EXPECT_TRUE(status.saveStatus().saved);
    return receipt;
}
