// quillmoor-cli: lists, adds, edits and deletes contacts and groups of the
// address book, checks and repairs its files, for scripting and backups, and
// sends SMS, MMS, WAP and faxes through the gateway. Exit status 0 on
// success, 1 on a failure, 2 on bad usage.
#include "CliOutput.h"
#include "ContactListing.h"
#include "GatewayCommands.h"
#include "ImportCommand.h"
#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/ContactChecks.h"
#include "addressbook/ContactLookup.h"
#include "addressbook/FileNames.h"
#include "addressbook/FolderCheck.h"
#include "addressbook/NameOrder.h"
#include "addressbook/RecordStore.h"
#include "app/CBrevantApp.h"
#include "app/KeyringVault.h"
#include "app/ProgramOptions.h"
#include "base/CodePage.h"
#include "base/MessageBox.h"
#include "base/SiteOverride.h"
#include "base/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using cli::kFailure;
using cli::kSuccess;
using cli::kUsage;
using cli::printError;
using cli::printOut;
using cli::usage;

const char* const kUsageText = "usage: quillmoor-cli [--contacts-folder DIR] [--site HOST[:PORT]] [--quiet|--verbose]\n"
                               "                     COMMAND [ARGUMENTS]\n"
                               "\n"
                               "Reads and changes the Quillmoor address book, the same files the desktop\n"
                               "program uses, and sends SMS, MMS, WAP and faxes through the Quillmoor gateway.\n"
                               "Output is UTF-8 and tab-separated, or JSON with --json; only data goes to\n"
                               "stdout, messages go to stderr, each line starting with \"quillmoor-cli: \".\n"
                               "A control character in a stored field is shown as \\t, \\n, \\r or \\xHH, a\n"
                               "backslash as \\\\ (JSON keeps it as it is).\n"
                               "\n"
                               "Options (before the command):\n"
                               "  --contacts-folder DIR  the address book in DIR instead of the profile's\n"
                               "                         contacts folder\n"
                               "  --site HOST[:PORT]     where the gateway's locator is fetched (default:\n"
                               "                         $QUILLMOOR_SITE, else the operator's web site)\n"
                               "  --help                 this text; COMMAND --help describes one command\n"
                               "  --version              the program's version and the gateway protocol it\n"
                               "                         speaks\n"
                               "  -q, --quiet            errors only on stderr, no warnings\n"
                               "  -v, --verbose          also what succeeded (\"SMS message successfully\n"
                               "                         delivered to the server.\")\n"
                               "\n"
                               "Commands:\n"
                               "  contacts list [--group NAME]\n"
                               "  contacts add NAME [--phone P] [--fax F] [--email E] [--sms Y|N] [--media Y|N]\n"
                               "               [--extra N=VALUE]... [--group G]...\n"
                               "  contacts edit NAME [--phone P] [--fax F] [--email E] [--sms Y|N]\n"
                               "               [--media Y|N] [--extra N=VALUE]...\n"
                               "  contacts delete NAME\n"
                               "  contacts import FILE [--group NAME] [--separator C] [--sheet NAME]\n"
                               "                  [--encoding E] [--overwrite|--skip] [--preview]\n"
                               "  contacts import --undo\n"
                               "  groups list\n"
                               "  groups delete NAME\n"
                               "  check [--repair]\n"
                               "  balance\n"
                               "  status RECEIPT | status --all [--since DATE] [--json]\n"
                               "  history\n"
                               "  send-sms [--unicode] [--flash] [--plain] [--at \"YYYY/MM/DD HH:MM:SS\"]\n"
                               "           [--sender-id +NNN]\n"
                               "           (--to NUMBERS | --group NAME | --contact NAME)... TEXT\n"
                               "  send-mms FILE [--description TEXT] [--at TIME] [--sender-id +NNN]\n"
                               "           (--to NUMBERS | --group NAME | --contact NAME)...\n"
                               "  send-wap FILE [--message TEXT] [--at TIME]\n"
                               "           (--to NUMBERS | --group NAME | --contact NAME)...\n"
                               "  send-fax FILE [--at TIME] [--sender-id +NNN]\n"
                               "           (--to NUMBERS | --group NAME | --contact NAME)...\n"
                               "The listings (contacts list, groups list, check, status, history) print one\n"
                               "JSON document instead with --json after the command.\n"
                               "\n"
                               "The gateway commands log in as $QUILLMOOR_USER (else the user name the\n"
                               "desktop program remembers) with the password from $QUILLMOOR_PASSWORD, the\n"
                               "desktop keyring (when the desktop program remembers it) or asked for on the\n"
                               "terminal; never from the command line. A proxy that asks gets\n"
                               "$QUILLMOOR_PROXY_USER and $QUILLMOOR_PROXY_PASSWORD, or asks on the\n"
                               "terminal. A call ends after $QUILLMOOR_CALL_DEADLINE seconds (default 600).\n"
                               "\n"
                               "Exit status: 0 on success, 1 when the operation failed (check: when it\n"
                               "found something), 2 on bad usage.\n";

