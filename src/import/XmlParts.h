#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <utility>

// Cells that liborcus 0.17 reads wrongly, taken from the workbook's XML
// directly: inline strings of .xlsx (orcus leaves them empty) and the shown
// text of .ods date and time cells (orcus loses their number format).
namespace qm::xmlparts {

using CellPos = std::pair<int, int>; // row, column, from 0
using CellTexts = std::map<CellPos, QString>;

// The sum of the uncompressed sizes that a zip archive declares, or 0 when
// its directory cannot be read (the zip reader then reports the damage).
// A zip64 archive counts as UINT64_MAX.
std::uint64_t zipDeclaredSize(const QByteArray& zip);

// The inline-string cells of the named sheet of an .xlsx.
CellTexts xlsxInlineStrings(const QByteArray& zip, const QString& sheetName);

// The shown text of the date and time cells of the named table of an .ods.
CellTexts odsDateTexts(const QByteArray& zip, const QString& tableName);

} // namespace qm::xmlparts
