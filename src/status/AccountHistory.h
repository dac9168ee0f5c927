#pragma once

#include <QList>
#include <QString>

namespace qm {

// One transaction of the account history, each field as the gateway sent it.
struct AccountHistoryRow
{
    QString id;
    QString date;
    QString amount;
    QString description;

    bool operator==(const AccountHistoryRow&) const = default;
};

// The rows of the gateway's history text. Only text ended by "\r\n" is a
// record and empty lines are skipped; within a record a run of tabs is one
// separator and leading tabs are skipped, so an empty field moves the later
// fields one column left; missing fields are empty and anything after the
// fourth field's tab is dropped.
QList<AccountHistoryRow> parseAccountHistory(const QString& text);

} // namespace qm
