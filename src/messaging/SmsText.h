#pragma once

#include <QChar>
#include <QString>

namespace qm {

// How the SMS tab counts and encodes its message box. The box holds Unicode
// with "\n" line breaks; the standard set sends the code-page bytes of it
// with "\r\n" line breaks, Unicode sends "%%UNICODE%%" and the UTF-16 code
// units in hex with a carriage return for each line break.
enum class SmsEncoding {
    Standard,
    Unicode,
};

struct SmsLimits
{
    int maxLength; // counted characters of the whole message
    int singleLength; // what still fits one SMS
    int partLength; // each part of a longer message
};

constexpr SmsLimits smsLimits(SmsEncoding encoding)
{
    return encoding == SmsEncoding::Standard ? SmsLimits { 760, 160, 152 } : SmsLimits { 335, 70, 67 };
}

// The input limit of the message box for the encoding.
constexpr int smsInputLimit(SmsEncoding encoding)
{
    return smsLimits(encoding).maxLength;
}

// The counted length of code-page bytes: the GSM extension-table characters
// (form feed, [ \ ] ^ { | } ~ and the euro sign) count twice.
int countStandardBytes(const QByteArray& bytes);

// True for the characters that countStandardBytes counts twice.
bool countsTwiceInStandardSet(char32_t ch);

// 1 up to the single-SMS length, otherwise the parts needed.
int smsTotal(int counted, SmsEncoding encoding);

// The Unicode form sent to the gateway; empty for an empty text.
QString encodeUnicodeSms(const QString& text);

struct SmsComposition
{
    QString text; // what is sent; empty when there is nothing to send
    QString box; // the message box afterwards
    bool boxChanged = false; // the box must be rewritten with box
    int charactersRemaining = 0;
    int totalSms = 1;
    // Shown with the stop icon whenever it is not empty (the box was emptied).
    QString notice;
    // The first character the standard set cannot hold (a surrogate pair as
    // one), or 0; text is then empty and refusal says why, for the tab to
    // show when it sends or saves.
    char32_t unencodable = 0;
    QString refusal;
};

// Counts and encodes the message box: the standard set cuts the text back to
// 760 counted characters, Unicode empties a box of more than 335 code units.
SmsComposition composeSmsText(const QString& box, SmsEncoding encoding);

struct SmsCharsetSwitch
{
    int inputLimit = 0; // the box's new input limit
    bool clearBox = false; // the box holds more than the limit: empty it
    QString notice; // shown with the stop icon when not empty
};

// The change to encoding; recount afterwards.
SmsCharsetSwitch switchSmsCharacterSet(const QString& box, SmsEncoding encoding);

} // namespace qm
