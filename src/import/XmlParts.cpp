/*
 * Reads cell texts straight from the XML parts inside a zipped workbook held in memory. Both
 * readers fetch parts by name through zipEntry and walk them with a stream reader, keeping a
 * running row and column because the XML may leave positions out or fold repeats together. The
 * .xlsx path first follows relationship files from the package root to the workbook and on to the
 * sheet; the .ods path needs only content.xml. A part that is missing or unreadable gives an empty
 * map, and broken XML ends the walk with the cells found so far. No state is kept between calls.
 */
#include "XmlParts.h"

#include <QXmlStreamReader>
#include <cstring>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <vector>

namespace qm::xmlparts {

namespace {

// Positions past these are not cells of any workbook.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
// Once a map holds this many cells the readers add no more, so an oversized sheet gives a partial
// map and not an error.
constexpr std::size_t kMaxCells = 1000000;

std::uint32_t le32(const uchar* p)
{
    // The top byte is widened to unsigned before the shift, since a value of 128 or more moved up
    // 24 bits does not fit a signed int.
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const uchar* p)
{
    return std::uint16_t(p[0] | p[1] << 8);
}

// Opens the archive afresh for each entry. A missing entry and an exception from the zip reader
// both come back as an empty array, which the XML loops treat as a document with no elements.
QByteArray zipEntry(const QByteArray& zip, const QString& name)
{
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const uint8_t*>(zip.constData()), zip.size());
        orcus::zip_archive archive(&stream);
        archive.load();
        std::vector<unsigned char> buffer;
        const QByteArray utf8 = name.toUtf8();
        if (!archive.read_file_entry(std::string_view(utf8.constData(), utf8.size()), buffer))
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size()));
    } catch (const std::exception&) {
        return QByteArray();
    }
}

// Relationship id to target part, resolved against the folder of the part.
std::map<QString, QString> relationships(const QByteArray& xml, const QString& folder)
{
    std::map<QString, QString> targets;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"Relationship") {
            QString target = reader.attributes().value(QLatin1String("Target")).toString();
            // A leading slash means the target counts from the package root, and zip entry names
            // carry no such slash. With folder "xl/", "worksheets/sheet1.xml" becomes
            // "xl/worksheets/sheet1.xml", while "/xl/a.xml" becomes "xl/a.xml".
            target = target.startsWith(u'/') ? target.mid(1) : folder + target;
            targets[reader.attributes().value(QLatin1String("Id")).toString()] = target;
        }
    }
    return targets;
}

// "C12" to (11, 2); false when it is not a cell reference.
bool parseCellRef(QStringView ref, int* row, int* column)
{
    qsizetype i = 0;
    int col = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        // Letters are base 26 digits from 1 to 26: "AB7" gives 1, then 1 * 26 + 2 = 28, so column
        // 27 from 0. Testing the limit inside the loop keeps a long run of letters from
        // overflowing.
        col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (col > kMaxColumns)
            return false;
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // The outputs are written only after this test, so a caller's preset row and column survive a
    // missing or bad reference.
    if (i == 0 || !ok || r < 1 || r > kMaxRows)
        return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

} // namespace

std::uint64_t zipDeclaredSize(const QByteArray& zip)
{
    const auto* data = reinterpret_cast<const uchar*>(zip.constData());
    const qsizetype size = zip.size();
    constexpr qsizetype kEndSize = 22;
    if (size < kEndSize)
        return 0;
    qsizetype end = -1;
    // The end record is 22 bytes plus an archive comment of up to 65535, so the search runs
    // backwards from the last place it could start and goes no further than the longest comment
    // allows.
    for (qsizetype pos = size - kEndSize; pos >= 0 && pos >= size - kEndSize - 65535; --pos) {
        if (le32(data + pos) == 0x06054b50u) {
            end = pos;
            break;
        }
    }
    if (end < 0)
        return 0;
    const std::uint16_t entries = le16(data + end + 10);
    std::uint64_t offset = le32(data + end + 16);
    std::uint64_t total = 0;
    for (std::uint16_t n = 0; n < entries; ++n) {
        // Each directory header has 46 fixed bytes, which must lie before the end record;
        // otherwise the sum so far is dropped and 0 returned.
        if (offset + 46 > std::uint64_t(end))
            return 0;
        const uchar* header = data + offset;
        if (le32(header) != 0x02014b50u)
            return 0;
        const std::uint32_t uncompressed = le32(header + 24);
        if (uncompressed == 0xffffffffu)
            return UINT64_MAX;
        total += uncompressed;
        // Name, extra field and comment follow the fixed part, each with its own length. A 10 byte
        // name alone puts the next header 56 bytes on.
        offset += 46u + le16(header + 28) + le16(header + 30) + le16(header + 32);
    }
    return total;
}

