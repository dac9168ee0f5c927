#pragma once

#include "messaging/CMediaSendDlg.h"

// The WAP tab: a media file with a short sender note, through sendWap; never a sender ID.
class CBrevantWAPDlg : public qm::CMediaSendDlg
{
    Q_OBJECT
public:
    explicit CBrevantWAPDlg(const qm::MessagingContext& context, QWidget* parent = nullptr)
        : qm::CMediaSendDlg(qm::MediaKind::Wap, QStringLiteral("CBrevantWAPDlg"), context, parent)
    {
    }
};
