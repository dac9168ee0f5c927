/*
 * Turns the raw value of a workbook cell into the text it shows. Plain numbers go through
 * numberText; where a number-format code applies, isDateFormat tells whether it is a date or time
 * code, and dateText renders the serial by it. builtinDateFormat supplies codes for ids that a
 * workbook may use without spelling them out. codeLetters reduces a code to what counts for the
 * tests, while dateText walks the full code itself so that literal text reaches the output. No
 * state is kept between calls.
 */
#include "CellText.h"

#include <QDate>
#include <array>
#include <charconv>
#include <cmath>

namespace qm::celltext {

// 412345678 gives "412345678.0" and 0.25 gives "0.25". Infinities and NaN are not integral, so
// they keep the plain word that to_chars writes.
QString numberText(double value)
{
    // Fixed notation of a double needs at most about 330 characters.
    std::array<char, 400> buffer {};
    const bool integral = std::isfinite(value) && value == std::trunc(value);
    // The end passed here lies three bytes before the real end, so that the ".0" appended below
    // always has room.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 3, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString();
    if (integral) {
        *result.ptr++ = '.';
        *result.ptr++ = '0';
    }
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

namespace {

// A format code with its literal text, colours and conditions taken out, so
// that only the letters that mean date or time parts stay.
QString codeLetters(QStringView code)
{
    // The code [$-409]d-mmm;@ leaves "d-mmm": the bracket is dropped, and the first semicolon ends
    // the section that is read.
    QString letters;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u';')
            break;
        if (c == u'"') {
            // Stops on the closing quote, which the loop's own ++i then steps over. An unclosed
            // quote swallows the rest of the code.
            while (++i < code.size() && code[i] != u'"') { }
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The next character is a literal, a width or a fill, so it must not count as a date
            // part even when it is a "d" or an "m".
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0)
                break;
            const QStringView inside = code.mid(i + 1, end - i - 1);
            // [h], [mm], [ss]: elapsed time, still a time.
            if (!inside.isEmpty() && QStringLiteral("hHmMsS").contains(inside[0]))
                letters += inside;
            i = end;
        } else {
            letters += c;
        }
    }
    return letters;
}

const std::array<const char*, 12> kMonths = { "January", "February", "March", "April", "May", "June", "July", "August",
    "September", "October", "November", "December" };
// Monday comes first because QDate::dayOfWeek() counts from Monday = 1; the index is that number
// less one.
const std::array<const char*, 7> kDays
    = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };

// Pads on the left and cuts nothing: 5 in width 2 gives "05", 123 stays "123".
QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

// One date or time letter in the first section is enough. An "e" does not count, so a scientific
// code such as 0.00E+00 stays a number although dateText can render "e" as a year.
bool isDateFormat(QStringView code)
{
    if (code.isEmpty() || code.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0)
        return false;
    const QString letters = codeLetters(code);
    for (QChar c : letters) {
        switch (c.toLower().unicode()) {
        case 'y':
        case 'm':
        case 'd':
        case 'h':
        case 's':
            return true;
        default:
            break;
        }
    }
    return false;
}

// An id outside this list gives a null string, which the caller takes as "not a date" and shows as
// a plain number.
QString builtinDateFormat(int id)
{
    switch (id) {
    case 14:
        return QStringLiteral("m/d/yyyy");
    case 15:
        return QStringLiteral("d-mmm-yy");
    case 16:
        return QStringLiteral("d-mmm");
    case 17:
        return QStringLiteral("mmm-yy");
    case 18:
        return QStringLiteral("h:mm AM/PM");
    case 19:
        return QStringLiteral("h:mm:ss AM/PM");
    case 20:
        return QStringLiteral("h:mm");
    case 21:
        return QStringLiteral("h:mm:ss");
    case 22:
        return QStringLiteral("m/d/yyyy h:mm");
    case 45:
        return QStringLiteral("mm:ss");
    case 46:
        return QStringLiteral("[h]:mm:ss");
    case 47:
        return QStringLiteral("mm:ss");
    default:
        return QString();
    }
}

