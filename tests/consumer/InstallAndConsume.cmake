# cmake -DBUILD_DIR=… -DWORK_DIR=… -DPROJECT_DIR=… -DCXX_COMPILER=… [-DBUILD_TYPE=…]
#       [-DFLAGS=…] [-DTOOLCHAIN=… -DEMULATOR=…] [-DJAVA_KIT=ON] -P InstallAndConsume.cmake
# A cross build gives its toolchain file and the emulator that runs its programs.
# Each step stops the test with what failed and its output.
function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
step("installing the build" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(expected include/engine/core/Director.h include/engine/actions/Actions.h
                 include/game/PlayAreaContent.h lib/libengine_core.a lib/libpellowin.so
                 lib/cmake/Pellowin/PellowinConfig.cmake)
  if(NOT EXISTS ${prefix}/${expected})
    message(FATAL_ERROR "the install has no ${expected}")
  endif()
endforeach()
if(JAVA_KIT)
  foreach(expected share/pellowin/java/pellowin-android.jar share/pellowin/java/pellowin-engine.jar
                   share/pellowin/java/src/com/lumora/engine/EngineView.java
                   share/pellowin/java/src/com/lumora/pellowin/PellowinBridge.java)
    if(NOT EXISTS ${prefix}/${expected})
      message(FATAL_ERROR "the install has no ${expected}")
    endif()
  endforeach()
endif()
# A module's internal headers are not part of the package.
foreach(internal include/engine/actions/ActionManager.h include/engine/render_gles/GlesDevice.h
                 include/engine/skeleton/SkeletonJsonValues.h include/game/IrisTransition.h)
  if(EXISTS ${prefix}/${internal})
    message(FATAL_ERROR "the install carries the internal header ${internal}")
  endif()
endforeach()

set(flags "")
if(TOOLCHAIN)
  list(APPEND flags -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
if(FLAGS)
  list(APPEND flags -DCMAKE_CXX_FLAGS=${FLAGS} -DCMAKE_EXE_LINKER_FLAGS=${FLAGS})
endif()
step("configuring the consumer" ${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${WORK_DIR}/build
     -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
     -DCMAKE_BUILD_TYPE=${BUILD_TYPE} ${flags})
step("building the consumer" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
step("running the consumer" ${EMULATOR} ${WORK_DIR}/build/consumer)
message("${step_output}")