// One row of the help table. commandHelp matches subject and verb exactly, case included, against
// the words typed.
struct CommandHelp
{
    const char* subject;
    const char* verb;
    const char* text;
};

const CommandHelp kCommandHelp[] = {
    { "contacts", "list",
        "usage: quillmoor-cli contacts list [--group NAME] [--json]\n"
        "  A header line, then one line per contact sorted by name ignoring case:\n"
        "  Name, Phone, SMS, Media, Fax, Email, Extra 1 to Extra 6.\n"
        "  --group NAME  only the members of the group NAME\n"
        "  --json        a JSON array of objects with the keys name, phone, sms,\n"
        "                media, fax, email and extra1 to extra6 instead\n"
        "  A contacts folder that is not there is an error; nothing is made.\n" },
    { "contacts", "add",
        "usage: quillmoor-cli contacts add NAME [OPTIONS]\n"
        "  Adds a contact after the checks of the Contact Details dialog.\n"
        "  --phone P        phone number: \"+\" and 1 to 30 digits\n"
        "  --fax F          fax number: \"+\" and 1 to 30 digits\n"
        "                   (a phone or a fax number is required)\n"
        "  --email E        e-mail address\n"
        "  --sms Y|N        the contact takes SMS (default Y)\n"
        "  --media Y|N      the contact takes MMS and WAP (default Y)\n"
        "  --extra N=VALUE  extra attribute N (1 to 6); may be repeated\n"
        "  --group G        also add the contact to group G, made when missing;\n"
        "                   may be repeated\n" },
    { "contacts", "edit",
        "usage: quillmoor-cli contacts edit NAME [OPTIONS]\n"
        "  Changes fields of the contact NAME, after the checks of the Contact\n"
        "  Details dialog; the fields not given keep their values.\n"
        "  --phone P        phone number: \"+\" and 1 to 30 digits; \"\" for none\n"
        "  --fax F          fax number: \"+\" and 1 to 30 digits; \"\" for none\n"
        "                   (a phone or a fax number is required)\n"
        "  --email E        e-mail address; \"\" for none\n"
        "  --sms Y|N        the contact takes SMS\n"
        "  --media Y|N      the contact takes MMS and WAP\n"
        "  --extra N=VALUE  extra attribute N (1 to 6); may be repeated\n" },
    { "contacts", "delete",
        "usage: quillmoor-cli contacts delete NAME\n"
        "  Deletes the contact NAME and removes it from every group.\n" },
    { "contacts", "import", cli::kImportHelp },
    { "groups", "list",
        "usage: quillmoor-cli groups list [--json]\n"
        "  A header line, then one line per group sorted by name ignoring case: its\n"
        "  name, a tab and its number of members.\n"
        "  --json  a JSON array of objects with the keys name and members instead\n" },
    { "groups", "delete",
        "usage: quillmoor-cli groups delete NAME\n"
        "  Deletes the group NAME; its contacts stay in the address book.\n"
        "  \"My Personal Contacts\" and the letter groups A to Z cannot be deleted.\n" },
    { "check", "",
        "usage: quillmoor-cli check [--repair] [--json]\n"
        "  Reads every file of the address book and prints what is wrong, one line\n"
        "  each: a partial item at the end of a file, a name with two live items,\n"
        "  a group member without a contact, a field that does not read as one.\n"
        "  Reading only; other users may go on working meanwhile.\n"
        "  --repair  first copies the folder's files into a new folder beside it,\n"
        "            named after it and the time (contacts-backup-YYYYMMDD-HHMMSS),\n"
        "            then mends what it can, each file under its lock: cuts the\n"
        "            partial item off, marks the earlier of two live items deleted,\n"
        "            removes members whose contact is missing. Prints the backup\n"
        "            folder and every change.\n"
        "  --json    one JSON object instead: files (how many were read), problems\n"
        "            (objects with the keys file, slot and problem), and with\n"
        "            --repair backup and changes\n"
        "  Exit status 0 when nothing was found, 1 when something was.\n" },
};