QString dateText(double serial, QStringView code, bool date1904)
{
    // Beyond the year 9999 no workbook shows a date.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return numberText(serial);

    // Rounding to whole seconds comes before the split into day and time, so that a carry reaches
    // the day: 0.999999 is 86399.9 seconds, becomes 86400 and reads as day 1, 00:00:00, not as a
    // second 60.
    qint64 totalSeconds = qint64(std::llround(serial * 86400.0));
    qint64 days = totalSeconds / 86400;
    const int secondsOfDay = int(totalSeconds % 86400);
    QDate date;
    if (date1904) {
        date = QDate(1904, 1, 1).addDays(days);
    } else if (days < 60) {
        // The 1900 system counts a 29 February 1900 that never was.
        date = QDate(1899, 12, 31).addDays(days);
    } else {
        // Starting one day earlier makes up for the day that never was: serial 59 gives 28
        // February 1900, serial 60 the same date again, and serial 61 gives 1 March 1900.
        date = QDate(1899, 12, 30).addDays(days);
    }
    const int hour = secondsOfDay / 3600, minute = secondsOfDay / 60 % 60, second = secondsOfDay % 60;
    // Settled before the walk, because the AM/PM marker usually stands after the hour that it
    // changes.
    const bool twelveHour = codeLetters(code).contains(QStringLiteral("AM/PM"), Qt::CaseInsensitive)
        || codeLetters(code).contains(QStringLiteral("A/P"), Qt::CaseInsensitive);

    QString out;
    // Remembers that the last date part was an hour, so that a following "m" is read as minutes.
    // Separators and quoted text leave it set.
    bool lastWasHour = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const char lower = char(c.toLower().unicode());
        // Length of the run of the same letter in either case; it selects the form, as in d, dd,
        // ddd and dddd.
        qsizetype run = 1;
        while (i + run < code.size() && code[i + run].toLower() == c.toLower())
            ++run;
        if (c == u';')
            break;
        if (c == u'"') {
            while (++i < code.size() && code[i] != u'"')
                out += code[i];
            continue;
        }
        if (c == u'\\' && i + 1 < code.size()) {
            out += code[++i];
            continue;
        }
        // The code asks for a gap as wide as the next character; plain text can only give one
        // space.
        if (c == u'_' && i + 1 < code.size()) {
            ++i;
            out += u' ';
            continue;
        }
        // A fill character repeats to the width of the cell, which text does not have, so it is
        // dropped.
        if (c == u'*' && i + 1 < code.size()) {
            ++i;
            continue;
        }
        if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0)
                break;
            const QStringView inside = code.mid(i + 1, end - i - 1);
            // Elapsed parts count whole days in. Serial 1.5 is day 1 at 12:00, so [h] gives 36,
            // [m] gives 2160 and [s] gives 129600. Other brackets print nothing.
            if (!inside.isEmpty() && inside[0].toLower() == u'h') {
                out += QString::number(days * 24 + hour);
                lastWasHour = true;
            } else if (!inside.isEmpty() && inside[0].toLower() == u'm') {
                out += QString::number((days * 24 + hour) * 60 + minute);
            } else if (!inside.isEmpty() && inside[0].toLower() == u's') {
                out += QString::number(totalSeconds);
            }
            i = end;
            continue;
        }
        // Must be tested before the switch, which would otherwise take the "M" of the marker for a
        // month or minutes. The index moves by 4 and the loop adds the fifth step.
        if (code.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
            out += hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
            continue;
        }
        if (code.mid(i, 3).compare(QStringLiteral("A/P"), Qt::CaseInsensitive) == 0) {
            out += hour < 12 ? QStringLiteral("A") : QStringLiteral("P");
            i += 2;
            continue;
        }
        switch (lower) {
        case 'y':
        case 'e':
            out += run <= 2 && lower == 'y' ? padded(date.year() % 100, 2) : QString::number(date.year());
            break;
        case 'd':
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += padded(date.day(), 2);
            else if (run == 3)
                out += QString::fromLatin1(kDays[date.dayOfWeek() - 1]).left(3);
            else
                out += QString::fromLatin1(kDays[date.dayOfWeek() - 1]);
            break;
        case 'h': {
            int shown = hour;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (twelveHour)
                shown = hour % 12 == 0 ? 12 : hour % 12;
            out += run == 1 ? QString::number(shown) : padded(shown, 2);
            lastWasHour = true;
            i += run - 1;
            // Skips the common tail below, which would clear lastWasHour again.
            continue;
        }
        case 'm': {
            // "m" after an hour or before seconds is minutes, else the month.
            bool minutes = lastWasHour;
            // Looks ahead past separators to the next letter: in mm:ss that is an "s", so mm is
            // minutes; in m/d it is a "d", so m is the month.
            for (qsizetype j = i + run; !minutes && j < code.size(); ++j) {
                const QChar n = code[j].toLower();
                if (n == u's')
                    minutes = true;
                else if (n.isLetter())
                    break;
            }
            // Three or more letters name a month even next to an hour, since minutes have no such
            // form.
            if (minutes && run <= 2)
                out += run == 1 ? QString::number(minute) : padded(minute, 2);
            else if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += padded(date.month(), 2);
            else if (run == 3)
                out += QString::fromLatin1(kMonths[date.month() - 1]).left(3);
            else if (run == 4)
                out += QString::fromLatin1(kMonths[date.month() - 1]);
            else
                out += QString::fromLatin1(kMonths[date.month() - 1]).left(1);
            break;
        }
        case 's':
            out += run == 1 ? QString::number(second) : padded(second, 2);
            break;
        case 'g':
            // "General" inside a date code stands for nothing shown.
            if (code.mid(i, 7).compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0) {
                i += 6;
                continue;
            }
            out += c;
            break;
        default:
            out += code.mid(i, run);
            i += run - 1;
            // A colon or space keeps the hour in force, so h:mm works; another letter ends it.
            lastWasHour = lastWasHour && !QChar(lower).isLetter();
            continue;
        }
        // Common tail of the date parts that broke out of the switch: skip the rest of the run and
        // forget the hour, so that only the first "m" after it can be minutes on its account.
        i += run - 1;
        lastWasHour = false;
    }
    return out;
}

} // namespace qm::celltext
