# Draws the icon files afresh and compares them byte for byte with the
# committed app/res/cmdlens.ico and with the PNG files the build installs.
# After a change to the drawing, refresh the committed file:
#   build/linux/cmdlens_icon build/linux/icons && cp build/linux/icons/cmdlens.ico app/res/
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${ICON_TOOL} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmdlens_icon failed: ${rc}")
endif()
set(pairs "${SOURCE}/app/res/cmdlens.ico|${OUT}/cmdlens.ico")
foreach(s 16 32 48 64 128 256)
  list(APPEND pairs "${BUILT}/cmdlens-${s}.png|${OUT}/cmdlens-${s}.png")
endforeach()
foreach(p IN LISTS pairs)
  string(REPLACE "|" ";" p "${p}")
  list(GET p 0 kept)
  list(GET p 1 fresh)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${kept} ${fresh} RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${kept} differs from a fresh drawing (${fresh}); regenerate it")
  endif()
endforeach()
