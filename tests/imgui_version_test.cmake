# Configures the project against Dear ImGui releases other than 1.86 (a
# made-up imgui.pc first on PKG_CONFIG_PATH) and expects configuring to stop
# with a message that names the release found and the one required.
#
# cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch folder> -P imgui_version_test.cmake
foreach(version 1.91.9 1.85)
  set(work ${WORK_DIR}/${version})
  file(REMOVE_RECURSE ${work})
  file(WRITE ${work}/pkgconfig/imgui.pc
    "Name: imgui\nDescription: Dear ImGui\nVersion: ${version}\nLibs: -limgui\nCflags: -I${work}/include\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${work}/pkgconfig
      ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${work}/build -DPALVO_BUILD_TESTS=OFF -DPALVO_BUILD_BENCH=OFF
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${work})
  # CMake wraps the lines of a message.
  string(REGEX REPLACE "[ \n]+" " " said "${err}")
  set(wanted "Dear ImGui 1.86 is required (found ${version})")
  string(FIND "${said}" "${wanted}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "configuring against Dear ImGui ${version} exited with ${result} and did not say "
      "\"${wanted}\":\n${out}${err}")
  endif()
endforeach()
