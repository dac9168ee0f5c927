#pragma once

#include <QString>
#include <QStringView>

// How a workbook cell reads as text: numbers as the old spreadsheet driver
// gave them ("412345678.0"), dates as the workbook's number format shows them.
namespace qm::celltext {

// An integral value as "N.0", any other value in its shortest decimal form
// that reads back as the same double, never in exponent notation.
QString numberText(double value);

// True when a number-format code shows a date or a time.
bool isDateFormat(QStringView code);

// The format code of a built-in date or time format id of .xlsx, or empty.
QString builtinDateFormat(int id);

// A date serial (days since 1899-12-30 in the 1900 system, since 1904-01-01
// in the 1904 system) rendered by a number-format code.
QString dateText(double serial, QStringView code, bool date1904 = false);

} // namespace qm::celltext
