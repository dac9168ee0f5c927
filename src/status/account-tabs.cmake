# The Account History, Settings and Receive Messages tabs, and the logic
# they share with no window.
target_sources(qm_status PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AccountText.h
    ${CMAKE_CURRENT_LIST_DIR}/PasswordRules.cpp ${CMAKE_CURRENT_LIST_DIR}/PasswordRules.h
    ${CMAKE_CURRENT_LIST_DIR}/ReceiveNumbers.cpp ${CMAKE_CURRENT_LIST_DIR}/ReceiveNumbers.h
)

# The operator's receiving numbers are the deployment's: the defaults are
# placeholders until the operator names its numbers.
set(QM_RECEIVE_NUMBER_AUSTRALIA "+61 491 570 156" CACHE STRING "Receiving number shown for Australia")
set(QM_RECEIVE_NUMBER_MALAYSIA "+60 12 300 0000" CACHE STRING "Receiving number shown for Malaysia")
set(QM_RECEIVE_NUMBER_CHINA "+86 138 0000 0000" CACHE STRING "Receiving number shown for China (row hidden)")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/ReceiveNumbers.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    "QM_RECEIVE_NUMBER_AUSTRALIA=\"${QM_RECEIVE_NUMBER_AUSTRALIA}\""
    "QM_RECEIVE_NUMBER_MALAYSIA=\"${QM_RECEIVE_NUMBER_MALAYSIA}\""
    "QM_RECEIVE_NUMBER_CHINA=\"${QM_RECEIVE_NUMBER_CHINA}\""
)

target_sources(qm_widgets PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AccountTabParts.cpp ${CMAKE_CURRENT_LIST_DIR}/AccountTabParts.h
    ${CMAKE_CURRENT_LIST_DIR}/CAccountHistoryDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CAccountHistoryDlg.h
    ${CMAKE_CURRENT_LIST_DIR}/CReceiveDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CReceiveDlg.h
    ${CMAKE_CURRENT_LIST_DIR}/CSettingsDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CSettingsDlg.h
)
qt_add_resources(qm_widgets qm_account_tab_resources
    PREFIX /
    BASE ${CMAKE_SOURCE_DIR}/res
    FILES ${CMAKE_SOURCE_DIR}/res/status/receive-banner.png
)
