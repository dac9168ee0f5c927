#pragma once

#include <QDateTime>
#include <QString>

// One message handed to the gateway, as kept in Status.xml.
class StatusRecord
{
public:
    StatusRecord() = default;
    StatusRecord(QString phone, QString receipt, QString status, QString type, QString date)
        : Phone(std::move(phone))
        , Receipt(std::move(receipt))
        , Status(std::move(status))
        , Type(std::move(type))
        , Date(std::move(date))
    {
    }
    virtual ~StatusRecord() = default;
    StatusRecord(const StatusRecord&) = default;
    StatusRecord& operator=(const StatusRecord&) = default;

    QString Phone;
    QString Receipt; // the store's key
    QString Status;
    QString Type; // "SMS", "MMS", "WAP" or "Fax"
    QString Date; // local time, "%d/%m/%Y %H:%M:%S"
};

namespace StatusDate {
// The Date text of a record: day/month/four-digit year, 24-hour clock.
QString format(const QDateTime& localTime);
// The Date text read back as a wall-clock time (UTC, so that no daylight
// saving gap or overlap can move it); invalid when it cannot be read. Every
// number is decimal, a leading zero included.
QDateTime parse(const QString& date);
// The same reading as a number that orders as the times do; -1 when it
// cannot be read.
qint64 sortKey(const QString& date);
} // namespace StatusDate