// The help of subject verb, or of every command of subject when verb is empty.
QString commandHelp(const QString& subject, const QString& verb)
{
    // "contacts" with an empty verb collects the list, add and delete texts one after the other. A
    // pair that matches no row leaves the text empty, which helpRequested reports as an unknown
    // command.
    QString text;
    for (const CommandHelp& help : kCommandHelp) {
        if (subject == QLatin1String(help.subject) && (verb.isEmpty() || verb == QLatin1String(help.verb)))
            text += QString::fromLatin1(help.text);
    }
    return text;
}

const QString kListHeader
    = QStringLiteral("Name\tPhone\tSMS\tMedia\tFax\tEmail\tExtra 1\tExtra 2\tExtra 3\tExtra 4\tExtra 5\tExtra 6");

// A field as a listing shows it, in UTF-8: most fields need no escape.
void appendVisible(QByteArray& out, const QString& field)
{
    // Encoded here, into room made once, without a QByteArray per field;
    // anything to escape, and surrogates, go the long way.
    const qsizetype start = out.size();
    out.resize(start + 3 * field.size());
    char* const begin = out.data() + start;
    char* at = begin;
    for (const QChar ch : field) {
        const char16_t u = ch.unicode();
        if (u < 0x80 && u >= 0x20 && u != 0x7f && u != u'\\') {
            *at++ = char(u);
        } else if (u >= 0xa0 && u < 0x800) {
            *at++ = char(0xc0 | (u >> 6));
            *at++ = char(0x80 | (u & 0x3f));
        } else if (u >= 0x800 && (u < 0xd800 || u > 0xdfff)) {
            *at++ = char(0xe0 | (u >> 12));
            *at++ = char(0x80 | ((u >> 6) & 0x3f));
            *at++ = char(0x80 | (u & 0x3f));
        } else {
            out.truncate(start);
            out += visibleText(field).toUtf8();
            return;
        }
    }
    out.truncate(start + (at - begin));
}

class Cli
{
public:
    Cli(QString folder, QStringList words) : m_folder(std::move(folder)), m_words(std::move(words)) { }
    ~Cli()
    {
        // Runs on every way out of run(), also after a usage error, when load() was never called
        // and both collections are still empty.
        releaseAddressBook(m_contacts, m_groups);
        RecordStore::dropAllItemIndexes();
    }

    int run()
    {
        if (const int help = helpRequested(); help >= 0)
            return help;
        const QString subject = take();
        if (subject == QLatin1String("check"))
            return checkFolder();
        const QString verb = take();
        if (subject == QLatin1String("contacts") && verb == QLatin1String("list"))
            return listContacts();
        if (subject == QLatin1String("contacts") && verb == QLatin1String("add"))
            return addContact();
        if (subject == QLatin1String("contacts") && verb == QLatin1String("edit"))
            return editContact();
        if (subject == QLatin1String("contacts") && verb == QLatin1String("delete"))
            return deleteContactNamed();
        if (subject == QLatin1String("contacts") && verb == QLatin1String("import")) {
            // A preview only reads; into a folder not made yet it previews
            // an import into an empty address book.
            const bool preview = m_words.contains(QStringLiteral("--preview"));
            const int status = cli::runImport(m_folder, m_words, m_contacts, m_groups,
                [this, preview] { return preview ? load(LoadMode::ReadOnly, true) : load(); });
            return status == kSuccess ? result() : status;
        }
        if (subject == QLatin1String("groups") && verb == QLatin1String("list"))
            return listGroups();
        if (subject == QLatin1String("groups") && verb == QLatin1String("delete"))
            return deleteGroupNamed();
        return usage(subject.isEmpty()
                ? QCoreApplication::translate("quillmoor-cli", "a command is missing")
                : QCoreApplication::translate("quillmoor-cli", "unknown command: %1 %2").arg(subject, verb).trimmed());
    }

