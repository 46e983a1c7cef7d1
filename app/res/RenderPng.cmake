# Rendering an image's SVG source to PNG at build time, for both window platforms: rsvg-convert
# draws it at the pixel size asked for, its captions in the faces the art names (fontconfig
# resolves the art's family list as written, whatever the session's language), and the file the
# program carries is stored as small as PNG allows with the same pixels (StorePng.cmake).

find_program(ORVEL_RSVG_CONVERT rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(ORVEL_OPTIPNG optipng REQUIRED NO_CMAKE_FIND_ROOT_PATH)
# ImageMagick, which decodes each stored image to compare its pixels with the rendered one's.
find_program(ORVEL_CONVERT convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(_orvel_store_png ${CMAKE_CURRENT_LIST_DIR}/StorePng.cmake)

# A build rule drawing svg as png at width x height pixels.
function(orvel_render_png svg png width height)
  add_custom_command(OUTPUT ${png}
    COMMAND ${ORVEL_RSVG_CONVERT} -w ${width} -h ${height} -o ${png} ${svg}
    DEPENDS ${svg} VERBATIM)
endfunction()

# Build rules drawing svg at width x height pixels as rendered, and storing it small as stored.
function(orvel_stored_png svg rendered stored width height)
  orvel_render_png(${svg} ${rendered} ${width} ${height})
  add_custom_command(OUTPUT ${stored}
    COMMAND ${CMAKE_COMMAND} -DOPTIPNG=${ORVEL_OPTIPNG} -DCONVERT=${ORVEL_CONVERT}
            -DRENDERED=${rendered} -DSTORED=${stored} -P ${_orvel_store_png}
    DEPENDS ${rendered} ${_orvel_store_png} VERBATIM)
endfunction()

# The icon's sizes, drawn each from its SVG (a window's and a task bar's icon, the installer's).
set(ORVEL_ICON_SIZES 16 24 32 48 64 128 256)
