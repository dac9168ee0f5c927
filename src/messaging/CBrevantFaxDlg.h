#pragma once

#include "messaging/CMediaSendDlg.h"

// The Fax tab: a document file, through sendFax.
class CBrevantFaxDlg : public CMediaSendDlg
{
    Q_OBJECT
public:
    explicit CBrevantFaxDlg(const qm::MessagingContext& context, QWidget* parent = nullptr)
        : CMediaSendDlg(MediaKind::Fax, QStringLiteral("CBrevantFaxDlg"), context, parent)
    {
    }
};
