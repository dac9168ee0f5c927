#pragma once

#include <QString>

// The response records of the gateway operations. Members keep the element
// names of the operation table; callers set the starting values they need
// before a call, and a part the gateway did not send keeps its value.

// sessionEnd, scheduleMessageEnable/Disable, setAccountPassword, the partner
// user and e-mail edits, editEmailMessaging, partnerEndSessionForSubUser,
// setSmsSenderId.
struct ErrorCodeResponse
{
    int nErrorCode = 0;
};

// sessionStart, partnerStartSessionForSubUser.
struct SessionResponse
{
    QString sSession;
    int nErrorCode = 0;
};

// sendSms, sendMms, sendFax, sendVoice_Text, sendVoice_File, sendWap.
struct ReceiptsResponse
{
    QString sListReciepts; // "number:receipt" per number, "FAIL" for refused ones
    int nErrorCode = 0;
};

struct VersionResponse
{
    int nVersion = 0;
};

struct BalanceResponse
{
    double dValue = 0;
    int nErrorCode = 0;
};

struct StatusResponse
{
    int nErrorCode = 0;
    QString sStatus;
};

struct NewsResponse
{
    QString sNews;
    int nErrorCode = -1; // an answer without the code counts as a failure
};

struct AccountHistoryResponse
{
    QString sXmlAccountHistory; // tab-separated lines, not XML
    int nErrorCode = 0;
};

// partnerGetCostByCountry (no sCountry) and partnerGetCostByPhoneNumber.
struct CostResponse
{
    int nErrorCode = 0;
    double dCostWholesaleFlat = 0;
    double dCostWholesalePerHalfMin = 0;
    double dCostResellerFlat = 0;
    double dCostResellerPerHalfMin = 0;
    QString sCountry;
    QString sNetworks;
};

// getEmailMessaging, partnerGetEmailMessaging.
struct EmailMessagingResponse
{
    bool bEmailEnable = false;
    QString sEmailCode;
    bool bEmailFilter = false;
    QString sEmailFilter1;
    QString sEmailFilter2;
    QString sEmailFilter3;
    bool bEmailSmsSplit = false;
    bool bEmailEndDoubleLine = false;
    bool bEmailEndStop = false;
    int nErrorCode = 0;
};
