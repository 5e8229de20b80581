# Tests of the bevel and the aero speed button.
scol_add_test(tst_BevelGeometry SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_BevelGeometry.cpp LIBS scol_decor_basic)
scol_add_test(tst_ButtonLayout SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ButtonLayout.cpp LIBS scol_decor_basic)
scol_add_test(tst_SMBevel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_SMBevel.cpp LIBS scol_decor_basic)
scol_add_test(tst_AeroSpeedButton SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_AeroSpeedButton.cpp LIBS scol_decor_basic)
