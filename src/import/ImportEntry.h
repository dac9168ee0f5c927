#pragma once

#include <QString>
#include <QStringList>
#include <array>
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

inline const QString kCsvSourceLabel = QStringLiteral("a CSV file");
inline const QString kExcelSourceLabel = QStringLiteral("an Excel file");

// What the user chose as the source: the kind, the file, and the separator
// text (CSV) or the sheet name (Excel).
struct ImportSource
{
    SourceKind kind = SourceKind::ExcelFile;
    QString filePath;
    QString text;
};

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

// Steps 3 to 5 of Load: opens the source and reads its heading row. Shows
// the refusals itself (the reader shows its own failures); on EmptySheetName
// the dialog puts the focus on the sheet edit. The headings come back trimmed.
std::optional<QStringList> loadHeadings(const ImportSource& source, LoadFailure* failure = nullptr);

// The phone rules: trimmed, ".0" of a number cell restored to the leading
// zero, then the local-to-international translation. No length limit.
QString normalizePhone(const QString& cell, bool translate, const QString& countryCode);

// One data row (row r of the source, r >= 2) as an entry, limits applied.
ImportEntry convertRow(const QStringList& fields, int row, const ImportMapping& mapping);

// Every data row of an open reader, row 2 on, consecutive duplicates dropped.
std::vector<ImportEntry> convertRows(CSheetReader& reader, const ImportMapping& mapping);

// Opens a new reader on the source (sheet name trimmed) and converts it.
std::vector<ImportEntry> importEntries(const ImportSource& source, const ImportMapping& mapping);

// The six Extra headings handed back with the entries: the displayed text of
// each Extra combo, trimmed.
std::array<QString, ImportEntry::kExtraCount> extraHeadings(const QStringList& headings, const ImportMapping& mapping);

// text cut to at most limit characters, never inside a surrogate pair.
QString limited(const QString& text, qsizetype limit);

} // namespace qm::import
