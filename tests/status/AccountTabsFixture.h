#pragma once

#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "app/CBrevantApp.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

// An application object talking to a loopback gateway that answers with
// canned parts, a temporary profile, and a recorder that answers every
// message.
class AccountTabTest : public ::testing::Test
{
protected:
    AccountTabTest() : app(QStringLiteral("account-tabs-test"))
    {
        app.session().endpoint = gateway.endpoint();
        app.session().sessionId = QStringLiteral("S-42");
        app.session().userName = QStringLiteral("demo");
        app.setModuleFolderForTesting(profile.path());
    }

    // The (element, text) pairs of a request's parameters, in wire order.
    static QList<QPair<QString, QString>> requestParts(const QByteArray& body, const QString& operation)
    {
        const QString text = QString::fromUtf8(body);
        const qsizetype start = text.indexOf(QStringLiteral(":%1").arg(operation));
        const qsizetype end = text.indexOf(QStringLiteral("</ns3:%1>").arg(operation));
        QList<QPair<QString, QString>> parts;
        if (start < 0 || end < start)
            return parts;
        static const QRegularExpression element(QStringLiteral("<(\\w+)(?:\\s[^>]*)?>([^<]*)</\\1>"));
        auto it = element.globalMatch(text.mid(start, end - start));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            parts.append({ m.captured(1), m.captured(2) });
        }
        return parts;
    }

    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    CBrevantApp app;
};
