// quillmoor-cli: lists, adds and deletes contacts and groups of the address
// book, for scripting and backups, and sends SMS, MMS, WAP and faxes through the gateway. Exit
// status 0 on success, 1 on a failure, 2 on bad usage.
#include "CliOutput.h"
#include "GatewayCommands.h"
#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/ContactChecks.h"
#include "addressbook/RecordStore.h"
#include "app/CBrevantApp.h"
#include "base/CodePage.h"
#include "base/MessageBox.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

using cli::kFailure;
using cli::kSuccess;
using cli::kUsage;
using cli::printError;
using cli::printOut;
using cli::usage;

const char* const kUsageText = "usage: quillmoor-cli [--contacts-folder DIR] [--site HOST[:PORT]] COMMAND [ARGUMENTS]\n"
                               "\n"
                               "Reads and changes the Quillmoor address book, the same files the desktop\n"
                               "program uses, and sends SMS, MMS, WAP and faxes through the Quillmoor gateway.\n"
                               "Output is UTF-8 "
                               "and tab-separated; messages go to stderr.\n"
                               "\n"
                               "Options (before the command):\n"
                               "  --contacts-folder DIR  the address book in DIR instead of the profile's\n"
                               "                         contacts folder\n"
                               "  --site HOST[:PORT]     where the gateway's locator is fetched (default:\n"
                               "                         $QUILLMOOR_SITE, else the operator's web site)\n"
                               "  --help                 this text; COMMAND --help describes one command\n"
                               "\n"
                               "Commands:\n"
                               "  contacts list [--group NAME]\n"
                               "  contacts add NAME [--phone P] [--fax F] [--email E] [--sms Y|N] [--media Y|N]\n"
                               "               [--extra N=VALUE]... [--group G]...\n"
                               "  contacts delete NAME\n"
                               "  groups list\n"
                               "  groups delete NAME\n"
                               "  balance\n"
                               "  status RECEIPT\n"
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
                               "\n"
                               "The gateway commands log in as $QUILLMOOR_USER (else the user name the\n"
                               "desktop program remembers) with the password from $QUILLMOOR_PASSWORD or\n"
                               "asked for on the terminal; never from the command line. A proxy that asks\n"
                               "gets $QUILLMOOR_PROXY_USER and $QUILLMOOR_PROXY_PASSWORD, or asks on the\n"
                               "terminal. A call ends after $QUILLMOOR_CALL_DEADLINE seconds (default 600).\n"
                               "\n"
                               "Exit status: 0 on success, 1 when the operation failed, 2 on bad usage.\n";

struct CommandHelp
{
    const char* subject;
    const char* verb;
    const char* text;
};

const CommandHelp kCommandHelp[] = {
    { "contacts", "list",
        "usage: quillmoor-cli contacts list [--group NAME]\n"
        "  A header line, then one line per contact sorted by name ignoring case:\n"
        "  Name, Phone, SMS, Media, Fax, Email, Extra 1 to Extra 6.\n"
        "  --group NAME  only the members of the group NAME\n" },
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
    { "contacts", "delete",
        "usage: quillmoor-cli contacts delete NAME\n"
        "  Deletes the contact NAME and removes it from every group.\n" },
    { "groups", "list",
        "usage: quillmoor-cli groups list\n"
        "  One line per group, sorted by name ignoring case: its name, a tab and\n"
        "  its number of members.\n" },
    { "groups", "delete",
        "usage: quillmoor-cli groups delete NAME\n"
        "  Deletes the group NAME; its contacts stay in the address book.\n"
        "  \"My Personal Contacts\" and the letter groups A to Z cannot be deleted.\n" },
};

// The help of subject verb, or of every command of subject when verb is empty.
QString commandHelp(const QString& subject, const QString& verb)
{
    QString text;
    for (const CommandHelp& help : kCommandHelp) {
        if (subject == QLatin1String(help.subject) && (verb.isEmpty() || verb == QLatin1String(help.verb)))
            text += QString::fromLatin1(help.text);
    }
    return text;
}

