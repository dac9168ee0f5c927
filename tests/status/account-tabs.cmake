# The Account History, Settings and Receive Messages tabs.
qm_add_test(test_account_tabs
    SOURCES AccountTabsFixture.h test_account_history_tab.cpp test_account_settings_tab.cpp
        test_account_receive_tab.cpp
    LIBS qm_widgets)
qm_add_test(test_account_tabs_simulator SOURCES test_account_tabs_simulator.cpp LIBS qm_widgets)
target_compile_definitions(test_account_tabs_simulator PRIVATE QM_GATEWAYD_PATH="$<TARGET_FILE:quillmoor-gatewayd>")
add_dependencies(test_account_tabs_simulator quillmoor-gatewayd)
