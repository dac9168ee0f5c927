target_sources(qm_widgets PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CAboutDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CAboutDlg.h
    ${CMAKE_CURRENT_LIST_DIR}/CNewsDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CNewsDlg.h
    ${CMAKE_CURRENT_LIST_DIR}/CUpgradeDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/CUpgradeDlg.h
    ${CMAKE_CURRENT_LIST_DIR}/ShellDialogParts.cpp ${CMAKE_CURRENT_LIST_DIR}/ShellDialogParts.h
)
