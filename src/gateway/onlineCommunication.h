// gSOAP interface of the gateway's onlineCommunication service, written from
// the operation table. soapcpp2 turns it into the stubs and the skeleton at
// build time; nothing generated is kept in the source tree.
//
// A single "_" in a gSOAP name stands for "-"; "_USCORE" is the underscore
// of sendVoice_Text and sendVoice_File.
//
// Responses read by name have members named as their elements; responses
// read in order have members _param_1, _param_2, ... which gSOAP fills by
// position whatever the element names are. Every response member is a
// pointer so that an absent part can be told from a zero one.
//
// Every text part is a wireText: a char* whose serializers (SoapText.cpp)
// read and write the same XML as gSOAP's own strings, but take a run of
// plain characters in one step instead of three calls per character.

//gsoap ns3 service name: onlineCommunication
//gsoap ns3 service style: rpc
//gsoap ns3 service encoding: encoded
//gsoap ns3 service namespace: http://www.quillmoor.com/onlineCommunication/binding
//gsoap ns3 service location: http://www.quillmoor.com:8080/ccx/onlineCommunication

//gsoap ns3 service method-action: sessionStart "capeconnect:onlineCommunication:onlineCommunicationPortType#sessionStart"
//gsoap ns3 service method-action: sessionEnd "capeconnect:onlineCommunication:onlineCommunicationPortType#sessionEnd"
//gsoap ns3 service method-action: sendSms "capeconnect:onlineCommunication:onlineCommunicationPortType#sendSms"
//gsoap ns3 service method-action: getVersion "capeconnect:onlineCommunication:onlineCommunicationPortType#getVersion"
//gsoap ns3 service method-action: sendMms "capeconnect:onlineCommunication:onlineCommunicationPortType#sendMms"
//gsoap ns3 service method-action: sendFax "capeconnect:onlineCommunication:onlineCommunicationPortType#sendFax"
//gsoap ns3 service method-action: sendVoice_USCOREText "capeconnect:onlineCommunication:onlineCommunicationPortType#sendVoice_Text"
//gsoap ns3 service method-action: sendVoice_USCOREFile "capeconnect:onlineCommunication:onlineCommunicationPortType#sendVoice_File"
//gsoap ns3 service method-action: getAccountBalance "capeconnect:onlineCommunication:onlineCommunicationPortType#getAccountBalance"
//gsoap ns3 service method-action: getStatus "capeconnect:onlineCommunication:onlineCommunicationPortType#getStatus"
//gsoap ns3 service method-action: sendWap "capeconnect:onlineCommunication:onlineCommunicationPortType#sendWap"
//gsoap ns3 service method-action: scheduleMessageEnable "capeconnect:onlineCommunication:onlineCommunicationPortType#scheduleMessageEnable"
//gsoap ns3 service method-action: scheduleMessageDisable "capeconnect:onlineCommunication:onlineCommunicationPortType#scheduleMessageDisable"
//gsoap ns3 service method-action: getNews "capeconnect:onlineCommunication:onlineCommunicationPortType#getNews"
//gsoap ns3 service method-action: getAccountHistory "capeconnect:onlineCommunication:onlineCommunicationPortType#getAccountHistory"
//gsoap ns3 service method-action: setAccountPassword "capeconnect:onlineCommunication:onlineCommunicationPortType#setAccountPassword"
//gsoap ns3 service method-action: partnerAddUser "capeconnect:onlineCommunication:onlineCommunicationPortType#partnerAddUser"
//gsoap ns3 service method-action: partnerAddEvent "capeconnect:onlineCommunication:onlineCommunicationPortType#partnerAddEvent"
//gsoap ns3 service method-action: partnerGetCostByCountry "capeconnect:onlineCommunication:onlineCommunicationPortType#partnerGetCostByCountry"
//gsoap ns3 service method-action: partnerGetCostByPhoneNumber "capeconnect:onlineCommunication:onlineCommunicationPortType#partnerGetCostByPhoneNumber"
//gsoap ns3 service method-action: partnerEditUser "capeconnect:onlineCommunication:onlineCommunicationPortType#partnerEditUser"
//gsoap ns3 service method-action: partnerEditEmailMessaging "capeconnect:onlineCommunication:onlineCommunicationPortType#partnerEditEmailMessaging"
//gsoap ns3 service method-action: partnerGetEmailMessaging "capeconnect:onlineCommunication:onlineCommunicationPortType#partnerGetEmailMessaging"
//gsoap ns3 service method-action: getEmailMessaging "capeconnect:onlineCommunication:onlineCommunicationPortType#getEmailMessaging"
//gsoap ns3 service method-action: editEmailMessaging "capeconnect:onlineCommunication:onlineCommunicationPortType#editEmailMessaging"
//gsoap ns3 service method-action: partnerStartSessionForSubUser "capeconnect:onlineCommunication:onlineCommunicationPortType#partnerStartSessionForSubUser"
//gsoap ns3 service method-action: partnerEndSessionForSubUser "capeconnect:onlineCommunication:onlineCommunicationPortType#partnerEndSessionForSubUser"
//gsoap ns3 service method-action: setSmsSenderId "capeconnect:onlineCommunication:onlineCommunicationPortType#setSmsSenderId"

