# Installs the build into a fresh folder and checks that the program lands at
# its top, where scripts/run starts it and where it makes "Dane" beside itself.
# cmake -DBUILD=<build dir> -DPREFIX=<scratch folder> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}${err}")
endif()
if(NOT EXISTS "${PREFIX}/tessarvino" OR IS_DIRECTORY "${PREFIX}/tessarvino")
  message(FATAL_ERROR "no program at ${PREFIX}/tessarvino")
endif()
file(REMOVE_RECURSE "${PREFIX}")
