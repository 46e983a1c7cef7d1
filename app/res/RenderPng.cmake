# Rendering an image's SVG source to PNG at build time, for both window platforms: rsvg-convert
# draws it at the pixel size asked for, its captions in the faces the art names (fontconfig
# resolves the art's family list as written, whatever the session's language).

find_program(ORVEL_RSVG_CONVERT rsvg-convert REQUIRED NO_CMAKE_FIND_ROOT_PATH)

# A build rule drawing svg as png at width x height pixels.
function(orvel_render_png svg png width height)
  add_custom_command(OUTPUT ${png}
    COMMAND ${ORVEL_RSVG_CONVERT} -w ${width} -h ${height} -o ${png} ${svg}
    DEPENDS ${svg} VERBATIM)
endfunction()

# The icon's sizes, drawn each from its SVG (a window's and a task bar's icon, the installer's).
set(ORVEL_ICON_SIZES 16 24 32 48 64 128 256)