CellTexts xlsxInlineStrings(const QByteArray& zip, const QString& sheetName)
{
    CellTexts cells;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const auto& [id, target] : relationships(zipEntry(zip, QStringLiteral("_rels/.rels")), QString())) {
        if (target.endsWith(QStringLiteral("workbook.xml")))
            workbookPart = target;
    }
    // For "xl/workbook.xml" the folder is "xl/" and the relationship part
    // "xl/_rels/workbook.xml.rels".
    const qsizetype slash = workbookPart.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : workbookPart.left(slash + 1);
    const QString relsPart = folder + QStringLiteral("_rels/") + workbookPart.mid(slash + 1) + QStringLiteral(".rels");

    QString sheetRelId;
    {
        QXmlStreamReader reader(zipEntry(zip, workbookPart));
        while (!reader.atEnd() && sheetRelId.isEmpty()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == u"sheet"
                && reader.attributes().value(QLatin1String("name")) == sheetName) {
                // Matching on the local name finds the relationship id whichever namespace prefix
                // the workbook uses; sheetId has a different local name and is passed over.
                for (const auto& attribute : reader.attributes()) {
                    if (attribute.name() == u"id")
                        sheetRelId = attribute.value().toString();
                }
            }
        }
    }
    const auto targets = relationships(zipEntry(zip, relsPart), folder);
    const auto found = targets.find(sheetRelId);
    if (sheetRelId.isEmpty() || found == targets.end())
        return cells;
    const QByteArray sheetXml = zipEntry(zip, found->second);
    if (!sheetXml.contains("inlineStr"))
        return cells;

    QXmlStreamReader reader(sheetXml);
    int row = -1, column = -1;
    bool inInline = false, inText = false;
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == u"row") {
                bool ok = false;
                const int r = reader.attributes().value(QLatin1String("r")).toInt(&ok);
                // A row without a usable number follows the one before it. The column goes back to
                // -1 so that a first cell without a reference lands in column 0.
                row = ok && r >= 1 && r <= kMaxRows ? r - 1 : row + 1;
                column = -1;
            } else if (reader.name() == u"c") {
                // The presets are the next cell to the right, used when the reference is absent:
                // after "B7", a bare cell becomes row 6, column 2.
                int r = row, c = column + 1;
                if (!parseCellRef(reader.attributes().value(QLatin1String("r")), &r, &c))
                    r = row;
                row = r;
                column = c;
                inInline = reader.attributes().value(QLatin1String("t")) == u"inlineStr";
                text.clear();
            } else if (inInline && reader.name() == u"t") {
                inText = true;
            }
        } else if (reader.isCharacters() && inText) {
            // Formatted text is split over several t elements, so the pieces are joined until the
            // cell closes.
            text += reader.text();
        } else if (reader.isEndElement()) {
            if (reader.name() == u"t") {
                inText = false;
            } else if (reader.name() == u"c" && inInline) {
                inInline = false;
                if (row >= 0 && column >= 0 && column < kMaxColumns && cells.size() < kMaxCells)
                    cells[{ row, column }] = text;
            }
        }
    }
    return cells;
}

CellTexts odsDateTexts(const QByteArray& zip, const QString& tableName)
{
    CellTexts cells;
    const QByteArray content = zipEntry(zip, QStringLiteral("content.xml"));
    if (!content.contains("\"date\"") && !content.contains("\"time\""))
        return cells;

    QXmlStreamReader reader(content);
    // tableDepth stays 0 until the named table opens, then holds its nesting level, so only the
    // end tag at that level ends the read.
    int tableDepth = 0, depth = 0;
    int row = -1, column = 0, rowRepeat = 1, columnRepeat = 1;
    bool inDateCell = false;
    int paragraphs = 0;
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            const auto name = reader.name();
            const auto attributes = reader.attributes();
            if (tableDepth == 0) {
                if (name == u"table" && attributes.value(QLatin1String("table:name")) == tableName)
                    tableDepth = depth;
                continue;
            }
            if (name == u"table-row") {
                row += 1;
                column = 0;
                const int repeat = attributes.value(QLatin1String("table:number-rows-repeated")).toInt();
                rowRepeat = repeat > 1 ? repeat : 1;
            } else if (name == u"table-cell" || name == u"covered-table-cell") {
                const int repeat = attributes.value(QLatin1String("table:number-columns-repeated")).toInt();
                columnRepeat = repeat > 1 ? repeat : 1;
                const auto type = attributes.value(QLatin1String("office:value-type"));
                inDateCell = type == u"date" || type == u"time";
                paragraphs = 0;
                text.clear();
            } else if (inDateCell && name == u"p") {
                // Paragraphs after the first start on a new line.
                if (paragraphs++ > 0)
                    text += u'\n';
            }
        } else if (reader.isCharacters() && inDateCell && tableDepth > 0) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            const auto name = reader.name();
            if (tableDepth > 0 && depth == tableDepth) {
                break;
            } else if (tableDepth > 0 && (name == u"table-cell" || name == u"covered-table-cell")) {
                if (inDateCell) {
                    // A repeated cell is written out at every position it covers: with row 4,
                    // column 2 and repeats of 2 and 3, the text goes to rows 4 and 5, columns 2 to
                    // 4.
                    for (int r = row; r < row + rowRepeat && r < kMaxRows; ++r) {
                        for (int c = column; c < column + columnRepeat && c < kMaxColumns; ++c) {
                            if (cells.size() >= kMaxCells)
                                break;
                            cells[{ r, c }] = text;
                        }
                    }
                }
                inDateCell = false;
                column = column + columnRepeat > kMaxColumns ? kMaxColumns : column + columnRepeat;
            } else if (tableDepth > 0 && name == u"table-row") {
                // The row start already counted one, so only the other repeats are added: row 4
                // repeated twice ends at 5, and the next row start makes it 6.
                row = row + rowRepeat - 1 > kMaxRows ? kMaxRows : row + rowRepeat - 1;
            }
            --depth;
        }
    }
    return cells;
}

} // namespace qm::xmlparts