bool lessIgnoringCase(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

class Cli
{
public:
    Cli(QString folder, QStringList words) : m_folder(std::move(folder)), m_words(std::move(words)) { }
    ~Cli()
    {
        releaseAddressBook(m_contacts, m_groups);
        RecordStore::dropAllItemIndexes();
    }

    int run()
    {
        if (const int help = helpRequested(); help >= 0)
            return help;
        const QString subject = take();
        const QString verb = take();
        if (subject == QLatin1String("contacts") && verb == QLatin1String("list"))
            return listContacts();
        if (subject == QLatin1String("contacts") && verb == QLatin1String("add"))
            return addContact();
        if (subject == QLatin1String("contacts") && verb == QLatin1String("delete"))
            return deleteContactNamed();
        if (subject == QLatin1String("groups") && verb == QLatin1String("list"))
            return listGroups();
        if (subject == QLatin1String("groups") && verb == QLatin1String("delete"))
            return deleteGroupNamed();
        return usage(subject.isEmpty() ? QStringLiteral("a command is missing")
                                       : QStringLiteral("unknown command: %1 %2").arg(subject, verb).trimmed());
    }

    // Every message the address book shows; a stop icon marks a failure.
    int onMessage(const QString& text, unsigned style)
    {
        printError(text);
        if ((style & qm::MB_ICONMASK) == qm::MB_ICONSTOP || style == qm::MB_OK)
            m_failed = true;
        return qm::IDOK;
    }

private:
    QString take() { return m_words.isEmpty() ? QString() : m_words.takeFirst(); }

    // "contacts --help", "contacts add --help": the help of those commands,
    // or -1 when no help was asked for.
    int helpRequested() const
    {
        const qsizetype at = m_words.indexOf(QStringLiteral("--help"));
        if (at < 0 || at > 2)
            return -1;
        const QString subject = m_words.value(0);
        const QString verb = at == 2 ? m_words.value(1) : QString();
        const QString text = commandHelp(subject, verb);
        if (text.isEmpty())
            return usage(QStringLiteral("unknown command: %1 %2").arg(subject, verb).trimmed());
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return kSuccess;
    }

    // What the address book has to tell; a plain box counts as a failure too.
    void report(const qm::Notices& notices)
    {
        for (const qm::Notice& notice : notices) {
            printError(notice.text);
            if (notice.isError() || notice.kind == qm::Notice::Kind::Plain)
                m_failed = true;
        }
    }

    bool load()
    {
        qm::Notices notices;
        if (!loadAddressBook(m_folder, m_contacts, m_groups, notices))
            m_failed = true;
        report(notices);
        return !m_failed;
    }
    int result() const { return m_failed ? kFailure : kSuccess; }

    int listContacts()
    {
        QString groupName;
        bool byGroup = false;
        while (!m_words.isEmpty()) {
            const QString option = take();
            if (option != QLatin1String("--group") || m_words.isEmpty())
                return usage(QStringLiteral("unexpected argument: %1").arg(option));
            groupName = take();
            byGroup = true;
        }
        if (!load())
            return kFailure;
        QList<ContactRecord*> rows;
        if (byGroup) {
            const ContactGroup* group = m_groups.find(groupName);
            if (!group) {
                printError(QStringLiteral("No group named \"%1\".").arg(groupName));
                return kFailure;
            }
            rows = group->members.values();
        } else {
            rows = m_contacts.items().values();
        }
        std::sort(rows.begin(), rows.end(),
            [](const ContactRecord* a, const ContactRecord* b) { return lessIgnoringCase(a->Name, b->Name); });
        printOut(QStringLiteral(
            "Name\tPhone\tSMS\tMedia\tFax\tEmail\tExtra 1\tExtra 2\tExtra 3\tExtra 4\tExtra 5\tExtra 6"));
        for (const ContactRecord* c : std::as_const(rows)) {
            QStringList fields { c->Name, c->Phone, c->SMS, c->Media, c->Fax, c->Email };
            for (int n = 1; n <= ContactRecord::kExtraCount; ++n)
                fields << c->getExtra(n);
            printOut(fields.join(QLatin1Char('\t')));
        }
        return result();
    }

    int listGroups()
    {
        if (!m_words.isEmpty())
            return usage(QStringLiteral("unexpected argument: %1").arg(m_words.first()));
        if (!load())
            return kFailure;
        QStringList names = m_groups.items().keys();
        std::sort(names.begin(), names.end(), lessIgnoringCase);
        for (const QString& name : std::as_const(names))
            printOut(name + QLatin1Char('\t') + QString::number(m_groups.find(name)->members.size()));
        return result();
    }

    static bool parseFlag(const QString& text, QString& flag)
    {
        if (text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
            flag = QStringLiteral("Y");
        else if (text.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
            flag = QStringLiteral("N");
        else
            return false;
        return true;
    }

    // Refuses what the store cannot hold instead of cutting or mangling it.
    static QString checkStorable(const ContactRecord& c)
    {
        struct Field
        {
            const char* label;
            const QString& text;
            int width;
        };
        const Field fields[] = {
            { "Name", c.Name, ContactRecord::kNameWidth },
            { "Phone", c.Phone, ContactRecord::kPhoneWidth },
            { "Fax", c.Fax, ContactRecord::kFaxWidth },
            { "Email", c.Email, ContactRecord::kEmailWidth },
            { "Extra 1", c.Extra1, ContactRecord::kExtraWidth },
            { "Extra 2", c.Extra2, ContactRecord::kExtraWidth },
            { "Extra 3", c.Extra3, ContactRecord::kExtraWidth },
            { "Extra 4", c.Extra4, ContactRecord::kExtraWidth },
            { "Extra 5", c.Extra5, ContactRecord::kExtraWidth },
            { "Extra 6", c.Extra6, ContactRecord::kExtraWidth },
        };
        for (const Field& field : fields) {
            if (!qm::codepage::canEncode(field.text))
                return AddressBookUiText::kUnstorableCharacter.arg(QLatin1String(field.label),
                    qm::codepage::characterName(qm::codepage::firstUnencodableCodePoint(field.text)));
            if (field.text.size() > field.width)
                return QStringLiteral("%1 is longer than %2 characters.")
                    .arg(QLatin1String(field.label))
                    .arg(field.width);
        }
        return QString();
    }

    int addContact()
    {
        if (m_words.isEmpty() || m_words.first().startsWith(QLatin1String("--")))
            return usage(QStringLiteral("contacts add needs a NAME"));
        ContactRecord fields;
        fields.Name = take().trimmed();
        QStringList groupNames;
        while (!m_words.isEmpty()) {
            const QString option = take();
            if (m_words.isEmpty())
                return usage(QStringLiteral("%1 needs a value").arg(option));
            const QString value = take();
            if (option == QLatin1String("--phone")) {
                fields.Phone = value.trimmed();
            } else if (option == QLatin1String("--fax")) {
                fields.Fax = value.trimmed();
            } else if (option == QLatin1String("--email")) {
                fields.Email = value.trimmed();
            } else if (option == QLatin1String("--sms")) {
                if (!parseFlag(value, fields.SMS))
                    return usage(QStringLiteral("--sms takes Y or N"));
            } else if (option == QLatin1String("--media")) {
                if (!parseFlag(value, fields.Media))
                    return usage(QStringLiteral("--media takes Y or N"));
            } else if (option == QLatin1String("--extra")) {
                const qsizetype equals = value.indexOf(QLatin1Char('='));
                bool isNumber = false;
                const int n = value.left(equals).toInt(&isNumber);
                if (equals < 0 || !isNumber || n < 1 || n > ContactRecord::kExtraCount)
                    return usage(QStringLiteral("--extra takes N=VALUE with N from 1 to 6"));
                fields.setExtra(n, value.mid(equals + 1).trimmed());
            } else if (option == QLatin1String("--group")) {
                groupNames << value;
            } else {
                return usage(QStringLiteral("unknown option: %1").arg(option));
            }
        }
        const QString unstorable = checkStorable(fields);
        if (!unstorable.isEmpty()) {
            printError(unstorable);
            return kFailure;
        }
        for (const QString& groupName : std::as_const(groupNames)) {
            if (groupName.isEmpty() || !qm::codepage::canEncode(groupName)) {
                printError(QStringLiteral("The group name \"%1\" cannot be used.").arg(groupName));
                return kFailure;
            }
        }
        if (!load())
            return kFailure;
        const QString problem = checkContact(fields, true, m_contacts);
        if (!problem.isEmpty()) {
            printError(problem);
            return kFailure;
        }
        qm::Notices notices;
        ContactRecord* contact = saveContact(m_folder, m_contacts, std::make_unique<ContactRecord>(fields), notices);
        for (const QString& groupName : std::as_const(groupNames)) {
            ContactGroup* group = m_groups.find(groupName);
            if (!group)
                group = saveGroup(m_folder, m_groups, std::make_unique<ContactGroup>(groupName), notices);
            group->addContact(contact, m_folder, notices);
        }
        report(notices);
        return result();
    }

    int deleteContactNamed()
    {
        if (m_words.size() != 1)
            return usage(QStringLiteral("contacts delete takes one NAME"));
        const QString name = take();
        if (!load())
            return kFailure;
        ContactRecord* contact = m_contacts.find(name);
        if (!contact) {
            printError(QStringLiteral("No contact named \"%1\".").arg(name));
            return kFailure;
        }
        qm::Notices notices;
        deleteContact(m_folder, m_contacts, m_groups, contact, notices);
        report(notices);
        return result();
    }

    int deleteGroupNamed()
    {
        if (m_words.size() != 1)
            return usage(QStringLiteral("groups delete takes one NAME"));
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
    bool m_failed = false;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    CBrevantApp app(QStringLiteral("quillmoor"));

    QStringList words = application.arguments().mid(1);
    QString folder;
    bool folderGiven = false;
    cli::SiteOption site;
    while (!words.isEmpty() && words.first().startsWith(QLatin1String("--"))) {
        const QString option = words.takeFirst();
        if (option == QLatin1String("--help")) {
            std::fputs(kUsageText, stdout);
            return kSuccess;
        }
        if (option == QLatin1String("--site")) {
            if (words.isEmpty() || !cli::parseSite(words.takeFirst(), site))
                return usage(QStringLiteral("--site takes HOST or HOST:PORT"));
            continue;
        }
        if (option != QLatin1String("--contacts-folder") || words.isEmpty())
            return usage(QStringLiteral("unknown option: %1").arg(option));
        folder = words.takeFirst();
        folderGiven = true;
    }
    if (!folderGiven)
        folder = app.getContactsFolder();
    if (folder.trimmed().isEmpty())
        return usage(QStringLiteral("the contacts folder is empty"));

    if (!words.isEmpty() && cli::isGatewayCommand(words.first()))
        return cli::runGatewayCommand(app, folder, site, words);

    Cli cli(folder, words);
    qm::setMessageBoxHandler([&cli](const QString& text, unsigned style) { return cli.onMessage(text, style); });
    const int status = cli.run();
    qm::setMessageBoxHandler(nullptr);
    return status;
}
