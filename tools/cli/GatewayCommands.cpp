/*
 * Runs the commands that talk to the gateway, from their words to an exit status.
 * runGatewayCommand has the words parsed into an options struct first, so bad usage ends before
 * any connection is made. It then builds one GatewayRun for one command, which logs in when
 * needed, makes its calls, prints data on stdout and everything else on stderr. Any failure on the
 * way sets a flag in that object, from which the exit status is taken. Its destructor ends the
 * session and releases what was loaded, whichever way the command returned.
 */
#include "GatewayCommands.h"

#include "CliOutput.h"
#include "addressbook/AddressBook.h"
#include "app/CBrevantApp.h"
#include "app/UpgradeText.h"
#include "base/MessageBox.h"
#include "base/PasswordVault.h"
#include "base/SiteOverride.h"
#include "base/TerminationSignals.h"
#include "base/UiText.h"
#include "controls/Site.h"
#include "gateway/Credentials.h"
#include "gateway/GatewayClient.h"
#include "gateway/GatewayText.h"
#include "gateway/Locator.h"
#include "gateway/Login.h"
#include "gateway/ProxyDetector.h"
#include "messaging/MediaSend.h"
#include "messaging/MessagingText.h"
#include "messaging/RecipientList.h"
#include "messaging/Schedule.h"
#include "messaging/SendSequence.h"
#include "messaging/SenderId.h"
#include "messaging/SmsCharacters.h"
#include "messaging/SmsText.h"
#include "messaging/TextSplit.h"
#include "status/AccountHistory.h"
#include "status/DeliverySchedule.h"
#include "status/StatusTabText.h"
#include "status/StatusText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <termios.h>
#include <unistd.h>

