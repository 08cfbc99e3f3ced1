# An include root: a folder of the build tree that holds links to some
# folders of the sources, each under its own path ("scriptfold/base" links
# to scriptfold/base/). A target given such a root in place of the top of
# the sources finds the headers of those folders and of no others, so an
# include of any other folder does not compile.
function(make_include_root root)
  foreach(folder ${ARGN})
    set(link ${root}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(IS_SYMLINK ${link})
      file(REMOVE ${link})
    endif()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endforeach()
endfunction()
