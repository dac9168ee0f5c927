// Address book costs next to the raw cost of the same bytes: a load of
// 100 000 contacts in 50 groups against a plain read of the files, and one
// write, append and delete against one O_DSYNC pwrite.
#include "addressbook/AddressBook.h"
#include "addressbook/RecordStore.h"
#include "base/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kContacts = 100000;
constexpr int kGroups = 50;

struct Book
{
    QTemporaryDir dir;
    QString folder;
    QStringList files;

    Book() : folder(dir.path() + QStringLiteral("/contacts/"))
    {
        QDir().mkpath(folder);
        QByteArray all;
        all.reserve(qsizetype(kContacts) * ContactRecord::kItemSize);
        std::vector<QByteArray> groups(kGroups);
        char item[ContactRecord::kItemSize];
        for (int i = 0; i < kContacts; ++i) {
            ContactRecord contact;
            contact.Name = QStringLiteral("Contact %1").arg(i, 6, 10, QLatin1Char('0'));
            contact.Phone = QStringLiteral("+61400%1").arg(i, 6, 10, QLatin1Char('0'));
            contact.Extra1 = QStringLiteral("Region %1").arg(i % 7);
            contact.toItem(item);
            all.append(item, ContactRecord::kItemSize);
            QByteArray member(ContactGroup::kItemSize, '\0');
            member[0] = 1;
            const QByteArray key = contact.key();
            member.replace(1, key.size(), key);
            groups[size_t(i % kGroups)] += member;
        }
        write(allContactsFilePath(folder), all);
        for (int g = 0; g < kGroups; ++g)
            write(folder + QStringLiteral("Group %1.grp").arg(g), groups[size_t(g)]);
        write(folder + QStringLiteral("My Personal Contacts.grp"), QByteArray());
    }
    void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        files << path;
    }
};

Book& book()
{
    static Book instance;
    return instance;
}

void BM_LoadAddressBook(benchmark::State& state)
{
    Book& b = book();
    for (auto _ : state) {
        RecordStore::dropAllItemIndexes();
        AllContacts contacts;
        AllGroups groups;
        qm::Notices notices;
        if (!loadAddressBook(b.folder, contacts, groups, notices) || contacts.size() != kContacts)
            state.SkipWithError("load failed");
        state.PauseTiming();
        releaseAddressBook(contacts, groups);
        state.ResumeTiming();
    }
}

// The floor for the load: every file read front to back once, in item-sized
// reads as a scan makes them.
void BM_RawReadOfTheSameFiles(benchmark::State& state)
{
    Book& b = book();
    char buffer[ContactRecord::kItemSize];
    for (auto _ : state) {
        for (const QString& path : std::as_const(b.files)) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            const int size = path.endsWith(QLatin1String(".grp")) ? ContactGroup::kItemSize : ContactRecord::kItemSize;
            while (::read(fd, buffer, size_t(size)) == size)
                benchmark::DoNotOptimize(buffer[0]);
            ::close(fd);
        }
    }
}

struct SmallStore
{
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/All Contacts.all_grp");
    SmallStore()
    {
        RecordStore::dropAllItemIndexes();
        QString error;
        for (int i = 0; i < 1000; ++i)
            put(QStringLiteral("Contact %1").arg(i), error);
    }
    bool put(const QString& name, QString& error)
    {
        ContactRecord contact;
        contact.Name = name;
        contact.Phone = QStringLiteral("+61400000000");
        char item[ContactRecord::kItemSize];
        contact.toItem(item);
        return RecordStore::writeItem(error, path, ContactRecord::kKeyLength, ContactRecord::kItemSize, item, 60);
    }
};

void BM_WriteKnownKey(benchmark::State& state)
{
    SmallStore store;
    QString error;
    for (auto _ : state)
        if (!store.put(QStringLiteral("Contact 500"), error))
            state.SkipWithError("write failed");
}

void BM_Append(benchmark::State& state)
{
    SmallStore store;
    QString error;
    int next = 0;
    for (auto _ : state)
        if (!store.put(QStringLiteral("New %1").arg(next++), error))
            state.SkipWithError("append failed");
}

void BM_Delete(benchmark::State& state)
{
    SmallStore store;
    QString error;
    int next = 0;
    for (auto _ : state) {
        bool deleted = false;
        const QByteArray key = QStringLiteral("Contact %1").arg(next++ % 1000).toLatin1();
        if (!RecordStore::deleteItem(
                error, store.path, key, ContactRecord::kKeyLength, ContactRecord::kItemSize, deleted, 60))
            state.SkipWithError("delete failed");
        // Deleted slots are written back so that every round deletes a live one.
        state.PauseTiming();
        if (next % 1000 == 0) {
            for (int i = 0; i < 1000; ++i)
                store.put(QStringLiteral("Contact %1").arg(i), error);
        }
        state.ResumeTiming();
    }
}

// The floor for one write: one pwrite of a payload through O_DSYNC.
void BM_RawDsyncPwrite(benchmark::State& state)
{
    SmallStore store;
    const int fd = ::open(QFile::encodeName(store.path).constData(), O_RDWR | O_DSYNC);
    char payload[ContactRecord::kItemSize - ContactRecord::kKeyLength - 1] = {};
    for (auto _ : state)
        if (::pwrite(fd, payload, sizeof payload, 500 * ContactRecord::kItemSize + 81) != sizeof payload)
            state.SkipWithError("pwrite failed");
    ::close(fd);
}

BENCHMARK(BM_LoadAddressBook)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawReadOfTheSameFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteKnownKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Append)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Delete)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawDsyncPwrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qm::setMessageBoxHandler([](const QString&, unsigned) { return int(qm::IDOK); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
