# The two embedded typefaces, made at build time from Debian's font packages
# (fonts-roboto-unhinted, fonts-noto-cjk, and fonttools for pyftsubset).
#
# Roboto is embedded as it is. Noto Sans CJK ships as one ~20 MB collection;
# its first face is the Japanese one, from which we cut the characters a
# Japanese user interface needs (resources/fonts/japanese-subset.txt, about
# 7000 characters including all JIS level 1 and 2 kanji). The cut takes a few
# seconds and gives the same bytes every time (fontTools keeps the source's
# timestamps).
#
# The output file names give the resource names RobotoRegular_ttf and
# NotoSansJPRegular_otf.

set(PLAVION_ROBOTO_FONT "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"
  CACHE FILEPATH "Roboto Regular TrueType font (Debian package fonts-roboto-unhinted)")
set(PLAVION_NOTO_CJK_FONT "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
  CACHE FILEPATH "Noto Sans CJK Regular collection (Debian package fonts-noto-cjk)")
find_program(PLAVION_PYFTSUBSET pyftsubset HINTS /usr/bin)

if(NOT EXISTS "${PLAVION_ROBOTO_FONT}")
  message(FATAL_ERROR "Roboto not found at ${PLAVION_ROBOTO_FONT}: install fonts-roboto-unhinted or set PLAVION_ROBOTO_FONT")
endif()
if(NOT EXISTS "${PLAVION_NOTO_CJK_FONT}")
  message(FATAL_ERROR "Noto Sans CJK not found at ${PLAVION_NOTO_CJK_FONT}: install fonts-noto-cjk or set PLAVION_NOTO_CJK_FONT")
endif()
if(NOT PLAVION_PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: install fonttools")
endif()

set(plavion_font_dir "${CMAKE_CURRENT_BINARY_DIR}/fonts")
set(plavion_roboto "${plavion_font_dir}/Roboto-Regular.ttf")
set(plavion_noto_jp "${plavion_font_dir}/NotoSansJP-Regular.otf")
set(plavion_japanese_subset "${CMAKE_CURRENT_LIST_DIR}/fonts/japanese-subset.txt")

add_custom_command(OUTPUT "${plavion_roboto}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${plavion_font_dir}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${PLAVION_ROBOTO_FONT}" "${plavion_roboto}"
  DEPENDS "${PLAVION_ROBOTO_FONT}"
  COMMENT "Copying Roboto Regular"
  VERBATIM)

# Written to a temporary name first so that an interrupted run never leaves a
# truncated font behind for the next build to embed.
add_custom_command(OUTPUT "${plavion_noto_jp}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${plavion_font_dir}"
  COMMAND "${PLAVION_PYFTSUBSET}" "${PLAVION_NOTO_CJK_FONT}"
    --font-number=0
    "--unicodes-file=${plavion_japanese_subset}"
    --layout-features=
    --no-hinting
    "--output-file=${plavion_noto_jp}.part"
  COMMAND "${CMAKE_COMMAND}" -E rename "${plavion_noto_jp}.part" "${plavion_noto_jp}"
  DEPENDS "${PLAVION_NOTO_CJK_FONT}" "${plavion_japanese_subset}"
  COMMENT "Cutting the Japanese subset of Noto Sans CJK"
  VERBATIM)

# The framework's resource rule wants every file to exist when CMake runs,
# while these are only made by the build. Before the first build an empty
# stand-in dated 1970 takes their place: older than its inputs, it is always
# rebuilt before anything embeds it.
foreach(font_file IN ITEMS "${plavion_noto_jp}" "${plavion_roboto}")
  if(NOT EXISTS "${font_file}")
    file(MAKE_DIRECTORY "${plavion_font_dir}")
    file(TOUCH "${font_file}")
    execute_process(COMMAND touch -d @0 "${font_file}" RESULT_VARIABLE touch_result)
    if(NOT touch_result EQUAL 0)
      message(FATAL_ERROR "Could not date ${font_file} back")
    endif()
  endif()
endforeach()

set(PLAVION_FONT_FILES "${plavion_noto_jp}" "${plavion_roboto}")
