# The manual with its pictures, and what `cmake --install` puts where a Linux
# desktop looks for it: the programs, the desktop entry, the icons, the
# AppStream metadata, the man pages and the manual in the data folder.
include(GNUInstallDirs)
set(resources ${PROJECT_SOURCE_DIR}/src/resources)

# The build tree keeps its manual in share/ostrel beside src/, where the
# program run from the build tree looks for it. The pictures are made by the
# offscreen window tests, so they show the program as it is built.
set(manual_dir ${PROJECT_BINARY_DIR}/share/ostrel)
add_custom_command(OUTPUT ${manual_dir}/Ostrel3.html ${manual_dir}/images/main-window.png
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${manual_dir}/images
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          OSTREL_SCREENSHOT_DIR=${manual_dir}/images $<TARGET_FILE:gui_manual_tests> -silent
  COMMAND ${CMAKE_COMMAND} -E copy ${resources}/manual/Ostrel3.html ${manual_dir}/Ostrel3.html
  DEPENDS gui_manual_tests ${resources}/manual/Ostrel3.html
  COMMENT "Making the manual's pictures" VERBATIM)
add_custom_target(manual ALL DEPENDS ${manual_dir}/Ostrel3.html)

install(TARGETS ostrel ostrel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${resources}/${OSTREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${resources}/${OSTREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${OSTREL_ICON_SIZES})
  install(FILES ${PROJECT_BINARY_DIR}/src/icons/${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${OSTREL_APP_ID}.png)
endforeach()
install(FILES ${resources}/ostrel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${OSTREL_APP_ID}.svg)
install(FILES ${resources}/man/ostrel.1 ${resources}/man/ostrel-cli.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${resources}/completion/ostrel-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${manual_dir}/Ostrel3.html DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrel)
install(DIRECTORY ${manual_dir}/images DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrel)
