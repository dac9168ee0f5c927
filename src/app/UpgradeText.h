#pragma once

#include "base/UiText.h"

#include <QString>

// The upgrade texts, for the upgrade dialog and the command line alike.
namespace UpgradeText {

inline constexpr qm::UiText kMandatoryHeadline { "UpgradeText",
    QT_TRANSLATE_NOOP("UpgradeText", "Product software version mismatch. You MUST upgrade your software!") };
inline constexpr qm::UiText kExplanation { "UpgradeText",
    QT_TRANSLATE_NOOP("UpgradeText",
        "The version of the client software you are using is out of date.\r\nPress the Download button to download "
        "the latest version  of the program. Get the latest fixes and new features...") };
inline const QString kDownloadPath = QStringLiteral("/messagingclient.php");

} // namespace UpgradeText
