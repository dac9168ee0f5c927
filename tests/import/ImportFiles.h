/*
 * Small helpers that locate fixture files and read or write whole files, reporting failures
 * through GoogleTest.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline QString fixturePath(const char* name)
{
    return QStringLiteral(IMPORT_FIXTURES "/") + QLatin1String(name);
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

/* Returns void because the ASSERT macros need it; a failure leaves this function but not its
   caller. */
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}
