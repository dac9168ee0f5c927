/*
 * Turns one sheet of a workbook into rows of text for the caller's sink, or lists the sheet names.
 * Both public calls go through withWorkbook, which checks the size and the leading bytes and then
 * takes one of two paths: an OLE file is opened again by its path through libfreexl, the rest goes
 * as bytes to liborcus. The orcus path loads the whole document, lays the cell texts found by
 * XmlParts over it and converts the other cells through OrcusSheet. A failure is a false return
 * with *error set; rows the sink has already taken are not called back.
 */
#include "WorkbookReader.h"

#include "CellText.h"
#include "ImportText.h"
#include "XmlParts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <freexl.h>
#include <ixion/address.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/model_context.hpp>
#include <memory>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <orcus/zip_archive.hpp>

namespace qm::workbook {

namespace {

// Untrusted files: a bound on what a workbook may make us hold.
constexpr qint64 kMaxFileBytes = 256LL << 20;
// Compared with the sizes the zip directory declares, because an archive well under the file limit
// can still expand far beyond it.
constexpr std::uint64_t kMaxUnzippedBytes = 512ULL << 20;
// Counts the whole rectangle of used cells, the empty ones inside it too, since each becomes a
// string in its row. 20,000 rows of 1,000 columns just pass; one row more does not.
constexpr qint64 kMaxCells = 20'000'000;

// The literal also ends in a NUL, so sniff passes the length 4 itself rather than using sizeof.
const char kZipMagic[] = "PK\x03\x04";
// Unsigned, because values from 0x80 up do not fit a braced array of char where char is signed.
const unsigned char kOleMagic[] = { 0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1 };

// The sheet named as typed, or else one whose name differs only in case.
template<typename NameAt> int findSheet(int count, const QString& wanted, NameAt nameAt)
{
    // Two full passes, so that an exact match late in the workbook beats an earlier one in another
    // case: with the sheets "DATA" and "Data", asking for "Data" gives 1, not 0.
    for (int i = 0; i < count; ++i) {
        if (nameAt(i) == wanted)
            return i;
    }
    for (int i = 0; i < count; ++i) {
        if (nameAt(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    // Callers take a negative index for "no such sheet" and must test it before using it.
    return -1;
}

// One sheet of a loaded orcus document, read cell by cell as text. It holds references into the
// document, so it must not outlive the step that withOrcusDocument runs.
class OrcusSheet
{
public:
    // index must be a sheet the document has, as the pointer from get_sheet is dereferenced at
    // once. The date origin is read here once for all cells: the same serial number means a day
    // 1,462 days later in a workbook that counts from 1904 than in one that counts from 1900.
    OrcusSheet(const orcus::spreadsheet::document& doc, orcus::spreadsheet::sheet_t index, bool xlsx)
        : m_doc(doc)
        , m_sheet(*doc.get_sheet(index))
        , m_index(index)
        , m_xlsx(xlsx)
        , m_date1904(doc.get_origin_date().year == 1904)
    {
    }

    // Row and column count from 0. An empty cell, or one of a type not named here, gives an empty
    // string, so that the cells after it keep their columns.
    QString cellText(int row, int column) const
    {
        const auto cell = m_doc.get_model_context().get_cell_access(ixion::abs_address_t(m_index, row, column));
        switch (cell.get_value_type()) {
        case ixion::cell_value_t::string: {
            // The view need not end in a NUL, so its length goes along with the pointer; the other
            // orcus strings here are converted the same way.
            const std::string_view text = cell.get_string_value();
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        }
        case ixion::cell_value_t::numeric: {
            const double value = cell.get_numeric_value();
            // Only .xlsx numbers are tried as dates. For .ods the number format is lost in orcus,
            // and readOrcus takes those cells from the XML without asking this method.
            const QString code = m_xlsx ? dateFormatCode(row, column) : QString();
            return code.isEmpty() ? celltext::numberText(value) : celltext::dateText(value, code, m_date1904);
        }
        case ixion::cell_value_t::boolean:
            return cell.get_numeric_value() != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        default:
            return QString();
        }
    }

private:
    // In .xlsx the cell format holds the numFmtId; custom codes are found by
    // that id among the workbook's number formats.
    QString dateFormatCode(int row, int column) const
    {
        // The way goes from the cell to its format, from there to the number format id, and from
        // the id to the code. Id 0 is the General format, which is no date, so the search is
        // skipped.
        const auto& styles = m_doc.get_styles();
        const auto* format = styles.get_cell_format(m_sheet.get_cell_format(row, column));
        if (!format || format->number_format == 0)
            return QString();
        const std::size_t id = format->number_format;
        for (std::size_t i = 0; i < styles.get_number_format_count(); ++i) {
            const auto* number = styles.get_number_format(i);
            if (number && number->identifier == id && !number->format_string.empty()) {
                const QString code
                    = QString::fromUtf8(number->format_string.data(), qsizetype(number->format_string.size()));
                // A code defined in the workbook settles the matter either way: if it is no date
                // format, the empty result makes cellText write a plain number, and the built-in
                // ids are not consulted.
                return celltext::isDateFormat(code) ? code : QString();
            }
        }
        // The workbook gives no code for this id, so it is looked up among the ids the file format
        // itself defines, such as 14 for a short date.
        return celltext::builtinDateFormat(int(id));
    }

    const orcus::spreadsheet::document& m_doc;
    const orcus::spreadsheet::sheet& m_sheet;
    orcus::spreadsheet::sheet_t m_index;
    bool m_xlsx;
    bool m_date1904;
};

QString sheetNameAt(const orcus::spreadsheet::document& doc, int index)
{
    const std::string_view name = doc.get_sheet_name(orcus::spreadsheet::sheet_t(index));
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// Runs step with the workbook loaded into doc; the libraries' exceptions
// become the error text.
template<typename Step> bool withOrcusDocument(const QByteArray& data, const QString& path, QString* error, Step step)
{
    // Tested before orcus gets the data, since loading is what unpacks it. An unreadable directory
    // counts as 0 and passes on to the filter, whose error then describes the damage.
    if (xmlparts::zipDeclaredSize(data) > kMaxUnzippedBytes) {
        *error = importtext::kFileTooLarge;
        return false;
    }
    // The block covers step as well, so an exception thrown while cells are converted also ends as
    // an error text. bad_alloc is caught first because it derives from std::exception, whose
    // handler would otherwise take it.
    try {
        orcus::format_t format = orcus::detect(reinterpret_cast<const unsigned char*>(data.constData()), data.size());
        // Detection can also answer with another format or none. The name then chooses, with .xlsx
        // for every ending but .ods, so that one of the two filters runs and gives its own reason
        // for refusing the file.
        if (format != orcus::format_t::xlsx && format != orcus::format_t::ods)
            format = path.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive) ? orcus::format_t::ods
                                                                                : orcus::format_t::xlsx;
        const bool xlsx = format == orcus::format_t::xlsx;

        // The largest sheet .xlsx allows, 1,048,576 rows by 16,384 columns.
        orcus::spreadsheet::document doc(orcus::spreadsheet::range_size_t { 1048576, 16384 });
        orcus::spreadsheet::import_factory factory(doc);
        // A view, not a copy, so data must stay alive until the filter has finished reading.
        const std::string_view stream(data.constData(), std::size_t(data.size()));
        if (xlsx) {
            orcus::orcus_xlsx filter(&factory);
            filter.read_stream(stream);
        } else {
            orcus::orcus_ods filter(&factory);
            filter.read_stream(stream);
        }
        // doc lives only until this returns, so step must copy out whatever it wants to keep.
        return step(doc, xlsx);
    } catch (const std::bad_alloc&) {
        // What a damaged file asks for once the memory limit is reached.
        *error = importtext::kNotAWorkbook;
        return false;
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
        // Some exceptions carry no text; their type then picks the message, so that a failure does
        // not reach the user blank.
        if (error->isEmpty())
            *error = dynamic_cast<const orcus::zip_error*>(&e) ? importtext::kDamagedZip : importtext::kNotAWorkbook;
        return false;
    }
}

// Works out the rectangle that holds the sheet's cells, from orcus and from the XML together, and
// sends it to the sink row by row.
bool readOrcus(
    const QByteArray& data, const QString& path, const QString& sheetName, const RowSink& sink, QString* error)
{
    return withOrcusDocument(data, path, error, [&](const orcus::spreadsheet::document& doc, bool xlsx) {
        const int index = findSheet(int(doc.get_sheet_count()), sheetName, [&](int i) { return sheetNameAt(doc, i); });
        if (index < 0) {
            *error = importtext::kSheetNotFound.arg(sheetName);
            return false;
        }
        // The name as the workbook spells it. The user's spelling may differ in case, and the XML
        // is searched with this one.
        const QString foundName = sheetNameAt(doc, index);
        const xmlparts::CellTexts fixed
            = xlsx ? xmlparts::xlsxInlineStrings(data, foundName) : xmlparts::odsDateTexts(data, foundName);

        const auto range = doc.get_sheet(orcus::spreadsheet::sheet_t(index))->get_data_range();
        // INT_MAX and -1 mean "no cell yet": the first position seen replaces them through min and
        // max. With no valid range and one fixed text at row 4, column 2, the rectangle becomes
        // rows 4 to 4, columns 2 to 2.
        int firstRow = range.valid() && range.first.row >= 0 ? range.first.row : INT_MAX;
        int firstColumn = range.valid() && range.first.column >= 0 ? range.first.column : INT_MAX;
        int lastRow = range.valid() ? range.last.row : -1;
        int lastColumn = range.valid() ? range.last.column : -1;
        // Cells that orcus left empty can lie outside its data range; without this widening their
        // texts would never be visited.
        for (const auto& [pos, text] : fixed) {
            firstRow = std::min(firstRow, pos.first);
            lastRow = std::max(lastRow, pos.first);
            firstColumn = std::min(firstColumn, pos.second);
            lastColumn = std::max(lastColumn, pos.second);
        }
        // Still true only when neither source had a cell, which is a success without rows.
        if (lastRow < firstRow || lastColumn < firstColumn)
            return true;
        // Widened to 64 bits before the multiplication: a full sheet has 17,179,869,184 cells,
        // more than an int holds.
        if (qint64(lastRow - firstRow + 1) * (lastColumn - firstColumn + 1) > kMaxCells) {
            *error = importtext::kSheetTooLarge;
            return false;
        }

        const OrcusSheet sheet(doc, orcus::spreadsheet::sheet_t(index), xlsx);
        QStringList cells;
        // The walk begins at the first used row and column: for cells from C5 to F9 the sink gets
        // five rows of four texts each.
        for (int row = firstRow; row <= lastRow; ++row) {
            cells.clear();
            for (int column = firstColumn; column <= lastColumn; ++column) {
                // The text from the XML wins over whatever orcus holds for the same cell.
                const auto override = fixed.find({ row, column });
                cells.append(override != fixed.end() ? override->second : sheet.cellText(row, column));
            }
            if (!sink(cells)) {
                *error = importtext::kSheetTooLarge;
                return false;
            }
        }
        return true;
    });
}

// Loads the complete workbook to learn its names, so listing has the same size limits and errors
// as reading. The names are appended; the list is not cleared first.
bool listOrcus(const QByteArray& data, const QString& path, QStringList* names, QString* error)
{
    return withOrcusDocument(data, path, error, [&](const orcus::spreadsheet::document& doc, bool) {
        for (int i = 0; i < int(doc.get_sheet_count()); ++i)
            names->append(sheetNameAt(doc, i));
        return true;
    });
}

// Closes the libfreexl handle on every way out of the scope. Pass it by reference, as a copy would
// close the same handle a second time.
struct FreexlHandle
{
    const void* handle = nullptr;
    ~FreexlHandle()
    {
        // libfreexl wants its handle closed even when opening failed.
        if (handle)
            freexl_close(handle);
    }
};

// libfreexl delivers dates and times already written out as text, so no format code or 1904 origin
// is needed here as it is in OrcusSheet. value.type decides which member of the union may be read.
QString freexlCellText(const FreeXL_CellValue& value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return celltext::numberText(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return celltext::numberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
    default:
        return QString();
    }
}

// A name that cannot be read becomes an empty string instead of being left out, so that position i
// in a listing stays sheet i.
QString freexlSheetName(const void* handle, int index)
{
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(index), &name) != FREEXL_OK || !name)
        return QString();
    return QString::fromUtf8(name);
}

// Opens the .xls and tells how many sheets it has.
bool openFreexl(const QString& path, FreexlHandle& xls, int* sheets, QString* error)
{
    int status = freexl_open(QFile::encodeName(path).constData(), &xls.handle);
    // Capped at 65,535 further down, because libfreexl takes the sheet index as an unsigned short
    // and a greater one would wrap round to another sheet.
    unsigned int sheetCount = 0;
    // Runs only after a successful open, so status keeps the first failure for the error text.
    if (status == FREEXL_OK)
        status = freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount);
    if (status != FREEXL_OK) {
        *error = freexlErrorText(status);
        return false;
    }
    *sheets = int(std::min(sheetCount, 65535u));
    return true;
}

bool listFreexl(const QString& path, QStringList* names, QString* error)
{
    FreexlHandle xls;
    int sheets = 0;
    if (!openFreexl(path, xls, &sheets, error))
        return false;
    for (int i = 0; i < sheets; ++i)
        names->append(freexlSheetName(xls.handle, i));
    return true;
}

bool readFreexl(const QString& path, const QString& sheetName, const RowSink& sink, QString* error)
{
    FreexlHandle xls;
    int sheets = 0;
    if (!openFreexl(path, xls, &sheets, error))
        return false;
    const int index = findSheet(sheets, sheetName, [&](int i) { return freexlSheetName(xls.handle, i); });
    if (index < 0) {
        *error = importtext::kSheetNotFound.arg(sheetName);
        return false;
    }
    int status = FREEXL_OK;
    unsigned int rows = 0;
    unsigned short columns = 0;
    // libfreexl reads from whichever sheet is active, so the selection has to come before the
    // dimensions and before any cell.
    if ((status = freexl_select_active_worksheet(xls.handle, static_cast<unsigned short>(index))) != FREEXL_OK
        || (status = freexl_worksheet_dimensions(xls.handle, &rows, &columns)) != FREEXL_OK) {
        *error = freexlErrorText(status);
        return false;
    }
    // The header calls the dimensions last indexes, other builds return
    // counts: one probe past each tells which.
    FreeXL_CellValue value {};
    qint64 rowCount = rows, columnCount = columns;
    // If ten rows are reported as 9, reading row 9 succeeds and the count becomes 10. If they are
    // reported as 10, row 10 is out of range and the count stays.
    if (rows > 0 && columns > 0 && freexl_get_cell_value(xls.handle, rows, 0, &value) == FREEXL_OK)
        ++rowCount;
    if (rows > 0 && columns > 0 && columns < 65535
        && freexl_get_cell_value(xls.handle, 0, columns, &value) == FREEXL_OK)
        ++columnCount;
    // Both factors are 64 bits wide; even 2^32 rows of 65,535 columns multiply without overflow.
    if (rowCount * columnCount > kMaxCells) {
        *error = importtext::kSheetTooLarge;
        return false;
    }
    QStringList cells;
    for (qint64 row = 0; row < rowCount; ++row) {
        cells.clear();
        for (qint64 column = 0; column < columnCount; ++column) {
            // A cell that cannot be read becomes an empty text rather than ending the read, so the
            // cells after it keep their columns.
            const bool ok
                = freexl_get_cell_value(xls.handle, unsigned(row), static_cast<unsigned short>(column), &value)
                == FREEXL_OK;
            cells.append(ok ? freexlCellText(value) : QString());
        }
        if (!sink(cells)) {
            *error = importtext::kSheetTooLarge;
            return false;
        }
    }
    return true;
}

} // namespace

// Judges by the leading bytes alone. A head shorter than a signature does not match it, so an
// empty file is Unknown and openWorkbook turns to the name.
Kind sniff(QByteArrayView head)
{
    if (head.startsWith(QByteArrayView(kZipMagic, 4)))
        return Kind::Zip;
    if (head.startsWith(QByteArrayView(reinterpret_cast<const char*>(kOleMagic), sizeof kOleMagic)))
        return Kind::Ole;
    return Kind::Unknown;
}

namespace {

// The file's kind and, for a zip, its bytes (mapped, so that the workbook is
// not copied onto the heap once more).
bool openWorkbook(const QString& path, QFile& file, Kind* kind, QByteArray* data, QString* error)
{
    // On success *kind is Zip or Ole, never Unknown, and withWorkbook relies on that to choose
    // between two ways.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.size() > kMaxFileBytes) {
        *error = importtext::kFileTooLarge;
        return false;
    }
    *kind = sniff(file.peek(8));
    // The name counts only when the content says nothing: a zip named list.xls has already been
    // set to Zip and stays so.
    if (*kind == Kind::Unknown)
        *kind = path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive) ? Kind::Ole : Kind::Zip;
    if (*kind == Kind::Ole) {
        // libfreexl opens the file itself by its path, so *data stays empty for this kind.
        file.close();
        return true;
    }
    // fromRawData does not copy: the bytes are valid only while file is open and mapped. An empty
    // file or a failed mapping is read onto the heap instead, from the start, since peek did not
    // move the position.
    if (uchar* mapped = file.size() > 0 ? file.map(0, file.size()) : nullptr)
        *data = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size());
    else
        *data = file.readAll();
    return true;
}

} // namespace