namespace cli {
namespace {

// The command line's own texts.
constexpr qm::UiText kNoUser { "quillmoor-cli",
    QT_TRANSLATE_NOOP("quillmoor-cli",
        "No user name: set QUILLMOOR_USER, or log in once with the desktop program so that it remembers the name.") };
constexpr qm::UiText kNoPassword { "quillmoor-cli",
    QT_TRANSLATE_NOOP("quillmoor-cli",
        "No password: set QUILLMOOR_PASSWORD, let the desktop program remember it "
        "in the keyring, or run on a terminal to be asked for it.") };
constexpr qm::UiText kNoSession { "quillmoor-cli",
    QT_TRANSLATE_NOOP("quillmoor-cli", "The gateway accepted the login but started no session.") };
// Filled with the signal's number.
constexpr qm::UiText kStoppedBeforeSend { "quillmoor-cli",
    QT_TRANSLATE_NOOP("quillmoor-cli", "Stopped by signal %1 before sending; nothing was sent.") };
constexpr qm::UiText kNoProxyCredentials { "quillmoor-cli",
    QT_TRANSLATE_NOOP("quillmoor-cli",
        "The web site asks for proxy credentials: set QUILLMOOR_PROXY_USER and QUILLMOOR_PROXY_PASSWORD, "
        "or run on a terminal to be asked for them.") };
constexpr qm::UiText kMessageTooLong { "quillmoor-cli",
    QT_TRANSLATE_NOOP("quillmoor-cli",
        "The message is longer than 760 counted characters (each of [ \\ ] ^ { | } ~ and the euro sign counts twice); "
        "nothing was sent.") };
constexpr qm::UiText kNoSuchGroup { "quillmoor-cli", QT_TRANSLATE_NOOP("quillmoor-cli", "No group named \"%1\".") };
constexpr qm::UiText kNoSuchContact { "quillmoor-cli", QT_TRANSLATE_NOOP("quillmoor-cli", "No contact named \"%1\".") };
// "%2" names what the contacts do not take: "SMS", "MMS", "WAP" or "faxes".
constexpr qm::UiText kContactDoesNotTake { "quillmoor-cli",
    QT_TRANSLATE_NOOP("quillmoor-cli", "The contact \"%1\" does not take %2.") };
// Filled with the group, what its members do not take, and their names joined by commas.
constexpr qm::UiText kLeftOut { "quillmoor-cli",
    QT_TRANSLATE_NOOP("quillmoor-cli", "Left out of group \"%1\", they do not take %2: %3") };
constexpr qm::UiText kSenderNoteTooLong { "quillmoor-cli",
    QT_TRANSLATE_NOOP("quillmoor-cli", "The sender note is longer than %1 characters; nothing was sent.") };
constexpr qm::UiText kReplaced { "quillmoor-cli", QT_TRANSLATE_NOOP("quillmoor-cli", "Replaced: ") };

const char* const kBalanceHelp = "usage: quillmoor-cli balance\n"
                                 "  Logs in and prints the account balance in the account's base\n"
                                 "  currency with two decimals.\n";
const char* const kStatusHelp = "usage: quillmoor-cli status RECEIPT [--json]\n"
                                "  Logs in and prints the gateway's delivery status of the message with\n"
                                "  that receipt; a record of it in Status.xml takes the new status.\n"
                                "  --json        a JSON object with the keys receipt and status instead\n"
                                "usage: quillmoor-cli status --all [--since DATE] [--json]\n"
                                "  Asks the gateway about every record of Status.xml whose status is not\n"
                                "  final yet, keeps the answers there, and prints every record, newest\n"
                                "  first: a header line, then Date, Type, Receipt, Phone and Status\n"
                                "  separated by tabs.\n"
                                "  --since DATE  only the records sent on or after DATE, \"YYYY-MM-DD\" or\n"
                                "                \"YYYY-MM-DD HH:MM:SS\" (local time; \"/\" may stand for \"-\")\n"
                                "  --json        a JSON array of objects with the keys date, type,\n"
                                "                receipt, phone and status instead\n";
const char* const kHistoryHelp = "usage: quillmoor-cli history [--json]\n"
                                 "  Logs in and prints the account's last transactions as the Account\n"
                                 "  History tab shows them: a header line, then one line per transaction\n"
                                 "  with its ID, date, amount and description, separated by tabs.\n"
                                 "  --json  a JSON array of objects with the keys id, date, amount and\n"
                                 "          description instead\n";
const char* const kSendSmsHelp
    = "usage: quillmoor-cli send-sms [OPTIONS] (--to NUMBERS | --group NAME | --contact NAME)... TEXT\n"
      "  Logs in and sends TEXT as one SMS to every recipient, as the SMS tab does,\n"
      "  adds one record per number to Status.xml, and prints one line per number:\n"
      "  the number, a tab and the receipt (\"FAIL\" for a number the gateway refused).\n"
      "  --to NUMBERS        numbers separated by \",\", each \"+\" and digits; they\n"
      "                      need not be contacts\n"
      "  --group NAME        the members of the group NAME that take SMS\n"
      "  --contact NAME      the contact NAME\n"
      "  --unicode           the Unicode character set (at most 335 characters)\n"
      "                      instead of the standard one (at most 760)\n"
      "  --flash             a flash message\n"
      "  --plain             replace typographic quotes, dashes, the ellipsis,\n"
      "                      special spaces and letters the standard set lacks\n"
      "                      by plain ones first, as \"Use plain characters\" does\n"
      "  --at \"YYYY/MM/DD HH:MM:SS\"\n"
      "                      send at that local time instead of now\n"
      "  --sender-id +NNN    the sender ID for this message\n"
      "  The options may be repeated and mixed; TEXT comes last.\n"
      "  Exit status 1 also when the gateway refused some of the numbers.\n";
// The middle of each media command's help: mediaCommandHelp puts it after the command's own
// opening and fills %1 from MediaCommand::takes.
const char* const kMediaRecipientsHelp
    = "  adds one record per number to Status.xml, and prints one line per number:\n"
      "  the number, a tab and the receipt (\"FAIL\" for a number the gateway refused).\n"
      "  --to NUMBERS        numbers separated by \",\", each \"+\" and digits; they\n"
      "                      need not be contacts\n"
      "  --group NAME        the members of the group NAME that take %1\n"
      "  --contact NAME      the contact NAME\n"
      "  --at \"YYYY/MM/DD HH:MM:SS\"\n"
      "                      send at that local time instead of now\n";
const char* const kMediaLimitHelp = "  The options may be repeated and mixed. FILE is sent as it is stored; the\n"
                                    "  gateway's locator sets the largest file it takes (%1).\n"
                                    "  Exit status 1 also when the gateway refused some of the numbers.\n";
// Breaks off after a comma on purpose: kMediaRecipientsHelp continues the sentence with "adds one
// record per number". The WAP and fax openings end in the same way.
const char* const kSendMmsHelp = "usage: quillmoor-cli send-mms FILE [--description TEXT] [OPTIONS]\n"
                                 "           (--to NUMBERS | --group NAME | --contact NAME)...\n"
                                 "  Logs in and sends FILE as one MMS to every recipient, as the MMS tab does,\n";
const char* const kSendMmsOptionsHelp = "  --description TEXT  the description sent with the file (at most 10240\n"
                                        "                      characters)\n"
                                        "  --sender-id +NNN    the sender ID for this message\n";
const char* const kSendWapHelp = "usage: quillmoor-cli send-wap FILE [--message TEXT] [OPTIONS]\n"
                                 "           (--to NUMBERS | --group NAME | --contact NAME)...\n"
                                 "  Logs in and sends FILE as one WAP message to every recipient, as the WAP\n"
                                 "  tab does; it never sets a sender ID. It\n";
const char* const kSendWapOptionsHelp = "  --message TEXT      the sender note sent with the file (at most 40\n"
                                        "                      characters)\n";
const char* const kSendFaxHelp
    = "usage: quillmoor-cli send-fax FILE [OPTIONS] (--to NUMBERS | --group NAME | --contact NAME)...\n"
      "  Logs in and sends FILE as one fax to every recipient's fax number, as the\n"
      "  Fax tab does,\n";
const char* const kSendFaxOptionsHelp = "  --sender-id +NNN    the sender ID for this message\n";
// Added once at the end by gatewayCommandHelp, however many commands the help covers.
const char* const kCredentialsHelp = "  The user name is $QUILLMOOR_USER, else the one the desktop program\n"
                                     "  remembers; the password is $QUILLMOOR_PASSWORD, else the one the desktop\n"
                                     "  program keeps in the running desktop keyring (Remember password), else\n"
                                     "  asked for on the terminal. It is never taken from the command line.\n"
                                     "  A proxy that asks for a password gets\n"
                                     "  $QUILLMOOR_PROXY_USER and $QUILLMOOR_PROXY_PASSWORD, else what is typed\n"
                                     "  on the terminal.\n";

// One line from the terminal after prompt; a secret is read without echo.
bool readFromTerminal(const QString& prompt, bool secret, QString& text)
{
    // Piped input is never taken as an answer; the callers treat false as "no credentials".
    if (!::isatty(STDIN_FILENO))
        return false;
    const QByteArray promptBytes = prompt.toUtf8();
    // The prompt goes to stderr, so that stdout holds only data even when it is redirected.
    std::fwrite(promptBytes.constData(), 1, size_t(promptBytes.size()), stderr);
    std::fflush(stderr);
    termios saved {};
    // True only when the present settings could be read; otherwise there is nothing to restore,
    // and the line is read with the terminal as it is.
    const bool quiet = secret && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios noEcho = saved;
        // Only the echo is switched off; line editing goes on working. TCSAFLUSH also drops what
        // was typed before the prompt.
        noEcho.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &noEcho);
    }
    char buffer[1024] = {};
    // Takes at most 1023 bytes. At end of input the buffer stays all zero, so text becomes empty
    // and the result is false.
    const bool read = std::fgets(buffer, sizeof buffer, stdin) != nullptr;
    if (quiet)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    if (secret)
        std::fputc('\n', stderr); // the Enter that was not echoed
    // Cuts at the first CR or LF; without either, strcspn gives the full length and the existing
    // zero is written again.
    buffer[std::strcspn(buffer, "\r\n")] = '\0';
    // The bytes are in the locale's encoding. They are wiped from the buffer afterwards with
    // explicit_bzero, which the compiler may not leave out as a dead store.
    text = QString::fromLocal8Bit(buffer);
    ::explicit_bzero(buffer, sizeof buffer);
    // Enter alone counts as read: the result is true with an empty text.
    return read;
}

bool readPasswordFromTerminal(const QString& user, QString& password)
{
    return readFromTerminal(
        QCoreApplication::translate("quillmoor-cli", "Password for %1: ").arg(user), true, password);
}

// The options of send-sms, send-mms, send-wap and send-fax.
struct SendOptions
{
    // These three are set by send-sms only; filePath is set only by the media commands.
    bool unicode = false;
    bool flash = false;
    bool plain = false;
    QString filePath;
    // Stands for "now" together with an empty scheduleGmt. parseSchedule replaces both, so they
    // always describe the same moment.
    QString scheduleText = MessagingText::kSendMessageNow;
    QString scheduleGmt;
    QString senderId;
    // These three lists grow with each repeated option and are joined into one recipient list by
    // pickRecipients.
    QStringList toNumbers;
    QStringList groupNames;
    QStringList contactNames;
    QString text; // the SMS text, the MMS description or the WAP sender note
};

// The local "YYYY/MM/DD HH:MM:SS" of --at as the Schedule dialog gives it.
bool parseSchedule(const QString& text, SendOptions& options)
{
    // Repeated blanks between date and time do no harm, as empty parts are skipped. A date alone
    // gives one part and is refused.
    const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    const QDate date = QDate::fromString(parts[0], QStringLiteral("yyyy/MM/dd"));
    const QTime time = QTime::fromString(parts[1], QStringLiteral("HH:mm:ss"));
    // Catches dates that do not exist, such as "2031/02/30". The options are touched only after
    // both parts have passed.
    if (!date.isValid() || !time.isValid())
        return false;
    const qm::ScheduleTexts texts = qm::Schedule::textsFor(date, time);
    options.scheduleText = texts.local;
    options.scheduleGmt = texts.gmt;
    return true;
}

