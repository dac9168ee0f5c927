#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// Reads a delimited text file or one sheet of a workbook into memory when it
// is made, and hands out rows as lists of text fields by row number (row 1
// is the heading row). The whole text is held once, in one string, with the
// place of every row; a row is split only when it is asked for.
class CSheetReader
{
public:
    // Workbook rows are stored as their cells in quotes joined by this, so
    // that one splitting rule serves both kinds of source.
    static inline const QString kSpreadsheetSeparator = QStringLiteral(",;.?");

    // Opens the source, reads all of it and closes it. A failure is shown to
    // the user in a message box with the library's own text; the reader is
    // then empty and isOpen() is false.
    CSheetReader(const QString& filePath, const QString& sheetOrSeparator, bool spreadsheetMode);

    // Clears fields and fills them with the fields of the row (1-based; 0:
    // the row after the last one read). False, with lastError(), past the
    // last row.
    bool readRow(QStringList& fields, int row = 0);

    bool isOpen() const { return m_open; }
    bool spreadsheetMode() const { return m_spreadsheetMode; }
    const QString& filePath() const { return m_filePath; }
    // The caller's sheet name with "$" appended, in spreadsheet mode.
    const QString& sheetName() const { return m_sheetName; }
    const QString& separator() const { return m_separator; }
    const QStringList& headingNames() const { return m_headingNames; }
    int totalRows() const { return int(m_rows.size()); }
    int currentRow() const { return m_currentRow; }
    const QString& lastError() const { return m_lastError; }

    // The text of one row before it is split; for tests and measurements.
    QStringView rowText(int row) const;
    // Characters held for all rows.
    qsizetype textSize() const { return m_text.size(); }

    // The splitting rule on its own.
    static QStringList splitRow(QStringView row, QStringView separator);

private:
    struct RowSpan
    {
        qsizetype start;
        qsizetype length;
    };

    bool openTextFile();
    bool openSheet();
    void fail(const QString& error);

    bool m_spreadsheetMode;
    QString m_filePath;
    QString m_sheetName;
    QString m_separator;
    QString m_text;
    std::vector<RowSpan> m_rows;
    QStringList m_headingNames;
    int m_currentRow = 1;
    QString m_lastError;
    bool m_open = false;
};
