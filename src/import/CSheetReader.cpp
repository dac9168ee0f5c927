/*
 * Loads a text file or a workbook sheet into one string, m_text, with a span in m_rows for each
 * row. The constructor does all the reading through openTextFile() or openSheet(), then splits row
 * 1 into the heading names. Later calls only cut rows out of that string, so the spans hold only
 * while m_text stays unchanged.
 */
#include "CSheetReader.h"

#include "ImportText.h"
#include "SheetProcess.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Bounds on what an untrusted file may make the reader hold.
constexpr qint64 kMaxTextFileBytes = 256LL << 20;
// Counted in UTF-16 units of two bytes, so this limit comes to 256 MiB of memory.
constexpr qsizetype kMaxSheetChars = 128LL << 20;

} // namespace

CSheetReader::CSheetReader(const QString& filePath, const QString& sheetOrSeparator, bool spreadsheetMode)
    : CSheetReader(filePath, sheetOrSeparator, spreadsheetMode, Options {})
{
}

CSheetReader::CSheetReader(
    const QString& filePath, const QString& sheetOrSeparator, bool spreadsheetMode, const Options& options)
    : m_spreadsheetMode(spreadsheetMode), m_filePath(filePath)
{
    if (spreadsheetMode) {
        // "Sheet1" is kept as "Sheet1$"; openSheet() takes the last character off again before it
        // asks for the sheet.
        m_sheetName = sheetOrSeparator + u'$';
        m_separator = kSpreadsheetSeparator;
        m_rowSeparator = QStringLiteral(",");
        m_open = openSheet(options);
    } else {
        m_separator = sheetOrSeparator;
        m_rowSeparator = m_separator;
        m_open = openTextFile(options);
    }
    if (!m_open) {
        // A workbook can fail after some rows have arrived, so whatever was gathered is dropped.
        m_text.clear();
        m_rows.clear();
        m_headingNames.clear();
    } else if (!m_rows.empty()) {
        // Goes past readRow(), so m_currentRow stays 1 and the first readRow() without a number
        // returns the heading row.
        m_headingNames = splitRow(rowText(1), m_rowSeparator);
    }
}

void CSheetReader::fail(const QString& error)
{
    m_lastError = error.isEmpty() ? qm::importtext::kNotAWorkbook : error;
}

bool CSheetReader::openTextFile(const Options& options)
{
    QFile file(m_filePath);
    // A pipe or a device would keep the open waiting for a writer.
    const QFileInfo info(m_filePath);
    if (info.exists() && !info.isFile()) {
        fail(qm::importtext::kNotAFile);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail(file.errorString());
        return false;
    }
    if (file.size() > kMaxTextFileBytes) {
        fail(qm::importtext::kFileTooLarge);
        return false;
    }
    // Mapped rather than read, so that only the decoded text is held.
    QByteArray bytes;
    // An empty file, or one that cannot be mapped, is read instead. The one byte beyond the limit
    // lets the next test tell a file that is too large from one that just fits.
    if (uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr)
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size());
    else
        bytes = file.read(kMaxTextFileBytes + 1);
    if (bytes.size() > kMaxTextFileBytes) {
        fail(qm::importtext::kFileTooLarge);
        return false;
    }
    // After a mapping, bytes only borrows memory that belongs to file, so it must not be kept
    // beyond this function.
    m_text = qm::import::decodeText(bytes, options.encoding, &m_encoding);
    file.close();
    m_rows = qm::delimited::recordSpans(m_text, m_rowSeparator);
    return true;
}

bool CSheetReader::openSheet(const Options& options)
{
    const QString sheet = m_sheetName.chopped(1);
    QString error;
    // Rows are joined without line ends, as the spans alone part them. The cells a and b,c as the
    // first row give a,"b,c" with the span 0, 7, and the next row starts at 7. The size is tested
    // after the row is added.
    const auto addRow = [this](const QStringList& cells) {
        const qsizetype start = m_text.size();
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                m_text += m_rowSeparator;
            m_text += qm::delimited::quoted(cells[i], m_rowSeparator);
        }
        m_rows.push_back({ start, m_text.size() - start });
        return m_text.size() <= kMaxSheetChars;
    };
    qm::sheetprocess::Options isolation;
    isolation.waiting = options.waiting;
    if (!qm::sheetprocess::readSheet(m_filePath, sheet, addRow, &error, isolation)) {
        fail(error);
        return false;
    }
    m_text.squeeze();
    return true;
}

QStringView CSheetReader::rowText(int row) const
{
    if (row < 1 || row > int(m_rows.size()))
        return QStringView();
    const qm::delimited::Span& span = m_rows[std::size_t(row - 1)];
    return QStringView(m_text).mid(span.start, span.length);
}

// Reading row 5 sets the current row to 6, which a call with 0 reads next. A failed call leaves
// that position alone and fields empty.
bool CSheetReader::readRow(QStringList& fields, int row)
{
    fields.clear();
    if (row == 0)
        row = m_currentRow;
    if (row < 1 || row > int(m_rows.size())) {
        m_lastError = qm::importtext::kRowOutOfRange;
        return false;
    }
    fields = splitRow(rowText(row), m_rowSeparator);
    m_currentRow = row + 1;
    return true;
}

QStringList CSheetReader::splitRow(QStringView row, QStringView separator)
{
    return qm::delimited::splitRecord(row, separator);
}
