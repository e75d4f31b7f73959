# The program's icon: one SVG, rendered at build time into the hicolor sizes
# the desktop wants and into the Qt resource that gives every window its icon.
set(OSTREL_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/resources/ostrel.svg)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(OSTREL_ICON_PNGS)
foreach(size ${OSTREL_ICON_SIZES})
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${OSTREL_ICON_SVG}
    DEPENDS ${OSTREL_ICON_SVG} VERBATIM)
  list(APPEND OSTREL_ICON_PNGS ${png})
endforeach()

function(ostrel_add_icon_resource target)
  qt_add_resources(${target} ostrel_icons PREFIX /icons
    BASE ${CMAKE_CURRENT_BINARY_DIR}/icons FILES ${OSTREL_ICON_PNGS})
endfunction()