bool isRecipientOption(const QString& option)
{
    // The options that all four send commands parse through parseRecipientOption; each takes
    // exactly one value.
    return option == QLatin1String("--at") || option == QLatin1String("--sender-id") || option == QLatin1String("--to")
        || option == QLatin1String("--group") || option == QLatin1String("--contact");
}

// One option of isRecipientOption with its value.
int parseRecipientOption(const QString& option, const QString& value, SendOptions& options)
{
    if (option == QLatin1String("--at")) {
        if (!parseSchedule(value, options))
            return usage(
                QCoreApplication::translate("quillmoor-cli", "--at takes a local time \"YYYY/MM/DD HH:MM:SS\""));
    } else if (option == QLatin1String("--sender-id")) {
        if (value.isEmpty() || !SenderId::isValid(value))
            return usage(QCoreApplication::translate("quillmoor-cli", "--sender-id takes \"+\" and 1 to 30 digits"));
        // A repeated --sender-id replaces the earlier one, unlike the recipient options, which add
        // up.
        options.senderId = value;
    } else if (option == QLatin1String("--to")) {
        const QStringList numbers = TokenizeTrimmed(value, QStringLiteral(","));
        for (const QString& number : numbers) {
            // The plus must be there and something must follow it: "+" alone has size 1 and is
            // refused, and so is "4420" for want of the plus. One such number refuses the whole
            // option, before any number of it is added.
            if (number.size() < 2 || !number.startsWith(QLatin1Char('+')))
                return usage(QCoreApplication::translate(
                    "quillmoor-cli", "--to takes numbers in international form (\"+\" and digits): %1")
                                 .arg(number));
        }
        if (numbers.isEmpty())
            return usage(QCoreApplication::translate("quillmoor-cli", "--to needs at least one number"));
        options.toNumbers += numbers;
    } else if (option == QLatin1String("--group")) {
        options.groupNames << value;
    } else {
        // Only --contact is left here, because the callers test isRecipientOption first. A new
        // option added there needs its own branch above, or its value would be taken for a
        // contact's name.
        options.contactNames << value;
    }
    return kSuccess;
}

bool hasRecipients(const SendOptions& options)
{
    return !options.toNumbers.isEmpty() || !options.groupNames.isEmpty() || !options.contactNames.isEmpty();
}

// The send-sms arguments, checked before anything is loaded or asked for.
int parseSendSms(QStringList words, SendOptions& options)
{
    // Stops with one word left, which is the TEXT. With "--flash --to +4420 Hi", --flash leaves
    // three words, --to and its value leave one, and "Hi" remains for the lines after the loop.
    while (words.size() > 1) {
        const QString option = words.takeFirst();
        if (option == QLatin1String("--unicode")) {
            options.unicode = true;
            continue;
        }
        if (option == QLatin1String("--flash")) {
            options.flash = true;
            continue;
        }
        if (option == QLatin1String("--plain")) {
            options.plain = true;
            continue;
        }
        if (!isRecipientOption(option))
            return usage(QCoreApplication::translate("quillmoor-cli", "unknown option: %1").arg(option));
        // The option is already taken, so two more words are needed: its value and the TEXT. "--to
        // +4420" alone leaves one word and is refused here, instead of the number being sent as
        // text.
        if (words.size() < 2)
            return usage(
                QCoreApplication::translate("quillmoor-cli", "%1 needs a value, and TEXT must follow").arg(option));
        if (const int parsed = parseRecipientOption(option, words.takeFirst(), options); parsed != kSuccess)
            return parsed;
    }
    // A last word starting with "--" is read as an option whose TEXT was forgotten, not as a
    // message.
    if (words.isEmpty() || words.first().startsWith(QLatin1String("--")))
        return usage(QCoreApplication::translate("quillmoor-cli", "send-sms needs the TEXT of the message last"));
    options.text = words.takeFirst();
    if (!hasRecipients(options))
        return usage(QCoreApplication::translate("quillmoor-cli", "send-sms needs --to, --group or --contact"));
    return kSuccess;
}

// The options of status --all.
struct StatusListOptions
{
    QDateTime since; // wall clock, as StatusDate::parse reads a Date; invalid: every record
    bool json = false;
};

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", with "/" or "-" between the date's parts.
QDateTime parseSince(const QString& text)
{
    // Both spellings of the date are brought to "-" first, so that two formats are enough.
    const QString normal = text.trimmed().replace(QLatin1Char('/'), QLatin1Char('-'));
    for (const char* format : { "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd" }) {
        // Each format has to match the whole text. "2031/04/05" fails the first one, matches the
        // second and stands for 00:00:00 of that day, so the whole day is included.
        QDateTime when = QDateTime::fromString(normal, QLatin1String(format));
        // The same clock reading is only labelled UTC, not converted: 09:30 stays 09:30. It can
        // then be compared with a record's parsed date, free of time zone and daylight saving
        // shifts.
        if (when.isValid())
            return QDateTime(when.date(), when.time(), Qt::UTC);
    }
    return {};
}

int parseStatusAll(QStringList words, StatusListOptions& options)
{
    // --all may stand anywhere among the words, as the caller only looks whether it is there; here
    // it is just passed over. Of several --since the last one counts.
    while (!words.isEmpty()) {
        const QString word = words.takeFirst();
        if (word == QLatin1String("--all"))
            continue;
        if (word == QLatin1String("--json")) {
            options.json = true;
        } else if (word == QLatin1String("--since")) {
            if (words.isEmpty())
                return usage(QCoreApplication::translate("quillmoor-cli", "--since needs a DATE"));
            options.since = parseSince(words.takeFirst());
            if (!options.since.isValid())
                return usage(QCoreApplication::translate(
                    "quillmoor-cli", "--since takes a date \"YYYY-MM-DD\" or \"YYYY-MM-DD HH:MM:SS\""));
        } else {
            return usage(QCoreApplication::translate("quillmoor-cli", "status --all takes no %1").arg(word));
        }
    }
    return kSuccess;
}

// One record as status --all prints it: a TSV line holds no tab or line break.
QString statusLine(const StatusRecord& record)
{
    // The order must match the header line that statusAll prints.
    QStringList fields { record.Date, record.Type, record.Receipt, record.Phone, record.Status };
    for (QString& field : fields) {
        // Each breaking character becomes one blank, so a CR LF pair gives two and the number of
        // columns stays five.
        for (const QChar breaking : { QChar(u'\t'), QChar(u'\r'), QChar(u'\n') })
            field.replace(breaking, QLatin1Char(' '));
    }
    return fields.join(QLatin1Char('\t'));
}

// The values go in unchanged, as JSON escapes tabs and line breaks by itself.
QJsonObject statusObject(const StatusRecord& record)
{
    return { { QStringLiteral("date"), record.Date }, { QStringLiteral("type"), record.Type },
        { QStringLiteral("receipt"), record.Receipt }, { QStringLiteral("phone"), record.Phone },
        { QStringLiteral("status"), record.Status } };
}

