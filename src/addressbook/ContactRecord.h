#pragma once

#include <QHash>
#include <QString>

class ContactRecord;

// Name to contact; the map does not own the records.
using ContactMap = QHash<QString, ContactRecord*>;

// One contact of the address book. Texts are held as QString and become
// ISO 8859-15 bytes only in toItem/fromItem.
class ContactRecord
{
public:
    static constexpr int kItemSize = 512;
    static constexpr int kKeyLength = 80;

    // Field widths in bytes, and where each field lies in the item.
    static constexpr int kNameWidth = 80;
    static constexpr int kPhoneWidth = 20;
    static constexpr int kFaxWidth = 20;
    static constexpr int kEmailWidth = 60;
    static constexpr int kExtraWidth = 40;
    static constexpr int kExtraCount = 6;

    static constexpr int kNameOffset = 1;
    static constexpr int kEmailOffset = 81;
    static constexpr int kPhoneOffset = 141;
    static constexpr int kFaxOffset = 161;
    static constexpr int kSmsOffset = 181;
    static constexpr int kMediaOffset = 182;
    static constexpr int kExtraOffset = 183;
    static constexpr int kTrailerOffset = 423;

    QString Name;
    QString Phone;
    QString SMS = QStringLiteral("Y");
    QString Media = QStringLiteral("Y");
    QString Fax;
    QString Email;
    QString Extra1;
    QString Extra2;
    QString Extra3;
    QString Extra4;
    QString Extra5;
    QString Extra6;

    // Fills kItemSize bytes; byte 0 becomes 1.
    void toItem(char* item) const;
    void fromItem(const char* item);

    // "All", "SMS", "Media", "Fax" or "Phone", compared exactly.
    bool supportsType(const QString& type) const;

    // Extra n for n from 1 to 6, otherwise an empty text.
    QString getExtra(int n) const;
    void setExtra(int n, const QString& value);

    // The record's key in every store file.
    QByteArray key() const;
    void copyFieldsFrom(const ContactRecord& other);
};

// A text field of width bytes: zero-filled, cut at width, no terminating zero
// when full.
void writeTextField(char* field, int width, const QString& text);
QString readTextField(const char* field, int width);