extern typedef char* wireText;

// File contents, Base64-encoded inline in the element.
struct xsd__base64Binary
{
    unsigned char* __ptr;
    int __size;
};

// 1. read by order
struct ns3__sessionStartResponse
{
    wireText _param_1; // sSession
    int* _param_2; // nErrorCode
};
int ns3__sessionStart(wireText sUser, wireText sPassword, struct ns3__sessionStartResponse& response);

// 2. read by name
struct ns3__sessionEndResponse
{
    int* nErrorCode;
};
int ns3__sessionEnd(wireText sSession, struct ns3__sessionEndResponse& response);

// 3. read by name
struct ns3__sendSmsResponse
{
    wireText sListReciepts;
    int* nErrorCode;
};
int ns3__sendSms(wireText sSession, wireText sMessage, bool bFlash, wireText sListPhoneNumbers, struct ns3__sendSmsResponse& response);

// 4. read by name
struct ns3__getVersionResponse
{
    int* nVersion;
};
int ns3__getVersion(struct ns3__getVersionResponse& response);

// 5. read by order
struct ns3__sendMmsResponse
{
    wireText _param_1; // sListReciepts
    int* _param_2; // nErrorCode
};
int ns3__sendMms(wireText sSession, wireText sDescription, wireText sFileName, struct xsd__base64Binary oData, wireText sListPhoneNumbers, struct ns3__sendMmsResponse& response);

// 6. read by order
struct ns3__sendFaxResponse
{
    wireText _param_1; // sListReciepts
    int* _param_2; // nErrorCode
};
int ns3__sendFax(wireText sSession, wireText sFileName, struct xsd__base64Binary oData, wireText sListPhoneNumbers, struct ns3__sendFaxResponse& response);

// 7. read by name
struct ns3__sendVoice_USCORETextResponse
{
    int* nErrorCode;
    wireText sListReciepts;
};
int ns3__sendVoice_USCOREText(wireText sSession, wireText sMessage, bool bPress1Key, bool bWaitForSilence, bool bAllowRepeat, wireText sListPhoneNumbers, struct ns3__sendVoice_USCORETextResponse& response);

// 8. read by name
struct ns3__sendVoice_USCOREFileResponse
{
    wireText sListReciepts;
    int* nErrorCode;
};
int ns3__sendVoice_USCOREFile(wireText sSession, wireText sFileName, struct xsd__base64Binary oData, bool bPress1Key, bool bWaitForSilence, bool bAllowRepeat, wireText sListPhoneNumbers, struct ns3__sendVoice_USCOREFileResponse& response);

// 9. read by name
struct ns3__getAccountBalanceResponse
{
    double* dValue;
    int* nErrorCode;
};
int ns3__getAccountBalance(wireText sSession, struct ns3__getAccountBalanceResponse& response);

// 10. read by name
struct ns3__getStatusResponse
{
    int* nErrorCode;
    wireText sStatus;
};
int ns3__getStatus(wireText sSession, wireText sReciept, struct ns3__getStatusResponse& response);

// 11. read by name
struct ns3__sendWapResponse
{
    wireText sListReciepts;
    int* nErrorCode;
};
int ns3__sendWap(wireText sSession, wireText sMessage, wireText sFileName, struct xsd__base64Binary oData, wireText sListPhoneNumbers, struct ns3__sendWapResponse& response);

// 12. read by name
struct ns3__scheduleMessageEnableResponse
{
    int* nErrorCode;
};
int ns3__scheduleMessageEnable(wireText sDateTimeGmt, wireText sSession, struct ns3__scheduleMessageEnableResponse& response);

// 13. read by name
struct ns3__scheduleMessageDisableResponse
{
    int* nErrorCode;
};
int ns3__scheduleMessageDisable(wireText sSession, struct ns3__scheduleMessageDisableResponse& response);

// 14. read by order
struct ns3__getNewsResponse
{
    wireText _param_1; // sNews
    int* _param_2; // nErrorCode
};
int ns3__getNews(struct ns3__getNewsResponse& response);

// 15. read by name
struct ns3__getAccountHistoryResponse
{
    wireText sXmlAccountHistory;
    int* nErrorCode;
};
int ns3__getAccountHistory(wireText sSession, struct ns3__getAccountHistoryResponse& response);

// 16. read by name
struct ns3__setAccountPasswordResponse
{
    int* nErrorCode;
};
int ns3__setAccountPassword(wireText sSession, wireText sOldPassword, wireText sNewPassword, struct ns3__setAccountPasswordResponse& response);

// 17. read by name
struct ns3__partnerAddUserResponse
{
    int* nErrorCode;
};
int ns3__partnerAddUser(wireText sSession, wireText sUser, wireText sEmail, struct ns3__partnerAddUserResponse& response);

