qm_add_test(test_status_tab SOURCES StatusTabTest.cpp LIBS qm_widgets)