// What sets one media command apart from the others; parsing, help and sending share their code
// and read the differences from here.
struct MediaCommand
{
    const char* word;
    qm::MediaKind kind;
    const char* textOption; // --description, --message; nullptr for the fax
    const char* takes; // what a contact must take, for the messages
    const char* help;
    const char* optionsHelp;
    const char* limit; // which locator value limits FILE
};

// A row here is enough for a command to be recognised, shown in the help and run: mediaCommand,
// gatewayCommandHelp and runGatewayCommand all go by this table. The help lists the commands in
// this order.
const MediaCommand kMediaCommands[] = {
    { "send-mms", qm::MediaKind::Mms, "--description", "MMS", kSendMmsHelp, kSendMmsOptionsHelp, "maxfilesizemobile" },
    { "send-wap", qm::MediaKind::Wap, "--message", "WAP", kSendWapHelp, kSendWapOptionsHelp, "maxfilesizemobile" },
    { "send-fax", qm::MediaKind::Fax, nullptr, "faxes", kSendFaxHelp, kSendFaxOptionsHelp, "maxfilesize" },
};

// The result points into the static table, so it stays valid and nobody owns it; nullptr means the
// word is no media command.
const MediaCommand* mediaCommand(const QString& word)
{
    for (const MediaCommand& command : kMediaCommands) {
        if (word == QLatin1String(command.word))
            return &command;
    }
    return nullptr;
}

QString mediaCommandHelp(const MediaCommand& command)
{
    // The placeholders are filled piece by piece before joining, because two of the pieces each
    // have a %1 of their own.
    return QString::fromLatin1(command.help)
        + QString::fromLatin1(kMediaRecipientsHelp).arg(QLatin1String(command.takes))
        + QString::fromLatin1(command.optionsHelp)
        + QString::fromLatin1(kMediaLimitHelp).arg(QLatin1String(command.limit));
}

// FILE and the options of send-mms, send-wap or send-fax, in any order.
int parseSendMedia(const MediaCommand& command, QStringList words, SendOptions& options)
{
    const QString name = QLatin1String(command.word);
    bool haveFile = false;
    while (!words.isEmpty()) {
        const QString word = words.takeFirst();
        // A word reaches this test only when no option before it took it as its value, so whatever
        // does not start with "--" here is the FILE. A second one is refused rather than replacing
        // the first.
        if (!word.startsWith(QLatin1String("--"))) {
            if (haveFile)
                return usage(QCoreApplication::translate("quillmoor-cli", "%1 takes one FILE").arg(name));
            options.filePath = word;
            haveFile = true;
            continue;
        }
        // The null check is for the fax, which has no text option.
        const bool isText = command.textOption && word == QLatin1String(command.textOption);
        // Has to come before the general test, because isRecipientOption would accept --sender-id
        // for every command. Whether a kind sends one is read from its tab.
        if (word == QLatin1String("--sender-id") && !mediaTab(command.kind).sendsSenderId)
            return usage(QCoreApplication::translate("quillmoor-cli", "%1 never sends a sender ID").arg(name));
        if (!isText && !isRecipientOption(word))
            return usage(QCoreApplication::translate("quillmoor-cli", "unknown option: %1").arg(word));
        if (words.isEmpty())
            return usage(QCoreApplication::translate("quillmoor-cli", "%1 needs a value").arg(word));
        // Taken as it is, even when it starts with "--", so a description may begin with dashes.
        const QString value = words.takeFirst();
        if (isText) {
            options.text = value;
            continue;
        }
        if (const int parsed = parseRecipientOption(word, value, options); parsed != kSuccess)
            return parsed;
    }
    if (!haveFile)
        return usage(QCoreApplication::translate("quillmoor-cli", "%1 needs a FILE").arg(name));
    if (!hasRecipients(options))
        return usage(QCoreApplication::translate("quillmoor-cli", "%1 needs --to, --group or --contact").arg(name));
    return kSuccess;
}

// SIGTERM, SIGINT and SIGHUP during a gateway command: the first lets the
// step under way finish (a send then keeps its receipts and the session is
// ended) and stops the command before a send that has not begun; a second
// ends the program at once.
class TerminationGuard
{
public:
    TerminationGuard()
    {
        // Cleared before the handler goes in: a signal left from an earlier guard must not count,
        // and one that arrives right after the installation must not be lost.
        g_signal = 0;
        qm::installTerminationHandler(&onSignal, m_previous);
    }
    ~TerminationGuard() { qm::restoreTerminationActions(m_previous); }
    TerminationGuard(const TerminationGuard&) = delete;
    TerminationGuard& operator=(const TerminationGuard&) = delete;

    // Zero while no signal has come, otherwise the number of the first one.
    static int received() { return g_signal; }

private:
    static void onSignal(int signalNumber)
    {
        // The second signal, of the same kind or another, gets its default action back and is
        // raised again, so the process ends by that signal and its parent can see it. Where the
        // signal is blocked while its handler runs, it takes effect on return.
        if (g_signal != 0) {
            ::signal(signalNumber, SIG_DFL);
            ::raise(signalNumber);
            return;
        }
        // Storing the number is all that happens for the first signal; the command asks for it
        // later through stoppedBeforeSend. Printing or allocating here would not be allowed in a
        // signal handler.
        g_signal = signalNumber;
    }

    // Static because a handler gets no object, and of the type that a handler may write while the
    // program reads it. It is shared by all guards, so only one should be alive at a time.
    static inline volatile std::sig_atomic_t g_signal = 0;
    qm::TerminationActions m_previous = {};
};

// One gateway command from location to logout. Every message of the shared
// code lands on stderr; a stop icon marks the run as failed.
class GatewayRun
{
public:
    // The handler installed here holds this object's address, which is why copying is ruled out
    // and the destructor has to put the old handler back.
    GatewayRun(CBrevantApp& app, QString contactsFolder, SiteOption site)
        : m_app(app), m_folder(std::move(contactsFolder)), m_site(std::move(site))
    {
        m_previous
            = qm::setMessageBoxHandler([this](const QString& text, unsigned style) { return onMessage(text, style); });
    }
    ~GatewayRun()
    {
        // The session is ended while everything it needs is still there. The message handler is
        // restored last, so that messages from the steps before it still reach stderr.
        logOut();
        releaseAddressBook(m_contacts, m_groups);
        m_app.status().releaseStatus();
        qm::setMessageBoxHandler(m_previous);
    }
    GatewayRun(const GatewayRun&) = delete;
    GatewayRun& operator=(const GatewayRun&) = delete;

    int balance()
    {
        if (!logIn())
            return kFailure;
        BalanceResponse response;
        int status = 0;
        {
            // The block ends the client right after its call, before anything is printed; the
            // other commands do the same.
            GatewayClient client(m_app.session());
            status = client.getAccountBalance(m_app.session().sessionId, response);
        }
        // As the main window does, the answer's error code is not looked at.
        if (status != 0)
            return fail(GatewayText::kGatewayUnreachable);
        // Always a point and two decimals, whatever the locale: 12.5 is printed as "12.50".
        printOut(QString::number(response.dValue, 'f', 2));
        return result();
    }

