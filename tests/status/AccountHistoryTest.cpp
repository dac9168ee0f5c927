/*
 * Checks the parser that turns the history text of an answer into rows of four strings, comparing
 * the whole list of rows for each text in a table.
 */
#include "status/AccountHistory.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* name;
    const char* text;
    QList<qm::AccountHistoryRow> rows;
};

// Fields left out become empty strings, which is what the parser gives for those missing from a
// record.
qm::AccountHistoryRow row(const char* id, const char* date = "", const char* amount = "", const char* description = "")
{
    return { QString::fromUtf8(id), QString::fromUtf8(date), QString::fromUtf8(amount),
        QString::fromUtf8(description) };
}

TEST(AccountHistoryTest, ParsesRecordsAndFields)
{
    // Only CR LF ends a record, and tabs are skipped in runs, so an empty field in the middle
    // cannot be expressed: in the Top up case the description becomes the amount. An empty line
    // gives no row, but a line of nothing but tabs gives one with four empty fields.
    const Case cases[] = {
        { "empty", "", {} },
        { "no record end", "1\t01/01/2011\t0.10\tSMS", {} },
        { "last line without an end", "1\td\t0.10\tSMS\r\n2\td\t0.20\tMMS", { row("1", "d", "0.10", "SMS") } },
        { "two records", "1\td1\t0.10\tSMS sent\r\n2\td2\t-5.00\tCredit\r\n",
            { row("1", "d1", "0.10", "SMS sent"), row("2", "d2", "-5.00", "Credit") } },
        { "empty lines are skipped", "\r\n1\td\ta\tx\r\n\r\n\r\n", { row("1", "d", "a", "x") } },
        { "empty amount moves the description left", "7\td\t\tTop up\r\n", { row("7", "d", "Top up", "") } },
        { "two fields", "7\td\r\n", { row("7", "d") } },
        { "leading tabs are skipped", "\t\t7\td\t1\tx\r\n", { row("7", "d", "1", "x") } },
        { "anything after the fourth field is dropped", "1\t2\t3\t4\t5\t6\r\n", { row("1", "2", "3", "4") } },
        { "a line of tabs gives an empty row", "\t\t\r\n", { row("") } },
        { "blanks are kept", " 1 \t d \r\n", { row(" 1 ", " d ") } },
        { "a lone line feed does not end a record", "1\td\n2\td\r\n", { row("1", "d\n2", "d") } },
        { "a lone carriage return does not either", "1\r2\r\n", { row("1\r2") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qm::parseAccountHistory(QString::fromUtf8(c.text)), c.rows);
    }
}

} // namespace