// 18. read by name
struct ns3__partnerAddEventResponse
{
    int* nErrorCode;
};
int ns3__partnerAddEvent(wireText sSession, wireText sUser, wireText sEventType, wireText sPackageType, double dAmount, wireText sDescription, struct ns3__partnerAddEventResponse& response);

// 19. read by order
struct ns3__partnerGetCostByCountryResponse
{
    int* _param_1; // nErrorCode
    double* _param_2; // dCostWholesaleFlat
    double* _param_3; // dCostWholesalePerHalfMin
    double* _param_4; // dCostResellerFlat
    double* _param_5; // dCostResellerPerHalfMin
    wireText _param_6; // sNetworks
};
int ns3__partnerGetCostByCountry(wireText sSession, wireText sCountry, bool bMobileNumber, wireText sPackageType, wireText sCurrency, wireText sServiceType, struct ns3__partnerGetCostByCountryResponse& response);

// 20. read by order
struct ns3__partnerGetCostByPhoneNumberResponse
{
    int* _param_1; // nErrorCode
    double* _param_2; // dCostWholesaleFlat
    double* _param_3; // dCostWholesalePerHalfMin
    double* _param_4; // dCostResellerFlat
    double* _param_5; // dCostResellerPerHalfMin
    wireText _param_6; // sCountry
    wireText _param_7; // sNetworks
};
int ns3__partnerGetCostByPhoneNumber(wireText sSession, wireText sPhoneNumber, wireText sPackageType, wireText sCurrency, wireText sServiceType, struct ns3__partnerGetCostByPhoneNumberResponse& response);

// 21. read by name
struct ns3__partnerEditUserResponse
{
    int* nErrorCode;
};
int ns3__partnerEditUser(wireText sSession, wireText sUser, wireText sEmail, struct ns3__partnerEditUserResponse& response);

// 22. read by name
struct ns3__partnerEditEmailMessagingResponse
{
    int* nErrorCode;
};
int ns3__partnerEditEmailMessaging(wireText sSession, wireText sUser, bool bEmailEnable, wireText sEmailCode, bool bEmailFilter, wireText sEmailFilter1, wireText sEmailFilter2, wireText sEmailFilter3, bool bEmailSmsSplit, bool bEmailEndDoubleLine, bool bEmailEndStop, struct ns3__partnerEditEmailMessagingResponse& response);

// 23. read by order
struct ns3__partnerGetEmailMessagingResponse
{
    bool* _param_1; // bEmailEnable
    wireText _param_2; // sEmailCode
    bool* _param_3; // bEmailFilter
    wireText _param_4; // sEmailFilter1
    wireText _param_5; // sEmailFilter2
    wireText _param_6; // sEmailFilter3
    bool* _param_7; // bEmailSmsSplit
    bool* _param_8; // bEmailEndDoubleLine
    bool* _param_9; // bEmailEndStop
    int* _param_10; // nErrorCode
};
int ns3__partnerGetEmailMessaging(wireText sSession, wireText sUser, struct ns3__partnerGetEmailMessagingResponse& response);

// 24. read by order
struct ns3__getEmailMessagingResponse
{
    bool* _param_1; // bEmailEnable
    wireText _param_2; // sEmailCode
    bool* _param_3; // bEmailFilter
    wireText _param_4; // sEmailFilter1
    wireText _param_5; // sEmailFilter2
    wireText _param_6; // sEmailFilter3
    bool* _param_7; // bEmailSmsSplit
    bool* _param_8; // bEmailEndDoubleLine
    bool* _param_9; // bEmailEndStop
    int* _param_10; // nErrorCode
};
int ns3__getEmailMessaging(wireText sSession, struct ns3__getEmailMessagingResponse& response);

// 25. read by name
struct ns3__editEmailMessagingResponse
{
    int* nErrorCode;
};
int ns3__editEmailMessaging(wireText sSession, bool bEmailEnable, wireText sEmailCode, bool bEmailFilter, wireText sEmailFilter1, wireText sEmailFilter2, wireText sEmailFilter3, bool bEmailSmsSplit, bool bEmailEndStop, bool bEmailDoubleLine, struct ns3__editEmailMessagingResponse& response);

// 26. read by order
struct ns3__partnerStartSessionForSubUserResponse
{
    wireText _param_1; // sSession
    int* _param_2; // nErrorCode
};
int ns3__partnerStartSessionForSubUser(wireText sUser, wireText sPassword, wireText sSubUser, struct ns3__partnerStartSessionForSubUserResponse& response);

// 27. read by name
struct ns3__partnerEndSessionForSubUserResponse
{
    int* nErrorCode;
};
int ns3__partnerEndSessionForSubUser(wireText sSession, struct ns3__partnerEndSessionForSubUserResponse& response);

// 28. read by name
struct ns3__setSmsSenderIdResponse
{
    int* nErrorCode;
};
int ns3__setSmsSenderId(wireText sSession, wireText sSenderId, struct ns3__setSmsSenderIdResponse& response);
