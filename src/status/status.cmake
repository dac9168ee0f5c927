# qm_status: the status store and the account history text. Qt Core only;
# the tabs live in qm_widgets.
add_library(qm_status STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AccountHistory.cpp ${CMAKE_CURRENT_LIST_DIR}/AccountHistory.h
    ${CMAKE_CURRENT_LIST_DIR}/StatusRecord.h
    ${CMAKE_CURRENT_LIST_DIR}/StatusStore.cpp ${CMAKE_CURRENT_LIST_DIR}/StatusStore.h
    ${CMAKE_CURRENT_LIST_DIR}/StatusText.h
    ${CMAKE_CURRENT_LIST_DIR}/XmlDocument.cpp ${CMAKE_CURRENT_LIST_DIR}/XmlDocument.h
)
target_include_directories(qm_status PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(qm_status PUBLIC qm_base Qt6::Core)
