// Another writer of Status.xml for the multi-process tests:
//   status_store_worker PATH PREFIX RECORDS ROUNDS
// Each round reads the file into a fresh store, adds RECORDS records with
// receipts PREFIX-ROUND-N and saves. Exits 1 when a save fails.
#include "status/StatusStore.h"
#include "status/StatusText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList words = app.arguments();
    if (words.size() != 5) {
        std::fprintf(stderr, "usage: status_store_worker PATH PREFIX RECORDS ROUNDS\n");
        return 2;
    }
    const QString path = words[1];
    const QString prefix = words[2];
    const int records = words[3].toInt();
    const int rounds = words[4].toInt();
    for (int round = 0; round < rounds; ++round) {
        StatusStore store;
        store.loadStatus(path);
        for (int i = 0; i < records; ++i) {
            store.addStatus(std::make_unique<StatusRecord>(QStringLiteral("+614%1").arg(i),
                QStringLiteral("%1-%2-%3").arg(prefix).arg(round).arg(i), StatusText::kDeliveredToGateway,
                QStringLiteral("SMS"), StatusDate::format(QDateTime::currentDateTime())));
        }
        const StatusStore::SaveOutcome saved = store.saveStatus();
        if (!saved.saved) {
            for (const qm::Notice& notice : saved.notices)
                std::fprintf(stderr, "%s\n", qPrintable(notice.text));
            return 1;
        }
    }
    return 0;
}
