#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

// Status.xml as parsers this team did not write see it: libxml2's xmllint
// and Python's xml.etree (expat).
namespace OutsideXml {

// Empty when xmllint finds the file well-formed, otherwise what it says.
inline QString xmllintErrors(const QString& path)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), path });
    if (!lint.waitForFinished(30000))
        return QStringLiteral("xmllint did not run: ") + lint.errorString();
    if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
        return {};
    return QStringLiteral("xmllint exit %1: ").arg(lint.exitCode()) + QString::fromUtf8(lint.readAllStandardError());
}

struct Message
{
    QString receipt;
    QString date;
    QString type;
    QString phone;
    QString status;
};

// The root's Message children in document order, as xml.etree reads them; on
// failure an empty list and *error set.
inline QList<Message> pythonMessages(const QString& path, QString* error)
{
    static const char* const kScript = R"(
import json, sys, xml.etree.ElementTree as E
root = E.parse(sys.argv[1]).getroot()
print(json.dumps([[m.text or '', m.get('Date', ''), m.get('Type', ''), m.get('Phone', ''), m.get('Status', '')]
                  for m in root if m.tag == 'Message']))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QString::fromLatin1(kScript), path });
    QList<Message> messages;
    if (!python.waitForFinished(30000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        *error = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return messages;
    }
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (const auto& row : rows) {
        const QJsonArray fields = row.toArray();
        messages.append({ fields[0].toString(), fields[1].toString(), fields[2].toString(), fields[3].toString(),
            fields[4].toString() });
    }
    error->clear();
    return messages;
}

// Both parsers read the file without complaint; xml.etree's view of it.
inline QList<Message> checkedMessages(const QString& path)
{
    EXPECT_EQ(xmllintErrors(path), QString());
    QString error;
    const QList<Message> messages = pythonMessages(path, &error);
    EXPECT_EQ(error, QString());
    return messages;
}

} // namespace OutsideXml
