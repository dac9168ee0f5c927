# The Account History, Settings and Receive Messages tabs.
qm_add_test(test_account_tabs
    SOURCES AccountTabsFixture.h test_account_history_tab.cpp test_account_settings_tab.cpp
        test_account_receive_tab.cpp
    LIBS qm_widgets)
