#pragma once

#include "messaging/CMediaSendDlg.h"

// The MMS tab: a media file with a description, through sendMms.
class CBrevantMMSDlg : public CMediaSendDlg
{
    Q_OBJECT
public:
    explicit CBrevantMMSDlg(const qm::MessagingContext& context, QWidget* parent = nullptr)
        : CMediaSendDlg(MediaKind::Mms, QStringLiteral("CBrevantMMSDlg"), context, parent)
    {
    }
};
