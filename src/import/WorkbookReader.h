#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Reads one sheet of a workbook (.xlsx and .ods through liborcus, legacy .xls
// through libfreexl) as rows of cell texts. The kind of file is decided by
// its content; the name only decides which library explains a file that is
// no workbook at all, so that the user sees that library's own error text.
//
// The libraries trust their input more than a damaged file deserves, so the
// program never calls this itself: the sheet reader process does
// (SheetProcess.h), under limits of memory and time.
namespace qm::workbook {

enum class Kind { Unknown, Zip, Ole };

Kind sniff(QByteArrayView head);

// Called with every row of the sheet, row 1 first; returning false stops the
// read as too large.
using RowSink = std::function<bool(const QStringList& cells)>;

// False with the error text when the file, the workbook or the sheet cannot
// be read. A sheet without cells gives no rows and succeeds.
bool readSheet(const QString& path, const QString& sheetName, const RowSink& sink, QString* error);

// The names of the workbook's sheets, in workbook order.
bool listSheets(const QString& path, QStringList* names, QString* error);

// The explanation libfreexl's documentation gives for one of its codes.
QString freexlErrorText(int code);

} // namespace qm::workbook
