# The libraries of the WebAssembly build, from the prefix scripts/web-deps.sh fills
# (PELLOWIN_WASM_PREFIX), under the same target names the host build finds, so the
# modules' link lines stay as they are. The host's pkg-config files and CMake
# packages are x86-64: none of them is consulted here.
if(NOT PELLOWIN_WASM_PREFIX OR NOT EXISTS "${PELLOWIN_WASM_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build needs the libraries built for wasm: run scripts/web-deps.sh "
                      "and pass its prefix as -DPELLOWIN_WASM_PREFIX=... (scripts/web.sh does both)")
endif()

function(pellowin_wasm_library target)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM L_LIBS PREPEND "${PELLOWIN_WASM_PREFIX}/lib/lib")
  list(TRANSFORM L_LIBS APPEND ".a")
  list(TRANSFORM L_INCLUDES PREPEND "${PELLOWIN_WASM_PREFIX}/")
  # SDL2's folder goes before emscripten's own SDL 1 headers (BEFORE), which emcc
  # otherwise puts first.
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${L_LIBS}")
  target_include_directories(${target} BEFORE INTERFACE ${L_INCLUDES})
endfunction()

pellowin_wasm_library(PkgConfig::SDL2 LIBS SDL2 INCLUDES include/SDL2 include)
pellowin_wasm_library(PkgConfig::SDL2_IMAGE LIBS SDL2_image SDL2 INCLUDES include/SDL2 include)
pellowin_wasm_library(PkgConfig::SDL2_MIXER LIBS SDL2_mixer SDL2 INCLUDES include/SDL2 include)
pellowin_wasm_library(PkgConfig::PUGIXML LIBS pugixml INCLUDES include)
pellowin_wasm_library(ZLIB::ZLIB LIBS z INCLUDES include)
pellowin_wasm_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES include)
pellowin_wasm_library(PkgConfig::LIBZIP LIBS zip z INCLUDES include)

# Header-only, and the same on every target; but its package points at the host's
# /usr/include, whose C headers must not reach the wasm compiler, so only its own
# folder is linked into an include folder of the build.
find_path(PELLOWIN_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT PELLOWIN_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "The web build needs nlohmann/json.hpp (nlohmann-json3-dev)")
endif()
set(PELLOWIN_WASM_HEADERS ${CMAKE_BINARY_DIR}/wasm-headers)
file(MAKE_DIRECTORY ${PELLOWIN_WASM_HEADERS})
if(NOT IS_SYMLINK ${PELLOWIN_WASM_HEADERS}/nlohmann)
  file(CREATE_LINK ${PELLOWIN_NLOHMANN_INCLUDE}/nlohmann ${PELLOWIN_WASM_HEADERS}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${PELLOWIN_WASM_HEADERS})
find_package(Threads REQUIRED)

# The JNI utility in the base module compiles against jni.h alone (nothing in the
# page calls it); the JDK's headers serve, as they do for the library preset.
find_path(PELLOWIN_JNI_INCLUDE jni.h
  PATHS "$ENV{JAVA_HOME}/include" /usr/lib/jvm/default-java/include
        /usr/lib/jvm/java-17-openjdk-amd64/include
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PELLOWIN_JNI_INCLUDE)
  message(FATAL_ERROR "The web build compiles the JNI utility against a JDK's jni.h: none found")
endif()
set(JNI_INCLUDE_DIRS "${PELLOWIN_JNI_INCLUDE}" "${PELLOWIN_JNI_INCLUDE}/linux")

# The skeleton and atlas readers report parse errors by exception; emcc would
# otherwise build with -fignore-exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
