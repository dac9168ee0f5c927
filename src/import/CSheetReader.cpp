#include "CSheetReader.h"

#include "ImportText.h"
#include "WorkbookReader.h"
#include "base/CodePage.h"
#include "base/MessageBox.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Bounds on what an untrusted text file may make the reader hold.
constexpr qint64 kMaxTextFileBytes = 256LL << 20;
constexpr qsizetype kMaxSheetChars = 128LL << 20;

} // namespace

CSheetReader::CSheetReader(const QString& filePath, const QString& sheetOrSeparator, bool spreadsheetMode)
    : m_spreadsheetMode(spreadsheetMode), m_filePath(filePath)
{
    if (spreadsheetMode) {
        m_sheetName = sheetOrSeparator + u'$';
        m_separator = kSpreadsheetSeparator;
        m_open = openSheet();
    } else {
        m_separator = sheetOrSeparator;
        m_open = openTextFile();
    }
    if (!m_open) {
        m_text.clear();
        m_rows.clear();
        m_headingNames.clear();
    } else if (!m_rows.empty()) {
        m_headingNames = splitRow(rowText(1), m_separator);
    }
}

void CSheetReader::fail(const QString& error)
{
    m_lastError = error.isEmpty() ? qm::importtext::kNotAWorkbook : error;
    qm::messageBox(m_lastError, qm::MB_OK | qm::MB_ICONSTOP);
}

bool CSheetReader::openTextFile()
{
    QFile file(m_filePath);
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
    if (uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr)
        bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size());
    else
        bytes = file.read(kMaxTextFileBytes + 1);
    if (bytes.size() > kMaxTextFileBytes) {
        fail(qm::importtext::kFileTooLarge);
        return false;
    }

    // Text that is valid UTF-8 is read as UTF-8; anything else was written
    // in the 8-bit code page, where every byte is a character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    m_text = utf8.decode(bytes);
    if (utf8.hasError())
        m_text = qm::codepage::decode(bytes);
    else if (m_text.startsWith(QChar(0xfeff)))
        m_text.remove(0, 1);
    file.close();

    qsizetype start = 0;
    while (start < m_text.size()) {
        qsizetype end = m_text.indexOf(u'\n', start);
        if (end < 0)
            end = m_text.size();
        qsizetype length = end - start;
        if (end < m_text.size() && length > 0 && m_text[end - 1] == u'\r')
            --length;
        m_rows.push_back({ start, length });
        start = end + 1;
    }
    return true;
}

bool CSheetReader::openSheet()
{
    const QString sheet = m_sheetName.chopped(1);
    QString error;
    const auto addRow = [this](const QStringList& cells) {
        const qsizetype start = m_text.size();
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                m_text += m_separator;
            m_text += u'"';
            m_text += cells[i];
            m_text += u'"';
        }
        m_rows.push_back({ start, m_text.size() - start });
        return m_text.size() <= kMaxSheetChars;
    };
    if (!qm::workbook::readSheet(m_filePath, sheet, addRow, &error)) {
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
    const RowSpan& span = m_rows[std::size_t(row - 1)];
    return QStringView(m_text).mid(span.start, span.length);
}

bool CSheetReader::readRow(QStringList& fields, int row)
{
    fields.clear();
    if (row == 0)
        row = m_currentRow;
    if (row < 1 || row > int(m_rows.size())) {
        m_lastError = qm::importtext::kRowOutOfRange;
        return false;
    }
    fields = splitRow(rowText(row), m_separator);
    m_currentRow = row + 1;
    return true;
}

QStringList CSheetReader::splitRow(QStringView row, QStringView separator)
{
    QStringList fields;
    // An empty separator occurs everywhere and nowhere: the row is one field.
    if (!separator.isEmpty()) {
        const QString quoted = u'"' + separator.toString() + u'"';
        const bool quotedSplit = row.contains(quoted);
        const QStringView at = quotedSplit ? QStringView(quoted) : separator;
        if (quotedSplit || row.contains(separator)) {
            qsizetype start = 0;
            for (qsizetype found; (found = row.indexOf(at, start)) >= 0; start = found + at.size())
                fields.append(row.mid(start, found - start).toString());
            fields.append(row.mid(start).toString());
            if (quotedSplit) {
                if (!fields.front().isEmpty())
                    fields.front().remove(0, 1);
                if (!fields.back().isEmpty())
                    fields.back().chop(1);
            }
            return fields;
        }
    }
    if (row.size() >= 2 && row.startsWith(u'"') && row.endsWith(u'"'))
        row = row.mid(1, row.size() - 2);
    fields.append(row.toString());
    return fields;
}
