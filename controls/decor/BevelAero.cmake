# The bevel, the aero speed button and what they share with the other
# self-painted buttons: stored colours, classic frames, button vocabulary.
add_library(scol_decor_basic STATIC
    VclColor.h VclColor.cpp
    Assign.h
    ClassicFrame.h ClassicFrame.cpp
    Buttons.h
    ButtonLayout.h ButtonLayout.cpp
    ButtonAccessible.h ButtonAccessible.cpp
    BevelGeometry.h BevelGeometry.cpp
    SMBevel.h SMBevel.cpp
    AeroGlyph.h AeroGlyph.cpp
    AeroButtons.h AeroButtons.cpp
)
target_include_directories(scol_decor_basic PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(scol_decor_basic PUBLIC Qt6::Widgets)