    int status(const QString& receipt, bool json)
    {
        if (!logIn())
            return kFailure;
        StatusResponse response;
        int status = 0;
        {
            GatewayClient client(m_app.session());
            status = client.getStatus(m_app.session().sessionId, receipt, response);
        }
        // The answer's own code is looked at only after the call itself has worked. An expired
        // session has its own text, so it is tested before the general error.
        if (status != 0)
            return fail(GatewayText::kGatewayUnreachable);
        if (response.nErrorCode == qm::kSessionExpiredCode)
            return fail(StatusTabText::kSessionExpired);
        if (response.nErrorCode != 0)
            return fail(StatusTabText::kGetStatusError.arg(response.nErrorCode));
        // Done before printing: if the save fails, the status is still printed, but the run ends
        // with exit status 1.
        updateStatusRecord(receipt, response.sStatus);
        if (json)
            printJson(
                QJsonObject { { QStringLiteral("receipt"), receipt }, { QStringLiteral("status"), response.sStatus } });
        else
            printOut(response.sStatus);
        return result();
    }

    int statusAll(const StatusListOptions& options)
    {
        // Without a file there are no records to ask about, and the command goes on to print an
        // empty list.
        if (QFileInfo::exists(m_app.statusFilePath()))
            report(m_app.status().loadStatus(m_app.statusFilePath()));
        // Receipts are copied out as strings, so the loop below does not depend on record pointers
        // while statuses change.
        QStringList open;
        for (const StatusRecord* record : listed(options.since)) {
            if (!qm::isFinalStatus(record->Status))
                open << record->Receipt;
        }
        // When every listed record is final, no login takes place and no credentials are asked
        // for; the list comes from the file alone.
        if (!open.isEmpty() && !logIn())
            return kFailure;
        int refused = 0;
        int lastCode = 0;
        for (const QString& receipt : std::as_const(open)) {
            StatusResponse response;
            int status = 0;
            {
                GatewayClient client(m_app.session());
                status = client.getStatus(m_app.session().sessionId, receipt, response);
            }
            // These two end the loop, since the remaining questions would meet the same obstacle.
            // The list is not printed in this case.
            if (status != 0 || response.nErrorCode == qm::kSessionExpiredCode) {
                // What was learnt before is kept all the same.
                fail(status != 0 ? GatewayText::kGatewayUnreachable : StatusTabText::kSessionExpired);
                saveStatus();
                return kFailure;
            }
            if (response.nErrorCode != 0) {
                // A refusal concerns one receipt only, so the others are still asked about. The
                // message afterwards gives their number and the last code: three refusals ending
                // with code 7 are told as 3 and 7.
                ++refused;
                lastCode = response.nErrorCode;
                continue;
            }
            // The lookup may find nothing. An answer equal to the stored status is not set again,
            // so it gives saveStatus no reason to write.
            StatusRecord* record = m_app.status().find(receipt);
            if (record && record->Status != response.sStatus)
                m_app.status().setStatus(*record, response.sStatus);
        }
        saveStatus();
        // Marks the run as failed but does not end it: the list is still printed, and the exit
        // status is 1.
        if (refused > 0)
            fail(StatusTabText::kSomeStatusRefused.arg(refused).arg(lastCode));
        // The save took in what other writers added: the list is read again.
        const QList<const StatusRecord*> records = listed(options.since);
        if (options.json) {
            QJsonArray array;
            for (const StatusRecord* record : records)
                array.append(statusObject(*record));
            printJson(array);
        } else {
            // The header is printed even when no record follows.
            printOut(QStringLiteral("Date\tType\tReceipt\tPhone\tStatus"));
            for (const StatusRecord* record : records)
                printOut(statusLine(*record));
        }
        return result();
    }

    int history(bool json)
    {
        if (!logIn())
            return kFailure;
        AccountHistoryResponse response;
        int status = 0;
        {
            GatewayClient client(m_app.session());
            status = client.getAccountHistory(m_app.session().sessionId, response);
        }
        // A failed call shows the code 0, as the tab does.
        if (status != 0)
            return fail(StatusText::kHistoryFailed.arg(0));
        if (response.nErrorCode != 0)
            return fail(StatusText::kHistoryFailed.arg(response.nErrorCode));
        // Reached only when both the call and the answer's code were good, so the text parsed here
        // is a history and not an error.
        const QList<qm::AccountHistoryRow> rows = qm::parseAccountHistory(response.sXmlAccountHistory);
        if (json) {
            QJsonArray array;
            for (const qm::AccountHistoryRow& row : rows)
                array.append(QJsonObject { { QStringLiteral("id"), row.id }, { QStringLiteral("date"), row.date },
                    { QStringLiteral("amount"), row.amount }, { QStringLiteral("description"), row.description } });
            printJson(array);
            return result();
        }
        // The tab's column titles.
        printOut(QStringLiteral("ID\tDate\tAmount\tDescription"));
        for (const qm::AccountHistoryRow& row : rows)
            printOut(QStringList { row.id, row.date, row.amount, row.description }.join(QLatin1Char('\t')));
        return result();
    }

    int sendSms(const SendOptions& options)
    {
        // The checks go from cheap to costly: text, recipients, login, balance, signal. A message
        // that cannot be sent is thus refused before a session is started.
        QString text = options.text;
        if (options.plain) {
            const qm::PlainCharacters plain = qm::plainCharacters(text);
            // Each replacement is told as a warning, so the sender can see how the text differs
            // from what was typed.
            for (const qm::PlainChange& change : plain.changes)
                printWarning(kReplaced + plainChangeText(change));
            text = plain.text;
        }
        const qm::SmsComposition composition
            = qm::composeSmsText(text, options.unicode ? qm::SmsEncoding::Unicode : qm::SmsEncoding::Standard);
        if (!composition.notice.isEmpty())
            return fail(composition.notice);
        // In the standard set a text that had to be changed to fit is refused, not sent in its
        // shortened form.
        if (!options.unicode && composition.boxChanged)
            return fail(kMessageTooLong);
        // The composer's own reason is preferred; the general "no message" text stands in when it
        // gave none.
        if (composition.text.isEmpty())
            return fail(composition.refusal.isEmpty() ? MessagingText::kNoSmsMessage : composition.refusal);
        RecipientList recipients(RecipientList::Tab::Sms);
        // Recipients are checked only once all of them could be picked. Both steps report their
        // own errors, so nothing is added here.
        if (!pickRecipients(options, QStringLiteral("SMS"), recipients) || !checkForSend(recipients))
            return kFailure;

        if (!logIn())
            return kFailure;
        qm::Notices refusals;
        const bool balanceOk = qm::checkBalance(zeroBalance(), refusals);
        // The balance note is a refusal here, whatever its icon.
        for (const qm::Notice& refusal : std::as_const(refusals))
            printError(refusal.text);
        // The last point at which a signal stops the command. Once the send has begun it runs to
        // its end, so that its receipts are kept.
        if (!balanceOk || stoppedBeforeSend())
            return kFailure;
        // The history is loaded before the send, which adds its records to it and saves it.
        loadStatusQuietly();
        const qm::SendResult sent
            = qm::sendMessage(qm::smsRequest(composition.text, options.flash, recipients.numbers(),
                                  options.scheduleText, options.scheduleGmt, options.senderId),
                m_app.session(), m_app.status());
        reportSent(sent);
        report(sent.historyNotices);
        // Without an answer there are no receipts to print; reportSent has already told the
        // reason.
        if (!sent.answered())
            return kFailure;
        // The send saved the history; still changed means that save failed.
        if (m_app.status().changed())
            m_failed = true;
        printReceipts(sent.receipts);
        // Receipts are printed for a partly refused send as well, and only then does the outcome
        // decide: refused numbers give exit status 1 even though others were accepted.
        return sent.outcome == qm::SendResult::Outcome::Sent ? result() : kFailure;
    }

