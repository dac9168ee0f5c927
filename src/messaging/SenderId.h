#pragma once

#include "base/Notice.h"

#include <QString>
#include <functional>

// The sender ID of the whole process: a kept copy of the profile value
// "Mobile"/"PhoneNumber". The sending tabs read the kept copy only, so a
// value stored in an earlier run takes effect once the Sender Id dialog has
// read it in this run.
class SenderId
{
public:
    using ProfileRead = std::function<QString()>;
    using ProfileWrite = std::function<void(const QString&)>;

    SenderId(ProfileRead read, ProfileWrite write);

    // What the sending tabs use; empty means no sender ID is set.
    const QString& kept() const { return m_kept; }
    // The Sender Id dialog's read: fills the kept copy from the profile while it is empty.
    QString get();
    // Stores text in the profile and the kept copy without any check.
    void set(const QString& text);

    // The dialog's "&Save": an invalid text stores nothing and gives false
    // with the invalid-number refusal in notices; a valid or empty one is
    // stored and gives true.
    bool save(const QString& text, qm::Notices& notices);

    // Empty, or as a whole "+" and 1 to 30 decimal digits.
    static bool isValid(const QString& text);

private:
    ProfileRead m_read;
    ProfileWrite m_write;
    QString m_kept;
};
