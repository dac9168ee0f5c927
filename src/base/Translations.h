#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace qm {

// Where the program's catalogues lie: share/quillmoor/translations beside
// the folder of the program, in the build tree as once installed.
QString translationsFolder();

// Puts the program's texts, and Qt's own, into the language of locale
// (the desktop's, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, unless
// given). English, the source, needs no catalogue. app must exist; false
// when the program has no catalogue for the language.
bool installTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

} // namespace qm
