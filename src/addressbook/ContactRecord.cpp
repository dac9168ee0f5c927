#include "addressbook/ContactRecord.h"

#include "base/CodePage.h"

#include <cstring>

void writeTextField(char* field, int width, const QString& text)
{
    // Clearing first pads a short text with zeros, so no bytes of an older text stay behind it.
    std::memset(field, 0, std::size_t(width));
    const QByteArray bytes = qm::codepage::encode(text);
    std::memcpy(field, bytes.constData(), std::size_t(qMin(bytes.size(), qsizetype(width))));
}

QString readTextField(const char* field, int width)
{
    // Most fields of a record are empty; a shared empty text (not a null
    // one, as a decoded empty field is) spares the decoding calls.
    if (width <= 0 || field[0] == '\0')
        return QStringLiteral("");
    return qm::codepage::decode(field, qsizetype(::strnlen(field, std::size_t(width))));
}

namespace {
// A flag byte is nearly always Y or N: shared texts spare two allocations
// per record on a load.
QString readFlagField(const char* field)
{
    switch (field[0]) {
    case 'Y':
        return QStringLiteral("Y");
    case 'N':
        return QStringLiteral("N");
    default:
        return readTextField(field, 1);
    }
}
} // namespace

void ContactRecord::toItem(char* item) const
{
    std::memset(item, 0, kItemSize);
    item[0] = 1;
    writeTextField(item + kNameOffset, kNameWidth, Name);
    writeTextField(item + kEmailOffset, kEmailWidth, Email);
    writeTextField(item + kPhoneOffset, kPhoneWidth, Phone);
    writeTextField(item + kFaxOffset, kFaxWidth, Fax);
    writeTextField(item + kSmsOffset, 1, SMS);
    writeTextField(item + kMediaOffset, 1, Media);
    // Extra n starts at 183 + (n - 1) * 40: Extra 1 at 183, Extra 6 at 383, ending at 422 just
    // before the trailer.
    for (int n = 1; n <= kExtraCount; ++n)
        writeTextField(item + kExtraOffset + (n - 1) * kExtraWidth, kExtraWidth, getExtra(n));
}

void ContactRecord::fromItem(const char* item)
{
    Name = readTextField(item + kNameOffset, kNameWidth);
    Email = readTextField(item + kEmailOffset, kEmailWidth);
    Phone = readTextField(item + kPhoneOffset, kPhoneWidth);
    Fax = readTextField(item + kFaxOffset, kFaxWidth);
    SMS = readFlagField(item + kSmsOffset);
    Media = readFlagField(item + kMediaOffset);
    // Moved into place: a copy through setExtra costs two reference counts
    // per field on every record of a load.
    QString ContactRecord::*const extras[kExtraCount] = { &ContactRecord::Extra1, &ContactRecord::Extra2,
        &ContactRecord::Extra3, &ContactRecord::Extra4, &ContactRecord::Extra5, &ContactRecord::Extra6 };
    for (int n = 0; n < kExtraCount; ++n)
        this->*extras[n] = readTextField(item + kExtraOffset + n * kExtraWidth, kExtraWidth);
}

namespace {
// The same as a comparison with "Y" ignoring case (only y and Y fold to y),
// without a call per record when whole lists are filtered.
bool isYes(const QString& flag)
{
    return flag.size() == 1 && (flag.front() == u'Y' || flag.front() == u'y');
}
} // namespace

bool ContactRecord::supportsType(const QString& type) const
{
    if (type == QLatin1String("All"))
        return true;
    if (type == QLatin1String("SMS"))
        return isYes(SMS);
    if (type == QLatin1String("Media"))
        return isYes(Media);
    if (type == QLatin1String("Fax"))
        return !Fax.isEmpty();
    if (type == QLatin1String("Phone"))
        return !Phone.isEmpty();
    // An unknown type suits no contact, whereas "All" accepts even one without any number.
    return false;
}

QString ContactRecord::getExtra(int n) const
{
    switch (n) {
    case 1:
        return Extra1;
    case 2:
        return Extra2;
    case 3:
        return Extra3;
    case 4:
        return Extra4;
    case 5:
        return Extra5;
    case 6:
        return Extra6;
    default:
        return QStringLiteral("");
    }
}

void ContactRecord::setExtra(int n, const QString& value)
{
    QString* const fields[] = { &Extra1, &Extra2, &Extra3, &Extra4, &Extra5, &Extra6 };
    // A number outside 1 to 6 is ignored, matching getExtra, which returns an empty text for it.
    if (n >= 1 && n <= kExtraCount)
        *fields[n - 1] = value;
}

QByteArray ContactRecord::key() const
{
    // Cut after encoding, since the limit counts bytes of the stored field, not characters of the
    // QString.
    return qm::codepage::encode(Name).left(kKeyLength);
}

void ContactRecord::copyFieldsFrom(const ContactRecord& other)
{
    // Only the contents change; the object stays where it is, so pointers to it in maps and lists
    // remain valid.
    if (&other != this)
        *this = other;
}