    // Every message the address book shows; a stop icon marks a failure.
    int onMessage(const QString& text, unsigned style)
    {
        cli::printMessage(text, style);
        if ((style & qm::MB_ICONMASK) == qm::MB_ICONSTOP || style == qm::MB_OK)
            m_failed = true;
        return qm::IDOK;
    }

private:
    // Gives an empty string when no word is left. A caller that must tell a missing word from an
    // empty one tests m_words first.
    QString take() { return m_words.isEmpty() ? QString() : m_words.takeFirst(); }

    // "contacts --help", "contacts add --help": the help of those commands,
    // or -1 when no help was asked for.
    int helpRequested() const
    {
        const qsizetype at = m_words.indexOf(QStringLiteral("--help"));
        if (at < 0 || at > 2)
            return -1;
        const QString subject = m_words.value(0);
        // check has no verb: "check --repair --help" asks about check.
        const bool oneWord = subject == QLatin1String("check");
        const QString verb = at == 2 && !oneWord ? m_words.value(1) : QString();
        const QString text = commandHelp(subject, verb);
        if (text.isEmpty())
            return usage(
                QCoreApplication::translate("quillmoor-cli", "unknown command: %1 %2").arg(subject, verb).trimmed());
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return kSuccess;
    }

    // What the address book has to tell; a plain box counts as a failure too.
    void report(const qm::Notices& notices)
    {
        for (const qm::Notice& notice : notices) {
            cli::printNotice(notice);
            if (notice.isError() || notice.kind == qm::Notice::Kind::Plain)
                m_failed = true;
        }
    }

    // A command that only reads loads without writing anything, and a
    // folder that is not there is no empty address book to it; only to an
    // import's preview (missingIsEmpty), which shows an import into a new one.
    bool load(LoadMode mode = LoadMode::Tidy, bool missingIsEmpty = false)
    {
        if (mode == LoadMode::ReadOnly && !missingIsEmpty && !cli::contactsFolderExists(m_folder)) {
            m_failed = true;
            return false;
        }
        qm::Notices notices;
        if (!loadAddressBook(m_folder, m_contacts, m_groups, notices, mode))
            m_failed = true;
        report(notices);
        return !m_failed;
    }
    int result() const { return m_failed ? kFailure : kSuccess; }

    // For a command that changes one contact: what a load that may write
    // makes (the folder, the personal group's file) and the one contact of
    // that name, instead of every contact and group.
    bool loadOne(const QString& name)
    {
        qm::Notices notices;
        prepareContactsFolder(m_folder, notices);
        QString error;
        std::unique_ptr<ContactRecord> stored;
        if (findStoredContact(error, m_folder, name, stored))
            m_contacts.put(std::move(stored));
        else
            notices.append(qm::errorNotice(AddressBookText::kConnectFailed + error));
        report(notices);
        return !m_failed;
    }

    // Takes --json from the words left; true when it was there.
    bool takeJson() { return m_words.removeAll(QStringLiteral("--json")) > 0; }

