#pragma once

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh folder for a test, and a profile that lives inside it so that no
// test reads or writes the user's real settings.
class TempProfile
{
public:
    TempProfile()
    {
        EXPECT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/config"));
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/data")).toLocal8Bit());
    }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
