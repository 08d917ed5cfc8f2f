# The tutorial's spoken clips, made from the texts in tutorial.json when the
# game is built: espeak-ng speaks each statement, sox turns it into a mono
# 16-bit clip at 22,050 Hz with its level normalised. Nothing is downloaded.
# Output: ${CURB_SPEECH_DIR}/tutorial_<locale>_<step>.wav. Without the tools
# the build goes on and the game shows the screens without their voice.
set(CURB_SPEECH_DIR ${CMAKE_BINARY_DIR}/speech)
set(speech_texts ${CMAKE_CURRENT_LIST_DIR}/tutorial.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${speech_texts})
find_program(CURB_ESPEAK espeak-ng)
find_program(CURB_SOX sox)
set(speech_clips)
if(CURB_ESPEAK AND CURB_SOX)
  file(READ ${speech_texts} speech_json)
  string(JSON lang_count LENGTH "${speech_json}" languages)
  math(EXPR lang_last "${lang_count} - 1")
  foreach(l RANGE ${lang_last})
    string(JSON locale GET "${speech_json}" languages ${l} locale)
    string(JSON voice GET "${speech_json}" languages ${l} voice)
    string(JSON step_count LENGTH "${speech_json}" languages ${l} translation)
    math(EXPR step_last "${step_count} - 1")
    foreach(s RANGE ${step_last})
      string(JSON text GET "${speech_json}" languages ${l} translation ${s})
      # A ";" would split the text into several CMake arguments.
      string(REPLACE ";" "," text "${text}")
      set(clip ${CURB_SPEECH_DIR}/tutorial_${locale}_${s}.wav)
      set(raw ${CURB_SPEECH_DIR}/raw/tutorial_${locale}_${s}.wav)
      # The text is one argument of its own (VERBATIM, no shell), whatever it holds.
      add_custom_command(OUTPUT ${clip}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CURB_SPEECH_DIR}/raw
        COMMAND ${CURB_ESPEAK} -v ${voice} -s 150 -w ${raw} -- ${text}
        COMMAND ${CURB_SOX} ${raw} -r 22050 -c 1 -b 16 ${clip} norm -1
        DEPENDS ${speech_texts}
        COMMENT "Speaking tutorial step ${s} (${locale})"
        VERBATIM)
      list(APPEND speech_clips ${clip})
    endforeach()
  endforeach()
else()
  message(WARNING "espeak-ng or sox not found (tools/setup installs both): the tutorial plays without its voice")
endif()
add_custom_target(curb_speech ALL DEPENDS ${speech_clips})