    int listContacts()
    {
        const bool json = takeJson();
        QString groupName;
        bool byGroup = false;
        while (!m_words.isEmpty()) {
            const QString option = take();
            if (option != QLatin1String("--group") || m_words.isEmpty())
                return usage(QCoreApplication::translate("quillmoor-cli", "unexpected argument: %1").arg(option));
            groupName = take();
            byGroup = true;
        }
        // Only the files the listing shows are read.
        if (!cli::contactsFolderExists(m_folder))
            return kFailure;
        qm::Notices notices;
        if (!json) {
            ContactListing listing;
            bool found = true;
            if (!listing.read(m_folder, notices)
                || (byGroup && !listing.keepGroup(m_folder, groupName, found, notices)))
                m_failed = true;
            report(notices);
            if (m_failed)
                return kFailure;
            if (!found) {
                printError(QCoreApplication::translate("quillmoor-cli", "No group named \"%1\".").arg(groupName));
                return kFailure;
            }
            printOut(kListHeader);
            listing.write(stdout);
            return result();
        }
        std::unique_ptr<ContactGroup> group;
        if (!readStoredContacts(m_folder, m_contacts, notices)
            || (byGroup && !readStoredGroup(m_folder, groupName, m_contacts, group, notices)))
            m_failed = true;
        report(notices);
        if (m_failed)
            return kFailure;
        if (group)
            m_groups.put(std::move(group));
        QList<ContactRecord*> rows;
        if (byGroup) {
            const ContactGroup* group = m_groups.find(groupName);
            if (!group) {
                printError(QCoreApplication::translate("quillmoor-cli", "No group named \"%1\".").arg(groupName));
                return kFailure;
            }
            rows = group->members.values();
        } else {
            rows = m_contacts.items().values();
        }
        qm::sortByFoldedName(
            rows, [](const ContactRecord* c) -> const QString& { return c->Name; }, true);
        if (json) {
            QJsonArray array;
            for (const ContactRecord* c : std::as_const(rows)) {
                QJsonObject object { { QStringLiteral("name"), c->Name }, { QStringLiteral("phone"), c->Phone },
                    { QStringLiteral("sms"), c->SMS }, { QStringLiteral("media"), c->Media },
                    { QStringLiteral("fax"), c->Fax }, { QStringLiteral("email"), c->Email } };
                for (int n = 1; n <= ContactRecord::kExtraCount; ++n)
                    object.insert(QStringLiteral("extra%1").arg(n), c->getExtra(n));
                array.append(object);
            }
            cli::printJson(array);
            return result();
        }
        printOut(kListHeader);
        // Written in large pieces: a line at a time costs more than the
        // rest of the listing.
        QByteArray out;
        constexpr qsizetype kChunk = 1 << 16;
        out.reserve(kChunk + 4096);
        for (const ContactRecord* c : std::as_const(rows)) {
            for (const QString* field : { &c->Name, &c->Phone, &c->SMS, &c->Media, &c->Fax, &c->Email }) {
                appendVisible(out, *field);
                out += '\t';
            }
            for (int n = 1; n <= ContactRecord::kExtraCount; ++n) {
                appendVisible(out, c->getExtra(n));
                out += n < ContactRecord::kExtraCount ? '\t' : '\n';
            }
            if (out.size() >= kChunk) {
                std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
                out.truncate(0);
            }
        }
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return result();
    }

    int listGroups()
    {
        const bool json = takeJson();
        if (!m_words.isEmpty())
            return usage(QCoreApplication::translate("quillmoor-cli", "unexpected argument: %1").arg(m_words.first()));
        if (!load(LoadMode::ReadOnly))
            return kFailure;
        QStringList names = m_groups.items().keys();
        qm::sortByFoldedName(
            names, [](const QString& name) -> const QString& { return name; }, true);
        if (json) {
            QJsonArray array;
            for (const QString& name : std::as_const(names))
                array.append(QJsonObject { { QStringLiteral("name"), name },
                    { QStringLiteral("members"), int(m_groups.find(name)->members.size()) } });
            cli::printJson(array);
            return result();
        }
        printOut(QStringLiteral("Name\tMembers"));
        for (const QString& name : std::as_const(names))
            printOut(visibleText(name) + QLatin1Char('\t') + QString::number(m_groups.find(name)->members.size()));
        return result();
    }

