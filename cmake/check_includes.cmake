# Checks the includes of the layers of the programs; run by the build with
#
#   cmake -DSOURCE_DIR=DIR -DLAYERS=design,language,engine,outputs,dumps,minimiser,readback,frontend
#         -DSTAMP=FILE -P check_includes.cmake
#   cmake -DSOURCE_DIR=DIR -DCHECKS=DIRECTORY:ALLOWED+ALLOWED,...
#         -DSTAMP=FILE -P check_includes.cmake
#
# LAYERS names the directories of assembler/ from the lowest layer up. A
# header or source of one layer may include the headers of its own layer
# and of the layers before it in LAYERS, and of platform/console and
# platform/files; the files of platform/console include their own and
# those of platform/files, nothing of the assembler. (platform/files,
# which includes only its own, is checked with the link programs'
# layers.)
#
# CHECKS names directories, each with the directories whose headers its
# files may include (its own among them), as in
# link/common:link/common+platform/files. Both may be given at once: a
# directory of the layers named in CHECKS as well passes both checks.
#
# Any other include of a project directory is reported as FILE:LINE:
# error: ..., and the build stops; when all is well STAMP is written.
cmake_minimum_required(VERSION 3.20)

string(REPLACE "," ";" layers "${LAYERS}")
set(project_directories assembler platform link tests bench fuzz)
set(failures 0)

# Checks every include of the files in directory against the allowed
# prefixes; what allowed names is said in the message.
function(check_directory directory allowed what)
  file(GLOB files ${SOURCE_DIR}/${directory}/*.h ${SOURCE_DIR}/${directory}/*.cc)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">]")
        continue()
      endif()
      set(included ${CMAKE_MATCH_1})
      # A name without a directory is a system header or, in quotes, a
      # header beside the file, of the same layer.
      if(NOT included MATCHES "/")
        continue()
      endif()
      string(REGEX MATCH "^[^/]*" top ${included})
      if(NOT top STREQUAL ".." AND NOT top IN_LIST project_directories)
        continue()
      endif()
      set(permitted FALSE)
      foreach(prefix IN LISTS allowed)
        string(FIND "${included}" "${prefix}/" at)
        if(at EQUAL 0)
          set(permitted TRUE)
        endif()
      endforeach()
      if(NOT permitted)
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        message(NOTICE "${shown}:${number}: error: \"${included}\" is not for "
                       "${directory}, which may include ${what}")
        math(EXPR failures "${failures} + 1")
        set(failures ${failures} PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
endfunction()

if(DEFINED LAYERS)
  check_directory(platform/console "platform/console;platform/files"
                  "platform/console, platform/files")
  set(below "platform/console;platform/files")
  set(names "platform/console, platform/files")
  foreach(layer IN LISTS layers)
    list(APPEND below assembler/${layer})
    set(names "assembler/${layer}, ${names}")
    check_directory(assembler/${layer} "${below}" "${names}")
  endforeach()
endif()

string(REPLACE "," ";" checks "${CHECKS}")
foreach(check IN LISTS checks)
  string(REPLACE ":" ";" parts "${check}")
  list(GET parts 0 directory)
  list(GET parts 1 allowed)
  string(REPLACE "+" ", " names "${allowed}")
  string(REPLACE "+" ";" allowed "${allowed}")
  check_directory(${directory} "${allowed}" "${names}")
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) that the layers do not permit")
endif()
file(TOUCH ${STAMP})
