#pragma once

#include "app/UpgradeText.h"
#include "base/UiText.h"

#include <QDialog>

class CAnimatedPicture;
class CFlatButton;
class QLabel;

// Tells the user the client is out of date and offers the download page:
// mandatory with an empty version, optional naming the newer one.
class CUpgradeDlg : public QDialog
{
    Q_OBJECT

public:
    static inline constexpr qm::UiText kTitle { "CUpgradeDlg",
        QT_TRANSLATE_NOOP("CUpgradeDlg", "Quillmoor(TM) : Product UPGRADE") };
    static inline const qm::UiText& kMandatoryHeadline = UpgradeText::kMandatoryHeadline;
    static inline constexpr qm::UiText kNewVersionHeadline { "CUpgradeDlg",
        QT_TRANSLATE_NOOP("CUpgradeDlg", "A new version %1 is now available!") };
    static inline const qm::UiText& kExplanation = UpgradeText::kExplanation;
    static inline const QString& kDownloadPath = UpgradeText::kDownloadPath;

    explicit CUpgradeDlg(const QString& version, QWidget* parent = nullptr);

    // Empty in the mandatory case, even though the label then shows kMandatoryHeadline.
    QString headline() const { return m_headline; }
    static QUrl downloadUrl();

private:
    void createControls();
    void connectControls();
    void initDialog();
    void onDownload();

    // Holds only the headline that names a version; empty means the label keeps its initial text.
    QString m_headline;
    QLabel* m_headlineLabel = nullptr;
    CAnimatedPicture* m_animation = nullptr;
    CFlatButton* m_downloadButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
};
