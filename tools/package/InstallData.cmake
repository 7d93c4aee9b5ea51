# Run by `cmake --install` after the content is in place (PD_DATA below the prefix, PD_RASTERS_TOOL
# the build's partydoor_rasters): rasterises the installed content's pictures into rasters/ beside
# it and stamps its check there, so that the installed game starts as the built one does.
#
# A package keeps each file's time of change, in whole seconds, and gives every folder the time it
# is installed. So the content's files get one whole second (SOURCE_DATE_EPOCH when set, else
# now), and the stamp lists the files alone: a file changed, removed or renamed after the install
# still makes it stale.
set(data "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PD_DATA}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  string(TIMESTAMP epoch "%s" UTC)
endif()
execute_process(COMMAND find "${data}/content" -exec touch -h -d "@${epoch}" {} +
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot set the times of ${data}/content")
endif()
file(REMOVE_RECURSE "${data}/rasters")
message(STATUS "Rasterising: ${data}/rasters")
execute_process(COMMAND "${PD_RASTERS_TOOL}" "${data}/content" "${data}/rasters"
                RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "partydoor_rasters failed on the installed content:\n${said}")
endif()
set(stamp "${data}/rasters/content-checked.stamp")
if(NOT EXISTS "${stamp}")
  message(WARNING "The installed content did not pass its check cleanly, so it has no stamp: "
                  "the game checks it at every start.\n${said}")
  return()
endif()
file(READ "${stamp}" listing)
string(REGEX REPLACE "\nd [^\n]*" "" listing "${listing}")
file(WRITE "${stamp}" "${listing}")