    static bool parseFlag(const QString& text, QString& flag)
    {
        // Either case is accepted but the capital letter is stored, so "y" becomes "Y". On any
        // other text flag keeps its former value.
        if (text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
            flag = QStringLiteral("Y");
        else if (text.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            flag = QStringLiteral("N");
        else
            return false;
        return true;
    }

    // Refuses what the store cannot hold instead of cutting or mangling it:
    // the dialog's edits have these limits, the command line has not.
    static QString checkFits(const ContactRecord& c) { return checkStorable(c); }

    // The field options of contacts add and edit into fields; group names
    // into groupNames when given (add), else --group is unknown. -1 when all
    // is well, otherwise the exit status of the usage error.
    int parseContactOptions(ContactRecord& fields, QStringList* groupNames)
    {
        while (!m_words.isEmpty()) {
            const QString option = take();
            if (m_words.isEmpty())
                return usage(QCoreApplication::translate("quillmoor-cli", "%1 needs a value").arg(option));
            const QString value = take();
            if (option == QLatin1String("--phone")) {
                fields.Phone = value.trimmed();
            } else if (option == QLatin1String("--fax")) {
                fields.Fax = value.trimmed();
            } else if (option == QLatin1String("--email")) {
                fields.Email = value.trimmed();
            } else if (option == QLatin1String("--sms")) {
                if (!parseFlag(value, fields.SMS))
                    return usage(QCoreApplication::translate("quillmoor-cli", "--sms takes Y or N"));
            } else if (option == QLatin1String("--media")) {
                if (!parseFlag(value, fields.Media))
                    return usage(QCoreApplication::translate("quillmoor-cli", "--media takes Y or N"));
            } else if (option == QLatin1String("--extra")) {
                const qsizetype equals = value.indexOf(QLatin1Char('='));
                bool isNumber = false;
                const int n = value.left(equals).toInt(&isNumber);
                if (equals < 0 || !isNumber || n < 1 || n > ContactRecord::kExtraCount)
                    return usage(
                        QCoreApplication::translate("quillmoor-cli", "--extra takes N=VALUE with N from 1 to 6"));
                fields.setExtra(n, value.mid(equals + 1).trimmed());
            } else if (option == QLatin1String("--group") && groupNames) {
                *groupNames << value;
            } else {
                return usage(QCoreApplication::translate("quillmoor-cli", "unknown option: %1").arg(option));
            }
        }
        return -1;
    }

    // The checks of the details dialog, then what the store can hold; false
    // after printing the first problem.
    bool acceptable(const ContactRecord& fields, bool addMode)
    {
        QString problem = checkContact(fields, addMode, m_contacts);
        if (problem.isEmpty())
            problem = checkFits(fields);
        if (problem.isEmpty())
            return true;
        printError(problem);
        return false;
    }

    int addContact()
    {
        if (m_words.isEmpty() || m_words.first().startsWith(QLatin1String("--")))
            return usage(QCoreApplication::translate("quillmoor-cli", "contacts add needs a NAME"));
        ContactRecord fields;
        fields.Name = take().trimmed();
        QStringList groupNames;
        if (const int bad = parseContactOptions(fields, &groupNames); bad >= 0)
            return bad;
        const QString unstorable = checkFits(fields);
        if (!unstorable.isEmpty()) {
            printError(unstorable);
            return kFailure;
        }
        for (const QString& groupName : std::as_const(groupNames)) {
            const QString problem = checkGroupName(groupName);
            if (!problem.isEmpty()) {
                printError(problem);
                return kFailure;
            }
            if (groupName.isEmpty() || !qm::codepage::canEncode(groupName)) {
                printError(QCoreApplication::translate("quillmoor-cli", "The group name \"%1\" cannot be used.")
                               .arg(groupName));
                return kFailure;
            }
        }
        if (!loadOne(fields.Name))
            return kFailure;
        if (!acceptable(fields, true))
            return kFailure;
        qm::Notices notices;
        ContactRecord* contact = m_contacts.put(std::make_unique<ContactRecord>(fields));
        writeStoredContact(m_folder, *contact, notices);
        // A contact that did not reach the all-contacts file must not become
        // a member: its groups' files would name a contact that is not there.
        if (!notices.isEmpty()) {
            report(notices);
            return kFailure;
        }
        for (const QString& groupName : std::as_const(groupNames)) {
            ContactGroup* group = m_groups.find(groupName);
            if (!group)
                group = saveGroup(m_folder, m_groups, std::make_unique<ContactGroup>(groupName), notices);
            group->addContact(contact, m_folder, notices);
        }
        report(notices);
        return result();
    }

    int editContact()
    {
        if (m_words.isEmpty() || m_words.first().startsWith(QLatin1String("--")))
            return usage(QCoreApplication::translate("quillmoor-cli", "contacts edit needs a NAME"));
        const QString name = take();
        if (m_words.isEmpty())
            return usage(QCoreApplication::translate("quillmoor-cli", "contacts edit needs a field to change"));
        // The options go onto the stored fields, so they are read after the
        // load; a usage error still comes before any file is touched.
        const QStringList options = m_words;
        ContactRecord dry;
        if (const int bad = parseContactOptions(dry, nullptr); bad >= 0)
            return bad;
        if (!loadOne(name))
            return kFailure;
        const ContactRecord* stored = m_contacts.find(name);
        if (!stored) {
            printError(QCoreApplication::translate("quillmoor-cli", "No contact named \"%1\".").arg(name));
            return kFailure;
        }
        ContactRecord fields(*stored);
        m_words = options;
        parseContactOptions(fields, nullptr);
        if (!acceptable(fields, false))
            return kFailure;
        qm::Notices notices;
        writeStoredContact(m_folder, *m_contacts.put(std::make_unique<ContactRecord>(fields)), notices);
        report(notices);
        return result();
    }

    static QString counted(qsizetype n, const char* what)
    {
        return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(what)).arg(n == 1 ? "" : "s");
    }

    static void printProblem(const FolderProblem& problem)
    {
        QString line = visibleText(problem.fileName) + QStringLiteral(": ");
        if (problem.slot >= 0)
            line += QStringLiteral("slot %1: ").arg(problem.slot);
        printOut(line + problem.text);
    }

    static QJsonArray problemArray(const QList<FolderProblem>& problems)
    {
        QJsonArray array;
        for (const FolderProblem& problem : problems)
            array.append(QJsonObject { { QStringLiteral("file"), problem.fileName },
                { QStringLiteral("slot"), problem.slot >= 0 ? QJsonValue(qint64(problem.slot)) : QJsonValue() },
                { QStringLiteral("problem"), problem.text } });
        return array;
    }

    // check --json: one object at the end with what the lines would say.
    int checkFolderAsJson(bool repair, const QString& folder)
    {
        FolderReport report;
        QString error;
        if (!checkContactsFolder(folder, report, error)) {
            printError(AddressBookText::kConnectFailed + error);
            return kFailure;
        }
        QJsonObject object { { QStringLiteral("files"), report.files },
            { QStringLiteral("problems"), problemArray(report.problems) } };
        int status = report.problems.isEmpty() ? kSuccess : kFailure;
        if (repair && !report.problems.isEmpty()) {
            QString backup;
            QList<FolderProblem> changes;
            if (!backupContactsFolder(folder, QDateTime::currentDateTime(), backup, error)) {
                printError(
                    QCoreApplication::translate("quillmoor-cli", "Nothing was repaired: the backup failed. Error=")
                    + error);
            } else {
                object.insert(QStringLiteral("backup"), backup);
                if (!repairContactsFolder(folder, report, changes, error))
                    printError(QCoreApplication::translate("quillmoor-cli", "The repair stopped. Error=") + error);
                object.insert(QStringLiteral("changes"), problemArray(changes));
            }
        }
        cli::printJson(object);
        return status;
    }

    int checkFolder()
    {
        const bool json = takeJson();
        bool repair = false;
        while (!m_words.isEmpty()) {
            const QString option = take();
            if (option != QLatin1String("--repair"))
                return usage(QCoreApplication::translate("quillmoor-cli", "unexpected argument: %1").arg(option));
            repair = true;
        }
        const QString folder = normalizeFolder(m_folder);
        if (!cli::contactsFolderExists(folder))
            return kFailure;
        if (json)
            return checkFolderAsJson(repair, folder);
        FolderReport report;
        QString error;
        if (!checkContactsFolder(folder, report, error)) {
            printError(AddressBookText::kConnectFailed + error);
            return kFailure;
        }
        for (const FolderProblem& problem : std::as_const(report.problems))
            printProblem(problem);
        printOut(QStringLiteral("%1 checked, %2 found.")
                     .arg(counted(report.files, "file"), counted(report.problems.size(), "problem")));
        if (report.problems.isEmpty())
            return kSuccess;
        if (!repair)
            return kFailure;
        QString backup;
        if (!backupContactsFolder(folder, QDateTime::currentDateTime(), backup, error)) {
            printError(QCoreApplication::translate("quillmoor-cli", "Nothing was repaired: the backup failed. Error=")
                + error);
            return kFailure;
        }
        printOut(QStringLiteral("Backup: ") + visibleText(backup));
        QList<FolderProblem> changes;
        const bool repaired = repairContactsFolder(folder, report, changes, error);
        for (const FolderProblem& change : std::as_const(changes))
            printProblem(change);
        printOut(QStringLiteral("%1 made.").arg(counted(changes.size(), "change")));
        if (!repaired)
            printError(QCoreApplication::translate("quillmoor-cli", "The repair stopped. Error=") + error);
        return kFailure;
    }

    int deleteContactNamed()
    {
        if (m_words.size() != 1)
            return usage(QCoreApplication::translate("quillmoor-cli", "contacts delete takes one NAME"));
        const QString name = take();
        if (!loadOne(name))
            return kFailure;
        ContactRecord* contact = m_contacts.find(name);
        if (!contact) {
            printError(QCoreApplication::translate("quillmoor-cli", "No contact named \"%1\".").arg(name));
            return kFailure;
        }
        qm::Notices notices;
        deleteStoredContact(m_folder, *contact, notices);
        m_contacts.take(name);
        report(notices);
        return result();
    }

    int deleteGroupNamed()
    {
        if (m_words.size() != 1)
            return usage(QCoreApplication::translate("quillmoor-cli", "groups delete takes one NAME"));
        const QString name = take();
        if (!load())
            return kFailure;
        ContactGroup* group = m_groups.find(name);
        if (!group || isProtectedGroupName(name)) {
            printError(AddressBookText::kSelectGroupToDelete);
            return kFailure;
        }
        qm::Notices notices;
        deleteGroup(m_folder, m_groups, name, notices);
        report(notices);
        return result();
    }

    QString m_folder;
    QStringList m_words;
    AllContacts m_contacts;
    AllGroups m_groups;
    // Set by load() and onMessage and never cleared, so one failure marks the whole run.
    bool m_failed = false;
};

[[noreturn]] void exitWithoutFreeing(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    // What is left is reachable from main's frame; a real leak still shows.
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Messages in the user's language; the data stays as stored.
    qm::installTranslations(application);

    // The options before the command; the command reads its own words.
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption helpOption(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption versionOption(QStringLiteral("version"));
    const QCommandLineOption folderOption(QStringLiteral("contacts-folder"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption siteOption(QStringLiteral("site"), QString(), QStringLiteral("HOST[:PORT]"));
    const QCommandLineOption quietOption(QStringList { QStringLiteral("q"), QStringLiteral("quiet") });
    const QCommandLineOption verboseOption(QStringList { QStringLiteral("v"), QStringLiteral("verbose") });
    parser.addOptions({ helpOption, versionOption, folderOption, siteOption, quietOption, verboseOption });
    if (!parser.parse(application.arguments()))
        return usage(parser.errorText());
    if (parser.isSet(quietOption) && parser.isSet(verboseOption))
        return usage(QCoreApplication::translate("quillmoor-cli", "--quiet and --verbose cannot be given together"));
    if (parser.isSet(quietOption))
        cli::setVerbosity(cli::Verbosity::Quiet);
    else if (parser.isSet(verboseOption))
        cli::setVerbosity(cli::Verbosity::Verbose);
    if (parser.isSet(helpOption)) {
        std::fputs(kUsageText, stdout);
        return kSuccess;
    }
    if (parser.isSet(versionOption)) {
        const QByteArray version = qm::versionText(QStringLiteral("quillmoor-cli")).toUtf8();
        std::fwrite(version.constData(), 1, size_t(version.size()), stdout);
        return kSuccess;
    }
    cli::SiteOption site;
    if (parser.isSet(siteOption)) {
        if (!cli::parseSite(parser.value(siteOption), site))
            return usage(QCoreApplication::translate("quillmoor-cli", "--site takes HOST or HOST:PORT"));
        // The locator and every link (the download page of an upgrade) follow it.
        qm::setSiteOverride({ site.host, site.port > 0 ? site.port : -1 });
    }

    CBrevantApp app(QStringLiteral("quillmoor"));
    // A password the desktop program remembered; only a keyring that runs
    // already, so that a script never starts one (and its prompt).
    qm::KeyringVault keyring(qm::KeyringVault::Reach::Running);
    qm::setPasswordVault(&keyring);
    const QString folder = parser.isSet(folderOption) ? parser.value(folderOption) : app.getContactsFolder();
    if (folder.trimmed().isEmpty())
        return usage(QCoreApplication::translate("quillmoor-cli", "the contacts folder is empty"));

    const QStringList words = parser.positionalArguments();
    if (!words.isEmpty() && cli::isGatewayCommand(words.first()))
        return cli::runGatewayCommand(app, folder, site, words);

    Cli cli(folder, words);
    qm::setMessageBoxHandler([&cli](const QString& text, unsigned style) { return cli.onMessage(text, style); });
    const int status = cli.run();
    qm::setMessageBoxHandler(nullptr);
    // cli stays alive: the book and the slot indexes may hold every contact,
    // which the system takes back at once, faster than freeing them one by one.
    exitWithoutFreeing(status);
}
