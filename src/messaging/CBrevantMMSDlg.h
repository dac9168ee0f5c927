#pragma once

#include "messaging/CMediaSendDlg.h"

// The MMS tab: a media file with a description, through sendMms.
class CBrevantMMSDlg : public qm::CMediaSendDlg
{
    Q_OBJECT
public:
    explicit CBrevantMMSDlg(const qm::MessagingContext& context, QWidget* parent = nullptr)
        : qm::CMediaSendDlg(qm::MediaKind::Mms, QStringLiteral("CBrevantMMSDlg"), context, parent)
    {
    }
};
