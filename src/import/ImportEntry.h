#pragma once

#include "base/UiText.h"
#include "import/TextEncoding.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class CSheetReader;

// One accepted data row of an import, in the shape of a contact.
struct ImportEntry
{
    static constexpr int kExtraCount = 6;
    static constexpr qsizetype kNameLimit = 80;
    static constexpr qsizetype kPhoneLimit = 20;
    static constexpr qsizetype kExtraLimit = 40;

    QString Name;
    QString Phone;
    bool SMS = true;
    bool Media = true;
    std::array<QString, kExtraCount> Extra;

    bool operator==(const ImportEntry&) const = default;
};

namespace qm::import {

// The entries of "Import from:", sorted, as the dialog lists them.
enum class SourceKind { CsvFile = 0, ExcelFile = 1 };

inline constexpr qm::UiText kCsvSourceLabel { "ImportEntry", QT_TRANSLATE_NOOP("ImportEntry", "a CSV file") };
inline constexpr qm::UiText kExcelSourceLabel { "ImportEntry", QT_TRANSLATE_NOOP("ImportEntry", "an Excel file") };

// What the user chose as the source: the kind, the file, the separator
// text (CSV) or the sheet name (Excel), and how a text file is decoded.
struct ImportSource
{
    SourceKind kind = SourceKind::ExcelFile;
    QString filePath;
    QString text;
    TextEncoding encoding = TextEncoding::Automatic;
};

// A reader on the source (the sheet name trimmed); waiting is called now and
// then while a workbook is read.
CSheetReader openSource(const ImportSource& source, const std::function<void()>& waiting = {});

// The text the source switch puts into the separator or sheet edit, and the
// label beside it.
QString defaultSourceText(SourceKind kind);
QString sourceTextLabel(SourceKind kind);

// The dialog's choices as the indexes of its combos (-1: no selection). The
// name and surname combos start with "<<none>>" and the client id and Extra
// combos with an empty entry, so index 0 there maps no column; the phone
// combo has no such entry.
struct ImportMapping
{
    int nameIndex = -1;
    int surnameIndex = -1;
    int clientIdIndex = -1;
    int phoneIndex = -1;
    std::array<int, ImportEntry::kExtraCount> extraIndex { -1, -1, -1, -1, -1, -1 };
    bool sms = true;
    bool media = true;
    bool translate = true;
    QString countryCode = QStringLiteral("+61");
};

// The lists the ten combos get after a Load, from the trimmed headings.
struct ColumnChoices
{
    QStringList nameEntries; // also the surname combo
    QStringList clientIdEntries; // also the six Extra combos
    QStringList phoneEntries;
};
ColumnChoices columnChoices(const QStringList& headings);

// Whether "&Import the Contacts" may be enabled for these combo selections.
bool canImport(const ImportMapping& mapping);

enum class LoadFailure { None, EmptySheetName, NoHeadings, Unreadable };

// Steps 3 to 5 of Load: opens the source and reads its heading row. A
// refusal comes back as *failure and the message to show (with the stop
// icon) as *message, the reader's own text when the source cannot be read;
// on EmptySheetName the dialog puts the focus on the sheet edit. The
// headings come back trimmed.
std::optional<QStringList> loadHeadings(const ImportSource& source, LoadFailure* failure = nullptr,
    QString* message = nullptr, const std::function<void()>& waiting = {});

// The phone rules: trimmed, ".0" of a number cell restored to the leading
// zero, the blanks, dashes, dots, slashes and brackets that people write
// between digit groups dropped (and a "(0)" after a country code) when what
// is left is a number, then the local-to-international translation (where
// "00" is the international prefix, not a local zero). No length limit.
QString normalizePhone(const QString& cell, bool translate, const QString& countryCode);

// One data row (row r of the source, r >= 2) as an entry, limits applied.
ImportEntry convertRow(const QStringList& fields, int row, const ImportMapping& mapping);
// The same without the limits: the import refuses a value that does not
// fit rather than cut it.
ImportEntry unlimitedEntry(const QStringList& fields, int row, const ImportMapping& mapping);

// Every data row of an open reader, row 2 on, consecutive duplicates dropped.
std::vector<ImportEntry> convertRows(CSheetReader& reader, const ImportMapping& mapping);

// Opens a new reader on the source (sheet name trimmed) and converts it.
std::vector<ImportEntry> importEntries(const ImportSource& source, const ImportMapping& mapping);

// One data row as converted, without limits, with its row number and the
// fields it came from.
struct ConvertedRow
{
    int row = 0;
    QStringList fields;
    ImportEntry entry;
};

// Every data row of an open reader, row 2 on; nothing is dropped or cut.
std::vector<ConvertedRow> convertAllRows(CSheetReader& reader, const ImportMapping& mapping);

// The six Extra headings handed back with the entries: the displayed text of
// each Extra combo, trimmed.
std::array<QString, ImportEntry::kExtraCount> extraHeadings(const QStringList& headings, const ImportMapping& mapping);

// text cut to at most limit characters, never inside a surrogate pair.
QString limited(const QString& text, qsizetype limit);

} // namespace qm::import
