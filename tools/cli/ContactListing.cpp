/*
 * Turns fixed-size stored items straight into finished output lines, without building a record for
 * each. A call to read comes first: it fills one text with names, another with lines, keeps
 * offsets into both per item, and sorts item numbers by name. A call to keepGroup may then narrow
 * that order, and write copies the lines out in it. After reading, only the order changes, so
 * names and lines stay where they are.
 */
#include "ContactListing.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/AddressBookTimeouts.h"
#include "addressbook/ContactChecks.h"
#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"
#include "addressbook/FileNames.h"
#include "addressbook/NameOrder.h"
#include "addressbook/RecordStore.h"
#include "base/CodePage.h"
#include "base/FileSystem.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

constexpr int kItemSize = ContactRecord::kItemSize;

// What each byte of the code page shows as in a listing, in UTF-8: the same
// escapes as visibleText, which looks at one character at a time.
struct VisibleBytes
{
    // Eight bytes per entry let appendShown copy a constant size; length says how many of them
    // count. Entry 0 stays empty, since a zero byte ends a field.
    std::array<std::array<char, 8>, 256> bytes {};
    std::array<unsigned char, 256> length {};

    VisibleBytes()
    {
        for (int b = 1; b < 256; ++b) {
            const char c = char(b);
            const QByteArray shown = visibleText(qm::codepage::decode(&c, 1)).toUtf8();
            Q_ASSERT(shown.size() <= qsizetype(bytes[b].size()));
            std::memcpy(bytes[b].data(), shown.constData(), size_t(shown.size()));
            length[b] = static_cast<unsigned char>(shown.size());
        }
    }
};

// The longest line: every byte of the 422 shown as four, a tab after each
// field, and the eight bytes a table entry copies.
constexpr std::size_t kLongestLine = 422 * 4 + 12 + 8;

// A byte range within a stored item.
struct Field
{
    int offset;
    int width;
};
// The columns of a line from left to right. The order here is the order in the output.
constexpr std::array<Field, 12> kFields { {
    { ContactRecord::kNameOffset, ContactRecord::kNameWidth },
    { ContactRecord::kPhoneOffset, ContactRecord::kPhoneWidth },
    { ContactRecord::kSmsOffset, 1 },
    { ContactRecord::kMediaOffset, 1 },
    { ContactRecord::kFaxOffset, ContactRecord::kFaxWidth },
    { ContactRecord::kEmailOffset, ContactRecord::kEmailWidth },
    { ContactRecord::kExtraOffset + 0 * ContactRecord::kExtraWidth, ContactRecord::kExtraWidth },
    { ContactRecord::kExtraOffset + 1 * ContactRecord::kExtraWidth, ContactRecord::kExtraWidth },
    { ContactRecord::kExtraOffset + 2 * ContactRecord::kExtraWidth, ContactRecord::kExtraWidth },
    { ContactRecord::kExtraOffset + 3 * ContactRecord::kExtraWidth, ContactRecord::kExtraWidth },
    { ContactRecord::kExtraOffset + 4 * ContactRecord::kExtraWidth, ContactRecord::kExtraWidth },
    { ContactRecord::kExtraOffset + 5 * ContactRecord::kExtraWidth, ContactRecord::kExtraWidth },
} };

// Each byte's character.
const std::array<char16_t, 256>& codePage()
{
    static const std::array<char16_t, 256> unicode = [] {
        std::array<char, 256> bytes;
        for (int b = 0; b < 256; ++b)
            bytes[std::size_t(b)] = char(b);
        // One call decodes all 256 bytes, which relies on each byte giving one UTF-16 unit: only
        // then is all[b] the character of byte b.
        const QString all = qm::codepage::decode(bytes.data(), 256);
        std::array<char16_t, 256> chars;
        for (int b = 0; b < 256; ++b)
            chars[std::size_t(b)] = all[b].unicode();
        return chars;
    }();
    return unicode;
}

// Stops after width bytes or at the first zero byte, so a field that fills its whole width needs
// no terminator. Returns the new end.
char* appendShown(char* at, const char* text, int width, const VisibleBytes& table)
{
    for (const char* end = text + width; text != end && *text; ++text) {
        const auto b = static_cast<unsigned char>(*text);
        if (b >= 0x20 && b < 0x7f && b != '\\') {
            *at++ = char(b);
        } else {
            // Copies all eight bytes but moves on only by the ones that count. For a byte shown as
            // three, the next write covers the five surplus ones, which is why the line buffer has
            // eight bytes to spare.
            std::memcpy(at, table.bytes[b].data(), 8);
            at += table.length[b];
        }
    }
    return at;
}

} // namespace

