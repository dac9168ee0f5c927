// import_worker: an import into a group in a process of its own, for the
// tests that kill it or write beside it. Imports COUNT new contacts "Person
// NNNNN" into GROUP of FOLDER in batches of BATCH rows and prints "done N"
// once the rows up to N are on disk; with "step" it then waits for a line on
// stdin before the next batch. Ends with "finished", or "error TEXT".
#include "WorkerLines.h"
#include "addressbook/AddressBook.h"
#include "base/MessageBox.h"
#include "import/ImportJournal.h"
#include "import/ImportPlan.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString groupName = QString::fromUtf8(argv[2]);
    const int count = std::atoi(argv[3]);
    const int batch = std::atoi(argv[4]);
    const bool step = argc > 5 && QByteArray(argv[5]) == "step";
    qm::setMessageBoxHandler([](const QString& text, unsigned) -> int { failWith(text); });

    AllContacts contacts;
    AllGroups groups;
    qm::Notices notices;
    if (!loadAddressBook(folder, contacts, groups, notices))
        failWith(notices.isEmpty() ? QStringLiteral("load") : notices.first().text);
    if (!groups.find(groupName))
        saveGroup(folder, groups, std::make_unique<ContactGroup>(groupName), notices);
    if (!notices.isEmpty())
        failWith(notices.first().text);

    std::vector<qm::import::ConvertedRow> rows(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows[std::size_t(i)].row = i + 2;
        rows[std::size_t(i)].entry.Name = QStringLiteral("Person %1").arg(i, 5, 10, QLatin1Char('0'));
        rows[std::size_t(i)].entry.Phone = QStringLiteral("+61412%1").arg(i, 6, 10, QLatin1Char('0'));
    }
    const qm::import::ImportPlan plan = qm::import::planImport(std::move(rows), contacts, {}, groupName);
    qm::import::ImportResult result;
    QString error;
    const bool written = qm::import::writeImport(
        plan, folder, contacts, groups, &result, &error,
        [step](int done, int) {
            say("done " + QByteArray::number(done));
            char line[64];
            return !step || std::fgets(line, sizeof line, stdin) != nullptr;
        },
        batch);
    if (!written)
        failWith(error);
    if (!result.notices.isEmpty())
        failWith(result.notices.first().text);
    say("finished " + QByteArray::number(result.added));
    return 0;
}
