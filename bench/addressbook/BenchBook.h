#pragma once

#include "addressbook/AddressBook.h"
#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <functional>
#include <vector>

// A contacts folder as a long-used address book has it: contacts in the
// all-contacts file, each a member of one of groupCount groups, and an empty
// personal group. files lists every file written. fill, when given, sets
// the fields of contact i in place of the plain ones.
struct BenchBook
{
    using Fill = std::function<void(int i, ContactRecord& contact)>;

    QString folder;
    QStringList files;

    BenchBook(const QString& contactsFolder, int contactCount, int groupCount, const Fill& fill = {})
        : folder(contactsFolder)
    {
        QDir().mkpath(folder);
        QByteArray all;
        all.reserve(qsizetype(contactCount) * ContactRecord::kItemSize);
        std::vector<QByteArray> groups(static_cast<size_t>(groupCount));
        char item[ContactRecord::kItemSize];
        for (int i = 0; i < contactCount; ++i) {
            ContactRecord contact;
            contact.Name = QStringLiteral("Contact %1").arg(i, 6, 10, QLatin1Char('0'));
            contact.Phone = QStringLiteral("+61400%1").arg(i, 6, 10, QLatin1Char('0'));
            contact.Extra1 = QStringLiteral("Region %1").arg(i % 7);
            if (fill)
                fill(i, contact);
            contact.toItem(item);
            all.append(item, ContactRecord::kItemSize);
            QByteArray member(ContactGroup::kItemSize, '\0');
            member[0] = 1;
            const QByteArray key = contact.key();
            member.replace(1, key.size(), key);
            groups[size_t(i % groupCount)] += member;
        }
        write(allContactsFilePath(folder), all);
        for (int g = 0; g < groupCount; ++g)
            write(folder + QStringLiteral("Group %1.grp").arg(g), groups[size_t(g)]);
        write(folder + QStringLiteral("My Personal Contacts.grp"), QByteArray());
    }

private:
    void write(const QString& path, const QByteArray& bytes)
    {
        // A book with a file missing would time something else.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
        files << path;
    }
};