    // The tab's send after the same first checks; the file is read whole and
    // closed before the gateway hears of it.
    int sendFile(const MediaCommand& command, const SendOptions& options)
    {
        const qm::MediaTab& tab = mediaTab(command.kind);
        // The WAP tab's box takes no more; the MMS description is checked by the send.
        if (tab.hasText && tab.maxTextBytes == 0 && options.text.size() > tab.boxLimit)
            return fail(kSenderNoteTooLong.arg(tab.boxLimit));
        RecipientList recipients(tab.recipients);
        if (!pickRecipients(options, QLatin1String(command.takes), recipients) || !checkForSend(recipients))
            return kFailure;

        // No separate balance check follows here as in sendSms: the flag is handed to sendMedia,
        // which does its own checks.
        if (!logIn() || stoppedBeforeSend())
            return kFailure;
        loadStatusQuietly();
        // Filled by position, so the order must follow the fields of MediaMessage.
        const qm::MediaMessage message { options.filePath, options.text, options.scheduleText, options.scheduleGmt,
            options.senderId };
        // zeroBalance is an argument, so the balance is queried before the send starts.
        const qm::SendResult sent
            = qm::sendMedia(tab, message, recipients, zeroBalance(), m_app.session(), m_app.status());
        reportSent(sent);
        report(sent.historyNotices);
        if (!sent.answered())
            return kFailure;
        // The send saved the history; still changed means that save failed.
        if (m_app.status().changed())
            m_failed = true;
        printReceipts(sent.receipts);
        return sent.outcome == qm::SendResult::Outcome::Sent ? result() : kFailure;
    }

private:
    // Nobody can press a button here, so every box is answered with OK and the shared code goes
    // on.
    int onMessage(const QString& text, unsigned style)
    {
        printMessage(text, style);
        // The icon is a value within the masked bits, not a flag of its own, so the whole field is
        // compared. Other icons are printed without failing the run.
        if ((style & qm::MB_ICONMASK) == qm::MB_ICONSTOP)
            m_failed = true;
        return qm::IDOK;
    }

    // The send's one notice: a success only when every number was accepted;
    // anything else (a balance note, refused numbers) ends the run with 1.
    static void reportSent(const qm::SendResult& sent)
    {
        if (sent.outcome == qm::SendResult::Outcome::Sent)
            printSuccess(sent.notice.text);
        else if (!sent.notice.text.isEmpty())
            printError(sent.notice.text);
    }

    // What the shared code has to tell, as onMessage prints the rest.
    void report(const qm::Notices& notices)
    {
        for (const qm::Notice& notice : notices) {
            printNotice(notice);
            if (notice.isError())
                m_failed = true;
        }
    }

    bool checkForSend(const RecipientList& recipients)
    {
        qm::Notices refusals;
        // The notices are reported whatever the result, as a successful check may have something
        // to tell too.
        const bool ok = recipients.checkForSend(refusals);
        report(refusals);
        return ok;
    }

    // A request to end that came before the send began: nothing is sent.
    bool stoppedBeforeSend()
    {
        if (TerminationGuard::received() == 0)
            return false;
        // Only the first signal's number can show up here, because a second one ends the program.
        fail(kStoppedBeforeSend.arg(TerminationGuard::received()));
        return true;
    }

    int fail(const QString& text)
    {
        // Returns kFailure, so that a command can end with "return fail(...)"; the helpers that
        // return bool call it and then return false themselves.
        printError(text);
        m_failed = true;
        return kFailure;
    }
    // The exit status of a command that ran to its end: 1 if anything on the way was reported as
    // an error, even though data was printed.
    int result() const { return m_failed ? kFailure : kSuccess; }

    bool credentials(QString& user, QString& password)
    {
        // A variable that is set but empty still counts as set: the remembered name is then not
        // looked up, and the missing name is reported.
        user = qEnvironmentVariableIsSet("QUILLMOOR_USER")
            ? qEnvironmentVariable("QUILLMOOR_USER")
            : m_app.readProfileString(QStringLiteral("Login"), QStringLiteral("User"));
        if (user.isEmpty()) {
            fail(kNoUser);
            return false;
        }
        // The sources are tried in a fixed order: environment, keyring, terminal. An empty
        // variable is used as it is, without going on to the next.
        if (qEnvironmentVariableIsSet("QUILLMOOR_PASSWORD")) {
            password = qEnvironmentVariable("QUILLMOOR_PASSWORD");
            return true;
        }
        // There may be no vault at all, or one without an entry for this user; both lead on to the
        // terminal.
        if (qm::PasswordVault* vault = qm::passwordVault(); vault && vault->read(user, password))
            return true;
        if (!readPasswordFromTerminal(user, password)) {
            fail(kNoPassword);
            return false;
        }
        return true;
    }

    // The desktop program's proxy login: the proxy of this machine, with
    // credentials from the environment or the terminal.
    bool proxyLogin(qm::ProxyLogin& login)
    {
        ProxyDetector::detectProxy(login.host, login.port);
        // Both variables have to be set. With only one of them, name and password are both asked
        // for, so the two never come from different sources.
        if (qEnvironmentVariableIsSet("QUILLMOOR_PROXY_USER")
            && qEnvironmentVariableIsSet("QUILLMOOR_PROXY_PASSWORD")) {
            login.userName = qEnvironmentVariable("QUILLMOOR_PROXY_USER");
            login.password = qEnvironmentVariable("QUILLMOOR_PROXY_PASSWORD");
        } else if (!readFromTerminal(
                       QCoreApplication::translate("quillmoor-cli", "Proxy user name: "), false, login.userName)
            || !readFromTerminal(
                QCoreApplication::translate("quillmoor-cli", "Proxy password: "), true, login.password)) {
            // Also reached when the name was read but the password was not; after a failed first
            // question the second is not asked.
            fail(kNoProxyCredentials);
            return false;
        }
        // Typed and environment values pass through the same check before the locator gets them.
        if (const QString refusal = credentialsRefusal(login.userName, login.password, CredentialsFor::Proxy);
            !refusal.isEmpty()) {
            fail(refusal);
            return false;
        }
        return true;
    }

