# The shaped gradient button: its outline geometry (no widgets) and the
# button with its rotate timer.

add_library(scol_decor_geometry STATIC
    ${CMAKE_CURRENT_LIST_DIR}/RotateRGN1.h
    ${CMAKE_CURRENT_LIST_DIR}/RotateRGN1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonOutline.h
    ${CMAKE_CURRENT_LIST_DIR}/ButtonOutline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonOutlinePlacement.h
    ${CMAKE_CURRENT_LIST_DIR}/ButtonOutlinePlacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShapedPlacement.h
    ${CMAKE_CURRENT_LIST_DIR}/ShapedPlacement.cpp
)
target_include_directories(scol_decor_geometry PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(scol_decor_geometry PUBLIC Qt6::Gui)

add_library(scol_decor_shaped STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ButtonOutlineFace.h
    ${CMAKE_CURRENT_LIST_DIR}/ButtonOutlineFace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IARotateTimer.h
    ${CMAKE_CURRENT_LIST_DIR}/IARotateTimer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IAeverButton.h
    ${CMAKE_CURRENT_LIST_DIR}/IAeverButton.cpp
)
target_link_libraries(scol_decor_shaped PUBLIC scol_decor_geometry Qt6::Widgets)
