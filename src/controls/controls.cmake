# The custom controls. Their rules that need no window (site links, anchor
# edges) sit in qm_controls_core so that tests reach them without widgets.
add_library(qm_controls_core STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AnchorRules.cpp ${CMAKE_CURRENT_LIST_DIR}/AnchorRules.h
    ${CMAKE_CURRENT_LIST_DIR}/Site.cpp ${CMAKE_CURRENT_LIST_DIR}/Site.h
)
target_include_directories(qm_controls_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(qm_controls_core PUBLIC qm_base Qt6::Core)

target_sources(qm_widgets PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AnchorLayout.cpp ${CMAKE_CURRENT_LIST_DIR}/AnchorLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/ControlResources.cpp ${CMAKE_CURRENT_LIST_DIR}/ControlResources.h
    ${CMAKE_CURRENT_LIST_DIR}/CFlatButton.cpp ${CMAKE_CURRENT_LIST_DIR}/CFlatButton.h
    ${CMAKE_CURRENT_LIST_DIR}/CFolderBrowser.cpp ${CMAKE_CURRENT_LIST_DIR}/CFolderBrowser.h
    ${CMAKE_CURRENT_LIST_DIR}/CSkinListCtrl.cpp ${CMAKE_CURRENT_LIST_DIR}/CSkinListCtrl.h
    ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.cpp ${CMAKE_CURRENT_LIST_DIR}/UrlOpener.h
    ${CMAKE_SOURCE_DIR}/res/controls.qrc
)
target_link_libraries(qm_widgets PUBLIC qm_controls_core)