    // As start-up does: the gateway must speak the protocol of this client.
    bool checkVersion()
    {
        VersionResponse response;
        int status = 0;
        {
            GatewayClient client(m_app.session());
            status = client.getVersion(response);
        }
        if (status != 0) {
            fail(GatewayText::kGatewayUnreachable);
            return false;
        }
        // The version must be equal; a newer gateway is refused just like an older one.
        if (response.nVersion != CBrevantApp::kProtocolVersion) {
            // The shared text breaks its lines with CR LF, which becomes a plain LF for the
            // terminal. The download address comes last, on a line of its own.
            fail(UpgradeText::kMandatoryHeadline + QLatin1Char('\n')
                + QString(UpgradeText::kExplanation).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                + QLatin1Char('\n') + qm::siteUrl(QStringLiteral("http"), UpgradeText::kDownloadPath).toString());
            return false;
        }
        return true;
    }

    // Gathers the credentials, finds the gateway, compares versions and only then sends the
    // password. Each step needs the one before it, and each failure has been reported by the time
    // false comes back.
    bool logIn()
    {
        QString user;
        QString password;
        if (!credentials(user, password))
            return false;
        if (const QString refusal = credentialsRefusal(user, password, CredentialsFor::Gateway); !refusal.isEmpty()) {
            // From here on the password is overwritten with blanks on every way out.
            password.fill(QLatin1Char(' '));
            fail(refusal);
            return false;
        }
        qm::LocatorOptions options;
        options.siteHost = m_site.host;
        options.sitePort = m_site.port;
        // Called only if the locator meets a proxy that wants a login. It captures this object,
        // which outlives the call below.
        options.proxyLogin = [this](qm::ProxyLogin& login) { return proxyLogin(login); };
        if (!locateGateway(m_app.session(), options)) {
            password.fill(QLatin1Char(' '));
            fail(AppText::kLocatorFailed);
            return false;
        }
        if (!checkVersion()) {
            // No message here: checkVersion has printed the one that fits.
            password.fill(QLatin1Char(' '));
            return false;
        }
        const qm::LoginOutcome outcome = qm::logIn(m_app.session(), user, password);
        password.fill(QLatin1Char(' '));
        if (!outcome.accepted())
            fail(outcome.errorText());
        else if (outcome.sessionId.isEmpty())
            fail(kNoSession);
        // The flag covers the whole run, so this also stops a login that was accepted after a stop
        // message had been shown, not just the two failures above.
        if (m_failed)
            return false;
        // Set only after full success; logOut goes by it and makes no call for a run that never
        // had a session.
        m_loggedIn = true;
        return true;
    }

    void logOut()
    {
        // Makes a second call harmless, and lets the destructor call this for every run, logged in
        // or not.
        if (!m_loggedIn)
            return;
        GatewayClient client(m_app.session());
        ErrorCodeResponse response;
        // The result does not affect the exit status, as the command's work is already done.
        client.sessionEnd(m_app.session().sessionId, response);
        m_loggedIn = false;
    }

    // The zero-balance flag the main window would have set; a failed query
    // leaves it clear, as there.
    bool zeroBalance()
    {
        BalanceResponse response;
        GatewayClient client(m_app.session());
        // The amount is read only if the call worked. Zero and below count: -0.01 gives true, 0.01
        // gives false.
        return client.getAccountBalance(m_app.session().sessionId, response) == 0 && response.dValue <= 0.0;
    }

    bool pickRecipients(const SendOptions& options, const QString& takes, RecipientList& recipients)
    {
        // With --to alone the address book is not touched, so its folder need not exist and both
        // collections stay empty.
        if (!options.groupNames.isEmpty() || !options.contactNames.isEmpty()) {
            if (!contactsFolderExists(m_folder)) {
                // The error has been printed by contactsFolderExists, so only the flag is set
                // here; fail would print a second line.
                m_failed = true;
                return false;
            }
            qm::Notices notices;
            // Sending reads the address book and writes nothing to it.
            const bool loaded = loadAddressBook(m_folder, m_contacts, m_groups, notices, LoadMode::ReadOnly);
            report(notices);
            if (!loaded)
                return false;
        }
        const QString kind = recipients.contactKind();
        for (const QString& name : options.groupNames) {
            const ContactGroup* group = m_groups.find(name);
            if (!group) {
                fail(kNoSuchGroup.arg(name));
                return false;
            }
            QStringList members = group->members.keys();
            // Sorted so that the names in the warning come in a readable order that does not
            // depend on the container.
            members.sort(Qt::CaseInsensitive);
            QStringList leftOut;
            for (const QString& member : std::as_const(members)) {
                // Members that do not take this kind are left out with one warning per group, and
                // the send goes on with the rest.
                if (group->members.value(member)->supportsType(kind))
                    recipients.selection().insert(member);
                else
                    leftOut << member;
            }
            if (!leftOut.isEmpty())
                printWarning(kLeftOut.arg(name, takes, leftOut.join(QStringLiteral(", "))));
        }
        for (const QString& name : options.contactNames) {
            const ContactRecord* contact = m_contacts.find(name);
            if (!contact) {
                fail(kNoSuchContact.arg(name));
                return false;
            }
            // A contact named by itself is treated more strictly than a group's member: if it does
            // not take this kind, the whole command ends instead of sending to the others.
            if (!contact->supportsType(kind)) {
                fail(kContactDoesNotTake.arg(name, takes));
                return false;
            }
            recipients.selection().insert(name);
        }
        // Turns the selected names into recipient entries with the numbers from the address book.
        // A text in return names numbers that cannot be used, and nothing is sent then.
        const QString badNumbers = recipients.rebuild(m_contacts);
        if (!badNumbers.isEmpty()) {
            fail(badNumbers);
            return false;
        }
        // Numbers that are no contacts join as entries of their own.
        QStringList entries;
        // Contacts come first, then the numbers of --to. With no contact selected the empty text
        // is left out, as it would otherwise put a stray comma in front.
        if (!recipients.text().isEmpty())
            entries << recipients.text();
        for (const QString& number : options.toNumbers)
            entries << recipients.entry(number, number);
        // The joined text is loaded as a whole, so contacts and bare numbers end up in one list
        // and go through the same checks afterwards.
        recipients.loadTemplate(entries.join(QLatin1Char(',')));
        return true;
    }

    void loadStatusQuietly()
    {
        qm::Notices notices = m_app.status().loadStatus(m_app.statusFilePath());
        // Every run that adds records writes the file; its absence is no news here.
        notices.removeIf([](const qm::Notice& notice) { return notice.text == StatusText::kStatusFileMissing; });
        report(notices);
    }

