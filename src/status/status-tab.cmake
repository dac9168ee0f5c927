# The Status tab and its list.
target_sources(qm_widgets PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CStatusDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CStatusDlg.h
    ${CMAKE_CURRENT_LIST_DIR}/CStatusListCtrl.cpp ${CMAKE_CURRENT_LIST_DIR}/CStatusListCtrl.h
    ${CMAKE_CURRENT_LIST_DIR}/StatusTabText.h
)
