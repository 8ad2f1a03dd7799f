# OpenGL ES 2.0 and EGL as the targets PkgConfig::GLESV2 and PkgConfig::EGL, and
# Android's log library: from pkg-config on a Linux distribution (Debian's
# libgles-dev, libegl-dev; their arm64 twins in a cross build), from the NDK's
# platform libraries on Android, which has no pkg-config files for them. Used by the
# build and by the installed package (PellowinConfig.cmake).
if(ANDROID)
  foreach(pair GLESV2:GLESv2 EGL:EGL)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 file)
    find_library(PELLOWIN_ANDROID_${name}_LIBRARY ${file} REQUIRED)
    if(NOT TARGET PkgConfig::${name})
      add_library(PkgConfig::${name} INTERFACE IMPORTED)
      set_target_properties(PkgConfig::${name} PROPERTIES
                            INTERFACE_LINK_LIBRARIES ${PELLOWIN_ANDROID_${name}_LIBRARY})
    endif()
  endforeach()
  # The engine log goes to logcat (engine/platform/Log.cpp).
  find_library(PELLOWIN_ANDROID_LOG_LIBRARY log REQUIRED)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
  pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
endif()
