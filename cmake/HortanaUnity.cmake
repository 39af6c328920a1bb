# Unity builds of our own: a target's hand-written .cpp files are compiled in
# batches, each batch one generated source that includes its members. Most of a
# file's compile time goes into instantiating the same templates (JSON, Qt
# containers, coroutine frames) and emitting their code; a batch does that once.
#
# CMake's own UNITY_BUILD writes absolute paths into its batch files, which puts
# the checkout's folder into every preprocessed file and so into ccache's hash:
# CI clones into a new folder each run and would never hit the cache. These
# batches include their members by paths relative to the batch file, so two
# checkouts with their build folder at the same place share cache entries.
#
# Files are batched per folder, in name order, so adding a file reshuffles only
# the batches of its own folder. A file that cannot share a batch (it defines
# macros or names another member defines too) sets the source property
# HORTANA_NO_UNITY, or lists itself in HORTANA_NO_UNITY_FILES below.

include(${CMAKE_CURRENT_LIST_DIR}/HortanaUnityExclusions.cmake)

set(HORTANA_UNITY ON CACHE BOOL "Compile each target's sources in batches")
set(HORTANA_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# hortana_unity(<target>): batches the target's own .cpp files. Call after
# every source has been added to the target.
function(hortana_unity target)
  if(NOT HORTANA_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batch_root ${CMAKE_CURRENT_BINARY_DIR}/unity)
  set(by_folder "")
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$" OR src MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE abs)
    # Generated sources (moc, resources, QML type registrations) stay apart.
    if(NOT abs MATCHES "^${PROJECT_SOURCE_DIR}/" OR abs MATCHES "^${PROJECT_BINARY_DIR}/")
      continue()
    endif()
    get_source_file_property(skip ${abs} HORTANA_NO_UNITY)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    if(skip OR rel IN_LIST HORTANA_NO_UNITY_FILES)
      continue()
    endif()
    # A file with its own moc include must stay a source for AUTOMOC to see it.
    file(STRINGS ${abs} moc_include REGEX "^#include \".*\\.moc\"" LIMIT_COUNT 1)
    if(moc_include)
      continue()
    endif()
    cmake_path(GET abs PARENT_PATH folder)
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT key IN_LIST by_folder)
      list(APPEND by_folder ${key})
      set(folder_${key} "")
    endif()
    list(APPEND folder_${key} ${abs})
  endforeach()

  set(index 0)
  set(batches "")
  foreach(key IN LISTS by_folder)
    list(SORT folder_${key})
    set(members "")
    list(LENGTH folder_${key} count)
    set(position 0)
    foreach(abs IN LISTS folder_${key})
      list(APPEND members ${abs})
      math(EXPR position "${position} + 1")
      list(LENGTH members size)
      if(size EQUAL HORTANA_UNITY_BATCH OR position EQUAL count)
        list(LENGTH members size)
        if(size GREATER 1)
          set(batch ${batch_root}/${target}_${index}.cpp)
          set(content "// Generated unity batch of ${target}.\n")
          foreach(member IN LISTS members)
            file(RELATIVE_PATH from_batch ${batch_root} ${member})
            string(APPEND content "#include \"${from_batch}\"\n")
          endforeach()
          file(GENERATE OUTPUT ${batch} CONTENT "${content}")
          set_source_files_properties(${members} PROPERTIES HEADER_FILE_ONLY ON)
          list(APPEND batches ${batch})
          math(EXPR index "${index} + 1")
        endif()
        set(members "")
      endif()
    endforeach()
  endforeach()
  if(batches)
    target_sources(${target} PRIVATE ${batches})
    # The batch files sit in the build tree; their members' own includes of
    # "domain/..." still resolve through the target's include folders.
    # Inside a batch every member counts as an included header to GCC, which
    # then warns about each member's own unnamed-namespace types held in
    # fields (coroutine frames, lambdas): a warning about the batching, not the code.
    set_source_files_properties(${batches} PROPERTIES GENERATED ON SKIP_AUTOGEN ON
      COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
endfunction()