namespace {

// Runs ole on an .xls, zip with the bytes of anything else.
template<typename Ole, typename Zip> bool withWorkbook(const QString& path, QString* error, Ole ole, Zip zip)
{
    // Declared before data and so destroyed after it, because data may point into this file's
    // mapping.
    QFile file(path);
    Kind kind = Kind::Unknown;
    QByteArray data;
    if (!openWorkbook(path, file, &kind, &data, error))
        return false;
    // The callback runs while file is still in scope, which keeps the mapped bytes valid
    // throughout the load.
    return kind == Kind::Ole ? ole() : zip(data);
}

} // namespace

bool readSheet(const QString& path, const QString& sheetName, const RowSink& sink, QString* error)
{
    return withWorkbook(
        path, error, [&] { return readFreexl(path, sheetName, sink, error); },
        [&](const QByteArray& data) { return readOrcus(data, path, sheetName, sink, error); });
}

bool listSheets(const QString& path, QStringList* names, QString* error)
{
    return withWorkbook(
        path, error, [&] { return listFreexl(path, names, error); },
        [&](const QByteArray& data) { return listOrcus(data, path, names, error); });
}

// Has an answer for every code: one without a text of its own is shown by its number, as in
// "FreeXL error 999".
QString freexlErrorText(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QCoreApplication::translate(
            "WorkbookReader", ".xls file does not exist or is not accessible for reading");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QCoreApplication::translate("WorkbookReader", "some kind of memory allocation failure");
    case FREEXL_INVALID_CFBF_HEADER:
        return QCoreApplication::translate("WorkbookReader", "the .xls file does not contain a valid CFBF header");
    case FREEXL_CFBF_READ_ERROR:
        return QCoreApplication::translate(
            "WorkbookReader", "Read error. Usually indicates a corrupt or invalid .xls file");
    case FREEXL_CFBF_SEEK_ERROR:
        return QCoreApplication::translate(
            "WorkbookReader", "Seek error. Usually indicates a corrupt or invalid .xls file");
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
        return QStringLiteral(
            "The .xls file does contain a CFBF header, but the header is broken or corrupted in some way");
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
        return QCoreApplication::translate(
            "WorkbookReader", "The file contains an invalid File Allocation Table record");
    case FREEXL_BIFF_INVALID_BOF:
        return QCoreApplication::translate("WorkbookReader", "The file contains an invalid BIFF format entry");
    case FREEXL_BIFF_INVALID_SST:
        return QCoreApplication::translate("WorkbookReader", "The file contains an invalid Single String Table");
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
        return QCoreApplication::translate(
            "WorkbookReader", "The requested Single String Table entry is not available");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QCoreApplication::translate("WorkbookReader", "BIFF does not contain a valid workbook");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        return QCoreApplication::translate(
            "WorkbookReader", "The requested worksheet is not available in the workbook");
    case FREEXL_INVALID_CHARACTER:
        return QCoreApplication::translate(
            "WorkbookReader", "Charset conversion detected an illegal character (not within the declared charset)");
    case FREEXL_UNSUPPORTED_CHARSET:
        return QCoreApplication::translate("WorkbookReader", "The requested charset conversion is not available.");
    case FREEXL_ILLEGAL_CELL_ROW_COL:
        return QCoreApplication::translate(
            "WorkbookReader", "The requested cell is outside the valid range for the sheet");
    case FREEXL_ILLEGAL_RK_VALUE:
        return QCoreApplication::translate(
            "WorkbookReader", "Conversion of the RK value failed. Possibly a corrupt file or a bug in FreeXL.");
    case FREEXL_INVALID_MINI_STREAM:
        return QCoreApplication::translate("WorkbookReader", "The MiniFAT stream is invalid. Possibly a corrupt file.");
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
        return QCoreApplication::translate(
            "WorkbookReader", "The MiniFAT stream contains an invalid entry. Possibly a corrupt file.");
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral(
            "A severely corrupted file (may be purposely crafted for malicious purposes) has been detected.");
    default:
        return QCoreApplication::translate("WorkbookReader", "FreeXL error %1").arg(code);
    }
}

} // namespace qm::workbook
