/*
 * Turns the rows of a delimited file or a worksheet into contact entries. The heading row is read
 * first to fill the column lists; the selections made from them come back as an ImportMapping, by
 * which unlimitedEntry converts each data row. convertRow then cuts the result to the field
 * limits, while convertAllRows keeps it whole beside its source fields. Rows count from 1, with
 * the headings in row 1 and data from row 2. Nothing is remembered between calls, so the mapping
 * must belong to the same headings as the rows it is applied to.
 */
#include "ImportEntry.h"

#include "CSheetReader.h"
#include "ImportText.h"

#include <algorithm>

namespace qm::import {

QString defaultSourceText(SourceKind kind)
{
    // A worksheet has no default name, and loadHeadings refuses an Excel source until one is
    // given.
    return kind == SourceKind::CsvFile ? QStringLiteral(",") : QString();
}

QString sourceTextLabel(SourceKind kind)
{
    return kind == SourceKind::CsvFile ? importtext::kCsvSeparatorLabel : importtext::kSheetNameLabel;
}

// Blank and repeated headings keep their entries, because an entry's position is what identifies
// its column. With headings Name and Mobile, Mobile is index 2 in nameEntries but index 1 in
// phoneEntries, which has no leading entry.
ColumnChoices columnChoices(const QStringList& headings)
{
    ColumnChoices choices;
    choices.nameEntries.append(importtext::kNoneEntry);
    choices.clientIdEntries.append(QString());
    for (const QString& heading : headings) {
        const QString trimmed = heading.trimmed();
        choices.nameEntries.append(trimmed);
        choices.clientIdEntries.append(trimmed);
        choices.phoneEntries.append(trimmed);
    }
    return choices;
}

// A name index of 0 passes, since names are then generated; only -1 blocks. The client id and
// Extra choices are not asked for, because an unselected one simply adds nothing to the entry.
bool canImport(const ImportMapping& mapping)
{
    return mapping.nameIndex >= 0 && mapping.surnameIndex >= 0 && mapping.phoneIndex >= 0;
}

CSheetReader openSource(const ImportSource& source, const std::function<void()>& waiting)
{
    const bool spreadsheet = source.kind == SourceKind::ExcelFile;
    CSheetReader::Options options;
    options.encoding = source.encoding;
    options.waiting = waiting;
    // Only a sheet name is trimmed: a separator may itself be a space or a tab, and trimming would
    // leave it empty.
    return CSheetReader(source.filePath, spreadsheet ? source.text.trimmed() : source.text, spreadsheet, options);
}

std::optional<QStringList> loadHeadings(
    const ImportSource& source, LoadFailure* failure, QString* message, const std::function<void()>& waiting)
{
    const bool spreadsheet = source.kind == SourceKind::ExcelFile;
    // Both out parameters are optional, so each is tested before it is written. On success
    // *failure becomes None, but *message keeps whatever it held.
    auto fail = [&](LoadFailure why, const QString& text) -> std::optional<QStringList> {
        if (failure)
            *failure = why;
        if (message)
            *message = text;
        return std::nullopt;
    };
    // Checked before the source is opened, so a missing sheet name is reported as such and not as
    // a read error.
    if (spreadsheet && source.text.trimmed().isEmpty())
        return fail(LoadFailure::EmptySheetName, importtext::kNoSheetName);

    CSheetReader reader = openSource(source, waiting);
    if (!reader.isOpen())
        return fail(LoadFailure::Unreadable, reader.lastError());
    QStringList fields;
    if (!reader.readRow(fields, 1) || fields.isEmpty())
        return fail(LoadFailure::NoHeadings, spreadsheet ? importtext::kNoSheetHeadings : importtext::kNoTextHeadings);
    for (QString& field : fields)
        field = field.trimmed();
    if (failure)
        *failure = LoadFailure::None;
    return fields;
}

namespace {

// "+61 412 345 678", "(02) 9876-5432", "+44 (0)20 7946 0000": the marks
// between digit groups dropped, but only when what is left is plainly a
// number, so that anything else is refused as it was written.
QString withoutDigitGroupMarks(const QString& phone)
{
    QString digits = phone;
    // The trunk zero in brackets is not dialled after a country code.
    if (digits.startsWith(u'+'))
        digits.remove(QStringLiteral("(0)"));
    digits.removeIf([](QChar c) {
        return c == u' ' || c == QChar(0xa0) || c == u'-' || c == u'.' || c == u'/' || c == u'(' || c == u')';
    });
    // The plus is left out of the digit test but stays in the result. An empty text gives an empty
    // view, which the minimum length then rejects.
    const QStringView number = QStringView(digits).sliced(digits.startsWith(u'+') ? 1 : 0);
    constexpr qsizetype kFewestDigits = 5;
    // Only ASCII digits count, not those of other scripts. "12-34" leaves four digits, one too
    // few, so it comes back with its dash.
    const bool plainNumber = number.size() >= kFewestDigits
        && std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return plainNumber ? digits : phone;
}

} // namespace

// The order of steps matters: the ".0" must go before dots are dropped, or "412345678.0" would
// turn into 4123456780. Done in this order with +61 it becomes "0412345678" and then
// "+61412345678".
QString normalizePhone(const QString& cell, bool translate, const QString& countryCode)
{
    QString phone = cell.trimmed();
    // A number cell reads as "412345678.0": its leading zero was lost.
    if (phone.size() > 2 && phone.endsWith(QStringLiteral(".0")))
        phone = u'0' + phone.chopped(2);
    phone = withoutDigitGroupMarks(phone);
    // An empty phone stays empty; without this test it would become a lone plus.
    if (translate && !phone.isEmpty()) {
        // "00" is how most of the world dials out: "0049 171..." is +49 171...,
        // not a local number of the chosen country.
        if (phone.startsWith(QStringLiteral("00")))
            phone.replace(0, 2, u'+');
        else if (phone.startsWith(u'0'))
            phone = countryCode + phone.mid(1);
        // Covers numbers written with the country code but no plus, "61412345678" for instance,
        // and a countryCode given without one.
        if (!phone.startsWith(u'+'))
            phone.prepend(u'+');
    }
    return phone;
}

QString limited(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype size = limit;
    // If the last unit kept is the first half of a pair, it goes too, so the result can be one
    // shorter than the limit: a pair at positions 79 and 80 with limit 80 leaves 79 units.
    if (size > 0 && text[size - 1].isHighSurrogate())
        --size;
    return text.left(size);
}

ImportEntry unlimitedEntry(const QStringList& fields, int row, const ImportMapping& mapping)
{
    const qsizetype n = fields.size();
    // A row may have fewer fields than there are headings; a column it lacks, or a negative index,
    // reads as an empty text.
    auto field = [&](int index) { return index >= 0 && index < n ? fields[index] : QString(); };

    ImportEntry entry;
    // Covers both "none" (0) and no selection (-1). The number counts data rows, so row 2 gets 1.
    if (mapping.nameIndex <= 0) {
        entry.Name = importtext::kGeneratedName.arg(row - 1);
    } else {
        entry.Name = field(mapping.nameIndex - 1);
        const int surname = mapping.surnameIndex - 1;
        // Surname and client id are added only when the row has that column. "Ann", "Lee" and "17"
        // make "Ann Lee (17)"; the trim before each step keeps stray blanks from widening the gap.
        if (surname >= 0 && surname < n)
            entry.Name = entry.Name.trimmed() + u' ' + fields[surname];
        const int clientId = mapping.clientIdIndex - 1;
        if (clientId >= 0 && clientId < n)
            entry.Name = entry.Name.trimmed() + QStringLiteral(" (") + fields[clientId] + u')';
    }
    // No 1 is subtracted here, unlike the other columns, because the phone list starts directly
    // with the first heading.
    entry.Phone = normalizePhone(field(mapping.phoneIndex), mapping.translate, mapping.countryCode);
    for (int i = 0; i < ImportEntry::kExtraCount; ++i)
        entry.Extra[std::size_t(i)] = field(mapping.extraIndex[std::size_t(i)] - 1);
    entry.SMS = mapping.sms;
    entry.Media = mapping.media;
    return entry;
}

ImportEntry convertRow(const QStringList& fields, int row, const ImportMapping& mapping)
{
    ImportEntry entry = unlimitedEntry(fields, row, mapping);
    // The limit applies to the joined name, so a long first name can push out the surname or
    // client id.
    entry.Name = limited(entry.Name, ImportEntry::kNameLimit);
    entry.Phone = limited(entry.Phone, ImportEntry::kPhoneLimit);
    for (QString& extra : entry.Extra)
        extra = limited(extra, ImportEntry::kExtraLimit);
    return entry;
}

std::vector<ImportEntry> convertRows(CSheetReader& reader, const ImportMapping& mapping)
{
    std::vector<ImportEntry> entries;
    QStringList fields;
    for (int row = 2; reader.readRow(fields, row); ++row) {
        ImportEntry entry = convertRow(fields, row, mapping);
        // Compared after cutting and only with the last entry kept: rows A, A, B, A give A, B, A,
        // and rows that differ only beyond a limit count as equal.
        if (!entries.empty() && entries.back() == entry)
            continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<ImportEntry> importEntries(const ImportSource& source, const ImportMapping& mapping)
{
    CSheetReader reader = openSource(source);
    return convertRows(reader, mapping);
}

std::vector<ConvertedRow> convertAllRows(CSheetReader& reader, const ImportMapping& mapping)
{
    std::vector<ConvertedRow> rows;
    QStringList fields;
    for (int row = 2; reader.readRow(fields, row); ++row) {
        ConvertedRow converted;
        converted.row = row;
        converted.entry = unlimitedEntry(fields, row, mapping);
        // Copied, not moved, as fields is handed to readRow again for the next row.
        converted.fields = fields;
        rows.push_back(std::move(converted));
    }
    return rows;
}

std::array<QString, ImportEntry::kExtraCount> extraHeadings(const QStringList& headings, const ImportMapping& mapping)
{
    std::array<QString, ImportEntry::kExtraCount> result;
    for (int i = 0; i < ImportEntry::kExtraCount; ++i) {
        const int column = mapping.extraIndex[std::size_t(i)] - 1;
        // An Extra without a column keeps an empty heading, so the six positions still match
        // ImportEntry::Extra.
        if (column >= 0 && column < headings.size())
            result[std::size_t(i)] = headings[column].trimmed();
    }
    return result;
}

} // namespace qm::import
