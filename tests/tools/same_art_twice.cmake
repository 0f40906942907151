# Draws the game's art twice into fresh folders and requires identical files: the pictures must
# depend on nothing but the code and the fonts, so every build ships the same cards.
#   cmake -DGENERATOR=<tavumo_card_art> -DFONTS=<fonts folder> -DWORK=<scratch folder> -P same_art_twice.cmake
file(REMOVE_RECURSE ${WORK})
foreach(run first second)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                          ${GENERATOR} ${WORK}/${run} ${FONTS}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the art generator failed (${status}) on the ${run} run")
  endif()
endforeach()
file(GLOB_RECURSE drawn RELATIVE ${WORK}/first ${WORK}/first/*.png ${WORK}/first/*.svg)
list(LENGTH drawn count)
if(NOT count EQUAL 67)
  message(FATAL_ERROR "expected 67 pictures (55 cards, 2 logos, 8 icons, 2 icons in SVG), found ${count}")
endif()
foreach(picture IN LISTS drawn)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/${picture} ${WORK}/second/${picture}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${picture} differs between two runs of the generator")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
