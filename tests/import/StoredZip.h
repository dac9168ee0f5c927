/*
 * Builds zip archives and a minimal .xlsx workbook entirely in memory. contactsWorkbook composes
 * the XML parts and hands them to storedZip, which writes each one behind its header with a
 * checksum from crc32 and closes the archive with a directory. Nothing is compressed, so the size
 * of the result follows directly from the number of rows asked for. The functions keep no state
 * between calls apart from the constant checksum table.
 */
#pragma once

#include <QByteArray>
#include <array>
#include <utility>
#include <vector>

// Workbooks written here, for tests and benchmarks that need one larger than
// a fixture should be: zip archives of stored (uncompressed) parts.
namespace qm::testing {

// The CRC-32 that zip uses, worked out a byte at a time from a table. Empty input gives 0, because
// the starting value and the final inversion cancel out.
inline quint32 crc32(const QByteArray& bytes)
{
    // Built on the first call and reused afterwards; initialization of a local static is
    // thread-safe.
    static const auto table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            // Eight steps, one for each bit of the index. For n = 128 the first seven only shift
            // it down to 1, and the eighth yields 0xedb88320, so that is t[128].
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// A zip of stored parts: enough for a workbook reader.
inline QByteArray storedZip(const std::vector<std::pair<QByteArray, QByteArray>>& parts)
{
    // Zip numbers are little-endian, so the low byte goes first whatever the host's byte order.
    // The 32-bit signature 0x04034b50 comes out as the bytes 50 4b 03 04, starting with the
    // letters PK.
    auto u16 = [](QByteArray& out, quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](QByteArray& out, quint32 v) {
        u16(out, quint16(v & 0xffff));
        u16(out, quint16(v >> 16));
    };
    // The directory grows in its own buffer alongside the parts, since it has to follow the last
    // of them.
    QByteArray zip, directory;
    for (const auto& [name, data] : parts) {
        // Taken before the local header is appended, because the directory entry must point at the
        // start of that header. Offsets and sizes are 32-bit and name lengths and the part count
        // 16-bit, so archives must stay within those ranges.
        const quint32 offset = quint32(zip.size());
        const quint32 crc = crc32(data);
        // The local header and the directory entry share most of their fields in the same order,
        // so one pass writes both. The central branches add the fields that only the directory
        // has; moving any line shifts everything a zip reader finds after it.
        for (QByteArray* out : { &zip, &directory }) {
            const bool central = out == &directory;
            u32(*out, central ? 0x02014b50 : 0x04034b50);
            if (central)
                u16(*out, 20);
            u16(*out, 20);
            u16(*out, 0);
            // Compression method 0, stored, which is why the two size fields below hold the same
            // number.
            u16(*out, 0);
            u32(*out, 0);
            u32(*out, crc);
            u32(*out, quint32(data.size()));
            u32(*out, quint32(data.size()));
            u16(*out, quint16(name.size()));
            u16(*out, 0);
            if (central) {
                u16(*out, 0);
                u16(*out, 0);
                u16(*out, 0);
                u32(*out, 0);
                u32(*out, offset);
            }
            out->append(name);
        }
        // The data follows only the local header; the directory gets the name but no content.
        zip.append(data);
    }
    // Must be read before the directory is appended, or it would point past its start.
    const quint32 directoryOffset = quint32(zip.size());
    zip.append(directory);
    u32(zip, 0x06054b50);
    u16(zip, 0);
    u16(zip, 0);
    u16(zip, quint16(parts.size()));
    u16(zip, quint16(parts.size()));
    u32(zip, quint32(directory.size()));
    u32(zip, directoryOffset);
    u16(zip, 0);
    return zip;
}

// An .xlsx of a heading row (Name, Surname, Phone, State) and rows data
// rows, the texts as shared strings, the phone a number cell.
inline QByteArray contactsWorkbook(int count)
{
    // Headings are inline strings, so they take no place in the shared string table and the data
    // rows can compute their indices without an allowance for them.
    QByteArray rows;
    rows += "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c><c r=\"B1\" "
            "t=\"inlineStr\"><is><t>Surname</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>Phone</t></is></c>"
            "<c r=\"D1\" t=\"inlineStr\"><is><t>State</t></is></c></row>";
    // Index 0 of the shared strings, which the State cell of every data row refers to.
    QByteArray strings = "<si><t>NSW</t></si>";
    for (int i = 0; i < count; ++i) {
        // Data starts in sheet row 2, below the headings.
        const QByteArray r = QByteArray::number(i + 2);
        // Each row adds exactly two strings, the given name before the family name, and the cell
        // indices depend on that order. For i = 3 they are strings 7 and 8, used in sheet row 5,
        // whose phone is 412100003.
        strings += "<si><t>Given " + QByteArray::number(i) + "</t></si><si><t>Family " + QByteArray::number(i)
            + "</t></si>";
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + QByteArray::number(1 + 2 * i)
            + "</v></c><c r=\"B" + r + "\" t=\"s\"><v>" + QByteArray::number(2 + 2 * i) + "</v></c><c r=\"C" + r
            + "\"><v>412" + QByteArray::number(100000 + i) + "</v></c><c r=\"D" + r + "\" t=\"s\"><v>0</v></c></row>";
    }
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // Serves both as the namespace of r:id in the workbook and as the prefix of the relationship
    // types.
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // A reader finds its way by relationships: the package points to the workbook, where rId1
    // leads to the sheet and rId2 to the shared strings. The ids and targets must agree across
    // these parts.
    return storedZip({
        { "[Content_Types].xml",
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default "
            "Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
            "Extension=\"xml\" ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
            "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
            "<Override PartName=\"/xl/sharedStrings.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
            "</Types>" },
        { "_rels/.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Id=\"rId1\" Type=\""
                + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>" },
        { "xl/workbook.xml",
            "<workbook " + ns + " xmlns:r=\"" + rel
                + "\"><sheets><sheet name=\"Contacts\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>" },
        { "xl/_rels/workbook.xml.rels",
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Id=\"rId1\" Type=\""
                + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel
                + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>" },
        { "xl/sharedStrings.xml", "<sst " + ns + ">" + strings + "</sst>" },
        { "xl/worksheets/sheet1.xml", "<worksheet " + ns + "><sheetData>" + rows + "</sheetData></worksheet>" },
    });
}

} // namespace qm::testing
