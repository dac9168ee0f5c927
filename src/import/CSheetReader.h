#pragma once

#include "import/DelimitedText.h"
#include "import/TextEncoding.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

// Reads a delimited text file or one sheet of a workbook into memory when it
// is made, and hands out rows as lists of text fields by row number (row 1
// is the heading row). The whole text is held once, in one string, with the
// place of every row; a row is split only when it is asked for.
//
// Text files are read by the rules of RFC 4180 with the caller's separator
// string, so a row may span lines. Workbooks are read in the sheet reader
// process (SheetProcess.h); their cells are held as a row of quoted fields.
// The reader shows nothing: a failure leaves it empty, with lastError().
class CSheetReader
{
public:
    // The separator of a workbook row, as it always was.
    static inline const QString kSpreadsheetSeparator = QStringLiteral(",;.?");

    struct Options
    {
        // How a text file is decoded.
        qm::import::TextEncoding encoding = qm::import::TextEncoding::Automatic;
        // Called now and then while a workbook is read.
        std::function<void()> waiting;
    };

    // Opens the source, reads all of it and closes it. On failure isOpen()
    // is false and lastError() holds the system's or the library's text.
    CSheetReader(const QString& filePath, const QString& sheetOrSeparator, bool spreadsheetMode);
    CSheetReader(
        const QString& filePath, const QString& sheetOrSeparator, bool spreadsheetMode, const Options& options);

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
    // The encoding a text file was read in.
    qm::import::TextEncoding encoding() const { return m_encoding; }
    const QStringList& headingNames() const { return m_headingNames; }
    int totalRows() const { return int(m_rows.size()); }
    int currentRow() const { return m_currentRow; }
    const QString& lastError() const { return m_lastError; }

    // The text of one row before it is split; for tests and measurements.
    QStringView rowText(int row) const;
    // Characters held for all rows.
    qsizetype textSize() const { return m_text.size(); }

    // The splitting rule on its own: one record of delimited text.
    static QStringList splitRow(QStringView row, QStringView separator);

private:
    bool openTextFile(const Options& options);
    bool openSheet(const Options& options);
    void fail(const QString& error);

    bool m_spreadsheetMode;
    QString m_filePath;
    QString m_sheetName;
    QString m_separator;
    // What the held rows are split at: the separator of a text file; a
    // comma for workbook rows, whose cells are quoted where they need it.
    QString m_rowSeparator;
    qm::import::TextEncoding m_encoding = qm::import::TextEncoding::Automatic;
    QString m_text;
    std::vector<qm::delimited::Span> m_rows;
    QStringList m_headingNames;
    int m_currentRow = 1;
    QString m_lastError;
    bool m_open = false;
};