bool ContactListing::read(const QString& contactsFolder, qm::Notices& notices)
{
    m_entries.clear();
    m_names.clear();
    m_lines.clear();
    m_order.clear();
    const QString path = allContactsFilePath(contactsFolder);
    if (!qm::pathExists(path))
        return true;
    static const VisibleBytes table;
    const std::array<char16_t, 256>& unicode = codePage();
    // Only a guess for the reservations below; a partial item at the end is dropped by the
    // division. The max keeps a negative size from becoming a huge unsigned one.
    const std::size_t slotCount = std::size_t(std::max<qint64>(0, QFileInfo(path).size())) / kItemSize;
    m_entries.reserve(slotCount);
    m_names.reserve(slotCount * 16);
    m_lines.reserve(slotCount * 96);

    // Gets one name per entry, in the same sequence as m_entries, so the numbers that order
    // returns are indexes into m_entries.
    qm::FoldedNames folded;
    folded.reserve(qsizetype(slotCount));
    char line[kLongestLine];
    const auto keep = [&](const char* item, void*) {
        const char* name = item + ContactRecord::kNameOffset;
        // The start is taken before the name's characters are appended. A name as wide as its
        // field has no zero byte, hence strnlen.
        Entry entry { m_names.size(), ::strnlen(name, ContactRecord::kNameWidth), 0, 0 };
        for (std::size_t i = 0; i < entry.nameLength; ++i)
            m_names.push_back(unicode[static_cast<unsigned char>(name[i])]);
        char* at = line;
        for (const Field& f : kFields) {
            at = appendShown(at, item + f.offset, f.width, table);
            *at++ = '\t';
        }
        // The last field's tab becomes the line end: 12 fields give 11 tabs and one newline.
        at[-1] = '\n';
        // Offsets, not pointers: m_lines may move when it grows.
        entry.lineStart = m_lines.size();
        entry.lineLength = std::size_t(at - line);
        m_lines.insert(m_lines.end(), line, at);
        m_entries.push_back(entry);
        folded.append(QStringView(m_names.data() + entry.nameStart, qsizetype(entry.nameLength)));
        return true;
    };
    QString error;
    if (!RecordStore::readAllItems(error, path, kItemSize, keep, nullptr, storeTimeoutSeconds(), false)) {
        // m_order is still empty here, so a write after a failed read prints nothing.
        m_entries.clear();
        notices.append(qm::errorNotice(AddressBookText::kConnectFailed + error));
        return false;
    }
    const auto view = [&](int n) {
        return QStringView(
            m_names.data() + m_entries[std::size_t(n)].nameStart, qsizetype(m_entries[std::size_t(n)].nameLength));
    };
    // Equal names end up side by side in the order of their items; the last
    // is the contact, as in a load, where a name met again replaces the one
    // before.
    const QList<int> order = folded.order([&](int a, int b) { return view(a).compare(view(b)) < 0; });
    m_order.reserve(std::size_t(order.size()));
    for (qsizetype i = 0; i < order.size(); ++i) {
        // If items 3 and 7 carry the same name, they come as 3, 7: 3 is skipped and 7 kept. "Anna"
        // and "anna" differ in their characters, so both stay.
        if (i + 1 < order.size() && view(order[i]) == view(order[i + 1]))
            continue;
        m_order.push_back(order[i]);
    }
    return true;
}

bool ContactListing::keepGroup(const QString& contactsFolder, const QString& name, bool& found, qm::Notices& notices)
{
    // The group a load would hold under name: that of the last file whose
    // name stands for it; the personal group is there without a file.
    QString path;
    for (const FolderFile& file : listFolderFiles(normalizeFolder(contactsFolder), kGroupExtension)) {
        if (file.name == name)
            path = file.path;
    }
    if (path.isEmpty()) {
        // No file is not a read error: the listing becomes empty, and found tells a personal group
        // without members from an unknown name.
        found = name == kPersonalGroupName;
        m_order.clear();
        return true;
    }
    const std::array<char16_t, 256>& unicode = codePage();
    std::unordered_set<std::u16string> members;
    const auto keep = [&](const char* item, void*) {
        // The key starts at the item's second byte. It is converted with the same table as the
        // names, so the two can be compared as text.
        const char* key = item + 1;
        std::u16string member(::strnlen(key, ContactGroup::kKeyLength), u'\0');
        for (std::size_t i = 0; i < member.size(); ++i)
            member[i] = unicode[static_cast<unsigned char>(key[i])];
        members.insert(std::move(member));
        return true;
    };
    QString error;
    if (!RecordStore::readAllItems(error, path, ContactGroup::kItemSize, keep, nullptr, storeTimeoutSeconds(), false)) {
        notices.append(qm::errorNotice(AddressBookText::kConnectFailed + error));
        return false;
    }
    found = true;
    // Filtering in the present order keeps the sorting from read. The match is exact, case
    // included.
    std::vector<int> kept;
    kept.reserve(m_order.size());
    for (const int n : m_order) {
        const Entry& entry = m_entries[std::size_t(n)];
        if (members.count(m_names.substr(entry.nameStart, entry.nameLength)))
            kept.push_back(n);
    }
    m_order = std::move(kept);
    return true;
}

void ContactListing::write(std::FILE* out) const
{
    constexpr std::size_t kChunk = std::size_t(1) << 20;
    std::vector<char> buffer;
    // Room for one line beyond the chunk: a line is added only while fewer than 1,048,576 bytes
    // are waiting and has at most 1,708, so the buffer never has to grow.
    buffer.reserve(kChunk + kLongestLine);
    for (const int n : m_order) {
        const Entry& entry = m_entries[std::size_t(n)];
        buffer.insert(
            buffer.end(), m_lines.data() + entry.lineStart, m_lines.data() + entry.lineStart + entry.lineLength);
        if (buffer.size() >= kChunk) {
            std::fwrite(buffer.data(), 1, buffer.size(), out);
            buffer.clear();
        }
    }
    std::fwrite(buffer.data(), 1, buffer.size(), out);
}
