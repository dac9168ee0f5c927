#pragma once

#include "messaging/CMediaSendDlg.h"

// The Fax tab: a document file, through sendFax.
class CBrevantFaxDlg : public qm::CMediaSendDlg
{
    Q_OBJECT
public:
    explicit CBrevantFaxDlg(const qm::MessagingContext& context, QWidget* parent = nullptr)
        : qm::CMediaSendDlg(qm::MediaKind::Fax, QStringLiteral("CBrevantFaxDlg"), context, parent)
    {
    }
};
