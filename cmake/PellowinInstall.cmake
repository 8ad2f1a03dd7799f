# Install rules and the exported CMake package `Pellowin`:
#
#   <prefix>/include/engine/<module>/…, include/game/…, include/host/…  (public headers)
#   <prefix>/lib/libengine_*.a, libgame.a, libhost.a, libpellowin_jni_core.a
#   <prefix>/lib/libpellowin.so                    (the library a Java host loads)
#   <prefix>/share/pellowin/java/pellowin-android.jar and src/   (the Java kit, java/)
#   <prefix>/lib/cmake/Pellowin/PellowinConfig.cmake, PellowinTargets.cmake, …
#
# A project then writes
#   find_package(Pellowin REQUIRED)
#   target_link_libraries(app PRIVATE Pellowin::game)   # or Pellowin::engine_core, …
# and gets the same module stack: each target carries its own headers and links the
# modules below it. tests/consumer is such a project, built against an install.
include(CMakePackageConfigHelpers)

set(PELLOWIN_INSTALLED_TARGETS
  engine_base engine_core engine_actions engine_render engine_render_gles engine_particles
  engine_skeleton engine_audio engine_net engine_store engine_services engine_bindings engine
  game host pellowin_jni_core pellowin_jni)

# Each module's public headers only: its internal headers are not part of the package.
foreach(target ${PELLOWIN_INSTALLED_TARGETS})
  get_target_property(headers ${target} PELLOWIN_PUBLIC_HEADERS)
  if(NOT headers)
    continue()
  endif()
  foreach(header ${headers})
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${CMAKE_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder})
  endforeach()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/host/jni/JavaHostServices.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/host/jni)

install(TARGETS ${PELLOWIN_INSTALLED_TARGETS}
  EXPORT PellowinTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT PellowinTargets NAMESPACE Pellowin::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pellowin)

set(PELLOWIN_HAVE_LIBDEFLATE ${LIBDEFLATE_FOUND})
set(PELLOWIN_BUILD_JAVA_HOME "$ENV{JAVA_HOME}")
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/PellowinConfig.cmake.in
  ${CMAKE_BINARY_DIR}/cmake/PellowinConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pellowin)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/PellowinConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/cmake/PellowinConfig.cmake
              ${CMAKE_BINARY_DIR}/cmake/PellowinConfigVersion.cmake
              ${CMAKE_SOURCE_DIR}/cmake/PellowinGles.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Pellowin)