    void saveStatus()
    {
        // With nothing changed the file is left alone, so asking for a status that is already
        // stored does not rewrite it.
        if (!m_app.status().changed())
            return;
        const StatusStore::SaveOutcome saved = m_app.status().saveStatus();
        report(saved.notices);
        // Set from the outcome itself, so the run fails even if none of the notices counts as an
        // error.
        if (!saved.saved)
            m_failed = true;
    }

    // The records sent on or after since (every one when it is invalid), newest first.
    QList<const StatusRecord*> listed(const QDateTime& since) const
    {
        // The pointers belong to the status store and are only borrowed. statusAll therefore calls
        // this again after a save instead of reusing its first list.
        QList<const StatusRecord*> records;
        for (const auto& [receipt, record] : m_app.status().records()) {
            // The limit is inclusive: a record dated exactly since is listed.
            if (record && (!since.isValid() || StatusDate::parse(record->Date) >= since))
                records << record.get();
        }
        // The larger key goes first, which gives newest first. Being stable, the sort leaves
        // records with equal keys in the store's own order, so the output is the same each time.
        std::stable_sort(records.begin(), records.end(), [](const StatusRecord* a, const StatusRecord* b) {
            return StatusDate::sortKey(a->Date) > StatusDate::sortKey(b->Date);
        });
        return records;
    }

    void updateStatusRecord(const QString& receipt, const QString& status)
    {
        // A missing file is not created just because a status was asked for.
        if (!QFileInfo::exists(m_app.statusFilePath()))
            return;
        report(m_app.status().loadStatus(m_app.statusFilePath()));
        // A receipt without a record is fine: the status is printed by the caller all the same,
        // and nothing is saved.
        if (StatusRecord* record = m_app.status().find(receipt)) {
            m_app.status().setStatus(*record, status);
            saveStatus();
        }
    }

    static void printReceipts(const QString& receipts)
    {
        QStringList entries;
        // The text holds "number:receipt" pairs separated by commas: "+4420:R1,+4930:FAIL" gives
        // two lines, each with a tab in place of the colon. A pair without a colon gets an empty
        // second column, because value does not fail past the end.
        SplitByDelimiter(QStringLiteral(","), receipts, entries);
        for (const QString& entry : std::as_const(entries)) {
            QStringList parts;
            SplitByDelimiter(QStringLiteral(":"), entry, parts);
            printOut(parts.value(0) + QLatin1Char('\t') + parts.value(1));
        }
    }

    // Declared first, so it is built before the other members and destroyed after them: signals
    // are still handled while the session is being ended.
    TerminationGuard m_termination;
    CBrevantApp& m_app;
    QString m_folder;
    SiteOption m_site;
    qm::MessageBoxHandler m_previous;
    // Filled by pickRecipients when a group or contact is named, and released through
    // releaseAddressBook in the destructor.
    AllContacts m_contacts;
    AllGroups m_groups;
    bool m_loggedIn = false;
    // Once set it is never cleared, so a later success cannot hide an earlier error.
    bool m_failed = false;
};

} // namespace

bool parseSite(const QString& text, SiteOption& site)
{
    const qm::SiteOverride parsed = qm::parseSite(text);
    site.host = parsed.host;
    // A port that is missing or not positive becomes 0. Whether the text is valid depends on the
    // host alone, and site is overwritten in either case.
    site.port = parsed.port > 0 ? parsed.port : 0;
    return !site.host.isEmpty();
}

bool isGatewayCommand(const QString& word)
{
    // Has to accept the same words that runGatewayCommand tells apart, because that function takes
    // any word it does not know for send-sms.
    return word == QLatin1String("balance") || word == QLatin1String("status") || word == QLatin1String("history")
        || word == QLatin1String("send-sms") || mediaCommand(word) != nullptr;
}

QString gatewayCommandHelp(const QString& command)
{
    // An empty command collects the help of all of them. An unknown one matches nothing and gives
    // an empty text, without the credentials part.
    QString text;
    if (command.isEmpty() || command == QLatin1String("balance"))
        text += QString::fromLatin1(kBalanceHelp);
    if (command.isEmpty() || command == QLatin1String("status"))
        text += QString::fromLatin1(kStatusHelp);
    if (command.isEmpty() || command == QLatin1String("history"))
        text += QString::fromLatin1(kHistoryHelp);
    if (command.isEmpty() || command == QLatin1String("send-sms"))
        text += QString::fromLatin1(kSendSmsHelp);
    for (const MediaCommand& media : kMediaCommands) {
        if (command.isEmpty() || command == QLatin1String(media.word))
            text += mediaCommandHelp(media);
    }
    return text.isEmpty() ? text : text + QString::fromLatin1(kCredentialsHelp);
}

int runGatewayCommand(CBrevantApp& app, const QString& contactsFolder, const SiteOption& site, QStringList words)
{
    // The command itself must be the first word, so the list may not be empty; what stays in words
    // are its arguments.
    const QString command = words.takeFirst();
    // Looked for anywhere and before any parsing, so it also wins over arguments that would be
    // refused.
    if (words.contains(QStringLiteral("--help"))) {
        const QByteArray help = gatewayCommandHelp(command).toUtf8();
        std::fwrite(help.constData(), 1, size_t(help.size()), stdout);
        return kSuccess;
    }
    if (command == QLatin1String("balance")) {
        if (!words.isEmpty())
            return usage(QCoreApplication::translate("quillmoor-cli", "unexpected argument: %1").arg(words.first()));
        // The run is a temporary: its destructor logs out at the end of this statement, after the
        // exit status has been worked out.
        return GatewayRun(app, contactsFolder, site).balance();
    }
    if (command == QLatin1String("status")) {
        if (words.contains(QStringLiteral("--all"))) {
            StatusListOptions options;
            if (const int parsed = parseStatusAll(words, options); parsed != kSuccess)
                return parsed;
            return GatewayRun(app, contactsFolder, site).statusAll(options);
        }
        // Removed wherever it stands, so what remains must be exactly the receipt.
        const bool json = words.removeAll(QStringLiteral("--json")) > 0;
        if (words.size() != 1 || words.first().isEmpty() || words.first().startsWith(QLatin1String("--")))
            return usage(QCoreApplication::translate("quillmoor-cli", "status takes one RECEIPT, or --all"));
        return GatewayRun(app, contactsFolder, site).status(words.first(), json);
    }
    if (command == QLatin1String("history")) {
        const bool json = words.removeAll(QStringLiteral("--json")) > 0;
        if (!words.isEmpty())
            return usage(QCoreApplication::translate("quillmoor-cli", "unexpected argument: %1").arg(words.first()));
        return GatewayRun(app, contactsFolder, site).history(json);
    }
    SendOptions options;
    if (const MediaCommand* media = mediaCommand(command)) {
        if (const int parsed = parseSendMedia(*media, words, options); parsed != kSuccess)
            return parsed;
        return GatewayRun(app, contactsFolder, site).sendFile(*media, options);
    }
    // The only command left at this point, since every other word has returned above.
    if (const int parsed = parseSendSms(words, options); parsed != kSuccess)
        return parsed;
    return GatewayRun(app, contactsFolder, site).sendSms(options);
}

} // namespace cli
