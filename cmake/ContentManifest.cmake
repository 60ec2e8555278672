# kt_manifest(NAME OUTPUT <file> FOLDERS <folder>... [DEPENDS <target>...]): a target, run at every
# build, that writes the manifest of a packaged data folder (engine/platform/FileManifest.h) made
# of the given folders, so the folders can be listed where the package's files cannot (an Android
# package's assets). Anything that adds files to such a folder at build time names its folder
# here and its target in DEPENDS. Tests link NAME_paths, which names the manifest
# (KT_MANIFEST) and its folders (KT_MANIFEST_FOLDERS, '|' between them).
function(kt_manifest name)
  cmake_parse_arguments(ARG "" "OUTPUT" "FOLDERS;DEPENDS" ${ARGN})
  list(JOIN ARG_FOLDERS "|" folders)
  get_filename_component(folder ${ARG_OUTPUT} DIRECTORY)
  add_custom_target(${name} ALL
                    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${ARG_OUTPUT} -DFOLDERS=${folders}
                            -P ${KT_ROOT}/cmake/WriteManifest.cmake
                    BYPRODUCTS ${ARG_OUTPUT}
                    COMMENT "Listing the files of ${folder}"
                    VERBATIM)
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  add_library(${name}_paths INTERFACE)
  target_compile_definitions(${name}_paths INTERFACE KT_MANIFEST="${ARG_OUTPUT}" KT_MANIFEST_FOLDERS="${folders}")
  add_dependencies(${name}_paths ${name})
endfunction()
