# The shaped gradient button: its outline geometry without a window, the
# button rendered into images, and its rotation with the rotate timer.
scol_add_test(tst_decor_outline
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_decor_outline.cpp
    LIBS scol_decor_geometry)
scol_add_test(tst_decor_shapedbutton
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_decor_shapedbutton.cpp
    LIBS scol_decor_shaped)
scol_add_test(tst_decor_rotation
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_decor_rotation.cpp
    LIBS scol_decor_shaped)
