#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Raw bytes of store files, for tests that compare files byte for byte.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

inline void setFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// One slot: status, key padded to keyLength, payload padded to the end.
inline QByteArray slotBytes(
    const QByteArray& key, const QByteArray& payload, char status = 1, int itemSize = 256, int keyLength = 80)
{
    QByteArray slot(itemSize, '\0');
    slot[0] = status;
    slot.replace(1, qMin(key.size(), qsizetype(keyLength)), key.left(keyLength));
    slot.replace(1 + keyLength, payload.size(), payload);
    return slot.left(itemSize);
}
