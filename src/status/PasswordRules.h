#pragma once

#include <QString>

namespace qm {

// The checks of a password change, in their order: old length, new length,
// letters and digits in the retyped one, retyped length, new equals retyped.
// Returns the text of the first that fails, or an empty text when all pass.
// Lengths count characters; nothing is compared with the old password.
QString passwordChangeProblem(const QString& oldPassword, const QString& newPassword, const QString& retypedPassword);

} // namespace qm
